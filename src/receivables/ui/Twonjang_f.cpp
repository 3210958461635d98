/*
 * Shows the ledger of one holder, a customer and site, at a day, with three pages. The holder, the
 * day and any figures a caller handed over come from session().Ledger. The first time the dialog
 * is shown, compute() fills in missing names and statistics. It builds the ledger for the day and
 * fills the ledger page, the two balances, the state box and the profile page. The staff history
 * and the spec summary are read each time their tab becomes current after that first show. Many
 * value labels are found later by object name, so the names given to value() must match those used
 * in showLedger and showProfile.
 */
#include "receivables/ui/Twonjang_f.h"
#include "data/CodeLookup.h"
#include "data/Sql.h"
#include "receivables/CustomerStatus.h"
#include "receivables/SiteStatistics.h"
#include "reports/ui/GridExport.h"
#include "widgets/BarChart.h"
#include "widgets/Field.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/NumberMask.h"
#include "widgets/PickList.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

const QString kAmount = QStringLiteral("#,##0");
const QString kQuantity = QStringLiteral("#,##0.###");
// showLedger pairs these keys with CustomerLedger::cells by position, so this order must follow
// the order of those cells.
const QStringList kLedgerFields = {"ilja", "remi_code", "product", "standard", "m3", "danga",
                                   "kum", "vatkum", "hap", "ipkum", "misu", "code_name"};

QString amount(double v) { return FormatNumber(v, kAmount); }

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

