/*
 * Writes a PDF 1.4 file to a device as it goes. Objects are appended to a buffer, their byte
 * offsets recorded for the cross-reference table, and the buffer is pushed to the device once it
 * passes 1 MiB. Objects 1 to 3 (catalog, page tree, shared resources) are reserved up front but
 * written only in finish(), once every page, font and image is known. TrueType fonts are cut down
 * to the glyphs used and embedded with a ToUnicode map; any other font is drawn as filled
 * outlines. The calls must run in this order: construct, then beginPage, drawing calls and endPage
 * for each page, then finish() once.
 */
#include "reports/engine/PdfFile.h"

#include <QDateTime>
#include <QImage>
#include <QIODevice>
#include <QMutex>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Big-endian reads return 0 outside the buffer, so a short or damaged table reads as zeros instead
// of past its end.
quint16 u16(const QByteArray& b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        return 0;
    return quint16((uchar(b[at]) << 8) | uchar(b[at + 1]));
}

qint16 s16(const QByteArray& b, qsizetype at) { return qint16(u16(b, at)); }

quint32 u32(const QByteArray& b, qsizetype at)
{
    // Built from two 16-bit reads, so a value cut off by the buffer's end has its missing half as
    // zero.
    return (quint32(u16(b, at)) << 16) | u16(b, at + 2);
}

// The caller must ensure at + 1 is inside b; no range check is made.
void put16(QByteArray& b, qsizetype at, quint16 v)
{
    b[at] = char(v >> 8);
    b[at + 1] = char(v & 0xff);
}

void append16(QByteArray& b, quint16 v)
{
    b.append(char(v >> 8));
    b.append(char(v & 0xff));
}

void append32(QByteArray& b, quint32 v)
{
    append16(b, quint16(v >> 16));
    append16(b, quint16(v & 0xffff));
}

