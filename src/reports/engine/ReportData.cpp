/*
 * Holds query results for reports as a flat, row-major sequence of 64-bit cells kept in fixed-size
 * blocks, where each cell is a double's bits, a null marker, or an index into a table of interned
 * texts. ReportTable shares its Data through a shared_ptr and copies it before the first write
 * (detach), so passing tables by value stays cheap until one is appended to. ReportRow reads one
 * row by column name and gives empty text, zero or an empty QVariant for unknown columns or rows.
 * MemTable declares its columns first, then appends name/value pairs, and rebuilds a Rows copy
 * only when read after a change.
 */
#include "reports/engine/ReportData.h"
#include "data/Routines.h"
#include "data/Session.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportFormat.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cstring>

namespace {

// A cell is a double's bits, or one of two NaN patterns that no stored
// number uses (every NaN is stored as the canonical quiet NaN): null, and a
// text whose index into the table's texts sits in the low 32 bits.
constexpr quint64 NullCell = 0x7FF4000000000000ULL;
constexpr quint64 TextTag = 0x7FF5000000000000ULL;
// Only the top 16 bits decide the kind; doubles other than these two NaN patterns never have
// 0x7FF4 or 0x7FF5 there.
constexpr quint64 TagMask = 0xFFFF000000000000ULL;
constexpr quint64 CanonicalNaN = 0x7FF8000000000000ULL;

// A cell index splits into block and offset: index 70,000 is block 1, offset 70,000 − 65,536 =
// 4,464.
constexpr int BlockBits = 16; // cells are kept in blocks of 65,536: growing never copies them
constexpr qsizetype BlockCells = qsizetype(1) << BlockBits;

quint64 numberCell(double d)
{
    // Only NaN compares unequal to itself; folding every NaN payload into one pattern keeps
    // numbers from colliding with the null and text tags.
    if (d != d)
        return CanonicalNaN;
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

double cellNumber(quint64 c)
{
    double d;
    std::memcpy(&d, &c, sizeof d);
    return d;
}


} // namespace

struct ReportTable::Data {
    QStringList columns;
    QHash<QString, int> columnIndex;
    std::vector<std::unique_ptr<quint64[]>> blocks;
    qsizetype cells = 0;
    int rows = 0;
    QList<QString> texts;
    QHash<QString, quint32> textIndex;

    Data() = default;
    // Each block is copied whole, including the unused tail of the last one, so the copy's cells
    // and indexes match the original exactly.
    Data(const Data& o)
        : columns(o.columns), columnIndex(o.columnIndex), cells(o.cells), rows(o.rows), texts(o.texts),
          textIndex(o.textIndex)
    {
        for (const auto& b : o.blocks) {
            blocks.push_back(std::make_unique<quint64[]>(BlockCells));
            std::memcpy(blocks.back().get(), b.get(), BlockCells * sizeof(quint64));
        }
    }

    // Names are lowercased. With a duplicate name, the hash keeps the later column's index, while
    // columns lists both.
    void setColumns(const QStringList& names)
    {
        columns.clear();
        columnIndex.clear();
        for (const QString& n : names) {
            columnIndex.insert(n.toLower(), int(columns.size()));
            columns << n.toLower();
        }
    }

    // Has no bounds check; callers pass row × column count + column.
    quint64 at(qsizetype i) const { return blocks[size_t(i >> BlockBits)][i & (BlockCells - 1)]; }

    void push(quint64 c)
    {
        // A block is allocated only when the count sits on a block boundary and that block does
        // not yet exist.
        if ((cells & (BlockCells - 1)) == 0 && size_t(cells >> BlockBits) == blocks.size())
            blocks.push_back(std::make_unique<quint64[]>(BlockCells));
        blocks[size_t(cells >> BlockBits)][cells & (BlockCells - 1)] = c;
        ++cells;
    }

    // Equal strings share one index, so a repeated text costs a single cell plus a hash lookup.
    quint64 textCell(const QString& s)
    {
        auto it = textIndex.constFind(s);
        if (it != textIndex.constEnd())
            return TextTag | it.value();
        const quint32 i = quint32(texts.size());
        texts << s;
        textIndex.insert(s, i);
        return TextTag | i;
    }

