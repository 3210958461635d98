/*
 * Drives the tax invoice entry window. The constructor declares the fields, and layOut moves them
 * into a grid shaped like the invoice. Enter handlers and buttons then move data between the
 * fields, current_ and the TaxInvoices book chosen by session().BookMode. current_ keeps what the
 * fields were filled from, so invoiceFromFields can carry over the covered rows, stored key and
 * buyer, which have no field, and keep exact amounts. showEvent reads openMode_ and keepNumber_,
 * which proposeAndShow, search and print set, to choose between a prefilled new invoice and a
 * cleared lookup; hideEvent resets both.
 */
#include "tax/ui/Ttax_f.h"
#include "receivables/Statement.h"
#include "reports/defs/StatementPrint.h"
#include "data/CodeLookup.h"
#include "data/Session.h"
#include "reports/defs/Tqr_tax_f2.h"
#include "reports/engine/ReportError.h"
#include "reports/ui/ReportOutput.h"
#include "tax/ui/Ttax_prn_f.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PickList.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Set by the first constructor and cleared only by that same window's destructor; later windows
// never replace it.
Ttax_f* theInvoiceWindow = nullptr;

// The fields of item line n (0 to 3): hy12.. for line 1, six per line.
QString lineField(int n, int column) { return QStringLiteral("hy%1").arg(12 + 6 * n + column); }
enum LineColumn { Ul = 0, Japum = 1, M3 = 2, Danga = 3, Kum = 4, Vatkum = 5 };
QString kindField(int n) { return lineField(n, Japum) + QStringLiteral("_1"); }

// Takes a widget out of whatever layout under `root` holds it.
bool detach(QLayout* root, QWidget* w)
{
    // Searches depth first through nested layouts. An item that is a widget or a spacer gives a
    // null layout() and ends its branch here. The search stops at the first layout that holds w.
    if (!root)
        return false;
    if (root->indexOf(w) >= 0) {
        root->removeWidget(w);
        return true;
    }
    for (int i = 0; i < root->count(); ++i)
        if (detach(root->itemAt(i)->layout(), w))
            return true;
    return false;
}

} // namespace

