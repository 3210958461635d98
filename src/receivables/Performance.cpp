/*
 * Computes the daily sales performance figures for one day and one processing class. Two grouped
 * queries read the sales book (r_mast) and the deposits (r_ipkum) into per-side, per-period sums.
 * The holder balances are then summed twice, at the end of the day and before the month. One more
 * query reads the month's targets. compute() fills a fresh Figures from these and sets its date
 * last.
 */
#include "receivables/Performance.h"
#include "data/Routines.h"
#include "data/Sql.h"
#include "receivables/Balance.h"

#include <QDate>
#include <stdexcept>

namespace Performance {

// Adds in long double and rounds to double once. The lee column is left out of both sums.
double Deposits::others() const { return double((long double)au + gi + hal + dea); }
double Deposits::total() const { return double((long double)hyun + au + gi + hal + dea); }

// Adds the public and other sides field by field for one period.
Sales Figures::salesTotal(Period p) const
{
    const Sales& a = sales[Public][p];
    const Sales& b = sales[Other][p];
    return {a.m3 + b.m3, a.kum + b.kum, a.vatkum + b.vatkum, a.hap + b.hap};
}

double Figures::depositTotal(Period p) const { return deposits[Public][p].total() + deposits[Other][p].total(); }

// Returns 0 instead of dividing by zero. For example, 45 m3 against a target of 60 gives 75.
double Figures::percent(double m3, double target)
{
    if (target == 0)
        return 0;
    return m3 / target * 100;
}

namespace {

// Sum of a column over the three periods: day, month up to the day, year up
// to the day (the where clause already limits rows to the year so far).
QString periodSums(const QStringList& columns)
{
    // Emits every column for the day, then every column for the month, then for the year. With
    // {m3, kum} this gives d_m3, d_kum, m_m3, m_kum, y_m3, y_kum. That makes four placeholders:
    // day ones first, then month ones, and the year sums take none.
    QStringList out;
    const char* period[3] = {"d", "m", "y"};
    const char* when[3] = {"ilja = cast(? as varchar(10))", "ul = cast(? as varchar(7))", "1 = 1"};
    for (int p = 0; p < 3; ++p)
        for (const QString& c : columns)
            out << QStringLiteral("sum(case when %1 then %2 else 0 end) as %3_%2").arg(when[p], c, period[p]);
    return out.join(QStringLiteral(", "));
}

// The rows of the year up to the day, public ones and the others that the
// processing class keeps; `side` is 0 for public, 1 for the others.
Rows grouped(const QString& table, const QStringList& columns, const QString& level, const QString& date)
{
    // Binds follow the placeholder order: one day per column, one month per column, then year
    // start, day and year for the where clause. For "2024-03-15" these are "2024-03-15",
    // "2024-03", "2024-01-01", "2024-03-15" and "2024".
    Sql::Binds binds;
    for (int i = 0; i < columns.size(); ++i)
        binds << date;
    for (int i = 0; i < columns.size(); ++i)
        binds << date.left(7);
    binds << date.left(4) + QStringLiteral("-01-01") << date << date.left(4);
    // Grouping by side yields at most two rows. A null class falls to side 1, and the level
    // condition applies only to non-K rows.
    return Sql::select(QStringLiteral("select case when kawn_sa = 'K' then 0 else 1 end as side, %1 from %2"
                          " where ilja >= ? and ilja <= ? and yun = ?"
                          " and (kawn_sa = 'K' or (kawn_sa is distinct from 'K'%3))"
                          " group by 1")
        .arg(periodSums(columns), table, LevelCondition(level, QStringLiteral("coalesce(kawn_sa, '')"))), binds);
}

} // namespace

Figures compute(const QString& date, const QString& level)
{
    const QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw std::invalid_argument(("not a date: " + date).toStdString());
    const QString month = date.left(7);

    Figures f;
    const Rows s = grouped(QStringLiteral("r_mast"), {"m3", "kum", "vatkum", "hap"}, level, date);
    // A side without rows keeps its zero sums. The prefix "d_", "m_" or "y_" is taken from "dmy"
    // by period index.
    for (int i = 0; i < s.size(); ++i) {
        const int side = s.value(i, "side").toInt();
        for (int p = 0; p < 3; ++p) {
            const QString pre = QString(QLatin1Char("dmy"[p])) + QLatin1Char('_');
            f.sales[side][p] = {s.number(i, pre + "m3"), s.number(i, pre + "kum"), s.number(i, pre + "vatkum"),
                                s.number(i, pre + "hap")};
        }
    }
    const Rows r = grouped(QStringLiteral("r_ipkum"), {"hyun", "au", "gi", "hal", "dea", "lee"}, level, date);
    for (int i = 0; i < r.size(); ++i) {
        const int side = r.value(i, "side").toInt();
        for (int p = 0; p < 3; ++p) {
            const QString pre = QString(QLatin1Char("dmy"[p])) + QLatin1Char('_');
            f.deposits[side][p] = {r.number(i, pre + "hyun"), r.number(i, pre + "au"), r.number(i, pre + "gi"),
                                   r.number(i, pre + "hal"),  r.number(i, pre + "dea"), r.number(i, pre + "lee")};
        }
    }

    HolderFilter filter;
    filter.level = level;
    // Only positive balances are summed, split by whether the holder's class is exactly "K".
    // Summing in long double keeps the many additions from losing precision before the final
    // rounding.
    const auto positive = [&](Cutoff kind, const QString& cutoff, double* out) {
        long double sum[2] = {0, 0};
        for (const HolderBalanceRow& h : HolderBalances(kind, cutoff, 0, filter))
            if (h.balance > 0)
                sum[h.kawnSa == QLatin1String("K") ? Public : Other] += h.balance;
        out[Public] = double(sum[Public]);
        out[Other] = double(sum[Other]);
    };
    positive(Cutoff::AtDay, date, f.receivable);
    positive(Cutoff::BeforeMonth, month, f.carried);

    // Matches yejung.ilja against the "YYYY-MM" month. Only gubun K and S are read, and S goes to
    // the other side.
    const Rows t = Sql::select(QStringLiteral("select gubun, sum(m3) as sm3 from yejung where ilja = ? and gubun in ('K', 'S')"
                                              " group by gubun"),
                               {month});
    for (int i = 0; i < t.size(); ++i)
        f.target[t.text(i, "gubun") == QLatin1String("K") ? Public : Other] = t.number(i, "sm3");
    f.date = date;
    return f;
}

} // namespace Performance
