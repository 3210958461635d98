/*
 * Builds the sales or deposit book search over the table chosen at construction. run puts one SQL
 * statement together from the criteria. For a period listing it first reads the month and year
 * sums in one grouped query. It then walks the ordered rows once and hands each row and each
 * subtotal line to the caller's sink as it goes. Subtotals build up in three accumulators (group,
 * running, grand), whose roles depend on the order. periodRows and classSums only build or run
 * plain queries for the period prints and share no state with run.
 */
#include "books/BookSearch.h"
#include "books/DepositBook.h"
#include "books/SalesBook.h"
#include "data/Routines.h"
#include "data/Sql.h"

#include <QHash>
#include <QSqlQuery>
#include <QVector>

namespace {

// The columns read from the book, in listing order (sales: danga becomes cost;
// deposits: hap is inserted after the six kinds).
const QString kSalesColumns = QStringLiteral(
    "ilja, seq, grcd, grcd_name, code, code_name, remi_code, kind, standard, m3, danga, vat, kum, vatkum, hap, memo");
// Both lists hold sixteen columns, and run reads them by position: in the deposit list, positions
// 6 to 11 are the six kinds; in the sales list, positions 9 to 14 hold m3, danga, vat, kum, vatkum
// and hap.
const QString kDepositColumns = QStringLiteral(
    "ilja, jun, grcd, grcd_name, code, code_name, hyun, au, gi, hal, dea, lee, card_num, last_date, bank, memo");

// The listing's names: sales keeps the same sixteen positions with danga renamed cost, while
// deposits gain hap at 12, so card_num, last_date, bank and memo move one place to 13 to 16.
const QStringList kSalesListing = {"ilja", "seq",      "grcd", "grcd_name", "code", "code_name", "remi_code", "kind",
                                   "standard", "m3", "cost", "vat",       "kum",  "vatkum",    "hap",       "memo"};
const QStringList kDepositListing = {"ilja",  "jun",   "grcd",  "grcd_name", "code", "code_name",
                                     "cost1", "cost2", "cost3", "cost4",     "cost5", "cost6",
                                     "hap",   "card_num", "last_date", "bank", "memo"};

// The position of code_name in both listings, where a subtotal line carries its label.
const int kCodeName = 5;

// A bound that is blank or the start word after trimming leaves the range open below; openEnd does
// the same for the end word.
bool openStart(const QString& s) { return s.trimmed().isEmpty() || s.trimmed() == QStringLiteral("처음"); }
bool openEnd(const QString& s) { return s.trimmed().isEmpty() || s.trimmed() == QStringLiteral("끝"); }

// Prefixes each comma-separated column with the alias, so alias b and "ilja, seq" give "b.ilja,
// b.seq"; an empty alias returns the list unchanged, as the period and spec queries need.
QString qualified(const QString& alias, const QString& columns)
{
    if (alias.isEmpty())
        return columns;
    QStringList out;
    for (const QString& c : columns.split(QLatin1Char(',')))
        out << alias + QLatin1Char('.') + c.trimmed();
    return out.join(QStringLiteral(", "));
}

using Sums = QVector<long double>;

} // namespace

// Tells a subtotal line from a row only by its code_name, so a row whose code_name equals one of
// the eight labels matches too.
bool BookSearch::isSubtotal(const QString& codeName)
{
    static const QStringList labels = {Day, Running, Month, Year, Site, Customer, SpecTotal, Grand};
    return labels.contains(codeName);
}

// The table is fixed here by the book mode, and every query of this object reads it.
BookSearch::BookSearch(Kind kind, int bookMode)
    : kind_(kind)
    , table_(kind == Kind::Sales ? SalesBook::tableName(bookMode) : DepositBook::tableName(bookMode))
{
}

QStringList BookSearch::columns() const { return kind_ == Kind::Sales ? kSalesListing : kDepositListing; }

// Listed in the same order as the sums the grouped query returns, which run relies on when it
// copies them by index.
QStringList BookSearch::amountColumns() const
{
    if (kind_ == Kind::Sales)
        return {"m3", "kum", "vatkum", "hap"};
    return {"cost1", "cost2", "cost3", "cost4", "cost5", "cost6", "hap"};
}

