#pragma once
// Tax invoices of one chain (`tax` for BookMode 1, `jo_tax` for 2): the
// proposed book and number, lookup, saving with the links of exactly the book
// rows the invoice covers, cancellation, and the lists of the invoice search.
// Windows and varer-cli call this; nothing here shows a box.
#include "tax/TaxBook.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// Identifies a stored invoice: its date and its book (권) and number (호).
struct InvoiceKey {
    QString ilja, kawn, ho;
    // The link text the covered book rows carry in tax_seq: "01-07".
    QString number() const { return kawn + QLatin1Char('-') + ho; }
    bool operator==(const InvoiceKey&) const = default;
};

struct InvoiceLine {
    QString ul;    // month/day, 99/99
    QString japum; // the product text (the spec)
    QString kind;  // shown beside the product text, not stored
    double m3 = 0, danga = 0, kum = 0, vatkum = 0;
};

// The buyer's registration data, always read from the customer row of the
// invoice's customer code.
struct InvoiceBuyer {
    bool found = false;
    QString name, saupja, daepyo, address, uptae, jongmok;
};

struct Invoice {
    QString ilja, kawn, ho;
    QString seq; // serial number 99-9999, typed by hand
    QString grcd, grcd_name, code, code_name;
    std::array<InvoiceLine, 4> lines;
    double hap = 0, hap_kum = 0, hap_vatkum = 0;
    QString youngsu = QStringLiteral("1");  // "0" 영수, "1" 청구
    QString jungsang = QStringLiteral("0"); // "0" 정상, "1" 회수
    QString bigo;
    InvoiceBuyer buyer;

    // The book rows a new invoice links when it is saved (from a proposal).
    QList<RowKey> covered;
    // Set when the invoice was read from the database: saving it again under
    // another date or number moves it with its links.
    std::optional<InvoiceKey> stored;

    InvoiceKey key() const { return {ilja, kawn, ho}; }
    // hap_kum, hap_vatkum and hap from the four lines.
    void sumLines();
    // Line 1 from its quantity and unit price: kum = m3 × danga, vatkum =
    // kum × 0.1, no rounding; the totals become line 1's alone.
    void priceLine1();
};

class TaxInvoices {
public:
    explicit TaxInvoices(int bookMode); // 1 or 2; else DbError
    const TaxChain& chain() const { return chain_; }

    // Book and number proposed for a new invoice of `year` (YYYY): after the
    // year's last invoice by book and number, the next number, or the next
    // book at 01 once the number reached 50; ("01", "01") for a year without
    // invoices. Empty when the books of the year are used up (99-50).
    InvoiceKey proposeNumber(const QString& year) const;

    // The invoice of that year with that book and number.
    std::optional<Invoice> find(const QString& year, const QString& kawn, const QString& ho) const;
    std::optional<Invoice> load(const InvoiceKey& key) const;
    static InvoiceBuyer buyer(const QString& grcd);

    enum class SaveResult {
        Saved,
        Incomplete,      // date, book or number missing
        BadDate,         // the date is no day
        BadNumber,       // the book is not 01-99 or the number not 01-50
        Exists,          // an invoice of that date, book and number is stored: ask before replacing
        NumberTaken,     // another invoice of the year has that book and number
        UnknownCustomer, // the customer code is not a customer
        UnknownSite,     // the site code is not a site of the customer
        RowsTaken,       // a covered book row is gone, invoiced meanwhile or of another customer
        Gone,            // the invoice it was read from was cancelled meanwhile
        Busy,            // another station saved an invoice of this book at the same moment
    };
    // Saves in one transaction: the invoice row (its totals from its lines,
    // the buyer's names from the customer and site rows, book and number
    // padded to two digits) and the links. A new invoice links exactly its
    // `covered` rows; one read from the database keeps its links and moves
    // them (also the copies in the sales book) when its date or number
    // changed. `replace` answers Exists: the stored invoice is replaced; when
    // it was another invoice, its rows are freed first. On Saved the invoice
    // is updated to what was stored (padded numbers, names, totals, stored key).
    SaveResult save(Invoice& invoice, bool replace = false);

    struct Cancelled {
        bool found = false;
        int unlinked = 0;      // book rows freed
        int salesUnlinked = 0; // sales rows whose copied link was cleared
    };
    // Deletes the invoice and frees its book rows, and the sales rows that
    // carry the same link (copied back by the tax-links step), in one
    // transaction.
    Cancelled cancel(const InvoiceKey& key);

    // The invoice search: kind 0 by date, 1 by book number, 2 by customer and
    // site (nothing without both codes). Every column of the invoice table;
    // by book and number for kind 1, by date otherwise.
    enum class ListKind { ByDate = 0, ByBook = 1, ByCustomer = 2 };
    Rows list(ListKind kind, const QString& from, const QString& to, const QString& grcd = QString(),
              const QString& code = QString()) const;

    static QString message(SaveResult result);

private:
    bool exists(const InvoiceKey& key) const;
    void unlink(const InvoiceKey& key, Cancelled* counts = nullptr);
    void relink(const InvoiceKey& from, const InvoiceKey& to);
    void insert(const Invoice& inv);

    TaxChain chain_;
};

// A typed book or number as stored: one or two digits padded to two, within
// 1..max; empty when it is not such a number.
QString InvoiceNumberText(const QString& typed, int max);
