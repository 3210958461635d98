/*
 * Shows records in a table view where each record takes one or more display lines, so view row =
 * record * lines() + line. GridModel stores each record as a value list with one slot per
 * lower-cased field name, and maps cells to fields through the column lines. DataGrid wraps the
 * model in a QTableView: it rebuilds spans on every reset, insert or remove, selects whole records
 * when read-only, and moves along an Enter order when editable. GridDelegate edits a cell with a
 * kit LineEdit and turns Enter into commit plus DataGrid::enterPressed. GridHeader paints group
 * titles in a band above the column titles, and GridTotals paints totals in a bottom viewport
 * margin that DataGrid::updateGeometries reserves.
 */
#include "widgets/Grid.h"
#include "widgets/Field.h"
#include "widgets/Kit.h"
#include "widgets/NumberMask.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QRegularExpressionValidator>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {
// Default background of even records (0, 2, …); odd records get no background color.
const QColor kTint(254, 252, 186);

// Accepts both the main Return key and the keypad Enter.
bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }
} // namespace

// ---------------------------------------------------------------------------
// GridModel

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent)
    , rowColor_([](int record) { return record % 2 == 0 ? kTint : QColor(); })
{
}

void GridModel::setColumns(const QList<GridColumn>& line1, const QList<GridColumn>& line2)
{
    QList<QList<GridColumn>> lines{line1};
    // An empty second line leaves one-line records.
    if (!line2.isEmpty())
        lines << line2;
    setLines(lines);
}

// Resets the model. columns_ becomes the widest line, and each named field is lower-cased and
// given a slot. fields_ keeps the slots it already had, so the value lists of loaded records still
// line up.
void GridModel::setLines(const QList<QList<GridColumn>>& lines)
{
    beginResetModel();
    lines_ = lines;
    columns_ = 0;
    for (QList<GridColumn>& list : lines_) {
        columns_ = std::max(columns_, int(list.size()));
        for (GridColumn& c : list) {
            c.field = c.field.toLower();
            if (!c.field.isEmpty())
                fieldIndex(c.field, true);
        }
    }
    endResetModel();
}

const GridColumn* GridModel::cell(int line, int column) const
{
    if (line < 0 || line >= lines_.size())
        return nullptr;
    const QList<GridColumn>& list = lines_.at(line);
    // A column with an empty field marks an empty place in its line. It yields null like an
    // out-of-range position, which the span layout and the title and totals code rely on.
    if (column < 0 || column >= list.size() || list.at(column).field.isEmpty())
        return nullptr;
    return &list.at(column);
}

// Slots are numbered in order of first appearance, so existing records keep their positions.
// Without create, an unknown field gives -1.
int GridModel::fieldIndex(const QString& field, bool create)
{
    const QString key = field.toLower();
    auto it = fields_.constFind(key);
    if (it != fields_.constEnd())
        return it.value();
    if (!create)
        return -1;
    const int i = int(fields_.size());
    fields_.insert(key, i);
    return i;
}

// Maps each result column to a slot, creating missing ones. For example, with slots {a:0, b:1} and
// columns ["B", "C"], target is [1, 2], width is 3, and a row (x, y) becomes [null, x, y]. Each
// row must hold at least as many values as there are columns.
void GridModel::load(const Rows& rows)
{
    beginResetModel();
    records_.clear();
    QList<int> target;
    for (const QString& c : rows.columns)
        target << fieldIndex(c, true);
    const int width = int(fields_.size());
    records_.reserve(rows.size());
    for (const QVariantList& r : rows.data) {
        QVariantList rec(width);
        for (int i = 0; i < target.size(); ++i)
            rec[target.at(i)] = r.at(i);
        records_ << rec;
    }
    endResetModel();
}

void GridModel::clear()
{
    beginResetModel();
    records_.clear();
    endResetModel();
}

int GridModel::append()
{
    const int record = size();
    // A record's view rows run from record * lines() to record * lines() + lines() - 1. For
    // example, the fourth record of a two-line grid takes rows 6 and 7.
    beginInsertRows({}, record * lines(), record * lines() + lines() - 1);
    records_ << QVariantList(fields_.size());
    endInsertRows();
    return record;
}