Ttax_f::Ttax_f(QWidget* parent)
    : EntryForm(QStringLiteral("Ttax_f"), QStringLiteral("세금계산서"), parent)
{
    // Only the first window becomes the instance, and the destructor clears it only for that same
    // window.
    if (!theInvoiceWindow)
        theInvoiceWindow = this;
    // One handler is shared by every amount and VAT field, so Enter in any of them refreshes the
    // totals.
    const auto amountEnter = [this] { return amountEntered(); };

    addField({.name = "hy01", .kind = FieldKind::Date, .onEnter = [this] { return dateEntered(); }});
    addField({.name = "hy02", .kind = FieldKind::Code, .width = 2, .unit = "권"});
    addField({.name = "hy03", .kind = FieldKind::Code, .width = 2, .onEnter = [this] { return numberEntered(); },
              .unit = "호"});
    addField({.name = "hy04", .kind = FieldKind::Mask, .mask = Masks::Serial});
    addField({.name = "hy05", .width = 30, .onEnter = [this] { return buyerEntered(); }});
    addField({.name = "grcd_code", .width = 4, .readOnly = true});
    addField({.name = "hy06", .width = 40, .onEnter = [this] { return siteEntered(); }});
    addField({.name = "hyun_code", .width = 3, .readOnly = true});
    // The number pads to two digits, giving hy07, hy08, hy09, hy10 and hy11. These fields are
    // read-only because buyerEntered and showInvoice fill them; hy09 gets the wider 360 pixels.
    for (int i = 7; i <= 11; ++i)
        addField({.name = QStringLiteral("hy%1").arg(i, 2, 10, QLatin1Char('0')), .readOnly = true, .pixels = i == 9 ? 360 : 200});
    for (int n = 0; n < 4; ++n) {
        addField({.name = lineField(n, Ul), .kind = FieldKind::Mask, .mask = Masks::MonthDay});
        addField({.name = kindField(n), .readOnly = true, .pixels = 70});
        addField({.name = lineField(n, Japum), .width = 30, .pixels = 120});
        addField({.name = lineField(n, M3), .kind = FieldKind::Number, .mask = "#,##0.00", .pixels = 80});
        FieldSpec danga{.name = lineField(n, Danga), .kind = FieldKind::Number, .mask = "#,##0", .pixels = 80};
        if (n == 0)
            danga.onEnter = [this] { return line1Priced(); };
        addField(danga);
        addField({.name = lineField(n, Kum), .kind = FieldKind::Number, .mask = "#,##0.##", .onEnter = amountEnter,
                  .pixels = 110});
        addField({.name = lineField(n, Vatkum), .kind = FieldKind::Number, .mask = "#,##0.##",
                  .onEnter = amountEnter, .pixels = 100});
    }
    addField({.name = "hy36", .kind = FieldKind::Number, .mask = "#,##0.##", .readOnly = true, .pixels = 120});
    addList({.name = "hy37", .kind = FieldKind::List, .items = {"영수", "청구"}, .codes = {"0", "1"}});
    addList({.name = "hy38", .kind = FieldKind::List, .items = {"정상", "회수"}, .codes = {"0", "1"}});
    addField({.name = "hy39", .kind = FieldKind::Number, .mask = "#,##0.##", .readOnly = true, .pixels = 110});
    addField({.name = "hy40", .kind = FieldKind::Number, .mask = "#,##0.##", .readOnly = true, .pixels = 100});
    // Enter in the remark moves focus to the print button.
    addField({.name = "hy41", .width = 60, .onEnter = [this] {
                  button(QStringLiteral("prtbtn"))->setFocus();
                  return false;
              }});

    addButton("edtbtn", "&1.수정", Browse, [this] { change(); });
    addButton("delbtn", "&2.삭제", Browse, [this] { remove(); });
    addButton("fndbtn", "&3.조회", Browse | Edit, [this] { search(); });
    addButton("savbtn", "&4.저장", Browse | Edit, [this] { save(); });
    addButton("canbtn", "&5.취소", Browse | Edit, [this] { cancel(); });
    addCloseButton("clsbtn", "&6.닫기");
    addButton("prtbtn", "&7.세금계산서", Browse | Edit, [this] { print(); });
    // The statement of a stored invoice: the book rows it covers.
    addButton("stmbtn", "&8.명세서", Browse | Edit, [this] { printStatement(); });
    // Statement and delete need a key in current_.stored. Printing only needs a buyer code.
    setButtonRule("stmbtn", [this] { return current_.stored.has_value(); });
    setButtonRule("delbtn", [this] { return current_.stored.has_value(); });
    setButtonRule("prtbtn", [this] { return !field("grcd_code")->value().isEmpty(); });

    // layOut must come after every addField, since it moves the declared widgets. clearInvoice
    // then sets the starting values and rechecks the button rules.
    layOut();
    clearInvoice();
    setState(Browse);
}

Ttax_f::~Ttax_f()
{
    if (theInvoiceWindow == this)
        theInvoiceWindow = nullptr;
}

Ttax_f* Ttax_f::instance() { return theInvoiceWindow; }

// Any BookMode other than 1 opens book 2.
TaxInvoices Ttax_f::invoices() const { return TaxInvoices(session().BookMode == 1 ? 1 : 2); }

