#pragma once
// The report engine's own PDF writer: pages of glyphs, rules, boxes, fills
// and pictures, written straight into the file one page at a time.
//
// A report of ten years is tens of thousands of pages of the same few
// hundred glyphs. The writer puts each run of text on a page as one string
// of glyph numbers (a TJ array that corrects only where the shaped position
// differs from the font's own advance), compresses pages at zlib's fastest
// level, and embeds each font once, cut down to the glyphs the document
// used and renumbered from 1, with a ToUnicode map so that the text can be
// searched and copied. Fonts that are not TrueType outlines are drawn as
// filled outlines.
//
// Drawing coordinates are device pixels of 600 dpi from the page's top-left
// corner, y downwards, as a 600-dpi QPainter sees the page.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <memory>

class QIODevice;
class QImage;
class QRawFont;

class PdfFile {
public:
    static constexpr double Dpi = 600;
    static constexpr double PixelsPerMm = Dpi / 25.4;

    // Writes into out, whose owner checks it for write errors: after a
    // failed write the rest is left out.
    PdfFile(QIODevice* out, const QString& title);
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    void beginPage(double widthMm, double heightMm);
    // Glyphs of one font at their pen positions (baseline origin).
    void glyphs(const QRawFont& font, const quint32* ids, const QPointF* at, int count);
    void line(const QPointF& from, const QPointF& to, double width, bool dashed);
    void box(const QRectF& r, double width);
    void fill(const QRectF& r, QRgb color);
    // key: the same picture drawn again (on any page) is stored once.
    void image(const QRectF& r, const QImage& image, int key);
    void endPage();
    // The fonts, pictures, page tree and cross-reference table. The caller
    // gives a document at least one page.
    void finish();

private:
    struct Font;
    struct Data;
    std::unique_ptr<Data> d;
};
