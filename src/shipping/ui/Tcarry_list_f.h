#pragma once
// The haulage fee list (운반비 내역): the fee rows of a period, all trucks or
// one, with a silver "합계" row per truck and a "총 합 계" row; adding,
// changing and deleting single fee rows of the searched truck (an extra
// amount, for instance) and the printed list. The haulage fee closing shows
// its result here too (showClosing).
#include "data/Sql.h"

#include <QDialog>

class DataGrid;
class Field;
class ListField;
class QFrame;
class QPushButton;

class Tcarry_list_f : public QDialog {
    Q_OBJECT
public:
    explicit Tcarry_list_f(QWidget* parent = nullptr);

    // The list a closing made (HaulageFees fields, its summary rows
    // included) and the period it closed, which prints until a search.
    void showClosing(const Rows& list, const QString& from, const QString& to);

    enum Mode { Adding = 1, Changing = 2 };

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void openSearch();
    void search();
    void addRow();
    void changeRow();
    void save();
    void cancel();
    void deleteRow();
    void print();
    void browse();
    void setEditing(bool on);
    bool currentIsTotal(int* record = nullptr) const;
    void recompute(int record);
    int enterDate(int record);
    int enterTruck(int record);
    int enterCustomer(int record);
    int enterSite(int record);
    int enterDistance(int record);

    DataGrid* gridhord;
    QFrame* panel_;
    Field* hy01;
    Field* hy02;
    ListField* edt_carnum;
    QPushButton* btnAdd;
    QPushButton* btnChange;
    QPushButton* btnDelete;
    QPushButton* btnSearch;
    QPushButton* btnSave;
    QPushButton* btnCancel;
    QPushButton* btnPrint;
    QPushButton* btnClose;

    Mode mode_ = Adding;
    QString from_, to_;       // the period shown
    QString truck_;           // the truck searched ("" for all)
    int editRecord_ = -1;     // the record being added or changed
    QString keyDate_, keySeq_, keyTruck_; // a changed row's key as read
};
