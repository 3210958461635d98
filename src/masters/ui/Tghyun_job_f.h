#pragma once
// "거래처.현장 담당자 변경작업": moves every site and book row of one staff
// member to another from a date (masters/Reassignment), after one
// confirmation with the counts. Opened modally from the staff window.
#include <QDialog>

class Field;
class QLabel;
class QPushButton;

class Tghyun_job_f : public QDialog {
    Q_OBJECT
public:
    explicit Tghyun_job_f(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool staffEnter(Field* edit, QLabel* name);
    void changeClick();

    Field* edt_jun_man;
    QLabel* first_name;
    Field* edt_hu_man;
    QLabel* next_name;
    Field* edt_ilja;
    QPushButton* btn_change;
    QPushButton* btn_close;
    bool shown_ = false;
};
