#pragma once
// The warning of a report built on the balance routines whose cut-off year
// rests on a year that was never closed (receivables/ClosingCheck.h). Call it
// once per run with the report's cut-off: it always fills two labels,
//   "closing_warning"  the warning line, empty when the balances are whole;
//   "unclosed_year"    the year that lacks its closing, empty likewise;
// both go into the CSV (name,value). Print the first where the report shows
// it: band.label("closing_warning", rect) prints nothing when all is well.
// varer-cli report repeats a non-empty warning on stderr.
#include "reports/engine/ReportData.h"

void setBalanceWarning(ReportLabels& labels, const QString& cutoff, int book = 0);

// The label names, for the command line and for tests.
inline const QString BalanceWarningLabel = QStringLiteral("closing_warning");
inline const QString UnclosedYearLabel = QStringLiteral("unclosed_year");