// A number as PDF writes it: at most two decimals, no trailing zeros.
void num(QByteArray& out, double v)
{
    // Rounds to hundredths first. For example, 12.345 gives llround(1234.5) = 1235, written "12.35
    // "; 3.1 gives "3.1 "; -0.004 rounds to 0 and is written "0 " with no sign. The trailing space
    // separates PDF tokens.
    qint64 c = std::llround(v * 100);
    if (c < 0) {
        out.append('-');
        c = -c;
    }
    char buf[24];
    int n = 0;
    qint64 whole = c / 100;
    do {
        buf[n++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    while (n)
        out.append(buf[--n]);
    const int cents = int(c % 100);
    if (cents) {
        out.append('.');
        out.append(char('0' + cents / 10));
        if (cents % 10)
            out.append(char('0' + cents % 10));
    }
    out.append(' ');
}

void hex4(QByteArray& out, quint16 v)
{
    static const char digits[] = "0123456789ABCDEF";
    // Four upper-case hex digits, most significant first.
    out.append(digits[v >> 12]);
    out.append(digits[(v >> 8) & 15]);
    out.append(digits[(v >> 4) & 15]);
    out.append(digits[v & 15]);
}

QByteArray deflated(const QByteArray& data)
{
    // qCompress gives a zlib stream after four bytes of its own length.
    return qCompress(data, 1).mid(4);
}

// A text string of the document information: UTF-16 with its byte order mark.
QByteArray textString(const QString& s)
{
    // Each UTF-16 unit becomes four hex digits, so a character outside the BMP is written as its
    // surrogate pair.
    QByteArray out("<FEFF");
    for (QChar c : s)
        hex4(out, c.unicode());
    out.append('>');
    return out;
}

// The tag is taken as exactly four bytes, so tags such as "cvt " must keep their trailing space.
QByteArray tagOf(const char* t) { return QByteArray(t, 4); }

// A TrueType font file from its tables, sorted by tag as the format wants.
QByteArray sfnt(const std::map<QByteArray, QByteArray>& tables)
{
    // The header's search fields come from the largest power of two not above the table count. For
    // example, 6 tables give power 4, log2 2, a search range of 64 and a range shift of 96 - 64 =
    // 32.
    const quint16 count = quint16(tables.size());
    quint16 power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    append32(out, 0x00010000);
    append16(out, count);
    append16(out, quint16(power * 16));
    append16(out, log2);
    append16(out, quint16(count * 16 - power * 16));
    // Table data starts after the 12-byte header and the 16-byte record of each table.
    quint32 offset = 12 + 16 * count;
    QByteArray body;
    for (const auto& [tag, data] : tables) {
        QByteArray padded = data;
        while (padded.size() % 4)
            padded.append('\0');
        // The checksum covers the table padded to four bytes, while the recorded length is the
        // unpadded size.
        quint32 sum = 0;
        for (qsizetype i = 0; i < padded.size(); i += 4)
            sum += u32(padded, i);
        out.append(tag);
        append32(out, sum);
        append32(out, offset);
        append32(out, quint32(data.size()));
        offset += quint32(padded.size());
        body.append(padded);
    }
    // std::map iterates in ascending tag order, which the records need.
    return out + body;
}

// glyph -> the character it shows, from the font's Unicode cmap (format 4
// or 12); where several characters share a glyph the first printable wins.
QHash<quint32, char32_t> charactersOf(const QByteArray& cmap)
{
    QHash<quint32, char32_t> chars;
    // Glyph 0 is never recorded. A glyph first seen for a control or space character is taken over
    // by the first character from 0x21 up.
    auto note = [&](quint32 glyph, char32_t c) {
        if (!glyph)
            return;
        auto it = chars.find(glyph);
        if (it == chars.end())
            chars.insert(glyph, c);
        else if (*it < 0x21 && c >= 0x21)
            *it = c;
    };
    qsizetype best = -1;
    int bestRank = 0;
    const int n = u16(cmap, 2);
    for (int i = 0; i < n; ++i) {
        const int platform = u16(cmap, 4 + i * 8), encoding = u16(cmap, 6 + i * 8);
        const qsizetype at = u32(cmap, 8 + i * 8);
        const int format = u16(cmap, at);
        // Format 12 on platform 3 or 0 ranks above format 4, so full Unicode is preferred when the
        // font has it.
        int rank = 0;
        if (format == 12 && (platform == 3 || platform == 0))
            rank = 3;
        else if (format == 4 && ((platform == 3 && encoding == 1) || platform == 0))
            rank = 2;
        if (rank > bestRank) {
            best = at;
            bestRank = rank;
        }
    }
    if (best < 0)
        return chars;
    if (bestRank == 3) {
        const quint32 groups = u32(cmap, best + 12);
        // Groups are read only while a whole 12-byte group lies inside the table, and a group
        // yields at most 0x10000 characters.
        for (quint32 g = 0; g < groups && best + 16 + g * 12 + 12 <= cmap.size(); ++g) {
            const qsizetype at = best + 16 + g * 12;
            const quint32 first = u32(cmap, at), last = u32(cmap, at + 4), glyph = u32(cmap, at + 8);
            for (quint32 c = first; c <= last && c - first < 0x10000; ++c)
                note(glyph + (c - first), char32_t(c));
        }
        return chars;
    }
    // Format 4 keeps the segment count doubled. The end codes start at 14, and the start codes
    // follow after the end codes and a 2-byte pad, then the deltas and the range offsets.
    const int segments = u16(cmap, best + 6) / 2;
    const qsizetype ends = best + 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
                    ranges = deltas + segments * 2;
    for (int s = 0; s < segments; ++s) {
        const quint16 first = u16(cmap, starts + s * 2), last = u16(cmap, ends + s * 2);
        const quint16 delta = u16(cmap, deltas + s * 2), range = u16(cmap, ranges + s * 2);
        // Stops before 0xFFFF, the code of the closing segment.
        for (quint32 c = first; c <= last && c != 0xffff; ++c) {
            quint32 glyph;
            if (!range) {
                glyph = (c + delta) & 0xffff;
            } else {
                // A range offset counts bytes from its own position in the table, hence ranges + s
                // * 2 as the base. A glyph of 0 found there stays 0.
                const qsizetype at = ranges + s * 2 + range + (c - first) * 2;
                glyph = u16(cmap, at);
                if (glyph)
                    glyph = (glyph + delta) & 0xffff;
            }
            note(glyph, char32_t(c));
        }
    }
    return chars;
}

// A font's tables and characters, read once per process: a run that writes
// thousands of small files (every holder's statement) reads the same fonts
// for each.
struct FontSource {
    QHash<QByteArray, QByteArray> tables;
    QHash<quint32, char32_t> chars;
};

// Fonts are read once per process under a lock and kept for the process's life. The shared pointer
// lets every PdfFile use one read-only copy.
std::shared_ptr<const FontSource> sourceOf(const QRawFont& raw, const QString& key)
{
    static QMutex lock;
    static QHash<QString, std::shared_ptr<const FontSource>> known;
    QMutexLocker locked(&lock);
    auto it = known.constFind(key);
    if (it != known.constEnd())
        return *it;
    auto source = std::make_shared<FontSource>();
    // Only the tables the subset needs are kept; a table the font lacks is stored empty.
    for (const char* t : {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "cvt ", "fpgm", "prep"})
        source->tables.insert(tagOf(t), raw.fontTable(t));
    source->chars = charactersOf(raw.fontTable("cmap"));
    known.insert(key, source);
    return source;
}

} // namespace

struct PdfFile::Font {
    // A reserved object number; 0 for a font drawn as outlines, which has no objects.
    int object = 0;    // the Type0 font; its parts get numbers when written
    QByteArray name;   // resource name
    QRawFont raw;
    // Set when load() fails, so that glyphs of this font are drawn as paths.
    bool outlines = false; // not TrueType: glyphs drawn as filled outlines
    // TrueType tables.
    QByteArray head, hhea, maxp, hmtx, loca, glyf;
    int unitsPerEm = 1000;
    int numberOfHMetrics = 0;
    int numGlyphs = 0;
    bool longLoca = false;
    // The document's glyphs: the font's glyph number -> ours, and back.
    std::vector<quint16> ours; // 0: not used yet (except glyph 0 itself)
    // Our glyph number to the font's: the order of glyphs in the subset.
    QList<quint32> theirs;
    QList<double> widths; // per our glyph, in thousandths of the em

    std::shared_ptr<const FontSource> source;

    bool load(const QRawFont& f, const QString& key)
    {
        raw = f;
        source = sourceOf(f, key);
        head = source->tables.value("head");
        hhea = source->tables.value("hhea");
        maxp = source->tables.value("maxp");
        hmtx = source->tables.value("hmtx");
        loca = source->tables.value("loca");
        glyf = source->tables.value("glyf");
        // These sizes make sure the fields read below exist: index format at 50 of head, metric
        // count at 34 of hhea, glyph count at 4 of maxp.
        if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || hmtx.isEmpty() || loca.isEmpty()
            || glyf.isEmpty())
            return false;
        // Zero values are raised to 1, so advance() never divides by zero and never indexes at -1.
        unitsPerEm = qMax<int>(1, u16(head, 18));
        longLoca = s16(head, 50) == 1;
        numberOfHMetrics = qMax<int>(1, u16(hhea, 34));
        numGlyphs = u16(maxp, 4);
        // Our glyph 0 is the font's glyph 0, with its width, before any other glyph is used.
        ours.assign(size_t(qMax(numGlyphs, 1)), 0);
        theirs.append(0);
        widths.append(advance(0));
        return true;
    }

    double advance(quint32 glyph) const
    {
        // Glyphs past the last long metric share its advance. For example, an advance of 1024 at
        // 2048 units per em is 500.
        const int i = int(qMin<quint32>(glyph, quint32(numberOfHMetrics - 1)));
        return u16(hmtx, i * 4) * 1000.0 / unitsPerEm;
    }

    QByteArray glyphData(quint32 glyph) const
    {
        if (glyph >= quint32(numGlyphs))
            return {};
        // A short loca stores offsets halved, hence the doubling.
        const qsizetype from = longLoca ? qsizetype(u32(loca, glyph * 4)) : qsizetype(u16(loca, glyph * 2)) * 2;
        const qsizetype to =
            longLoca ? qsizetype(u32(loca, glyph * 4 + 4)) : qsizetype(u16(loca, glyph * 2 + 2)) * 2;
        // An empty range (a glyph without outline, such as a space) and a range past glyf both
        // give empty data.
        if (to <= from || to > glyf.size())
            return {};
        return glyf.mid(from, to - from);
    }

    quint16 use(quint32 glyph)
    {
        // A glyph number outside the font maps to our glyph 0.
        if (glyph >= ours.size())
            return 0; // not in the font: drawn as its missing glyph
        if (ours[glyph] || glyph == 0)
            return ours[glyph];
        // Numbers follow first use. For example, the first glyph drawn after glyph 0 becomes our
        // 1.
        const quint16 id = quint16(theirs.size());
        ours[glyph] = id;
        theirs.append(glyph);
        // Rounded as written into /W, so the pen moves as a reader moves it.
        widths.append(std::round(advance(glyph) * 100) / 100);
        return id;
    }

    // The embedded font: our glyphs in our order, the parts of composite
    // glyphs added and renumbered.
    QByteArray subset()
    {
        QList<QByteArray> glyphs;
        // theirs.size() is re-read on each pass, because use() below appends component glyphs, and
        // those are then copied (and renumbered, if composite) in the same loop.
        for (qsizetype i = 0; i < theirs.size(); ++i) {
            QByteArray g = glyphData(theirs[i]);
            // A negative contour count marks a composite glyph, whose component records start
            // after the 10-byte glyph header.
            if (g.size() >= 10 && s16(g, 0) < 0) {
                qsizetype at = 10;
                for (;;) {
                    if (at + 4 > g.size())
                        break;
                    const quint16 flags = u16(g, at);
                    // Each component's glyph index is replaced by our number for it, so the
                    // composite points into the subset.
                    put16(g, at + 2, use(u16(g, at + 2)));
                    // The arguments take 4 bytes when flag 0x0001 is set, else 2. The flags
                    // 0x0008, 0x0040 and 0x0080 add a scale of 2, 4 or 8 bytes. Flag 0x0020 says
                    // another component follows.
                    at += 4 + ((flags & 0x0001) ? 4 : 2);
                    if (flags & 0x0008)
                        at += 2;
                    else if (flags & 0x0040)
                        at += 4;
                    else if (flags & 0x0080)
                        at += 8;
                    if (!(flags & 0x0020))
                        break;
                }
            }
            glyphs.append(g);
        }
        QByteArray newGlyf, newLoca, newHmtx;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // The long loca gets one offset per glyph plus a final end offset. Each glyph is
            // padded to four bytes.
            append32(newLoca, quint32(newGlyf.size()));
            newGlyf.append(glyphs[i]);
            while (newGlyf.size() % 4)
                newGlyf.append('\0');
            const quint32 g = theirs[i];
            // Every subset glyph gets a full long metric. Its left side bearing comes either from
            // the font's long metric or from the bearing array that follows the long metrics.
            const int metric = int(qMin<quint32>(g, quint32(numberOfHMetrics - 1)));
            append16(newHmtx, u16(hmtx, metric * 4));
            append16(newHmtx, g < quint32(numberOfHMetrics) ? u16(hmtx, g * 4 + 2)
                                                            : u16(hmtx, numberOfHMetrics * 4 + (g - numberOfHMetrics) * 2));
        }
        append32(newLoca, quint32(newGlyf.size()));
        QByteArray newHead = head, newHhea = hhea, newMaxp = maxp;
        put16(newHead, 8, 0); // checksum adjustment: not checked by readers
        put16(newHead, 10, 0);
        // The new loca is always long, so the head's index format is set to 1.
        put16(newHead, 50, 1);
        // All subset glyphs have long metrics, so hhea's metric count equals the glyph count.
        put16(newHhea, 34, quint16(glyphs.size()));
        put16(newMaxp, 4, quint16(glyphs.size()));
        std::map<QByteArray, QByteArray> tables{{tagOf("head"), newHead}, {tagOf("hhea"), newHhea},
                                                {tagOf("maxp"), newMaxp}, {tagOf("hmtx"), newHmtx},
                                                {tagOf("loca"), newLoca}, {tagOf("glyf"), newGlyf}};
        for (const char* t : {"cvt ", "fpgm", "prep"}) {
            // The hinting tables are copied only when the font has them.
            const QByteArray data = source->tables.value(tagOf(t));
            if (!data.isEmpty())
                tables.emplace(tagOf(t), data);
        }
        return sfnt(tables);
    }
};