Twonjang_f::Twonjang_f(QWidget* parent) : QDialog(parent)
{
    Kit::watchInput();
    setObjectName(QStringLiteral("Twonjang_f"));
    setWindowTitle(QStringLiteral("거래처 원장"));
    resize(1240, 780);
    // compute() works only from h_ after this, filling the gaps in it.
    h_ = session().Ledger;

    // The holder.
    edt_grcd = new Field(FieldSpec{.name = QStringLiteral("edt_grcd"), .kind = FieldKind::Upper, .width = 30}, this);
    grcd_name = new QLabel(this);
    grcd_name->setObjectName(QStringLiteral("grcd_name"));
    edt_code = new Field(FieldSpec{.name = QStringLiteral("edt_code"), .kind = FieldKind::Text, .width = 40}, this);
    code_name = new QLabel(this);
    code_name->setObjectName(QStringLiteral("code_name"));
    edt_grcd->installEventFilter(this);
    edt_code->installEventFilter(this);
    auto* holder = new QGridLayout;
    holder->addWidget(caption(QStringLiteral("거 래 처"), this), 0, 0);
    holder->addWidget(edt_grcd, 0, 1);
    holder->addWidget(grcd_name, 0, 2);
    holder->addWidget(caption(QStringLiteral("현    장"), this), 1, 0);
    holder->addWidget(edt_code, 1, 1);
    holder->addWidget(code_name, 1, 2);
    holder->setColumnStretch(2, 1);

    // The two balances.
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    // Value labels are created through value() so that their object names can be found later with
    // findChild.
    wNL_value = value("wNL_value");
    wNumL_value1 = value("wNumL_value1");
    for (QLabel* l : {wNL_value, wNumL_value1}) {
        l->setFont(bold);
        l->setMinimumWidth(140);
    }
    auto* balances = new QGridLayout;
    balances->addWidget(caption(QStringLiteral("외상 매출 잔액"), this), 0, 0);
    balances->addWidget(wNL_value, 0, 1);
    balances->addWidget(caption(QStringLiteral("실잔액(미도래어음제외)"), this), 1, 0);
    balances->addWidget(wNumL_value1, 1, 1);

    // The holder's state.
    auto* state = new QGroupBox(QStringLiteral("거래처 상태"), this);
    state->setObjectName(QStringLiteral("state_box"));
    auto* stateLayout = new QGridLayout(state);
    stateLayout->addWidget(caption(QStringLiteral("판매부동일수"), state), 0, 0);
    stateLayout->addWidget(value("lab_panbu"), 0, 1);
    stateLayout->addWidget(caption(QStringLiteral("수금부동일수"), state), 0, 2);
    stateLayout->addWidget(value("lab_sukumbu"), 0, 3);
    stateLayout->addWidget(caption(QStringLiteral("회전일(외매 / 실)"), state), 1, 0);
    stateLayout->addWidget(value("edt_oemae"), 1, 1);
    stateLayout->addWidget(value("edt_sil"), 1, 2);
    stateLayout->addWidget(caption(QStringLiteral("미도래 어음금액"), state), 2, 0);
    stateLayout->addWidget(value("lab_mido"), 2, 1);
    // The status label is kept as a member because showLedger turns its text red for a bad status.
    grcd_status = value("grcd_status");
    grcd_status->setFont(bold);
    stateLayout->addWidget(caption(QStringLiteral("상태"), state), 2, 2);
    stateLayout->addWidget(grcd_status, 2, 3);

    auto button = [this](const char* name, const QString& text, QWidget* parent) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    btn_excel = button("btn_excel", QStringLiteral("Excel 변환"), this);
    btn_close = button("btn_close", QStringLiteral("종료"), this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btn_excel);
    buttons->addWidget(btn_close);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(holder, 2);
    top->addLayout(balances, 1);
    top->addWidget(state, 2);
    top->addLayout(buttons);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // Page 1: the ledger.
    Reg_wonjang = new DataGrid(QStringLiteral("Reg_wonjang"), PageControl1);
    // Quantity columns total with the quantity mask and all others with the integer totals mask.
    // Only columns passed sum=true are summed.
    auto col = [](const char* field, const char* title, int width, const QString& mask = QString(), bool sum = false) {
        return GridColumn{.field = QLatin1String(field), .title = QString::fromUtf8(title), .width = width,
                          .mask = mask, .sum = sum, .totalMask = mask == kQuantity ? kQuantity : QStringLiteral("%.0n")};
    };
    Reg_wonjang->setColumns({col("ilja", "판매일자", 84), col("remi_code", "코드", 44), col("product", "제품명", 80),
                             col("standard", "규격", 84), col("m3", "수량", 70, kQuantity, true),
                             col("danga", "단가", 70, kAmount), col("kum", "금액", 100, kAmount, true),
                             col("vatkum", "세액", 90, kAmount, true), col("hap", "합계", 100, kAmount, true),
                             col("ipkum", "입금액", 100, kAmount, true), col("misu", "미수금", 110, kAmount),
                             col("code_name", "현장명", 180)});
    Reg_wonjang->setTotalsLine(true, QStringLiteral("합계"));
    // The footer adds the sale and deposit lines; month and running rows are sums of them.
    Reg_wonjang->setTotal(QStringLiteral("m3"), [this] { return ledger_.m3; });
    Reg_wonjang->setTotal(QStringLiteral("kum"), [this] { return ledger_.kum; });
    Reg_wonjang->setTotal(QStringLiteral("vatkum"), [this] { return ledger_.vatkum; });
    Reg_wonjang->setTotal(QStringLiteral("hap"), [this] { return ledger_.hap; });
    Reg_wonjang->setTotal(QStringLiteral("ipkum"), [this] { return ledger_.deposits; });
    // A month row, marked in its first cell, is cyan and a running-total row is green. Other rows
    // alternate, with even records pale yellow and odd ones given an empty QColor. For example,
    // record 4 is yellow and record 5 is not.
    Reg_wonjang->rows()->setRowColor([this](int record) {
        const QString first = Reg_wonjang->rows()->text(record, QStringLiteral("ilja"));
        if (first == QStringLiteral("월계"))
            return QColor(Qt::cyan);
        if (first == QStringLiteral("누계"))
            return QColor(Qt::green);
        return record % 2 == 0 ? QColor(254, 252, 186) : QColor();
    });
    Reg_wonjang->setTitleClick([](const QString&) {}); // the ledger keeps its order
    PageControl1->addTab(Reg_wonjang, QStringLiteral("거래처 원장"));

    // Page 2: the trading profile and the staff history.
    auto* profile = new QWidget(PageControl1);
    auto* figures = new QGroupBox(QStringLiteral("거래 실적"), profile);
    auto* fl = new QGridLayout(figures);
    fl->addWidget(new QLabel(QStringLiteral("매출액"), figures), 0, 1, Qt::AlignCenter);
    fl->addWidget(new QLabel(QStringLiteral("수금액"), figures), 0, 2, Qt::AlignCenter);
    // Each period gives a row label plus the object names of its sales and collection labels. The
    // loop lays them out in rows 1 to 4, under the headers in row 0.
    const QList<std::tuple<const char*, const char*, const char*>> periods = {
        {"전년", "jun_maechul", "jun_sukum"},
        {"전월", "junwol_maechul", "junwol_sukum"},
        {"당월", "dang_maechul", "dang_sukum"},
        {"당해년", "year_maechul", "year_sukum"}};
    int row = 1;
    for (const auto& [label, sales, collections] : periods) {
        fl->addWidget(caption(QString::fromUtf8(label), figures), row, 0);
        fl->addWidget(value(sales), row, 1);
        fl->addWidget(value(collections), row, 2);
        ++row;
    }
    auto* facts = new QGroupBox(QStringLiteral("거래처 현황"), profile);
    auto* fa = new QGridLayout(facts);
    const QList<std::pair<const char*, const char*>> items = {
        {"최초거래일", "first_date"},     {"최종판매일", "last_sale"},      {"최종수금일", "last_sukum"},
        {"회전일(외매)", "oemae_days"},   {"회전일(실)", "sil_days"},       {"판매부동일수", "panbu_days"},
        {"수금부동일수", "sukumbu_days"}, {"상태", "status2"},              {"외상매출금", "oemae_misu"},
        {"실잔액", "sil_misu"},           {"여신한도", "credit_limit"},     {"담당자", "man_now"}};
    // The twelve items fill columns of six rows. Item 7 goes to row 7%6=1, with its caption in
    // column (7/6)*2=2 and its value in column 3.
    row = 0;
    for (const auto& [label, name] : items) {
        fa->addWidget(caption(QString::fromUtf8(label), facts), row % 6, (row / 6) * 2);
        fa->addWidget(value(name), row % 6, (row / 6) * 2 + 1);
        ++row;
    }
    auto* staffBox = new QGroupBox(QStringLiteral("담당자 이력"), profile);
    auto* sl = new QVBoxLayout(staffBox);
    rg_dam = new DataGrid(QStringLiteral("rg_dam"), staffBox);
    rg_dam->setColumns({{.field = "ilja", .title = QStringLiteral("시작일자"), .width = 90},
                        {.field = "man_code", .title = QStringLiteral("코드"), .width = 50},
                        {.field = "man_name", .title = QStringLiteral("담당자명"), .width = 100}});
    sl->addWidget(rg_dam);
    auto* pl = new QGridLayout(profile);
    pl->addWidget(figures, 0, 0);
    pl->addWidget(facts, 1, 0);
    // The staff history spans both rows of the second column.
    pl->addWidget(staffBox, 0, 1, 2, 1);
    pl->setColumnStretch(0, 3);
    pl->setColumnStretch(1, 2);
    PageControl1->addTab(profile, QStringLiteral("거래처 정보(1)"));

    // Page 3: sales by product spec, with a chart of the quantities.
    auto* specs = new QWidget(PageControl1);
    auto* specTitle = new QLabel(QStringLiteral("[[ 규격별 집계 현황 ]]"), specs);
    specTitle->setObjectName(QStringLiteral("spec_title"));
    specTitle->setFont(bold);
    reg_tot = new DataGrid(QStringLiteral("reg_tot"), specs);
    reg_tot->setColumns({col("remi_code", "코드", 50), col("standard", "규격명", 90), col("danga", "단가", 80, kAmount),
                         col("sm3", "수량", 80, kQuantity), col("tkum", "금액", 100, kAmount),
                         col("tvatkum", "세액", 90, kAmount), col("thap", "합계", 100, kAmount)});
    // The chart's bars are set by showSpecs from the summary's quantities.
    chart_ = new BarChart(QStringLiteral("chart_tot"), specs);
    chart_->setAxisTitle(QStringLiteral("수량(㎥)"));
    chart_->setValueMask(kAmount);
    btn_excel2 = button("btn_excel2", QStringLiteral("Excel 변환"), specs);
    // The chart is not printed anywhere yet.
    btn_print = button("btn_print", QStringLiteral("출력"), specs);
    btn_print->setEnabled(false);
    auto* specButtons = new QHBoxLayout;
    specButtons->addWidget(specTitle, 1);
    specButtons->addWidget(btn_excel2);
    specButtons->addWidget(btn_print);
    auto* specBody = new QHBoxLayout;
    specBody->addWidget(reg_tot, 1);
    specBody->addWidget(chart_, 1);
    auto* spl = new QVBoxLayout(specs);
    spl->addLayout(specButtons);
    spl->addLayout(specBody, 1);
    PageControl1->addTab(specs, QStringLiteral("거래처 정보(2)"));

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(PageControl1, 1);

    connect(btn_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_excel, &QPushButton::clicked, this, [this] {
        Kit::guarded(this, [this] {
            GridExport::toSpreadsheet(this, *Reg_wonjang->rows(), *Reg_wonjang->horizontalHeader(), windowTitle());
        });
    });
    connect(btn_excel2, &QPushButton::clicked, this, [this] {
        Kit::guarded(this, [this] {
            GridExport::toSpreadsheet(this, *reg_tot->rows(), *reg_tot->horizontalHeader(),
                                      QStringLiteral("규격별 집계 현황"));
        });
    });
    // The staff history and the spec summary are read each time their page opens.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        // Tab changes before the first show read nothing, because h_ is filled in only by compute.
        // Page 0 needs nothing here, since compute builds the ledger.
        if (!opened_)
            return;
        if (page == 1)
            Kit::guarded(this, [this] { showStaff(); });
        else if (page == 2)
            Kit::guarded(this, [this] { showSpecs(); });
    });
}

