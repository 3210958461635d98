#pragma once
// What the search prints of the sales and deposit books share: the search's
// options from the command line, and the listing streamed into a report table.
#include "books/BookSearch.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportRegistry.h"

namespace BookSearchPrint {

// --from, --to, --by period|customer|spec, --range (G:C-G:C by customer,
// S-S by spec; either side may be empty), --book; the class is the session's.
// Throws ReportError on a bad value.
BookSearch::Criteria criteria(const ReportParams& p, bool withSpec);
int book(const ReportParams& p, int books);
// The options those reports take.
QList<ReportOption> options(bool withSpec, const QString& books);

// The listing of a search as a report table.
ReportTable listing(const BookSearch& search, const BookSearch::Criteria& c);

// The header of every search print: title (label `title`), period, product,
// approval box (on every page or the first only), column titles from `cols`
// (x, width, title), rules above and below. Returns the band's height.
struct Column {
    double x, w;
    QString title;
};
void header(ReportDefinition& d, const QString& title, const QString& periodText, bool approvalEveryPage,
            const QList<Column>& cols, bool withJapum = true);

// The sales prints' columns and detail line: the day from `dayColumn`
// (MM-DD), the unit price from `priceColumn`.
const QList<Column>& salesColumns();
void salesDetail(ReportDefinition& d, const QString& dayColumn, const QString& priceColumn);

// A job with the standard labels and the period (ilja1, ilja2).
ReportJob periodJob(ReportDefinition def, const BookSearch::Criteria& c);

} // namespace BookSearchPrint
