#pragma once
// The truck status window (차량별 운행보기): the loads one truck carried over
// a period, optionally narrowed to customers or sites whose name begins with
// a typed text, with the number of loads, the quantity and the average load.
// Only reads; the rows come from shipping/TruckStatus.
#include "shipping/TruckStatus.h"

#include <QDialog>

class DataGrid;
class Field;
class ListField;
class QLabel;
class LineEdit;
class QTabWidget;

class TFrm_FindCar : public QDialog {
    Q_OBJECT
public:
    // Search modes: the truck only, with the customer name, with the site name.
    enum Mode { TruckOnly = 0, ByCustomer = 1, BySite = 2 };

    explicit TFrm_FindCar(QWidget* parent = nullptr);
    Mode mode() const { return mode_; }
    DataGrid* grid() const { return DBG; }

    // Searches with the current mode.
    void search();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void truckChosen();
    void tabChanged(int index);
    void print();
    bool datesValid();
    TruckStatus::Query query() const;

    Field* Dtp_First;
    Field* Dtp_Last;
    ListField* FCar1;
    QTabWidget* tabs_;
    LineEdit* FCar2;
    LineEdit* FCar3;
    DataGrid* DBG;
    QLabel* count_;
    QLabel* sum_;
    QLabel* average_;
    Mode mode_ = TruckOnly;
    bool filling_ = false;
};
