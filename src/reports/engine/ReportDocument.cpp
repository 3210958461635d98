/*
 * Saves a finished ReportDocument to one file and loads it back without reading its pages or rows
 * into memory. save writes the header, then every page through forEachPage and every row of each
 * part through forEachRow, noting the file offset before each. It ends with those offsets and the
 * offset of that index. load checks the header and the index against the file size and the parts'
 * row counts, then hands the offsets to a FileSource that keeps its own open file and seeks to a
 * page or row whenever one is asked for. attach then connects that source to the document's page
 * and row lists.
 */
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportError.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

// File layout (version 2): a header (names, fonts, pictures, the parts with
// their fields, labels and figures), then every page, then every row of
// every part, then an index of where each page and row starts, and last the
// position of that index. A report of any size is written as it is laid
// out and read back one page or row at a time.

namespace {
constexpr quint32 Magic = 0x56525054; // "VRPT"
constexpr quint32 Version = 2;

// Field order and types here must match operator>> exactly; the kind goes out as one byte and the
// colour as a 32-bit value.
QDataStream& operator<<(QDataStream& s, const ReportItem& i)
{
    return s << quint8(i.kind) << i.font << i.align << i.rect << i.text << i.dashed << quint32(i.color);
}

QDataStream& operator>>(QDataStream& s, ReportItem& i)
{
    quint8 kind;
    quint32 color;
    s >> kind >> i.font >> i.align >> i.rect >> i.text >> i.dashed >> color;
    i.kind = ReportItem::Kind(kind);
    i.color = color;
    return s;
}

QDataStream& operator<<(QDataStream& s, const ReportPartInfo& p)
{
    return s << p.name << p.title << p.landscape << p.fieldNames << p.fieldCaptions << p.fieldMasks << p.labels
             << p.groupFigures << p.figures << qint32(p.rowCount) << qint32(p.firstPage) << qint32(p.pageCount);
}

// Counts travel as qint32 and are widened back into the part's ints.
QDataStream& operator>>(QDataStream& s, ReportPartInfo& p)
{
    qint32 rows, first, count;
    s >> p.name >> p.title >> p.landscape >> p.fieldNames >> p.fieldCaptions >> p.fieldMasks >> p.labels
        >> p.groupFigures >> p.figures >> rows >> first >> count;
    p.rowCount = rows;
    p.firstPage = first;
    p.pageCount = count;
    return s;
}

ReportError damaged(const QString& path) { return ReportError(QStringLiteral("%1: 보고서 파일이 손상되었습니다.").arg(path)); }

// A saved report: pages and rows are read from the file when asked for.
class FileSource : public ReportSource {
public:
    // fonts and pictures are the table sizes read from the header, used to reject item indices
    // that point past them.
    FileSource(const QString& path, int fonts, int pictures) : path_(path), fonts_(fonts), pictures_(pictures) {}

    QString path_;
    int fonts_, pictures_;
    // Mutable because every const read seeks it. All reads share this one file and stream_, so one
    // read must finish before another starts.
    mutable QFile file_;
    QList<qint64> pageAt_;
    QList<QList<qint64>> rowAt_; // per part

    int pageCount() const override { return int(pageAt_.size()); }

    QDataStream& seek(qint64 at) const
    {
        // A failed seek is treated as an offset past the end of the file.
        if (!file_.seek(at))
            throw damaged(path_);
        stream_.setDevice(&file_);
        stream_.setVersion(QDataStream::Qt_6_4);
        // Clears any failure left by an earlier read, so the status checks that follow judge only
        // this read.
        stream_.resetStatus();
        return stream_;
    }

