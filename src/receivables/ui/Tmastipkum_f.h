#pragma once
// 거래처별 년 판매 및 입금액 현황: one customer and site's year month by
// month (quantity, sales, deposits, balance) and its deposits by kind, from
// the book of the menu item (session().BookMode). Figures come from
// receivables/YearlySales.
#include "receivables/YearlySales.h"

#include <QDialog>

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

class Tmastipkum_f : public QDialog {
    Q_OBJECT
public:
    explicit Tmastipkum_f(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool lookup(QLineEdit* code, QLabel* name, int kind);
    void siteChosen();
    void compute();
    void cancel();
    void clearGrids();

    int book_;
    QSpinBox* yunl;
    QLineEdit *hy01, *hy03;
    QLabel *hy02, *hy04, *hy05, *hy05_1, *hy06;
    QTabWidget* tabs;
    DataGrid *DBGrid1, *DBGrid2;
    QPushButton *btn_cancel, *btn_close;
    YearlySales::Line totals_;
};
