/*
 * Computes receivable balances as opening plus the cut-off year's sales minus its deposits.
 * cutoffYear parses the year and openingOf decides where the opening comes from. HolderBalance
 * answers for one holder with three queries. HolderBalances answers for every listed holder with
 * grouped queries, reusing OpeningsAt for the openings and HolderKey to match query rows to output
 * rows. All sums are kept in long double and rounded once with Round at the end.
 */
#include "receivables/Balance.h"
#include "receivables/Books.h"
#include "data/Routines.h"
#include "data/Session.h"
#include "data/Sql.h"

#include <QHash>
#include <stdexcept>

namespace {

const QString kIntegratedSite = QStringLiteral("000");

// Only the first four characters are parsed. "2024-05" gives 2024, and "20x4-01" throws. The size
// check is needed because "202".left(4) is "202", which parses as a number.
int cutoffYear(const QString& cutoff)
{
    bool ok = false;
    const int y = cutoff.left(4).toInt(&ok);
    if (!ok || cutoff.size() < 4)
        throw std::invalid_argument(("not a date, month or year: " + cutoff).toStdString());
    return y;
}

// The condition a movement of the cut-off year must meet, with one '?'.
QString cutoffCondition(Cutoff kind)
{
    // The bound cut-off is compared as text with a row's day (ilja) or month (ul), so it must have
    // the same shape as that column.
    switch (kind) {
    case Cutoff::BeforeDay: return QStringLiteral("ilja < ?");
    case Cutoff::AtDay: return QStringLiteral("ilja <= ?");
    case Cutoff::BeforeMonth: return QStringLiteral("ul < ?");
    case Cutoff::AtMonth: return QStringLiteral("ul <= ?");
    }
    return {};
}

// Where the opening of a cut-off comes from.
enum class Opening { None, Closing, InitialBalance };

// For example, take StartYear() as 2020 and StartMonth as "2020-04". Then "2021-02-10" opens from
// Closing and "2019-12" from None. "2020-03-31" is None because "2020-03" < "2020-04".
// "2020-04-15" is InitialBalance. A bare "2020" is also None, since "2020" < "2020-04" as text.
Opening openingOf(const QString& cutoff, int year)
{
    const int start = StartYear();
    if (year > start)
        return Opening::Closing;
    if (year < start || cutoff.left(7) < session().StartMonth)
        return Opening::None;
    return Opening::InitialBalance;
}

// The five deposit sums are added in long double. The lee column is not among them.
long double depositsOf(const Rows& r, int row)
{
    return (long double)r.number(row, "shyun") + r.number(row, "sau") + r.number(row, "sgi") + r.number(row, "shal")
           + r.number(row, "sdea");
}

// These aliases are what depositsOf reads. HolderBalances reads the same five columns by position,
// 2 to 6, so their order matters there.
const char* const kDepositSums =
    "sum(hyun) as shyun, sum(au) as sau, sum(gi) as sgi, sum(hal) as shal, sum(dea) as sdea";

} // namespace

double HolderBalance(const QString& grcd, const QString& code, Cutoff kind, const QString& cutoff, int book)
{
    const int year = cutoffYear(cutoff);
    const Opening from = openingOf(cutoff, year);
    if (from == Opening::None)
        return 0;
    const ReceivableBook t = ReceivableBook::of(book);

    long double opening = 0;
    // The closing row is keyed by the previous year. An InitialBalance opening takes the first
    // r_misu row in ilja order, which matches what OpeningsAt keeps.
    if (from == Opening::Closing)
        opening = Sql::select(QStringLiteral("select misu from %1 where grcd = ? and code = ? and ilja = ?").arg(t.closing),
                              {grcd, code, ClosingKey(year - 1)})
                      .number(0, "misu");
    else
        opening = Sql::select(QStringLiteral("select kum from r_misu where grcd = ? and code = ? order by ilja"),
                              {grcd, code})
                      .number(0, "kum");

    const QString yun = YearText(year);
    const QString cond = cutoffCondition(kind);
    // Site "000" collects the sales of the customer's class-G sites. The
    // year is the rows' yun, as the year closing takes it (a row dated on the
    // last day of a year may belong to the next).
    const bool integrated = code == kIntegratedSite;
    // For site "000" the code condition is replaced by misu = 'G' and the code bind is dropped, so
    // the bind list must follow the same placeholder order: grcd, code if present, yun, cut-off.
    const QString salesSql =
        QStringLiteral("select sum(hap) as shap from %1 where grcd = ? and %2 and yun = ? and %3")
            .arg(t.sales, integrated ? QStringLiteral("misu = 'G'") : QStringLiteral("code = ?"), cond)
        + SitePlan(t.sales);
    const Sql::Binds salesBinds = integrated ? Sql::Binds{grcd, yun, cutoff} : Sql::Binds{grcd, code, yun, cutoff};
    const long double sales = Sql::select(salesSql, salesBinds).number(0, "shap");

    // Deposits always match the holder's own code, so a "000" holder counts only deposits booked
    // on "000".
    const Rows dep = Sql::select(
        QStringLiteral("select %1 from %2 where grcd = ? and code = ? and yun = ? and %3")
                .arg(QLatin1String(kDepositSums), t.deposits, cond)
            + SitePlan(t.deposits),
        {grcd, code, yun, cutoff});

    // The sum is rounded once at the end rather than per query.
    return double(Round(opening + sales - depositsOf(dep, 0)));
}

