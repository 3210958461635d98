/*
 * One dialog serves several month-range reports, each described by a row of kinds(). The
 * constructor takes the row for session().ReportKind and keeps a pointer to it in k_; when there
 * is no row, the panel stays hidden, OK is disabled, and activate() and run() return at once.
 * Pressing Enter in a code field calls codeEntered(), which passes the typed text to RunCodeLookup
 * through session().LookupKey and reads back LookupKey and LookupName; a good lookup in the end
 * field sets rangeOn_. run() checks that the months are in order, then sends the months, the book,
 * the row's grouping, the range in the form that row wants, and the zero-balance flag to the row's
 * report.
 */
#include "reports/ui/Tulprint_f1.h"
#include "data/CodeLookup.h"
#include "data/Session.h"
#include "reports/ui/MonthFields.h"
#include "reports/ui/ReportOutput.h"
#include "widgets/Field.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PickList.h"

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const QList<Tulprint_f1::Kind>& Tulprint_f1::kinds()
{
    // The table is built on first use and lives for the rest of the program. Kinds 1 and 2 run the
    // same report and differ only in the code lookup and the "by" value. Kinds 3 and 5 pass the
    // range as two named options, and kind 3 passes names rather than codes.
    static const QList<Kind> t = {
        {1, QStringLiteral("출 력"), QStringLiteral("시작 거래처"), QStringLiteral(" 끝  거래처"), CodeLookup::Customer,
         QStringLiteral("qr_mastipkum_f1"), QStringLiteral("customer"), true},
        {2, QStringLiteral("출 력"), QStringLiteral("시작 담당자"), QStringLiteral(" 끝  담당자"), CodeLookup::Staff,
         QStringLiteral("qr_mastipkum_f1"), QStringLiteral("staff"), true},
        {3, QStringLiteral("출 력"), QStringLiteral("시작 규격"), QStringLiteral(" 끝  규격"), CodeLookup::KsSpec,
         QStringLiteral("qr_kwan_sa_f"), QString(), false, QStringLiteral("from-spec"), QStringLiteral("to-spec"), true},
        {5, QStringLiteral("출 력"), QStringLiteral("시작 규격"), QStringLiteral(" 끝  규격"), CodeLookup::KsSpec,
         QStringLiteral("qr_geugouc_f"), QString(), false, QStringLiteral("from-code"), QStringLiteral("to-code")},
    };
    return t;
}

QList<int> Tulprint_f1::kindNumbers()
{
    QList<int> l;
    for (const Kind& k : kinds())
        l << k.kind;
    return l;
}

// The pointer refers into the static table, so it stays valid for as long as the dialog holds it.
// An unknown kind gives nullptr.
const Tulprint_f1::Kind* Tulprint_f1::kindOf(int kind)
{
    for (const Kind& k : kinds())
        if (k.kind == kind)
            return &k;
    return nullptr;
}