// Every value label is right-aligned in a framed panel at least 90 pixels wide.
QLabel* Twonjang_f::value(const char* name)
{
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(90);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

void Twonjang_f::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Computed once: message boxes and the export bring the window back
    // without reading anything again.
    if (opened_)
        return;
    // Set before computing, so a failed compute is not retried on a later show and the tab handler
    // starts working.
    opened_ = true;
    // compute sets day_ first, so the message names the day that was being read.
    try {
        Kit::guarded(this, [this] { compute(); });
    } catch (const std::invalid_argument&) {
        Messages::info(this, QStringLiteral("원장 일자가 날짜가 아닙니다: ") + day_);
    }
}

void Twonjang_f::compute()
{
    // An empty day falls back to CustomerLedger::defaultDay().
    day_ = h_.day.isEmpty() ? CustomerLedger::defaultDay() : h_.day;
    // Names and figures a caller did not hand over come from the site and
    // from the holder's statistics at the day.
    const Rows site = Sql::select(QStringLiteral("select grcd_name, name, man_name, man_code from r_hyunjang"
                                                 " where grcd = ? and code = ?"),
                                  {h_.grcd, h_.code});
    // Names are taken from the site row only when the caller left them empty.
    if (h_.grcdName.isEmpty())
        h_.grcdName = site.text(0, "grcd_name");
    if (h_.codeName.isEmpty())
        h_.codeName = site.text(0, "name");
    // Without handed-over figures, statistics for the holder at day_ are read once and h_.figures
    // marks them as present. The manager comes from the site row in this branch only.
    if (!h_.figures) {
        const SiteStatistics::Figures f = SiteStatistics::ofHolder(h_.grcd, h_.code, day_);
        h_.realBalance = f.silMisukum;
        h_.manName = site.text(0, "man_name");
        h_.manCode = site.text(0, "man_code");
        h_.firstSale = f.firstSaleDate;
        h_.lastSale = f.lastSaleDate;
        h_.lastCollection = CustomerStatus::LastCollectionText(f.lastSukumDate);
        h_.oemaeDays = f.oemaeReceive;
        h_.realDays = f.silReceive;
        h_.yearSales = f.yearMaechul;
        h_.yearCollections = f.yearSukum;
        h_.notesNotDue = f.midoAu;
        h_.lastYearBalance = f.junYearMisu;
        h_.daysWithoutSales = f.panBu;
        h_.daysWithoutCollection = f.sukumBu;
        // A grade of nullopt becomes an empty status, which shows blank and is not red.
        h_.status = CustomerStatus::Grade(double(f.silReceive)).value_or(QString());
        h_.figures = true;
    }
    edt_grcd->setValue(h_.grcd);
    grcd_name->setText(h_.grcdName);
    edt_code->setValue(h_.code);
    code_name->setText(h_.codeName);
    // The title reads customer name, site name in brackets, the day, then 현재.
    setWindowTitle(h_.grcdName + QStringLiteral(" [") + h_.codeName + QStringLiteral("] ") + day_
                   + QStringLiteral(" 현재"));

    // The ledger is built only after h_ is complete. showLedger and showProfile both read
    // ledger_.balance.
    ledger_ = CustomerLedger::build(h_.grcd, h_.code, day_);
    showLedger();
    showProfile();
}

