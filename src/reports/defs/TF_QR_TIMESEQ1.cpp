// Time-slot shipment journal (시간대별 출하일지): every load of one day's
// orders, latest first, with its order's customer, site and spec; the count
// and quantity include the returned loads.
#include "data/Session.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportRegistry.h"
#include "shipping/ShipmentInquiry.h"

#include <QDate>

namespace {

struct Col {
    double x, w;
};
// Printed columns, millimetres from the left margin (190 mm wide).
const Col kNo{0, 10}, kTime{11, 17}, kCustomer{29, 38}, kSite{68, 44}, kCode{113, 10}, kRule{124, 20},
    kTruck{145, 19}, kM3{165, 15}, kReturn{181, 9};
const double kLine = 5;

// Cell of column c at height y. It is kLine - 1 tall, so the default y leaves 0.5 above and below
// in a 5-high row.
QRectF at(const Col& c, double y = 0.5) { return QRectF(c.x, y, c.w, kLine - 1); }

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("TF_QR_TIMESEQ1");
    d.title = QStringLiteral("시간대별 출하일지");
    d.landscape = false;
    d.spreadsheetFilter = true;
    const double w = d.contentWidth();

    ReportBand& head = d.band(BandKind::PageHeader, 38);
    head.text(QStringLiteral("[시간대별 출하일지]"), QRectF(0, 0, w, 10)).withFont(16, true).centre();
    head.approvalBox(QRectF(w - 60, 10, 60, 16));
    head.text(QStringLiteral("일자 :"), QRectF(0, 22, 12, kLine));
    head.label(QStringLiteral("ilja1"), QRectF(13, 22, 40, kLine));
    head.pageNumber(QStringLiteral("PAGE : "), QRectF(w - 40, 27, 40, kLine)).right();
    head.hline(0, 32, w);
    // Titles sit at 32.5, between the rules at 32 and 37.5, inside the 38-high header.
    const auto title = [&](const Col& c, const QString& t) { head.text(t, at(c, 32.5)).centre(); };
    title(kNo, QStringLiteral("순 번"));
    title(kTime, QStringLiteral("시    간"));
    title(kCustomer, QStringLiteral("거 래 처 명"));
    title(kSite, QStringLiteral("현   장   명"));
    title(kCode, QStringLiteral("코 드"));
    title(kRule, QStringLiteral("규     격"));
    title(kTruck, QStringLiteral("차량번호"));
    title(kM3, QStringLiteral("출하량"));
    title(kReturn, QStringLiteral("회 차"));
    head.hline(0, 37.5, w);

    ReportBand& row = d.band(BandKind::Detail, kLine);
    row.lineNumber(at(kNo)).centre();
    row.field(QStringLiteral("o_otime"), at(kTime)).withCaption(QStringLiteral("시간")).centre();
    row.field(QStringLiteral("v_inout"), at(kCustomer)).withCaption(QStringLiteral("거래처명"));
    row.field(QStringLiteral("v_station"), at(kSite)).withCaption(QStringLiteral("현장명"));
    row.field(QStringLiteral("remi_code"), at(kCode)).withCaption(QStringLiteral("코드")).centre();
    row.field(QStringLiteral("v_rule"), at(kRule)).withCaption(QStringLiteral("규격"));
    row.field(QStringLiteral("o_carnum"), at(kTruck)).withCaption(QStringLiteral("차량번호")).centre();
    row.field(QStringLiteral("o_outorder"), at(kM3), QStringLiteral("#,##0.00")).withCaption(QStringLiteral("출하량"));
    row.field(QStringLiteral("o_return"), at(kReturn)).withCaption(QStringLiteral("회차")).centre();

    // The summary band is two lines tall, and its figures sit on the first line under the rule at
    // 0.5.
    ReportBand& sum = d.band(BandKind::Summary, 2 * kLine);
    sum.hline(0, 0.5, w);
    sum.text(QStringLiteral("[ 누     계 ]"), QRectF(kCustomer.x, 1.5, kCustomer.w, kLine - 1));
    // SumReset::Never makes this count run over every detail row, so it gives the loads of the
    // day. The figure tag names the value loads.
    sum.count(QRectF(kRule.x, 1.5, 14, kLine - 1), QStringLiteral("#,##0"), SumReset::Never).right().figure =
        QStringLiteral("loads");
    sum.text(QStringLiteral("대"), QRectF(kRule.x + 15, 1.5, 5, kLine - 1));
    // The quantity total starts 5 left of its column and is 5 wider, so its right edge stays at
    // 180 like the column's, with room for a longer figure.
    sum.sum(QStringLiteral("o_outorder"), QRectF(kM3.x - 5, 1.5, kM3.w + 5, kLine - 1), QStringLiteral("#,##0.00"),
            SumReset::Never)
        .right()
        .figure = QStringLiteral("shipped");
    return d;
}

ReportJob build(const ReportParams& p)
{
    const QString day = p.value(QStringLiteral("date"));
    // The date must parse as yyyy-MM-dd. An empty or malformed value raises ReportError naming the
    // text before any rows are read.
    if (!QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).isValid())
        throw ReportError(QStringLiteral("날짜가 올바르지 않습니다: %1").arg(day));
    ReportJob job;
    job.def = definition();
    // The loads and their order come from ShipmentInquiry::dayLoads, and the field names of the
    // detail band must match its columns.
    job.rows = ShipmentInquiry::dayLoads(day);
    setStandardLabels(job.labels);
    // ilja1 feeds the date label in the header.
    job.labels.set(QStringLiteral("ilja1"), day);
    return job;
}

} // namespace

// The single date option is marked required.
VARER_REPORT(RegisteredReport{
    QStringLiteral("time-slot"), QStringLiteral("TF_QR_TIMESEQ1"), QStringLiteral("시간대별 출하일지"),
    {{QStringLiteral("date"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("The order date of the loads."), true}},
    build});