void BookSearch::run(const Criteria& c, const std::function<void(const QVariantList&)>& line) const
{
    const bool sales = kind_ == Kind::Sales;
    const QStringList cols = columns();
    const int width = cols.size();
    // Where the summed amounts sit in a line.
    QVector<int> amountAt;
    // Maps each summed column to its place in a line: sales 9, 12, 13, 14; deposits 6 to 12.
    for (const QString& a : amountColumns())
        amountAt << cols.indexOf(a);
    const int nSums = amountAt.size();
    // The deposit query has no remi_code column, so a spec order falls back to period.
    const Order order = (!sales && c.order == Order::Spec) ? Order::Period : c.order;

    // --- the query --------------------------------------------------------
    QString alias;
    QString from = table_;
    // The two date bounds come first in binds, matching the first two placeholders; each condition
    // added later pushes its own values in placeholder order.
    QString where = QStringLiteral("ilja >= ? and ilja <= ?");
    Sql::Binds binds{c.from, c.to};
    QString orderBy;
    const QString number = sales ? QStringLiteral("seq") : QStringLiteral("jun");
    if (order == Order::Period) {
        orderBy = QStringLiteral("ilja, kawn_sa, grcd_name, grcd, code, ") + number;
    } else if (order == Order::Spec) {
        // Spec bounds compare remi_code as text; an open side adds neither a condition nor a bind.
        if (c.range.on) {
            if (!openStart(c.range.fromSpec)) {
                where += QStringLiteral(" and remi_code >= ?");
                binds << c.range.fromSpec.trimmed();
            }
            if (!openEnd(c.range.toSpec)) {
                where += QStringLiteral(" and remi_code <= ?");
                binds << c.range.toSpec.trimmed();
            }
        }
        orderBy = QStringLiteral("remi_code, ilja, ") + number;
    } else {
        // The customer order may join r_hyunjang, so its columns are qualified with the alias b.
        alias = QStringLiteral("b");
        from = table_ + QStringLiteral(" b");
        where = QStringLiteral("b.ilja >= ? and b.ilja <= ?");
        // Deposits always join, which keeps only rows whose grcd and code exist in r_hyunjang;
        // sales join only when a range is on.
        const bool join = !sales || c.range.on;
        if (join)
            from += QStringLiteral(" join r_hyunjang hy on hy.grcd = b.grcd and hy.code = b.code");
        // Deposits whose misu is G are left out; the is-null test keeps rows with no misu, which a
        // plain <> would drop.
        if (!sales)
            where += QStringLiteral(" and (b.misu <> 'G' or b.misu is null)");
        if (c.range.on) {
            // With a range, sales rows of site 000 drop out.
            if (sales)
                where += QStringLiteral(" and hy.code <> '000'");
            const Range& r = c.range;
            if (!openStart(r.fromCustomer)) {
                // With a start site, the (grcd, code) pair is compared: customer A10 and site 003
                // admit A10/003 onward and every higher grcd; without a site, all of A10 is
                // admitted.
                if (r.fromSite.trimmed().isEmpty()) {
                    where += QStringLiteral(" and b.grcd >= ?");
                    binds << r.fromCustomer.trimmed();
                } else {
                    where += QStringLiteral(" and (b.grcd > ? or (b.grcd = ? and b.code >= ?))");
                    binds << r.fromCustomer.trimmed() << r.fromCustomer.trimmed() << r.fromSite.trimmed();
                }
            }
            // The end bound mirrors the start, and an empty end site takes every site of the end
            // customer.
            if (!openEnd(r.toCustomer)) {
                if (r.toSite.trimmed().isEmpty()) {
                    where += QStringLiteral(" and b.grcd <= ?");
                    binds << r.toCustomer.trimmed();
                } else {
                    where += QStringLiteral(" and (b.grcd < ? or (b.grcd = ? and b.code <= ?))");
                    binds << r.toCustomer.trimmed() << r.toCustomer.trimmed() << r.toSite.trimmed();
                }
            }
        }
        orderBy = QStringLiteral("b.kawn_sa, b.grcd_name, b.grcd, b.code, b.ilja, b.") + number;
    }
    where += LevelCondition(c.level, alias.isEmpty() ? QStringLiteral("kawn_sa") : alias + QStringLiteral(".kawn_sa"));
    const QString sql = QStringLiteral("select %1 from %2 where %3 order by %4")
                            .arg(qualified(alias, sales ? kSalesColumns : kDepositColumns), from, where, orderBy);

    // --- month and year sums of a period listing: one grouped query ---------
    QHash<QString, Sums> monthSums, yearSums;
    if (order == Order::Period) {
        const QString sums = sales ? QStringLiteral("sum(m3), sum(kum), sum(vatkum), sum(hap)")
                                   : QStringLiteral("sum(hyun), sum(au), sum(gi), sum(hal), sum(dea), sum(lee)");
        // Each month up to the last date, from the first day of the first
        // date's year: a month line holds its whole month, a year line its
        // whole year, up to the last date.
        Sql::forEach(QStringLiteral("select ul, %1 from %2 where ilja >= ? and ilja <= ?%3 group by ul")
                         .arg(sums, table_, LevelCondition(c.level)),
                     {c.from.left(4) + QStringLiteral("-01-01"), c.to}, [&](const QSqlQuery& q) {
                         // ul keys the month, and its first four characters key the year, so each
                         // year entry adds up that year's months.
                         const QString ul = Sql::textOf(q.value(0));
                         Sums s(nSums, 0);
                         long double total = 0;
                         // The sums land in amount-column order; a null sum reads as 0.
                         for (int i = 0; i < (sales ? 4 : 6); ++i) {
                             s[i] = q.value(i + 1).toDouble();
                             total += s[i];
                         }
                         // A deposit's hap is its six kinds added together, the same as on each
                         // row.
                         if (!sales)
                             s[6] = total;
                         monthSums.insert(ul, s);
                         // The first month of a year creates the year's zeroed entry before adding
                         // to it.
                         Sums& y = yearSums[ul.left(4)];
                         if (y.isEmpty())
                             y = Sums(nSums, 0);
                         for (int i = 0; i < nSums; ++i)
                             y[i] += s[i];
                     });
    }

    // --- the walk -----------------------------------------------------------
    const auto subtotal = [&](const QString& label, const Sums& s) {
        // A subtotal line leaves every cell but the label and the sums invalid; a missing month or
        // year key gives an empty Sums, which shows as zeros.
        QVariantList v(width);
        v[kCodeName] = label;
        for (int i = 0; i < nSums; ++i)
            v[amountAt[i]] = double(s.isEmpty() ? 0.0L : s[i]);
        line(v);
    };
    const auto add = [&](Sums& to, const Sums& s) {
        for (int i = 0; i < nSums; ++i)
            to[i] += s[i];
    };
    const Sums zero(nSums, 0);
    // group sums the rows since the last break, running sums the closed groups (days, sites or
    // specs), and grand sums the closed customers.
    Sums group = zero, running = zero, grand = zero;
    QString prevDay, prevKey, prevSub;
    bool any = false;

    // Sends the day's line and then the running total from the first day of the listing, which is
    // never reset. A null next (end of rows) or a new month adds the month line: 2023-03-31
    // followed by 2023-04-01 closes 2023-03. A new year adds the year line as well.
    const auto closeDay = [&](const QString& next) {
        subtotal(Day, group);
        add(running, group);
        group = zero;
        subtotal(Running, running);
        if (next.isNull() || next.left(7) != prevDay.left(7)) {
            subtotal(Month, monthSums.value(prevDay.left(7)));
            if (next.isNull() || next.left(4) != prevDay.left(4))
                subtotal(Year, yearSums.value(prevDay.left(4)));
        }
    };
    // Ends one site of a customer and carries its sum into the customer's running total.
    const auto closeSite = [&] {
        subtotal(Site, group);
        add(running, group);
        group = zero;
    };
    // Ends a customer: its running total, the sum of its closed sites, is sent and moved into
    // grand.
    const auto closeCustomer = [&] {
        subtotal(Customer, running);
        add(grand, running);
        running = zero;
    };
    // Ends one spec; running gathers all specs for the single Running line at the end.
    const auto closeSpec = [&] {
        subtotal(SpecTotal, group);
        add(running, group);
        group = zero;
    };

    // Breaks are found before a row is sent, so a closing subtotal always comes before the first
    // row of the next group.
    Sql::forEach(sql, binds, [&](const QSqlQuery& q) {
        QVariantList v;
        v.reserve(width);
        Sums s(nSums, 0);
        // Reads the sixteen query columns by position; amount cells become doubles with null as 0,
        // and all other cells become text.
        for (int i = 0; i < 16; ++i) {
            const QVariant x = q.value(i);
            // Sales amounts are 9 to 14 except vat at 11; deposit amounts are the six kinds at 6
            // to 11.
            const bool amount = sales ? (i >= 9 && i != 11 && i <= 14) : (i >= 6 && i <= 11);
            if (amount)
                v << (x.isNull() ? 0.0 : x.toDouble());
            else
                v << Sql::textOf(x);
            // After lee, a deposit line gets its hap, the six kinds added, so the line matches
            // kDepositListing.
            if (!sales && i == 11) {
                double hap = 0;
                for (int k = 6; k <= 11; ++k)
                    hap += v[k].toDouble();
                v << hap;
            }
        }
        for (int i = 0; i < nSums; ++i)
            s[i] = v[amountAt[i]].toDouble();
        // The date and keys are taken before ilja is cut to MM-DD, so 2023-03-31 becomes 03-31.
        const QString ilja = v[0].toString();
        const QString grcd = v[2].toString(), code = v[4].toString();
        // Only sales carry remi_code, at 6; deposits never reach the spec case.
        const QString spec = sales ? v[6].toString() : QString();
        v[0] = ilja.mid(5, 5);

        switch (order) {
        case Order::Period:
            // The first row opens the first group without a closing line.
            if (any && ilja != prevDay)
                closeDay(ilja);
            prevDay = ilja;
            break;
        case Order::Customer:
            // A new customer closes its last site and then the customer; a new site of the same
            // customer closes only the site.
            if (any && grcd != prevKey) {
                closeSite();
                closeCustomer();
            } else if (any && code != prevSub) {
                closeSite();
            }
            prevKey = grcd;
            prevSub = code;
            break;
        case Order::Spec:
            if (any && spec != prevKey)
                closeSpec();
            prevKey = spec;
            break;
        }
        any = true;
        line(v);
        // The row's sums join the group after the row is sent, so the next break's subtotal
        // includes it.
        add(group, s);
    });
    if (!any)
        return;
    // Final closing: a null next day forces the month and year lines, the customer order ends with
    // the grand total, and the spec order ends with the Running line of all specs.
    switch (order) {
    case Order::Period:
        closeDay(QString());
        break;
    case Order::Customer:
        closeSite();
        closeCustomer();
        subtotal(Grand, grand);
        break;
    case Order::Spec:
        closeSpec();
        subtotal(Running, running);
        break;
    }
}

