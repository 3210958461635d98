#pragma once
// The customer ledger (거래처 원장) of one receivable holder up to a day:
// every sale and deposit with the running receivable, month and running
// totals; the trading profile with the staff history; the sales by product
// spec with a bar chart.
//
// Opened for the holder and day in session().Ledger (the hand-over): the
// overall status gives its row's figures with it; any other opener sets the
// holder (grcd, code), optionally the names and the day (empty: the day of
// the last site statistics) and leaves `figures` false, and the window
// computes the holder's statistics for that day itself. Everything is
// computed once, when the window first shows.
#include "data/Session.h"
#include "receivables/CustomerLedger.h"

#include <QDialog>

class BarChart;
class DataGrid;
class Field;
class QLabel;
class QPushButton;
class QTabWidget;

class Twonjang_f : public QDialog {
    Q_OBJECT
public:
    explicit Twonjang_f(QWidget* parent = nullptr);

    DataGrid* ledgerGrid() const { return Reg_wonjang; }
    DataGrid* staffGrid() const { return rg_dam; }
    DataGrid* specGrid() const { return reg_tot; }
    BarChart* chart() const { return chart_; }
    QTabWidget* pages() const { return PageControl1; }
    const LedgerHandOver& handOver() const { return h_; }
    const CustomerLedger::Ledger& ledger() const { return ledger_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void compute();
    void showLedger();
    void showProfile();
    void showStaff();
    void showSpecs();
    void customerEntered();
    void siteEntered();
    QLabel* value(const char* name);

    LedgerHandOver h_;
    CustomerLedger::Ledger ledger_;
    QString day_;
    bool opened_ = false;

    Field* edt_grcd;
    QLabel* grcd_name;
    Field* edt_code;
    QLabel* code_name;
    QLabel* wNL_value;
    QLabel* wNumL_value1;
    QLabel* grcd_status;
    QTabWidget* PageControl1;
    DataGrid* Reg_wonjang;
    DataGrid* rg_dam;
    DataGrid* reg_tot;
    BarChart* chart_;
    QPushButton* btn_excel;
    QPushButton* btn_excel2;
    QPushButton* btn_print;
    QPushButton* btn_close;
};
