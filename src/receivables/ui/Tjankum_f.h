#pragma once
// 잔액확인: the balances of the holders at a day (one holder, or every
// customer marked for mail) and their confirmation letters, printed straight
// to the printer: the selected holder's, or the whole list's after one
// confirmation.
#include <QDialog>

class DataGrid;
class Field;
class QLabel;
class QLineEdit;
class QPushButton;

class Tjankum_f : public QDialog {
    Q_OBJECT
public:
    explicit Tjankum_f(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool lookup(QLineEdit* code, QLabel* name, int kind);
    void search();
    void printSelected();
    void printAll();

    Field* hy01;
    QLineEdit *hy03, *hy05;
    QLabel *hy04, *hy06;
    DataGrid* DBGrid1;
    QPushButton *findbtn, *prnbtn, *allbtn;
    QString listedDay_; // the day the grid's balances are of
};
