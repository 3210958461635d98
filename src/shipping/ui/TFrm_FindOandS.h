#pragma once
// The shipment inquiry (출하 내역 보기): the orders of a range of days with
// their planned, shipped and remaining quantity as the plant ships them, the
// filters by order number, customer, site and spec, the range totals, and the
// loads of the chosen order. The window rereads every 60 seconds while it is
// open, keeping the filter and the chosen order; a reread that fails says so
// once and waits for the next reload by hand. Only reads (shipping/ShipmentInquiry).
#include "data/Sql.h"
#include "shipping/ShipmentInquiry.h"

#include <QDialog>

class DataGrid;
class Field;
class ListField;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;

class TFrm_FindOandS : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_FindOandS(QWidget* parent = nullptr);

    DataGrid* orderGrid() const { return rg_suju; }
    DataGrid* loadGrid() const { return DGr_Sell; }
    QTimer* timer() const { return Timer1; }
    ShipmentInquiry::Filter filter() const { return filter_; }

    // "날짜로 모두보기": the whole range without a filter (restarts a paused timer).
    void reloadAll();
    // What the timer runs: the orders again with the filter and the chosen
    // order kept, the totals and the chosen order's loads.
    void refresh();

    // The rows a grid always shows at least.
    static constexpr int MinimumRows = 50;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    bool datesValid(bool quiet = false);
    void fillCombos(bool keepTexts);
    void loadOrders(const QString& keepIlja = QString(), const QString& keepSeq = QString());
    void showTotals();
    void showLoads(int record);
    void applyFilter(ShipmentInquiry::Filter f, const QString& text);
    void comboEntered(int tab);
    void moveDays(int days);
    void exportGrid();
    void openTimeSlots();
    void openSite();
    void openLedger();

    Field* Dtp_First;
    Field* Dtp_Last;
    QTabWidget* tabs_;
    ListField* Cbo[4];
    QLabel* standard_;
    QLabel* planned_;
    QLabel* shipped_;
    DataGrid* rg_suju;
    QLabel* Pnl_Select;
    DataGrid* DGr_Sell;
    QPushButton* ledger_;
    QTimer* Timer1;
    Rows orders_;
    ShipmentInquiry::Filter filter_ = ShipmentInquiry::Filter::None;
    QString filterText_;
    bool filling_ = false;
};
