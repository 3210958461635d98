#pragma once
// Lays a report out into pages; the preview, the printer and the PDF then
// paint the same pages. layoutReport() goes through the rows once without
// making any page: it counts the pages, keeps where each one starts (row,
// sums, counters: a few dozen bytes a page) and takes the group and summary
// figures. A page is laid out when it is painted, from where it starts.
// Time is linear in the rows, memory bounded by the rows' compact table.
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportDocument.h"

#include <QDateTime>
#include <QImage>

// Throws ReportError when the definition names a column the rows lack or the
// approval picture cannot be read. The job's parts (ReportJob::following)
// follow its own pages in the same document.
ReportDocument layoutReport(const ReportJob& job, const QDateTime& printedAt = QDateTime::currentDateTime());

// The approval box picture: "결재.bmp" in the configured picture folder
// (setting picture_dir) when there is one, else a null image: the painter
// draws the standard box itself, its titles fitted at every resolution.
QImage approvalPicture();

// Width in millimetres of a text set in the font (family, size, bold).
double reportTextWidth(const QString& family, const ReportFont& font, const QString& text);
