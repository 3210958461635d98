// The sales-only statement on the pre-printed statement paper: only the
// values (date of the form, buyer, the sales lines, the quantity's sum and
// the running amounts at the foot of each page), the form has the rest.
#include "reports/defs/StatementPrint.h"
#include "reports/engine/ReportError.h"

namespace {

struct Col {
    double x, w;
};
// Column x and width in millimetres across the portrait page, placing the values inside the form's
// own printed columns.
const Col kIlja{0, 20}, kKind{20, 18}, kStandard{38, 18}, kM3{56, 18}, kDanga{74, 16}, kKum{90, 26}, kVat{116, 22},
    kSite{138, 52};
QRectF at(const Col& c, double y = 0.5) { return QRectF(c.x, y, c.w - 1, 4); }

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_gare_f4");
    d.title = QStringLiteral("거래명세서 (용지)");
    d.landscape = false;
    const double w = d.contentWidth();

    // The header draws no titles or rules, only values. Its 62 mm height keeps the form's top
    // clear before the first sales line.
    ReportBand& h = d.band(BandKind::PageHeader, 62);
    // Year, month and day go in separate slots, each a slice of printDate set by preprintedJob.
    h.label(QStringLiteral("yun"), QRectF(20, 12, 12, 5)).right();
    h.label(QStringLiteral("ul"), QRectF(38, 12, 8, 5)).right();
    h.label(QStringLiteral("il"), QRectF(52, 12, 8, 5)).right();
    // The buyer's details fill the right half, starting 22 mm past the middle. Business type and
    // item share the row at y 44, each a quarter width.
    h.label(QStringLiteral("saupja"), QRectF(w / 2 + 22, 20, w / 2 - 24, 5));
    h.label(QStringLiteral("name"), QRectF(w / 2 + 22, 26, w / 2 - 24, 5));
    h.label(QStringLiteral("daepyo"), QRectF(w / 2 + 22, 32, w / 2 - 24, 5));
    h.label(QStringLiteral("address"), QRectF(w / 2 + 22, 38, w / 2 - 24, 5));
    h.label(QStringLiteral("uptae"), QRectF(w / 2 + 22, 44, w / 4 - 12, 5));
    h.label(QStringLiteral("jongmok"), QRectF(w * 3 / 4 + 10, 44, w / 4 - 12, 5));

    ReportBand& row = d.band(BandKind::Detail, 5);
    row.field(QStringLiteral("ilja"), at(kIlja)).withCaption(QStringLiteral("일자")).centre();
    row.field(QStringLiteral("kind"), at(kKind)).withCaption(QStringLiteral("제품명"));
    row.field(QStringLiteral("standard"), at(kStandard)).withCaption(QStringLiteral("규격")).centre();
    row.field(QStringLiteral("m3"), at(kM3), QStringLiteral("#,##0.00")).withCaption(QStringLiteral("수량")).right();
    row.field(QStringLiteral("danga"), at(kDanga), QStringLiteral("#,##0")).withCaption(QStringLiteral("단가")).right();
    row.field(QStringLiteral("kum"), at(kKum), QStringLiteral("#,##0")).withCaption(QStringLiteral("금액")).right();
    row.field(QStringLiteral("vatkum"), at(kVat), QStringLiteral("#,##0")).withCaption(QStringLiteral("세액")).right();
    row.field(QStringLiteral("name"), at(kSite)).withCaption(QStringLiteral("현장"));

    ReportBand& sum = d.band(BandKind::Summary, 6);
    // The summary prints the 이하 여백 marker, then the quantity total on a second line at y 6. That
    // is why its 6 mm height is raised to 11.
    sum.text(QStringLiteral("==========  이 하 여 백 =========="), QRectF(kKind.x, 1, 80, 4.5));
    sum.sum(QStringLiteral("m3"), at(kM3, 6), QStringLiteral("#,##0.00"), SumReset::Never).right();
    sum.height = 11;

    ReportBand& foot = d.band(BandKind::PageFooter, 10);
    // The page-footer sums never reset, so each page's foot shows the amounts up to that page. For
    // example, 100,000 on page one and page two's 150,000 give 250,000 at page two's foot.
    foot.sum(QStringLiteral("kum"), at(kKum, 3), QStringLiteral("#,##0"), SumReset::Never).right();
    foot.sum(QStringLiteral("vatkum"), at(kVat, 3), QStringLiteral("#,##0"), SumReset::Never).right();
    foot.sum(QStringLiteral("hap"), QRectF(kSite.x, 3, 40, 4), QStringLiteral("#,##0"), SumReset::Never).right();
    return d;
}

ReportJob build(const ReportParams& p)
{
    return StatementPrint::job(2, StatementPrint::options(p, 3), true);
}

} // namespace

ReportJob StatementPrint::preprintedJob(const Statement::Data& d, const Options& o)
{
    // The other statements only blank their figures for a guarded statement, but this one throws a
    // ReportError and prints nothing.
    if (d.guarded)
        throw ReportError(QStringLiteral("이 거래처의 거래명세서는 출력할 수 없습니다."));
    ReportJob job;
    job.def = definition();
    job.table = salesRows(d);
    // printDate is sliced as YYYY-MM-DD: mid(0, 4) the year, mid(5, 2) the month and mid(8, 2) the
    // day. A shorter string leaves the later slots empty.
    const QString day = o.printDate;
    job.labels.set(QStringLiteral("yun"), day.mid(0, 4));
    job.labels.set(QStringLiteral("ul"), day.mid(5, 2));
    job.labels.set(QStringLiteral("il"), day.mid(8, 2));
    job.labels.set(QStringLiteral("saupja"), d.buyer.saupja);
    job.labels.set(QStringLiteral("name"), d.buyer.name);
    job.labels.set(QStringLiteral("daepyo"), d.buyer.daepyo);
    job.labels.set(QStringLiteral("address"), d.buyer.address);
    job.labels.set(QStringLiteral("uptae"), d.buyer.uptae);
    job.labels.set(QStringLiteral("jongmok"), d.buyer.jongmok);
    return job;
}

VARER_REPORT(RegisteredReport{QStringLiteral("statement-form"), QStringLiteral("qr_gare_f4"),
                              QStringLiteral("거래명세서 (용지)"), StatementPrint::reportOptions(true, true),
                              build});
