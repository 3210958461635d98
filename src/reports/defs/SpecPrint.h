#pragma once
// What the spec reports share: the month range options and the class lines.
#include "receivables/SpecSales.h"
#include "reports/engine/ReportRegistry.h"

namespace SpecPrint {

struct Months {
    QString from, to; // YYYY-MM
};
// --from-month and --to-month (required, from <= to). Throws ReportError.
Months months(const ReportParams& p);
QList<ReportOption> monthOptions();
// The current standard of a spec code; throws ReportError when unknown.
QString standardOf(const QString& remiCode);

} // namespace SpecPrint
