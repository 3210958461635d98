/*
 * Builds the two daily reporting journals from the sales book (r_mast) and the deposit book
 * (r_ipkum). ReadSalesDepositJournal reads the day's business, sales, deposits and end-of-day
 * balances into hashes keyed by NUL-joined codes. It then walks the sorted business list so that
 * each site's first line carries that site's deposits and receivable exactly once, tracked in a
 * set of taken keys the lines share. Both journals take their day, month and year class sums from
 * DaySums and their receivable totals from readBalances, and BillDueDays turns a bill's due date
 * into the days printed on a line.
 */
#include "receivables/ReportingJournals.h"
#include "data/Progress.h"
#include "data/Routines.h"
#include "data/Sql.h"
#include "receivables/Balance.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <tuple>

namespace {

const QString kIntegratedSite = QStringLiteral("000");
const QString kLevelR = QStringLiteral("R");

// Joins the two codes with a NUL character so that pairs such as ("AB", "C") and ("A", "BC") never
// share a key; the hashes in this file are keyed this way.
QString key(const QString& grcd, const QString& code) { return grcd + QChar(0) + code; }

BookClass classOf(const QVariant& v)
{
    // A null class column becomes no class at all, which the class tests and LevelKeeps can tell
    // apart from any text value.
    if (v.isNull())
        return std::nullopt;
    return Sql::textOf(v);
}

// Every holder's balance at the end of the day (sales book), by holder, and
// the receivable totals of the holders kept by site or as a whole.
struct Balances {
    QHash<QString, double> byHolder;
    ReceivableTotals totals;
};

Balances readBalances(const QString& day, const QString& level)
{
    Balances b;
    // One grouped read gives every holder's balance at the day; a holder it does not return reads
    // as 0 below.
    for (const HolderBalanceRow& r : HolderBalances(Cutoff::AtDay, day, 0))
        b.byHolder.insert(key(r.grcd, r.code), r.balance);
    Sql::forEach(QStringLiteral("select grcd, code, kawn_sa from r_hyunjang where (misu = 'H') or (misu = 'T')"), {},
                 [&](const QSqlQuery& q) {
                     const BookClass kawnSa = classOf(q.value(2));
                     // Holders whose class the processing level does not keep are left out of the
                     // totals.
                     if (!LevelKeeps(level, kawnSa))
                         return;
                     const double v = b.byHolder.value(key(Sql::textOf(q.value(0)), Sql::textOf(q.value(1))));
                     ReceivableTotals& t = b.totals;
                     // Balances above 0 are receivables and those of 0 or below are prepayments,
                     // split by public class; e.g. -200 on a public holder lowers publicPrepaid by
                     // 200.
                     if (DaySums::isPublic(kawnSa))
                         (v > 0 ? t.publicReceivable : t.publicPrepaid) += v;
                     else
                         (v > 0 ? t.privateReceivable : t.privatePrepaid) += v;
                 });
    return b;
}

// One customer (or site) with business on the day, as the journal lists it.
struct Business {
    QString grcd, misu, code;
    QString grcdName, codeName;
};

// The day's business from both books: each (customer, basis, site) once, the
// customer's name from the customer master and the site's from the site
// master (the books' copies only for codes the masters lack), so that stale
// copies in the books neither split nor reorder a customer's lines.
QList<Business> readBusiness(const QString& day)
{
    QList<Business> out;
    QHash<QString, QString> customerName; // grcd -> the one name its lines print
    // Both books are joined with union all and grouped by (grcd, misu, code), so a site with
    // several sales and deposits on the day yields one row; min() picks one name of each kind from
    // the group.
    Sql::forEach(
        QStringLiteral(
            "select b.grcd, b.misu, b.code, min(c.name), min(h.name), min(b.grcd_name), min(b.code_name)"
            " from (select grcd, misu, code, grcd_name, code_name from r_mast where ilja = ?"
            " union all select grcd, misu, code, grcd_name, code_name from r_ipkum where ilja = ?) b"
            " left join customer c on c.grcd = b.grcd"
            " left join r_hyunjang h on h.grcd = b.grcd and h.code = b.code"
            " group by b.grcd, b.misu, b.code"),
        {day, day}, [&](const QSqlQuery& q) {
            Business b;
            b.grcd = Sql::textOf(q.value(0));
            b.misu = Sql::textOf(q.value(1));
            b.code = Sql::textOf(q.value(2));
            // The site master's name wins, and the books' copy is used only when the master has no
            // row for the site.
            b.codeName = q.value(4).isNull() ? Sql::textOf(q.value(6)) : Sql::textOf(q.value(4));
            const QString name = q.value(3).isNull() ? Sql::textOf(q.value(5)) : Sql::textOf(q.value(3));
            // A master name always replaces what is stored, while a book name is stored only when
            // the customer has none yet, so every line of one customer ends with the same name
            // whichever row came first.
            if (!q.value(3).isNull() || !customerName.contains(b.grcd))
                customerName.insert(b.grcd, name);
            out << b;
        });
    for (Business& b : out)
        b.grcdName = customerName.value(b.grcd);
    // The query has no order, so the list is sorted here. grcdName is the same for every row of a
    // grcd, and misu order puts G sites before the T line, which the whole-customer test in the
    // journal loop relies on.
    std::sort(out.begin(), out.end(), [](const Business& x, const Business& y) {
        return std::tie(x.grcd, x.grcdName, x.misu, x.code) < std::tie(y.grcd, y.grcdName, y.misu, y.code);
    });
    return out;
}

// One deposit-book row: its number jun, its cash and bill amounts, and the bill's due date,
// trimmed so that a blank date reads as empty.
struct DepositRow {
    QString jun;
    double hyun = 0, au = 0;
    QString lastDate;
};

} // namespace