int GridModel::insert(int record)
{
    // Out-of-range positions insert at the start or the end.
    record = std::clamp(record, 0, size());
    beginInsertRows({}, record * lines(), record * lines() + lines() - 1);
    records_.insert(record, QVariantList(fields_.size()));
    endInsertRows();
    return record;
}

void GridModel::remove(int record)
{
    // Out-of-range records are ignored.
    if (record < 0 || record >= size())
        return;
    beginRemoveRows({}, record * lines(), record * lines() + lines() - 1);
    records_.removeAt(record);
    endRemoveRows();
}

QVariant GridModel::value(int record, const QString& field) const
{
    if (record < 0 || record >= size())
        return {};
    const int i = fields_.value(field.toLower(), -1);
    const QVariantList& rec = records_.at(record);
    // A record created before a slot existed can be shorter than fields_, so a missing slot reads
    // as null, like an unknown field.
    return i < 0 || i >= rec.size() ? QVariant() : rec.at(i);
}

QString GridModel::text(int record, const QString& field) const { return Sql::textOf(value(record, field)); }

// Null counts as 0; string values go through ParseNumber, so text with separators still sums.
double GridModel::number(int record, const QString& field) const
{
    const QVariant v = value(record, field);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return ParseNumber(v.toString());
    return v.toDouble();
}

void GridModel::setValue(int record, const QString& field, const QVariant& v)
{
    if (record < 0 || record >= size())
        return;
    const int i = fieldIndex(field, true);
    QVariantList& rec = records_[record];
    // A field new since this record was created makes the record grow to the current slot count.
    if (rec.size() <= i)
        rec.resize(fields_.size());
    rec[i] = v;
    // Reports every line of the record, because the background and the spans are per record.
    emit dataChanged(index(record * lines(), 0), index(record * lines() + lines() - 1, columnCount() - 1));
}

double GridModel::sum(const QString& field) const
{
    // Accumulates in long double to limit rounding over many rows.
    long double total = 0;
    for (int r = 0; r < size(); ++r)
        total += number(r, field);
    return double(total);
}

void GridModel::sortBy(const QString& field, Qt::SortOrder order)
{
    const int i = fields_.value(field.toLower(), -1);
    if (i < 0)
        return;
    const auto at = [i](const QVariantList& rec) { return i < rec.size() ? rec.at(i) : QVariant(); };
    const auto numeric = [](const QVariant& v) {
        const int t = v.typeId();
        return t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Float;
    };
    beginResetModel();
    // Descending order swaps the operands instead of reversing the result, so stable_sort keeps
    // equal records in their original order both ways. Two numbers compare numerically; anything
    // else compares as text, where "10" sorts before "9".
    std::stable_sort(records_.begin(), records_.end(), [&](const QVariantList& a, const QVariantList& b) {
        const QVariant va = at(order == Qt::AscendingOrder ? a : b);
        const QVariant vb = at(order == Qt::AscendingOrder ? b : a);
        if (numeric(va) && numeric(vb))
            return va.toDouble() < vb.toDouble();
        return Sql::textOf(va) < Sql::textOf(vb);
    });
    endResetModel();
}

