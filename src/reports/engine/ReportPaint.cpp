#include "reports/engine/ReportPaint.h"
#include "reports/engine/ReportError.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>
#include <QPageLayout>
#include <QPainter>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

namespace {

// Text is shaped once per font and string and drawn from the kept glyphs:
// a report prints the same names, dates and figures line after line, and
// shaping is most of the cost of painting a page. The glyphs of the texts
// that follow one another in one font are handed to the painter together,
// so a PDF page gets one text object per run instead of one per cell.
//
// Where the glyphs go is worked out as QPainter::drawText(rect, flags) does
// for one line (vertical centring rounded to device pixels, right and centre
// alignment by the line's advance), so the pages look as they always did.
struct Shaped {
    QList<QGlyphRun> runs; // glyph positions relative to the line's top-left
    double advance = 0;
    double height = 0;
};

// A text split at its spaces (see drawText): the words and where each starts.
struct Plan {
    struct Word {
        Shaped shaped;
        double at = 0;
    };
    QList<Word> words;
    double width = 0; // the whole text, spaces included
    bool split = false;
};

class TextCache {
public:
    // Forgets everything when the fonts or the device change.
    void use(const QList<QFont>& fonts, const QPaintDevice* device)
    {
        const int dpi = device ? device->logicalDpiY() : 0;
        if (fonts != fonts_ || dpi != dpi_) {
            fonts_ = fonts;
            dpi_ = dpi;
            plans_.clear();
            spaces_.clear();
        }
    }

    const Plan& plan(int font, const QString& text, QPaintDevice* device)
    {
        const Key key{font, text};
        auto it = plans_.constFind(key);
        if (it != plans_.constEnd())
            return *it;
        if (plans_.size() > 20000)
            plans_.clear();
        return *plans_.insert(key, make(font, text, device));
    }

private:
    using Key = QPair<int, QString>;

    Shaped shape(int font, const QString& text, QPaintDevice* device) const
    {
        QTextLayout layout(text, fonts_.at(font), device);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        Shaped s;
        s.runs = line.glyphRuns();
        s.advance = line.horizontalAdvance();
        s.height = line.height();
        return s;
    }

    Plan make(int font, const QString& text, QPaintDevice* device)
    {
        Plan p;
        if (!text.contains(QLatin1Char(' '))) {
            p.words.append({shape(font, text, device), 0});
            return p;
        }
        // Words are placed at their measured widths, as the painter's own
        // font metrics give them.
        p.split = true;
        const QFontMetricsF m(fonts_.at(font), device);
        auto space = spaces_.constFind(font);
        if (space == spaces_.constEnd())
            space = spaces_.insert(font, m.horizontalAdvance(QLatin1Char(' ')));
        double x = 0;
        int start = 0;
        const int n = int(text.size());
        while (start < n) {
            if (text.at(start) == QLatin1Char(' ')) {
                x += *space;
                ++start;
                continue;
            }
            int end = start;
            while (end < n && text.at(end) != QLatin1Char(' '))
                ++end;
            const QString word = text.mid(start, end - start);
            p.words.append({shape(font, word, device), x});
            x += m.horizontalAdvance(word);
            start = end;
        }
        p.width = x;
        return p;
    }

    QList<QFont> fonts_;
    int dpi_ = 0;
    QHash<Key, Plan> plans_;
    QHash<int, double> spaces_;
};

// Glyphs waiting to be drawn, all in one raw font.
class GlyphBatch {
public:
    explicit GlyphBatch(QPainter& painter) : painter_(painter) {}

    void add(const QGlyphRun& run, const QPointF& origin)
    {
        if (!indexes_.isEmpty() && !(run.rawFont() == font_))
            flush();
        if (indexes_.isEmpty())
            font_ = run.rawFont();
        indexes_ += run.glyphIndexes();
        for (const QPointF& at : run.positions())
            positions_.append(at + origin);
    }

    void flush()
    {
        if (indexes_.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(font_);
        run.setGlyphIndexes(indexes_);
        run.setPositions(positions_);
        painter_.drawGlyphRun(QPointF(0, 0), run);
        indexes_.clear();
        positions_.clear();
    }

private:
    QPainter& painter_;
    QRawFont font_;
    QList<quint32> indexes_;
    QList<QPointF> positions_;
};

// One line of glyphs in r as QPainter::drawText(r, align | single line |
// no clip) places it.
void placeLine(const QPainter& painter, GlyphBatch& batch, const Shaped& s, const QRectF& r, int align)
{
    double yoff = 0;
    if (align & Qt::AlignBottom) {
        yoff = r.height() - s.height;
    } else if (align & Qt::AlignVCenter) {
        yoff = (r.height() - s.height) / 2;
        const QTransform& t = painter.transform();
        if (t.type() <= QTransform::TxScale && t.m22() != 0)
            yoff = -qRound(-yoff * t.m22()) / t.m22();
    }
    double xoff = 0;
    if (align & Qt::AlignRight)
        xoff = r.width() - s.advance;
    else if (align & Qt::AlignHCenter)
        xoff = (r.width() - s.advance) / 2;
    const QPointF origin(r.x() + xoff, r.y() + yoff);
    for (const QGlyphRun& run : s.runs)
        batch.add(run, origin);
}

// Draws a single-line text in its rectangle. Text with spaces is drawn word
// by word at the words' measured places: some Korean fonts (NanumGothic) map
// the space and control codes to one glyph, and a PDF would then read the
// space back as U+0001. Without a space glyph readers see a gap instead.
void drawText(const QPainter& painter, GlyphBatch& batch, const Plan& plan, const QRectF& r, int align)
{
    if (!plan.split) {
        placeLine(painter, batch, plan.words.first().shaped, r, align);
        return;
    }
    double left = r.left();
    if (align & Qt::AlignRight)
        left = r.right() - plan.width;
    else if (align & Qt::AlignHCenter)
        left = r.center().x() - plan.width / 2;
    const int vertical = align & Qt::AlignVertical_Mask;
    for (const Plan::Word& w : plan.words)
        placeLine(painter, batch, w.shaped, QRectF(left + w.at, r.top(), w.shaped.advance + 1, r.height()),
                  Qt::AlignLeft | vertical);
}

QPageLayout a4(bool landscape)
{
    return QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void paintPage(QPainter& painter, const ReportDocument& doc, const ReportPage& laidOut, double pixelsPerMm,
               TextCache& cache)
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
    cache.use(fonts, painter.device());
    GlyphBatch batch(painter);
    QPen dashed = pen;
    dashed.setStyle(Qt::DashLine);
    for (const ReportItem& item : laidOut.items) {
        if (item.kind != ReportItem::Text)
            batch.flush();
        switch (item.kind) {
        case ReportItem::Text:
            if (item.font >= fonts.size() || item.text.isEmpty())
                break;
            drawText(painter, batch, cache.plan(item.font, item.text, painter.device()), px(item.rect),
                     int(item.align));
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
                if (picture.isNull())
                    ReportPaint::approvalBox(painter, px(item.rect), doc.fontFamily);
                else
                    painter.drawImage(px(item.rect), picture);
            }
            break;
        }
    }
    batch.flush();
    painter.restore();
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
    TextCache cache; // for the whole run: names and figures repeat page after page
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
            paintPage(painter, doc, page, pixelsPerMm, cache);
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
    TextCache cache;
    paintPage(painter, doc, laidOut, pixelsPerMm, cache);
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
