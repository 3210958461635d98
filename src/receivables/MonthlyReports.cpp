/*
 * Builds the two month-end receivable lists from r_hyunjang holders and grouped sums of the sales
 * and deposit books. Holders are read first, and their list positions index every later array.
 * HolderIndex sends each grouped book row to its holder, and also sends a class-G row to its
 * customer's "000" holder; readLastSales fills each holder's last sale day. ReadSalesAndDeposits
 * adds the balance carried in before the first month and keeps the non-empty lines.
 * ReadAgedReceivables spreads sales and deposits over the months M-3 … M and passes them, with the
 * balances at M-4 and at the books' start month, to FillBuckets.
 */
#include "receivables/MonthlyReports.h"
#include "data/Progress.h"
#include "data/Routines.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/Balance.h"
#include "receivables/Books.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <array>
#include <cmath>
#include <stdexcept>

namespace MonthlyReports {

namespace {

// The site code of a holder kept as a whole for its customer; class-G sites' sales are gathered
// into it.
const QString kIntegratedSite = QStringLiteral("000");

void checkMonth(const QString& m)
{
    // Needs four digits, a dash and a month 01 to 12, so a one-digit month or month 13 throws.
    static const QRegularExpression re(QStringLiteral("^\\d{4}-(0[1-9]|1[0-2])$"));
    if (!re.match(m).hasMatch())
        throw std::invalid_argument(("not a month YYYY-MM: " + m).toStdString());
}

// Trimmed before the test, so a padded start word or a blank bound leaves that side open.
bool openStart(const QString& s) { return s.trimmed().isEmpty() || s.trimmed() == QStringLiteral("처음"); }
bool openEnd(const QString& s) { return s.trimmed().isEmpty() || s.trimmed() == QStringLiteral("끝"); }

// A holder of the list, as r_hyunjang (and youngup, by staff) give it.
struct Holder : HolderLine {
    double yul = 0;
};

// The holders in the order of the list: by customer class, customer name and
// site; by staff member the staff code first. `extra` narrows r_hyunjang h.
QList<Holder> readHolders(By by, const QString& siteOrder, const QString& extra,
                          const Sql::Binds& binds, const QString& level)
{
    // Both branches select the same seven columns, so one reader serves both; by staff, the staff
    // code and name come from youngup instead of the site row. `extra` and the level condition are
    // spliced into the text, so the binds must follow the order of the ? marks in `extra`.
    QString sql;
    if (by == By::Staff)
        sql = QStringLiteral("select h.grcd, h.grcd_name, h.code, h.name, y.code, y.man, h.order_nul"
                             " from r_hyunjang h join youngup y on y.code = h.man_code"
                             " where h.misu <> 'G'%1%2 order by y.code, h.kawn_sa, h.grcd_name, %3")
                  .arg(extra, LevelCondition(level, QStringLiteral("h.kawn_sa")), siteOrder);
    else
        sql = QStringLiteral("select h.grcd, h.grcd_name, h.code, h.name, h.man_code, h.man_name, h.order_nul"
                             " from r_hyunjang h where h.misu <> 'G'%1%2 order by h.kawn_sa, h.grcd_name, %3")
                  .arg(extra, LevelCondition(level, QStringLiteral("h.kawn_sa")), siteOrder);
    QList<Holder> out;
    // Each row becomes one holder, and its position in `out` is the index that rows, sales and
    // deposits later share.
    Sql::forEach(sql, binds, [&](const QSqlQuery& q) {
        Holder h;
        h.grcd = Sql::textOf(q.value(0));
        h.grcdName = Sql::textOf(q.value(1));
        h.code = Sql::textOf(q.value(2));
        h.codeName = Sql::textOf(q.value(3));
        h.manCode = Sql::textOf(q.value(4));
        h.man = Sql::textOf(q.value(5));
        h.yul = q.value(6).toDouble();
        out << h;
    });
    return out;
}

// Where a book row lands: its own holder, and for a class-G row also its
// customer's holder "000".
struct HolderIndex {
    // own maps HolderKey(grcd, code) to a position; integrated maps a customer's grcd to the
    // position of its "000" holder.
    QHash<QString, int> own, integrated;
    explicit HolderIndex(const QList<Holder>& hs)
    {
        for (int i = 0; i < hs.size(); ++i) {
            own.insert(HolderKey(hs[i].grcd, hs[i].code), i);
            // Only "000" holders become the target of a customer's class-G sales.
            if (hs[i].code == kIntegratedSite)
                integrated.insert(hs[i].grcd, i);
        }
    }
    template <class F>
    void sale(const QString& grcd, const QString& code, const QString& misu, F&& add) const
    {
        // A row keyed directly to a "000" holder is not added here; such a holder only collects
        // through class-G rows. Example: row (A001, 002, G) with A001/002 at 3 and A001/000 at 5
        // adds to both 3 and 5.
        const int i = own.value(HolderKey(grcd, code), -1);
        if (i >= 0 && code != kIntegratedSite)
            add(i);
        // The "000" target is used only when the customer's "000" holder is in the list.
        if (misu == QLatin1String("G"))
            if (const int w = integrated.value(grcd, -1); w >= 0)
                add(w);
    }
    // Deposits go only to the key as written, with no class-G routing; -1 when that key is not
    // listed.
    int deposit(const QString& grcd, const QString& code) const { return own.value(HolderKey(grcd, code), -1); }
};

// Each holder's last sale ever, from the end of the book's (grcd, code, ilja)
// index: a site's own rows, and for a site "000" the rows of its customer's
// class-G sites, read site by site.
void readLastSales(QList<Holder>& holders, const HolderIndex& index, const QString& salesTable)
{
    // The plan hint names r_mast's site index, so other sales tables run without one.
    const QString plan = salesTable == QLatin1String("r_mast") ? QStringLiteral(" plan (m order r_mast_site_desc)")
                                                               : QString();
    const QString last = QStringLiteral("(select max(m.ilja) from %1 m where m.grcd = h.grcd and m.code = h.code%2%3)");
    // First pass: the last sale of each listed site that is neither class G nor "000".
    Sql::forEach(QStringLiteral("select h.grcd, h.code, ") + last.arg(salesTable, QString(), plan)
                     + QStringLiteral(" from r_hyunjang h where h.misu <> 'G' and h.code <> '000'"),
                 {}, [&](const QSqlQuery& q) {
                     const int i = index.deposit(Sql::textOf(q.value(0)), Sql::textOf(q.value(1)));
                     if (i >= 0)
                         holders[i].lastSale = Sql::textOf(q.value(2));
                 });
    // Without a "000" holder in the list, the second query is not run.
    if (index.integrated.isEmpty())
        return;
    // Second pass: each class-G site's last class-G sale. The greatest day among a customer's
    // sites is kept on its "000" holder.
    Sql::forEach(QStringLiteral("select h.grcd, ") + last.arg(salesTable, QStringLiteral(" and m.misu = 'G'"), plan)
                     + QStringLiteral(" from r_hyunjang h where h.misu = 'G'"),
                 {}, [&](const QSqlQuery& q) {
                     const int i = index.integrated.value(Sql::textOf(q.value(0)), -1);
                     const QString day = Sql::textOf(q.value(1));
                     // YYYY-MM-DD strings compare in date order, and the empty starting value
                     // sorts below any day.
                     if (i >= 0 && day > holders[i].lastSale)
                         holders[i].lastSale = day;
                 });
}

// A holder missing from HolderBalances reads as 0 through value() at lookup.
QHash<QString, double> balances(Cutoff kind, const QString& cutoff, int book, const HolderFilter& f)
{
    QHash<QString, double> out;
    for (const HolderBalanceRow& r : HolderBalances(kind, cutoff, book, f))
        out.insert(HolderKey(r.grcd, r.code), r.balance);
    return out;
}

QString addMonths(const QString& month, int n)
{
    // Counts months from year 0 so that borrowing crosses years: January with n = -1 gives idx =
    // y*12 - 1, which is year y-1, month 12.
    const int y = month.left(4).toInt(), m = month.mid(5, 2).toInt();
    const int idx = y * 12 + (m - 1) + n;
    return QStringLiteral("%1-%2").arg(idx / 12, 4, 10, QChar('0')).arg(idx % 12 + 1, 2, 10, QChar('0'));
}

} // namespace

// --- sales and deposits -------------------------------------------------------

QList<SalesAndDepositsRow> ReadSalesAndDeposits(const SalesAndDepositsOptions& o)
{
    // Both months are checked before any query runs.
    checkMonth(o.firstMonth);
    checkMonth(o.lastMonth);
    // Four steps: holders, sales, deposits, balances.
    ProgressGauge gauge(4);
    const ReceivableBook t = ReceivableBook::of(o.book);

    QString extra;
    Sql::Binds binds;
    // Only by customer does the range narrow the balance query; by staff it stays open, and
    // unlisted holders are never looked up.
    HolderFilter filter{QString(), QString(), o.level};
    if (o.range.on) {
        // Each bound adds one condition and one bind in the same order, matching the ? marks.
        const QString column = o.by == By::Staff ? QStringLiteral("y.code") : QStringLiteral("h.grcd");
        if (!openStart(o.range.from)) {
            extra += QStringLiteral(" and %1 >= ?").arg(column);
            binds << o.range.from.trimmed();
            if (o.by == By::Customer)
                filter.fromGrcd = o.range.from.trimmed();
        }
        if (!openEnd(o.range.to)) {
            extra += QStringLiteral(" and %1 <= ?").arg(column);
            binds << o.range.to.trimmed();
            if (o.by == By::Customer)
                filter.toGrcd = o.range.to.trimmed();
        }
    }
    // Within a customer, holders are ordered by site code.
    QList<Holder> holders = readHolders(o.by, QStringLiteral("h.code"), extra, binds, o.level);
    gauge.step();
    // With no holders, nothing else is queried.
    if (holders.isEmpty())
        return {};
    const HolderIndex index(holders);
    readLastSales(holders, index, t.sales);

    // One row per holder, at the same positions.
    QList<SalesAndDepositsRow> rows(holders.size());
    // Grouping by misu lets class-G groups reach the "000" holder. Sums use += because one holder
    // can receive several groups.
    Sql::forEach(QStringLiteral("select grcd, code, misu, sum(m3), sum(kum), sum(vatkum), sum(hap) from %1"
                                " where ul >= ? and ul <= ? group by grcd, code, misu plan sort (%1 index (%1_ul))")
                     .arg(t.sales),
                 {o.firstMonth, o.lastMonth}, [&](const QSqlQuery& q) {
                     index.sale(Sql::textOf(q.value(0)), Sql::textOf(q.value(1)), Sql::textOf(q.value(2)), [&](int i) {
                         rows[i].m3 += q.value(3).toDouble();
                         rows[i].kum += q.value(4).toDouble();
                         rows[i].vatkum += q.value(5).toDouble();
                         rows[i].hap += q.value(6).toDouble();
                     });
                 });
    gauge.step();
    // (grcd, code) groups are unique and go to one holder only, so plain assignment suffices.
    Sql::forEach(QStringLiteral("select grcd, code, sum(hyun), sum(au), sum(gi), sum(hal), sum(dea), sum(lee) from %1"
                                " where ul >= ? and ul <= ? group by grcd, code plan sort (%1 index (%1_ul))")
                     .arg(t.deposits),
                 {o.firstMonth, o.lastMonth}, [&](const QSqlQuery& q) {
                     const int i = index.deposit(Sql::textOf(q.value(0)), Sql::textOf(q.value(1)));
                     if (i < 0)
                         return;
                     rows[i].hyun = q.value(2).toDouble();
                     rows[i].au = q.value(3).toDouble();
                     rows[i].gi = q.value(4).toDouble();
                     rows[i].hal = q.value(5).toDouble();
                     rows[i].dae = q.value(6).toDouble();
                     rows[i].lee = q.value(7).toDouble();
                 });
    gauge.step();
    // The balance before the first month is the receivable carried in.
    const QHash<QString, double> carried = balances(Cutoff::BeforeMonth, o.firstMonth, o.book, filter);
    gauge.step();

    QList<SalesAndDepositsRow> out;
    for (int i = 0; i < holders.size(); ++i) {
        const Holder& h = holders[i];
        SalesAndDepositsRow& r = rows[i];
        // Copies the holder fields, lastSale included, into the row's base.
        static_cast<HolderLine&>(r) = h;
        r.yul = h.yul;
        // Summed in long double before narrowing. lee is not counted as a payment.
        r.tot = double((long double)r.hyun + r.au + r.gi + r.hal + r.dae);
        r.dsulmisu = carried.value(HolderKey(h.grcd, h.code));
        // Example: carried 500,000, sales 300,000 and payments 650,000 give 150,000.
        r.dsmisu = double((long double)r.dsulmisu + r.hap - r.tot);
        // With skipZero, only a nonzero closing balance is kept. Otherwise a row goes only when
        // all five figures are 0, so a holder with nothing but lee deposits is dropped.
        const bool keep = o.skipZero ? r.dsmisu != 0
                                     : !(r.dsulmisu == 0 && r.hap == 0 && r.m3 == 0 && r.tot == 0 && r.dsmisu == 0);
        if (keep)
            out << r;
    }
    return out;
}

// --- aged receivables -----------------------------------------------------------

QStringList AgedMonths(const QString& month)
{
    // keys[0] is M and keys[4] is M-4, reached through addMonths.
    checkMonth(month);
    QStringList keys;
    for (int n = 0; n < 5; ++n)
        keys << addMonths(month, -n);
    return keys;
}

void FillBuckets(AgedRow& row, const QStringList& keys, const QString& startMonth, double balanceAtM4,
                 const double sales[6], const double deposits[6], double balanceAtStart)
{
    // All four months' deposits are applied first to the debt up to M-4, so the oldest debt is
    // paid first.
    long double ipkum = 0;
    for (int n = 1; n <= 4; ++n)
        ipkum += deposits[n];
    row.ipkum = double(ipkum);
    // An empty start month (no opening balances at all) lies before every month.
    const auto startAfter = [&](const QString& m) { return !startMonth.isEmpty() && startMonth > m; };

    AgedBucket& b5 = row.bucket[5];
    if (startAfter(keys[4])) {
        b5 = {0.0, 0.0, 0.0, 0.0};
    } else {
        // Example: 1,000,000 owed at M-4 and 1,200,000 deposited gives -200,000, which is prepaid,
        // so misuul and dsp stay empty.
        const double r = double((long double)balanceAtM4 - ipkum);
        // Exactly 0 takes the owed branch here, with all three figures 0.
        if (r >= 0)
            b5.misuul = b5.ul = b5.dsp = r;
        else
            b5.sunsuul = b5.ul = r;
    }
    for (int n = 4; n >= 1; --n) {
        const QString& month = keys[n - 1];
        const AgedBucket& prev = row.bucket[n + 1];
        AgedBucket& b = row.bucket[n];
        if (startAfter(month)) {
            b = {0.0, 0.0, 0.0, 0.0};
        } else if (startMonth != month) {
            // Example: the older bucket prepaid 200,000 and this month sold 500,000, so q and dsp
            // are both 300,000. With 100,000 owed before and no prepayment, q is 600,000 and dsp
            // 500,000.
            const long double p = sales[n];
            const long double prepaid = std::fabs(prev.sunsuul.value_or(0));
            const double q = double(prev.misuul.value_or(0) + p - prepaid);
            // Here 0 takes the prepaid branch, unlike bucket 5.
            if (q > 0) {
                b.misuul = b.ul = q;
                b.dsp = double(p - prepaid);
            } else {
                b.sunsuul = b.ul = q;
            }
        } else {
            // The books begin in this month: its balance already holds the
            // deposits up to it, so only the window's later deposits are
            // applied (the month's figure then is the balance at its end).
            long double later = 0;
            // Only deposits of months newer than this one (indexes n-1 down to 1) are subtracted.
            for (int k = n - 1; k >= 1; --k)
                later += deposits[k];
            // Example: books start at M-2 (n = 3) with 800,000; deposits of M-1 and M of 300,000
            // and 200,000 leave 300,000.
            const double r = double((long double)balanceAtStart - later);
            if (r > 0)
                b.misuul = b.ul = b.dsp = r;
            else
                b.sunsuul = b.ul = r;
        }
    }
}

QList<AgedRow> ReadAgedReceivables(const AgedOptions& o)
{
    const QStringList keys = AgedMonths(o.month);
    // Five steps: holders, sales, deposits, balance at M-4, balance at the start month.
    ProgressGauge gauge(5);
    QString extra;
    Sql::Binds binds;
    if (o.rangeOn) {
        if (o.by == By::Staff) {
            if (!openStart(o.fromStaff)) {
                extra += QStringLiteral(" and y.code >= ?");
                binds << o.fromStaff.trimmed();
            }
            if (!openEnd(o.toStaff)) {
                extra += QStringLiteral(" and y.code <= ?");
                binds << o.toStaff.trimmed();
            }
        } else {
            // Bounds compare h.grcode, the customer code joined to the site code; an empty site
            // widens a bare customer to all its sites. Example: A001 to A005 binds A001000 and
            // A005999.
            const auto site = [](const QString& s, const char* empty) {
                return s.trimmed().isEmpty() ? QString::fromLatin1(empty) : s.trimmed();
            };
            if (!openStart(o.fromCustomer)) {
                extra += QStringLiteral(" and h.grcode >= ?");
                binds << o.fromCustomer.trimmed() + site(o.fromSite, "000");
            }
            if (!openEnd(o.toCustomer)) {
                extra += QStringLiteral(" and h.grcode <= ?");
                binds << o.toCustomer.trimmed() + site(o.toSite, "999");
            }
        }
    }
    // Within a customer, holders are ordered by site name.
    QList<Holder> holders = readHolders(o.by, QStringLiteral("h.name"), extra, binds, o.level);
    gauge.step();
    if (holders.isEmpty())
        return {};
    const HolderIndex index(holders);
    // The aged list always reads r_mast, and its balances below use book 0.
    readLastSales(holders, index, QStringLiteral("r_mast"));
    // The window is M-3 … M; everything up to M-4 arrives through the balance.
    const QString first = keys[3], last = keys[0];
    // M maps to bucket 1 and M-3 to bucket 4.
    const auto bucketOf = [&](const QString& ul) { return int(keys.indexOf(ul)) + 1; }; // 1 … 4

    // Sized 6 to match FillBuckets' arrays; slots 0 and 5 stay 0.
    QList<std::array<double, 6>> sales(holders.size(), std::array<double, 6>{}),
        deposits(holders.size(), std::array<double, 6>{});
    Sql::forEach(QStringLiteral("select grcd, code, misu, ul, sum(hap) from r_mast where ul >= ? and ul <= ?"
                                " group by grcd, code, misu, ul plan sort (r_mast index (r_mast_ul))"),
                 {first, last}, [&](const QSqlQuery& q) {
                     const int n = bucketOf(Sql::textOf(q.value(3)));
                     index.sale(Sql::textOf(q.value(0)), Sql::textOf(q.value(1)), Sql::textOf(q.value(2)),
                                [&](int i) { sales[i][n] += q.value(4).toDouble(); });
                 });
    gauge.step();
    Sql::forEach(QStringLiteral("select grcd, code, ul, sum(hyun), sum(au), sum(gi), sum(hal), sum(dea) from r_ipkum"
                                " where ul >= ? and ul <= ? group by grcd, code, ul"
                                " plan sort (r_ipkum index (r_ipkum_ul))"),
                 {first, last}, [&](const QSqlQuery& q) {
                     const int i = index.deposit(Sql::textOf(q.value(0)), Sql::textOf(q.value(1)));
                     if (i < 0)
                         return;
                     // Five kinds are summed, without lee, matching the payments of the sales and
                     // deposits list.
                     long double d = 0;
                     for (int c = 3; c <= 7; ++c)
                         d += q.value(c).toDouble();
                     deposits[i][bucketOf(Sql::textOf(q.value(2)))] += double(d);
                 });
    gauge.step();
    // No code bounds apply; unlisted holders are never looked up.
    const HolderFilter all{QString(), QString(), o.level};
    const QString start = session().StartMonth;
    // Book 0 balance at the end of M-4, the input to bucket 5.
    const QHash<QString, double> atM4 = balances(Cutoff::AtMonth, keys[4], 0, all);
    gauge.step();
    QHash<QString, double> atStart;
    // Read only when the books begin within M-3 … M; otherwise atStart stays empty and reads 0.
    if (keys.mid(0, 4).contains(start))
        atStart = balances(Cutoff::AtMonth, start, 0, all);
    gauge.step();

    QList<AgedRow> out;
    for (int i = 0; i < holders.size(); ++i) {
        const Holder& h = holders[i];
        AgedRow r;
        static_cast<HolderLine&>(r) = h;
        const QString k = HolderKey(h.grcd, h.code);
        FillBuckets(r, keys, start, atM4.value(k), sales[i].data(), deposits[i].data(), atStart.value(k));
        // Keeps holders whose balance at the end of M is nonzero; an empty bucket 1 counts as 0.
        if (r.ul1() != 0)
            out << r;
    }
    return out;
}

} // namespace MonthlyReports