struct PdfFile::Data {
    QIODevice* out = nullptr;
    QByteArray buffer; // written to out in large pieces
    qint64 written = 0;
    // Indexed by object number. Entry 0 stands for the free entry of the xref, so the first object
    // is 1.
    QList<qint64> offsets{0}; // per object number; 0 = not yet written
    QList<int> pages;
    QPair<double, double> pageSize; // of the page being drawn, in points
    QByteArray page;     // the content of the page being drawn
    bool inPage = false;
    // -1 matches no real width, so the first stroke of a page always writes its width.
    double lineWidth = -1;
    bool dashed = false;
    std::vector<std::unique_ptr<Font>> fonts;
    QHash<QString, Font*> fontByKey;
    // Images are cached by the caller's key, so one image drawn on many pages is stored once.
    QHash<int, QPair<int, QByteArray>> images; // key -> object, name
    QString title;
    bool failed = false;

    int reserve()
    {
        offsets.append(0);
        return int(offsets.size() - 1);
    }

    void push()
    {
        // After a failed write nothing more is written; the owner of the
        // device sees its error.
        qsizetype done = 0;
        // The loop ends as soon as the buffer is written or a write fails; the buffer is cleared
        // either way.
        while (!failed && done < buffer.size()) {
            // A short write is tried again: the second attempt gives the
            // device's error (a full disk) rather than none.
            const qint64 n = out->write(buffer.constData() + done, buffer.size() - done);
            if (n <= 0)
                failed = true;
            else
                done += n;
        }
        buffer.clear();
    }

