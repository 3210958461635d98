// Summary table of the invoice search: book and number, date, customer, site,
// supply amount, VAT and total of each listed invoice, with their sums.
#include "reports/defs/Tqr_taxlist_f.h"
#include "data/Session.h"
#include "reports/defs/TaxPeriodReports.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportRegistry.h"
#include "tax/TaxInvoices.h"

namespace {

// A column's left edge and width, in millimetres.
struct Col {
    double x, w;
};
// Columns, millimetres from the left margin (190 mm wide).
const Col kNumber{0, 14}, kIlja{15, 20}, kCustomer{36, 38}, kSite{75, 40}, kKum{116, 26}, kVat{143, 22},
    kHap{166, 24};
const double kLine = 5;

// Returns a box one millimetre lower than a line (4 mm), starting `y` below the band's top. Detail
// rows use 0.5 mm; the summary uses 1.5 mm to clear its top rule.
QRectF at(const Col& c, double y = 0.5) { return QRectF(c.x, y, c.w, kLine - 1); }

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("Tqr_taxlist_f");
    d.title = QStringLiteral("세금계산서 합계표");
    d.landscape = false;
    const double w = d.contentWidth();

    // The 34 mm header holds the title, left of a 70 mm approval box at the right edge, and the
    // column captions between the rules at 26.5 and 33.5 mm.
    ReportBand& head = d.band(BandKind::PageHeader, 34);
    head.text(QStringLiteral("[세금계산서 합계표]"), QRectF(0, 0, w - 72, 10)).withFont(18, true).centre();
    head.approvalBox(QRectF(w - 70, 0, 70, 21));
    head.hline(0, 26.5, w);
    const auto title = [&](const Col& c, const QString& t) { head.text(t, QRectF(c.x, 27.5, c.w, 5)).centre(); };
    title(kNumber, QStringLiteral("책번호"));
    title(kIlja, QStringLiteral("일 자"));
    title(kCustomer, QStringLiteral("거래처"));
    title(kSite, QStringLiteral("현장"));
    title(kKum, QStringLiteral("공급가액"));
    title(kVat, QStringLiteral("세액"));
    title(kHap, QStringLiteral("합계"));
    head.hline(0, 33.5, w);

    // The "number" field is not a query column. invoiceListJob adds it to each row.
    ReportBand& row = d.band(BandKind::Detail, kLine);
    row.field(QStringLiteral("number"), at(kNumber)).withCaption(QStringLiteral("책번호")).centre();
    row.field(QStringLiteral("ilja"), at(kIlja)).withCaption(QStringLiteral("일자")).centre();
    row.field(QStringLiteral("grcd_name"), at(kCustomer)).withCaption(QStringLiteral("거래처"));
    row.field(QStringLiteral("code_name"), at(kSite)).withCaption(QStringLiteral("현장"));
    row.field(QStringLiteral("hap_kum"), at(kKum), QStringLiteral("#,##0")).withCaption(QStringLiteral("공급가액"));
    row.field(QStringLiteral("hap_vatkum"), at(kVat), QStringLiteral("#,##0")).withCaption(QStringLiteral("세액"));
    row.field(QStringLiteral("hap"), at(kHap), QStringLiteral("#,##0")).withCaption(QStringLiteral("합계"));

    // With SumReset::Never, each sum keeps adding over every row of the job, so this line shows
    // the grand totals. It sits between the rules at 0.5 and 6.5 mm.
    ReportBand& sum = d.band(BandKind::Summary, kLine + 2);
    sum.hline(0, 0.5, w);
    sum.text(QStringLiteral("합  계"), at(kSite, 1.5)).centre();
    sum.sum(QStringLiteral("hap_kum"), at(kKum, 1.5), QStringLiteral("#,##0"), SumReset::Never);
    sum.sum(QStringLiteral("hap_vatkum"), at(kVat, 1.5), QStringLiteral("#,##0"), SumReset::Never);
    sum.sum(QStringLiteral("hap"), at(kHap, 1.5), QStringLiteral("#,##0"), SumReset::Never);
    sum.hline(0, kLine + 1.5, w);

    d.addStandardPageFooter(true);
    return d;
}

ReportJob build(const ReportParams& p)
{
    const QString from = p.value(QStringLiteral("from")), to = p.value(QStringLiteral("to"));
    // The period is checked before the order option is read.
    checkTaxPeriod(from, to);
    // The order defaults to "book". Any value other than date, book or customer is an error.
    const QString by = p.value(QStringLiteral("by"), QStringLiteral("book"));
    TaxInvoices::ListKind kind;
    if (by == QLatin1String("date"))
        kind = TaxInvoices::ListKind::ByDate;
    else if (by == QLatin1String("book"))
        kind = TaxInvoices::ListKind::ByBook;
    else if (by == QLatin1String("customer"))
        kind = TaxInvoices::ListKind::ByCustomer;
    else
        throw ReportError(QStringLiteral("--by: date, book or customer"));
    // Only the customer order needs --customer and --site. The other orders pass them on but do
    // not require them.
    if (kind == TaxInvoices::ListKind::ByCustomer && (!p.has(QStringLiteral("customer")) || !p.has(QStringLiteral("site"))))
        throw ReportError(QStringLiteral("--by customer needs --customer and --site"));
    // The invoices come from the book chosen by taxBookOption and are printed in the order the
    // list returns them.
    return invoiceListJob(TaxInvoices(taxBookOption(p))
                              .list(kind, from, to, p.value(QStringLiteral("customer")), p.value(QStringLiteral("site"))));
}

} // namespace

ReportJob invoiceListJob(const Rows& invoices)
{
    ReportJob job;
    job.def = definition();
    job.rows = invoices;
    // The column name and one value per row are appended together, so every row stays as wide as
    // the column list. A row with kawn "3" and ho "12" gets "3-12".
    job.rows.columns << QStringLiteral("number");
    for (int i = 0; i < job.rows.size(); ++i)
        job.rows.data[i] << job.rows.text(i, "kawn") + QLatin1Char('-') + job.rows.text(i, "ho");
    // The footer's ISO number stays empty on this table.
    job.labels.set(QStringLiteral("namel"), session().SessionCompanyName);
    return job;
}

// This registers the table as "tax-invoices". Only from and to are required.
VARER_REPORT(RegisteredReport{
    QStringLiteral("tax-invoices"), QStringLiteral("Tqr_taxlist_f"), QStringLiteral("세금계산서 합계표 (조회)"),
    {{QStringLiteral("from"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("First invoice date."), true},
     {QStringLiteral("to"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("Last invoice date."), true},
     {QStringLiteral("by"), QStringLiteral("date|book|customer"),
      QStringLiteral("Order: by book and number (default), by date, or one customer's and site's by date."), false},
     {QStringLiteral("customer"), QStringLiteral("CODE"), QStringLiteral("With --by customer: the customer."), false},
     {QStringLiteral("site"), QStringLiteral("CODE"), QStringLiteral("With --by customer: the site."), false},
     {QStringLiteral("book"), QStringLiteral("N"), QStringLiteral("1 tax invoices (default), 2 cooperative."), false}},
    build});
