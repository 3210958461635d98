/*
 * Shows the orders whose order dates fall in a range, from ShipmentInquiry::orders narrowed by
 * filter_ and filterText_. Beside them are the loads of the current order and the range totals of
 * planned and shipped quantity. Four tabbed combos choose the filter (order number, customer,
 * site, spec), and their lists come from ShipmentInquiry::choices for the range. reloadAll clears
 * the filter and reads everything again. While the dialog is shown, a timer rereads every minute
 * and keeps the filter, the chosen order and any text being typed. filling_ is set while the code
 * itself changes the combos or the grid, so their signals start no reads.
 */
#include "shipping/ui/TFrm_FindOandS.h"

#include "masters/ui/THYUNJANG_F.h"
#include "data/Session.h"
#include "reports/ui/Tgareprint_f.h"
#include "reports/ui/GridExport.h"
#include "shipping/ui/TF_CUSTLIST1.h"
#include "widgets/Field.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Filter = ShipmentInquiry::Filter;

// 60 × 1000 ms, so one reread per minute.
constexpr int kRereadMs = 60 * 1000;

QString twoDecimals(double v) { return QLocale(QLocale::Korean, QLocale::SouthKorea).toString(v, 'f', 2); }

QLabel* box(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(110);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The on-screen grid and the export both use these columns, so they match. order_m3 and v_outorder
// are summed in the grid's totals line.
QList<GridColumn> orderColumns()
{
    const QString m3 = QStringLiteral("#,##0.00");
    return {
        {.field = "ilja", .title = QStringLiteral("수주일자"), .width = 84},
        {.field = "seq", .title = QStringLiteral("순번"), .width = 36},
        {.field = "v_inout", .title = QStringLiteral("거래처"), .width = 140},
        {.field = "v_station", .title = QStringLiteral("현장"), .width = 170},
        {.field = "gubun", .title = QStringLiteral("구분"), .width = 40},
        {.field = "remi_code", .title = QStringLiteral("코드"), .width = 44},
        {.field = "v_rule", .title = QStringLiteral("규격"), .width = 76},
        {.field = "order_m3", .title = QStringLiteral("예정량"), .width = 70, .mask = m3, .sum = true},
        {.field = "v_outorder", .title = QStringLiteral("출하량"), .width = 70, .mask = m3, .sum = true},
        {.field = "v_reorder", .title = QStringLiteral("잔량"), .width = 70, .mask = m3},
        {.field = "man_name", .title = QStringLiteral("담당자"), .width = 60},
        {.field = "time_", .title = QStringLiteral("시간"), .width = 46},
        {.field = "memo", .title = QStringLiteral("기   타"), .width = 140},
    };
}

} // namespace