void GridModel::setRowColor(std::function<QColor(int)> color)
{
    rowColor_ = std::move(color);
    // Only the background role is reported as changed.
    if (size() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

QString GridModel::fieldAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    const GridColumn* c = cell(lineOf(index.row()), index.column());
    return c ? c->field : QString();
}

// Scans line by line, left to right, and returns the first cell showing the field; a field not
// shown in the grid gives an invalid index.
QModelIndex GridModel::indexOf(int record, const QString& field) const
{
    const QString f = field.toLower();
    for (int line = 0; line < lines(); ++line)
        for (int col = 0; col < columnCount(); ++col)
            if (const GridColumn* c = cell(line, col); c && c->field == f)
                return index(record * lines() + line, col);
    return {};
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : size() * lines(); }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int record = recordOf(index.row());
    // The color is looked up by record, so every line of a record shares it; an invalid color
    // returns no background.
    if (role == Qt::BackgroundRole) {
        const QColor c = rowColor_ ? rowColor_(record) : QColor();
        return c.isValid() ? QVariant(c) : QVariant();
    }
    const GridColumn* c = cell(lineOf(index.row()), index.column());
    if (!c)
        return {};
    const QVariant v = value(record, c->field);
    switch (role) {
    case Qt::DisplayRole:
        if (c->mask.isEmpty())
            return Sql::textOf(v);
        // A masked column shows null or an empty string as blank, not as a formatted 0.
        return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())
            ? QString()
            : FormatNumber(number(record, c->field), c->mask);
    case Qt::EditRole:
        if (c->mask.isEmpty() || v.isNull())
            return Sql::textOf(v);
        // Editing uses up to 15 significant digits, so the editor holds the stored value and not
        // the display rounding of the mask.
        return QString::number(number(record, c->field), 'g', 15);
    case Qt::TextAlignmentRole:
        return int((c->mask.isEmpty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const GridColumn* c = cell(lineOf(index.row()), index.column());
    if (!c)
        return false;
    QString text = value.toString();
    if (c->mask.isEmpty()) {
        if (c->upper)
            text = text.toUpper();
        if (c->maxLength > 0)
            text.truncate(c->maxLength);
        const int record = recordOf(index.row());
        // The fields in clears are emptied only when the text really changes, before the new value
        // is stored.
        if (text != this->text(record, c->field))
            for (const QString& f : c->clears)
                setValue(record, f, QVariant());
        setValue(record, c->field, text);
        return true;
    }
    bool ok = false;
    const double d = ParseNumber(text, &ok);
    // Text that does not parse rejects the edit and leaves the stored value.
    if (!ok)
        return false;
    // Blank input stores null rather than 0, so the cell shows empty.
    setValue(recordOf(index.row()), c->field, text.trimmed().isEmpty() ? QVariant() : QVariant(d));
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn* c = cell(lineOf(index.row()), index.column());
    // A cell is editable only while the grid is editable and its column allows it.
    if (editable_ && c && c->editable)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        // The titles of the column's cells, one line each, down to its last cell.
        QString title = section < lines_.value(0).size() ? lines_.at(0).at(section).title : QString();
        int last = 0;
        for (int line = 1; line < lines(); ++line)
            if (cell(line, section))
                last = line;
        for (int line = 1; line <= last; ++line)
            title += u'\n' + (cell(line, section) ? cell(line, section)->title : QString());
        return title;
    }
    return {};
}

void GridModel::setEditable(bool on)
{
    if (editable_ == on)
        return;
    // Returns early when unchanged; otherwise every cell is reported so the views re-read the
    // flags.
    editable_ = on;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// ---------------------------------------------------------------------------
// Editing: a kit line edit per cell (its contents selected whenever it gets
// the focus); Enter commits it and runs the column's handler.

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid)
        : QStyledItemDelegate(grid)
        , grid_(grid)
    {
    }

    QWidget* openEditor() const { return open_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // open_ records the editor so DataGrid::setEditable can commit it. Masked columns get the
        // same number pattern as a Number Field.
        auto* edit = new LineEdit(parent);
        open_ = edit;
        edit->setFrame(false);
        const GridModel* m = grid_->rows();
        if (const GridColumn* c = m->cell(m->lineOf(index.row()), index.column())) {
            if (c->maxLength > 0)
                edit->setMaxLength(c->maxLength);
            if (!c->mask.isEmpty()) {
                edit->setAlignment(Qt::AlignRight);
                edit->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("-?[0-9,]*\\.?[0-9]*")), edit));
            }
            if (c->upper)
                QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
                    const int pos = edit->cursorPosition();
                    edit->setText(t.toUpper());
                    edit->setCursorPosition(pos);
                });
        }
        return edit;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* editor = qobject_cast<QWidget*>(o);
        // Enter commits the editor, closes it and only then runs enterPressed, so the handler sees
        // the stored value; returning true keeps Enter from reaching the view.
        if (editor && e->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(e))) {
            Kit::commitInput(editor);
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            grid_->enterPressed();
            return true;
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    DataGrid* grid_;
    mutable QPointer<QWidget> open_;
};