// The fields laid out like the invoice paper: number and date, buyer, the
// four item lines under their titles, totals and remark.
void Ttax_f::layOut()
{
    // addField puts the fields into fieldPanel. put moves each one into the grid, and the emptied
    // panel is hidden at the end.
    QWidget* declared = fieldPanel();
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("invoice"));
    auto* g = new QGridLayout(form);
    g->setHorizontalSpacing(6);
    const auto put = [&](const QString& name, int row, int col, int span = 1) {
        // A name is either a field or a list (hy37, hy38); the list is taken when field() gives
        // null.
        QWidget* w = field(name) ? static_cast<QWidget*>(field(name)) : static_cast<QWidget*>(list(name));
        detach(declared->layout(), w);
        g->addWidget(w, row, col, 1, span);
        // A unit label goes in the column just after the field's span.
        if (QLabel* u = unit(name)) {
            detach(declared->layout(), u);
            g->addWidget(u, row, col + span, Qt::AlignLeft);
        }
    };
    const auto caption = [&](const QString& text, int row, int col, int span = 1) {
        auto* l = new QLabel(text, form);
        g->addWidget(l, row, col, 1, span);
        return l;
    };

    title_ = new QLabel(QStringLiteral("세 금 계 산 서"), form);
    QFont big = title_->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    title_->setFont(big);
    title_->setAlignment(Qt::AlignCenter);
    g->addWidget(title_, 0, 0, 1, 9);

    caption(QStringLiteral("작성일자"), 1, 0);
    put("hy01", 1, 1);
    caption(QStringLiteral("책번호"), 1, 3);
    auto* number = new QWidget(form);
    auto* nl = new QHBoxLayout(number);
    nl->setContentsMargins(0, 0, 0, 0);
    // Book and number share one grid cell: each field and its unit label go into one row layout.
    for (const char* f : {"hy02", "hy03"}) {
        detach(declared->layout(), field(f));
        nl->addWidget(field(f));
        detach(declared->layout(), unit(f));
        nl->addWidget(unit(f));
    }
    nl->addStretch();
    g->addWidget(number, 1, 4);
    caption(QStringLiteral("일련번호"), 1, 5);
    put("hy04", 1, 6);

    caption(QStringLiteral("거  래  처"), 2, 0);
    put("hy05", 2, 1, 2);
    put("grcd_code", 2, 3);
    caption(QStringLiteral("현       장"), 3, 0);
    put("hy06", 3, 1, 2);
    put("hyun_code", 3, 3);
    caption(QStringLiteral("등록  번호"), 4, 0);
    put("hy07", 4, 1, 2);
    caption(QStringLiteral("대  표  자"), 4, 3);
    put("hy08", 4, 4, 2);
    caption(QStringLiteral("주       소"), 5, 0);
    put("hy09", 5, 1, 5);
    caption(QStringLiteral("업       태"), 6, 0);
    put("hy10", 6, 1, 2);
    caption(QStringLiteral("종       목"), 6, 3);
    put("hy11", 6, 4, 2);
    // The code fields stay in the grid but hidden; their values still feed invoiceFromFields and
    // the print button rule.
    field("grcd_code")->hide();
    field("hyun_code")->hide();

    // The titles are indexed by column. The product title at column 1 spans into column 2, which
    // is why the third entry is empty and skipped.
    const QStringList titles = {QStringLiteral("월/일"), QStringLiteral("제  품  명"), QString(),
                                QStringLiteral("수  량"), QStringLiteral("단  가"), QStringLiteral("금  액"),
                                QStringLiteral("세  액")};
    for (int c = 0; c < titles.size(); ++c)
        if (!titles.at(c).isEmpty())
            caption(titles.at(c), 7, c, c == 1 ? 2 : 1)->setAlignment(Qt::AlignCenter);
    for (int n = 0; n < 4; ++n) {
        const int row = 8 + n;
        put(lineField(n, Ul), row, 0);
        put(kindField(n), row, 1);
        put(lineField(n, Japum), row, 2);
        put(lineField(n, M3), row, 3);
        put(lineField(n, Danga), row, 4);
        put(lineField(n, Kum), row, 5);
        put(lineField(n, Vatkum), row, 6);
    }
    caption(QStringLiteral("합  계"), 12, 0);
    put("hy36", 12, 1, 2);
    put("hy37", 12, 3);
    put("hy38", 12, 4);
    put("hy39", 12, 5);
    put("hy40", 12, 6);
    caption(QStringLiteral("비  고"), 13, 0);
    put("hy41", 13, 1, 6);
    // Column 8 and row 14 hold nothing and take the extra space, so the form stays at the top left
    // when the window grows.
    g->setColumnStretch(8, 1);
    g->setRowStretch(14, 1);

    declared->hide();
    body()->addWidget(form, 1);
    resize(900, 560);
}

