/*
 * Shows the invoice search dialog: the kind radio buttons (일자, 책번호, 거래처), a period and, for 거래처, a
 * customer and site confirmed through lookups. OK validates the dates, asks TaxInvoices for the
 * matching list of the current book, and passes it to the list window. The key chosen there is
 * stored in chosen_, which choose() returns after the modal run. An event filter makes Enter move
 * focus through the fields and trigger the lookups. The first dialog constructed becomes
 * instance() until it is destroyed.
 */
#include "tax/ui/Ttax_prn_f.h"
#include "data/CodeLookup.h"
#include "data/Session.h"
#include "tax/ui/Ttax_list_f.h"
#include "widgets/Field.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PickList.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Only the first dialog constructed is registered, and it is unregistered in its destructor.
Ttax_prn_f* theSearch = nullptr;
}

Ttax_prn_f::Ttax_prn_f(QWidget* parent)
    : QDialog(parent)
{
    Kit::watchInput();
    setObjectName(QStringLiteral("Ttax_prn_f"));
    setWindowTitle(QStringLiteral("세금계산서 조회"));
    if (!theSearch)
        theSearch = this;

    auto* kindBox = new QGroupBox(QStringLiteral("조      회"), this);
    kindBox->setObjectName(QStringLiteral("RadioGroup1"));
    auto* kindLayout = new QHBoxLayout(kindBox);
    const QStringList labels = {QStringLiteral("일자"), QStringLiteral("책번호"), QStringLiteral("거래처")};
    for (int i = 0; i < 3; ++i) {
        kinds_[i] = new QRadioButton(labels.at(i), kindBox);
        kinds_[i]->setObjectName(QStringLiteral("kind%1").arg(i));
        kindLayout->addWidget(kinds_[i]);
    }
    // The radio buttons are made in ListKind order, so kind() can turn an index straight into a
    // ListKind. 책번호 is the default.
    kinds_[int(TaxInvoices::ListKind::ByBook)]->setChecked(true);
    for (QRadioButton* k : kinds_)
        connect(k, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                kindChanged();
        });

    hy01 = new Field({.name = "hy01", .kind = FieldKind::Date}, this);
    hy02 = new Field({.name = "hy02", .kind = FieldKind::Date}, this);
    auto* dates = new QHBoxLayout;
    Kit::addPeriod(dates, hy01, hy02);
    dates->addStretch();

    customerPanel_ = new QGroupBox(this);
    customerPanel_->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QGridLayout(customerPanel_);
    hy03 = new Field({.name = "hy03", .kind = FieldKind::Upper, .width = 4}, customerPanel_);
    hy04 = new Field({.name = "hy04", .kind = FieldKind::Code, .width = 3}, customerPanel_);
    customerName_ = new QLabel(customerPanel_);
    customerName_->setObjectName(QStringLiteral("Label3"));
    siteName_ = new QLabel(customerPanel_);
    siteName_->setObjectName(QStringLiteral("Label4"));
    panel->addWidget(new QLabel(QStringLiteral("거래처명 "), customerPanel_), 0, 0);
    panel->addWidget(hy03, 0, 1);
    panel->addWidget(customerName_, 0, 2);
    panel->addWidget(new QLabel(QStringLiteral("현장명"), customerPanel_), 1, 0);
    panel->addWidget(hy04, 1, 1);
    panel->addWidget(siteName_, 1, 2);
    panel->setColumnStretch(2, 1);

    for (Field* f : {hy01, hy02, hy03, hy04})
        f->installEventFilter(this);
    connect(hy01, &Field::datePicked, this, [this] { hy02->setFocus(); });

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("okbtn"));
    ok->setAutoDefault(true); // Enter on the focused button presses it
    connect(ok, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { search(); }); });
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("canbtn"));
    cancel->setAutoDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* root = new QVBoxLayout(this);
    root->addWidget(kindBox);
    root->addLayout(dates);
    root->addWidget(customerPanel_);
    root->addLayout(buttons);
    // Applies the default kind, which hides the customer panel.
    kindChanged();
}

Ttax_prn_f::~Ttax_prn_f()
{
    if (theSearch == this)
        theSearch = nullptr;
}

Ttax_prn_f* Ttax_prn_f::instance() { return theSearch; }

