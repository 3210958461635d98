/*
 * Builds the search dialog for a sales or deposit book. It gathers the dates, the listing order
 * and an optional customer/site or spec range into a BookSearch::Criteria, then either shows the
 * matching lines in a list window or hands a report job to the print path. The radio buttons pick
 * the order, and orderChanged shows only the matching range panel. Pressing Enter in a range edit
 * runs a code lookup through the shared session fields LookupKey, LookupAux1 and LookupName, then
 * moves focus along the range. The last field of a range sets rangeOn_, which criteria() passes on
 * as range.on.
 */
#include "books/ui/BookSearchForm.h"
#include "books/ui/BookListForm.h"
#include "data/CodeLookup.h"
#include "data/Session.h"
#include "reports/defs/qr_custipkum_f.h"
#include "reports/defs/qr_custmast_f.h"
#include "reports/ui/ReportOutput.h"
#include "widgets/Field.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PickList.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// rangeAll writes these texts into the start and end code fields to stand for the whole range.
const QString kFirst = QStringLiteral("처음"), kLast = QStringLiteral("끝");
bool isDay(const QString& s)
{
    // The length test rejects anything that is not exactly 10 characters. criteria() compares the
    // two dates as text, and that comparison only follows date order when both have this fixed
    // zero-padded form.
    return s.size() == 10 && QDate::fromString(s, QStringLiteral("yyyy-MM-dd")).isValid();
}
} // namespace

