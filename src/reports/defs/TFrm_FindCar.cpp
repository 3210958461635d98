// Truck shipment status (차량별 운행보기): the loads one truck carried over a
// period with the customer and site of each load's order, optionally narrowed
// to customers or sites, and the number of loads, the quantity and the
// average load. The list the window shows, printed.
#include "reports/defs/PeriodPrint.h"
#include "reports/defs/TFrm_FindCar.h"

#include "reports/engine/ReportRegistry.h"

#include <QRegularExpression>

namespace {

struct Col {
    double x, w;
};
// Printed columns, millimetres from the left margin (190 mm wide).
const Col kTruck{0, 22}, kDate{23, 22}, kTime{46, 18}, kCustomer{65, 45}, kSite{111, 56}, kM3{168, 22};
const double kLine = 5;

// Cell of column c at y, one less than the line height, so the default y leaves half a unit above
// and below.
QRectF at(const Col& c, double y = 0.5) { return QRectF(c.x, y, c.w, kLine - 1); }

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("TFrm_FindCar");
    d.title = QStringLiteral("차량별 운행보기");
    d.landscape = false;
    d.spreadsheetFilter = true;
    const double w = d.contentWidth();

    ReportBand& head = d.band(BandKind::PageHeader, 32);
    head.text(QStringLiteral("[차량별 운행보기]"), QRectF(0, 0, w, 10)).withFont(16, true).centre();
    head.text(QStringLiteral("차량코드 :"), QRectF(0, 14, 20, kLine));
    head.label(QStringLiteral("truck"), QRectF(21, 14, 40, kLine));
    // The period line at y 20 sits under the truck code at 14 and above the rule at 26.
    PeriodPrint::periodLine(head, 20, QStringLiteral("기      간 :"));
    head.hline(0, 26, w);
    const auto title = [&](const Col& c, const QString& t) { head.text(t, at(c, 26.5)).centre(); };
    title(kTruck, QStringLiteral("차량코드"));
    title(kDate, QStringLiteral("출하일자"));
    title(kTime, QStringLiteral("출하시간"));
    title(kCustomer, QStringLiteral("거  래  처"));
    title(kSite, QStringLiteral("현        장"));
    title(kM3, QStringLiteral("출하량"));
    head.hline(0, 31.5, w);

    ReportBand& row = d.band(BandKind::Detail, kLine);
    // The truck column repeats the code on every row.
    row.field(QStringLiteral("o_carnum"), at(kTruck)).withCaption(QStringLiteral("차량코드"));
    row.field(QStringLiteral("o_date"), at(kDate)).withCaption(QStringLiteral("출하일자")).centre();
    row.field(QStringLiteral("o_otime"), at(kTime)).withCaption(QStringLiteral("출하시간")).centre();
    row.field(QStringLiteral("v_inout"), at(kCustomer)).withCaption(QStringLiteral("거래처"));
    row.field(QStringLiteral("v_station"), at(kSite)).withCaption(QStringLiteral("현장"));
    row.field(QStringLiteral("o_outorder"), at(kM3), QStringLiteral("#,##0.00")).withCaption(QStringLiteral("출하량"));

    // The summary values are labels, not band sums. truckLoadsJob fills loads, shipped and average
    // from TruckStatus::totals over the same rows it prints.
    ReportBand& sum = d.band(BandKind::Summary, 2 * kLine);
    sum.hline(0, 0.5, w);
    sum.text(QStringLiteral("총 횟 수"), QRectF(0, 1.5, 18, kLine - 1));
    sum.label(QStringLiteral("loads"), QRectF(19, 1.5, 20, kLine - 1)).right();
    sum.text(QStringLiteral("총출하량"), QRectF(50, 1.5, 18, kLine - 1));
    sum.label(QStringLiteral("shipped"), QRectF(69, 1.5, 28, kLine - 1)).right();
    sum.text(QStringLiteral("평균출하량"), QRectF(110, 1.5, 20, kLine - 1));
    sum.label(QStringLiteral("average"), QRectF(131, 1.5, 24, kLine - 1)).right();
    d.addStandardPageFooter(false);
    return d;
}

ReportJob build(const ReportParams& p)
{
    TruckStatus::Query q;
    q.truck = p.value(QStringLiteral("truck"));
    q.from = p.value(QStringLiteral("from"));
    q.to = p.value(QStringLiteral("to"));
    // A customer code (A001) or site code (001) picks the order's codes;
    // any other text is the beginning of the name, as in the window.
    static const QRegularExpression customerCode(QStringLiteral("^[A-Z][0-9]{3}$"));
    // A customer value of one capital letter and three digits, such as A001, counts as a code,
    // while a001 or A01 counts as the start of a name. Site codes are exactly three digits. An
    // empty value matches neither pattern.
    static const QRegularExpression siteCode(QStringLiteral("^[0-9]{3}$"));
    const QString customer = p.value(QStringLiteral("customer"));
    // The conditional picks which member receives the value, and the other member keeps its
    // default from Query. An empty value therefore lands in the name field.
    const QString site = p.value(QStringLiteral("site"));
    (customerCode.match(customer).hasMatch() ? q.customerCode : q.customerName) = customer;
    (siteCode.match(site).hasMatch() ? q.siteCode : q.siteName) = site;
    // The dates pass through to the query unchecked here.
    return truckLoadsJob(q);
}

} // namespace

// Used by build and by callers of the header. The rows and the totals come from one query, so the
// summary agrees with the printed rows.
ReportJob truckLoadsJob(const TruckStatus::Query& q)
{
    ReportJob job;
    job.def = definition();
    job.rows = TruckStatus::loads(q);
    const TruckStatus::Totals t = TruckStatus::totals(job.rows);
    setStandardLabels(job.labels);
    job.labels.set(QStringLiteral("truck"), q.truck);
    // ilja1 and ilja2 carry the first and last dates of the period.
    job.labels.set(QStringLiteral("ilja1"), q.from);
    job.labels.set(QStringLiteral("ilja2"), q.to);
    // The load count is set with no format argument, unlike the two quantities, which are printed
    // with two decimals.
    job.labels.setNumber(QStringLiteral("loads"), t.loads);
    job.labels.setNumber(QStringLiteral("shipped"), t.shipped, QStringLiteral("%.2n"));
    job.labels.setNumber(QStringLiteral("average"), t.average, QStringLiteral("%.2n"));
    return job;
}

// truck, from and to are required; customer and site are optional.
VARER_REPORT(RegisteredReport{
    QStringLiteral("truck-loads"), QStringLiteral("TFrm_FindCar"), QStringLiteral("차량별 운행보기"),
    {{QStringLiteral("truck"), QStringLiteral("CODE"), QStringLiteral("The truck's vehicle code."), true},
     {QStringLiteral("from"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("First shipment date."), true},
     {QStringLiteral("to"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("Last shipment date."), true},
     {QStringLiteral("customer"), QStringLiteral("TEXT"),
      QStringLiteral("A customer code (A001), or the beginning of the customer name."), false},
     {QStringLiteral("site"), QStringLiteral("TEXT"),
      QStringLiteral("A site code (001), or the beginning of the site name."), false}},
    build});