// The column titles, with a band of group titles over them when the grid
// has column groups.
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
    {
    }

    void setGroups(const QList<GridGroup>& groups)
    {
        groups_ = groups;
        // The band is one text line plus 8 pixels high, or 0 without groups.
        band_ = groups_.isEmpty() ? 0 : fontMetrics().height() + 8;
        if (count() > 0)
            headerDataChanged(Qt::Horizontal, 0, count() - 1); // the height is measured again
        updateGeometry();
        viewport()->update();
    }

    QRect groupRect(int i) const
    {
        if (i < 0 || i >= groups_.size())
            return {};
        // The group covers the shown sections from first to last, clamped to existing ones; hidden
        // sections add no width and a group with nothing shown gets an empty rect.
        const int first = std::max(0, groups_.at(i).first);
        const int last = std::min(count() - 1, groups_.at(i).last);
        int width = 0;
        for (int c = first; c <= last; ++c)
            if (!isSectionHidden(c))
                width += sectionSize(c);
        if (width <= 0)
            return {};
        return QRect(sectionViewportPosition(first), 0, width, band_);
    }

protected:
    QSize sectionSizeFromContents(int logical) const override
    {
        QSize s = QHeaderView::sectionSizeFromContents(logical);
        // Every section grows by the band height, so the header is tall enough for the band.
        s.rheight() += band_;
        return s;
    }

    void paintSection(QPainter* p, const QRect& rect, int logical) const override
    {
        // Grouped sections paint below the band; ungrouped ones fill the full height under it.
        QHeaderView::paintSection(p, grouped(logical) ? rect.adjusted(0, band_, 0, 0) : rect, logical);
    }

    // The groups are drawn after the base sections, over the band, with the header style's own
    // control.
    void paintEvent(QPaintEvent* e) override
    {
        QHeaderView::paintEvent(e);
        if (band_ == 0)
            return;
        QPainter p(viewport());
        for (int i = 0; i < groups_.size(); ++i) {
            const QRect r = groupRect(i);
            if (r.isEmpty())
                continue;
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.rect = r;
            opt.text = groups_.at(i).title;
            opt.textAlignment = Qt::AlignCenter;
            opt.position = QStyleOptionHeader::Middle;
            style()->drawControl(QStyle::CE_Header, &opt, &p, this);
        }
    }

    // A click on a group title neither sorts nor resizes.
    void mousePressEvent(QMouseEvent* e) override
    {
        if (!inBand(e))
            QHeaderView::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (!inBand(e))
            QHeaderView::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (!inBand(e))
            QHeaderView::mouseDoubleClickEvent(e);
    }

private:
    bool grouped(int logical) const
    {
        return std::any_of(groups_.begin(), groups_.end(),
                           [logical](const GridGroup& g) { return logical >= g.first && logical <= g.last; });
    }
    bool inBand(const QMouseEvent* e) const
    {
        // Only a press above a grouped section counts as a band hit; above an ungrouped section it
        // reaches the column title.
        if (band_ == 0 || e->position().y() >= band_)
            return false;
        return grouped(logicalIndexAt(e->position().toPoint()));
    }

    QList<GridGroup> groups_;
    int band_ = 0;
};

