#pragma once
// The cost inputs of a year (Tsizewonga_f) and one spec's year by month and
// customer class (Tsizemast_f). Figures and saves live in
// receivables/SpecSales.
#include <QDialog>

class DataGrid;
class Field;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class Tsizewonga_f : public QDialog {
    Q_OBJECT
public:
    explicit Tsizewonga_f(QWidget* parent = nullptr);
    DataGrid* grid() const { return DBGrid1; }

private:
    void load();
    void save();

    QSpinBox* yunl;
    DataGrid* DBGrid1;
    QPushButton* btn_edit;
    QPushButton* btn_save;
    QPushButton* btn_cancel;
    QPushButton* btn_close;
};

class Tsizemast_f : public QDialog {
    Q_OBJECT
public:
    // Reads session().BookMode.
    explicit Tsizemast_f(QWidget* parent = nullptr);
    DataGrid* grid() const { return DBGrid1; }
    DataGrid* footer() const { return DBGrid2; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void specEntered();
    void fill();
    void print();

    int book_;
    QSpinBox* yunl;
    Field* hy01;
    QLabel* hy02;
    QLineEdit* hy03;
    DataGrid* DBGrid1;
    DataGrid* DBGrid2;
    QPushButton* btn_print;
    QPushButton* btn_close;
};
