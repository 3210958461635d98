/*
 * Builds one grouped query per book. Its inner select flags each row for the day, the month and
 * the year, and its outer select sums every column times every flag, per kawn_sa. read unpacks the
 * 3n values of each class into a DayMonthYear entry, and sales and deposits add up the entries
 * that the caller's test accepts.
 */
#include "receivables/DaySums.h"
#include "data/Sql.h"

#include <QSqlQuery>

bool LevelKeeps(const QString& level, const BookClass& kawnSa)
{
    // For example, P keeps "K" but drops NULL, R keeps only "T", and Q keeps NULL too.
    if (level == QLatin1String("P"))
        return kawnSa && *kawnSa != QLatin1String("T");
    if (level == QLatin1String("R"))
        return kawnSa && *kawnSa == QLatin1String("T");
    return true;
}

SalesSums& SalesSums::operator+=(const SalesSums& o)
{
    m3 += o.m3;
    kum += o.kum;
    vatkum += o.vatkum;
    hap += o.hap;
    return *this;
}

DepositSums& DepositSums::operator+=(const DepositSums& o)
{
    hyun += o.hyun;
    au += o.au;
    gi += o.gi;
    hal += o.hal;
    dea += o.dea;
    return *this;
}

namespace {

BookClass classOf(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return Sql::textOf(v);
}

// "select kawn_sa, sum(c1 * d), ..., sum(c1 * m), ..., sum(c1 * y), ..." over
// the rows of `table` from `from` to the day; d, m and y flag the day, the
// month and the year. Only the primary key range is indexed, so the server
// reads the period once through it.
template <typename Fn>
void classSums(const QString& table, const QStringList& columns, const QString& day, DaySums::Reach reach, Fn take)
{
    // The order is every column for d, then every column for m, then every column for y. So with
    // the four sales columns, v[4] to v[7] are the month's m3, kum, vatkum and hap.
    QStringList sums;
    for (const char* flag : {"d", "m", "y"})
        for (const QString& c : columns)
            sums << QStringLiteral("sum(%1 * %2)").arg(c, QLatin1String(flag));
    // Under Month the y flag is the literal 0, so the year sums come out 0 and no bind is needed
    // for it.
    const bool year = reach == DaySums::Reach::Year;
    const QString sql =
        QStringLiteral("select kawn_sa, %1 from (select kawn_sa, %2, iif(ilja = ?, 1, 0) as d, iif(ul = ?, 1, 0) as m, "
                       "%3 as y from %4 where ilja >= ? and ilja <= ?) group by kawn_sa")
            .arg(sums.join(QStringLiteral(", ")), columns.join(QStringLiteral(", ")),
                 year ? QStringLiteral("iif(yun = ?, 1, 0)") : QStringLiteral("0"), table);
    // The binds follow placeholder order: day for d, month for m, year for y (Year only), then the
    // range. A range start of YYYY or YYYY-MM compares below every day text of that year or month,
    // so the scan begins at its first row.
    Sql::Binds binds{day, day.left(7)};
    if (year)
        binds << day.left(4);
    binds << (year ? day.left(4) : day.left(7)) << day;
    const int n = int(columns.size());
    Sql::forEach(sql, binds, [&](const QSqlQuery& q) {
        QList<long double> v;
        // Values are read as doubles and held as long double, and a NULL sum reads as 0.
        for (int i = 1; i <= 3 * n; ++i)
            v << q.value(i).toDouble();
        take(classOf(q.value(0)), v, n);
    });
}

} // namespace

DaySums DaySums::read(const QString& day, Reach reach)
{
    DaySums s;
    classSums(QStringLiteral("r_mast"), {"m3", "kum", "vatkum", "hap"}, day, reach,
              [&](const BookClass& k, const QList<long double>& v, int n) {
                  const auto at = [&](int period) { return SalesSums{v[period * n], v[period * n + 1],
                                                                     v[period * n + 2], v[period * n + 3]}; };
                  // One entry per kawn_sa group, NULL included as nullopt.
                  s.sales_.append({k, {at(0), at(1), at(2)}});
              });
    classSums(QStringLiteral("r_ipkum"), {"hyun", "au", "gi", "hal", "dea"}, day, reach,
              [&](const BookClass& k, const QList<long double>& v, int n) {
                  const auto at = [&](int period) {
                      return DepositSums{v[period * n], v[period * n + 1], v[period * n + 2], v[period * n + 3],
                                         v[period * n + 4]};
                  };
                  s.deposits_.append({k, {at(0), at(1), at(2)}});
              });
    return s;
}

DayMonthYear<SalesSums> DaySums::sales(const ClassTest& accept) const
{
    DayMonthYear<SalesSums> t;
    // Accepted classes are added in long double across day, month and year at once.
    for (const SalesClass& c : sales_)
        if (accept(c.kawnSa))
            t += c.sums;
    return t;
}

DayMonthYear<DepositSums> DaySums::deposits(const ClassTest& accept) const
{
    DayMonthYear<DepositSums> t;
    for (const DepositClass& c : deposits_)
        if (accept(c.kawnSa))
            t += c.sums;
    return t;
}
