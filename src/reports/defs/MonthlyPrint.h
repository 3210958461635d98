#pragma once
// What the month-end lists share on the command line: --by and --range.
#include "receivables/MonthlyReports.h"
#include "reports/engine/ReportRegistry.h"

namespace MonthlyPrint {

// --by customer (default) or staff. Throws ReportError.
MonthlyReports::By by(const ReportParams& p);
ReportOption byOption();

// --range FROM-TO: customer codes (by customer; a customer may be followed by
// ":SITE") or staff codes (by staff); a side may be empty. Throws ReportError.
struct Range {
    bool on = false;
    QString from, fromSite, to, toSite;
};
Range range(const ReportParams& p, bool withSites);
ReportOption rangeOption(bool withSites);

// A landscape list with the spreadsheet filter and a rule under rows 2, 5,
// 8, … of a page; by staff member the rule counter also restarts with each
// member. Its page header (`height` mm) carries the approval box: on the
// first page, or by staff on the first page of each member.
ReportDefinition listDefinition(const QString& name, const QString& title, MonthlyReports::By by);
ReportBand& listHeader(ReportDefinition& d, MonthlyReports::By by, double height);

} // namespace MonthlyPrint
