#pragma once
// The month-range selector ("출 력"): a range of months, a range of codes and
// the output; the menu item chooses what it prints (ReportKind) and the book
// (BookMode). Each kind it serves is one line of kinds(): the codes it asks
// for, the report it runs, and whether the zero-balance box shows. With a
// kind not in the table (the cost calculation, 4) the window shows nothing
// and prints nothing.
#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class ReportOutputChoice;
class YearSpin;
class MonthSpin;

class Tulprint_f1 : public QDialog {
    Q_OBJECT
public:
    struct Kind {
        int kind;
        QString caption;               // the window's title
        QString startLabel, endLabel;  // the code range's labels
        int lookup;                    // CodeLookup kind of the code fields
        QString report;                // the registered report it runs
        QString by;                    // its --by value, empty for none
        bool skipZero;                 // CheckBox1 shows and is passed as --skip-zero
        // Reports that take the range as two options: their names, and
        // whether they get the names shown beside the codes (the
        // standards, 규격) instead of the codes. Empty: --range start-end.
        QString fromOption = {}, toOption = {};
        bool rangeByName = false;
    };
    static const QList<Kind>& kinds();
    static QList<int> kindNumbers();
    static const Kind* kindOf(int kind);

    // Reads session().ReportKind and session().BookMode.
    explicit Tulprint_f1(QWidget* parent = nullptr);

    // Whether Enter in the end code set the range (cleared by "&All").
    bool rangeOn() const { return rangeOn_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void activate();
    void codeEntered(QLineEdit* code, QLabel* name, QWidget* next, bool end);
    void allClick();
    void clearClick();
    void run();

    int kind_;
    int book_;
    const Kind* k_;
    bool rangeOn_ = false;
    bool activated_ = false;
    QWidget* Panel1;
    QWidget* Panel2;
    ReportOutputChoice* listgubun;
    QCheckBox* CheckBox1;
    QLabel* startLabel_;
    QLabel* endLabel_;
    QLineEdit* hy04;
    QLabel* hy05;
    QLineEdit* hy06;
    QLabel* hy07;
    YearSpin* hy01;
    MonthSpin* hy02;
    YearSpin* hy10;
    MonthSpin* hy03;
    QPushButton* okbtn;
};