Tulprint_f1::Tulprint_f1(QWidget* parent)
    : QDialog(parent)
    , kind_(session().ReportKind)
    , book_(session().BookMode)
    , k_(kindOf(session().ReportKind))
{
    Kit::watchInput();
    setObjectName(QStringLiteral("Tulprint_f1"));
    // Without a row the window still gets the generic title.
    setWindowTitle(k_ ? k_->caption : QStringLiteral("출 력"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    listgubun = new ReportOutputChoice(Panel1, QStringLiteral("구분"), QStringLiteral("화   면"),
                                       QStringLiteral("프린터"));
    listgubun->setObjectName(QStringLiteral("listgubun"));
    CheckBox1 = new QCheckBox(QStringLiteral("현재잔액이 0이면 출력안함"), Panel1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    static_cast<QFrame*>(Panel2)->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(Panel2);
    startLabel_ = new QLabel(Panel2);
    endLabel_ = new QLabel(Panel2);
    const auto code = [&](const char* name) { return SelectorCode(Panel2, QLatin1String(name), this); };
    const auto nameLabel = [&](const char* name) { return SelectorName(Panel2, QLatin1String(name), 180); };
    hy04 = code("hy04");
    hy05 = nameLabel("hy05");
    hy06 = code("hy06");
    hy07 = nameLabel("hy07");
    auto* all = new QPushButton(QStringLiteral("&All"), Panel2);
    all->setObjectName(QStringLiteral("All_btn"));
    all->setAutoDefault(false);
    auto* clr = new QPushButton(QStringLiteral("&Clear"), Panel2);
    clr->setObjectName(QStringLiteral("clr_btn"));
    clr->setAutoDefault(false);
    grid->addWidget(startLabel_, 0, 0);
    grid->addWidget(hy04, 0, 1);
    grid->addWidget(hy05, 0, 2);
    grid->addWidget(all, 0, 3);
    grid->addWidget(endLabel_, 1, 0);
    grid->addWidget(hy06, 1, 1);
    grid->addWidget(hy07, 1, 2);
    grid->addWidget(clr, 1, 3);
    connect(all, &QPushButton::clicked, this, &Tulprint_f1::allClick);
    connect(clr, &QPushButton::clicked, this, &Tulprint_f1::clearClick);

    hy01 = new YearSpin(QStringLiteral("hy01"), Panel1);
    hy02 = new MonthSpin(QStringLiteral("hy02"), Panel1);
    hy10 = new YearSpin(QStringLiteral("hy10"), Panel1);
    hy03 = new MonthSpin(QStringLiteral("hy03"), Panel1);
    auto* months = new QHBoxLayout;
    months->addWidget(hy01);
    months->addWidget(new QLabel(QStringLiteral("년"), Panel1));
    months->addWidget(hy02);
    months->addWidget(new QLabel(QStringLiteral("월부터"), Panel1));
    months->addSpacing(12);
    months->addWidget(hy10);
    months->addWidget(new QLabel(QStringLiteral("년"), Panel1));
    months->addWidget(hy03);
    months->addWidget(new QLabel(QStringLiteral("월까지"), Panel1));
    months->addStretch();
    // Enter in these four spins walks focus hy01 → hy02 → hy10 → hy03 → OK; see eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(hy01), static_cast<QWidget*>(hy02), static_cast<QWidget*>(hy10),
                       static_cast<QWidget*>(hy03)})
        w->installEventFilter(this);

    okbtn = new QPushButton(QStringLiteral("&OK"), Panel1);
    okbtn->setObjectName(QStringLiteral("okbtn"));
    okbtn->setAutoDefault(false);
    // OK is disabled when there is no row, and run() guards against a null k_ as well.
    okbtn->setEnabled(k_ != nullptr);
    connect(okbtn, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { run(); }); });
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), Panel1);
    cancel->setObjectName(QStringLiteral("canbtn"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okbtn);
    buttons->addWidget(cancel);

    auto* inner = new QVBoxLayout(Panel1);
    auto* top = new QHBoxLayout;
    top->addWidget(listgubun);
    top->addWidget(CheckBox1);
    top->addStretch();
    inner->addLayout(top);
    inner->addWidget(Panel2);
    inner->addLayout(months);
    inner->addLayout(buttons);
    auto* root = new QVBoxLayout(this);
    root->addWidget(Panel1);

    // The labels and the checkbox's visibility follow the row; with no row, Panel1 is hidden
    // below.
    if (k_) {
        startLabel_->setText(k_->startLabel);
        endLabel_->setText(k_->endLabel);
        CheckBox1->setVisible(k_->skipZero);
    }
    Panel1->setVisible(k_ != nullptr);
}

void Tulprint_f1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!activated_) {
        activated_ = true;
        activate();
    }
}

// Both month pairs start at the current month, so the default range is that one month.
void Tulprint_f1::activate()
{
    if (!k_)
        return;
    listgubun->setIndex(0);
    rangeOn_ = false;
    // Each activation empties the codes and names and clears rangeOn_, so no range is sent until
    // the end code is looked up again.
    for (QLineEdit* e : {hy04, hy06})
        e->clear();
    for (QLabel* l : {hy05, hy07})
        l->clear();
    const QDate today = QDate::currentDate();
    for (YearSpin* y : {hy01, hy10})
        y->setValue(today.year());
    for (MonthSpin* m : {hy02, hy03})
        m->setValue(today.month());
    hy04->setFocus(Qt::OtherFocusReason);
}