void Twonjang_f::showLedger()
{
    GridModel* m = Reg_wonjang->rows();
    // Rows are cleared before the refill. Each ledger line's cells are written to the key at the
    // same index.
    m->clear();
    for (const CustomerLedger::Line& l : ledger_.lines) {
        const int r = m->append();
        const QVariantList cells = CustomerLedger::cells(l);
        for (int c = 0; c < kLedgerFields.size(); ++c)
            m->setValue(r, kLedgerFields.at(c), cells.at(c));
    }
    Reg_wonjang->setTotalsLine(true, QStringLiteral("합계"));
    // The credit-sales balance comes from the ledger, while the real balance comes from h_.
    wNL_value->setText(amount(ledger_.balance));
    wNumL_value1->setText(amount(h_.realBalance));
    // Day counts are shown with no decimals, so 12.6 shows as 13.
    findChild<QLabel*>(QStringLiteral("lab_panbu"))->setText(QString::number(h_.daysWithoutSales, 'f', 0));
    findChild<QLabel*>(QStringLiteral("lab_sukumbu"))->setText(QString::number(h_.daysWithoutCollection, 'f', 0));
    findChild<QLabel*>(QStringLiteral("edt_oemae"))->setText(amount(h_.oemaeDays));
    findChild<QLabel*>(QStringLiteral("edt_sil"))->setText(amount(h_.realDays));
    findChild<QLabel*>(QStringLiteral("lab_mido"))->setText(amount(h_.notesNotDue));
    grcd_status->setText(h_.status);
    // Red only when the status equals CustomerStatus::Bad; any other status clears the style.
    grcd_status->setStyleSheet(h_.status == CustomerStatus::Bad ? QStringLiteral("color: red;") : QString());
}