double BalanceBeforeDay(const QString& grcd, const QString& code, const QString& day, int book)
{
    return HolderBalance(grcd, code, Cutoff::BeforeDay, day, book);
}

double BalanceAtDay(const QString& grcd, const QString& code, const QString& day, int book)
{
    return HolderBalance(grcd, code, Cutoff::AtDay, day, book);
}

double BalanceBeforeMonth(const QString& grcd, const QString& code, const QString& month, int book)
{
    return HolderBalance(grcd, code, Cutoff::BeforeMonth, month, book);
}

double BalanceAtMonth(const QString& grcd, const QString& code, const QString& month, int book)
{
    return HolderBalance(grcd, code, Cutoff::AtMonth, month, book);
}

// For example, with StartYear() 2020 a year text of "2021" reads the closing row of 2020, and any
// year up to 2020 gives 0 without a query.
double CarriedBalance(const QString& grcd, const QString& code, const QString& year, int book)
{
    const int y = cutoffYear(year);
    if (y <= StartYear())
        return 0;
    const ReceivableBook t = ReceivableBook::of(book);
    const Rows r = Sql::select(QStringLiteral("select misu from %1 where grcd = ? and code = ? and ilja = ?").arg(t.closing),
                               {grcd, code, ClosingKey(y - 1)});
    return double(Round(r.number(0, "misu")));
}

// The NUL separator keeps ("1","23") and ("12","3") as different keys.
QString HolderKey(const QString& grcd, const QString& code) { return grcd + QChar(0) + code; }

// The bounds are appended in the order of their placeholders. A caller must therefore append this
// text after every placeholder whose value is already in binds.
QString HolderRange(const HolderFilter& filter, QList<QVariant>& binds)
{
    QString range;
    if (!filter.fromGrcd.isEmpty()) {
        range += QStringLiteral(" and grcd >= ?");
        binds << filter.fromGrcd;
    }
    if (!filter.toGrcd.isEmpty()) {
        range += QStringLiteral(" and grcd <= ?");
        binds << filter.toGrcd;
    }
    return range;
}

// booksBegun is false only for Opening::None. In that case byHolder stays empty and no query runs.
HolderOpenings OpeningsAt(const QString& cutoff, int book, const HolderFilter& filter)
{
    const int year = cutoffYear(cutoff);
    const Opening from = openingOf(cutoff, year);
    HolderOpenings out;
    out.booksBegun = from != Opening::None;
    Sql::Binds rangeBinds;
    const QString range = HolderRange(filter, rangeBinds);
    if (from == Opening::Closing) {
        Sql::forEach(QStringLiteral("select grcd, code, misu from %1 where ilja = ?").arg(ReceivableBook::of(book).closing)
                         + range,
                     Sql::Binds{ClosingKey(year - 1)} + rangeBinds, [&](const QSqlQuery& q) {
                         out.byHolder.insert(HolderKey(Sql::textOf(q.value(0)), Sql::textOf(q.value(1))),
                                             q.value(2).toDouble());
                     });
    } else if (from == Opening::InitialBalance) {
        // The holder's first opening balance by month, as the single-holder routine reads it.
        Sql::forEach(QStringLiteral("select grcd, code, kum from r_misu where 1 = 1") + range
                         + QStringLiteral(" order by grcd, code, ilja"),
                     rangeBinds, [&](const QSqlQuery& q) {
                         const QString key = HolderKey(Sql::textOf(q.value(0)), Sql::textOf(q.value(1)));
                         // Rows arrive ordered by ilja within each holder, so only the first
                         // r_misu row of each holder is kept.
                         if (!out.byHolder.contains(key))
                             out.byHolder.insert(key, q.value(2).toDouble());
                     });
    }
    return out;
}

