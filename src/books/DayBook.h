#pragma once
// The life every day book shares: the sales books (r_mast, tax_mast,
// jo_mast, in_mast), the deposit books (r_ipkum, tax_ipkum) and whatever
// reads or writes them by the day. The rows of a day are numbered by the day
// ("01" … "99"); an approval mark locks a day and every day before it; a
// history row is written before every change or deletion; a save or a
// deletion checks all of this in one transaction. SalesBook and DepositBook
// say what their rows hold; DayBook says how a day book lives.
#include "data/Sql.h"

#include <QString>
#include <functional>

// What a save or a deletion in a day book comes to.
enum class DayResult {
    Saved,
    Incomplete,   // a key field is empty
    DayApproved,  // the day is approved ("결재")
    RowExists,    // a new row meets a stored row with the same day and number
    DayFull,      // no two-digit number is left for a new row
    TaxLocked,    // a sales row covered by a tax invoice
    NoReceivable, // a deposit's site is unknown or carries no receivable
    NotStored,    // the row to delete is no longer stored
};

// A site as the rows of a day book take it: its name and staff member go
// into a new row, its class (kawn_sa) and receivable basis (misu) into every
// stored row, its rate (order_nul) into a sales row's price proposal.
struct BookSite {
    bool found = false;
    QString name, man_code, man_name, kawn_sa, misu;
    double order_nul = 0;
    // Only sites that carry a receivable take deposits: per-site sites (H)
    // and the integrated site 000 of a customer kept as a whole (T).
    bool takesDeposits() const { return found && (misu == QLatin1String("H") || misu == QLatin1String("T")); }
};

class DayBook {
public:
    static inline const QString Approved = QStringLiteral("결재");
    static inline const QString Open = QStringLiteral("미결");

    struct Tables {
        QString book;     // the day's rows: r_mast, tax_ipkum, …
        QString number;   // the column that numbers a day's rows: seq, jun
        QString history;  // where history rows go (shared by the books of a kind); empty: none kept
        QString approval; // whose okno marks approved days, whatever the book: r_mast, r_ipkum
    };

    explicit DayBook(Tables tables);
    const Tables& tables() const { return t_; }
    bool keepsHistory() const { return !t_.history.isEmpty(); }

    // Every column of the day's rows, and of the day's history rows, in
    // `order` ("seq", "ilja, jun").
    Rows day(const QString& ilja, const QString& order) const;
    Rows history(const QString& ilja, const QString& order) const;
    // The stored row of a day and number (empty when there is none).
    Rows stored(const QString& ilja, const QString& number) const;
    // The number a new row of the day gets: "01" for an empty day, else the
    // highest stored number plus one (numbers compare as numbers); empty when
    // "99" is already taken.
    QString nextNumber(const QString& ilja) const;

    // "결재" when the first okno stored for the day says so, else "미결".
    QString approvalState(const QString& ilja) const;
    bool dayApproved(const QString& ilja) const { return approvalState(ilja) == Approved; }
    // "미결" reopens only that day; any other mark is written on the day and
    // on every earlier day.
    void setApproval(const QString& ilja, const QString& okno) const;

    // One history row: the columns given (a book's insert columns) and their
    // values, then status ("E" changed, "D" deleted) and reason, then any
    // further columns of the history table (`more`, values in `moreValues`).
    void archive(const QString& columns, Sql::Binds values, const QString& status, const QString& why,
                 const QString& more = {}, const Sql::Binds& moreValues = {}) const;

    // A save, in one transaction: refused on an approved day; then `check`
    // sees the row stored under the number (empty when none) and may refuse.
    // An edited row's history goes first (`archiveEdited`) and the stored
    // row is deleted; a new row meeting a stored row gives RowExists unless
    // replaceExisting, when the stored row's history goes first
    // (`archiveReplaced`) and it is deleted. Then `insert`. A new row that a
    // another station stored a moment earlier (the insert fails on the key)
    // gives RowExists too. History hooks run only in books that keep history.
    struct Save {
        QString ilja, number;
        bool edit = false;
        bool replaceExisting = false;
        std::function<DayResult(const Rows& stored)> check;
        std::function<void()> archiveEdited;
        std::function<void(const Rows& stored)> archiveReplaced;
        std::function<void()> insert;
    };
    DayResult save(const Save& s) const;

    // A deletion, in one transaction: refused on an approved day and for a
    // row no longer stored; `check` sees the stored row and may refuse; then
    // the history (`archive`) and the deletion.
    DayResult remove(const QString& ilja, const QString& number, const std::function<DayResult(const Rows&)>& check,
                     const std::function<void()>& archive) const;

    // --- the daily journals -----------------------------------------------
    // Every column of the day's rows as a session of processing class
    // `level` sees them, in `order`.
    Rows journalRows(const QString& ilja, const QString& level, const QString& order) const;

    // Sums for the day, the month up to the day and the year up to the day,
    // for public works (class K) and every other class as `level` sees them
    // (class R reads no public-works sums: they stay zero).
    template <class Figures>
    struct Periods {
        Figures publicDay{}, publicMonth{}, publicYear{};
        Figures privateDay{}, privateMonth{}, privateYear{};
    };
    // `sums` is the select list ("sum(m3) as m3, …"); `read` makes the
    // figures of one result (an empty result reads as zeros).
    template <class Figures>
    Periods<Figures> periodSums(const QString& sums, const QString& ilja, const QString& level,
                                Figures (*read)(const Rows&)) const
    {
        const QList<Rows> r = periodRows(sums, ilja, level);
        return {read(r[0]), read(r[1]), read(r[2]), read(r[3]), read(r[4]), read(r[5])};
    }

    // The site of a row, as r_hyunjang holds it now.
    static BookSite site(const QString& grcd, const QString& code);

    // The texts shared by every day book for a result (empty for Saved and
    // for results a book words itself: DayFull, TaxLocked, NoReceivable).
    static QString message(DayResult result);

private:
    QList<Rows> periodRows(const QString& sums, const QString& ilja, const QString& level) const;
    void deleteRow(const QString& ilja, const QString& number) const;

    Tables t_;
};