bool Tulprint_f1::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Pending input is committed before a lookup reads the field's text.
            if (auto* w = qobject_cast<QLineEdit*>(o))
                Kit::commitInput(w);
            if (o == hy04) {
                codeEntered(hy04, hy05, hy06, false);
                return true;
            }
            if (o == hy06) {
                codeEntered(hy06, hy07, hy01, true);
                return true;
            }
            // Any other widget gives nullptr, and the key goes on to QDialog's own filter.
            QWidget* next = o == hy01 ? static_cast<QWidget*>(hy02)
                            : o == hy02 ? static_cast<QWidget*>(hy10)
                            : o == hy10 ? static_cast<QWidget*>(hy03)
                            : o == hy03 ? static_cast<QWidget*>(okbtn)
                                        : nullptr;
            if (next) {
                next->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tulprint_f1::codeEntered(QLineEdit* code, QLabel* name, QWidget* next, bool end)
{
    // The lookup works through session state: it reads the typed text from LookupKey, and on
    // success leaves the chosen code in LookupKey and its name in LookupName. The Customer
    // fallback applies only when k_ is null.
    session().LookupKey = code->text().trimmed();
    if (RunCodeLookup(k_ ? k_->lookup : CodeLookup::Customer)) {
        code->setText(session().LookupKey);
        name->setText(session().LookupName);
    } else {
        // Nothing picked: no code of a mistyped text stays behind.
        code->clear();
        name->clear();
        code->setFocus(Qt::TabFocusReason);
        return;
    }
    // rangeOn_ is set only after a successful lookup in the end field. A failed lookup returns
    // above and leaves it unchanged.
    if (end)
        rangeOn_ = true;
    next->setFocus(Qt::TabFocusReason);
}

// The texts written here are for display only. Clearing rangeOn_ makes run() send no range options
// at all.
void Tulprint_f1::allClick()
{
    hy04->setText(QStringLiteral("처음"));
    hy06->setText(QStringLiteral("끝"));
    hy05->clear();
    hy07->clear();
    rangeOn_ = false;
}

void Tulprint_f1::clearClick()
{
    for (QLineEdit* e : {hy04, hy06})
        e->clear();
    for (QLabel* l : {hy05, hy07})
        l->clear();
    hy04->setFocus(Qt::TabFocusReason);
}

void Tulprint_f1::run()
{
    if (!k_)
        return;
    // The two month keys are compared as strings. A later start month stops the run with a message
    // and puts focus on the start year.
    const QString first = MonthKey(hy01, hy02), last = MonthKey(hy10, hy03);
    if (first > last) {
        Messages::info(this, QStringLiteral("시작월이 끝월보다 늦습니다."));
        hy01->setFocus(Qt::TabFocusReason);
        return;
    }
    ReportParams p{{QStringLiteral("from-month"), first}, {QStringLiteral("to-month"), last},
                   {QStringLiteral("book"), QString::number(book_ == 0 ? 0 : 1)}};
    if (!k_->by.isEmpty())
        p.set(QStringLiteral("by"), k_->by);
    // Rows without fromOption get a single "start-end" range of codes; for example, kind 1 with
    // "A10" and "B20" gives "A10-B20". Kind 3 sends the names from hy05 and hy07 as from-spec and
    // to-spec, while kind 5 sends the codes as from-code and to-code.
    if (rangeOn_ && k_->fromOption.isEmpty())
        p.set(QStringLiteral("range"), hy04->text().trimmed() + QLatin1Char('-') + hy06->text().trimmed());
    else if (rangeOn_) {
        p.set(k_->fromOption, (k_->rangeByName ? hy05->text() : hy04->text()).trimmed());
        p.set(k_->toOption, (k_->rangeByName ? hy07->text() : hy06->text()).trimmed());
    }
    // skip-zero is a flag with an empty value. It is sent only when the row shows the box and the
    // box is checked.
    if (k_->skipZero && CheckBox1->isChecked())
        p.set(QStringLiteral("skip-zero"), QString());
    ReportOutput::run(this, k_->report, p, listgubun->destination());
}
