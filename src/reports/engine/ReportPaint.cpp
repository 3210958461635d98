#include "reports/engine/ReportPaint.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/PdfFile.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>
#include <QPageLayout>
#include <QPainter>
#include <QFile>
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
struct Run {
    int font = 0; // the cache's number of the raw font
    QList<quint32> ids;
    QList<QPointF> at; // relative to the line's top-left
};

struct Shaped {
    QList<Run> runs;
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

// Where a page is drawn: a QPainter (preview, printer) or the engine's own
// PDF writer. Coordinates are device pixels.
class Canvas {
public:
    virtual ~Canvas() = default;
    // The device texts are shaped for (null: no device of its own).
    virtual QPaintDevice* device() const = 0;
    // Device pixels per unit vertically, to centre texts on whole pixels as
    // the painter does (0: do not round).
    virtual double yScale() const = 0;
    virtual void glyphs(const QRawFont& font, const QList<quint32>& ids, const QList<QPointF>& at) = 0;
    virtual void line(const QPointF& from, const QPointF& to, bool dashed) = 0;
    virtual void box(const QRectF& r) = 0;
    virtual void fill(const QRectF& r, QRgb color) = 0;
    virtual void picture(const QRectF& r, const QImage& image, int key) = 0;
};

class PainterCanvas : public Canvas {
public:
    PainterCanvas(QPainter& painter, double lineWidth) : painter_(painter), pen_(Qt::black)
    {
        pen_.setWidthF(lineWidth);
        dashed_ = pen_;
        dashed_.setStyle(Qt::DashLine);
        painter_.setPen(pen_);
        painter_.setBrush(Qt::NoBrush);
    }
    QPaintDevice* device() const override { return painter_.device(); }
    double yScale() const override
    {
        const QTransform& t = painter_.transform();
        return t.type() <= QTransform::TxScale ? t.m22() : 0;
    }
    void glyphs(const QRawFont& font, const QList<quint32>& ids, const QList<QPointF>& at) override
    {
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes(ids);
        run.setPositions(at);
        painter_.drawGlyphRun(QPointF(0, 0), run);
    }
    void line(const QPointF& from, const QPointF& to, bool dashed) override
    {
        if (dashed)
            painter_.setPen(dashed_);
        painter_.drawLine(from, to);
        if (dashed)
            painter_.setPen(pen_);
    }
    void box(const QRectF& r) override { painter_.drawRect(r); }
    void fill(const QRectF& r, QRgb color) override { painter_.fillRect(r, QColor::fromRgb(color)); }
    void picture(const QRectF& r, const QImage& image, int) override { painter_.drawImage(r, image); }

private:
    QPainter& painter_;
    QPen pen_;
    QPen dashed_;
};

class PdfCanvas : public Canvas {
public:
    PdfCanvas(PdfFile& file, double lineWidth) : file_(file), width_(lineWidth) {}
    QPaintDevice* device() const override { return nullptr; }
    double yScale() const override { return 1; }
    void glyphs(const QRawFont& font, const QList<quint32>& ids, const QList<QPointF>& at) override
    {
        file_.glyphs(font, ids.constData(), at.constData(), int(ids.size()));
    }
    void line(const QPointF& from, const QPointF& to, bool dashed) override
    {
        file_.line(from, to, width_, dashed);
    }
    void box(const QRectF& r) override { file_.box(r, width_); }
    void fill(const QRectF& r, QRgb color) override { file_.fill(r, color); }
    void picture(const QRectF& r, const QImage& image, int key) override { file_.image(r, image, key); }

private:
    PdfFile& file_;
    double width_;
};

class TextCache {
public:
    // designMetrics: shape with the fonts' own unhinted advances (the PDF,
    // whose reader places glyphs by those advances).
    explicit TextCache(bool designMetrics = false) : design_(designMetrics) {}

    // Forgets everything when the device's resolution changes.
    void use(const QPaintDevice* device)
    {
        const int dpi = device ? device->logicalDpiY() : 0;
        if (dpi != dpi_) {
            dpi_ = dpi;
            fonts_.clear();
            raws_.clear();
            approvalFonts_.clear();
            plans_.clear();
            spaces_.clear();
        }
    }

