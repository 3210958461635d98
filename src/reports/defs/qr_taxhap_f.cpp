// Tax invoice totals by customer (세금계산서 합계표): per customer and site the
// number of invoices of the period and their supply amounts and VAT.
#include "data/Session.h"
#include "reports/defs/PeriodPrint.h"
#include "reports/defs/TaxPeriodReports.h"
#include "reports/engine/ReportRegistry.h"
#include "tax/TaxReports.h"

namespace {

// A column's left edge and width, in millimetres.
struct Col {
    double x, w;
};
// Columns, millimetres from the left margin (277 mm wide).
const Col kNo{0, 10}, kCustomer{11, 44}, kSite{56, 50}, kDaepyo{107, 22}, kUptae{130, 26}, kJongmok{157, 26},
    kSaupja{184, 27}, kCount{212, 12}, kKum{225, 28}, kVat{254, 23};
// Height of one detail line; cells built by at() are one millimetre shorter.
const double kLine = 5;

// The cell of a column at height y; for example, at(kCount, 1.5) is x 212, y 1.5, 12 by 4.
QRectF at(const Col& c, double y = 0.5) { return QRectF(c.x, y, c.w, kLine - 1); }

// Ten columns: a running number, the customer and its registration details, then the invoice count
// and the two amounts.
ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_taxhap_f");
    d.title = QStringLiteral("세금계산서 합계표");
    d.landscape = true;
    d.spreadsheetFilter = true;
    d.rowRule = true;
    d.ruleReset = 1;
    const double w = d.contentWidth();

    ReportBand& head = d.band(BandKind::PageHeader, 40);
    head.text(QStringLiteral("[세금계산서 합계표]"), QRectF(0, 0, w, 10)).withFont(18, true).centre();
    head.approvalBox(QRectF(w - 80, 0, 80, 24));
    // The product-name line uses japumLine's own caption; the period line is captioned 기간.
    PeriodPrint::japumLine(head, 20);
    PeriodPrint::periodLine(head, 26, QStringLiteral("기      간 :"));
    head.hline(0, 32.5, w);
    // Column titles fill the 5 mm between the rules at 32.5 and 39.5.
    const auto title = [&](const Col& c, const QString& t) { head.text(t, QRectF(c.x, 33.5, c.w, 5)).centre(); };
    title(kNo, QStringLiteral("번호"));
    title(kCustomer, QStringLiteral("거래처"));
    title(kSite, QStringLiteral("현    장"));
    title(kDaepyo, QStringLiteral("대표자"));
    title(kUptae, QStringLiteral("업태"));
    title(kJongmok, QStringLiteral("종목"));
    title(kSaupja, QStringLiteral("등록번호"));
    title(kCount, QStringLiteral("매수"));
    title(kKum, QStringLiteral("공급가액"));
    title(kVat, QStringLiteral("세액"));
    head.hline(0, 39.5, w);

    ReportBand& row = d.band(BandKind::Detail, kLine);
    // The 번호 column prints a running line number instead of a data field.
    row.lineNumber(at(kNo)).centre();
    row.field(QStringLiteral("grcd_name"), at(kCustomer)).withCaption(QStringLiteral("거래처"));
    row.field(QStringLiteral("code_name"), at(kSite)).withCaption(QStringLiteral("현장"));
    row.field(QStringLiteral("daepyo"), at(kDaepyo)).withCaption(QStringLiteral("대표자"));
    row.field(QStringLiteral("uptae"), at(kUptae)).withCaption(QStringLiteral("업태"));
    row.field(QStringLiteral("jongmok"), at(kJongmok)).withCaption(QStringLiteral("종목"));
    row.field(QStringLiteral("saupja"), at(kSaupja)).withCaption(QStringLiteral("등록번호")).centre();
    // scont is the number of invoices counted for the customer and site.
    row.field(QStringLiteral("scont"), at(kCount), QStringLiteral("#,##0")).withCaption(QStringLiteral("매수"));
    row.field(QStringLiteral("shap_kum"), at(kKum), QStringLiteral("#,##0")).withCaption(QStringLiteral("공급가액"));
    row.field(QStringLiteral("shap_vatkum"), at(kVat), QStringLiteral("#,##0")).withCaption(QStringLiteral("세액"));

    // No group here: the summary alone totals the count and both amounts over every row.
    ReportBand& sum = d.band(BandKind::Summary, kLine + 2);
    sum.hline(0, 0.5, w);
    sum.text(QStringLiteral("[ 합   계 ]"), at(kSite, 1.5)).centre();
    // SumReset::Never keeps each total growing across the whole report, since it prints once at
    // the end.
    sum.sum(QStringLiteral("scont"), at(kCount, 1.5), QStringLiteral("#,##0"), SumReset::Never).figure =
        QStringLiteral("scont");
    sum.sum(QStringLiteral("shap_kum"), at(kKum, 1.5), QStringLiteral("#,##0"), SumReset::Never).figure =
        QStringLiteral("shap_kum");
    sum.sum(QStringLiteral("shap_vatkum"), at(kVat, 1.5), QStringLiteral("#,##0"), SumReset::Never).figure =
        QStringLiteral("shap_vatkum");
    sum.hline(0, kLine + 1.5, w);

    d.addStandardPageFooter(true);
    return d;
}

// Reads the book and the two dates from the options and hands them on; validation happens in
// taxInvoiceTotalsJob.
ReportJob build(const ReportParams& p)
{
    return taxInvoiceTotalsJob(taxBookOption(p), p.value(QStringLiteral("from")), p.value(QStringLiteral("to")));
}

} // namespace

// Checks the period first. The rows are selected at once from TaxReports::invoiceTotals with the
// session's level and set as job.rows, not as a query table.
ReportJob taxInvoiceTotalsJob(int bookMode, const QString& from, const QString& to)
{
    checkTaxPeriod(from, to);
    ReportJob job;
    job.def = definition();
    job.rows = TaxReports::invoiceTotals(bookMode, from, to, session().SessionLevel).select();
    setStandardLabels(job.labels);
    job.labels.set(QStringLiteral("ilja1"), from);
    job.labels.set(QStringLiteral("ilja2"), to);
    return job;
}

// One book option text serves three reports, which read it through taxBookOption.
VARER_REPORT(RegisteredReport{
    QStringLiteral("tax-totals"), QStringLiteral("qr_taxhap_f"), QStringLiteral("세금계산서 합계표"),
    {{QStringLiteral("from"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("First invoice date."), true},
     {QStringLiteral("to"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("Last invoice date."), true},
     {QStringLiteral("book"), QStringLiteral("N"),
      QStringLiteral("qr_taxhap_f, qr_taxgare_f, qr_taxgare_f1: 1 tax book (default), 2 cooperative book."), false}},
    build});
