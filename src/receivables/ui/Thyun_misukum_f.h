#pragma once
// The customer overall status (거래처 종합 현황): every receivable holder
// with its balances, turnover days and grade as of the last site statistics
// run; "검색일자" computes the statistics for another day. A double-click
// opens the holder's ledger (Twonjang_f) with the row's figures.
#include <QDialog>

class DataGrid;
class Field;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;

class Thyun_misukum_f : public QDialog {
    Q_OBJECT
public:
    explicit Thyun_misukum_f(QWidget* parent = nullptr);

    DataGrid* grid() const { return RGrid_sin1; }
    // Fills the grid from the stored statistics (the class rule applies).
    void fill();
    // Computes the statistics for the day in edt_date, then fills.
    void recompute();
    // Opens the ledger of a record of the grid.
    void openLedger(int record);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void blinkShow();
    void blinkHide();
    void exportGrid();

    QLabel* date_lab;
    QLabel* tot_kum;
    Field* edt_date;
    QPushButton* sel_btn;
    QPushButton* excel_btn;
    QPushButton* close_btn;
    QTabWidget* PageControl1;
    DataGrid* RGrid_sin1;
    QTimer* showTimer_;
    QTimer* hideTimer_;
    QString ledgerDate_;
    bool red_ = false;
    bool opened_ = false;
};