    // The pen of the next stroke; only what changed is written.
    void stroke(double width, bool dash)
    {
        const bool widthChanged = width != lineWidth;
        if (widthChanged) {
            num(page, width);
            page.append("w ");
            lineWidth = width;
        }
        // The dash pattern scales with the width, so a dashed pen whose width changes writes its
        // pattern again. For example, width 2 gives [8 4] 0 d.
        if (dash != dashed || (dash && widthChanged)) {
            if (dash) {
                // QPainter's dash line: four pen widths of ink, two of gap.
                page.append('[');
                num(page, 4 * width);
                num(page, 2 * width);
                page.append("] 0 d ");
            } else {
                page.append("[] 0 d ");
            }
            dashed = dash;
        }
    }

    void begin(int object)
    {
        // The object's offset is the bytes already counted in written plus what is still buffered.
        // end() must add the buffer to written before pushing, or the later offsets come out
        // wrong.
        offsets[object] = written + buffer.size();
        buffer.append(QByteArray::number(object)).append(" 0 obj\n");
    }

    void end()
    {
        buffer.append("\nendobj\n");
        // Buffered output is sent only at object boundaries, once it passes 1 MiB.
        if (buffer.size() > (1 << 20)) {
            written += buffer.size();
            push();
        }
    }

    void object(int number, const QByteArray& body)
    {
        begin(number);
        buffer.append(body);
        end();
    }