QString BillDueDays(const QString& due, const QString& day, const QDateTime& now)
{
    const QDate dueDate = QDate::fromString(due, QStringLiteral("yyyy-MM-dd"));
    const QDate journalDay = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    if (!dueDate.isValid() || !journalDay.isValid())
        return {};
    // The span runs from the journal day at the run's time of day to midnight of the due date.
    // E.g. day 2024-01-01 at 08:00 with due 2024-01-31 gives 29 days 16 hours, or 29.67, printed
    // as 30; at 20:00 it gives 29.17, printed as 29.
    const QDateTime from(journalDay, now.time());
    const QDateTime to(dueDate, QTime(0, 0));
    const long double days = (long double)from.msecsTo(to) / (24.0L * 60 * 60 * 1000);
    return QString::number(qint64(Round(days)));
}

SalesDepositJournal ReadSalesDepositJournal(const QString& day, const QString& level, const QDateTime& now)
{
    // Six steps: business, sales, deposits, balances, lines, class sums.
    ProgressGauge gauge(6);
    SalesDepositJournal j;

    const QList<Business> business = readBusiness(day);
    gauge.step();

    // The day's sales by customer, basis and site, in number order.
    QHash<QString, QList<SalesDepositLine>> sales;
    // Ordered by seq so each key's list keeps number order; the key adds misu to grcd and code
    // because the business rows are split by basis.
    Sql::forEach(QStringLiteral("select grcd, misu, code, remi_code, standard, kind, m3, danga, kum, vatkum, hap, yul"
                                " from r_mast where ilja = ? order by seq"),
                 {day}, [&](const QSqlQuery& q) {
                     SalesDepositLine s;
                     s.sale = true;
                     s.remiCode = Sql::textOf(q.value(3));
                     s.standard = Sql::textOf(q.value(4));
                     s.kind = Sql::textOf(q.value(5));
                     s.m3 = q.value(6).toDouble();
                     s.danga = q.value(7).toDouble();
                     s.kum = q.value(8).toDouble();
                     s.vatkum = q.value(9).toDouble();
                     s.hap = q.value(10).toDouble();
                     s.yul = q.value(11).toDouble();
                     sales[Sql::textOf(q.value(0)) + QChar(0) + Sql::textOf(q.value(1)) + QChar(0)
                           + Sql::textOf(q.value(2))]
                         << s;
                 });
    gauge.step();

    // The day's deposits by customer and site, in number order.
    QHash<QString, QList<DepositRow>> deposits;
    // Deposits are keyed by customer and site only, without basis, and order by jun keeps each
    // list in number order.
    Sql::forEach(QStringLiteral("select grcd, code, jun, hyun, au, last_date from r_ipkum where ilja = ? order by jun"),
                 {day}, [&](const QSqlQuery& q) {
                     deposits[key(Sql::textOf(q.value(0)), Sql::textOf(q.value(1)))]
                         << DepositRow{Sql::textOf(q.value(2)), q.value(3).toDouble(), q.value(4).toDouble(),
                                       Sql::textOf(q.value(5)).trimmed()};
                 });
    gauge.step();

    const Balances balances = readBalances(day, level);
    gauge.step();

    // Each site's (or whole customer's) deposits and receivable are printed
    // once, on the first line that takes them.
    QSet<QString> taken;
    // Gives a site's first line its deposits and receivable. Deposit keys already marked "D" are
    // skipped, and all the given keys are marked afterwards even when they had no rows, so a key's
    // deposits print on one line only. The first bill is the one with the lowest jun among rows
    // that have a bill amount and a due date, compared across all keys. The "B" mark does the same
    // for the receivable, so a whole-customer balance shared by several sites goes to the first of
    // them.
    const auto carry = [&](SalesDepositLine& line, const QStringList& depositKeys, const QString& balanceKey) {
        long double hyun = 0, au = 0;
        const DepositRow* firstBill = nullptr;
        for (const QString& k : depositKeys) {
            const auto rows = deposits.constFind(k);
            if (rows == deposits.constEnd() || taken.contains(QStringLiteral("D") + k))
                continue;
            for (const DepositRow& d : *rows) {
                hyun += d.hyun;
                au += d.au;
                if (d.au != 0 && !d.lastDate.isEmpty() && (!firstBill || d.jun < firstBill->jun))
                    firstBill = &d;
            }
        }
        for (const QString& k : depositKeys)
            taken.insert(QStringLiteral("D") + k);
        line.first = true;
        line.hyun = double(hyun);
        line.au = double(au);
        // Due days are shown only when the summed bills are non-zero and some bill had a due date.
        if (line.au != 0 && firstBill)
            line.dueDays = BillDueDays(firstBill->lastDate, day, now);
        if (!taken.contains(QStringLiteral("B") + balanceKey)) {
            taken.insert(QStringLiteral("B") + balanceKey);
            const auto found = balances.byHolder.constFind(balanceKey);
            if (found != balances.byHolder.constEnd())
                line.misukum = *found;
            else // a site the books name but the masters do not hold as a receivable holder
                line.misukum = HolderBalance(balanceKey.section(QChar(0), 0, 0), balanceKey.section(QChar(0), 1),
                                             Cutoff::AtDay, day);
        }
    };

    for (const Business& b : business) {
        // misu T keeps the customer as a whole under site 000. G sites take their own deposits
        // plus the customer's 000 deposits and balance, and any other basis uses its own site for
        // both. E.g. a G site takes the deposits of (grcd, code) and (grcd, 000) and the 000
        // balance.
        const bool whole = b.misu == QLatin1String("T");
        const bool integrated = b.misu == QLatin1String("G");
        const QString wholeKey = key(b.grcd, kIntegratedSite);
        QStringList depositKeys;
        if (!whole)
            depositKeys << key(b.grcd, b.code);
        if (whole || integrated)
            depositKeys << wholeKey;
        const QString balanceKey = whole || integrated ? wholeKey : key(b.grcd, b.code);

        // Sales are looked up by the full (grcd, misu, code) key, built the same way as when they
        // were stored.
        QList<SalesDepositLine> lines = sales.value(b.grcd + QChar(0) + b.misu + QChar(0) + b.code);
        if (lines.isEmpty()) {
            // The whole-customer line appears only when none of its sites took its figures.
            if (whole && taken.contains(QStringLiteral("B") + wholeKey))
                continue;
            // With no sales, one line with sale left false stands in so the deposits and the
            // receivable still print.
            lines << SalesDepositLine{};
        }
        for (SalesDepositLine& l : lines) {
            l.grcd = b.grcd;
            l.grcdName = b.grcdName;
            // A whole-customer line prints no site code or name.
            if (!whole) {
                l.code = b.code;
                l.codeName = b.codeName;
            }
        }
        // Only the list's first line carries the figures; the site's later sales leave those
        // columns empty.
        carry(lines.first(), depositKeys, balanceKey);
        j.lines << lines;
    }
    gauge.step();

    const DaySums sums = DaySums::read(day, DaySums::Reach::Year);
    // For level R the public and class L sums are always zero, and the other-class sums still
    // leave out public and class L rows; rows with no class fall in none of the three.
    const bool r = level == kLevelR;
    const auto publicWorks = [&](const BookClass& k) { return !r && DaySums::isPublic(k); };
    const auto classL = [&](const BookClass& k) { return !r && DaySums::isClassL(k); };
    const auto others = [&](const BookClass& k) {
        return k && !DaySums::isPublic(k) && !DaySums::isClassL(k) && LevelKeeps(level, k);
    };
    j.publicSales = sums.sales(publicWorks);
    j.classLSales = sums.sales(classL);
    j.otherSales = sums.sales(others);
    j.publicDeposits = sums.deposits(publicWorks);
    j.classLDeposits = sums.deposits(classL);
    j.otherDeposits = sums.deposits(others);
    j.receivables = balances.totals;
    gauge.step();
    return j;
}

CombinedJournal ReadCombinedJournal(const QString& day, const QString& level)
{
    ProgressGauge gauge(2);
    CombinedJournal j;
    const DaySums sums = DaySums::read(day, DaySums::Reach::Year);
    // Public sums ignore the level, while private sums take the classed, non-public rows that the
    // level keeps.
    const auto publicWorks = [](const BookClass& k) { return DaySums::isPublic(k); };
    const auto privateWorks = [&](const BookClass& k) {
        return k && !DaySums::isPublic(k) && LevelKeeps(level, k);
    };
    j.publicSales = sums.sales(publicWorks);
    j.privateSales = sums.sales(privateWorks);
    j.publicDeposits = sums.deposits(publicWorks);
    j.privateDeposits = sums.deposits(privateWorks);
    gauge.step();
    // The receivable totals come from the same end-of-day balances that the sales and deposits
    // journal uses.
    j.receivables = readBalances(day, level).totals;
    gauge.step();
    return j;
}
