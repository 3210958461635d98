// Issued statements (명세서 발행 내역): the tax-book rows of the invoices dated
// in the period, one group per invoice with its sums, the customer and site
// names printed only when they change.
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
const Col kIlja{0, 20}, kCustomer{21, 44}, kSite{66, 55}, kSpec{122, 24}, kM3{147, 20}, kDanga{168, 18},
    kKum{187, 30}, kVat{218, 27}, kHap{246, 31};
// Height of one detail line; cells built by at() are one millimetre shorter.
const double kLine = 5;

// The cell of a column at height y in its band. For example, at(kM3, 1.5) is the rectangle at x
// 147, y 1.5, 20 wide and 4 high.
QRectF at(const Col& c, double y = 0.5) { return QRectF(c.x, y, c.w, kLine - 1); }

// The four summed figures, shared by the invoice footer and the grand summary so that both sit
// under the same columns.
void figures(ReportBand& b, double y, SumReset reset)
{
    b.sum(QStringLiteral("m3"), at(kM3, y), QStringLiteral("#,##0.00"), reset);
    b.sum(QStringLiteral("kum"), at(kKum, y), QStringLiteral("#,##0"), reset);
    b.sum(QStringLiteral("vatkum"), at(kVat, y), QStringLiteral("#,##0"), reset);
    b.sum(QStringLiteral("hap"), at(kHap, y), QStringLiteral("#,##0"), reset);
}

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_taxgare_f");
    d.title = QStringLiteral("명세서 발행 내역");
    d.landscape = true;
    d.spreadsheetFilter = true;
    d.rowRule = true;
    d.ruleReset = 1;
    const double w = d.contentWidth();

    // The 40 mm header holds the title, the approval box, the period line, and then the column
    // titles between the rules at 32.5 and 39.5.
    ReportBand& head = d.band(BandKind::PageHeader, 40);
    head.text(QStringLiteral("[명세서 발행 내역]"), QRectF(0, 0, w, 10)).withFont(18, true).centre();
    head.approvalBox(QRectF(w - 80, 0, 80, 24));
    PeriodPrint::periodLine(head, 26, QStringLiteral("발행 일자:"));
    head.hline(0, 32.5, w);
    // Column titles fill the 5 mm between the two header rules.
    const auto title = [&](const Col& c, const QString& t) { head.text(t, QRectF(c.x, 33.5, c.w, 5)).centre(); };
    title(kIlja, QStringLiteral("일   자"));
    title(kCustomer, QStringLiteral("거래처"));
    title(kSite, QStringLiteral("현    장"));
    title(kSpec, QStringLiteral("제품명"));
    title(kM3, QStringLiteral("출하수량"));
    title(kDanga, QStringLiteral("단가"));
    title(kKum, QStringLiteral("공급가액"));
    title(kVat, QStringLiteral("세액"));
    title(kHap, QStringLiteral("합 계"));
    head.hline(0, 39.5, w);

    // One group per invoice.
    ReportGroup& g = d.group(QString(), kLine + 1, kLine + 2);
    // The key joins the invoice date and sequence with a space. The same sequence number on two
    // dates therefore makes two groups, and two invoices of one day stay apart.
    g.key = [](const ReportRow& r) {
        return r.text(QStringLiteral("tax_ilja")) + QLatin1Char(' ') + r.text(QStringLiteral("tax_seq"));
    };
    // The grey header shows the invoice's date and its 권/호 number above its lines.
    g.header.shade(QColor(192, 192, 192));
    g.header.text(QStringLiteral("발행일자"), QRectF(0, 1, 20, kLine - 1)).withFont(9, true);
    g.header.field(QStringLiteral("tax_ilja"), QRectF(21, 1, 24, kLine - 1)).withFont(9, true);
    g.header.text(QStringLiteral("권/호"), QRectF(50, 1, 14, kLine - 1)).withFont(9, true);
    g.header.field(QStringLiteral("tax_seq"), QRectF(65, 1, 20, kLine - 1)).withFont(9, true);
    // The footer rule starts at the quantity column, so it spans only the summed columns.
    g.footer.hline(kM3.x, 0.5, w - kM3.x);
    g.footer.text(QStringLiteral("[ 합   계 ]"), at(kSite, 1.5)).centre();
    // AfterPrint restarts the invoice sums after each footer. The summary below uses Never and
    // accumulates over all rows.
    figures(g.footer, 1.5, SumReset::AfterPrint);

    ReportBand& row = d.band(BandKind::Detail, kLine);
    row.field(QStringLiteral("ilja"), at(kIlja)).withCaption(QStringLiteral("일자")).centre();
    // Customer and site print only when either changed from the last line that printed them.
    const QStringList names = {QStringLiteral("grcd_name"), QStringLiteral("code_name")};
    // Both fields get the same name list, so a change in either the customer or the site prints
    // both again. A new site under the same customer still shows the customer.
    row.field(QStringLiteral("grcd_name"), at(kCustomer)).withCaption(QStringLiteral("거래처")).hideRepeats(names);
    row.field(QStringLiteral("code_name"), at(kSite)).withCaption(QStringLiteral("현장")).hideRepeats(names);
    row.field(QStringLiteral("standard"), at(kSpec)).withCaption(QStringLiteral("제품명"));
    row.field(QStringLiteral("m3"), at(kM3), QStringLiteral("#,##0.00")).withCaption(QStringLiteral("출하수량"));
    row.field(QStringLiteral("danga"), at(kDanga), QStringLiteral("#,##0")).withCaption(QStringLiteral("단가"));
    row.field(QStringLiteral("kum"), at(kKum), QStringLiteral("#,##0")).withCaption(QStringLiteral("공급가액"));
    row.field(QStringLiteral("vatkum"), at(kVat), QStringLiteral("#,##0")).withCaption(QStringLiteral("세액"));
    row.field(QStringLiteral("hap"), at(kHap), QStringLiteral("#,##0")).withCaption(QStringLiteral("합계"));

    ReportBand& sum = d.band(BandKind::Summary, kLine + 2);
    sum.hline(0, 0.5, w);
    sum.text(QStringLiteral("[ 총   합   계 ]"), at(kSite, 1.5)).centre();
    figures(sum, 1.5, SumReset::Never);
    // Closing rule under the grand total.
    sum.hline(0, kLine + 1.5, w);

    d.addStandardPageFooter(true);
    return d;
}