    // Null is tested before the number check, so a null numeric value stays null rather than
    // becoming 0.
    quint64 cellOf(const QVariant& v)
    {
        if (v.isNull())
            return NullCell;
        if (ReportFormat::isNumber(v))
            return numberCell(v.toDouble());
        return textCell(Sql::textOf(v));
    }
};

ReportTable::ReportTable() : d_(std::make_shared<Data>()) {}

ReportTable::ReportTable(const QStringList& columns) : d_(std::make_shared<Data>())
{
    d_->setColumns(columns);
}

ReportTable ReportTable::fromRows(const Rows& rows)
{
    ReportTable t(rows.columns);
    for (const QVariantList& r : rows.data)
        t.append(r);
    return t;
}

ReportTable ReportTable::query(const QString& sql, const Sql::Binds& binds)
{
    ReportTable t;
    QVariantList values;
    Sql::forEach(sql, binds, [&](const QSqlQuery& q) {
        const QSqlRecord rec = q.record();
        const int n = rec.count();
        // Column names come from the first row's record, and each later row is read with its own
        // field count.
        if (!t.hasColumns()) {
            QStringList names;
            for (int i = 0; i < n; ++i)
                names << rec.fieldName(i);
            t.d_->setColumns(names);
        }
        // The list is reused for every row, so its storage is not allocated again per row.
        values.resize(n);
        for (int i = 0; i < n; ++i)
            values[i] = q.value(i);
        t.append(values);
    });
    // An empty result still names its columns: a report over a period
    // without rows prints its headers and zero sums.
    if (!t.hasColumns()) {
        // Runs the statement a second time only to learn the column names when no row came back.
        const Rows none = Sql::select(sql, binds);
        t.d_->setColumns(none.columns);
    }
    return t;
}

void ReportTable::detach()
{
    // use_count above 1 means another ReportTable shares this Data, so writing must not touch it.
    if (d_.use_count() > 1)
        d_ = std::make_shared<Data>(*d_);
}

const QStringList& ReportTable::columns() const { return d_->columns; }

int ReportTable::column(const QString& name) const
{
    // Stored names are lowercase; the exact lookup comes first, and the lowered name is tried only
    // when it fails.
    auto it = d_->columnIndex.constFind(name);
    if (it == d_->columnIndex.constEnd())
        it = d_->columnIndex.constFind(name.toLower());
    return it == d_->columnIndex.constEnd() ? -1 : it.value();
}

int ReportTable::size() const { return d_->rows; }

void ReportTable::append(const QVariantList& values)
{
    detach();
    const int n = int(d_->columns.size());
    for (int c = 0; c < n; ++c)
        d_->push(c < values.size() ? d_->cellOf(values.at(c)) : NullCell);
    ++d_->rows;
}

void ReportTable::clear()
{
    const QStringList columns = d_->columns;
    // A fresh Data is made rather than emptying the shared one, so copies of this table keep their
    // rows while the columns stay.
    d_ = std::make_shared<Data>();
    d_->setColumns(columns);
}

quint64 ReportTable::cell(int row, int col) const
{
    // Example: with 5 columns, row 2, column 3 is cell 2 × 5 + 3 = 13.
    return d_->at(qsizetype(row) * d_->columns.size() + col);
}

bool ReportTable::isNull(int row, int col) const { return cell(row, col) == NullCell; }

bool ReportTable::isNumber(int row, int col) const
{
    const quint64 c = cell(row, col);
    // A NaN counts as a number here, since the canonical NaN carries neither tag.
    return c != NullCell && (c & TagMask) != TextTag;
}

double ReportTable::number(int row, int col) const
{
    const quint64 c = cell(row, col);
    if (c == NullCell)
        return 0;
    if ((c & TagMask) == TextTag)
        return d_->texts.at(qsizetype(c & 0xFFFFFFFFULL)).toDouble();
    return cellNumber(c);
}

QString ReportTable::text(int row, int col) const
{
    const quint64 c = cell(row, col);
    if (c == NullCell)
        return QString(QLatin1String(""));
    if ((c & TagMask) == TextTag)
        return d_->texts.at(qsizetype(c & 0xFFFFFFFFULL));
    return QVariant(cellNumber(c)).toString();
}

QVariant ReportTable::value(int row, int col) const
{
    const quint64 c = cell(row, col);
    if (c == NullCell)
        return {};
    if ((c & TagMask) == TextTag)
        return d_->texts.at(qsizetype(c & 0xFFFFFFFFULL));
    return cellNumber(c);
}

QString ReportRow::text(const QString& column) const
{
    const int c = table_.column(column);
    // An unknown column or a row outside the table gives empty text rather than an out-of-range
    // read.
    return c < 0 || index_ < 0 || index_ >= table_.size() ? QString(QLatin1String("")) : table_.text(index_, c);
}

double ReportRow::number(const QString& column) const
{
    const int c = table_.column(column);
    return c < 0 || index_ < 0 || index_ >= table_.size() ? 0.0 : table_.number(index_, c);
}

QVariant ReportRow::value(const QString& column) const
{
    const int c = table_.column(column);
    return c < 0 || index_ < 0 || index_ >= table_.size() ? QVariant() : table_.value(index_, c);
}

// widthBytes limits the column's text; number columns store -1 in widths_ instead. Adding a column
// replaces the table with an empty one, so all columns must be declared before rows are appended.
MemTable& MemTable::text(const QString& name, int widthBytes)
{
    columns_ << name.toLower();
    widths_ << widthBytes;
    table_ = ReportTable(columns_);
    rowsValid_ = false;
    return *this;
}

MemTable& MemTable::number(const QString& name)
{
    columns_ << name.toLower();
    widths_ << -1;
    table_ = ReportTable(columns_);
    rowsValid_ = false;
    return *this;
}

void MemTable::append(const QList<QPair<QString, QVariant>>& values)
{
    QVariantList row(columns_.size());
    for (const auto& [name, v] : values) {
        // Lowercased to match the declared names; an unknown name throws before anything is
        // appended.
        const int c = int(columns_.indexOf(name.toLower()));
        if (c < 0)
            throw ReportError(QStringLiteral("no field %1 in the in-memory table").arg(name));
        // A null value is skipped, so the cell stays null.
        if (v.isNull())
            continue;
        if (widths_.at(c) < 0)
            row[c] = v.toDouble();
        else
            row[c] = ReportFormat::cutToCp949(Sql::textOf(v), widths_.at(c));
    }
    table_.append(row);
    rowsValid_ = false;
}

void MemTable::clear()
{
    table_.clear();
    rowsValid_ = false;
}

const Rows& MemTable::rows() const
{
    // rows_ is rebuilt in full after any change; until then repeated calls return the same cached
    // Rows.
    if (!rowsValid_) {
        rows_ = Rows();
        rows_.columns = columns_;
        const int n = int(columns_.size());
        for (int r = 0; r < table_.size(); ++r) {
            QVariantList row;
            row.reserve(n);
            for (int c = 0; c < n; ++c)
                row << table_.value(r, c);
            rows_.data << row;
        }
        rowsValid_ = true;
    }
    return rows_;
}

// Linear search with case-sensitive names; an existing label is replaced in place, keeping the
// order of first insertion.
void ReportLabels::set(const QString& name, const QString& value)
{
    for (auto& item : items_)
        if (item.first == name) {
            item.second = value;
            return;
        }
    items_.append({name, value});
}

void ReportLabels::setNumber(const QString& name, double value, const QString& format)
{
    set(name, ReportFormat::label(value, format));
}

QString ReportLabels::value(const QString& name) const
{
    // An unknown name gives an empty QString.
    for (const auto& item : items_)
        if (item.first == name)
            return item.second;
    return {};
}

bool ReportLabels::has(const QString& name) const
{
    for (const auto& item : items_)
        if (item.first == name)
            return true;
    return false;
}

// Sets three labels from the current session, overwriting any values already set under those
// names.
void setStandardLabels(ReportLabels& labels)
{
    labels.set(QStringLiteral("namel"), session().SessionCompanyName);
    labels.set(QStringLiteral("japuml"), session().SessionJapum);
    labels.set(QStringLiteral("iso_seq"), IsoNumberText(session().IsoCode));
}
