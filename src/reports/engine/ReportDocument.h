#pragma once
// A report laid out into pages: what the preview, the printer and the PDF
// paint, and the printed rows that the exports write. It can be saved to and
// read back from the previewer's own file format.
//
// Pages and rows are made when asked for, never all held at once: the
// layout keeps, per page, only where the page starts (row, sums, counters),
// and lays a page out again from there when it is painted. So a report of a
// million rows opens at once at any page, and the PDF, the printer and the
// exports go through it page by page or row by row in bounded memory.
#include "reports/engine/ReportDefinition.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <type_traits>

struct ReportItem {
    enum Kind : quint8 { Text, Line, Box, Picture, Fill };
    Kind kind = Text;
    quint8 font = 0;    // Text: index into fonts; Picture: index into pictures
    quint16 align = 0;  // Qt::Alignment of a text
    QRectF rect;        // millimetres from the paper's top-left corner
    QString text;
    bool dashed = false; // Line: a dashed rule
    QRgb color = 0;      // Fill: the background colour
};

struct ReportPage {
    QList<ReportItem> items;
    bool landscape = true;
    double paperWidth() const { return landscape ? 297 : 210; }
    double paperHeight() const { return landscape ? 210 : 297; }
};

using ReportPairs = QList<QPair<QString, QString>>;

// What the exports write of one definition of the document.
struct ReportPartInfo {
    QString name;  // template name
    QString title;
    bool landscape = true;
    // The detail fields: names, column titles and masks.
    QStringList fieldNames;
    QStringList fieldCaptions;
    QStringList fieldMasks;
    ReportPairs labels;       // the labels the code filled
    ReportPairs groupFigures; // every group footer's sums as printed: name@key
    ReportPairs figures;      // the summary band's sums as printed
    int rowCount = 0;         // printed detail rows
    int firstPage = 0;        // 0-based page of the document where the part starts
    int pageCount = 0;
};

// Where a document's pages and rows come from: the layout of a job, or a
// saved report file. Not thread-safe (it keeps the layout's working state).
class ReportSource {
public:
    virtual ~ReportSource() = default;
    virtual int pageCount() const = 0;
    // Pages from..to (0-based, inclusive) in order; fn returns false to stop.
    // Throws ReportError.
    virtual void pages(int from, int to, const std::function<bool(int, const ReportPage&)>& fn) const = 0;
    // One printed detail row of a part: its values as printed (masked, cut
    // to the field) and as data (numbers as double, texts uncut, empty cells
    // null).
    virtual void row(int part, int index, QStringList* printed, QVariantList* values) const = 0;
    // Every printed detail row of a part, in order.
    virtual void rows(int part, const std::function<void(const QStringList&, const QVariantList&)>& fn) const = 0;
};

// The pages of a document, laid out one by one when asked for.
class ReportPages {
public:
    explicit ReportPages(std::shared_ptr<const ReportSource> s = {}) : source_(std::move(s)) {}
    int size() const { return source_ ? source_->pageCount() : 0; }
    ReportPage at(int index) const;
    ReportPage operator[](int index) const { return at(index); }
    class const_iterator {
    public:
        const_iterator(const ReportPages* p, int i) : pages_(p), index_(i) {}
        ReportPage operator*() const { return pages_->at(index_); }
        const_iterator& operator++() { ++index_; return *this; }
        bool operator!=(const const_iterator& o) const { return index_ != o.index_; }
    private:
        const ReportPages* pages_;
        int index_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
private:
    std::shared_ptr<const ReportSource> source_;
};

// The printed detail rows of one part, made when asked for: as printed
// (QStringList) or as data (QVariantList).
template <typename Row>
class ReportRowList {
public:
    ReportRowList(std::shared_ptr<const ReportSource> s = {}, int part = 0, int count = 0)
        : source_(std::move(s)), part_(part), count_(count) {}
    int size() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    Row at(int index) const
    {
        QStringList printed;
        QVariantList values;
        if (source_)
            source_->row(part_, index, &printed, &values);
        if constexpr (std::is_same_v<Row, QStringList>)
            return printed;
        else
            return values;
    }
    Row operator[](int index) const { return at(index); }
private:
    std::shared_ptr<const ReportSource> source_;
    int part_ = 0;
    int count_ = 0;
};

struct ReportDocument {
    QString name;   // template name (of the first part)
    QString title;
    bool landscape = true; // of the first part; each page knows its own
    QString fontFamily;
    QList<ReportFont> fonts;
    QList<QImage> pictures;
    QDateTime printedAt;
    bool spreadsheetFilter = false;
    bool textFilter = false;
    // Every definition of the document in print order (one for most reports).
    QList<ReportPartInfo> parts;

    // The first part's fields, rows, labels and figures, for the reports of
    // one definition: the detail fields and, per printed detail row, their
    // values as printed and as data; the labels the code filled, the group
    // footers' figures (name@key) and the summary band's figures, as printed.
    QStringList fieldNames;
    QStringList fieldCaptions;
    QStringList fieldMasks;
    ReportRowList<QStringList> printedRows;
    ReportRowList<QVariantList> rowValues;
    ReportPairs labels;
    ReportPairs groupFigures;
    ReportPairs figures;

    ReportPages pages;
    std::shared_ptr<const ReportSource> source;

    double paperWidth() const { return landscape ? 297 : 210; }
    double paperHeight() const { return landscape ? 210 : 297; }
    int pageCount() const { return source ? source->pageCount() : 0; }
    ReportPage page(int index) const { return pages.at(index); }
    // Pages from..to (0-based, inclusive) one after another, each laid out
    // once; fn returns false to stop. Throws ReportError.
    void forEachPage(int from, int to, const std::function<bool(int, const ReportPage&)>& fn) const;
    // Every printed row of a part in order. Throws ReportError.
    void forEachRow(int part, const std::function<void(const QStringList&, const QVariantList&)>& fn) const;

    // Fills the first part's copies from parts and the view members from source.
    void attach(std::shared_ptr<const ReportSource> s);

    // The previewer's own file (extension .vrp), written page by page and
    // row by row, and read back lazily. Both throw ReportError.
    void save(const QString& path) const;
    static ReportDocument load(const QString& path);
};

inline const QString ReportFileSuffix = QStringLiteral("vrp");
