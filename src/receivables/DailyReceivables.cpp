/*
 * Collects the holders in display order and keeps a key-to-row index, then fills each row from
 * grouped queries: balances before the day and before the month, the day's sales and the day's
 * deposits. Only the holders with activity or a balance are kept. The month totals come from
 * DaySums, filtered by the same level. The gauge is stepped six times, matching ProgressGauge(6).
 */
#include "receivables/DailyReceivables.h"
#include "data/Progress.h"
#include "data/Routines.h"
#include "data/Sql.h"
#include "receivables/Balance.h"
#include "receivables/DaySums.h"

#include <QHash>
#include <QSqlQuery>

namespace {

const QString kIntegratedSite = QStringLiteral("000");

// The NUL separator keeps pairs apart that plain concatenation would merge, such as "ab"+"c" and
// "a"+"bc".
QString key(const QString& grcd, const QString& code) { return grcd + QChar(0) + code; }

// A holder with no balance row is absent here, and value(k) later reads it as 0.
QHash<QString, double> balancesOf(Cutoff kind, const QString& cutoff, const QString& level)
{
    QHash<QString, double> out;
    for (const HolderBalanceRow& r : HolderBalances(kind, cutoff, 0, {QString(), QString(), level}))
        out.insert(key(r.grcd, r.code), r.balance);
    return out;
}

} // namespace

DailyReceivables ReadDailyReceivables(const QString& day, const QString& level)
{
    ProgressGauge gauge(6);
    DailyReceivables out;

    QList<DailyReceivableRow> holders;
    QHash<QString, int> index;      // holder -> row of holders
    QHash<QString, int> integrated; // customer -> its row "000"
    Sql::forEach(QStringLiteral("select grcd, grcd_name, code, name, man_name, ground_tel, kawn_sa from r_hyunjang"
                                " where misu <> 'G'")
                     + LevelCondition(level) + QStringLiteral(" order by kawn_sa, grcd_name, code"),
                 {}, [&](const QSqlQuery& q) {
                     DailyReceivableRow r;
                     r.grcd = Sql::textOf(q.value(0));
                     r.grcdName = Sql::textOf(q.value(1));
                     r.code = Sql::textOf(q.value(2));
                     r.codeName = Sql::textOf(q.value(3));
                     r.man = Sql::textOf(q.value(4));
                     r.groundTel = Sql::textOf(q.value(5));
                     r.kawnSa = Sql::textOf(q.value(6));
                     // The index is taken before the append, so it is the position of the new row.
                     index.insert(key(r.grcd, r.code), int(holders.size()));
                     if (r.code == kIntegratedSite)
                         integrated.insert(r.grcd, int(holders.size()));
                     holders << r;
                 });
    gauge.step();

    const QHash<QString, double> beforeDay = balancesOf(Cutoff::BeforeDay, day, level);
    gauge.step();
    const QHash<QString, double> beforeMonth = balancesOf(Cutoff::BeforeMonth, day.left(7), level);
    gauge.step();

    // The day's sales: a site's own rows; a site "000" takes its customer's class-G rows.
    struct Sales {
        long double m3 = 0, kum = 0, vatkum = 0;
    };
    QList<Sales> sales(holders.size());
    // misu is part of the group, so the class-G test below applies to each group.
    Sql::forEach(QStringLiteral("select grcd, code, misu, sum(m3), sum(kum), sum(vatkum) from r_mast where ilja = ?"
                                " group by grcd, code, misu"),
                 {day}, [&](const QSqlQuery& q) {
                     const QString grcd = Sql::textOf(q.value(0));
                     const QString code = Sql::textOf(q.value(1));
                     const auto add = [&](int i) {
                         sales[i].m3 += q.value(3).toDouble();
                         sales[i].kum += q.value(4).toDouble();
                         sales[i].vatkum += q.value(5).toDouble();
                     };
                     const int own = index.value(key(grcd, code), -1);
                     // A "000" holder never takes sales through its own code, only through class-G
                     // groups of its customer.
                     if (own >= 0 && code != kIntegratedSite)
                         add(own);
                     if (Sql::textOf(q.value(2)) == QLatin1String("G")) {
                         const int whole = integrated.value(grcd, -1);
                         if (whole >= 0)
                             add(whole);
                     }
                 });
    gauge.step();

    // The day's deposits, on the holder's own code ("000" literally).
    QList<long double> deposits(holders.size(), 0.0L);
    Sql::forEach(QStringLiteral("select grcd, code, sum(hyun), sum(au), sum(gi), sum(hal), sum(dea) from r_ipkum"
                                " where ilja = ? group by grcd, code"),
                 {day}, [&](const QSqlQuery& q) {
                     // Deposits of a code that is not a listed holder are dropped.
                     const int i = index.value(key(Sql::textOf(q.value(0)), Sql::textOf(q.value(1))), -1);
                     if (i < 0)
                         return;
                     // Columns 2 to 6 are the five deposit kinds, summed together.
                     for (int c = 2; c <= 6; ++c)
                         deposits[i] += q.value(c).toDouble();
                 });
    gauge.step();

    for (int i = 0; i < holders.size(); ++i) {
        DailyReceivableRow& r = holders[i];
        const QString k = key(r.grcd, r.code);
        r.m3 = double(sales[i].m3);
        r.kum = double(sales[i].kum);
        r.vatkum = double(sales[i].vatkum);
        r.ipkum = double(deposits[i]);
        r.junmisu = beforeDay.value(k);
        r.monthOpening = beforeMonth.value(k);
        // Computed in long double from the unrounded sums. For example, junmisu 1000, kum 200,
        // vatkum 20 and ipkum 500 give jankum 720.
        r.jankum = double((long double)r.junmisu + sales[i].kum + sales[i].vatkum - deposits[i]);
        // monthOpening alone does not keep a row.
        if (r.m3 != 0 || r.kum != 0 || r.ipkum != 0 || r.jankum != 0)
            out.rows << r;
    }

    // The Month reach skips the year sums, which are not needed here. kept applies the level rule
    // class by class, as LevelCondition does for the holder query.
    const DaySums month = DaySums::read(day, DaySums::Reach::Month);
    const auto kept = [&](const BookClass& k) { return LevelKeeps(level, k); };
    const SalesSums s = month.sales(kept).month;
    out.monthM3 = double(s.m3);
    out.monthKum = double(s.kum);
    out.monthVatkum = double(s.vatkum);
    out.monthIpkum = double(month.deposits(kept).month.all());
    gauge.step();
    return out;
}
