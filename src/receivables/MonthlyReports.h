#pragma once
// The month-end lists of the sales office, one line per receivable holder (a
// site kept by site, or the site "000" of a customer kept as a whole):
//
// - SalesAndDeposits: over a range of months, the receivable carried in, the
//   months' sales and deposits by kind, and the balance after them, from the
//   sales book or the tax book.
// - AgedReceivables: the receivable at the end of a month split by the month
//   of sale it comes from (that month, the three before it, and everything
//   older), deposits applied to the oldest debt first.
//
// Both list by customer (class, customer name, site) or by staff member
// (staff code; the staff table's name is printed, so two members of one name
// stay apart), and read every holder with a handful of grouped queries: the
// set-based balances (HolderBalances), the months' sales and deposits grouped
// by site, and each holder's last sale from the site index.
#include <QList>
#include <QString>
#include <optional>

namespace MonthlyReports {

enum class By { Customer = 1, Staff = 2 };

// The staff members or customers a list covers. While `on` is false every
// holder is listed whatever the bounds hold. "처음" as a start and "끝" as an
// end leave that side open, as does an empty code.
struct CodeRange {
    bool on = false;
    QString from, to;
};

// A holder of a list and its staff member (by staff: the staff table's name).
struct HolderLine {
    QString grcd, grcdName, code, codeName;
    QString manCode, man;
    QString lastSale; // the holder's last sale ever (YYYY-MM-DD), empty when none
};

// --- sales and deposits -----------------------------------------------------

struct SalesAndDepositsOptions {
    QString firstMonth, lastMonth; // YYYY-MM
    By by = By::Customer;
    int book = 0;           // 0 the sales book, 1 the tax book
    CodeRange range;        // customer codes (by customer) or staff codes (by staff)
    bool skipZero = false;  // leave out holders whose balance after the months is 0
    QString level;          // processing class P, Q or R
};

struct SalesAndDepositsRow : HolderLine {
    double yul = 0;       // the site's contract rate
    double m3 = 0, kum = 0, vatkum = 0, hap = 0;
    double hyun = 0, au = 0, gi = 0, hal = 0, dae = 0, lee = 0;
    double tot = 0;       // hyun + au + gi + hal + dae (lee is not a payment)
    double dsulmisu = 0;  // receivable before the first month
    double dsmisu = 0;    // dsulmisu + hap - tot
};

// Throws DbError, or std::invalid_argument for malformed months.
QList<SalesAndDepositsRow> ReadSalesAndDeposits(const SalesAndDepositsOptions& o);

// --- aged receivables ---------------------------------------------------------

struct AgedOptions {
    QString month; // YYYY-MM, the month M
    By by = By::Customer;
    // By customer: customer and site codes; an empty start site is "000", an
    // empty end site "999". By staff: staff codes (sites left empty).
    bool rangeOn = false;
    QString fromCustomer, fromSite, toCustomer, toSite;
    QString fromStaff, toStaff;
    QString level;
};

// Bucket n (1 = the month M, 2 = M-1, 3 = M-2, 4 = M-3, 5 = everything up to
// the end of M-4): the running balance after it (ul), split into the owed
// (misuul) or prepaid (sunsuul) figure, and the part of the bucket's sales
// still unpaid (dsp). A figure its branch leaves unset is empty.
struct AgedBucket {
    std::optional<double> misuul, sunsuul, ul, dsp;
};

struct AgedRow : HolderLine {
    double ipkum = 0;     // deposits of M-3 … M (lee left out)
    AgedBucket bucket[6]; // 1 … 5; [0] unused
    double ul1() const { return bucket[1].ul.value_or(0); }
};

// The five month keys of M: M, M-1, M-2, M-3, M-4.
QStringList AgedMonths(const QString& month);

// The holders whose balance at the end of M is not 0. Throws DbError, or
// std::invalid_argument for a malformed month.
QList<AgedRow> ReadAgedReceivables(const AgedOptions& o);

// The buckets of one holder from its figures (the rule, apart from the data):
// keys M … M-4, balance at the end of M-4, sales of M-3 … M (index 4 … 1),
// deposits of M-3 … M by month (index 4 … 1), and the holder's balance at the
// end of the first month of the books when that month lies in M-3 … M.
void FillBuckets(AgedRow& row, const QStringList& keys, const QString& startMonth, double balanceAtM4,
                 const double sales[6], const double deposits[6], double balanceAtStart);

} // namespace MonthlyReports