// --- showing -------------------------------------------------------------------------

void Ttax_f::showEvent(QShowEvent* e)
{
    EntryForm::showEvent(e);
    const bool tax = session().BookMode == 1;
    setWindowTitle(tax ? QStringLiteral("세금계산서") : QStringLiteral("조합 세금계산서"));
    run([this] {
        // After a lookup or a print, keepNumber_ keeps the book and number. Otherwise the next
        // free number is proposed.
        if (!keepNumber_)
            proposeNumber();
        // A new invoice keeps the fields proposeAndShow filled and opens for editing.
        if (openMode_ == OpenForNew) {
            setState(Edit);
            button(QStringLiteral("prtbtn"))->setFocus();
            return;
        }
        // A lookup showing starts empty, book and number included, and stays in Browse until an
        // invoice is searched.
        clearInvoice();
        field("hy02")->clear();
        field("hy03")->clear();
        numberProposed_ = false;
        setState(Browse);
        button(QStringLiteral("fndbtn"))->setFocus();
    });
}

void Ttax_f::hideEvent(QHideEvent* e)
{
    EntryForm::hideEvent(e);
    // With both flags reset, the next showing from the menu is a cleared lookup unless
    // proposeAndShow sets them again.
    openMode_ = OpenForLookup;
    keepNumber_ = true;
}

void Ttax_f::proposeAndShow(const Invoice& proposal)
{
    clearInvoice();
    Invoice inv = proposal;
    // The proposal takes the date already in the window, which clearInvoice has just set to today.
    inv.ilja = field("hy01")->value();
    showInvoice(inv);
    // The key is dropped after showInvoice, so a proposal always starts as an invoice not yet
    // stored, whatever key the Invoice passed in carries.
    current_.stored.reset();
    // Both flags are set before the modal run because showEvent reads them when the window
    // appears.
    openMode_ = OpenForNew;
    keepNumber_ = false;
    Kit::execModal(this);
}

void Ttax_f::proposeNumber()
{
    const QDate day = field("hy01")->date();
    // The number is proposed in the year of the date field, or of today when that date is not
    // valid.
    const InvoiceKey next = invoices().proposeNumber(QString::number((day.isValid() ? day : QDate::currentDate()).year()));
    // An empty book means the year is used up. The fields keep what they held, and numberProposed_
    // is left as it was.
    if (next.kawn.isEmpty()) {
        Messages::info(this, QStringLiteral("이 해의 책번호를 모두 썼습니다 (99권 50호)."));
        return;
    }
    field("hy02")->setValue(next.kawn);
    field("hy03")->setValue(next.ho);
    numberProposed_ = true;
}

// Step 9 of the window's life: everything but the book and number.
void Ttax_f::clearInvoice()
{
    // Resetting current_ drops any stored key, covered rows and buyer, so later saves and prints
    // cannot mix in the previous invoice.
    current_ = Invoice();
    field("hy01")->setDate(QDate::currentDate());
    for (const char* f : {"hy04", "hy05", "grcd_code", "hy06", "hyun_code", "hy07", "hy08", "hy09", "hy10", "hy11",
                          "hy41"})
        field(f)->clear();
    for (int n = 0; n < 4; ++n) {
        field(lineField(n, Ul))->clear();
        field(kindField(n))->clear();
        field(lineField(n, Japum))->clear();
        for (int c : {M3, Danga, Kum, Vatkum})
            field(lineField(n, c))->setNumber(0);
    }
    for (const char* f : {"hy36", "hy39", "hy40"})
        field(f)->setNumber(0);
    // These are the same defaults, code 1 and code 0, that showInvoice falls back to when the
    // stored values are empty.
    list("hy37")->setCode(QStringLiteral("1"));
    list("hy38")->setCode(QStringLiteral("0"));
    refreshButtons();
}

