#pragma once
// What the period reports of the "출 력" window share: the period options,
// the labels, and the header lines.
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportRegistry.h"

namespace PeriodPrint {

struct Period {
    QString from, to;
};
// --from and --to (required, from <= to). Throws ReportError.
Period period(const ReportParams& p);
// --book in 0 … books-1 (default 0). Throws ReportError.
int book(const ReportParams& p, int books);
ReportOption fromOption();
ReportOption toOption();
ReportOption bookOption(const QString& help);

// A job with the standard labels and ilja1, ilja2; with a select, its rows
// streamed (ReportTable::query).
ReportJob job(ReportDefinition def, const Period& p);
ReportJob job(ReportDefinition def, const Period& p, const QString& sql, const QVariantList& binds);

// A group footer and the summary band showing the same sums (`sums` puts
// them on a band at y): a rule, the title at `titleAt` (x and width), the
// group's sums reset after printing, the summary's running over the report.
void footerAndSummary(ReportDefinition& d, ReportGroup& g, const QString& footerTitle,
                      const QString& summaryTitle, QPair<double, double> titleAt,
                      const std::function<void(ReportBand&, double, SumReset)>& sums);

// Column titles at y in the band, each centred in its x and width.
struct Column {
    double x, w;
    QString title;
};
void titles(ReportBand& b, double y, const QList<Column>& cols);
QRectF cell(const Column& c, double y = 0.5, double h = 4);

// The page header band (`height` mm) with the title centred on top, over
// the first titleWidth mm (0: the whole width; a portrait page leaves the
// approval box its corner).
ReportBand& pageHeader(ReportDefinition& d, const QString& title, double height, double titleWidth = 0);
// `caption` ilja1 "부터" ilja2 "까지" at y.
void periodLine(ReportBand& b, double y, const QString& caption);
// "품      명 :" and japuml at y.
void japumLine(ReportBand& b, double y, const QString& caption = QStringLiteral("품      명 :"));

// "일자 : " ilja1 ">>" ilja2 at y.
void shipmentPeriod(ReportBand& b, double y);

} // namespace PeriodPrint
