// Haulage fee list (차량 운반비 현황): the fee rows of a period, one per
// truck load, grouped by truck (the full vehicle code) with a "합계" line per
// truck and a "총 합 계" line, both on silver. The printed date is the whole
// shipment date, so a list over the turn of a year stays readable and the
// exports keep the date as stored.
#include "reports/defs/PeriodPrint.h"
#include "reports/defs/Tqr_carry_list_f.h"

#include "reports/engine/ReportRegistry.h"
#include "shipping/HaulageFees.h"

namespace {

struct Col {
    double x, w;
};
// Printed columns, millimetres from the left margin (277 mm wide).
const Col kDate{0, 19}, kTruck{20, 20}, kCustomer{41, 36}, kSite{78, 42}, kTon{121, 16}, kDist{138, 10},
    kTonDanga{149, 16}, kCont{166, 10}, kClass{177, 12}, kContDanga{190, 16}, kIldang{207, 12},
    kIlDanga{220, 16}, kAdd{237, 16}, kFee{254, 22};
// Line height shared by the detail, truck footer and summary bands; at() makes each cell one less
// than this.
const double kLine = 5;
const QString kNumber = QStringLiteral("#,##0");

QRectF at(const Col& c, double y = 0.5) { return QRectF(c.x, y, c.w, kLine - 1); }

// The figures of a "합계" and the "총 합 계" line.
void sums(ReportBand& b, const QString& caption)
{
    // Both the truck footer and the grand total go through here, so the two lines always show the
    // same figures in the same places on the silver shade.
    b.shade(QColor(192, 192, 192));
    b.text(caption, at(kTruck)).centre();
    // Only quantities and amounts are summed. The three unit-price columns and the class column
    // stay empty on total lines.
    b.sum(QStringLiteral("ton"), at(kTon), QStringLiteral("#,##0.00")).right();
    b.sum(QStringLiteral("ton_dist"), at(kDist), kNumber).right();
    b.sum(QStringLiteral("cont"), at(kCont), kNumber).right();
    b.sum(QStringLiteral("ildang"), at(kIldang), kNumber).right();
    b.sum(QStringLiteral("add_kum"), at(kAdd), kNumber).right();
    b.sum(QStringLiteral("carry_kum"), at(kFee), kNumber).right();
}

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("Tqr_carry_list_f");
    d.title = QStringLiteral("차량 운반비 현황");
    d.landscape = true;
    d.spreadsheetFilter = true;
    const double w = d.contentWidth();

    ReportBand& head = d.band(BandKind::PageHeader, 34);
    head.text(QStringLiteral("[차량 운반비 현황]"), QRectF(0, 0, w, 10)).withFont(16, true).centre();
    // The approval box shares the top 16 with the title, at the right edge.
    head.approvalBox(QRectF(w - 60, 0, 60, 16));
    PeriodPrint::periodLine(head, 20, QStringLiteral("기      간 :"));
    head.hline(0, 27, w);
    const auto title = [&](const Col& c, const QString& t) { head.text(t, at(c, 27.5)).centre(); };
    title(kDate, QStringLiteral("일자"));
    title(kTruck, QStringLiteral("차량"));
    title(kCustomer, QStringLiteral("거래처명"));
    title(kSite, QStringLiteral("현장명"));
    title(kTon, QStringLiteral("적재량"));
    title(kDist, QStringLiteral("거리"));
    title(kTonDanga, QStringLiteral("단가"));
    title(kCont, QStringLiteral("횟수"));
    title(kClass, QStringLiteral("구분"));
    title(kContDanga, QStringLiteral("단가"));
    title(kIldang, QStringLiteral("일횟수"));
    title(kIlDanga, QStringLiteral("단가"));
    title(kAdd, QStringLiteral("추가금"));
    title(kFee, QStringLiteral("운반비"));
    head.hline(0, 33, w);

