/*
 * A dialog for printing the monthly receivables report, by customer and site or by staff member.
 * kind_ is fixed at construction, and it decides which of the two panels shows and which fields
 * every handler touches. On the first show, activate() sets the title, shows one panel, sets the
 * month to today and clears the codes. Pressing Enter in a code field goes through eventFilter and
 * lookup() and then moves focus onward; a good lookup in a range's end field sets rangeOn_. OK
 * calls run(), which sends the month, the grouping and the range (only when rangeOn_ is set) to
 * qr_misu_f2.
 */
#include "reports/ui/Tulprint_f.h"
#include "data/CodeLookup.h"
#include "data/Session.h"
#include "reports/ui/MonthFields.h"
#include "reports/ui/ReportOutput.h"
#include "widgets/Field.h"
#include "widgets/Kit.h"
#include "widgets/PickList.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int ByStaff = 2;
}

// Any ReportKind other than ByStaff becomes 1, so an unknown kind opens as the customer report.
Tulprint_f::Tulprint_f(QWidget* parent) : QDialog(parent), kind_(session().ReportKind == ByStaff ? ByStaff : 1)
{
    Kit::watchInput();
    setObjectName(QStringLiteral("Tulprint_f"));
    setWindowTitle(QStringLiteral("출 력"));
    listgubun = new ReportOutputChoice(this, QStringLiteral("구분"), QStringLiteral("화   면"), QStringLiteral("프린터"));
    listgubun->setObjectName(QStringLiteral("listgubun"));

    // These helpers build both panels. Each code field gets this dialog as its last SelectorCode
    // argument.
    const auto code = [&](QWidget* pan, const char* name) { return SelectorCode(pan, QLatin1String(name), this); };
    const auto nameLabel = [&](QWidget* pan, const char* name) { return SelectorName(pan, QLatin1String(name)); };
    // Both panels get their own All and Clear buttons wired to the same slots. The slots branch on
    // kind_, so only the visible panel's fields change.
    const auto buttons = [&](QWidget* pan, QGridLayout* g, int col) {
        auto* all = new QPushButton(QStringLiteral("&All"), pan);
        all->setObjectName(QStringLiteral("All_btn"));
        all->setAutoDefault(false);
        auto* clr = new QPushButton(QStringLiteral("&Clear"), pan);
        clr->setObjectName(QStringLiteral("clr_btn"));
        clr->setAutoDefault(false);
        g->addWidget(all, 0, col);
        g->addWidget(clr, 1, col);
        connect(all, &QPushButton::clicked, this, &Tulprint_f::allClick);
        connect(clr, &QPushButton::clicked, this, &Tulprint_f::clearClick);
    };

    auto* cust = new QFrame(this);
    cust->setFrameShape(QFrame::StyledPanel);
    cust_pan = cust;
    cust_pan->setObjectName(QStringLiteral("cust_pan"));
    auto* cg = new QGridLayout(cust_pan);
    hy03 = code(cust_pan, "hy03");
    hy04 = nameLabel(cust_pan, "hy04");
    hy05 = code(cust_pan, "hy05");
    hy06 = nameLabel(cust_pan, "hy06");
    hy07 = code(cust_pan, "hy07");
    hy08 = nameLabel(cust_pan, "hy08");
    hy09 = code(cust_pan, "hy09");
    hy10 = nameLabel(cust_pan, "hy10");
    cg->addWidget(new QLabel(QStringLiteral("시  작"), cust_pan), 0, 0);
    cg->addWidget(hy03, 0, 1);
    cg->addWidget(new QLabel(QStringLiteral("거래처명 :"), cust_pan), 0, 2);
    cg->addWidget(hy04, 0, 3);
    cg->addWidget(hy05, 0, 4);
    cg->addWidget(new QLabel(QStringLiteral("현장명 :"), cust_pan), 0, 5);
    cg->addWidget(hy06, 0, 6);
    cg->addWidget(new QLabel(QStringLiteral("끝"), cust_pan), 1, 0);
    cg->addWidget(hy07, 1, 1);
    cg->addWidget(new QLabel(QStringLiteral("거래처명 :"), cust_pan), 1, 2);
    cg->addWidget(hy08, 1, 3);
    cg->addWidget(hy09, 1, 4);
    cg->addWidget(new QLabel(QStringLiteral("현장명 :"), cust_pan), 1, 5);
    cg->addWidget(hy10, 1, 6);
    buttons(cust_pan, cg, 7);

    auto* dam = new QFrame(this);
    dam->setFrameShape(QFrame::StyledPanel);
    dam_pan = dam;
    dam_pan->setObjectName(QStringLiteral("dam_pan"));
    auto* dg = new QGridLayout(dam_pan);
    hy11 = code(dam_pan, "hy11");
    hy12 = nameLabel(dam_pan, "hy12");
    hy13 = code(dam_pan, "hy13");
    hy14 = nameLabel(dam_pan, "hy14");
    dg->addWidget(new QLabel(QStringLiteral("시작 담당자"), dam_pan), 0, 0);
    dg->addWidget(hy11, 0, 1);
    dg->addWidget(hy12, 0, 2);
    dg->addWidget(new QLabel(QStringLiteral("  끝  담당자"), dam_pan), 1, 0);
    dg->addWidget(hy13, 1, 1);
    dg->addWidget(hy14, 1, 2);
    buttons(dam_pan, dg, 3);

    // The spins are filtered too, so Enter moves focus from year to month and then to OK.
    hy01 = new YearSpin(QStringLiteral("hy01"), this);
    hy02 = new MonthSpin(QStringLiteral("hy02"), this);
    hy01->installEventFilter(this);
    hy02->installEventFilter(this);
    auto* month = new QHBoxLayout;
    month->addWidget(hy01);
    month->addWidget(new QLabel(QStringLiteral("년"), this));
    month->addWidget(hy02);
    month->addWidget(new QLabel(QStringLiteral("월"), this));
    month->addStretch();

    okbtn = new QPushButton(QStringLiteral("&OK"), this);
    okbtn->setObjectName(QStringLiteral("okbtn"));
    okbtn->setAutoDefault(false);
    // run() is wrapped in Kit::guarded, so whatever that wrapper handles during printing does not
    // escape the click handler.
    connect(okbtn, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { run(); }); });
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("canbtn"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(okbtn);
    bar->addWidget(cancel);

    auto* root = new QVBoxLayout(this);
    root->addWidget(listgubun);
    root->addWidget(cust_pan);
    root->addWidget(dam_pan);
    root->addLayout(month);
    root->addLayout(bar);
}

