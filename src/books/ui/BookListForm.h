#pragma once
// The listing of a book search on the screen ("판매조회" Tmastlist_f,
// "입금 조회" Tipkumlist_f): the period, a navigator, the read-only grid with
// its subtotal lines coloured by label, the export to a workbook and close.
#include "books/BookSearch.h"
#include "data/Sql.h"

#include <QDialog>

class DataGrid;

class BookListForm : public QDialog {
    Q_OBJECT
public:
    BookListForm(BookSearch::Kind kind, const QString& from, const QString& to, const Rows& listing,
                 QWidget* parent);
    DataGrid* grid() const { return grid_; }
    // The colour of a line with this label in code_name (invalid: none).
    static QColor lineColour(BookSearch::Kind kind, const QString& label);

private:
    void go(int record);
    DataGrid* grid_;
};

class Tmastlist_f : public BookListForm {
    Q_OBJECT
public:
    Tmastlist_f(const QString& from, const QString& to, const Rows& listing, QWidget* parent = nullptr);
};

class Tipkumlist_f : public BookListForm {
    Q_OBJECT
public:
    Tipkumlist_f(const QString& from, const QString& to, const Rows& listing, QWidget* parent = nullptr);
};
