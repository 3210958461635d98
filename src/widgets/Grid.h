#pragma once
// Grids of the window kit: rows read from the database into the window's
// own model (never a live query), tinted odd rows, whole-row selection while
// browsing (one record, or several), titles that re-sort, column-group
// titles over the column titles, a totals line with its own masks, records
// of several lines and editable cells with an Enter handler per column.
#include "data/Sql.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QTableView>
#include <algorithm>
#include <functional>

// One cell of a grid record. A record may take several lines: each further
// line is a second list of cells, each shown under the cell of the same
// position on the line above. A cell reaches down over the empty places
// under it, then right over the empty places of its line whose column has a
// cell on another line (a wide cell over two narrower ones).
struct GridColumn {
    QString field;         // the row's field (case does not matter); empty: no cell here
    QString title;
    int width = 80;        // pixels (the first line that has the column sets its width)
    QString mask;          // number mask ("#,##0", "#,##0.00", "#,##0.##"); empty: text
    bool editable = false; // typed into while the grid is editable
    int maxLength = 0;     // characters a typed text may hold (0: free)
    bool upper = false;    // typed letters turn upper case
    bool sum = false;      // summed on the totals line
    // The totals line's mask for this column ("%.0n" no decimals, "%.2n"
    // two, or a display mask); empty: the column's own mask.
    QString totalMask;
    // Enter in the cell while editing: returns how many cells to move on
    // (0 stays, 1 the next cell). Without a handler Enter moves one cell on.
    std::function<int(int row)> onEnter;
};

// A title over several neighbouring columns ("거래처코드" over the
// customer, site and spec columns); columns are counted from 0.
struct GridGroup {
    QString title;
    int first = 0, last = 0;
};

// The rows of a grid: each row holds any number of named fields (also ones
// no column shows, such as keys kept for a save).
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    void setColumns(const QList<GridColumn>& line1, const QList<GridColumn>& line2 = {});
    // Records of any number of lines (line 1 first).
    void setLines(const QList<QList<GridColumn>>& lines);
    int lines() const { return std::max(1, int(lines_.size())); }
    const GridColumn* cell(int line, int column) const; // null where there is no cell

    // Rows, by record (a record is one row of data; it takes `lines()` rows of the view).
    int size() const { return int(records_.size()); }
    void load(const Rows& rows);
    void clear();
    int append();                 // an empty record; returns its index
    // An empty record at `record` (0 … size()); the records from there move
    // down by one. Returns its index.
    int insert(int record);
    void remove(int record);
    QVariant value(int record, const QString& field) const;
    QString text(int record, const QString& field) const;  // null reads as ""
    double number(int record, const QString& field) const; // null or text reads as 0
    void setValue(int record, const QString& field, const QVariant& v);
    double sum(const QString& field) const;

    // Stable sort by a field: numbers by value, texts by character codes.
    void sortBy(const QString& field, Qt::SortOrder order = Qt::AscendingOrder);

    // Background of a record; the default tints every other record, starting
    // with the first (RGB 254, 252, 186).
    void setRowColor(std::function<QColor(int record)> color);

    // View rows ↔ records.
    int recordOf(int viewRow) const { return viewRow / lines(); }
    int lineOf(int viewRow) const { return viewRow % lines(); }
    QString fieldAt(const QModelIndex& index) const;
    QModelIndex indexOf(int record, const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setEditable(bool on);
    bool editable() const { return editable_; }

private:
    int fieldIndex(const QString& field, bool create);
    QList<QList<GridColumn>> lines_;
    int columns_ = 0;
    QHash<QString, int> fields_;
    QList<QVariantList> records_;
    std::function<QColor(int)> rowColor_;
    bool editable_ = false;
};

class GridDelegate;
class GridHeader;
class GridTotals;

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(const QString& name, QWidget* parent = nullptr);

    void setColumns(const QList<GridColumn>& line1, const QList<GridColumn>& line2 = {});
    void setLines(const QList<QList<GridColumn>>& lines);
    GridModel* rows() const { return model_; }
    void load(const Rows& rows);

    // Titles over groups of columns, in a band above the column titles; a
    // column in no group has its title over the whole height. A click on a
    // group title does nothing.
    void setColumnGroups(const QList<GridGroup>& groups);
    // Where group i's title is painted, in the horizontal header's coordinates.
    QRect columnGroupRect(int group) const;

    int currentRecord() const; // -1 when there is none
    void setCurrentRecord(int record, const QString& field = {});
    QString currentField() const;

    // Several records selected at once while browsing (Ctrl+click, Shift+click,
    // Shift+arrows); every line of a record is selected with it.
    void setMultiSelection(bool on);
    bool multiSelection() const { return multi_; }
    // The selected records in list order (while browsing with one record
    // selected: the current one).
    QList<int> selectedRecords() const;

    // Browse: whole-row selection, no typing. Editable: cells are typed into
    // and Enter runs the column's handler.
    void setEditable(bool on);
    bool editable() const { return model_->editable(); }

    // The order in which Enter moves through the cells of a record (fields);
    // by default the editable cells of line 1, then those of line 2.
    void setEnterOrder(const QStringList& fields);

    // The totals line under the grid. Columns marked `sum` show the sum of
    // their field in the column's totalMask; setTotal replaces the figure of
    // one field. A title ("합계") shows in the first column when that has no
    // figure of its own.
    void setTotalsLine(bool on, const QString& title = {});
    void setTotal(const QString& field, std::function<double()> compute);
    QString totalText(const QString& field) const;
    QString totalsTitle() const { return totalsTitle_; }

    // A title click re-sorts the rows by the column's field (again: the other
    // way round). A handler replaces that, e.g. to re-read in another order.
    void setTitleClick(std::function<void(const QString& field)> handler);

signals:
    void currentRecordChanged(int record);
    void recordClicked(int record);   // a click on a cell
    void recordActivated(int record); // Enter while browsing (-1 on an empty grid)

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Clicks, Shift+click and Shift+arrows select whole records.
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class GridDelegate;
    void enterPressed();
    void moveOn(int cells);
    QStringList enterOrder() const;
    void titleClicked(int section);
    void layoutRecords();
    void selectRecord(int record);
    void placeTotals();

    GridModel* model_;
    GridDelegate* delegate_;
    GridHeader* header_;
    GridTotals* totals_ = nullptr;
    QString totalsTitle_;
    bool multi_ = false;
    QStringList enterOrder_;
    QHash<QString, std::function<double()>> totalFormulas_;
    std::function<void(const QString&)> titleClick_;
    int sortSection_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    int lastRecord_ = -1;
};