// The dialog is set up only on its first show, so hiding and showing it again keeps what was
// entered.
void Tulprint_f::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!activated_) {
        activated_ = true;
        activate();
    }
}

void Tulprint_f::activate()
{
    const bool staff = kind_ == ByStaff;
    setWindowTitle(staff ? QStringLiteral("담당자별 월별 미수 현황") : QStringLiteral("거래처별 월별 미수 현황"));
    listgubun->setIndex(0);
    rangeOn_ = false;
    cust_pan->setVisible(!staff);
    dam_pan->setVisible(staff);
    adjustSize(); // as narrow as the panel shown
    const QDate today = QDate::currentDate();
    hy01->setValue(today.year());
    hy02->setValue(today.month());
    // Besides emptying the codes, clearClick puts focus on the first code field of the visible
    // panel.
    clearClick();
}

// Returns LookupInto's result. On failure, focus goes back to the code field so the user can
// retype.
bool Tulprint_f::lookup(QLineEdit* code, QLabel* name, int kind, const QString& customer)
{
    if (LookupInto(code, name, kind, customer))
        return true;
    code->setFocus(Qt::TabFocusReason);
    return false;
}

bool Tulprint_f::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto* w = qobject_cast<QLineEdit*>(o))
                Kit::commitInput(w);
            // step returns true even when the lookup fails, so Enter is always consumed here and
            // never reaches the dialog's default handling. Only a successful lookup in an end
            // field (end true) sets rangeOn_.
            const auto step = [&](QLineEdit* c, QLabel* n, int kind, QWidget* next, bool end,
                                  const QString& customer = QString()) {
                if (lookup(c, n, kind, customer)) {
                    if (end)
                        rangeOn_ = true;
                    next->setFocus(Qt::TabFocusReason);
                }
                return true;
            };
            if (o == hy03)
                return step(hy03, hy04, CodeLookup::Customer, hy05, false);
            // A site is looked up within the customer typed in the start field: hy05 uses hy03's
            // text, and hy09 uses hy07's text.
            if (o == hy05)
                return step(hy05, hy06, CodeLookup::ReceivableSite, hy07, false, hy03->text());
            if (o == hy07)
                return step(hy07, hy08, CodeLookup::Customer, hy09, false);
            // The end site completes the customer range, so focus jumps to the year.
            if (o == hy09)
                return step(hy09, hy10, CodeLookup::ReceivableSite, hy01, true, hy07->text());
            if (o == hy11)
                return step(hy11, hy12, CodeLookup::Staff, hy13, false);
            // In the staff panel the end staff code completes the range.
            if (o == hy13)
                return step(hy13, hy14, CodeLookup::Staff, hy01, true);
            if (o == hy01) {
                hy02->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (o == hy02) {
                okbtn->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// The texts written here are only for display. Clearing rangeOn_ makes run() omit the range, so
// the report covers everything.
void Tulprint_f::allClick()
{
    if (kind_ == ByStaff) {
        hy11->setText(QStringLiteral("처음"));
        hy13->setText(QStringLiteral("끝"));
    } else {
        hy03->setText(QStringLiteral("처음"));
        hy05->setText(QStringLiteral("000"));
        hy07->setText(QStringLiteral("끝"));
        hy09->setText(QStringLiteral("999"));
    }
    rangeOn_ = false;
}

void Tulprint_f::clearClick()
{
    // Only the visible kind's codes and names are emptied, and focus goes to its first code field.
    if (kind_ == ByStaff) {
        for (QLineEdit* c : {hy11, hy13})
            c->clear();
        for (QLabel* l : {hy12, hy14})
            l->clear();
        hy11->setFocus(Qt::OtherFocusReason);
    } else {
        for (QLineEdit* c : {hy03, hy05, hy07, hy09})
            c->clear();
        for (QLabel* l : {hy04, hy06, hy08, hy10})
            l->clear();
        hy03->setFocus(Qt::OtherFocusReason);
    }
}

void Tulprint_f::run()
{
    const bool staff = kind_ == ByStaff;
    // The month comes from MonthKey over the year and month spins, and "by" names the grouping.
    ReportParams p{{QStringLiteral("month"), MonthKey(hy01, hy02)},
                   {QStringLiteral("by"), staff ? QStringLiteral("staff") : QStringLiteral("customer")}};
    if (rangeOn_) {
        const auto t = [](QLineEdit* e) { return e->text().trimmed(); };
        // A staff range is sent as "start-end"; a customer range as "customer:site-customer:site".
        // For example, hy03 "100", hy05 "001", hy07 "200" and hy09 "010" give "100:001-200:010".
        p.set(QStringLiteral("range"), staff ? t(hy11) + QLatin1Char('-') + t(hy13)
                                             : t(hy03) + QLatin1Char(':') + t(hy05) + QLatin1Char('-') + t(hy07)
                                                   + QLatin1Char(':') + t(hy09));
    }
    // listgubun's current choice decides where the report goes.
    ReportOutput::run(this, QStringLiteral("qr_misu_f2"), p, listgubun->destination());
}