    void stream(int number, const QByteArray& dict, const QByteArray& data)
    {
        begin(number);
        buffer.append("<<").append(dict).append(" /Length ").append(QByteArray::number(data.size()));
        buffer.append(">>\nstream\n").append(data).append("\nendstream");
        end();
    }

    Font* fontFor(const QRawFont& raw)
    {
        // Family, style name, weight and style decide whether two QRawFonts share one embedded
        // font; size is not part of the key.
        const QString key = raw.familyName() + QLatin1Char('\n') + raw.styleName() + QLatin1Char('\n')
                            + QString::number(raw.weight()) + QLatin1Char('\n') + QString::number(int(raw.style()));
        auto it = fontByKey.constFind(key);
        if (it != fontByKey.constEnd())
            return *it;
        auto font = std::make_unique<Font>();
        // When load() fails, the font is marked for outlines and gets no object number or resource
        // name.
        font->outlines = !font->load(raw, key);
        font->raw = raw;
        if (!font->outlines) {
            font->object = reserve();
            // The resource name counts every font loaded so far, outline ones included.
            font->name = "F" + QByteArray::number(qsizetype(fonts.size() + 1));
        }
        Font* f = font.get();
        fonts.push_back(std::move(font));
        fontByKey.insert(key, f);
        return f;
    }