BookSearchForm::BookSearchForm(BookSearch::Kind kind, int bookMode, QWidget* parent)
    : QDialog(parent)
    , kind_(kind)
    , bookMode_(bookMode)
{
    Kit::watchInput();
    const bool sales = kind == BookSearch::Kind::Sales;
    // The object name is the only thing that tells the two kinds of dialog apart once they are
    // built.
    setObjectName(sales ? QStringLiteral("Tmastfind_f") : QStringLiteral("Tipkumfind_f"));
    setWindowTitle(QStringLiteral("조회"));

    // Only the deposit dialog titles its choice group. The sales group is left untitled.
    auto* group = new QGroupBox(sales ? QString() : QStringLiteral("구분"), this);
    group->setObjectName(QStringLiteral("listgubun"));
    auto* groupLayout = new QHBoxLayout(group);
    const QStringList choices = {QStringLiteral("기간별  "), QStringLiteral("거래처별"), QStringLiteral("규격별  ")};
    // Sales gets all three orders (period, customer, spec) and deposits only the first two. On a
    // deposit form listgubun[2] therefore stays null, and order() and the toggled hook-up below
    // both test for that.
    for (int i = 0; i < (sales ? 3 : 2); ++i) {
        listgubun[i] = new QRadioButton(choices.at(i), group);
        listgubun[i]->setObjectName(QStringLiteral("listgubun%1").arg(i));
        groupLayout->addWidget(listgubun[i]);
    }

    // Each edit gets this dialog as its event filter, so Enter in it is handled by eventFilter
    // rather than by QDialog.
    hy01 = edit(QStringLiteral("hy01"), 100);
    hy02 = edit(QStringLiteral("hy02"), 100);
    auto* dates = new QHBoxLayout;
    Kit::addPeriod(dates, hy01, hy02);
    dates->addStretch();

    // The customer range.
    custPanel = new QFrame(this);
    custPanel->setObjectName(QStringLiteral("custpan"));
    custPanel->setFrameShape(QFrame::StyledPanel);
    // hy03 and hy05 hold the start customer and site codes, and hy07 and hy09 hold the end ones.
    // The labels between them show the names found by lookup.
    hy03 = edit(QStringLiteral("hy03"), 60);
    hy04 = nameLabel(QStringLiteral("hy04"));
    hy05 = edit(QStringLiteral("hy05"), 44);
    hy06 = nameLabel(QStringLiteral("hy06"));
    hy07 = edit(QStringLiteral("hy07"), 60);
    hy08 = nameLabel(QStringLiteral("hy08"));
    hy09 = edit(QStringLiteral("hy09"), 44);
    hy10 = nameLabel(QStringLiteral("hy10"));
    auto* cg = new QGridLayout(custPanel);
    cg->addWidget(new QLabel(QStringLiteral("시  작"), custPanel), 0, 0);
    cg->addWidget(hy03, 0, 1);
    cg->addWidget(hy04, 0, 2);
    cg->addWidget(hy05, 0, 3);
    cg->addWidget(hy06, 0, 4);
    cg->addWidget(new QLabel(QStringLiteral("끝"), custPanel), 1, 0);
    cg->addWidget(hy07, 1, 1);
    cg->addWidget(hy08, 1, 2);
    cg->addWidget(hy09, 1, 3);
    cg->addWidget(hy10, 1, 4);
    auto* all1 = new QPushButton(QStringLiteral("&All"), custPanel);
    all1->setObjectName(QStringLiteral("allbtn"));
    auto* clr1 = new QPushButton(QStringLiteral("&Clear"), custPanel);
    clr1->setObjectName(QStringLiteral("clrbtn"));
    cg->addWidget(all1, 0, 5);
    cg->addWidget(clr1, 1, 5);

    // The spec range.
    specPanel = new QFrame(this);
    specPanel->setObjectName(QStringLiteral("sizepan"));
    specPanel->setFrameShape(QFrame::StyledPanel);
    hy11 = edit(QStringLiteral("hy11"), 60);
    hy12 = nameLabel(QStringLiteral("hy12"));
    hy13 = edit(QStringLiteral("hy13"), 60);
    hy14 = nameLabel(QStringLiteral("hy14"));
    auto* sg = new QGridLayout(specPanel);
    sg->addWidget(new QLabel(QStringLiteral("시  작"), specPanel), 0, 0);
    sg->addWidget(hy11, 0, 1);
    sg->addWidget(hy12, 0, 2);
    sg->addWidget(new QLabel(QStringLiteral("끝"), specPanel), 1, 0);
    sg->addWidget(hy13, 1, 1);
    sg->addWidget(hy14, 1, 2);
    auto* all2 = new QPushButton(QStringLiteral("&All"), specPanel);
    all2->setObjectName(QStringLiteral("allbtn2"));
    auto* clr2 = new QPushButton(QStringLiteral("&Clear"), specPanel);
    clr2->setObjectName(QStringLiteral("clrbtn2"));
    sg->addWidget(all2, 0, 3);
    sg->addWidget(clr2, 1, 3);
    // Without auto-default, none of these buttons becomes the dialog default when it takes focus.
    for (QPushButton* b : {all1, clr1, all2, clr2}) {
        b->setAutoDefault(false);
        // Both All buttons call the same rangeAll, and both Clear buttons call rangeClear. Those
        // methods choose which panel's fields to fill from the current order, not from the button.
        connect(b, &QPushButton::clicked, this, [this, b, all1, all2] {
            if (b == all1 || b == all2)
                rangeAll();
            else
                rangeClear();
        });
    }

    output = new ReportOutputChoice(this);
    output->setObjectName(QStringLiteral("chul_gubun"));

    okbtn = new QPushButton(QStringLiteral("&OK"), this);
    okbtn->setObjectName(QStringLiteral("okbtn"));
    okbtn->setAutoDefault(false);
    connect(okbtn, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { run(); }); });
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("canbtn"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(output);
    buttons->addStretch();
    buttons->addWidget(okbtn);
    buttons->addWidget(cancel);

    auto* root = new QVBoxLayout(this);
    root->addWidget(group);
    root->addLayout(dates);
    root->addWidget(custPanel);
    root->addWidget(specPanel);
    root->addLayout(buttons);

    // Both dates start at today, so OK with no typing searches the current day only.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    hy01->setText(today);
    hy02->setText(today);
    // The first button is checked before the toggled signals are connected, so orderChanged does
    // not run here. That is why both panels are hidden by hand below.
    listgubun[0]->setChecked(true);
    for (QRadioButton* r : listgubun)
        if (r)
            connect(r, &QRadioButton::toggled, this, [this](bool on) {
                // toggled fires both for the button losing its check and for the one gaining it.
                // Only the one turned on calls orderChanged, so it runs once per change.
                if (on)
                    orderChanged();
            });
    custPanel->hide();
    specPanel->hide();
    hy01->setFocus();
}

QLineEdit* BookSearchForm::edit(const QString& name, int width)
{
    auto* e = new LineEdit(this);
    e->setObjectName(name);
    e->setFixedWidth(width);
    e->installEventFilter(this);
    return e;
}

