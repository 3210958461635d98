#include "reports/engine/ReportPaint.h"
#include "reports/engine/ReportError.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>
#include <optional>

namespace {

// Draws a single-line text in its rectangle. Text with spaces is drawn word
// by word at the words' measured places: some Korean fonts (NanumGothic) map
// the space and control codes to one glyph, and a PDF would then read the
// space back as U+0001. Without a space glyph readers see a gap instead.
void drawText(QPainter& painter, const QFontMetricsF& m, double space, const QRectF& r, int align,
              const QString& text)
{
    const int flags = Qt::TextSingleLine | Qt::TextDontClip;
    if (!text.contains(QLatin1Char(' '))) {
        painter.drawText(r, align | flags, text);
        return;
    }
    struct Word {
        QString text;
        double at, width;
    };
    QList<Word> words;
    double x = 0;
    int start = 0;
    const int n = int(text.size());
    while (start < n) {
        if (text.at(start) == QLatin1Char(' ')) {
            x += space;
            ++start;
            continue;
        }
        int end = start;
        while (end < n && text.at(end) != QLatin1Char(' '))
            ++end;
        const QString word = text.mid(start, end - start);
        const double w = m.horizontalAdvance(word);
        words.append({word, x, w});
        x += w;
        start = end;
    }
    double left = r.left();
    if (align & Qt::AlignRight)
        left = r.right() - x;
    else if (align & Qt::AlignHCenter)
        left = r.center().x() - x / 2;
    const int vertical = align & Qt::AlignVertical_Mask;
    for (const Word& w : words)
        painter.drawText(QRectF(left + w.at, r.top(), w.width + 1, r.height()), Qt::AlignLeft | vertical | flags, w.text);
}

QPageLayout a4(bool landscape)
{
    return QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Paints pages from..to one at a time on a paged device. setLayout(landscape)
// sets the orientation of the next page; newPage() starts it.
void paintPages(const ReportDocument& doc, QPagedPaintDevice& device, double pixelsPerMm, int from, int to,
                const std::function<bool()>& newPage, const std::function<bool(int, int)>& progress)
{
    to = to < 0 ? doc.pageCount() - 1 : qMin(to, doc.pageCount() - 1);
    from = qMax(0, from);
    const int total = qMax(0, to - from + 1);
    bool first = true;
    QPainter painter;
    bool landscape = doc.landscape;
    for (const ReportPartInfo& part : doc.parts)
        if (from >= part.firstPage && from < part.firstPage + part.pageCount)
            landscape = part.landscape;
    device.setPageLayout(a4(landscape));
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("출력 장치를 열 수 없습니다."));
    try {
        doc.forEachPage(from, to, [&](int index, const ReportPage& page) {
            if (!first) {
                if (page.landscape != landscape) {
                    landscape = page.landscape;
                    device.setPageLayout(a4(landscape));
                }
                if (!newPage())
                    throw ReportError(QStringLiteral("출력 장치에 새 페이지를 만들 수 없습니다."));
            }
            first = false;
            ReportPaint::page(painter, doc, page, pixelsPerMm);
            return !progress || progress(index - from + 1, total);
        });
    } catch (...) {
        painter.end();
        throw;
    }
    painter.end();
}

} // namespace

namespace ReportPaint {

void page(QPainter& painter, const ReportDocument& doc, int index, double pixelsPerMm)
{
    if (index < 0 || index >= doc.pageCount())
        return;
    page(painter, doc, doc.page(index), pixelsPerMm);
}

void page(QPainter& painter, const ReportDocument& doc, const ReportPage& laidOut, double pixelsPerMm)
{
    const double s = pixelsPerMm;
    auto px = [s](const QRectF& r) { return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s); };

