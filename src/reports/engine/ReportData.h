#pragma once
// What a report prints: its driving rows (a query's result, an in-memory
// table in append order, or nothing) and the labels its code filled.
#include "data/Sql.h"
#include "reports/engine/ReportDefinition.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

// Driving rows held compactly, whatever their number: one 64-bit cell per
// value (a number, a text interned once per table, or null). A million rows
// of a ten-year search take tens of megabytes here, where the same rows as
// `Rows` take gigabytes. Copies share the cells until one of them changes.
// A cell reads back as a QVariant holding a double (every numeric column),
// a QString (every other column, as Sql::textOf gives it) or nothing (null).
class ReportTable {
public:
    ReportTable();
    explicit ReportTable(const QStringList& columns);
    static ReportTable fromRows(const Rows& rows);
    // Runs a select and streams its rows into a table (Sql::forEach): large
    // results never exist as `Rows`. Column names are lower case; an empty
    // result keeps them (its select runs once more to read them). Throws DbError.
    static ReportTable query(const QString& sql, const Sql::Binds& binds = {});

    const QStringList& columns() const;
    bool hasColumns() const { return !columns().isEmpty(); }
    int column(const QString& name) const; // -1 when absent; case-insensitive
    int size() const;
    bool isEmpty() const { return size() == 0; }

    // One row: a value per column in order (missing values are null).
    void append(const QVariantList& values);
    void clear();

    bool isNull(int row, int col) const;
    bool isNumber(int row, int col) const;
    double number(int row, int col) const; // null 0; a text as QString::toDouble
    QString text(int row, int col) const;  // null ""; a number as QVariant gives it
    QVariant value(int row, int col) const;
    // Raw cell: equal cells hold equal values (used to compare group keys fast).
    quint64 cell(int row, int col) const;

private:
    struct Data;
    void detach();
    std::shared_ptr<Data> d_;
};

// One row of the driving data, for sum values, group keys and predicates.
class ReportRow {
public:
    ReportRow(const ReportTable& table, int index) : table_(table), index_(index) {}
    QString text(const QString& column) const;   // absent or null: ""
    double number(const QString& column) const;  // absent or null: 0
    QVariant value(const QString& column) const; // double, QString or null
    int index() const { return index_; }
private:
    const ReportTable& table_;
    int index_;
};

// An in-memory table with a fixed list of fields: text fields hold at most
// their width in bytes of code page 949 (longer text is cut), number fields
// hold a double. Rows come out in the order they were appended. The rows
// are held compactly (a ReportTable): give a large one to a job as
// `job.table = t.table()`; rows() makes a `Rows` copy for small uses.
class MemTable {
public:
    MemTable& text(const QString& name, int widthBytes);
    MemTable& number(const QString& name);
    // A field left out of a row stays empty (prints nothing).
    void append(const QList<QPair<QString, QVariant>>& values);
    void clear();
    int size() const { return table_.size(); }
    const ReportTable& table() const { return table_; }
    const Rows& rows() const;
private:
    QStringList columns_;
    QList<int> widths_; // per field: bytes, or -1 for a number
    ReportTable table_;
    mutable Rows rows_;
    mutable bool rowsValid_ = false;
};

// Labels in the order the code filled them.
class ReportLabels {
public:
    void set(const QString& name, const QString& value);
    void setNumber(const QString& name, double value, const QString& format = QStringLiteral("%.0n"));
    QString value(const QString& name) const;
    bool has(const QString& name) const;
    const QList<QPair<QString, QString>>& items() const { return items_; }
private:
    QList<QPair<QString, QString>> items_;
};

// The labels most reports share: namel (SessionCompanyName), japuml
// (SessionJapum) and iso_seq (the ISO number of session().IsoCode).
void setStandardLabels(ReportLabels& labels);

// Everything one run of a report needs: made fresh for every run.
struct ReportJob {
    ReportDefinition def;
    // The driving rows: `rows` for a small result (Sql::select,
    // MemTable::rows()), or `table` for any size (ReportTable::query,
    // MemTable::table()). When `table` has columns it is used and `rows`
    // is ignored.
    Rows rows;
    ReportTable table;
    ReportLabels labels;
    // Further definitions printed after this one as one document: one
    // preview, one PDF, page numbers running on, one page count. Each part
    // starts on a new page and keeps its own rows, labels, sums and page
    // setup (the font family is the first part's); the exports write the
    // parts one after another.
    std::vector<ReportJob> following;

    ReportJob& append(ReportJob part)
    {
        following.push_back(std::move(part));
        return *this;
    }
};