QLabel* BookSearchForm::nameLabel(const QString& name)
{
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setMinimumWidth(160);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

BookSearch::Order BookSearchForm::order() const
{
    // On the deposit form listgubun[2] is null, so it is tested before use. When neither of the
    // later buttons is checked the order is Period.
    if (listgubun[1]->isChecked())
        return BookSearch::Order::Customer;
    if (listgubun[2] && listgubun[2]->isChecked())
        return BookSearch::Order::Spec;
    return BookSearch::Order::Period;
}

void BookSearchForm::orderChanged()
{
    const BookSearch::Order o = order();
    // Moving to a range order wipes any earlier range. rangeOn_ is reset in every case, so a range
    // only counts once its last field has been entered again.
    if (o != BookSearch::Order::Period)
        rangeClear();
    rangeOn_ = false;
    custPanel->setVisible(o == BookSearch::Order::Customer);
    specPanel->setVisible(o == BookSearch::Order::Spec);
}

bool BookSearchForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    // Only Return and Enter are handled. Every other key and event goes on to QDialog.
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(o, e);
    // The typed text is committed before it is read by the lookups below.
    if (auto* w = qobject_cast<QLineEdit*>(o))
        Kit::commitInput(w);
    if (o == hy01)
        hy02->setFocus(Qt::TabFocusReason);
    else if (o == hy02)
        okbtn->setFocus(Qt::TabFocusReason);
    else if (o == hy03)
        customerEntered(hy03, hy04, hy05);
    else if (o == hy05)
        siteEntered(hy03, hy05, hy06);
    else if (o == hy07)
        customerEntered(hy07, hy08, hy09);
    else if (o == hy09) {
        // Entering the end site completes the customer range. It marks the range on and sends
        // focus back to the start date.
        siteEntered(hy07, hy09, hy10);
        rangeOn_ = true;
        hy01->setFocus(Qt::TabFocusReason);
    } else if (o == hy11)
        specEntered(hy11, hy12, false);
    else if (o == hy13)
        specEntered(hy13, hy14, true);
    else
        return QDialog::eventFilter(o, e);
    // Consuming the key stops QDialog from treating Enter as a press of a default button.
    return true;
}

void BookSearchForm::customerEntered(QLineEdit* code, QLabel* name, QLineEdit* next)
{
    // The trimmed code is passed through the session. Only when RunCodeLookup returns true are the
    // chosen code and name copied back. Focus moves on either way.
    session().LookupKey = code->text().trimmed();
    if (RunCodeLookup(CodeLookup::Customer)) {
        code->setText(session().LookupKey);
        name->setText(session().LookupName);
    }
    next->setFocus(Qt::TabFocusReason);
}

void BookSearchForm::siteEntered(QLineEdit* customer, QLineEdit* site, QLabel* name)
{
    session().LookupKey = site->text().trimmed();
    // The customer code of the same row goes along in LookupAux1. Sales books use the Site lookup,
    // deposit books ReceivableSite.
    session().LookupAux1 = customer->text().trimmed();
    const int kind = kind_ == BookSearch::Kind::Sales ? CodeLookup::Site : CodeLookup::ReceivableSite;
    if (RunCodeLookup(kind)) {
        site->setText(session().LookupKey);
        name->setText(session().LookupName);
    }
    // Only the start site moves focus here. The end site's move, and the setting of rangeOn_,
    // happen in eventFilter.
    if (site == hy05)
        hy07->setFocus(Qt::TabFocusReason);
}

void BookSearchForm::specEntered(QLineEdit* code, QLabel* name, bool last)
{
    // The end spec lookup starts from an empty key rather than from the typed text.
    session().LookupKey = last ? QString() : code->text().trimmed();
    if (RunCodeLookup(CodeLookup::Spec)) {
        code->setText(session().LookupKey);
        name->setText(session().LookupName);
    }
    if (last) {
        rangeOn_ = true;
        hy01->setFocus(Qt::TabFocusReason);
    } else {
        hy13->setFocus(Qt::TabFocusReason);
    }
}

void BookSearchForm::rangeAll()
{
    if (order() == BookSearch::Order::Spec) {
        hy11->setText(kFirst);
        hy13->setText(kLast);
        hy12->clear();
        hy14->clear();
    } else {
        hy03->setText(kFirst);
        // The start and end site codes get these fixed bounds in place of a looked-up code. The
        // name labels are cleared.
        hy05->setText(QStringLiteral("000"));
        hy07->setText(kLast);
        hy09->setText(QStringLiteral("999"));
        for (QLabel* l : {hy04, hy06, hy08, hy10})
            l->clear();
    }
    // After All the range is not marked on, so the search receives range.on false even though the
    // fields hold the full-range texts.
    rangeOn_ = false;
    hy01->setFocus(Qt::TabFocusReason);
}

