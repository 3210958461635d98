#pragma once
// The tax data move: rows of the source book of a chain (the sales book, or
// the invoiced rows of the tax book) are copied into its target book, where
// they are corrected, added or deleted by hand, moved to another customer or
// site, and proposed as the lines of a tax invoice. Nothing here shows a box.
#include "tax/TaxBook.h"
#include "tax/TaxInvoices.h"

#include <QList>
#include <QString>
#include <optional>

class TaxMove {
public:
    explicit TaxMove(int bookMode); // 1 or 2; else DbError
    const TaxChain& chain() const { return chain_; }

    // A search of the window: a period (both days included) and, when
    // byCustomer, a customer and site ("000": every site the customer keeps
    // as a whole, misu G).
    struct Filter {
        QString from, to;
        bool byCustomer = false;
        QString grcd, code;
    };
    // Source rows by ilja, seq; in the cooperative chain only invoiced rows.
    QList<TaxRow> sourceRows(const Filter& f) const;
    // Target rows by tax_ilja, standard (rows not yet invoiced come first,
    // grouped by spec), then ilja, seq.
    QList<TaxRow> targetRows(const Filter& f) const;

    struct MoveResult {
        int moved = 0;
        // The stored target row a chosen row met: nothing was copied.
        std::optional<TaxRow> duplicate;
    };
    // Copies the chosen source rows into the target book, all or nothing:
    // every row is checked first and the first one that the target book
    // already holds is returned as `duplicate`, with nothing copied. The
    // copy keeps every shared column but saup (SessionSaup), ul and yun (from
    // ilja); yul, okno and the invoice link are not copied. A chosen row that
    // is gone from the source (or, in the cooperative chain, no longer
    // invoiced) is passed over.
    MoveResult move(const QList<RowKey>& keys);
    // The message of a duplicate: customer and site of the stored row, as the
    // "선 택 이 동" button (all = false) or "모 두 이 동" (all = true) says it.
    static QString duplicateMessage(const TaxRow& existing, bool all);

    // --- hand entry of target rows -----------------------------------------
    // The number proposed for a hand-made row of a day: the day's highest
    // number plus one when it is 51 or more, else "51"; empty once 99 is taken.
    QString nextHandSeq(const QString& ilja) const;
    // The amounts after the VAT mode was typed (n, v, x turn upper case):
    // N: hap = m3 × danga, kum = Round(hap / 1.1), vatkum = hap − kum;
    // V: kum = m3 × danga, vatkum = kum × 0.1, hap = kum + vatkum;
    // X: hap = kum + vatkum. Fractions of a won are kept.
    static void computeHandAmounts(TaxRow& row);

    enum class EditResult {
        Saved,
        Invoiced,        // the stored row is covered by an invoice
        Incomplete,      // ilja, seq, grcd, code or remi_code empty
        BadDate,         // ilja is no day
        BadSeq,          // seq is not two digits
        KeyTaken,        // another stored row has that (ilja, seq)
        Gone,            // the edited row is no longer stored
        UnknownCustomer, // grcd is not a customer
        UnknownSite,     // code is not a site of the customer
    };
    // Stores a hand-entered row (original empty) or an edited one (original =
    // its stored key). A changed date or number moves the row: the original
    // key is deleted and the new one inserted, in one transaction. Invoiced
    // rows (as stored) are never changed.
    EditResult save(const TaxRow& row, const std::optional<RowKey>& original);
    EditResult remove(const RowKey& key);
    // The message of a refused save, or of a refused deletion (removing).
    static QString message(EditResult result, bool removing = false);

    // --- "변 경": the found rows to another customer or site ----------------
    enum class ChangeResult { Changed, NoCustomerSearch, UnknownCustomer, UnknownSite, IntegratedSite };
    struct Change {
        ChangeResult result = ChangeResult::Changed;
        int changed = 0;
        int passedOver = 0; // invoiced (or gone) rows left on their customer
    };
    // Moves the listed rows (keys of the last search, which must have been by
    // customer) to the customer and site (never "000"), taking the site's
    // misu, kawn_sa and staff member; invoiced rows stay where they are.
    Change changeCustomer(const Filter& searched, const QList<RowKey>& rows, const QString& grcd,
                          const QString& code);
    static QString message(ChangeResult result);

    // --- invoice proposals ("계산서 이동", "계산서 이동(4)") -------------------
    enum class ProposalResult { Proposed, NoCustomerSearch, NothingToMove };
    struct Proposal {
        ProposalResult result = ProposalResult::Proposed;
        Invoice invoice; // buyer, lines, totals and the covered rows; no date or number yet
    };
    // From the listed target rows of a search by customer: one line (lines =
    // 1) or up to four (lines = 4) over the rows not yet invoiced, which the
    // invoice then covers.
    Proposal propose(const Filter& searched, const QList<TaxRow>& listed, int lines) const;
    static QString message(ProposalResult result);

private:
    QString where(const Filter& f, Sql::Binds& binds) const;
    TaxChain chain_;
};
