#pragma once
// The target windows: one staff member's targets for a year (Tdamdang_f),
// every staff member's month (Tdamdang_ul_f, with its print) and the
// business place's public and private targets (Tcust_yejung_f). Figures and
// saves live in receivables/Targets.
#include <QDialog>

class DataGrid;
class Field;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class Tdamdang_f : public QDialog {
    Q_OBJECT
public:
    explicit Tdamdang_f(QWidget* parent = nullptr);
    DataGrid* grid() const { return DBGrid1; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void startEdit();
    void cancel();
    bool staffEnter();
    void fill();
    void save();

    QSpinBox* yunl;
    Field* hy01;
    QLabel* hy02;
    DataGrid* DBGrid1;
    QPushButton* btn_edit;
    QPushButton* btn_save;
    QPushButton* btn_cancel;
    QPushButton* btn_close;
    QPushButton* btn_month;
};

class Tdamdang_ul_f : public QDialog {
    Q_OBJECT
public:
    explicit Tdamdang_ul_f(QWidget* parent = nullptr);
    DataGrid* grid() const { return DBGrid1; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString month() const;
    void fill();
    void print();

    QSpinBox* yunl;
    QComboBox* ul;
    DataGrid* DBGrid1;
    QPushButton* btn_find;
    QPushButton* btn_print;
    QPushButton* btn_close;
    QString shownMonth_;
};

class Tcust_yejung_f : public QDialog {
    Q_OBJECT
public:
    explicit Tcust_yejung_f(QWidget* parent = nullptr);
    DataGrid* grid() const { return DBGrid1; }

private:
    void fill();
    void save();

    QSpinBox* yunl;
    DataGrid* DBGrid1;
    QPushButton* btn_edit;
    QPushButton* btn_save;
    QPushButton* btn_close;
};
