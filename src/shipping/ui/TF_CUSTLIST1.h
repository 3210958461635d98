#pragma once
// The time-slot window (시간대별 출하현황): every load of one day's orders,
// latest first, with the day's shipped quantity and number of loads without
// the returned ones, and the time-slot journal (preview or print).
#include <QDialog>

class DataGrid;
class Field;
class QComboBox;
class QLabel;

class TF_CUSTLIST1 : public QDialog {
    Q_OBJECT
public:
    explicit TF_CUSTLIST1(QWidget* parent = nullptr);
    DataGrid* grid() const { return grid_; }

    // Reads the loads of the day in first_date.
    void search();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool dayValid();
    void print(bool preview);

    QComboBox* kind_;
    Field* first_date;
    DataGrid* grid_;
    QLabel* shipped_;
    QLabel* loads_;
};
