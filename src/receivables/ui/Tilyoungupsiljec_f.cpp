/*
 * Shows one day's sales and deposit figures in read-only boxes laid out over two tabs. The boxes
 * are created by name in the constructor and kept in boxes_. display later finds each box by that
 * same name, so every name display sets must have a matching box built here. compute gets the
 * figures for the date in edt_date, stores them in figures_ and shows them. print reports
 * figures_, which holds the last figures computed.
 */
#include "receivables/ui/Tilyoungupsiljec_f.h"

#include "data/Session.h"
#include "reports/defs/qr_youngup_siljec_f.h"
#include "reports/ui/ReportOutput.h"
#include "widgets/Field.h"
#include "widgets/Kit.h"
#include "widgets/NumberMask.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Performance;

namespace {
// Quantities show two decimals; won amounts show whole numbers.
const QString kQty = QStringLiteral("#,##0.00"), kWon = QStringLiteral("#,##0");

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
} // namespace

// Each box is read-only and cannot take focus, so Tab skips it. It is registered under its object
// name so display can find it.
QLineEdit* Tilyoungupsiljec_f::box(const QString& name)
{
    auto* e = new LineEdit(this);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(110);
    boxes_.insert(name, e);
    return e;
}

Tilyoungupsiljec_f::Tilyoungupsiljec_f(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tilyoungupsiljec_f"));
    setWindowTitle(QStringLiteral("일일영업실적표"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("조  회  일"), this));
    edt_date = new Field(FieldSpec{.name = QStringLiteral("edt_date"), .kind = FieldKind::Date}, this);
    top->addWidget(edt_date);
    top->addStretch();
    BitBtn2 = new QPushButton(QStringLiteral("출   력"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = new QPushButton(QStringLiteral("종 료"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    for (QPushButton* b : {BitBtn2, BitBtn1}) {
        b->setAutoDefault(false);
        top->addWidget(b);
    }
    layout->addLayout(top);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(tabs, 1);

    // Tab 1: sales by block, period and column.
    auto* sales = new QWidget(tabs);
    auto* sg = new QGridLayout(sales);
    const QStringList columns = {"수    량", "금    액", "세    액", "합    계"};
    const QStringList periods = {"금 일 판 매", "당 월 판 매", "연 총 판 매"};
    int row = 0;
    // Three blocks of four rows each, 관수 (P), 민수 (PM) and 합계 (PH): a heading row, then one row per
    // period. Rows 0–11 are used, and row 12 takes the stretch.
    for (const auto& [block, prefix] : QList<QPair<QString, QString>>{
             {QStringLiteral("관수"), QStringLiteral("P")},
             {QStringLiteral("민수"), QStringLiteral("PM")},
             {QStringLiteral("합계"), QStringLiteral("PH")}}) {
        sg->addWidget(caption(block, sales), row, 0);
        for (int c = 0; c < 4; ++c)
            sg->addWidget(caption(columns.at(c), sales), row, c + 2);
        ++row;
        for (int p = 0; p < 3; ++p, ++row) {
            sg->addWidget(caption(periods.at(p), sales), row, 1);
            for (int c = 0; c < 4; ++c)
                sg->addWidget(box(prefix + QString::number(p * 4 + c + 1)), row, c + 2);
        }
    }
    sg->setRowStretch(row, 1);
    tabs->addTab(sales, QStringLiteral("판매수량, 금액 실적"));

    // Tab 2: deposits.
    auto* deps = new QWidget(tabs);
    auto* dg = new QGridLayout(deps);
    const QStringList dcols = {"금일 입금액", "당월 입금액", "연 총입금액", "현 재 미 수"};
    for (int c = 0; c < 4; ++c)
        dg->addWidget(caption(dcols.at(c), deps), 0, c + 2);
    struct Line {
        QString block, caption;
        QStringList names;
    };
    // Each line of names steps by four, with three period columns and a fourth column only on
    // total lines, which holds the current receivable. For example, 관수 합계 uses IPG9–IPG11 and then
    // IPG12.
    const QList<Line> lines = {
        {"관수", "현    금", {"IPG1", "IPG2", "IPG3"}},
        {"", "기    타", {"IPG5", "IPG6", "IPG7"}},
        {"", "합    계", {"IPG9", "IPG10", "IPG11", "IPG12"}},
        {"민수", "현    금", {"IPM1", "IPM2", "IPM3"}},
        {"", "어    음", {"IPM5", "IPM6", "IPM7"}},
        {"", "기    타", {"IPM9", "IPM10", "IPM11"}},
        {"", "할    인", {"IPM13", "IPM14", "IPM15"}},
        {"", "대    체", {"IPM17", "IPM18", "IPM19"}},
        {"", "이    익", {"IPM21", "IPM22", "IPM23"}},
        {"", "합    계", {"ipm25", "ipm26", "ipm27", "ipm28"}},
        {"", "합   계", {"IPH1", "IPH2", "IPH3", "IPH4"}},
    };
    // Row 0 holds the column headings, so the lines start at row 1.
    row = 1;
    for (const Line& l : lines) {
        dg->addWidget(caption(l.block, deps), row, 0);
        dg->addWidget(caption(l.caption, deps), row, 1);
        for (int c = 0; c < l.names.size(); ++c)
            dg->addWidget(box(l.names.at(c)), row, c + 2);
        ++row;
    }
    dg->setRowStretch(row, 1);
    tabs->addTab(deps, QStringLiteral("입 금 현 황"));

    edt_date->installEventFilter(this);
    // Picking a date computes at once. Enter in the date field does the same through eventFilter.
    connect(edt_date, &Field::datePicked, this, [this] { Kit::guarded(this, [this] { compute(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { print(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Fills every box from figures_ before any date has been computed, so no box starts out
    // without text.
    display(figures_);
    resize(760, 520);
}

bool Tilyoungupsiljec_f::eventFilter(QObject* o, QEvent* e)
{
    if (o == edt_date && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The typed date is committed before compute reads edt_date.
            Kit::commitInput();
            Kit::guarded(this, [this] { compute(); });
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tilyoungupsiljec_f::compute()
{
    const QDate d = edt_date->date();
    // An invalid date is ignored silently, and the figures on screen stay as they were.
    if (!d.isValid())
        return;
    // Computed whole before anything is shown: a failure leaves the old figures.
    const Figures f = Performance::compute(d.toString(QStringLiteral("yyyy-MM-dd")), session().SessionLevel);
    // figures_ changes only after Performance::compute returns, so print keeps matching what is
    // displayed.
    figures_ = f;
    display(f);
}

void Tilyoungupsiljec_f::display(const Figures& f)
{
    const auto set = [this](const QString& name, double v, const QString& mask) {
        boxes_.value(name)->setText(FormatNumber(v, mask));
    };
    const QString prefix[3] = {QStringLiteral("P"), QStringLiteral("PM"), QStringLiteral("PH")};
    // Sides 0 and 1 come straight from f.sales, and side 2 is the computed total. Names match the
    // constructor's only while Day through Year run 0, 1, 2, as the constructor's p did.
    for (int side = 0; side < 3; ++side)
        for (int p = Day; p <= Year; ++p) {
            const Sales s = side < 2 ? f.sales[side][p] : f.salesTotal(Period(p));
            set(prefix[side] + QString::number(p * 4 + 1), s.m3, kQty);
            set(prefix[side] + QString::number(p * 4 + 2), s.kum, kWon);
            set(prefix[side] + QString::number(p * 4 + 3), s.vatkum, kWon);
            set(prefix[side] + QString::number(p * 4 + 4), s.hap, kWon);
        }
    // Deposit names take the period as an offset from each line's first number. For example, Month
    // (p=1) gives IPG2, IPG6 and IPG10 for 관수 cash, others and total.
    for (int p = Day; p <= Year; ++p) {
        // The 관수 lines read deposits[Public], and every 민수 line reads deposits[Other].
        const Deposits& g = f.deposits[Public][p];
        const Deposits& o = f.deposits[Other][p];
        set(QStringLiteral("IPG%1").arg(1 + p), g.hyun, kWon);
        set(QStringLiteral("IPG%1").arg(5 + p), g.others(), kWon);
        set(QStringLiteral("IPG%1").arg(9 + p), g.total(), kWon);
        set(QStringLiteral("IPM%1").arg(1 + p), o.hyun, kWon);
        set(QStringLiteral("IPM%1").arg(5 + p), o.au, kWon);
        set(QStringLiteral("IPM%1").arg(9 + p), o.gi, kWon);
        set(QStringLiteral("IPM%1").arg(13 + p), o.hal, kWon);
        set(QStringLiteral("IPM%1").arg(17 + p), o.dea, kWon);
        set(QStringLiteral("IPM%1").arg(21 + p), o.lee, kWon);
        set(QStringLiteral("ipm%1").arg(25 + p), o.total(), kWon);
        set(QStringLiteral("IPH%1").arg(1 + p), f.depositTotal(Period(p)), kWon);
    }
    set(QStringLiteral("IPG12"), f.receivable[Public], kWon);
    set(QStringLiteral("ipm28"), f.receivable[Other], kWon);
    set(QStringLiteral("IPH4"), f.receivable[Public] + f.receivable[Other], kWon);
}

// Prints the stored figures_ without reading edt_date again, so the report matches the last date
// computed.
void Tilyoungupsiljec_f::print() { ReportOutput::run(this, dailyPerformanceJob(figures_)); }