    void writeFont(Font& f)
    {
        // subset() runs first, so the component glyphs it adds also get widths and ToUnicode
        // entries below.
        const QByteArray file = f.subset();
        QByteArray base;
        for (QChar c : f.raw.familyName() + QLatin1Char('-') + f.raw.styleName())
            if (c.isLetterOrNumber() && c.unicode() < 128)
                base.append(char(c.unicode()));
            else if (c == QLatin1Char('-'))
                base.append('-');
        // A subset's name starts with six capitals of its own.
        QByteArray tag;
        // Six letters in base 26, least significant first, from the font's object number. For
        // example, object 4 gives EAAAAA.
        for (qsizetype n = qsizetype(f.object); tag.size() < 6; n /= 26)
            tag.append(char('A' + n % 26));
        base = tag + "+" + base;

        const int cid = reserve(), descriptor = reserve(), fontFile = reserve(), toUnicode = reserve();
        object(f.object, "<< /Type /Font /Subtype /Type0 /BaseFont /" + base + " /Encoding /Identity-H"
                             " /DescendantFonts [" + QByteArray::number(cid) + " 0 R] /ToUnicode "
                             + QByteArray::number(toUnicode) + " 0 R >>");
        // Widths run from CID 0 in our glyph order. With /CIDToGIDMap /Identity a CID is also the
        // subset's glyph index, which holds because the subset stores glyphs in that same order.
        QByteArray w("[0 [");
        for (double width : f.widths)
            num(w, width);
        w.append("]]");
        object(cid, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + base
                        + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                          " /FontDescriptor " + QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /W "
                        + w + " >>");
        const double scale = 1000.0 / f.unitsPerEm;
        QByteArray box;
        // The bounding box is head's xMin, yMin, xMax and yMax, scaled to thousandths of the em.
        for (int at : {36, 38, 40, 42})
            num(box, s16(f.head, at) * scale);
        QByteArray d("<< /Type /FontDescriptor /FontName /" + base + " /Flags 4 /FontBBox [" + box.trimmed()
                     + "] /ItalicAngle 0 /Ascent ");
        num(d, s16(f.hhea, 4) * scale);
        d.append("/Descent ");
        num(d, s16(f.hhea, 6) * scale);
        d.append("/CapHeight ");
        // The ascent is also given as the cap height.
        num(d, s16(f.hhea, 4) * scale);
        d.append("/StemV 80 /FontFile2 " + QByteArray::number(fontFile) + " 0 R >>");
        object(descriptor, d);
        stream(fontFile, " /Filter /FlateDecode /Length1 " + QByteArray::number(file.size()), deflated(file));

        const QHash<quint32, char32_t>& chars = f.source->chars;
        QList<QByteArray> pairs;
        // Glyph 0 and glyphs showing control characters get no mapping.
        for (qsizetype i = 1; i < f.theirs.size(); ++i) {
            const auto c = chars.constFind(f.theirs[i]);
            if (c == chars.constEnd() || *c < 0x20)
                continue;
            QByteArray p("<");
            hex4(p, quint16(i));
            p.append("> <");
            const QString s = QString::fromUcs4(&*c, 1);
            for (QChar u : s)
                hex4(p, u.unicode());
            p.append(">\n");
            pairs.append(p);
        }
        QByteArray cmap("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
        // Mappings go out in blocks of at most 100, each with its own beginbfchar count.
        for (qsizetype i = 0; i < pairs.size(); i += 100) {
            const qsizetype n = qMin<qsizetype>(100, pairs.size() - i);
            cmap.append(QByteArray::number(n)).append(" beginbfchar\n");
            for (qsizetype j = i; j < i + n; ++j)
                cmap.append(pairs[j]);
            cmap.append("endbfchar\n");
        }
        cmap.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
        stream(toUnicode, " /Filter /FlateDecode", deflated(cmap));
    }

    void outlineGlyphs(const QRawFont& raw, const quint32* ids, const QPointF* at, int count)
    {
        for (int i = 0; i < count; ++i) {
            const QPainterPath path = raw.pathForGlyph(ids[i]).translated(at[i]);
            if (path.isEmpty())
                continue;
            for (int e = 0; e < path.elementCount(); ++e) {
                const QPainterPath::Element el = path.elementAt(e);
                // A curve element is followed by two data elements, so three points make one "c"
                // and the loop skips past them.
                if (el.type == QPainterPath::CurveToElement && e + 2 < path.elementCount()) {
                    for (int k = 0; k < 3; ++k) {
                        num(page, path.elementAt(e + k).x);
                        num(page, path.elementAt(e + k).y);
                    }
                    page.append("c\n");
                    e += 2;
                    continue;
                }
                num(page, el.x);
                num(page, el.y);
                page.append(el.type == QPainterPath::MoveToElement ? "m\n" : "l\n");
            }
            // Each glyph is filled on its own, with its path's fill rule.
            page.append(path.fillRule() == Qt::OddEvenFill ? "f*\n" : "f\n");
        }
    }
};

PdfFile::PdfFile(QIODevice* out, const QString& title) : d(std::make_unique<Data>())
{
    d->out = out;
    d->title = title;
    // The reserved numbers 1 to 3 are fixed: page objects refer to 2 and 3 directly, and finish()
    // writes all three.
    d->reserve(); // 1: catalog
    d->reserve(); // 2: page tree
    d->reserve(); // 3: the resources every page shares
    d->buffer.append("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
}

PdfFile::~PdfFile() = default;

void PdfFile::beginPage(double widthMm, double heightMm)
{
    d->inPage = true;
    d->page.clear();
    // Millimetres to points; for example, 210 mm is 595.28 points.
    d->pageSize = {widthMm * 72 / 25.4, heightMm * 72 / 25.4};
    // A new content stream starts with the default pen, so the pen tracked for stroke() is reset
    // to match.
    d->lineWidth = -1;
    d->dashed = false;
    // From here on: 600-dpi pixels, y downwards; square caps and bevelled
    // joins as a QPainter pen draws them.
    const double s = 72 / Dpi;
    // Scales by 72 / Dpi, flips y and shifts by the page height, so drawing calls give pixel
    // coordinates from the top-left corner.
    num(d->page, s);
    d->page.append("0 0 ");
    num(d->page, -s);
    d->page.append("0 ");
    num(d->page, d->pageSize.second);
    d->page.append("cm 2 J 2 j 0 g 0 G\n");
}

void PdfFile::glyphs(const QRawFont& raw, const quint32* ids, const QPointF* at, int count)
{
    if (count <= 0)
        return;
    Font* f = d->fontFor(raw);
    if (f->outlines) {
        d->outlineGlyphs(raw, ids, at, count);
        return;
    }
    QByteArray& p = d->page;
    const double size = raw.pixelSize();
    // A font without a pixel size draws nothing.
    if (size <= 0)
        return;
    p.append("BT /").append(f->name).append(' ');
    num(p, size);
    p.append("Tf\n");
    bool open = false;
    double penX = 0, penY = 0;
    for (int i = 0; i < count; ++i) {
        const double x = at[i].x(), y = at[i].y();
        const quint16 id = f->use(ids[i]);
        // A new text matrix starts at the first glyph, at a change of line, or at a gap over a
        // tenth of the font size. The matrix's -1 turns the glyphs upright again inside the
        // flipped page.
        if (!open || std::abs(y - penY) > 0.01 || std::abs(x - penX) > size * 0.1) {
            if (open)
                p.append(">]TJ\n");
            p.append("1 0 0 -1 ");
            num(p, x);
            num(p, y);
            p.append("Tm [<");
            open = true;
        } else if (std::abs(x - penX) > 0.05) {
            p.append("> ");
            // Smaller shifts go inside the TJ array in thousandths of the size, negative moving
            // right. For example, at size 40 a glyph 2 pixels right of the pen gives -50.
            num(p, -(x - penX) * 1000 / size);
            p.append('<');
        }
        hex4(p, id);
        // The pen advances by the rounded width written into /W, so our placement agrees with a
        // reader's.
        penX = x + f->widths[id] * size / 1000;
        penY = y;
    }
    p.append(">]TJ\nET\n");
}

void PdfFile::line(const QPointF& from, const QPointF& to, double width, bool dashed)
{
    d->stroke(width, dashed);
    QByteArray& p = d->page;
    num(p, from.x());
    num(p, from.y());
    p.append("m ");
    num(p, to.x());
    num(p, to.y());
    p.append("l S\n");
}

void PdfFile::box(const QRectF& r, double width)
{
    d->stroke(width, false);
    QByteArray& p = d->page;
    num(p, r.x());
    num(p, r.y());
    num(p, r.width());
    num(p, r.height());
    p.append("re S\n");
}

void PdfFile::fill(const QRectF& r, QRgb color)
{
    QByteArray& p = d->page;
    // q and Q limit the fill colour to this rectangle; text relies on the black fill set at the
    // start of the page.
    p.append("q ");
    num(p, qRed(color) / 255.0);
    num(p, qGreen(color) / 255.0);
    num(p, qBlue(color) / 255.0);
    p.append("rg ");
    num(p, r.x());
    num(p, r.y());
    num(p, r.width());
    num(p, r.height());
    p.append("re f Q\n");
}

void PdfFile::image(const QRectF& r, const QImage& image, int key)
{
    if (image.isNull())
        return;
    auto it = d->images.find(key);
    if (it == d->images.end()) {
        // Transparent parts show the white paper.
        QImage rgb(image.size(), QImage::Format_RGB888);
        rgb.fill(Qt::white);
        {
            QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < argb.height(); ++y) {
                const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
                uchar* out = rgb.scanLine(y);
                for (int x = 0; x < argb.width(); ++x) {
                    const int a = qAlpha(in[x]);
                    // The premultiplied colour is composited over white. For example, alpha 128
                    // with a premultiplied red of 64 gives 64 + 127 = 191.
                    out[x * 3] = uchar(qRed(in[x]) + 255 - a);
                    out[x * 3 + 1] = uchar(qGreen(in[x]) + 255 - a);
                    out[x * 3 + 2] = uchar(qBlue(in[x]) + 255 - a);
                }
            }
        }
        QByteArray pixels;
        pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
        for (int y = 0; y < rgb.height(); ++y)
            pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
        const int number = d->reserve();
        d->stream(number,
                  " /Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height "
                      + QByteArray::number(rgb.height())
                      + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode",
                  deflated(pixels));
        // The resource name counts images stored so far; the cache entry keeps both number and
        // name.
        it = d->images.insert(key, {number, "Im" + QByteArray::number(d->images.size() + 1)});
    }
    QByteArray& p = d->page;
    p.append("q ");
    num(p, r.width());
    p.append("0 0 ");
    // An image is drawn in a unit square with y upwards. A negative height and the rectangle's
    // bottom edge as origin map it upright into the y-down page.
    num(p, -r.height());
    num(p, r.x());
    num(p, r.bottom());
    p.append("cm /").append(it->second).append(" Do Q\n");
}

void PdfFile::endPage()
{
    if (!d->inPage)
        return;
    d->inPage = false;
    // The content stream is written before its page object, which refers to it and to the shared
    // resources in object 3.
    const int content = d->reserve();
    d->stream(content, " /Filter /FlateDecode", deflated(d->page));
    d->page.clear();
    const int page = d->reserve();
    const auto size = d->pageSize;
    QByteArray dict("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ");
    num(dict, size.first);
    num(dict, size.second);
    dict.append("] /Resources 3 0 R /Contents " + QByteArray::number(content) + " 0 R >>");
    d->object(page, dict);
    d->pages.append(page);
}

void PdfFile::finish()
{
    // An open page is closed first, so its content is not lost.
    if (d->inPage)
        endPage();
    QByteArray fonts, images;
    for (const auto& f : d->fonts) {
        if (f->outlines)
            continue;
        // Fonts are written only now, after every page, so each subset holds every glyph the
        // document used.
        d->writeFont(*f);
        fonts.append(" /" + f->name + " " + QByteArray::number(f->object) + " 0 R");
    }
    for (const auto& [number, name] : d->images)
        images.append(" /" + name + " " + QByteArray::number(number) + " 0 R");
    // All pages share this one resource dictionary of every font and image.
    d->object(3, "<< /ProcSet [/PDF /Text /ImageC] /Font <<" + fonts + " >> /XObject <<" + images + " >> >>");
    QByteArray kids;
    for (int page : d->pages)
        kids.append(QByteArray::number(page)).append(" 0 R ");
    d->object(2, "<< /Type /Pages /Count " + QByteArray::number(d->pages.size()) + " /Kids [" + kids.trimmed()
                     + "] >>");
    d->object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    const int info = d->reserve();
    d->object(info, "<< /Title " + textString(d->title) + " /Creator " + textString(QStringLiteral("varer"))
                        + " /Producer " + textString(QStringLiteral("varer"))
                        + " /CreationDate (D:" + QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss").toLatin1()
                        + "Z) >>");
    // The xref starts after everything counted or still buffered.
    const qint64 xref = d->written + d->buffer.size();
    d->buffer.append("xref\n0 " + QByteArray::number(d->offsets.size()) + "\n0000000000 65535 f \n");
    for (qsizetype i = 1; i < d->offsets.size(); ++i)
        d->buffer.append(QByteArray::number(d->offsets[i]).rightJustified(10, '0') + " 00000 n \n");
    d->buffer.append("trailer\n<< /Size " + QByteArray::number(d->offsets.size()) + " /Root 1 0 R /Info "
                     + QByteArray::number(info) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    // Everything left is counted and pushed; a write failure stops output without an error here.
    d->written += d->buffer.size();
    d->push();
}