BookSearch::Query BookSearch::periodRows(const Criteria& c) const
{
    // Returns the statement and binds for the caller to run. md is ilja from its sixth character,
    // five long. The multi-argument arg fills %1 to %4 by number, so the ipkum term placed early
    // still takes the fourth argument; coalesce counts a null kind as 0.
    const QString number = kind_ == Kind::Sales ? QStringLiteral("seq") : QStringLiteral("jun");
    // A deposit's amount as the period print shows it: every kind but lee.
    const QString extra = kind_ == Kind::Sales
                              ? QString()
                              : QStringLiteral(", coalesce(b.hyun, 0) + coalesce(b.au, 0) + coalesce(b.gi, 0)"
                                               " + coalesce(b.hal, 0) + coalesce(b.dea, 0) as ipkum");
    return {QStringLiteral("select b.*, substring(b.ilja from 6 for 5) as md%4 from %1 b"
                           " where b.ilja >= ? and b.ilja <= ?%2"
                           " order by b.ilja, b.kawn_sa, b.grcd_name, b.grcd, b.code, b.%3")
                .arg(table_, LevelCondition(c.level, QStringLiteral("b.kawn_sa")), number, extra),
            {c.from, c.to}};
}

// Runs two aggregate queries over the dates: class K, then every other class including a null
// kawn_sa. The pair returns them as public, then private.
BookSearch::ClassSums BookSearch::classSums(const Criteria& c) const
{
    const bool sales = kind_ == Kind::Sales;
    const QString sums = sales ? QStringLiteral("sum(m3), sum(kum), sum(vatkum), sum(hap)")
                               : QStringLiteral("sum(hyun), sum(au), sum(gi), sum(hal), sum(dea), sum(lee)");
    const int n = sales ? 4 : 6;
    const auto read = [&](const QString& cls) {
        QVector<double> v(n, 0);
        const Rows r = Sql::select(QStringLiteral("select %1 from %2 where ilja >= ? and ilja <= ? and %3%4")
                                       .arg(sums, table_, cls, LevelCondition(c.level)),
                                   {c.from, c.to});
        // An empty result leaves zeros, and a sum over no rows comes back null, which also reads
        // as 0.
        for (int i = 0; i < n && !r.data.isEmpty(); ++i)
            v[i] = r.data.first().value(i).toDouble();
        return v;
    };
    return {read(QStringLiteral("kawn_sa = 'K'")), read(QStringLiteral("(kawn_sa <> 'K' or kawn_sa is null)"))};
}