// The totals line, painted under the rows in the grid's bottom margin.
class GridTotals : public QWidget {
public:
    explicit GridTotals(DataGrid* grid)
        : QWidget(grid)
        , grid_(grid)
    {
        setObjectName(grid->objectName() + QStringLiteral("_totals"));
        QFont f = font();
        f.setBold(true);
        setFont(f);
    }
    // One footer line per record line, so the footer's lines line up with the lines of the cells.
    int lineHeight() const { return fontMetrics().height() + 6; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(232, 232, 232));
        p.setPen(QColor(160, 160, 160));
        p.drawLine(0, 0, width(), 0);
        p.setPen(palette().color(QPalette::WindowText));
        const GridModel* m = grid_->rows();
        // With no title, titled starts true and no title is drawn.
        bool titled = grid_->totalsTitle().isEmpty();
        for (int col = 0; col < m->columnCount(); ++col) {
            if (grid_->isColumnHidden(col))
                continue;
            const int x = grid_->columnViewportPosition(col);
            const int w = grid_->columnWidth(col);
            bool figures = false;
            for (int line = 0; line < m->lines(); ++line) {
                const GridColumn* c = m->cell(line, col);
                if (!c)
                    continue;
                const QString t = grid_->totalText(c->field);
                if (t.isEmpty())
                    continue;
                figures = true;
                // Each total is drawn on the line of its cell and aligned like the cell: masked
                // columns to the right.
                const QRect r(x + 4, line * lineHeight(), w - 8, lineHeight());
                p.drawText(r, (c->mask.isEmpty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, t);
            }
            if (!titled) {
                // The title goes into the first shown column, unless it has figures.
                titled = true;
                if (!figures)
                    p.drawText(QRect(x + 4, 0, w - 8, lineHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                               grid_->totalsTitle());
            }
        }
    }

private:
    DataGrid* grid_;
};

// ---------------------------------------------------------------------------
// DataGrid

DataGrid::DataGrid(const QString& name, QWidget* parent)
    : QTableView(parent)
    , model_(new GridModel(this))
    , header_(new GridHeader(this))
{
    Kit::watchInput();
    setObjectName(name);
    setHorizontalHeader(header_);
    setModel(model_);
    delegate_ = new GridDelegate(this);
    setItemDelegate(delegate_);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Starts read-only: row selection and no edit triggers.
    setEditable(false);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            emit recordClicked(model_->recordOf(i.row()));
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        const int record = i.isValid() ? model_->recordOf(i.row()) : -1;
        // In a read-only, single-selection, multi-line grid, row selection covers only one line,
        // so moving the current cell reselects the whole record.
        if (!editable() && !multi_ && record >= 0 && model_->lines() > 1)
            selectRecord(record);
        // Moving between the lines or cells of the same record emits nothing.
        if (record != lastRecord_) {
            lastRecord_ = record;
            emit currentRecordChanged(record);
        }
    });
    // Repaints the totals when data, scrolling or column widths change.
    const auto changed = [this] {
        if (totals_)
            totals_->update();
    };
    connect(model_, &QAbstractItemModel::modelReset, this, [this, changed] {
        // Reset to -1 so that the next current-cell change after a reset always emits.
        lastRecord_ = -1;
        layoutRecords();
        changed();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this, changed] {
        layoutRecords();
        changed();
    });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this, changed] {
        layoutRecords();
        changed();
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, changed);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, changed);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, changed);
}

void DataGrid::setColumns(const QList<GridColumn>& line1, const QList<GridColumn>& line2)
{
    QList<QList<GridColumn>> lines{line1};
    if (!line2.isEmpty())
        lines << line2;
    setLines(lines);
}

void DataGrid::setLines(const QList<QList<GridColumn>>& lines)
{
    model_->setLines(lines);
    for (int col = 0; col < model_->columnCount(); ++col)
        for (const QList<GridColumn>& line : lines)
            if (col < line.size()) {
                // A column's width comes from the first line that reaches that column, even a
                // placeholder cell.
                setColumnWidth(col, line.at(col).width);
                break;
            }
    // Reapplied so the footer height follows the new number of lines.
    setTotalsLine(totals_ && !totals_->isHidden(), totalsTitle_);
    layoutRecords();
}

void DataGrid::setColumnGroups(const QList<GridGroup>& groups)
{
    header_->setGroups(groups);
    updateGeometries();
}

QRect DataGrid::columnGroupRect(int group) const { return header_->groupRect(group); }

void DataGrid::setMultiSelection(bool on)
{
    multi_ = on;
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> DataGrid::selectedRecords() const
{
    QList<int> records;
    if (!selectionModel())
        return records;
    // A record has many selected indexes, so the list is sorted and duplicates are removed.
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        records << model_->recordOf(i.row());
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    return records;
}

void DataGrid::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const int n = model_->lines();
    if (editable() || n < 2 || !selectionModel()) {
        QTableView::setSelection(rect, command);
        return;
    }
    // Read-only multi-line grids widen any selection rectangle to whole records. For example, with
    // 2 lines, a click on row 3 is record 1 and selects rows 2–3 across all columns.
    const QModelIndex a = indexAt(QPoint(std::min(rect.left(), rect.right()), std::min(rect.top(), rect.bottom())));
    const QModelIndex b = indexAt(QPoint(std::max(rect.left(), rect.right()), std::max(rect.top(), rect.bottom())));
    if (!a.isValid() || !b.isValid())
        return;
    const int first = model_->recordOf(std::min(a.row(), b.row()));
    const int last = model_->recordOf(std::max(a.row(), b.row()));
    selectionModel()->select(
        QItemSelection(model_->index(first * n, 0), model_->index(last * n + n - 1, model_->columnCount() - 1)),
        command);
}

void DataGrid::load(const Rows& rows)
{
    model_->load(rows);
    // The first record becomes current after loading.
    if (model_->size() > 0)
        setCurrentRecord(0);
}