void BookSearchForm::rangeClear()
{
    // Both panels are cleared whatever the order, so a hidden panel cannot carry old codes into
    // criteria().
    for (QLineEdit* e : {hy03, hy05, hy07, hy09, hy11, hy13})
        e->clear();
    for (QLabel* l : {hy04, hy06, hy08, hy10, hy12, hy14})
        l->clear();
    (order() == BookSearch::Order::Spec ? hy11 : hy03)->setFocus(Qt::TabFocusReason);
}

BookSearch::Criteria BookSearchForm::criteria()
{
    BookSearch::Criteria c;
    const QString from = hy01->text().trimmed(), to = hy02->text().trimmed();
    if (!isDay(from) || !isDay(to)) {
        Messages::info(this, QStringLiteral("날짜를 YYYY-MM-DD로 바르게 입력하시오."));
        (isDay(from) ? hy02 : hy01)->setFocus(Qt::TabFocusReason);
        return c;
    }
    // This is a text comparison, which is valid because isDay has fixed both strings to the same
    // 10-character form.
    if (from > to) {
        Messages::info(this, QStringLiteral("시작일자가 종료일자보다 늦습니다."));
        hy01->setFocus(Qt::TabFocusReason);
        return c;
    }
    c.from = from;
    c.to = to;
    c.order = order();
    // The session level travels with the criteria to the search.
    c.level = session().SessionLevel;
    // The range codes are copied even when the range is off. range.on tells the search whether to
    // use them.
    c.range.on = rangeOn_;
    c.range.fromCustomer = hy03->text().trimmed();
    c.range.fromSite = hy05->text().trimmed();
    c.range.toCustomer = hy07->text().trimmed();
    c.range.toSite = hy09->text().trimmed();
    c.range.fromSpec = hy11->text().trimmed();
    c.range.toSpec = hy13->text().trimmed();
    return c;
}

void BookSearchForm::run()
{
    const BookSearch::Criteria c = criteria();
    // An empty from means criteria() refused the input and has already shown the message.
    if (c.from.isEmpty())
        return;
    const bool sales = kind_ == BookSearch::Kind::Sales;
    // Preview fills the list window from the search directly. Every other destination goes through
    // a report job.
    if (output->destination() == ReportDestination::Preview) {
        const BookSearch search(kind_, bookMode_);
        Rows listing;
        // The columns are set before any line is added, and each result line is appended in the
        // order the search delivers it.
        listing.columns = search.columns();
        search.run(c, [&](const QVariantList& line) { listing.data << line; });
        if (sales) {
            // The list window lives on the stack and is destroyed when its modal run returns.
            Tmastlist_f list(c.from, c.to, listing, this);
            Kit::execModal(&list);
        } else {
            Tipkumlist_f list(c.from, c.to, listing, this);
            Kit::execModal(&list);
        }
        return;
    }
    ReportJob job;
    // Period order uses the period jobs, and both range orders use the search jobs, for sales or
    // deposits.
    if (c.order == BookSearch::Order::Period)
        job = sales ? salesPeriodJob(c, bookMode_) : depositPeriodJob(c, bookMode_);
    else
        job = sales ? salesSearchJob(c, bookMode_) : depositSearchJob(c, bookMode_);
    // The print goes to the preview; the printer choice prints at once.
    const bool done = ReportOutput::run(this, job, ReportDestination::Preview);
    // Only a deposit search by customer closes this dialog after a completed print. Every other
    // search stays open for another run.
    if (done && !sales && c.order == BookSearch::Order::Customer)
        accept();
}

// Both subclasses only fix the book kind. All behaviour is in BookSearchForm.
Tmastfind_f::Tmastfind_f(int bookMode, QWidget* parent)
    : BookSearchForm(BookSearch::Kind::Sales, bookMode, parent)
{
}

Tipkumfind_f::Tipkumfind_f(int bookMode, QWidget* parent)
    : BookSearchForm(BookSearch::Kind::Deposits, bookMode, parent)
{
}
