/*
 * Lists one truck's loads between two shipment dates through TruckStatus::loads, with the count,
 * total and average from TruckStatus::totals. The truck list is refilled each time the dialog is
 * shown, and choosing a truck resets mode_ to TruckOnly and searches. The customer and site tabs
 * set mode_, and query() reads the name in the matching tab only, so text left in the other tab is
 * ignored. Enter in a name field picks the mode from whether that field is empty. Printing builds
 * its job from the same query.
 */
#include "shipping/ui/TFrm_FindCar.h"

#include "reports/defs/TFrm_FindCar.h"
#include "reports/ui/ReportOutput.h"
#include "shipping/TruckStatus.h"
#include "widgets/Field.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QLabel* figure(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(110);
    return l;
}

// Formats with two decimals and Korean thousands grouping; for example, 1234.5 becomes "1,234.50".
QString twoDecimals(double v) { return QLocale(QLocale::Korean, QLocale::SouthKorea).toString(v, 'f', 2); }

} // namespace

TFrm_FindCar::TFrm_FindCar(QWidget* parent)
    : QDialog(parent)
{
    Kit::watchInput();
    setObjectName(QStringLiteral("TFrm_FindCar"));
    setWindowTitle(QStringLiteral("차량별 운행보기"));

    Dtp_First = new Field(FieldSpec{.name = QStringLiteral("Dtp_First"), .kind = FieldKind::Date, .width = 10}, this);
    Dtp_Last = new Field(FieldSpec{.name = QStringLiteral("Dtp_Last"), .kind = FieldKind::Date, .width = 10}, this);
    // Both date fields send Enter to eventFilter, and a picked date in either one searches at
    // once.
    for (Field* f : {Dtp_First, Dtp_Last}) {
        f->installEventFilter(this);
        connect(f, &Field::datePicked, this, [this] { Kit::guarded(this, [this] { search(); }); });
    }
    auto* dates = new QHBoxLayout;
    Kit::addPeriod(dates, Dtp_First, Dtp_Last);
    auto* hint = new QLabel(QStringLiteral("차량코드와 날짜를 먼저 선택"), this);
    hint->setObjectName(QStringLiteral("hint_label"));
    dates->addWidget(hint);
    dates->addStretch();

    FCar1 = new ListField(FieldSpec{.name = QStringLiteral("FCar1"), .kind = FieldKind::List}, this);
    FCar1->setMinimumWidth(130);
    // filling_ is set while showEvent clears and refills the list, which changes the current text;
    // it keeps those changes from starting a search.
    connect(FCar1, &QComboBox::currentTextChanged, this, [this] {
        if (!filling_)
            Kit::guarded(this, [this] { truckChosen(); });
    });
    auto* truckRow = new QHBoxLayout;
    truckRow->addWidget(new QLabel(QStringLiteral("차량 코드별"), this));
    truckRow->addWidget(FCar1);
    truckRow->addStretch();

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    // Builds one tab holding a 40-character name field, whose Enter goes to eventFilter. Page 0 is
    // the customer name and page 1 the site name, the same indexes tabChanged maps to modes.
    const auto page = [&](const QString& title, const QString& name) {
        auto* w = new QWidget(tabs_);
        auto* l = new QHBoxLayout(w);
        auto* edit = new LineEdit(w);
        edit->setObjectName(name);
        edit->setMaxLength(40);
        edit->installEventFilter(this);
        l->addWidget(edit);
        l->addStretch();
        tabs_->addTab(w, title);
        return edit;
    };
    FCar2 = page(QStringLiteral("거 래 처 별"), QStringLiteral("FCar2"));
    FCar3 = page(QStringLiteral("현   장    별"), QStringLiteral("FCar3"));
    // This is connected after both pages exist, so adding the first page, which makes it current,
    // leaves mode_ at TruckOnly.
    connect(tabs_, &QTabWidget::currentChanged, this, &TFrm_FindCar::tabChanged);
    // A click on the tab already shown chooses it just the same.
    connect(tabs_, &QTabWidget::tabBarClicked, this, [this](int index) {
        // For a click on another tab, currentChanged already calls tabChanged, so this check keeps
        // it to one call.
        if (index == tabs_->currentIndex())
            tabChanged(index);
    });

    auto* searchButton = new QPushButton(QStringLiteral("검    색"), this);
    searchButton->setObjectName(QStringLiteral("searchbtn"));
    searchButton->setAutoDefault(false);
    connect(searchButton, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { search(); }); });
    auto* printButton = new QPushButton(QStringLiteral("출    력"), this);
    printButton->setObjectName(QStringLiteral("printbtn"));
    printButton->setAutoDefault(false);
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    auto* closeButton = new QPushButton(QStringLiteral("닫    기"), this);
    closeButton->setObjectName(QStringLiteral("clsbtn"));
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QGridLayout;
    top->addLayout(dates, 0, 0);
    top->addLayout(truckRow, 1, 0);
    top->addWidget(tabs_, 2, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(searchButton);
    buttons->addWidget(printButton);
    buttons->addWidget(closeButton);
    buttons->addStretch();
    top->addLayout(buttons, 0, 1, 3, 1);

    DBG = new DataGrid(QStringLiteral("DBG"), this);
    DBG->setColumns({
        {.field = "o_carnum", .title = QStringLiteral("차량코드"), .width = 90},
        {.field = "o_date", .title = QStringLiteral("출하일자"), .width = 86},
        {.field = "o_otime", .title = QStringLiteral("출하시간"), .width = 70},
        {.field = "v_inout", .title = QStringLiteral("거  래  처"), .width = 180},
        {.field = "v_station", .title = QStringLiteral("현        장"), .width = 240},
        {.field = "o_outorder", .title = QStringLiteral("출하량"), .width = 80, .mask = QStringLiteral("#,##0.00")},
    });

    count_ = figure(this, QStringLiteral("lbl_count"));
    sum_ = figure(this, QStringLiteral("lbl_sum"));
    average_ = figure(this, QStringLiteral("lbl_average"));
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("총 횟 수"), this));
    totals->addWidget(count_);
    totals->addSpacing(20);
    totals->addWidget(new QLabel(QStringLiteral("총출하량"), this));
    totals->addWidget(sum_);
    totals->addSpacing(20);
    totals->addWidget(new QLabel(QStringLiteral("평균출하량"), this));
    totals->addWidget(average_);
    totals->addStretch();

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(DBG, 1);
    root->addLayout(totals);
    resize(860, 600);

    // No search runs here; the figures start at zero until a truck is chosen.
    Dtp_First->setDate(QDate::currentDate());
    Dtp_Last->setDate(QDate::currentDate());
    count_->setText(QStringLiteral("0"));
    sum_->setText(twoDecimals(0));
    average_->setText(twoDecimals(0));
}