TFrm_FindOandS::TFrm_FindOandS(QWidget* parent)
    : QDialog(parent)
{
    Kit::watchInput();
    setObjectName(QStringLiteral("TFrm_FindOandS"));
    setWindowTitle(QStringLiteral("출하 내역 보기"));

    // Range of order dates.
    Dtp_First = new Field(FieldSpec{.name = QStringLiteral("Dtp_First"), .kind = FieldKind::Date, .width = 10}, this);
    Dtp_Last = new Field(FieldSpec{.name = QStringLiteral("Dtp_Last"), .kind = FieldKind::Date, .width = 10}, this);
    for (Field* f : {Dtp_First, Dtp_Last}) {
        f->installEventFilter(this);
        connect(f, &Field::datePicked, this, [this] { Kit::guarded(this, [this] { reloadAll(); }); });
    }
    auto* dates = new QHBoxLayout;
    Kit::addPeriod(dates, Dtp_First, Dtp_Last);
    auto* hint = new QLabel(QStringLiteral("먼저 출하날짜를 선택하시고 찾고 싶은 구분을 선택하십시요"), this);
    hint->setObjectName(QStringLiteral("hint_label"));
    dates->addWidget(hint);
    dates->addStretch();

    // Filter tabs, one combo each.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    const QStringList titles = {QStringLiteral("수주코드별"), QStringLiteral("거 래 처 별"), QStringLiteral("현  장  별"),
                                QStringLiteral("규격코드별")};
    // Index i is the tab index, the index into fillCombos' lists and the tab argument of
    // comboEntered: 0 number, 1 customer, 2 site, 3 spec. Keys typed into an editable combo go to
    // its line edit, so the filter is installed there.
    for (int i = 0; i < 4; ++i) {
        auto* page = new QWidget(tabs_);
        auto* l = new QHBoxLayout(page);
        Cbo[i] = new ListField(FieldSpec{.name = QStringLiteral("Cbo%1").arg(i), .kind = FieldKind::List,
                                         .editable = true},
                               page);
        // NoInsert keeps Enter from adding the typed text to the list, so each list holds only
        // what choices returned.
        Cbo[i]->setInsertPolicy(QComboBox::NoInsert);
        Cbo[i]->setMinimumWidth(i == 0 ? 80 : 220);
        Cbo[i]->lineEdit()->installEventFilter(this);
        l->addWidget(Cbo[i]);
        if (i == 3) {
            standard_ = box(page, QStringLiteral("edt_standard"));
            standard_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            l->addWidget(standard_);
        }
        l->addStretch();
        tabs_->addTab(page, titles.at(i));
        // Picking an item from the list filters the same way as Enter.
        connect(Cbo[i], &QComboBox::activated, this, [this, i] { comboEntered(i); });
    }
    // The order number filters on any change.
    connect(Cbo[0], &QComboBox::editTextChanged, this, [this] {
        // Every edit filters again: typing "12" calls applyFilter with "1", then with "12".
        // fillCombos changes this text too, which is why filling_ is checked.
        if (!filling_)
            Kit::guarded(this, [this] { applyFilter(Filter::Number, Cbo[0]->currentText().trimmed()); });
    });
    // Switching tabs only moves focus; the current filter stays until an entry is made in another
    // combo.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) { Cbo[i]->setFocus(); });

    // Range totals.
    planned_ = box(this, QStringLiteral("edt_planned"));
    shipped_ = box(this, QStringLiteral("edt_shipped"));
    auto* totals = new QGridLayout;
    totals->addWidget(new QLabel(QStringLiteral("예 정 량"), this), 0, 0);
    totals->addWidget(planned_, 0, 1);
    totals->addWidget(new QLabel(QStringLiteral("출 하 량"), this), 1, 0);
    totals->addWidget(shipped_, 1, 1);

    // Buttons.
    auto* timeSlots = button(this, QStringLiteral("btn_timeslot"), QStringLiteral("시간대별 조회"));
    connect(timeSlots, &QPushButton::clicked, this, [this] { openTimeSlots(); });
    auto* all = button(this, QStringLiteral("btn_all"), QStringLiteral("날짜로 모두보기"));
    connect(all, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { reloadAll(); }); });
    auto* previous = button(this, QStringLiteral("btn_prev"), QStringLiteral("전일"));
    connect(previous, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { moveDays(-1); }); });
    auto* next = button(this, QStringLiteral("btn_next"), QStringLiteral("후일"));
    connect(next, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { moveDays(1); }); });
    auto* excel = button(this, QStringLiteral("btn_excel"), QStringLiteral("엑셀변환"));
    connect(excel, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { exportGrid(); }); });
    ledger_ = button(this, QStringLiteral("btn_ledger"), QStringLiteral("원장"));
    connect(ledger_, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { openLedger(); }); });
    auto* site = button(this, QStringLiteral("btn_site"), QStringLiteral("현장"));
    connect(site, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { openSite(); }); });
    auto* close = button(this, QStringLiteral("clsbtn"), QStringLiteral("닫기"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QGridLayout;
    int n = 0;
    // The buttons are placed in two rows of four: ledger_ is sixth, so n = 5 puts it at row 1,
    // column 1.
    for (QPushButton* b : {timeSlots, all, previous, next, excel, ledger_, site, close})
        buttons->addWidget(b, n / 4, n % 4), ++n;

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(dates);
    left->addWidget(tabs_);
    top->addLayout(left, 1);
    top->addLayout(totals);
    top->addLayout(buttons);

    // Orders, then the chosen order's loads.
    rg_suju = new DataGrid(QStringLiteral("rg_suju"), this);
    rg_suju->setColumns(orderColumns());
    rg_suju->setTotalsLine(true);
    // Record changes caused by loadOrders' own load are ignored; loadOrders calls showLoads itself
    // afterwards.
    connect(rg_suju, &DataGrid::currentRecordChanged, this, [this](int record) {
        if (!filling_)
            Kit::guarded(this, [this, record] { showLoads(record); });
    });
    Pnl_Select = new QLabel(this);
    Pnl_Select->setObjectName(QStringLiteral("Pnl_Select"));
    Pnl_Select->setFrameShape(QFrame::Panel);
    Pnl_Select->setFrameShadow(QFrame::Sunken);
    DGr_Sell = new DataGrid(QStringLiteral("DGr_Sell"), this);
    DGr_Sell->setColumns({
        {.field = "o_otime", .title = QStringLiteral("시  간"), .width = 70},
        {.field = "o_count", .title = QStringLiteral("순  번"), .width = 50},
        {.field = "o_carnum", .title = QStringLiteral("차량코드"), .width = 90},
        {.field = "o_outorder", .title = QStringLiteral("출  하  량"), .width = 80, .mask = QStringLiteral("#,##0.00")},
    });
    DGr_Sell->setMinimumWidth(330);
    DGr_Sell->setMaximumWidth(360);
    auto* loads = new QVBoxLayout;
    loads->addWidget(Pnl_Select);
    loads->addWidget(DGr_Sell, 1);
    auto* grids = new QHBoxLayout;
    grids->addWidget(rg_suju, 1);
    grids->addLayout(loads);

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(grids, 1);
    resize(1280, 720);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer is started in showEvent rather than here, so nothing is reread while the dialog is
    // hidden.
    Timer1->setInterval(kRereadMs);
    connect(Timer1, &QTimer::timeout, this, &TFrm_FindOandS::refresh);

    Dtp_First->setDate(QDate::currentDate());
    Dtp_Last->setDate(QDate::currentDate());
    Kit::guarded(this, [this] { reloadAll(); });
}

void TFrm_FindOandS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Timer1->start();
}

