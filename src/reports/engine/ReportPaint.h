#pragma once
// Paints laid-out pages on any device: the preview, the printer, the PDF.
#include "reports/engine/ReportDocument.h"

#include <QFont>
#include <QRectF>
#include <functional>

class QIODevice;
class QPaintDevice;
class QPainter;
class QPrinter;

namespace ReportPaint {

// Paints one page (0-based) with its top-left corner at the painter's
// origin, at the given device pixels per millimetre. Throws ReportError.
void page(QPainter& painter, const ReportDocument& doc, int index, double pixelsPerMm);
// The same for a page already laid out.
void page(QPainter& painter, const ReportDocument& doc, const ReportPage& page, double pixelsPerMm);

// The standard approval box (a document whose approval picture is null):
// "결재" down the left side, the four signers' titles over their cells, drawn
// at the painter's own resolution with the largest bold font whose every
// title fits its cell. r is in device pixels.
struct ApprovalCell {
    QRectF rect;
    QString title;
};
QList<ApprovalCell> approvalCells(const QRectF& r);
QFont approvalFont(const QString& family, const QRectF& r, QPaintDevice* device = nullptr);
void approvalBox(QPainter& painter, const QRectF& r, const QString& family);

// Writes every page to a PDF file, laying out and painting one page at a
// time. Throws ReportError.
void pdf(const ReportDocument& doc, const QString& path);
// The same into an open device (the caller checks it for write errors).
void pdf(const ReportDocument& doc, QIODevice* device);

// Sends pages from..to (0-based, inclusive; to < 0: the last page) to the
// printer, whose page setup this sets from the report (A4, each page's
// orientation, no margins of its own), one page at a time.
// progress(done, total) is called after each page; returning false stops.
// Throws ReportError.
void print(const ReportDocument& doc, QPrinter& printer, const std::function<bool(int, int)>& progress = {},
           int from = 0, int to = -1);

} // namespace ReportPaint