    QList<QFont> fonts;
    for (const ReportFont& f : doc.fonts) {
        QFont font(doc.fontFamily);
        font.setPixelSize(qMax(1, int(std::lround(f.size * 25.4 / 72.0 * s))));
        font.setBold(f.bold);
        fonts << font;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QPen pen(Qt::black);
    pen.setWidthF(qMax(1.0, 0.2 * s));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    int current = -1;
    std::optional<QFontMetricsF> metrics;
    double space = 0;
    QPen dashed = pen;
    dashed.setStyle(Qt::DashLine);
    for (const ReportItem& item : laidOut.items) {
        switch (item.kind) {
        case ReportItem::Text:
            if (item.font >= fonts.size())
                break;
            if (item.font != current) {
                current = item.font;
                painter.setFont(fonts.at(current));
                metrics.emplace(painter.font(), painter.device());
                space = metrics->horizontalAdvance(QLatin1Char(' '));
            }
            drawText(painter, *metrics, space, px(item.rect), int(item.align), item.text);
            break;
        case ReportItem::Line: {
            const QRectF r = px(item.rect);
            if (item.dashed)
                painter.setPen(dashed);
            painter.drawLine(r.topLeft(), r.bottomRight());
            if (item.dashed)
                painter.setPen(pen);
            break;
        }
        case ReportItem::Fill:
            painter.fillRect(px(item.rect), QColor::fromRgb(item.color));
            break;
        case ReportItem::Box:
            painter.drawRect(px(item.rect));
            break;
        case ReportItem::Picture:
            if (item.font < doc.pictures.size()) {
                const QImage& picture = doc.pictures.at(item.font);
                if (picture.isNull()) {
                    approvalBox(painter, px(item.rect), doc.fontFamily);
                    current = -1; // the box set its own font
                } else {
                    painter.drawImage(px(item.rect), picture);
                }
            }
            break;
        }
    }
    painter.restore();
}

QList<ApprovalCell> approvalCells(const QRectF& r)
{
    // The proportions of the office's printed form: a side column of 1/13
    // of the width, a title row of a quarter of the height.
    const double side = r.width() / 13.0;
    const double head = r.height() / 4.0;
    const double cell = (r.width() - side) / 4.0;
    QList<ApprovalCell> cells{{QRectF(r.left(), r.top(), side, r.height() / 2), QStringLiteral("결")},
                              {QRectF(r.left(), r.top() + r.height() / 2, side, r.height() / 2), QStringLiteral("재")}};
    const QString titles[] = {QStringLiteral("담 당"), QStringLiteral("과 장"), QStringLiteral("부 장"),
                              QStringLiteral("사 장")};
    for (int i = 0; i < 4; ++i)
        cells.append({QRectF(r.left() + side + i * cell, r.top(), cell, head), titles[i]});
    return cells;
}

QFont approvalFont(const QString& family, const QRectF& r, QPaintDevice* device)
{
    const QList<ApprovalCell> cells = approvalCells(r);
    QFont font(family);
    font.setBold(true);
    int size = qMax(1, int(cells.last().rect.height()));
    for (; size > 1; --size) {
        font.setPixelSize(size);
        const QFontMetricsF m = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
        bool fits = true;
        for (const ApprovalCell& c : cells)
            fits = fits && m.horizontalAdvance(c.title) <= c.rect.width() * 0.9 && m.height() <= c.rect.height();
        if (fits)
            break;
    }
    font.setPixelSize(size);
    return font;
}

void approvalBox(QPainter& painter, const QRectF& r, const QString& family)
{
    const QList<ApprovalCell> cells = approvalCells(r);
    painter.drawRect(r);
    const double side = cells.first().rect.right();
    painter.drawLine(QPointF(side, r.top()), QPointF(side, r.bottom()));
    painter.drawLine(QPointF(side, cells.last().rect.bottom()), QPointF(r.right(), cells.last().rect.bottom()));
    for (int i = 3; i < cells.size(); ++i)
        painter.drawLine(QPointF(cells[i].rect.left(), r.top()), QPointF(cells[i].rect.left(), r.bottom()));
    painter.setFont(approvalFont(family, r, painter.device()));
    for (const ApprovalCell& c : cells)
        painter.drawText(c.rect, Qt::AlignCenter, c.title);
}

void pdf(const ReportDocument& doc, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    pdf(doc, &file);
    if (!file.flush() || file.error() != QFileDevice::NoError)
        throw ReportError(QStringLiteral("%1: %2").arg(path, file.errorString()));
}

void pdf(const ReportDocument& doc, QIODevice* device)
{
    QPdfWriter writer(device);
    writer.setResolution(600);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("varer"));
    paintPages(doc, writer, writer.resolution() / 25.4, 0, -1, [&] { return writer.newPage(); }, {});
}

void print(const ReportDocument& doc, QPrinter& printer, const std::function<bool(int, int)>& progress, int from,
           int to)
{
    printer.setFullPage(true);
    printer.setDocName(doc.title);
    paintPages(doc, printer, printer.resolution() / 25.4, from, to, [&] { return printer.newPage(); }, progress);
}

} // namespace ReportPaint