// The list is read again at every showing, so trucks added since the last showing appear. Index -1
// leaves no truck chosen until the user picks one.
void TFrm_FindCar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The truck choice is filled on showing; choosing one searches.
    Kit::guarded(this, [this] {
        filling_ = true;
        FCar1->clear();
        FCar1->addItems(TruckStatus::trucks());
        FCar1->setCurrentIndex(-1);
        filling_ = false;
    });
    FCar1->setFocus();
}

// Focus goes to the first date that is not valid.
bool TFrm_FindCar::datesValid()
{
    if (Dtp_First->date().isValid() && Dtp_Last->date().isValid())
        return true;
    Messages::info(this, QStringLiteral("날짜를 확인하시오."));
    (Dtp_First->date().isValid() ? Dtp_Last : Dtp_First)->setFocus();
    return false;
}

// The code filters are never set here. The name is used only in its own mode: in BySite, only
// siteName is filled even if FCar2 holds text.
TruckStatus::Query TFrm_FindCar::query() const
{
    TruckStatus::Query q;
    q.truck = FCar1->currentText().trimmed();
    q.from = Dtp_First->value();
    q.to = Dtp_Last->value();
    if (mode_ == ByCustomer)
        q.customerName = FCar2->text().trimmed();
    else if (mode_ == BySite)
        q.siteName = FCar3->text().trimmed();
    return q;
}

// With no truck chosen, TruckStatus returns an empty result, so the grid empties and the figures
// show 0 and 0.00.
void TFrm_FindCar::search()
{
    Kit::commitInput();
    if (!datesValid())
        return;
    const Rows rows = TruckStatus::loads(query());
    DBG->load(rows);
    const TruckStatus::Totals t = TruckStatus::totals(rows);
    count_->setText(QString::number(t.loads));
    sum_->setText(twoDecimals(t.shipped));
    average_->setText(twoDecimals(t.average));
}

// An empty text, as after showEvent's refill, does nothing. Picking a truck drops any name
// narrowing, even when a name is still typed in a tab.
void TFrm_FindCar::truckChosen()
{
    if (FCar1->currentText().trimmed().isEmpty())
        return;
    mode_ = TruckOnly;
    search();
}

// This only sets the mode and focus; the search waits for Enter or the search button.
void TFrm_FindCar::tabChanged(int index)
{
    mode_ = index == 0 ? ByCustomer : BySite;
    (index == 0 ? FCar2 : FCar3)->setFocus();
}

// Printing needs valid dates and a chosen truck. The job is built from query(), so it follows the
// same mode and names as the grid.
void TFrm_FindCar::print()
{
    if (!datesValid())
        return;
    if (FCar1->currentText().trimmed().isEmpty()) {
        Messages::info(this, QStringLiteral("차량코드를 선택하시오."));
        FCar1->setFocus();
        return;
    }
    Kit::guarded(this, [this] { ReportOutput::run(this, truckLoadsJob(query())); });
}

bool TFrm_FindCar::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (o == FCar2 || o == FCar3) {
                Kit::commitInput(static_cast<QWidget*>(o));
                auto* edit = static_cast<LineEdit*>(o);
                // Enter in an empty name field means the truck only; clearing the customer text
                // and pressing Enter lists all of the truck's loads again.
                mode_ = edit->text().trimmed().isEmpty() ? TruckOnly : (o == FCar2 ? ByCustomer : BySite);
                Kit::guarded(this, [this] { search(); });
                return true;
            }
            // Enter moves from the first date to the last date, and Enter in the last date
            // searches.
            if (o == Dtp_First) {
                Dtp_Last->setFocus();
                return true;
            }
            if (o == Dtp_Last) {
                Kit::guarded(this, [this] { search(); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}