ReportJob build(const ReportParams& p)
{
    return issuedStatementsJob(taxBookOption(p), p.value(QStringLiteral("from")), p.value(QStringLiteral("to")));
}

} // namespace

// Checks the period before anything is built. The rows come from the query TaxReports::issuedLines
// builds with the session's level, and the from and to strings become the labels ilja1 and ilja2.
ReportJob issuedStatementsJob(int bookMode, const QString& from, const QString& to)
{
    checkTaxPeriod(from, to);
    ReportJob job;
    job.def = definition();
    const TaxReports::Query q = TaxReports::issuedLines(bookMode, from, to, session().SessionLevel);
    job.table = ReportTable::query(q.sql, q.binds);
    setStandardLabels(job.labels);
    job.labels.set(QStringLiteral("ilja1"), from);
    job.labels.set(QStringLiteral("ilja2"), to);
    return job;
}

// from and to are required; book is optional.
VARER_REPORT(RegisteredReport{
    QStringLiteral("tax-statements"), QStringLiteral("qr_taxgare_f"), QStringLiteral("명세서 발행 내역"),
    {{QStringLiteral("from"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("First invoice date."), true},
     {QStringLiteral("to"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("Last invoice date."), true},
     {QStringLiteral("book"), QStringLiteral("N"), QStringLiteral("1 tax book (default), 2 cooperative book."),
      false}},
    build});