// If no button is checked, ByBook is returned.
TaxInvoices::ListKind Ttax_prn_f::kind() const
{
    for (int i = 0; i < 3; ++i)
        if (kinds_[i]->isChecked())
            return TaxInvoices::ListKind(i);
    return TaxInvoices::ListKind::ByBook;
}

// Each showing resets the title to the current book, sets both dates to today and drops any
// confirmed customer and site.
void Ttax_prn_f::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    setWindowTitle(session().BookMode == 1 ? QStringLiteral("세금계산서 조회") : QStringLiteral("조합 세금계산서 조회"));
    hy01->setDate(QDate::currentDate());
    hy02->setDate(QDate::currentDate());
    for (Field* f : {hy03, hy04})
        f->clear();
    customerName_->clear();
    siteName_->clear();
    kindChanged();
    hy01->setFocus();
}

std::optional<InvoiceKey> Ttax_prn_f::choose()
{
    // Cleared first, so a Cancel, or a close without a search, returns an empty key.
    chosen_.reset();
    Kit::execModal(this);
    return chosen_;
}

void Ttax_prn_f::kindChanged()
{
    const bool byCustomer = kind() == TaxInvoices::ListKind::ByCustomer;
    customerPanel_->setVisible(byCustomer);
    // The isVisible check keeps focus from being moved while the dialog is being built.
    if (byCustomer && isVisible())
        hy03->setFocus();
}

bool Ttax_prn_f::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Pending input is committed before the field is read. Returning true consumes the Enter
        // so the dialog does not also press a default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Kit::commitInput();
            if (o == hy01) {
                hy02->setFocus();
                return true;
            }
            if (o == hy02) {
                if (kind() == TaxInvoices::ListKind::ByCustomer)
                    hy03->setFocus();
                else
                    findChild<QPushButton*>(QStringLiteral("okbtn"))->setFocus();
                return true;
            }
            if (o == hy03) {
                customerEntered();
                return true;
            }
            if (o == hy04) {
                siteEntered();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// A failed lookup keeps focus on the code. A confirmed customer clears the site and its name,
// because the site belongs to the customer.
void Ttax_prn_f::customerEntered()
{
    Session& s = session();
    s.LookupKey = hy03->value().trimmed();
    if (!RunCodeLookup(CodeLookup::Customer)) {
        hy03->setFocus();
        return;
    }
    hy03->setValue(s.LookupKey);
    customerName_->setText(s.LookupName);
    hy04->clear();
    siteName_->clear();
    hy04->setFocus();
}

void Ttax_prn_f::siteEntered()
{
    Session& s = session();
    // LookupAux1 carries the customer code, so the site lookup is limited to that customer's
    // receivable sites.
    s.LookupKey.clear();
    s.LookupName.clear();
    s.LookupAux1 = hy03->value().trimmed();
    s.LookupKey = hy04->value().trimmed();
    if (!RunCodeLookup(CodeLookup::ReceivableSite)) {
        hy04->setFocus();
        return;
    }
    hy04->setValue(s.LookupKey);
    siteName_->setText(s.LookupName);
    hy01->setFocus();
}

void Ttax_prn_f::search()
{
    for (Field* f : {hy01, hy02})
        if (!f->date().isValid()) {
            Messages::info(this, QStringLiteral("일자를 바르게 입력하십시오."));
            f->setFocus();
            return;
        }
    const TaxInvoices invoices(session().BookMode == 1 ? 1 : 2);
    // By customer, only codes confirmed by their lookups count.
    const bool confirmed = !customerName_->text().isEmpty() && !siteName_->text().isEmpty();
    const Rows rows = invoices.list(kind(), hy01->value(), hy02->value(), confirmed ? hy03->value().trimmed() : QString(),
                                    confirmed ? hy04->value().trimmed() : QString());
    // The run's list window is used when it exists; otherwise a temporary window owned here is
    // made and destroyed when search returns.
    Ttax_list_f* list = Ttax_list_f::instance();
    std::unique_ptr<Ttax_list_f> own;
    if (!list) {
        own = std::make_unique<Ttax_list_f>(this);
        list = own.get();
    }
    chosen_ = list->choose(rows);
    // The dialog closes after the list window returns, whether or not an invoice was chosen.
    accept();
}