void Ttax_f::showInvoice(const Invoice& inv)
{
    current_ = inv;
    field("hy01")->setValue(inv.ilja);
    field("hy02")->setValue(inv.kawn);
    field("hy03")->setValue(inv.ho);
    // The book and number now come from the invoice, so a date change will not replace them.
    numberProposed_ = false;
    field("hy04")->setValue(inv.seq);
    field("hy05")->setValue(inv.grcd_name);
    field("grcd_code")->setValue(inv.grcd);
    field("hy06")->setValue(inv.code_name);
    field("hyun_code")->setValue(inv.code);
    const InvoiceBuyer& b = inv.buyer;
    field("hy07")->setValue(b.saupja);
    field("hy08")->setValue(b.daepyo);
    field("hy09")->setValue(b.address);
    field("hy10")->setValue(b.uptae);
    field("hy11")->setValue(b.jongmok);
    for (int n = 0; n < 4; ++n) {
        const InvoiceLine& l = inv.lines[n];
        field(lineField(n, Ul))->setValue(l.ul);
        field(kindField(n))->setValue(l.kind);
        field(lineField(n, Japum))->setValue(l.japum);
        field(lineField(n, M3))->setNumber(l.m3);
        field(lineField(n, Danga))->setNumber(l.danga);
        field(lineField(n, Kum))->setNumber(l.kum);
        field(lineField(n, Vatkum))->setNumber(l.vatkum);
    }
    // The total fields show the stored totals as they are; they are not recomputed from the lines
    // here.
    showTotals(inv);
    list("hy37")->setCode(inv.youngsu.isEmpty() ? QStringLiteral("1") : inv.youngsu);
    list("hy38")->setCode(inv.jungsang.isEmpty() ? QStringLiteral("0") : inv.jungsang);
    field("hy41")->setValue(inv.bigo);
    refreshButtons();
}

void Ttax_f::showTotals(const Invoice& inv)
{
    field("hy36")->setNumber(inv.hap);
    field("hy39")->setNumber(inv.hap_kum);
    field("hy40")->setNumber(inv.hap_vatkum);
}

Invoice Ttax_f::invoiceFromFields() const
{
    Invoice inv;
    // The covered rows, stored key and buyer have no fields and come from current_. The result is
    // only complete once current_ has been filled by showInvoice, proposeAndShow or buyerEntered.
    inv.covered = current_.covered;
    inv.stored = current_.stored;
    inv.ilja = field("hy01")->value();
    inv.kawn = field("hy02")->value();
    inv.ho = field("hy03")->value();
    inv.seq = field("hy04")->value();
    inv.grcd = field("grcd_code")->value();
    inv.grcd_name = field("hy05")->value();
    inv.code = field("hyun_code")->value();
    inv.code_name = field("hy06")->value();
    for (int n = 0; n < 4; ++n) {
        InvoiceLine& l = inv.lines[n];
        l.ul = field(lineField(n, Ul))->value();
        l.kind = field(kindField(n))->value();
        l.japum = field(lineField(n, Japum))->value();
        l.m3 = field(lineField(n, M3))->number();
        l.danga = field(lineField(n, Danga))->number();
        // An amount shown rounded to two decimals keeps the exact figure it
        // was shown from (a fraction of a won from a proposal or line 1).
        const auto exact = [](double shown, double known) { return qAbs(shown - known) < 0.005 ? known : shown; };
        // For example, a known 1234.567 shown as 1234.57 differs by 0.003, so 1234.567 is kept.
        // Typing 1240 differs by more, so 1240 is taken.
        l.kum = exact(field(lineField(n, Kum))->number(), current_.lines[n].kum);
        l.vatkum = exact(field(lineField(n, Vatkum))->number(), current_.lines[n].vatkum);
    }
    inv.youngsu = list("hy37")->code();
    inv.jungsang = list("hy38")->code();
    inv.bigo = field("hy41")->value();
    inv.buyer = current_.buyer;
    // The totals come from sumLines over the lines, not from the read-only total fields.
    inv.sumLines();
    return inv;
}