QList<HolderBalanceRow> HolderBalances(Cutoff kind, const QString& cutoff, int book, const HolderFilter& filter)
{
    const int year = cutoffYear(cutoff);
    const ReceivableBook t = ReceivableBook::of(book);

    // The customer range, appended to every query.
    Sql::Binds rangeBinds;
    const QString range = HolderRange(filter, rangeBinds);

    QList<HolderBalanceRow> out;
    QHash<QString, int> index; // holder -> row of out
    // Customers with a site "000" (they collect their class-G sales there).
    QHash<QString, int> integrated;
    // index maps each listed holder to its position in out. integrated maps a customer to the
    // position of its "000" site, so class-G sales can be routed there.
    Sql::forEach(QStringLiteral("select grcd, grcd_name, code, name, kawn_sa from r_hyunjang where misu <> 'G'")
                     + range + LevelCondition(filter.level) + QStringLiteral(" order by grcd, code"),
                 rangeBinds, [&](const QSqlQuery& q) {
                     HolderBalanceRow row;
                     row.grcd = Sql::textOf(q.value(0));
                     row.grcdName = Sql::textOf(q.value(1));
                     row.code = Sql::textOf(q.value(2));
                     row.codeName = Sql::textOf(q.value(3));
                     row.kawnSa = Sql::textOf(q.value(4));
                     index.insert(HolderKey(row.grcd, row.code), int(out.size()));
                     if (row.code == kIntegratedSite)
                         integrated.insert(row.grcd, int(out.size()));
                     out << row;
                 });
    if (out.isEmpty())
        return out;
    const HolderOpenings openings = OpeningsAt(cutoff, book, filter);
    // With no holders, or with books not yet begun, every balance stays at its default of 0.
    if (!openings.booksBegun)
        return out;

    // Openings of holders the listing query left out are ignored.
    QList<long double> sum(out.size(), 0.0L);
    for (auto it = openings.byHolder.cbegin(); it != openings.byHolder.cend(); ++it)
        if (const int i = index.value(it.key(), -1); i >= 0)
            sum[i] = it.value();

    const QString yun = YearText(year);
    const QString cond = cutoffCondition(kind);
    // The cut-off condition precedes the range in every query, so binds are yun and cut-off first,
    // then the range bounds.
    const Sql::Binds binds = Sql::Binds{yun, cutoff} + rangeBinds;

    // Sales: a site's own rows, and for a site "000" its customer's rows on class-G sites.
    Sql::forEach(QStringLiteral("select grcd, code, misu, sum(hap) from %1 where yun = ? and %2").arg(t.sales, cond)
                     + range + QStringLiteral(" group by grcd, code, misu") + YearPlan(t.sales),
                 binds, [&](const QSqlQuery& q) {
                     const QString grcd = Sql::textOf(q.value(0));
                     const long double hap = q.value(3).toDouble();
                     const int own = index.value(HolderKey(grcd, Sql::textOf(q.value(1))), -1);
                     // A "000" holder's own rows are skipped here. A row with misu 'G' is also
                     // added to its customer's "000" holder, if that holder is listed. This
                     // mirrors the single-holder query.
                     if (own >= 0 && Sql::textOf(q.value(1)) != kIntegratedSite)
                         sum[own] += hap;
                     if (Sql::textOf(q.value(2)) == QLatin1String("G")) {
                         const int whole = integrated.value(grcd, -1);
                         if (whole >= 0)
                             sum[whole] += hap;
                     }
                 });

    // Deposits, matched on the holder's own code ("000" literally).
    Sql::forEach(QStringLiteral("select grcd, code, %1 from %2 where yun = ? and %3")
                         .arg(QLatin1String(kDepositSums), t.deposits, cond)
                     + range + QStringLiteral(" group by grcd, code") + YearPlan(t.deposits),
                 binds, [&](const QSqlQuery& q) {
                     const int i = index.value(HolderKey(Sql::textOf(q.value(0)), Sql::textOf(q.value(1))), -1);
                     if (i < 0)
                         return;
                     long double d = 0;
                     // Positions 2 to 6 are the five kDepositSums columns.
                     for (int c = 2; c <= 6; ++c)
                         d += q.value(c).toDouble();
                     sum[i] -= d;
                 });

    for (int i = 0; i < out.size(); ++i)
        out[i].balance = double(Round(sum[i]));
    return out;
}
