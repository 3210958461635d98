#pragma once
// Does a balance rest on a closed year? The balance routines take the
// previous year's closing row (Y-1)-13 as the opening of year Y (the Part's
// figure, kept as it is). When year Y-1 of the book was never closed while
// the books hold anything before year Y, every balance of year Y leaves out
// what was owed before it: an office would read 0 where millions are owed.
// Commands and reports built on the routines ask here once per run and warn
// once:
//   - varer-cli: a line on stderr (cliWarn) besides the figures;
//   - reports: setBalanceWarning() (reports/BalanceWarning.h), which fills the
//     printed label "closing_warning" and the CSV lines closing_warning and
//     unclosed_year; varer-cli report repeats it on stderr.
#include <QString>
#include <optional>

// The year Y-1 when the balances of a cut-off (a day, month or year text of
// year Y) lack its closing in the book (0 sales, else tax): the year is
// after the year of StartMonth, the book has no closing row of Y-1, and it
// holds earlier data (sales, deposits, closings or opening balances before
// Y). One query, whatever the size of the books. Throws DbError.
std::optional<int> UnclosedYearBefore(const QString& cutoff, int book = 0);

// The warning of that case, one Korean line naming both years and the book.
QString UnclosedYearWarning(int unclosedYear, int book = 0);

// Both at once: the warning for a cut-off, empty when the balances are whole.
QString BalanceWarningFor(const QString& cutoff, int book = 0);
