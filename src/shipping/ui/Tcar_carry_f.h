#pragma once
// The haulage fee closing window (차량운반비): the period, the trucks paid by
// distance or contract (left list) and by the day (right list) with the moves
// between them, the day amount per truck class, and the closing, which writes
// one fee row per load and shows the fee list.
#include "shipping/HaulageClosing.h"

#include <QDialog>

class DataGrid;
class Field;
class QPushButton;
class QTableWidget;

class Tcar_carry_f : public QDialog {
    Q_OBJECT
public:
    explicit Tcar_carry_f(QWidget* parent = nullptr);

    // The result of the last closing run (for the window's message and tests).
    const HaulageClosing::Result& lastResult() const { return last_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    enum Side { Left, Right };
    void loadTrucks();
    void buildDayRates();
    void moveOne(Side from);
    void moveAll(Side from);
    void moveSelected(Side from);
    void moveRecords(Side from, QList<int> records);
    void runClosing();
    bool datesValid();

    Field* DateEdit1;
    Field* DateEdit2;
    DataGrid* gridhord1;
    DataGrid* gridhord2;
    QTableWidget* carry_grid;
    QPushButton* btnClosing;
    bool shown_ = false;
    HaulageClosing::Result last_;
};
