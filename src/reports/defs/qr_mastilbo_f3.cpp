// Registers of the sales rows of a period with a tax invoice (세금계산서 발행
// 대장, ReportKind 12) and without one (미발행 대장, 14), by class, customer and
// site with their sums; each class starts a page.
#include "reports/defs/PeriodPrint.h"
#include "reports/defs/TaxPeriodReports.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportRegistry.h"
#include "tax/TaxReports.h"

namespace {

// A column's x and width in millimetres from the left margin.
struct Col {
    double x, w;
};
// Columns, millimetres from the left margin (277 mm wide).
const Col kDay{0, 13}, kCustomer{14, 40}, kSite{55, 48}, kSpec{104, 22}, kM3{127, 19}, kDanga{147, 16},
    kKum{164, 26}, kVat{191, 22}, kHap{214, 26}, kMemo{241, 36};
const double kLine = 5;

QRectF at(const Col& c, double y = 0.5) { return QRectF(c.x, y, c.w, kLine - 1); }

// Draws a rule from the customer column to the right edge, the title in the site column, and the
// four sums under their own columns. The group's reset behaviour decides what each sum covers.
void footer(ReportBand& b, const QString& title, double w)
{
    b.hline(kCustomer.x, 0.5, w - kCustomer.x);
    b.text(title, at(kSite, 1.5)).centre();
    b.sum(QStringLiteral("m3"), at(kM3, 1.5), QStringLiteral("#,##0.00"));
    b.sum(QStringLiteral("kum"), at(kKum, 1.5), QStringLiteral("#,##0"));
    b.sum(QStringLiteral("vatkum"), at(kVat, 1.5), QStringLiteral("#,##0"));
    b.sum(QStringLiteral("hap"), at(kHap, 1.5), QStringLiteral("#,##0"));
}

// Kind 12 gets the issued-register title; any other value passed here gets the not-issued title.
// salesRegisterJob allows only 12 and 14.
ReportDefinition definition(int reportKind)
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_mastilbo_f3");
    d.title = reportKind == 12 ? QStringLiteral("세금계산서 발행 대장") : QStringLiteral("세금계산서 미발행 대장");
    d.landscape = true;
    d.spreadsheetFilter = true;
    d.textFilter = true;
    const double w = d.contentWidth();

    ReportBand& head = d.band(BandKind::PageHeader, 34);
    head.label(QStringLiteral("title_lab"), QRectF(0, 0, w, 10)).withFont(18, true).centre();
    PeriodPrint::periodLine(head, 20, QStringLiteral("판매기간 : "));
    head.hline(0, 26.5, w);
    const auto title = [&](const Col& c, const QString& t) { head.text(t, QRectF(c.x, 27.5, c.w, 5)).centre(); };
    title(kDay, QStringLiteral("일자"));
    title(kCustomer, QStringLiteral("거래처"));
    title(kSite, QStringLiteral("현    장"));
    title(kSpec, QStringLiteral("규   격"));
    title(kM3, QStringLiteral("수  량"));
    title(kDanga, QStringLiteral("단가"));
    title(kKum, QStringLiteral("금    액"));
    title(kVat, QStringLiteral("세    액"));
    title(kHap, QStringLiteral("합    계"));
    title(kMemo, QStringLiteral("비   고"));
    head.hline(0, 33.5, w);

    // Each class after the first starts a page; within it, customer and site.
    ReportGroup& byClass = d.group(QStringLiteral("kawn_sa"), 0, kLine + 2);
    // A new page per class. The class group is declared before the site group, so it is the outer
    // one.
    byClass.header.newPage = true;
    footer(byClass.footer, QStringLiteral("합      계"), w);
    // The group has no column name. Its key joins the customer name and the site name with a
    // space, so a change in either one closes the subtotal.
    ReportGroup& bySite = d.group(QString(), 0, kLine + 2);
    bySite.key = [](const ReportRow& r) {
        return r.text(QStringLiteral("grcd_name")) + QLatin1Char(' ') + r.text(QStringLiteral("code_name"));
    };
    footer(bySite.footer, QStringLiteral("소      계"), w);

    ReportBand& row = d.band(BandKind::Detail, kLine);
    row.field(QStringLiteral("iljal"), at(kDay)).withCaption(QStringLiteral("일자")).centre();
    row.field(QStringLiteral("grcd_name"), at(kCustomer)).withCaption(QStringLiteral("거래처"));
    row.field(QStringLiteral("code_name"), at(kSite)).withCaption(QStringLiteral("현장"));
    row.field(QStringLiteral("standard"), at(kSpec)).withCaption(QStringLiteral("규격"));
    row.field(QStringLiteral("m3"), at(kM3), QStringLiteral("#,##0.00")).withCaption(QStringLiteral("수량"));
    // The unit price has no mask and is only right-aligned, unlike the measure columns.
    row.field(QStringLiteral("danga"), at(kDanga)).withCaption(QStringLiteral("단가")).right();
    row.field(QStringLiteral("kum"), at(kKum), QStringLiteral("#,##0")).withCaption(QStringLiteral("금액"));
    row.field(QStringLiteral("vatkum"), at(kVat), QStringLiteral("#,##0")).withCaption(QStringLiteral("세액"));
    row.field(QStringLiteral("hap"), at(kHap), QStringLiteral("#,##0")).withCaption(QStringLiteral("합계"));
    row.field(QStringLiteral("memo"), at(kMemo)).withCaption(QStringLiteral("비고"));
    return d;
}

// The kind defaults to 14. A value that is not a number becomes 0, for example "abc" gives ok
// false and then 0, which salesRegisterJob rejects.
ReportJob build(const ReportParams& p)
{
    bool ok = false;
    const int kind = p.value(QStringLiteral("kind"), QStringLiteral("14")).toInt(&ok);
    return salesRegisterJob(ok ? kind : 0, p.value(QStringLiteral("from")), p.value(QStringLiteral("to")));
}

} // namespace

// The kind must be 12 or 14, and the period must pass checkTaxPeriod, before any query is built.
// Kind 12 asks TaxReports for the rows with an invoice.
ReportJob salesRegisterJob(int reportKind, const QString& from, const QString& to)
{
    if (reportKind != 12 && reportKind != 14)
        throw ReportError(QStringLiteral("qr_mastilbo_f3: 12(발행 대장) 또는 14(미발행 대장)입니다."));
    checkTaxPeriod(from, to);
    ReportJob job;
    job.def = definition(reportKind);
    const TaxReports::Query q = TaxReports::salesRegister(reportKind == 12, from, to);
    job.table = ReportTable::query(q.sql, q.binds);
    setStandardLabels(job.labels);
    job.labels.set(QStringLiteral("title_lab"), reportKind == 12 ? QStringLiteral("[세금계산서 발행 대장]")
                                                                 : QStringLiteral("[세금계산서 미발행 대장]"));
    // The period's ends are stored exactly as given.
    job.labels.set(QStringLiteral("ilja1"), from);
    job.labels.set(QStringLiteral("ilja2"), to);
    return job;
}

VARER_REPORT(RegisteredReport{
    QStringLiteral("tax-register"), QStringLiteral("qr_mastilbo_f3"), QStringLiteral("세금계산서 (미)발행 대장"),
    {{QStringLiteral("from"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("First sales day."), true},
     {QStringLiteral("to"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("Last sales day."), true},
     {QStringLiteral("kind"), QStringLiteral("N"), QStringLiteral("14 without invoice (default), 12 with invoice."),
      false}},
    build});
