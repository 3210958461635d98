#pragma once
// The period reports window ("출 력"): two dates, for some reports a staff
// member or a spec, and the output; the menu item chooses the report
// (ReportKind) and the book (BookMode).
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class ReportOutputChoice;

class Tgiganprn_f : public QDialog {
    Q_OBJECT
public:
    // Reads session().ReportKind and session().BookMode.
    explicit Tgiganprn_f(QWidget* parent = nullptr);

    // The report kinds this window prints, and their templates.
    static const QList<int>& kinds();
    static QString templateOf(int kind);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void codeEntered();
    void run();

    int kind_;
    int book_;
    QLabel* tit_label;
    QLineEdit* edt_rule;
    QLabel* lab_kandr;
    QLineEdit* hy01;
    QLineEdit* hy02;
    ReportOutputChoice* chul_gubun;
    QPushButton* okbtn;
};