    void pages(int from, int to, const std::function<bool(int, const ReportPage&)>& fn) const override
    {
        // The range is clamped to the existing pages, so an overlong or negative range reads only
        // the pages that exist.
        from = qMax(0, from);
        to = qMin(to, pageCount() - 1);
        for (int p = from; p <= to; ++p) {
            QDataStream& s = seek(pageAt_.at(p));
            ReportPage page;
            quint32 count = 0;
            s >> page.landscape >> count;
            // The count comes from the file, so the reservation is capped; a bad count then ends
            // in a read failure instead of a huge allocation.
            page.items.reserve(qMin<quint32>(count, 100000));
            for (quint32 i = 0; i < count && s.status() == QDataStream::Ok; ++i) {
                ReportItem item;
                s >> item;
                // For a picture item, the font field holds its picture index. Any kind past Fill
                // is rejected.
                if ((item.kind == ReportItem::Text && item.font >= fonts_)
                    || (item.kind == ReportItem::Picture && item.font >= pictures_) || item.kind > ReportItem::Fill)
                    throw damaged(path_);
                page.items << item;
            }
            if (s.status() != QDataStream::Ok)
                throw damaged(path_);
            // Returning false from fn stops after this page.
            if (!fn(p, page))
                return;
        }
    }

    void row(int part, int index, QStringList* printed, QVariantList* values) const override
    {
        // A part or index out of range leaves the outputs untouched.
        if (part < 0 || part >= rowAt_.size() || index < 0 || index >= rowAt_.at(part).size())
            return;
        QDataStream& s = seek(rowAt_.at(part).at(index));
        QStringList p;
        QVariantList v;
        s >> p >> v;
        if (s.status() != QDataStream::Ok)
            throw damaged(path_);
        if (printed)
            *printed = p;
        if (values)
            *values = v;
    }

    void rows(int part, const std::function<void(const QStringList&, const QVariantList&)>& fn) const override
    {
        if (part < 0 || part >= rowAt_.size() || rowAt_.at(part).isEmpty())
            return;
        // The rows of a part follow one another: one seek, then read on.
        QDataStream& s = seek(rowAt_.at(part).first());
        QStringList printed;
        QVariantList values;
        for (qsizetype i = 0; i < rowAt_.at(part).size(); ++i) {
            s >> printed >> values;
            if (s.status() != QDataStream::Ok)
                throw damaged(path_);
            // fn runs between sequential reads with no seek between them, so it must not read from
            // this source itself.
            fn(printed, values);
        }
    }

private:
    mutable QDataStream stream_;
};

} // namespace

ReportPage ReportPages::at(int index) const
{
    ReportPage page;
    if (source_ && index >= 0 && index < source_->pageCount())
        source_->pages(index, index, [&](int, const ReportPage& p) {
            page = p;
            return false;
        });
    return page;
}

void ReportDocument::forEachPage(int from, int to, const std::function<bool(int, const ReportPage&)>& fn) const
{
    if (source && from <= to)
        source->pages(from, to, fn);
}

void ReportDocument::forEachRow(int part, const std::function<void(const QStringList&, const QVariantList&)>& fn) const
{
    // The part is checked against this document's parts here, and the source checks it again
    // against its row index.
    if (!source || part < 0 || part >= parts.size())
        return;
    source->rows(part, fn);
}

void ReportDocument::attach(std::shared_ptr<const ReportSource> s)
{
    source = std::move(s);
    pages = ReportPages(source);
    // With no parts only the pages are available. Otherwise the first part's layout, fields,
    // labels and figures become the document's own, and the row lists cover part 0's rowCount
    // rows.
    if (parts.isEmpty())
        return;
    const ReportPartInfo& first = parts.first();
    landscape = first.landscape;
    fieldNames = first.fieldNames;
    fieldCaptions = first.fieldCaptions;
    fieldMasks = first.fieldMasks;
    labels = first.labels;
    groupFigures = first.groupFigures;
    figures = first.figures;
    printedRows = ReportRowList<QStringList>(source, 0, first.rowCount);
    rowValues = ReportRowList<QVariantList>(source, 0, first.rowCount);
}

