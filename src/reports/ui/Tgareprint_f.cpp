/*
 * Collects a customer, one of its sites, a period and an output choice, then prints or previews a
 * statement, or writes one statement file per holder into a folder. Enter moves the focus from
 * field to field in a fixed chain. The customer and site fields pass their codes to RunCodeLookup
 * through the shared session() Lookup fields and read the chosen code and name back from them.
 * okbtnClick checks the input against the database and builds a job through StatementPrint::job,
 * which ReportOutput::run then outputs. allbtnClick gets its folder from a replaceable chooser and
 * hands the period to StatementFiles::write. PrintLedgerStatement uses the same job path without
 * the window.
 */
#include "reports/ui/Tgareprint_f.h"

#include "data/CodeLookup.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "data/SafeFile.h"
#include "reports/StatementFiles.h"
#include "reports/defs/StatementPrint.h"
#include "reports/engine/ReportError.h"
#include "reports/ui/ReportOutput.h"
#include "widgets/Field.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PickList.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QScopeGuard>
#include <QCheckBox>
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
// The values match the ids given to the radio buttons in the constructor and the indexes into
// gubun_, so listgubun_->checkedId() compares with them directly.
enum Gubun { Screen = 0, Blank = 1, Form = 2 };

// A function-local static, so one chooser is shared by every window and lives until set again.
// While it is empty, allbtnClick falls back to QFileDialog.
std::function<QString(QWidget*)>& folderChooser()
{
    static std::function<QString(QWidget*)> chooser;
    return chooser;
}

// Building the job comes first, so a ReportError or DbError raised while building it is shown as a
// message and gives false before anything is output. Exceptions from ReportOutput::run itself are
// not caught here.
bool runStatement(QWidget* parent, int kind, const StatementPrint::Options& o, bool form, ReportDestination to)
{
    // Declared outside the try because it is assigned inside it and used after it.
    ReportJob job;
    try {
        job = StatementPrint::job(kind, o, form);
    } catch (const ReportError& e) {
        Messages::info(parent, e.message());
        return false;
    } catch (const DbError& e) {
        Messages::info(parent, e.message());
        return false;
    }
    return ReportOutput::run(parent, job, to);
}
} // namespace