    // The number this cache knows a font by.
    int font(QFont f)
    {
        if (design_)
            f.setHintingPreference(QFont::PreferNoHinting);
        const qsizetype i = fonts_.indexOf(f);
        if (i >= 0)
            return int(i);
        fonts_.append(f);
        return int(fonts_.size() - 1);
    }

    const QRawFont& raw(int font) const { return raws_.at(font); }

    // The approval box's font for a box of r's size, worked out once.
    int approvalFont(const QString& family, const QRectF& r, QPaintDevice* device)
    {
        const QString key = family + QLatin1Char('\n') + QString::number(r.width()) + QLatin1Char('x')
                            + QString::number(r.height());
        auto it = approvalFonts_.constFind(key);
        if (it == approvalFonts_.constEnd())
            it = approvalFonts_.insert(key, font(ReportPaint::approvalFont(family, r, device)));
        return *it;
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
        if (design_) {
            QTextOption option;
            option.setUseDesignMetrics(true);
            layout.setTextOption(option);
        }
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        Shaped s;
        for (const QGlyphRun& run : line.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            qsizetype font = raws_.indexOf(raw);
            if (font < 0) {
                raws_.append(raw);
                font = raws_.size() - 1;
            }
            s.runs.append({int(font), run.glyphIndexes(), run.positions()});
        }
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

    bool design_ = false;
    QList<QFont> fonts_;
    mutable QList<QRawFont> raws_;
    int dpi_ = -1;
    QHash<Key, Plan> plans_;
    QHash<int, double> spaces_;
    QHash<QString, int> approvalFonts_;
};

// Glyphs waiting to be drawn, all in one raw font.
class GlyphBatch {
public:
    GlyphBatch(Canvas& canvas, const TextCache& cache) : canvas_(canvas), cache_(cache) {}

    void add(const Run& run, const QPointF& origin)
    {
        if (!indexes_.isEmpty() && run.font != font_)
            flush();
        font_ = run.font;
        indexes_ += run.ids;
        for (const QPointF& at : run.at)
            positions_.append(at + origin);
    }