    ReportBand& row = d.band(BandKind::Detail, kLine);
    row.field(QStringLiteral("ilja"), at(kDate)).withCaption(QStringLiteral("일자")).centre();
    row.field(QStringLiteral("car_num"), at(kTruck)).withCaption(QStringLiteral("차량"));
    row.field(QStringLiteral("grcd_name"), at(kCustomer)).withCaption(QStringLiteral("거래처명"));
    row.field(QStringLiteral("code_name"), at(kSite)).withCaption(QStringLiteral("현장명"));
    row.field(QStringLiteral("ton"), at(kTon), QStringLiteral("#,##0.00")).withCaption(QStringLiteral("적재량")).right();
    row.field(QStringLiteral("ton_dist"), at(kDist), kNumber).withCaption(QStringLiteral("거리")).right();
    // The three columns titled 단가 get distinct captions: distance price, contract price and daily
    // price.
    row.field(QStringLiteral("ton_danga"), at(kTonDanga), kNumber).withCaption(QStringLiteral("거리단가")).right();
    row.field(QStringLiteral("cont"), at(kCont), kNumber).withCaption(QStringLiteral("횟수")).right();
    // cont_dist prints under the 구분 title, between the trip count and the contract price.
    row.field(QStringLiteral("cont_dist"), at(kClass)).withCaption(QStringLiteral("구분")).centre();
    row.field(QStringLiteral("cont_danga"), at(kContDanga), kNumber).withCaption(QStringLiteral("계약단가")).right();
    row.field(QStringLiteral("ildang"), at(kIldang), kNumber).withCaption(QStringLiteral("일횟수")).right();
    row.field(QStringLiteral("il_danga"), at(kIlDanga), kNumber).withCaption(QStringLiteral("일당단가")).right();
    row.field(QStringLiteral("add_kum"), at(kAdd), kNumber).withCaption(QStringLiteral("추가금")).right();
    row.field(QStringLiteral("carry_kum"), at(kFee), kNumber).withCaption(QStringLiteral("운반비")).right();

    // Groups rows on car_num, with a kLine-high footer. One footer per truck relies on
    // HaulageFees::rows returning each truck's rows together.
    ReportGroup& truck = d.group(QStringLiteral("car_num"), 0, kLine);
    sums(truck.footer, HaulageFees::TruckTotal);
    ReportBand& total = d.band(BandKind::Summary, kLine);
    sums(total, HaulageFees::GrandTotal);
    d.addStandardPageFooter(false);
    return d;
}

// The truck option is optional, and its value passes to HaulageFees::rows as given.
ReportJob build(const ReportParams& p)
{
    const QString from = p.value(QStringLiteral("from"));
    const QString to = p.value(QStringLiteral("to"));
    // build reads the rows first and hands them to haulageFeesJob, which any caller with its own
    // rows can also use.
    return haulageFeesJob(HaulageFees::rows(from, to, p.value(QStringLiteral("truck"))), from, to);
}

} // namespace

// Takes the rows as given and only adds the definition and labels. from and to fill ilja1 and
// ilja2 and are not checked here.
ReportJob haulageFeesJob(const Rows& feeRows, const QString& from, const QString& to)
{
    ReportJob job;
    job.def = definition();
    job.rows = feeRows;
    setStandardLabels(job.labels);
    job.labels.set(QStringLiteral("ilja1"), from);
    job.labels.set(QStringLiteral("ilja2"), to);
    return job;
}

// from and to are required; truck is optional.
VARER_REPORT(RegisteredReport{
    QStringLiteral("haulage-fees"), QStringLiteral("Tqr_carry_list_f"), QStringLiteral("차량 운반비 현황"),
    {{QStringLiteral("from"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("First shipment date."), true},
     {QStringLiteral("to"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("Last shipment date."), true},
     {QStringLiteral("truck"), QStringLiteral("CODE"), QStringLiteral("One truck's full vehicle code."), false}},
    build});