void ReportDocument::save(const QString& path) const
{
    // QSaveFile writes to a temporary file and only commit replaces path, so a throw before then
    // leaves any earlier file at path as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    QDataStream s(&f);
    s.setVersion(QDataStream::Qt_6_4);
    s << Magic << Version << name << title << fontFamily << printedAt << spreadsheetFilter << textFilter;
    s << quint32(fonts.size());
    for (const ReportFont& font : fonts)
        s << font.size << font.bold;
    s << pictures;
    s << quint32(parts.size());
    for (const ReportPartInfo& p : parts)
        s << p;
    QList<qint64> pageAt;
    forEachPage(0, pageCount() - 1, [&](int, const ReportPage& page) {
        // The offset is taken before writing, so it points at this page's landscape flag, which is
        // where FileSource::pages starts reading.
        pageAt << f.pos();
        s << page.landscape << quint32(page.items.size());
        for (const ReportItem& i : page.items)
            s << i;
        // A stream failure stops the page loop. The rows loop still runs, and the final status
        // check catches a failure from either.
        return s.status() == QDataStream::Ok;
    });
    QList<QList<qint64>> rowAt;
    for (int part = 0; part < parts.size(); ++part) {
        QList<qint64> at;
        at.reserve(parts.at(part).rowCount);
        forEachRow(part, [&](const QStringList& printed, const QVariantList& values) {
            at << f.pos();
            s << printed << values;
        });
        rowAt << at;
    }
    const qint64 index = f.pos();
    // The index offset is the last value, an 8-byte qint64, which is why load looks for it at size
    // - 8.
    s << pageAt << rowAt << index;
    if (s.status() != QDataStream::Ok || !f.commit())
        throw ReportError(QStringLiteral("%1: %2").arg(path, f.errorString()));
}

ReportDocument ReportDocument::load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    QDataStream s(&f);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0;
    s >> magic >> version;
    if (magic != Magic || version != Version)
        throw ReportError(QStringLiteral("%1: 보고서 파일이 아닙니다.").arg(path));
    ReportDocument d;
    s >> d.name >> d.title >> d.fontFamily >> d.printedAt >> d.spreadsheetFilter >> d.textFilter;
    quint32 n = 0, fonts = 0;
    s >> fonts;
    // Counts are capped (256 fonts, 1024 parts) so a damaged count cannot keep the loop running;
    // the size comparisons below then reject the file.
    for (quint32 i = 0; i < fonts && i < 256 && s.status() == QDataStream::Ok; ++i) {
        ReportFont font;
        s >> font.size >> font.bold;
        d.fonts << font;
    }
    s >> d.pictures;
    s >> n;
    for (quint32 i = 0; i < n && i < 1024 && s.status() == QDataStream::Ok; ++i) {
        ReportPartInfo p;
        s >> p;
        d.parts << p;
    }
    const qint64 size = f.size();
    if (s.status() != QDataStream::Ok || d.parts.size() != qsizetype(n) || d.fonts.size() != qsizetype(fonts)
        || size < 8 || !f.seek(size - 8))
        throw damaged(path);
    qint64 index = -1;
    s >> index;
    // For a 1000-byte file, the index offset sits at 992 and must name a position from 1 to 991.
    if (s.status() != QDataStream::Ok || index <= 0 || index >= size - 8 || !f.seek(index))
        throw damaged(path);
    auto source = std::make_shared<FileSource>(path, int(d.fonts.size()), int(d.pictures.size()));
    s >> source->pageAt_ >> source->rowAt_;
    if (s.status() != QDataStream::Ok || source->rowAt_.size() != d.parts.size())
        throw damaged(path);
    // Every page and row offset must lie after the start of the file and before the index, and
    // each part must have exactly rowCount row offsets.
    for (const qint64 at : source->pageAt_)
        if (at <= 0 || at >= index)
            throw damaged(path);
    for (int p = 0; p < d.parts.size(); ++p) {
        if (source->rowAt_.at(p).size() != d.parts.at(p).rowCount)
            throw damaged(path);
        for (const qint64 at : source->rowAt_.at(p))
            if (at <= 0 || at >= index)
                throw damaged(path);
    }
    // The header stream's file closes here. The source opens the file afresh and keeps it open, so
    // later page and row reads go to this path.
    f.close();
    source->file_.setFileName(path);
    if (!source->file_.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("%1: %2").arg(path, source->file_.errorString()));
    d.attach(source);
    return d;
}
