#pragma once
// The monthly receivables selector ("출 력"): a month, a customer/site range
// (ReportKind 1) or a staff range (2), and the output; prints qr_misu_f2.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class ReportOutputChoice;
class YearSpin;
class MonthSpin;

class Tulprint_f : public QDialog {
    Q_OBJECT
public:
    // Reads session().ReportKind (1 by customer, 2 by staff member).
    explicit Tulprint_f(QWidget* parent = nullptr);

    static QList<int> kindNumbers() { return {1, 2}; }
    // Whether Enter in the end field set the range (cleared by "&All").
    bool rangeOn() const { return rangeOn_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void activate();
    bool lookup(QLineEdit* code, QLabel* name, int kind, const QString& customer = QString());
    void allClick();
    void clearClick();
    void run();

    int kind_;
    bool rangeOn_ = false;
    bool activated_ = false;
    ReportOutputChoice* listgubun;
    QWidget* cust_pan;
    QWidget* dam_pan;
    QLineEdit *hy03, *hy05, *hy07, *hy09, *hy11, *hy13;
    QLabel *hy04, *hy06, *hy08, *hy10, *hy12, *hy14;
    YearSpin* hy01;
    MonthSpin* hy02;
    QPushButton* okbtn;
};