    void flush()
    {
        if (indexes_.isEmpty())
            return;
        canvas_.glyphs(cache_.raw(font_), indexes_, positions_);
        indexes_.clear();
        positions_.clear();
    }

private:
    Canvas& canvas_;
    const TextCache& cache_;
    int font_ = -1;
    QList<quint32> indexes_;
    QList<QPointF> positions_;
};

// One line of glyphs in r as QPainter::drawText(r, align | single line |
// no clip) places it.
void placeLine(const Canvas& canvas, GlyphBatch& batch, const Shaped& s, const QRectF& r, int align)
{
    double yoff = 0;
    if (align & Qt::AlignBottom) {
        yoff = r.height() - s.height;
    } else if (align & Qt::AlignVCenter) {
        yoff = (r.height() - s.height) / 2;
        const double scale = canvas.yScale();
        if (scale != 0)
            yoff = -qRound(-yoff * scale) / scale;
    }
    double xoff = 0;
    if (align & Qt::AlignRight)
        xoff = r.width() - s.advance;
    else if (align & Qt::AlignHCenter)
        xoff = (r.width() - s.advance) / 2;
    const QPointF origin(r.x() + xoff, r.y() + yoff);
    for (const Run& run : s.runs)
        batch.add(run, origin);
}

// Draws a single-line text in its rectangle. Text with spaces is drawn word
// by word at the words' measured places: some Korean fonts (NanumGothic) map
// the space and control codes to one glyph, and a PDF would then read the
// space back as U+0001. Without a space glyph readers see a gap instead.
void drawText(const Canvas& canvas, GlyphBatch& batch, const Plan& plan, const QRectF& r, int align)
{
    if (!plan.split) {
        placeLine(canvas, batch, plan.words.first().shaped, r, align);
        return;
    }
    double left = r.left();
    if (align & Qt::AlignRight)
        left = r.right() - plan.width;
    else if (align & Qt::AlignHCenter)
        left = r.center().x() - plan.width / 2;
    const int vertical = align & Qt::AlignVertical_Mask;
    for (const Plan::Word& w : plan.words)
        placeLine(canvas, batch, w.shaped, QRectF(left + w.at, r.top(), w.shaped.advance + 1, r.height()),
                  Qt::AlignLeft | vertical);
}

// The standard approval box in r (device pixels).
void approvalBox(Canvas& canvas, TextCache& cache, const QRectF& r, const QString& family)
{
    const QList<ReportPaint::ApprovalCell> cells = ReportPaint::approvalCells(r);
    canvas.box(r);
    const double side = cells.first().rect.right();
    canvas.line(QPointF(side, r.top()), QPointF(side, r.bottom()), false);
    canvas.line(QPointF(side, cells.last().rect.bottom()), QPointF(r.right(), cells.last().rect.bottom()), false);
    for (int i = 3; i < cells.size(); ++i)
        canvas.line(QPointF(cells[i].rect.left(), r.top()), QPointF(cells[i].rect.left(), r.bottom()), false);
    const int font = cache.approvalFont(family, r, canvas.device());
    GlyphBatch batch(canvas, cache);
    for (const ReportPaint::ApprovalCell& c : cells)
        drawText(canvas, batch, cache.plan(font, c.title, canvas.device()), c.rect, Qt::AlignCenter);
    batch.flush();
}

QPageLayout a4(bool landscape)
{
    return QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// The pen of rules and boxes: 0.2 mm, never thinner than a device pixel.
double lineWidth(double pixelsPerMm) { return qMax(1.0, 0.2 * pixelsPerMm); }

void paintPage(Canvas& canvas, const ReportDocument& doc, const ReportPage& laidOut, double pixelsPerMm,
               TextCache& cache)
{
    const double s = pixelsPerMm;
    auto px = [s](const QRectF& r) { return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s); };

    cache.use(canvas.device());
    QList<int> fonts;
    for (const ReportFont& f : doc.fonts) {
        QFont font(doc.fontFamily);
        font.setPixelSize(qMax(1, int(std::lround(f.size * 25.4 / 72.0 * s))));
        font.setBold(f.bold);
        fonts << cache.font(font);
    }
    GlyphBatch batch(canvas, cache);
    for (const ReportItem& item : laidOut.items) {
        if (item.kind != ReportItem::Text)
            batch.flush();
        switch (item.kind) {
        case ReportItem::Text:
            if (item.font >= fonts.size() || item.text.isEmpty())
                break;
            drawText(canvas, batch, cache.plan(fonts.at(item.font), item.text, canvas.device()), px(item.rect),
                     int(item.align));
            break;
        case ReportItem::Line: {
            const QRectF r = px(item.rect);
            canvas.line(r.topLeft(), r.bottomRight(), item.dashed);
            break;
        }
        case ReportItem::Fill:
            canvas.fill(px(item.rect), item.color);
            break;
        case ReportItem::Box:
            canvas.box(px(item.rect));
            break;
        case ReportItem::Picture:
            if (item.font < doc.pictures.size()) {
                const QImage& picture = doc.pictures.at(item.font);
                if (picture.isNull())
                    approvalBox(canvas, cache, px(item.rect), doc.fontFamily);
                else
                    canvas.picture(px(item.rect), picture, item.font);
            }
            break;
        }
    }
    batch.flush();
}

void paintPage(QPainter& painter, const ReportDocument& doc, const ReportPage& laidOut, double pixelsPerMm,
               TextCache& cache)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    PainterCanvas canvas(painter, lineWidth(pixelsPerMm));
    paintPage(canvas, doc, laidOut, pixelsPerMm, cache);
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
    PainterCanvas canvas(painter, painter.pen().widthF());
    TextCache cache;
    ::approvalBox(canvas, cache, r, family);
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
    PdfFile file(device, doc.title);
    PdfCanvas canvas(file, lineWidth(PdfFile::PixelsPerMm));
    TextCache cache(true); // for the whole run: names and figures repeat page after page
    doc.forEachPage(0, doc.pageCount() - 1, [&](int, const ReportPage& page) {
        file.beginPage(page.paperWidth(), page.paperHeight());
        paintPage(canvas, doc, page, PdfFile::PixelsPerMm, cache);
        file.endPage();
        return true;
    });
    if (doc.pageCount() == 0) {
        file.beginPage(doc.paperWidth(), doc.paperHeight());
        file.endPage();
    }
    file.finish();
}

void print(const ReportDocument& doc, QPrinter& printer, const std::function<bool(int, int)>& progress, int from,
           int to)
{
    printer.setFullPage(true);
    printer.setDocName(doc.title);
    paintPages(doc, printer, printer.resolution() / 25.4, from, to, [&] { return printer.newPage(); }, progress);
}

} // namespace ReportPaint