void TFrm_FindOandS::hideEvent(QHideEvent* e)
{
    Timer1->stop();
    QDialog::hideEvent(e);
}

// refresh passes quiet, so the timer never raises a message box each minute while a date is not
// valid.
bool TFrm_FindOandS::datesValid(bool quiet)
{
    if (Dtp_First->date().isValid() && Dtp_Last->date().isValid())
        return true;
    if (!quiet) {
        Messages::info(this, QStringLiteral("날짜를 확인하시오."));
        (Dtp_First->date().isValid() ? Dtp_Last : Dtp_First)->setFocus();
    }
    return false;
}

// With keepTexts false (reloadAll), every combo ends up empty. With true (refresh), each typed
// text is put back over its new list. Index -1 leaves no list item chosen.
void TFrm_FindOandS::fillCombos(bool keepTexts)
{
    const ShipmentInquiry::Choices c = ShipmentInquiry::choices(Dtp_First->value(), Dtp_Last->value());
    const QStringList* lists[4] = {&c.numbers, &c.customers, &c.sites, &c.specs};
    filling_ = true;
    for (int i = 0; i < 4; ++i) {
        // The box being typed into keeps its list until the user is done.
        if (keepTexts && Cbo[i]->lineEdit()->hasFocus())
            continue;
        const QString text = Cbo[i]->currentText();
        Cbo[i]->clear();
        Cbo[i]->addItems(*lists[i]);
        Cbo[i]->setCurrentIndex(-1);
        Cbo[i]->setEditText(keepTexts ? text : QString());
    }
    filling_ = false;
}

// The chosen order is found again by ilja and seq, not by row, because a reread can move it, for
// example from row 3 to row 4 when an earlier order is added. If no order matches, the grid's
// current record after load is used.
void TFrm_FindOandS::loadOrders(const QString& keepIlja, const QString& keepSeq)
{
    orders_ = ShipmentInquiry::orders(Dtp_First->value(), Dtp_Last->value(), filter_, filterText_);
    Rows shown = orders_;
    // Only the grid gets the empty padding rows up to MinimumRows; orders_ keeps the real rows,
    // and the other methods check record numbers against it.
    while (shown.size() < MinimumRows)
        shown.data << QVariantList(shown.columns.size());
    int keep = -1;
    for (int i = 0; i < orders_.size() && !keepSeq.isEmpty(); ++i)
        if (orders_.text(i, "ilja") == keepIlja && orders_.text(i, "seq") == keepSeq)
            keep = i;
    // The current column is saved before load and restored with the record, so the cursor stays in
    // the same column after a reread.
    const QString column = rg_suju->currentField();
    filling_ = true;
    rg_suju->load(shown);
    if (keep >= 0)
        rg_suju->setCurrentRecord(keep, column);
    filling_ = false;
    // Called after filling_ is cleared, because the grid's signal was ignored during the load.
    showLoads(rg_suju->currentRecord());
}

void TFrm_FindOandS::showTotals()
{
    const ShipmentInquiry::Totals t = ShipmentInquiry::totals(Dtp_First->value(), Dtp_Last->value());
    planned_->setText(twoDecimals(t.planned));
    shipped_->setText(twoDecimals(t.shipped));
}

void TFrm_FindOandS::showLoads(int record)
{
    // A padding row, or no current record, clears the label and the loads grid.
    if (record < 0 || record >= orders_.size()) {
        Pnl_Select->clear();
        DGr_Sell->rows()->clear();
        return;
    }
    const QString ilja = orders_.text(record, "ilja");
    const QString seq = orders_.text(record, "seq");
    Pnl_Select->setText(QStringLiteral("수주코드 : ") + seq + QStringLiteral("     날짜 : ") + ilja
                        + QStringLiteral("를 선택"));
    DGr_Sell->load(ShipmentInquiry::loads(ilja, seq));
}