void Twonjang_f::showProfile()
{
    // Last year's, last month's and this month's figures come from the profile. The year figures
    // and dates come from h_.
    const CustomerLedger::Profile p = CustomerLedger::profile(h_.grcd, h_.code, day_);
    auto set = [this](const char* name, const QString& text) { findChild<QLabel*>(QLatin1String(name))->setText(text); };
    set("jun_maechul", amount(p.lastYearSales));
    set("jun_sukum", amount(p.lastYearCollections));
    set("junwol_maechul", amount(p.lastMonthSales));
    set("junwol_sukum", amount(p.lastMonthCollections));
    set("dang_maechul", amount(p.monthSales));
    set("dang_sukum", amount(p.monthCollections));
    set("year_maechul", amount(h_.yearSales));
    set("year_sukum", amount(h_.yearCollections));
    set("first_date", h_.firstSale);
    set("last_sale", h_.lastSale);
    set("last_sukum", h_.lastCollection);
    set("oemae_days", amount(h_.oemaeDays));
    set("sil_days", amount(h_.realDays));
    set("panbu_days", QString::number(h_.daysWithoutSales, 'f', 0));
    set("sukumbu_days", QString::number(h_.daysWithoutCollection, 'f', 0));
    set("status2", h_.status);
    set("oemae_misu", amount(ledger_.balance));
    set("sil_misu", amount(h_.realBalance));
    set("man_now", h_.manName);
    // The credit limit shows blank when the query returns nothing or NULL.
    const QVariant limit = Sql::scalar(QStringLiteral("select credit_limit from customer where grcd = ?"), {h_.grcd});
    set("credit_limit", limit.isValid() && !limit.isNull() ? amount(limit.toDouble()) : QString());
}

void Twonjang_f::showStaff()
{
    Rows staff = CustomerLedger::staffHistory(h_.grcd, h_.code);
    // The staff member in charge now, from the first sale on.
    staff.data << QVariantList{h_.firstSale, h_.manCode, h_.manName};
    rg_dam->load(staff);
}

void Twonjang_f::showSpecs()
{
    const Rows specs = CustomerLedger::specSummary(h_.grcd, h_.code);
    reg_tot->load(specs);
    QList<BarChart::Bar> bars;
    // One bar per summary row, labelled with the spec and sized by its quantity.
    for (int i = 0; i < specs.size(); ++i)
        bars << BarChart::Bar{specs.text(i, "standard"), specs.number(i, "sm3")};
    chart_->setBars(bars);
}

bool Twonjang_f::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Enter is consumed in the two code fields and runs their lookups. Other objects fall
        // through to QDialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Kit::commitInput();
            if (o == edt_grcd)
                Kit::guarded(this, [this] { customerEntered(); });
            else if (o == edt_code)
                Kit::guarded(this, [this] { siteEntered(); });
            else
                return QDialog::eventFilter(o, e);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The lookups show the chosen code and name; the ledger stays as it is.
void Twonjang_f::customerEntered()
{
    Session& s = session();
    s.LookupKey = edt_grcd->value();
    // A failed lookup keeps what was typed and leaves focus in the field.
    if (!RunCodeLookup(CodeLookup::Customer)) {
        edt_grcd->setFocus();
        return;
    }
    edt_grcd->setValue(s.LookupKey);
    grcd_name->setText(s.LookupName);
    edt_code->setFocus();
}

void Twonjang_f::siteEntered()
{
    Session& s = session();
    // LookupAux1 carries the customer code to the site lookup.
    s.LookupAux1 = edt_grcd->value();
    s.LookupKey = edt_code->value();
    if (!RunCodeLookup(CodeLookup::ReceivableSite)) {
        edt_code->setFocus();
        return;
    }
    edt_code->setValue(s.LookupKey);
    // Focus stays in the site field after a successful lookup.
    code_name->setText(s.LookupName);
}
