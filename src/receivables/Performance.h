#pragma once
// The daily sales performance (일일영업실적): for one day of the sales book,
// sales and deposits of public customers (관수, class 'K') and of all others
// (민수, an empty class included) on the day, in the month up to the day and
// in the year up to the day; the positive receivables at the end of the day
// and carried into the month; the month's quantity targets (yejung).
//
// Only the other rows take the processing class; the receivables take it
// on every holder. Everything comes from two grouped queries with
// conditional sums, the set-based balances (HolderBalances) twice and one
// query of the targets, computed into one result.
#include <QString>

namespace Performance {

enum Period { Day = 0, Month = 1, Year = 2 };
enum Side { Public = 0, Other = 1 };

struct Sales {
    double m3 = 0, kum = 0, vatkum = 0, hap = 0;
};

struct Deposits {
    double hyun = 0, au = 0, gi = 0, hal = 0, dea = 0, lee = 0;
    // au + gi + hal + dea (the public "기타").
    double others() const;
    // hyun + au + gi + hal + dea: lee is not a collection.
    double total() const;
};

struct Figures {
    QString date;                // YYYY-MM-DD; empty before a computation
    Sales sales[2][3];           // [side][period]
    Deposits deposits[2][3];     // [side][period]
    double receivable[2] = {};   // positive balances at the end of the day
    double carried[2] = {};      // positive balances before the month
    double target[2] = {};       // yejung m3 of the month: gubun 'K', 'S'

    Sales salesTotal(Period p) const;
    double depositTotal(Period p) const;
    // Month quantity / target × 100; 0 when the target is 0.
    static double percent(double m3, double target);
};

// Computes every figure of `date` (YYYY-MM-DD) for the processing class
// `level` (P, Q, R or empty). Throws std::invalid_argument for a malformed
// date and DbError when the database fails.
Figures compute(const QString& date, const QString& level);

} // namespace Performance