// The order matters: dates are checked, the filter is cleared, the combo lists and the spec text
// are reset, then the orders and the totals are read. The totals take only the dates, so they
// ignore the filter.
void TFrm_FindOandS::reloadAll()
{
    Kit::commitInput();
    if (!datesValid())
        return;
    filter_ = Filter::None;
    filterText_.clear();
    fillCombos(false);
    standard_->clear();
    loadOrders();
    showTotals();
    // A reload by hand takes up the rereading again after a failure.
    if (isVisible() && !Timer1->isActive())
        Timer1->start();
}

// The current order is read before fillCombos and loadOrders replace orders_.
void TFrm_FindOandS::refresh()
{
    if (!datesValid(true))
        return;
    const int record = rg_suju->currentRecord();
    const QString ilja = record >= 0 && record < orders_.size() ? orders_.text(record, "ilja") : QString();
    const QString seq = record >= 0 && record < orders_.size() ? orders_.text(record, "seq") : QString();
    try {
        fillCombos(true);
        loadOrders(ilja, seq);
        showTotals();
    } catch (const DbError& e) {
        // Said once; the next reload by hand starts the rereading again.
        Timer1->stop();
        // An exception can leave filling_ set by fillCombos or loadOrders, so it is cleared here;
        // otherwise the combo and grid signals would stay ignored. Only DbError is caught.
        filling_ = false;
        Messages::error(this, QStringLiteral("출하 내역을 다시 읽지 못했습니다. 자동 갱신을 멈춥니다"
                                             " ('날짜로 모두보기'를 누르면 다시 시작합니다).\n")
                                  + e.message());
    }
}

// Only the orders are read again; the combo lists and the range totals stay as they are.
void TFrm_FindOandS::applyFilter(Filter f, const QString& text)
{
    if (!datesValid())
        return;
    filter_ = f;
    filterText_ = text;
    loadOrders();
}

void TFrm_FindOandS::comboEntered(int tab)
{
    Kit::commitInput(Cbo[tab]);
    const QString text = Cbo[tab]->currentText().trimmed();
    // The order-number tab filters even on an empty text. The other tabs ignore an empty entry and
    // keep the previous filter.
    if (tab == 0) {
        Kit::guarded(this, [&] { applyFilter(Filter::Number, text); });
        return;
    }
    if (text.isEmpty())
        return;
    Kit::guarded(this, [&] {
        // For the spec tab, the spec's standard text is shown next to the combo before the orders
        // are filtered.
        if (tab == 3)
            standard_->setText(ShipmentInquiry::specStandard(text));
        applyFilter(tab == 1 ? Filter::Customer : tab == 2 ? Filter::Site : Filter::Spec, text);
    });
}

// Both dates move by the same number of days, so the length of the range stays the same. reloadAll
// then clears any filter.
void TFrm_FindOandS::moveDays(int days)
{
    if (!datesValid())
        return;
    Dtp_First->setDate(Dtp_First->date().addDays(days));
    Dtp_Last->setDate(Dtp_Last->date().addDays(days));
    reloadAll();
}

// orders_ is loaded into a separate grid, so the export has the same columns as the screen and
// only the real orders.
void TFrm_FindOandS::exportGrid()
{
    // The orders as listed, without the empty rows that fill the grid.
    DataGrid listed(QStringLiteral("rg_suju_export"));
    listed.setColumns(orderColumns());
    listed.load(orders_);
    GridExport::toSpreadsheet(this, *listed.model(), *listed.horizontalHeader(), windowTitle());
}

void TFrm_FindOandS::openTimeSlots()
{
    // The time-slot window opens modally on its own date; this range is not passed to it.
    TF_CUSTLIST1 w(this);
    Kit::execModal(&w);
}

void TFrm_FindOandS::openLedger()
{
    // The statement window as the menu opens it for the ledger statement of the sales book.
    session().ReportKind = 3;
    session().BookMode = 0;
    Tgareprint_f w(this);
    Kit::execModal(&w);
}

void TFrm_FindOandS::openSite()
{
    // When a real order is current, the site window opens on that order's customer (grcd). It
    // moves to the order's site only if that customer opens; otherwise it opens without a
    // selection.
    THYUNJANG_F w(this);
    const int record = rg_suju->currentRecord();
    if (record >= 0 && record < orders_.size() && w.openCustomer(orders_.text(record, "grcd")))
        w.openSite(orders_.text(record, "code"));
    Kit::execModal(&w);
}

bool TFrm_FindOandS::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in any combo's text acts as an entry for that tab. Enter in the first date
            // moves to the last, and Enter in the last date reloads everything.
            for (int i = 0; i < 4; ++i)
                if (o == Cbo[i]->lineEdit()) {
                    comboEntered(i);
                    return true;
                }
            if (o == Dtp_First) {
                Dtp_Last->setFocus();
                return true;
            }
            if (o == Dtp_Last) {
                Kit::guarded(this, [this] { reloadAll(); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}