// --- buttons --------------------------------------------------------------------------

void Ttax_f::change()
{
    setState(Edit);
    field("hy01")->setFocus();
}

void Ttax_f::remove()
{
    // Delete only works on an invoice that carries a stored key.
    if (!current_.stored)
        return;
    if (!Messages::confirm(this, QStringLiteral("삭제하겠습니까?")))
        return;
    const TaxInvoices::Cancelled c = invoices().cancel(*current_.stored);
    // When found is false the invoice was already gone. The window is cleared either way.
    if (!c.found)
        Messages::info(this, QStringLiteral("다른 곳에서 삭제된 세금계산서입니다."));
    clearInvoice();
    setState(Browse);
}

void Ttax_f::search()
{
    // The existing lookup dialog is used if there is one. Otherwise a dialog is made for this
    // search and destroyed when own goes out of scope.
    Ttax_prn_f* dialog = Ttax_prn_f::instance();
    std::unique_ptr<Ttax_prn_f> own;
    if (!dialog) {
        own = std::make_unique<Ttax_prn_f>(this);
        dialog = own.get();
    }
    const std::optional<InvoiceKey> key = dialog->choose();
    if (!key)
        return;
    clearInvoice();
    // keepNumber_ marks the book and number as chosen, so the next showing does not propose a new
    // one.
    keepNumber_ = true;
    if (const std::optional<Invoice> inv = invoices().load(*key))
        showInvoice(*inv);
    else
        Messages::info(this, QStringLiteral("다른 곳에서 삭제된 세금계산서입니다."));
    setState(Browse);
}

void Ttax_f::save()
{
    Invoice inv = invoiceFromFields();
    TaxInvoices book = invoices();
    TaxInvoices::SaveResult r = book.save(inv);
    // Exists needs the user's confirmation before the second save call with true. If the user
    // declines, the fields stay unchanged and editable.
    if (r == TaxInvoices::SaveResult::Exists) {
        if (!Messages::confirm(this, TaxInvoices::message(r)))
            return;
        r = book.save(inv, true);
    }
    if (r != TaxInvoices::SaveResult::Saved) {
        Messages::info(this, TaxInvoices::message(r));
        // Incomplete also drops the window to Browse; the other failures leave it as it was.
        if (r == TaxInvoices::SaveResult::Incomplete)
            setState(Browse);
        return;
    }
    // The window is refilled from inv, so current_ matches what was saved.
    showInvoice(inv);
    setState(Browse);
}

void Ttax_f::cancel()
{
    clearInvoice();
    setState(Browse);
}

void Ttax_f::print()
{
    try {
        // Printing reads the fields, so unsaved edits are printed too. A report error shows its
        // message and leaves keepNumber_ untouched.
        ReportOutput::run(this, invoiceFormJob(invoiceFromFields()));
    } catch (const ReportError& e) {
        Messages::info(this, e.message());
        return;
    }
    // After a successful print, the next showing keeps the book and number instead of proposing
    // one.
    keepNumber_ = true;
}

void Ttax_f::printStatement()
{
    if (!current_.stored)
        return;
    const Invoice inv = invoiceFromFields();
    // The statement is read by the stored key, not by the book and number now in the fields, so
    // editing those does not change which rows it lists.
    const InvoiceKey key = *current_.stored;
    try {
        const Statement::Party buyer{inv.buyer.saupja, inv.buyer.name, inv.buyer.daepyo, inv.buyer.address,
                                     inv.buyer.uptae, inv.buyer.jongmok};
        // Database and report errors both end in a message; any other exception passes on.
        const Statement::Data d = Statement::ofInvoice(invoices().chain().target, key.ilja, key.number(), buyer);
        ReportOutput::run(this, StatementPrint::invoiceJob(d, inv.bigo));
    } catch (const ReportError& e) {
        Messages::info(this, e.message());
    } catch (const DbError& e) {
        Messages::info(this, e.message());
    }
}

