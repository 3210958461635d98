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

} // namespace MonthlyPrint
