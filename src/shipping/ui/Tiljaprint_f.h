#pragma once
// The day window of the daily journals ("출 력"): a day, the output choice
// and OK print the journal of the session's ReportKind:
//   1 daily receivables (qr_misu_f1, caption "일일 미수금 현황"),
//   3 sales and deposits journal (qr_ilmastipkum_f), 4 combined sales
//   journal (qr_ilji_f), 5 truck operation (TFrm_CarPrint1),
//   6 public-procurement contracts (qr_kwanlist_f).
// With ReportKind 2 it is the daily shipment closing ("출하 마감"): a day, OK,
// the closing password, and the day's orders become its sales rows.
#include <QDialog>
#include <QString>

class Field;
class ReportOutputChoice;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class Tiljaprint_f : public QDialog {
    Q_OBJECT
public:
    // The kind is the session's ReportKind when the window is made.
    explicit Tiljaprint_f(QWidget* parent = nullptr);

    int reportKind() const { return kind_; }
    // The report a kind prints; empty for the closing and unknown kinds.
    static QString reportOf(int kind);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void okbtnClick();
    void close_day();
    void printJournal();

    int kind_;
    Field* hy01_;
    QPushButton* ok_;
    QPushButton* cancel_;
    ReportOutputChoice* chul_gubun_;
    QFrame* passPan_;
    QLineEdit* passEdit_;
    QLabel* result_;
};