// --- fields ---------------------------------------------------------------------------

bool Ttax_f::dateEntered()
{
    if (!field("hy01")->date().isValid()) {
        Messages::info(this, QStringLiteral("일자를 바르게 입력하십시오."));
        return false;
    }
    // A new invoice is numbered in the year of its own date.
    if (numberProposed_ && !current_.stored)
        proposeNumber();
    return true;
}

bool Ttax_f::numberEntered()
{
    const QDate day = field("hy01")->date();
    // Nothing is looked up until the date, book and number are all filled.
    if (!day.isValid() || field("hy02")->value().isEmpty() || field("hy03")->value().isEmpty())
        return true;
    // Once typed, the number is no longer a proposal, so a later date change leaves it alone.
    numberProposed_ = false;
    const std::optional<Invoice> inv =
        invoices().find(QString::number(day.year()), field("hy02")->value(), field("hy03")->value());
    if (inv) {
        showInvoice(*inv);
        return true;
    }
    // Not stored: what the window holds goes under this book and number (a
    // proposal being numbered by hand keeps its lines and rows).
    for (const auto& [name, max] : {std::pair{"hy02", 99}, std::pair{"hy03", 50}}) {
        // Each value goes through InvoiceNumberText with its maximum, 99 for the book and 50 for
        // the number. The field is replaced only when a non-empty text comes back.
        const QString padded = InvoiceNumberText(field(name)->value(), max);
        if (!padded.isEmpty())
            field(name)->setValue(padded);
    }
    return true;
}

bool Ttax_f::buyerEntered()
{
    Session& s = session();
    s.LookupKey = field("hy05")->value().trimmed();
    // The code goes to and from the lookup through the session's LookupKey. A failed lookup
    // returns before any field changes.
    if (!RunCodeLookup(CodeLookup::Customer))
        return false;
    // The stored codes follow the chosen buyer, so that the registration
    // data shown and printed always belong to the invoice's customer.
    const bool other = s.LookupKey != field("grcd_code")->value();
    field("grcd_code")->setValue(s.LookupKey);
    const InvoiceBuyer b = TaxInvoices::buyer(s.LookupKey);
    current_.buyer = b;
    field("hy05")->setValue(b.name);
    field("hy07")->setValue(b.saupja);
    field("hy08")->setValue(b.daepyo);
    field("hy09")->setValue(b.address);
    field("hy10")->setValue(b.uptae);
    field("hy11")->setValue(b.jongmok);
    if (other) {
        field("hy06")->clear();
        field("hyun_code")->clear();
    }
    // The print button's rule reads grcd_code, so the buttons are rechecked.
    refreshButtons();
    return true;
}

bool Ttax_f::siteEntered()
{
    Session& s = session();
    s.LookupKey = field("hy06")->value().trimmed();
    // The site lookup gets the current customer code through LookupAux1; with no buyer chosen,
    // that code is empty.
    s.LookupAux1 = field("grcd_code")->value();
    if (!RunCodeLookup(CodeLookup::ReceivableSite))
        return false;
    field("hyun_code")->setValue(s.LookupKey);
    field("hy06")->setValue(s.LookupName);
    return true;
}

bool Ttax_f::line1Priced()
{
    Invoice inv = invoiceFromFields();
    inv.priceLine1();
    // Keeping the exact amounts in current_ lets invoiceFromFields recover them while the fields
    // show them rounded.
    current_.lines[0].kum = inv.lines[0].kum;
    current_.lines[0].vatkum = inv.lines[0].vatkum;
    field(lineField(0, Kum))->setNumber(inv.lines[0].kum);
    field(lineField(0, Vatkum))->setNumber(inv.lines[0].vatkum);
    // The totals are those of all four lines.
    inv.sumLines();
    showTotals(inv);
    return true;
}

bool Ttax_f::amountEntered()
{
    // The totals are recomputed from all four lines as they stand in the fields.
    showTotals(invoiceFromFields());
    return true;
}