int DataGrid::currentRecord() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() && model_->size() > 0 ? model_->recordOf(i.row()) : -1;
}

QString DataGrid::currentField() const { return model_->fieldAt(currentIndex()); }

void DataGrid::setCurrentRecord(int record, const QString& field)
{
    if (record < 0 || record >= model_->size())
        return;
    QModelIndex i = field.isEmpty() ? QModelIndex() : model_->indexOf(record, field);
    if (!i.isValid())
        i = model_->index(record * model_->lines(), std::max(0, currentIndex().column()));
    // A record just appended is not laid out yet: without this the scroll
    // range ends above it and the record stays (partly) under the bottom.
    executeDelayedItemsLayout();
    setCurrentIndex(i);
    // Every line of the record in view, its first line last so that a record
    // taller than the view shows its top.
    const int first = record * model_->lines();
    scrollTo(model_->index(first + model_->lines() - 1, i.column()));
    scrollTo(model_->index(first, i.column()));
    if (!editable())
        selectRecord(record);
}

void DataGrid::selectRecord(int record)
{
    // Selects every line and column of the record; the record must exist.
    const int first = record * model_->lines();
    selectionModel()->select(QItemSelection(model_->index(first, 0),
                                            model_->index(first + model_->lines() - 1, model_->columnCount() - 1)),
                             QItemSelectionModel::ClearAndSelect);
}