// kind_ and book_ are copied from the session once, here. A later change to ReportKind or BookMode
// does not affect a window that is already open.
Tgareprint_f::Tgareprint_f(QWidget* parent)
    : QDialog(parent), kind_(session().ReportKind), book_(session().BookMode)
{
    setObjectName(QStringLiteral("Tgareprint_f"));
    setWindowTitle(QStringLiteral("출 력"));
    auto* root = new QVBoxLayout(this);

    auto* box = new QGroupBox(QStringLiteral("구분"), this);
    box->setObjectName(QStringLiteral("listgubun"));
    auto* boxRow = new QHBoxLayout(box);
    listgubun_ = new QButtonGroup(this);
    const QString titles[] = {QStringLiteral("화   면"), QStringLiteral("백   지"), QStringLiteral("용   지")};
    // Button i is given id i, which keeps the ids equal to Screen, Blank and Form.
    for (int i = 0; i < 3; ++i) {
        gubun_[i] = new QRadioButton(titles[i], box);
        gubun_[i]->setObjectName(QStringLiteral("listgubun_%1").arg(i));
        listgubun_->addButton(gubun_[i], i);
        boxRow->addWidget(gubun_[i]);
    }
    gubun_[Screen]->setChecked(true);
    // The first variant has no pre-printed form.
    gubun_[Form]->setEnabled(kind_ != 1);
    root->addWidget(box);

    auto* grid = new QGridLayout;
    // Each field gets this window as its event filter, so eventFilter handles its Enter key.
    const auto field = [&](const QString& name, FieldKind kind, int width) {
        auto* f = new Field(FieldSpec{.name = name, .kind = kind, .width = width}, this);
        f->installEventFilter(this);
        return f;
    };
    const auto label = [&](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setMinimumWidth(200);
        return l;
    };
    hy03_ = field(QStringLiteral("hy03"), FieldKind::Text, 10);
    hy04_ = label(QStringLiteral("hy04"));
    hyun_ = new QCheckBox(QStringLiteral("현  장 :"), this);
    hyun_->setObjectName(QStringLiteral("hyun"));
    hy05_ = field(QStringLiteral("hy05"), FieldKind::Text, 10);
    hy06_ = label(QStringLiteral("hy06"));
    hy01_ = field(QStringLiteral("hy01"), FieldKind::Date, 10);
    hy02_ = field(QStringLiteral("hy02"), FieldKind::Date, 10);
    hy07_ = field(QStringLiteral("hy07"), FieldKind::Date, 10);
    grid->addWidget(new QLabel(QStringLiteral("거래처 :"), this), 0, 0);
    grid->addWidget(hy03_, 0, 1);
    grid->addWidget(hy04_, 0, 2, 1, 3);
    grid->addWidget(hyun_, 1, 0);
    grid->addWidget(hy05_, 1, 1);
    grid->addWidget(hy06_, 1, 2, 1, 3);
    grid->addWidget(hy01_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("부터"), this), 2, 2);
    grid->addWidget(hy02_, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("까지"), this), 2, 4);
    grid->addWidget(new QLabel(QStringLiteral("출력일자"), this), 3, 0);
    grid->addWidget(hy07_, 3, 1);
    root->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("okbtn"));
    all_ = new QPushButton(QStringLiteral("전체 출력"), this);
    all_->setObjectName(QStringLiteral("allbtn"));
    // Index 1 puts "전체 출력" right after the stretch added at index 0. OK and Cancel are appended
    // after it, so the row reads: stretch, 전체 출력, OK, Cancel.
    buttons->insertWidget(1, all_);
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cancelbtn"));
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    root->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, [this] { okbtnClick(); });
    connect(all_, &QPushButton::clicked, this, [this] { allbtnClick(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void Tgareprint_f::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    // On the first showing, all three dates become today, the customer and site codes and names
    // are emptied, and the focus goes to the customer field.
    for (Field* f : {hy01_, hy02_, hy07_})
        f->setDate(QDate::currentDate());
    hy03_->clear();
    hy04_->clear();
    hy05_->clear();
    hy06_->clear();
    hy03_->setFocus();
}

// Enter first commits the field's pending input. For the customer and site fields, the focus moves
// on only when the lookup succeeds; otherwise it stays put. Returning true consumes the key, so
// the dialog's own Enter handling never sees it.
bool Tgareprint_f::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Kit::commitInput(qobject_cast<QWidget*>(o));
            if (o == hy03_) {
                if (customerEntered())
                    hy05_->setFocus();
                return true;
            }
            if (o == hy05_) {
                if (siteEntered())
                    hy01_->setFocus();
                return true;
            }
            if (o == hy01_ || o == hy02_ || o == hy07_) {
                // The dates chain hy01 → hy02 → hy07 → OK, so Enter on the print date only focuses
                // OK and does not press it.
                QWidget* next = o == hy01_ ? static_cast<QWidget*>(hy02_) : o == hy02_ ? static_cast<QWidget*>(hy07_) : ok_;
                next->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// The typed code goes out in session().LookupKey. After a successful lookup, LookupKey and
// LookupName hold the chosen code and name. If the lookup is refused or raises DbError, the field
// keeps what was typed and false keeps the focus where it is.
bool Tgareprint_f::customerEntered()
{
    session().LookupKey = hy03_->value().trimmed();
    try {
        if (!RunCodeLookup(CodeLookup::Customer))
            return false;
    } catch (const DbError& e) {
        Messages::info(this, e.message());
        return false;
    }
    hy03_->setValue(session().LookupKey);
    hy04_->setText(session().LookupName);
    return true;
}

bool Tgareprint_f::siteEntered()
{
    // The key and name are cleared first so nothing left over from the customer lookup carries
    // into this one. The customer code goes with the request in LookupAux1.
    session().LookupKey.clear();
    session().LookupName.clear();
    session().LookupAux1 = hy03_->value().trimmed();
    session().LookupKey = hy05_->value().trimmed();
    try {
        if (!RunCodeLookup(CodeLookup::ReceivableSite))
            return false;
    } catch (const DbError& e) {
        Messages::info(this, e.message());
        return false;
    }
    hy05_->setValue(session().LookupKey);
    hy06_->setText(session().LookupName);
    return true;
}

bool Tgareprint_f::okbtnClick()
{
    const int gubun = listgubun_->checkedId();
    // The form choice is disabled for the first variant but is refused here too. It returns false
    // without a message.
    if (kind_ == 1 && gubun == Form)
        return false;
    StatementPrint::Options o;
    o.request.grcd = hy03_->value().trimmed();
    o.request.code = hy05_->value().trimmed();
    o.request.from = hy01_->value();
    o.request.to = hy02_->value();
    o.request.book = book_;
    o.request.level = session().SessionLevel;
    o.siteColumn = hyun_->isChecked();
    o.printDate = hy07_->value();

    // Shows the message, moves the focus to the field at fault and yields false, so each check is
    // a single return.
    const auto refuse = [this](const QString& text, QWidget* at) {
        Messages::info(this, text);
        at->setFocus();
        return false;
    };
    try {
        // The customer must exist, and the site must exist for that customer with misu other than
        // 'G'. A database failure in either check is shown and gives false.
        if (!Sql::exists(QStringLiteral("select 1 from customer where grcd = ?"), {o.request.grcd}))
            return refuse(QStringLiteral("거래처를 확인하시오."), hy03_);
        if (!Sql::exists(QStringLiteral("select 1 from r_hyunjang where grcd = ? and code = ? and misu <> 'G'"),
                         {o.request.grcd, o.request.code}))
            return refuse(QStringLiteral("현장을 확인하시오."), hy05_);
    } catch (const DbError& e) {
        Messages::info(this, e.message());
        return false;
    }
    if (!hy01_->date().isValid())
        return refuse(QStringLiteral("일자를 확인하시오."), hy01_);
    // An invalid end date, or an end earlier than the start, puts the focus on the end field.
    if (!hy02_->date().isValid() || o.request.to < o.request.from)
        return refuse(QStringLiteral("일자를 확인하시오."), hy02_);
    // The print date is needed only when the sales-only statement goes on the pre-printed form;
    // everywhere else an invalid hy07 is let through.
    if (kind_ == 2 && gubun == Form && !hy07_->date().isValid())
        return refuse(QStringLiteral("일자를 확인하시오."), hy07_);

    // The sales-only statement always opens the preview; the others print on
    // '백   지', and the ledger prints on '용   지' as on blank paper.
    const ReportDestination to =
        kind_ == 2 || gubun == Screen ? ReportDestination::Preview : ReportDestination::Printer;
    // Cases: kind 2 always goes to Preview and sets the form flag only on Form. Kinds 1 and 3 go
    // to Preview on Screen and to Printer on Blank or Form, with the form flag false.
    return runStatement(this, kind_, o, kind_ == 2 && gubun == Form, to);
}

void Tgareprint_f::setFolderChooser(std::function<QString(QWidget*)> chooser)
{
    folderChooser() = std::move(chooser);
}

// Uses the same date checks as OK but needs no customer or site. Cancelling the folder choice, or
// any failure, returns 0.
int Tgareprint_f::allbtnClick()
{
    if (!hy01_->date().isValid()) {
        Messages::info(this, QStringLiteral("일자를 확인하시오."));
        hy01_->setFocus();
        return 0;
    }
    if (!hy02_->date().isValid() || hy02_->value() < hy01_->value()) {
        Messages::info(this, QStringLiteral("일자를 확인하시오."));
        hy02_->setFocus();
        return 0;
    }
    // A chooser set through setFolderChooser takes the place of the directory dialog. An empty
    // answer from either means cancelled.
    const QString folder = folderChooser()
                               ? folderChooser()(this)
                               : QFileDialog::getExistingDirectory(this, QStringLiteral("전체 출력 폴더"));
    if (folder.isEmpty())
        return 0;
    StatementFiles::Options o;
    o.from = hy01_->value();
    o.to = hy02_->value();
    o.variant = kind_;
    // Any BookMode other than 1 is sent as 0.
    o.book = book_ == 1 ? 1 : 0;
    o.filter.level = session().SessionLevel;
    o.folder = folder;
    int written = 0;
    try {
        // The guard is made right after the cursor is set. It restores the cursor when the try
        // block is left, whether normally or by an exception, so the cursor is back before any
        // catch shows its message.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // The progress callback ignores its arguments and only processes pending events, which
        // keeps the window painting during a long write.
        written = StatementFiles::write(o, [](int, const QString&) { QCoreApplication::processEvents(); });
    } catch (const ReportError& e) {
        Messages::info(this, e.message());
        return 0;
    } catch (const FileError& e) {
        Messages::info(this, e.message());
        return 0;
    } catch (const DbError& e) {
        Messages::info(this, e.message());
        return 0;
    }
    Messages::info(this, QStringLiteral("거래명세서 %1건을 저장했습니다.\n%2").arg(written).arg(folder));
    return written;
}

// Kind 3 always goes to the preview without the form. The request's from and to are left unset,
// and the book follows BookMode == 1 as in allbtnClick.
bool PrintLedgerStatement(QWidget* parent, const QString& grcd, const QString& code, bool siteColumn)
{
    StatementPrint::Options o;
    o.request.grcd = grcd;
    o.request.code = code;
    o.request.book = session().BookMode == 1 ? 1 : 0;
    o.request.level = session().SessionLevel;
    o.siteColumn = siteColumn;
    return runStatement(parent, 3, o, false, ReportDestination::Preview);
}
