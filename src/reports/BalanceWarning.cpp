/*
 * Sets both warning labels from the year UnclosedYearBefore finds for this cut-off and book, or
 * blanks both when none.
 */
#include "reports/BalanceWarning.h"
#include "receivables/ClosingCheck.h"

void setBalanceWarning(ReportLabels& labels, const QString& cutoff, int book)
{
    const std::optional<int> year = UnclosedYearBefore(cutoff, book);
    labels.set(BalanceWarningLabel, year ? UnclosedYearWarning(*year, book) : QString());
    labels.set(UnclosedYearLabel, year ? QString::number(*year) : QString());
}
