/*
 * Computes each receivable holder's statistics for a day D and writes them into its r_hyunjang
 * row. ofEveryHolder lists all holders once, then fills parallel lists of Figures and Sums from a
 * few grouped queries over the sales and deposit books. It maps each result row to a holder
 * through an index hash and sends class-G sales to the customer's site 000. ofHolder gets the same
 * figures for one holder from small queries of its own. Both end in finish, which rounds the
 * balances and derives the day counts and turnover days; run validates D, computes every holder
 * and updates all rows in one transaction, and LedgerDate reads back the last D written.
 */
#include "receivables/SiteStatistics.h"
#include "data/Progress.h"
#include "data/Routines.h"
#include "data/Sql.h"
#include "receivables/Balance.h"
#include "receivables/Books.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <stdexcept>

namespace SiteStatistics {

namespace {

const QString kIntegratedSite = QStringLiteral("000");

// Requires exactly ten characters that parse as yyyy-MM-dd; anything else throws
// std::invalid_argument quoting the text, before any query runs.
QDate checkedDay(const QString& day)
{
    const QDate d = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    if (day.size() != 10 || !d.isValid())
        throw std::invalid_argument(("not a date YYYY-MM-DD: " + day).toStdString());
    return d;
}

QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Days from a stored date to D; 0 when there is none.
int daysSince(const QString& date, const QDate& d)
{
    const QDate from = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    // An empty or unparsable date yields 0; e.g. a last sale on 2024-03-01 with D 2024-03-11 gives
    // 10.
    return from.isValid() ? int(from.daysTo(d)) : 0;
}

// The sums of one holder that the figures are made of.
struct Sums {
    long double yearSales = 0, sales365 = 0;
    long double yearCollections = 0, notesNotDue = 0;
};

// The figures from the sums, the openings and the dates.
void finish(Figures& f, const Sums& s, const QDate& d, long double balance, long double lastYearBalance)
{
    // The turnover days are built from the rounded balance, so misuKum and silMisukum agree with
    // oemaeReceive and silReceive.
    f.misuKum = double(Round(balance));
    f.junYearMisu = double(Round(lastYearBalance));
    f.midoAu = double(s.notesNotDue);
    // Notes not yet due are added back: e.g. a balance of 1,000 with 300 in such notes gives
    // 1,300.
    f.silMisukum = double((long double)f.misuKum + f.midoAu);
    f.yearMaechul = double(s.yearSales);
    f.yearSukum = double(s.yearCollections);
    f.panBu = daysSince(f.lastSaleDate, d);
    f.sukumBu = daysSince(f.lastSukumDate, d);
    f.oemaeReceive = TurnoverDays(f.misuKum, s.sales365);
    f.silReceive = TurnoverDays(f.silMisukum, s.sales365);
}

// A deposit row's collection and the test that it is one.
const char* const kCollection =
    "(coalesce(hyun, 0) + coalesce(au, 0) + coalesce(gi, 0) + coalesce(hal, 0) + coalesce(dea, 0))";
// coalesce turns null amounts into 0, so one null column neither empties the sum nor hides a
// non-zero amount from the test; lee is in neither.
const char* const kIsCollection = "(coalesce(hyun, 0) <> 0 or coalesce(au, 0) <> 0 or coalesce(gi, 0) <> 0"
                                  " or coalesce(hal, 0) <> 0 or coalesce(dea, 0) <> 0)";

// Starts the given progress gauge when built and finishes it when destroyed, so the gauge is also
// closed when a query throws or the function returns early.
struct Gauge {
    int gauge;
    explicit Gauge(int g, int maximum) : gauge(g) { Progress::current().start(g, maximum); }
    ~Gauge() { Progress::current().finish(gauge); }
    void step(int position) { Progress::current().step(gauge, position); }
};

} // namespace

int TurnoverDays(long double balance, long double sales365)
{
    // No balance or a credit gives 0 days; a balance with no positive sales gives 999.
    if (balance <= 0)
        return 0;
    if (sales365 <= 0)
        return 999;
    // The balance over average daily sales: e.g. 3,000 against 36,500 of sales is 3,000 ÷ 100 = 30
    // days. Results too big for int are capped at its maximum.
    const long double days = Round(balance / (sales365 / 365.0L));
    return days > 2147483647.0L ? 2147483647 : int(days);
}

QList<Figures> ofEveryHolder(const QString& day)
{
    const QDate d = checkedDay(day);
    const QString year = YearText(d.year());
    // ISO date texts compare in date order, so filtering with ilja > windowStart keeps D−364
    // through D.
    const QString windowStart = dayText(d.addDays(-365)); // the 365 days are after it
    // Gauge 0 in six steps: holders, sales, deposits, first and last sales of sites, those of
    // sites 000, openings.
    Gauge gauge(0, 6);

    QList<Figures> out;
    QHash<QString, int> index;      // holder -> row of out
    QHash<QString, int> integrated; // customer -> its site "000"
    // Holders are the r_hyunjang rows whose misu is not G; class-G sites have no entry here and
    // feed their customer's 000 instead.
    Sql::forEach(QStringLiteral("select grcd, code from r_hyunjang where misu <> 'G' order by grcd, code"), {},
                 [&](const QSqlQuery& q) {
                     Figures f;
                     f.grcd = Sql::textOf(q.value(0));
                     f.code = Sql::textOf(q.value(1));
                     index.insert(HolderKey(f.grcd, f.code), int(out.size()));
                     if (f.code == kIntegratedSite)
                         integrated.insert(f.grcd, int(out.size()));
                     out << f;
                 });
    gauge.step(1);
    if (out.isEmpty())
        return out;
    // sums runs parallel to out, one entry per holder at the same index.
    QList<Sums> sums(out.size());
    // Maps a result row's first two columns to the holder's index in out, or -1 when the pair is
    // not a holder, as for a class-G site.
    auto holderAt = [&](const QSqlQuery& q) {
        return index.value(HolderKey(Sql::textOf(q.value(0)), Sql::textOf(q.value(1))), -1);
    };

    // Sales of the 365 days up to D and of D's year up to D (one day more
    // than those on the 31st of December of a leap year), in one pass over
    // the months they touch: a site's own rows, and for a site "000" its
    // customer's rows on class-G sites.
    const QString yearStart = year + QStringLiteral("-01-01");
    // from is the earlier of the year's start and D−364, so one range covers both windows. ul is
    // bounded by the year-month prefixes of from and D to narrow the scan, while ilja limits the
    // exact days.
    const QString from = std::min(yearStart, dayText(d.addDays(-364)));
    // Column 3 sums the sales after windowStart and column 4 those from the year's start, both
    // within ilja ≤ D.
    Sql::forEach(QStringLiteral("select grcd, code, misu, sum(iif(ilja > ?, hap, 0)), sum(iif(ilja >= ?, hap, 0))"
                                " from r_mast where ul >= ? and ul <= ? and ilja >= ? and ilja <= ?"
                                " group by grcd, code, misu plan sort (r_mast index (r_mast_ul))"),
                 {windowStart, yearStart, from.left(7), day.left(7), from, day}, [&](const QSqlQuery& q) {
                     auto add = [&](Sums& s) {
                         s.sales365 += q.value(3).toDouble();
                         s.yearSales += q.value(4).toDouble();
                     };
                     const int own = holderAt(q);
                     // A site 000 never takes rows booked under its own code here, only class-G
                     // rows; a G row whose customer has a 000 holder adds to it, whatever site the
                     // row is on.
                     if (own >= 0 && out[own].code != kIntegratedSite)
                         add(sums[own]);
                     if (Sql::textOf(q.value(2)) == QLatin1String("G"))
                         if (const int whole = integrated.value(Sql::textOf(q.value(0)), -1); whole >= 0)
                             add(sums[whole]);
                 });
    gauge.step(2);

    // Deposits up to D, on the holder's own code ("000" literally): the
    // year's collections, the last collection, the notes not yet due.
    Sql::forEach(QStringLiteral("select grcd, code, sum(iif(yun = ?, %1, 0)), max(iif(%2, ilja, null)),"
                                " sum(iif(last_date > ?, coalesce(au, 0), 0))"
                                " from r_ipkum where ilja <= ? group by grcd, code plan sort (r_ipkum natural)")
                     .arg(QLatin1String(kCollection), QLatin1String(kIsCollection)),
                 {year, day, day}, [&](const QSqlQuery& q) {
                     // Each (grcd, code) group yields one row, so values are assigned outright,
                     // and groups whose codes are not holders are dropped. The year's collections
                     // are the rows whose yun equals D's year text. The last collection is the
                     // greatest ilja among collection rows, since other rows give null to max.
                     // Notes not due are bill amounts whose last_date is after D.
                     const int i = holderAt(q);
                     if (i < 0)
                         return;
                     sums[i].yearCollections = q.value(2).toDouble();
                     out[i].lastSukumDate = Sql::textOf(q.value(3));
                     sums[i].notesNotDue = q.value(4).toDouble();
                 });
    gauge.step(3);

    // First and last sale up to D: each site's end of the index on (grcd,
    // code, ilja), read from the ascending and the descending index.
    const QString firstAndLast = QStringLiteral(
        "(select min(m.ilja) from r_mast m where m.grcd = h.grcd and m.code = h.code and m.ilja <= ?%1"
        " plan (m order r_mast_site)),"
        " (select max(m.ilja) from r_mast m where m.grcd = h.grcd and m.code = h.code and m.ilja <= ?%1"
        " plan (m order r_mast_site_desc))");
    // Sites other than 000 take the first and last of their own rows up to D, with %1 left empty.
    Sql::forEach(QStringLiteral("select h.grcd, h.code, ") + firstAndLast.arg(QString())
                     + QStringLiteral(" from r_hyunjang h where h.misu <> 'G' and h.code <> '000'"),
                 {day, day}, [&](const QSqlQuery& q) {
                     if (const int i = holderAt(q); i >= 0) {
                         out[i].firstSaleDate = Sql::textOf(q.value(2));
                         out[i].lastSaleDate = Sql::textOf(q.value(3));
                     }
                 });
    gauge.step(4);
    // A site "000": its customer's class-G rows, whatever site they are on.
    Sql::forEach(QStringLiteral("select h.grcd, h.code, ") + firstAndLast.arg(QStringLiteral(" and m.misu = 'G'"))
                     + QStringLiteral(" from r_hyunjang h where exists (select 1 from r_hyunjang w where"
                                      " w.grcd = h.grcd and w.code = '000' and w.misu <> 'G')"),
                 {day, day}, [&](const QSqlQuery& q) {
                     // Every site of a customer that has a non-G site 000 reports its class-G
                     // rows, and the 000 holder keeps the earliest first and the latest last of
                     // them.
                     const int i = integrated.value(Sql::textOf(q.value(0)), -1);
                     if (i < 0)
                         return;
                     const QString first = Sql::textOf(q.value(2));
                     const QString last = Sql::textOf(q.value(3));
                     Figures& f = out[i];
                     // An empty first date would sort before any date, so it is skipped
                     // explicitly; for the last date an empty value already loses the >
                     // comparison.
                     if (!first.isEmpty() && (f.firstSaleDate.isEmpty() || first < f.firstSaleDate))
                         f.firstSaleDate = first;
                     if (last > f.lastSaleDate)
                         f.lastSaleDate = last;
                 });
    gauge.step(5);

    // Openings of the balance at D; after the year of StartMonth the opening
    // is the closing row of the year before, which is also what was carried.
    const HolderOpenings atDay = OpeningsAt(day);
    // Nothing was carried into the start year, so jun_year_misu is 0 there.
    const bool carries = d.year() > StartYear();
    gauge.step(6);

    for (int i = 0; i < out.size(); ++i) {
        const Sums& s = sums[i];
        const long double opening = atDay.byHolder.value(HolderKey(out[i].grcd, out[i].code));
        // E.g. an opening of 5,000 with year sales of 2,000 and collections of 1,500 gives a
        // balance of 5,500.
        const long double balance = atDay.booksBegun ? opening + s.yearSales - s.yearCollections : 0.0L;
        finish(out[i], s, d, balance, carries ? opening : 0.0L);
    }
    return out;
}

Figures ofHolder(const QString& grcd, const QString& code, const QString& day)
{
    const QDate d = checkedDay(day);
    const QString yearStart = YearText(d.year()) + QStringLiteral("-01-01");
    Figures f;
    f.grcd = grcd;
    f.code = code;

    // Sales of the holder: its own rows, or for a site "000" the customer's class-G rows.
    const bool integrated = code == kIntegratedSite;
    // A site 000 sums its customer's class-G rows on any site and binds only grcd; any other
    // holder binds grcd and code.
    const QString site = integrated ? QStringLiteral("grcd = ? and misu = 'G'") : QStringLiteral("grcd = ? and code = ?");
    const Sql::Binds siteBinds = integrated ? Sql::Binds{grcd} : Sql::Binds{grcd, code};
    // inclusive picks >= for the year's start and > for the 365-day window, which leaves its start
    // D−365 out.
    auto salesSum = [&](const QString& after, bool inclusive) {
        return (long double)Sql::select(QStringLiteral("select sum(hap) as s from r_mast where %1 and ilja %2 ? and ilja <= ?")
                                            .arg(site, inclusive ? QStringLiteral(">=") : QStringLiteral(">"))
                                            + SitePlan(QStringLiteral("r_mast")),
                                        siteBinds + Sql::Binds{after, day})
            .number(0, "s");
    };
    Sums s;
    s.yearSales = salesSum(yearStart, true);
    s.sales365 = salesSum(dayText(d.addDays(-365)), false);
    const Rows dates = Sql::select(QStringLiteral("select min(ilja) as f, max(ilja) as l from r_mast where %1 and ilja <= ?")
                                       .arg(site)
                                       + SitePlan(QStringLiteral("r_mast")),
                                   siteBinds + Sql::Binds{day});
    f.firstSaleDate = dates.text(0, "f");
    f.lastSaleDate = dates.text(0, "l");

    // Deposits booked under the holder's own code.
    const Rows dep = Sql::select(QStringLiteral("select sum(hyun) as h, sum(au) as a, sum(gi) as g, sum(hal) as l,"
                                                " sum(dea) as e from r_ipkum where grcd = ? and code = ? and ilja >= ?"
                                                " and ilja <= ?")
                                     + SitePlan(QStringLiteral("r_ipkum")),
                                 {grcd, code, yearStart, day});
    // Here the year's collections are the deposit rows dated from January 1 to D under the
    // holder's own code.
    s.yearCollections = (long double)dep.number(0, "h") + dep.number(0, "a") + dep.number(0, "g")
                        + dep.number(0, "l") + dep.number(0, "e");
    f.lastSukumDate = Sql::select(QStringLiteral("select max(ilja) as l from r_ipkum where grcd = ? and code = ?"
                                                 " and ilja <= ? and (hyun <> 0 or au <> 0 or gi <> 0 or hal <> 0"
                                                 " or dea <> 0)")
                                      + SitePlan(QStringLiteral("r_ipkum")),
                                  {grcd, code, day})
                          .text(0, "l");
    s.notesNotDue = Sql::select(QStringLiteral("select sum(au) as a from r_ipkum where grcd = ? and code = ?"
                                               " and ilja <= ? and last_date > ?")
                                    + SitePlan(QStringLiteral("r_ipkum")),
                                {grcd, code, day, day})
                        .number(0, "a");

    // Unlike ofEveryHolder, the balance and the carried balance come from BalanceAtDay and
    // CarriedBalance for this one holder.
    finish(f, s, d, BalanceAtDay(grcd, code, day), CarriedBalance(grcd, code, YearText(d.year())));
    return f;
}

int run(const QString& day)
{
    // The day is validated before the transaction is opened.
    checkedDay(day);
    Transaction tx;
    const QList<Figures> all = ofEveryHolder(day);
    // Gauge 1 counts the holders written, with the holder count as its maximum.
    Gauge gauge(1, int(all.size()));
    // Prepared once and run per holder, matched by grcd and code; the integer figures are bound as
    // doubles.
    Sql::Prepared update(QStringLiteral(
        "update r_hyunjang set job_date = ?, misu_kum = ?, sil_misukum = ?, jun_year_misu = ?, year_maechul = ?,"
        " year_sukum = ?, oemae_receive = ?, sil_receive = ?, mido_au = ?, pan_bu = ?, sukum_bu = ?,"
        " first_sale_date = ?, last_sale_date = ?, last_sukum_date = ? where grcd = ? and code = ?"));
    int written = 0;
    for (const Figures& f : all) {
        update.exec({day, f.misuKum, f.silMisukum, f.junYearMisu, f.yearMaechul, f.yearSukum, double(f.oemaeReceive),
                     double(f.silReceive), f.midoAu, double(f.panBu), double(f.sukumBu), f.firstSaleDate,
                     f.lastSaleDate, f.lastSukumDate, f.grcd, f.code});
        gauge.step(++written);
    }
    // The single commit comes only after every holder's row has been updated.
    tx.commit();
    return written;
}

QString LedgerDate()
{
    // Rows never processed carry an empty job_date, which the filter leaves out; with no other
    // rows max is null, and toString of a null value gives an empty string.
    return Sql::scalar(QStringLiteral("select max(job_date) from r_hyunjang where job_date <> ''")).toString();
}

} // namespace SiteStatistics
