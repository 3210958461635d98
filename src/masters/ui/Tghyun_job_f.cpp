/*
 * A modal dialog that moves sites from one staff member to another as of a date. Pressing Enter in
 * a staff field runs the staff code lookup through the session's LookupKey and LookupName and
 * shows the matching name. The change button asks Reassignment::prepare for a plan, shows how many
 * rows each table holds, and asks for confirmation. Only after that does Reassignment::run apply
 * the plan for the session's business place. Enter moves focus through the fields in order, driven
 * by the event filter.
 */
#include "masters/ui/Tghyun_job_f.h"

#include "data/CodeLookup.h"
#include "data/Session.h"
#include "masters/Reassignment.h"
#include "widgets/Field.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PickList.h"

#include <QDate>
#include <QHash>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tghyun_job_f::Tghyun_job_f(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tghyun_job_f"));
    setWindowTitle(QStringLiteral("현장 담당이력"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("거래처.현장 담당자 변경작업"), this);
    title->setObjectName(QStringLiteral("Panel1"));
    title->setAlignment(Qt::AlignCenter);
    title->setFrameShape(QFrame::Panel);
    title->setFrameShadow(QFrame::Raised);
    title->setMinimumHeight(32);
    layout->addWidget(title);

    auto* fields = new QGridLayout;
    edt_jun_man = new Field(FieldSpec{.name = QStringLiteral("edt_jun_man"), .kind = FieldKind::Code, .width = 4}, this);
    first_name = new QLabel(this);
    first_name->setObjectName(QStringLiteral("first_name"));
    edt_hu_man = new Field(FieldSpec{.name = QStringLiteral("edt_hu_man"), .kind = FieldKind::Code, .width = 4}, this);
    next_name = new QLabel(this);
    next_name->setObjectName(QStringLiteral("next_name"));
    edt_ilja = new Field(FieldSpec{.name = QStringLiteral("edt_ilja"), .kind = FieldKind::Date}, this);
    fields->addWidget(new QLabel(QStringLiteral("변경전 담당자"), this), 0, 0);
    fields->addWidget(edt_jun_man, 0, 1);
    fields->addWidget(first_name, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("변경후 담당자"), this), 1, 0);
    fields->addWidget(edt_hu_man, 1, 1);
    fields->addWidget(next_name, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("변경일자"), this), 2, 0);
    fields->addWidget(edt_ilja, 2, 1);
    fields->setColumnStretch(2, 1);
    for (QLabel* l : {first_name, next_name})
        l->setMinimumWidth(120);
    layout->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btn_change = new QPushButton(QStringLiteral("변경"), this);
    btn_change->setObjectName(QStringLiteral("btn_change"));
    btn_close = new QPushButton(QStringLiteral("닫기"), this);
    btn_close->setObjectName(QStringLiteral("btn_close"));
    for (QPushButton* b : {btn_change, btn_close}) {
        // With auto-default off, Enter pressed in a field is not taken by a button and reaches
        // eventFilter instead.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // The casts give the initializer list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(edt_jun_man), static_cast<QWidget*>(edt_hu_man),
                       static_cast<QWidget*>(edt_ilja)})
        w->installEventFilter(this);
    connect(btn_change, &QPushButton::clicked, this,
            [this] { Kit::commitInput(); Kit::guarded(this, [this] { changeClick(); }); });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 200);
}

void Tghyun_job_f::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The title is replaced by the session's company name on every show, so the constructor's
    // title only holds until then.
    setWindowTitle(session().SessionCompanyName);
    // The date default and the initial focus are applied only on the first show.
    if (!shown_) {
        shown_ = true;
        edt_ilja->setDate(QDate::currentDate());
        edt_jun_man->setFocus();
    }
}

bool Tghyun_job_f::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Enter moves focus from the old staff field to the new one, then to the date, then to the
        // change button. The staff fields only move on when their lookup succeeds. Returning true
        // consumes the key.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Kit::commitInput();
            if (o == edt_jun_man) {
                if (staffEnter(edt_jun_man, first_name))
                    edt_hu_man->setFocus();
            } else if (o == edt_hu_man) {
                if (staffEnter(edt_hu_man, next_name))
                    edt_ilja->setFocus();
            } else if (o == edt_ilja) {
                btn_change->setFocus();
            } else {
                return QDialog::eventFilter(o, e);
            }
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The typed value goes out through Session::LookupKey. On success the looked-up key and name
// replace the field value and the label text. The label is cleared first, so a failed lookup
// leaves it blank and keeps focus on the field.
bool Tghyun_job_f::staffEnter(Field* edit, QLabel* name)
{
    Session& s = session();
    s.LookupKey = edit->value();
    name->clear();
    if (!RunCodeLookup(CodeLookup::Staff)) {
        edit->setFocus();
        return false;
    }
    edit->setValue(s.LookupKey);
    name->setText(s.LookupName);
    return true;
}

void Tghyun_job_f::changeClick()
{
    // An invalid date is passed to prepare as an empty string.
    const QString date = edt_ilja->date().isValid() ? edt_ilja->date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
    Reassignment::Plan plan;
    QString msg = Reassignment::prepare(edt_jun_man->value(), edt_hu_man->value(), date, &plan);
    if (!msg.isEmpty()) {
        Messages::info(this, msg);
        return;
    }
    // The names shown are the stored ones, whatever the labels held.
    first_name->setText(plan.oldName);
    next_name->setText(plan.newName);
    // Maps table names to their labels; a table not listed here is shown by its raw name through
    // the default in value().
    static const QHash<QString, QString> kBooks = {
        {QStringLiteral("r_hyunjang"), QStringLiteral("현장")},    {QStringLiteral("r_mast"), QStringLiteral("판매")},
        {QStringLiteral("tax_mast"), QStringLiteral("세금 판매")}, {QStringLiteral("jo_mast"), QStringLiteral("조합 판매")},
        {QStringLiteral("r_ipkum"), QStringLiteral("입금")},       {QStringLiteral("tax_ipkum"), QStringLiteral("세금 입금")}};
    QString counts;
    for (const Reassignment::TableCount& t : plan.tables)
        counts += QStringLiteral("\n  %1: %2건").arg(kBooks.value(t.table, t.table)).arg(t.rows);
    // The five-string arg() fills %1 to %5, then history fills %6 and counts fills %7.
    const QString question = QStringLiteral("%1 %2 → %3 %4 (%5)\n현장 이력 %6건%7\n변경하시겠습니까?")
                                 .arg(plan.oldCode, plan.oldName, plan.newCode, plan.newName, plan.date)
                                 .arg(plan.history)
                                 .arg(counts);
    if (!Messages::confirm(this, question))
        return;
    // run() takes the codes and date from the plan, not from the fields, so the change applied is
    // the one the user confirmed.
    msg = Reassignment::run(plan.oldCode, plan.newCode, plan.date, session().SessionSaup);
    if (!msg.isEmpty()) {
        Messages::info(this, msg);
        return;
    }
    // On success the dialog reports it and closes with accept().
    Messages::info(this, Reassignment::MsgDone);
    accept();
}
