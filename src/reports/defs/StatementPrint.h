#pragma once
// The transaction statements (거래명세서) on paper: the three variants of the
// statement window, each a job built from one holder's statement data
// (receivables/Statement.h), and what their report files share (options,
// the supplier and buyer blocks).
//   1 qr_gare_f1: with the receivable carried in (전일미수);
//   2 qr_gare_f2 followed by qr_gare_f5 (sales and the spec summary), or
//     qr_gare_f4 on the pre-printed statement paper;
//   3 qr_gare_f3: the ledger statement with month and running sums.
#include "receivables/Statement.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportRegistry.h"

namespace StatementPrint {

struct Options {
    Statement::Request request;
    bool siteColumn = false; // the 현장 column of f1, f3 (f2 shows it for site "000")
    QString printDate;       // the date on the pre-printed form (f4)
};

// --customer, --site, --from, --to, --book, --site-column, --print-date;
// the user's class is the session's. Throws ReportError for a bad value.
Options options(const ReportParams& p, int books = 2);
// The options of a statement report; the sales-only ones (f2, f4, f5) also
// read the cooperative book and take no --site-column.
QList<ReportOption> reportOptions(bool salesOnly = false, bool printDate = false);

// The jobs of one statement (its data already built).
ReportJob carriedJob(const Statement::Data& d, const Options& o);    // qr_gare_f1
ReportJob salesJob(const Statement::Data& d, const Options& o);      // qr_gare_f2 + qr_gare_f5
ReportJob specSummaryJob(const Statement::Data& d);                  // qr_gare_f5 alone
// The statement of a tax invoice on qr_gare_f2 + qr_gare_f5: no period, the
// site line "현장명 : " with the invoice's remark, or "현장통합" with the
// site column when the remark is empty.
ReportJob invoiceJob(const Statement::Data& d, const QString& remark);
// qr_gare_f4; throws ReportError when the user's class may not see the
// customer (the form is then not printed at all).
ReportJob preprintedJob(const Statement::Data& d, const Options& o);
ReportJob ledgerJob(const Statement::Data& d, const Options& o);     // qr_gare_f3

// The job of a variant (1, 2, 3): builds the data, then the job; variant 2
// on the pre-printed paper when `preprinted` is set.
ReportJob job(int variant, const Options& o, bool preprinted = false);

// --- for the report files --------------------------------------------------
// The supplier ("공  급  자", labels saupja1 … uptae1) and buyer ("수  요  자",
// labels saupja2 … uptae2) blocks side by side at y, `width` wide in all;
// 36 mm high.
void partyBlocks(ReportBand& b, double y, double width);
// Fills the labels of both blocks, the standard labels and ilja1, ilja2
// ("처  음" and "  끝  " for the whole history).
void partyLabels(ReportLabels& labels, const Statement::Data& d, const Options& o);
// The framed page header of f1, f2 and f3 (`height` mm, full width): the
// title, the period ilja1 "부터" ilja2 "까지" and the two blocks at 17 mm.
// Without `period` the period line is left out.
ReportBand& pageHeader(ReportDefinition& d, const QString& title, double height, bool period = true);
// Column titles centred in their columns at y; an empty title is left out.
struct Column {
    double x, w;
    QString title;
};
void columnTitles(ReportBand& b, double y, const QList<Column>& cols);
// The line items of the portrait statements (f1, f2) on A4: the column
// titles in `header` at y, the detail band (the product name from
// `productField`) and the framed "합    계" summary. Returns the summary's
// 합계 sum for the caller to adjust.
ReportElement& portraitLines(ReportDefinition& d, ReportBand& header, double y, const QString& productField,
                             bool centreStandard, bool siteColumn);
// The lines of a statement as the in-memory table memhord of f1 and f3:
// ilja, yunul, remi_code, jaepum, standard, m3, danga, kum, vatkum, hap,
// name, mast_hap, ipkum_hap, misu. A deposit line fills jaepum, hap,
// ipkum_hap, misu and name only.
ReportTable memhord(const Statement::Data& d);
// The sales lines as rows ilja, m3, danga, kum, vatkum, hap, standard, kind,
// name (f2 and f4).
ReportTable salesRows(const Statement::Data& d);
// "합 계 금 액 :" and similar: caption, label and "원" at (x, y).
void amountLine(ReportBand& b, double x, double y, const QString& caption, const QString& label);

} // namespace StatementPrint
