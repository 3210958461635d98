#pragma once
// 세금계산서 (조합 세금계산서): one tax invoice of up to four lines — entered,
// numbered, saved with the book rows it covers, printed on the invoice paper,
// looked up and cancelled. One window serves the whole run; the menu shows it
// for lookup (fields locked), the tax data move for a new invoice prefilled
// from its proposal.
#include "tax/TaxInvoices.h"
#include "widgets/EntryForm.h"

class QLabel;

class Ttax_f : public EntryForm {
    Q_OBJECT
public:
    explicit Ttax_f(QWidget* parent = nullptr);
    ~Ttax_f() override;
    // The window of the run (the one made at start-up); null before.
    static Ttax_f* instance();

    // How the next showing behaves: OpenForNew (from the data move: the
    // prefilled fields stay, the book and number are proposed unless
    // keepNumber) or OpenForLookup (from the menu: cleared and locked). After
    // each showing the window goes back to OpenForLookup with keepNumber.
    enum OpenMode { OpenForNew = 1, OpenForLookup = 2 };
    OpenMode openMode() const { return openMode_; }
    bool keepNumber() const { return keepNumber_; }
    void setKeepNumber(bool keep) { keepNumber_ = keep; }

    // Fills the window from an invoice proposal (buyer, lines, totals, the
    // rows it covers) and shows it for a new invoice.
    void proposeAndShow(const Invoice& proposal);

    // Loads a stored invoice into the fields (the list window's "확 인").
    void showInvoice(const Invoice& invoice);
    // The invoice the fields describe now (with the covered rows of its
    // proposal, or the stored key it was read from).
    Invoice invoiceFromFields() const;
    void printStatement();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    TaxInvoices invoices() const;
    void layOut();
    void clearInvoice();
    void proposeNumber();
    void showTotals(const Invoice& inv);

    // Button handlers.
    void change();
    void remove();
    void search();
    void save();
    void cancel();
    void print();

    // Enter in the fields.
    bool dateEntered();
    bool numberEntered();
    bool buyerEntered();
    bool siteEntered();
    bool line1Priced();
    bool amountEntered();

    OpenMode openMode_ = OpenForLookup;
    bool keepNumber_ = true;
    bool numberProposed_ = false; // the book and number shown are a proposal
    Invoice current_;             // what the fields were filled from
    QLabel* title_ = nullptr;
};
