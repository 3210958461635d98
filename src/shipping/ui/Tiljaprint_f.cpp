/*
 * Shows a one-day dialog whose job is fixed by the session's ReportKind when it is built. Kinds
 * that reportOf maps to a report name print that journal for the chosen day. Kind 2 instead runs
 * the daily shipment closing: OK reveals a password panel, Enter in it calls close_day, which
 * hands the day and password to DailyClosing::run and reports the outcome in a message and the
 * result label. Other kinds leave OK disabled and show a "not ready" text. The day must parse as
 * yyyy-MM-dd before either path reaches the database or the report.
 */
#include "shipping/ui/Tiljaprint_f.h"

#include "data/Session.h"
#include "data/Sql.h"
#include "reports/ui/ReportOutput.h"
#include "shipping/DailyClosing.h"
#include "widgets/Field.h"
#include "widgets/Messages.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// ClosingKind switches the whole window to the closing path. ReceivablesKind only changes the
// caption, because kind 1 still prints through reportOf.
constexpr int ClosingKind = 2;
constexpr int ReceivablesKind = 1;
}

// Only kinds 1 and 3 to 6 have a report; 2 and every other value fall to the default and return an
// empty string, which callers read as "nothing to print".
QString Tiljaprint_f::reportOf(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("qr_misu_f1");
    case 3: return QStringLiteral("qr_ilmastipkum_f");
    case 4: return QStringLiteral("qr_ilji_f");
    case 5: return QStringLiteral("TFrm_CarPrint1");
    case 6: return QStringLiteral("qr_kwanlist_f");
    default: return {};
    }
}

// kind_ is copied from the session once, so changing ReportKind later does not change a window
// that is already open.
Tiljaprint_f::Tiljaprint_f(QWidget* parent) : QDialog(parent), kind_(session().ReportKind)
{
    setObjectName(QStringLiteral("Tiljaprint_f"));
    setWindowTitle(kind_ == ClosingKind       ? QStringLiteral("출하 마감")
                   : kind_ == ReceivablesKind ? QStringLiteral("일일 미수금 현황")
                                              : QStringLiteral("출 력"));
    // journal is true for kinds 1 and 3 to 6, and it decides whether the output choice is visible
    // and the result label hidden.
    const bool journal = !reportOf(kind_).isEmpty();
    setMinimumWidth(340);

    auto* layout = new QVBoxLayout(this);
    chul_gubun_ = new ReportOutputChoice(this);
    chul_gubun_->setObjectName(QStringLiteral("chul_gubun"));
    chul_gubun_->setVisible(journal);

    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(new QLabel(QStringLiteral("일자 :"), this));
    hy01_ = new Field(FieldSpec{.name = QStringLiteral("hy01"), .kind = FieldKind::Date, .width = 10}, this);
    hy01_->installEventFilter(this);
    dayRow->addWidget(hy01_);
    dayRow->addStretch();
    layout->addLayout(dayRow);
    layout->addWidget(chul_gubun_);

    passPan_ = new QFrame(this);
    passPan_->setObjectName(QStringLiteral("pass_pan"));
    passPan_->setFrameShape(QFrame::StyledPanel);
    auto* passRow = new QHBoxLayout(passPan_);
    passRow->addWidget(new QLabel(QStringLiteral("암호 등록"), passPan_));
    passEdit_ = new QLineEdit(passPan_);
    passEdit_->setObjectName(QStringLiteral("pass_edit"));
    passEdit_->setEchoMode(QLineEdit::Password);
    passEdit_->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    passEdit_->installEventFilter(this);
    passRow->addWidget(passEdit_);
    layout->addWidget(passPan_);
    // The password panel stays hidden until OK is pressed in closing mode, and it is hidden again
    // after most closing outcomes.
    passPan_->hide();

    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("result_label"));
    // For the closing the label starts empty but visible, so close_day can write its result there;
    // for unknown kinds it carries the "not ready" text.
    if (kind_ != ClosingKind && !journal)
        result_->setText(QStringLiteral("이 출력은 아직 준비되지 않았습니다."));
    result_->setVisible(!journal);
    layout->addWidget(result_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("okbtn"));
    // OK stays disabled for unknown kinds, so they can only be cancelled and printJournal is never
    // reached with an empty report.
    ok_->setEnabled(kind_ == ClosingKind || journal);
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cancelbtn"));
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, &Tiljaprint_f::okbtnClick);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void Tiljaprint_f::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs on every show, so a day typed before the window was hidden is replaced by today.
    hy01_->setDate(QDate::currentDate());
    hy01_->setFocus();
}

bool Tiljaprint_f::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Enter on the day only moves focus to OK; Enter in the password field runs the closing.
        // Every other key and object goes to QDialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (o == hy01_) {
                ok_->setFocus();
                return true;
            }
            if (o == passEdit_) {
                close_day();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tiljaprint_f::okbtnClick()
{
    if (kind_ != ClosingKind) {
        printJournal();
        return;
    }
    // The field is cleared on every OK, so a password left from an earlier attempt is never
    // reused.
    passPan_->show();
    passEdit_->clear();
    passEdit_->setFocus();
}

void Tiljaprint_f::close_day()
{
    const QString day = hy01_->value();
    if (!QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).isValid()) {
        Messages::info(this, QStringLiteral("일자를 확인하시오."));
        hy01_->setFocus();
        return;
    }
    DailyClosing::Result r;
    try {
        // The callback runs only when data for the day already exists; a "no" there yields
        // Outcome::Declined.
        r = DailyClosing::run(day, passEdit_->text(), [this] {
            return Messages::confirm(this, QStringLiteral("자료가 이미 존재합니다.\n 갱신하시겠습니까?"));
        });
    } catch (const DbError& e) {
        // On a database error the result label keeps its previous text.
        passPan_->hide();
        Messages::info(this, e.message());
        return;
    }
    switch (r.outcome) {
    // Approved shows its message but leaves the password panel as it is, unlike the other
    // outcomes.
    case DailyClosing::Outcome::Approved:
        Messages::info(this, DailyClosing::message(r.outcome));
        return;
    case DailyClosing::Outcome::WrongPassword:
        passPan_->hide();
        Messages::info(this, DailyClosing::message(r.outcome));
        return;
    case DailyClosing::Outcome::Declined:
        passPan_->hide();
        return;
    case DailyClosing::Outcome::Closed:
        break;
    }
    passPan_->hide();
    // For example, 12 written sales rows put "… 출하 마감: 매출 12건" after the day.
    result_->setText(QStringLiteral("%1 출하 마감: 매출 %2건").arg(day).arg(r.written));
    // Sequences whose sales rows already existed are listed comma-separated; for kept {"03","07"}
    // the message names "03, 07".
    if (!r.kept.isEmpty())
        Messages::info(this, QStringLiteral("순번 %1 의 매출 자료가 이미 있어 그대로 두었습니다.")
                                 .arg(r.kept.join(QStringLiteral(", "))));
}

void Tiljaprint_f::printJournal()
{
    const QString report = reportOf(kind_);
    if (report.isEmpty())
        return;
    const QString day = hy01_->value();
    if (!QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).isValid()) {
        Messages::info(this, QStringLiteral("일자를 확인하시오."));
        hy01_->setFocus();
        return;
    }
    // The journal gets the day as its "date" parameter and goes wherever the output choice points.
    ReportOutput::run(this, report, {{QStringLiteral("date"), day}}, chul_gubun_->destination());
}