void DataGrid::setEditable(bool on)
{
    // A cell being typed into keeps what was typed.
    if (QWidget* editor = delegate_->openEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    model_->setEditable(on);
    // Editable grids select single cells; read-only grids select rows.
    setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    setEditTriggers(on ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::EditKeyPressed
                       : QAbstractItemView::NoEditTriggers);
    if (!on && currentRecord() >= 0)
        selectRecord(currentRecord());
}

void DataGrid::setEnterOrder(const QStringList& fields)
{
    enterOrder_.clear();
    // Lower-cased to match the stored field names.
    for (const QString& f : fields)
        enterOrder_ << f.toLower();
}

QStringList DataGrid::enterOrder() const
{
    if (!enterOrder_.isEmpty())
        return enterOrder_;
    // The default order is each editable cell, line by line, left to right.
    QStringList order;
    for (int line = 0; line < model_->lines(); ++line)
        for (int col = 0; col < model_->columnCount(); ++col)
            if (const GridColumn* c = model_->cell(line, col); c && c->editable)
                order << c->field;
    return order;
}

void DataGrid::keyPressEvent(QKeyEvent* e)
{
    // While a cell editor is open, Enter is handled by the delegate's event filter.
    if (isEnter(e) && state() != QAbstractItemView::EditingState) {
        if (editable())
            enterPressed();
        else
            emit recordActivated(currentRecord());
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void DataGrid::enterPressed()
{
    Kit::commitInput();
    const int record = currentRecord();
    const QString field = currentField();
    if (record < 0)
        return;
    const QModelIndex at = model_->indexOf(record, field);
    const GridColumn* c = at.isValid() ? model_->cell(model_->lineOf(at.row()), at.column()) : nullptr;
    // The column handler returns how many places to move. A failing handler counts as 0 and stays
    // in the cell; without a handler the move is 1.
    int cells = 1;
    if (c && c->onEnter) {
        const auto handler = c->onEnter;
        if (!Kit::guarded(this, [&] { cells = handler(record); }))
            cells = 0;
    }
    moveOn(cells);
}

void DataGrid::moveOn(int cells)
{
    const int record = currentRecord();
    if (cells <= 0 || record < 0)
        return;
    const QStringList order = enterOrder();
    // For example, from the second field of order with cells 1, the target is the third field. A
    // current field not in the order gives -1 + 1, the first field. A target past the end leaves
    // the focus in place.
    const int target = int(order.indexOf(currentField())) + cells;
    if (target >= 0 && target < order.size())
        setCurrentIndex(model_->indexOf(record, order.at(target)));
}

void DataGrid::setTotalsLine(bool on, const QString& title)
{
    totalsTitle_ = title;
    // The widget is created on first use and is only shown or hidden after that; updateGeometries
    // resizes the margin.
    if (on && !totals_)
        totals_ = new GridTotals(this);
    if (totals_)
        totals_->setVisible(on);
    updateGeometries();
}

void DataGrid::setTotal(const QString& field, std::function<double()> compute)
{
    // A formula for a field takes precedence over its column's sum flag.
    totalFormulas_.insert(field.toLower(), std::move(compute));
    if (totals_)
        totals_->update();
}

QString DataGrid::totalText(const QString& field) const
{
    const QString f = field.toLower();
    const GridColumn* c = nullptr;
    for (int line = 0; line < model_->lines() && !c; ++line)
        for (int col = 0; col < model_->columnCount() && !c; ++col)
            if (const GridColumn* x = model_->cell(line, col); x && x->field == f)
                c = x;
    if (!c)
        return {};
    // Uses the first cell showing the field; totalMask, when set, replaces the cell mask.
    const QString mask = c->totalMask.isEmpty() ? c->mask : c->totalMask;
    const auto formula = totalFormulas_.constFind(f);
    if (formula != totalFormulas_.constEnd())
        return FormatNumber(formula.value()(), mask);
    return c->sum ? FormatNumber(model_->sum(f), mask) : QString();
}

void DataGrid::setTitleClick(std::function<void(const QString&)> handler) { titleClick_ = std::move(handler); }

void DataGrid::titleClicked(int section)
{
    // Only the first two lines are searched for the clicked column's cell.
    const GridColumn* c = model_->cell(0, section);
    if (!c)
        c = model_->cell(1, section);
    if (!c)
        return;
    if (titleClick_) {
        titleClick_(c->field);
        return;
    }
    // A second click on the same section toggles the direction; any other section starts
    // ascending.
    sortOrder_ = section == sortSection_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                             : Qt::AscendingOrder;
    sortSection_ = section;
    model_->sortBy(c->field, sortOrder_);
    if (model_->size() > 0)
        setCurrentRecord(0);
}

void DataGrid::layoutRecords()
{
    clearSpans();
    const int n = model_->lines();
    // One-line grids need no spans.
    if (n < 2)
        return;
    const int cols = model_->columnCount();
    // The spans of one record (the same for every record): each cell reaches
    // down over the empty places under it; then a cell of one line reaches
    // right over the empty places of its line whose column has a cell on
    // another line.
    struct Span {
        int line, col, rows, cols;
    };
    QList<Span> spans;
    QList<QList<bool>> taken(n, QList<bool>(cols, false));
    QList<QList<int>> down(n, QList<int>(cols, 0));
    for (int col = 0; col < cols; ++col)
        for (int line = 0; line < n; ++line) {
            if (!model_->cell(line, col))
                continue;
            int rows = 1;
            while (line + rows < n && !model_->cell(line + rows, col))
                taken[line + rows++][col] = true;
            taken[line][col] = true;
            down[line][col] = rows;
        }
    const auto used = [&](int col) {
        for (int line = 0; line < n; ++line)
            if (model_->cell(line, col))
                return true;
        return false;
    };
    for (int line = 0; line < n; ++line)
        for (int col = 0; col < cols; ++col) {
            if (!model_->cell(line, col))
                continue;
            int across = 1;
            if (down[line][col] == 1)
                while (col + across < cols && !taken[line][col + across] && used(col + across))
                    taken[line][col + across++] = true;
            if (down[line][col] > 1 || across > 1)
                spans << Span{line, col, down[line][col], across};
        }
    // The same spans are set at each record's first row.
    for (int record = 0; record < model_->size(); ++record)
        for (const Span& s : std::as_const(spans))
            setSpan(record * n + s.line, s.col, s.rows, s.cols);
}

void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // The footer needs lineHeight × lines pixels; the bottom margin is changed only when it
    // differs.
    const int footer = totals_ && !totals_->isHidden() ? totals_->lineHeight() * model_->lines() : 0;
    const QMargins m = viewportMargins();
    if (m.bottom() != footer)
        setViewportMargins(m.left(), m.top(), m.right(), footer);
    placeTotals();
}

void DataGrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    placeTotals();
}

void DataGrid::placeTotals()
{
    if (!totals_ || totals_->isHidden())
        return;
    const QRect v = viewport()->geometry();
    // Placed just below the viewport, inside the reserved margin, as wide as the viewport.
    totals_->setGeometry(v.x(), v.bottom() + 1, v.width(), totals_->lineHeight() * model_->lines());
    totals_->update();
}
