// The data of the daily and reporting journals: the set-based forms against
// the literal one-holder-at-a-time computation on a generated office, the
// bill due days, and the gauge.
#include "data/Progress.h"
#include "data/Routines.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/Balance.h"
#include "receivables/DailyReceivables.h"
#include "receivables/JournalFixture.h"
#include "receivables/OfficeGenerator.h"
#include "receivables/ReportingJournals.h"
#include "support/TestDb.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The daily receivables as the journal reads them one holder at a time:
// nine queries per holder.
DailyReceivables perHolderDailyReceivables(const QString& day, const QString& level)
{
    DailyReceivables out;
    // Class G sites are not listed as holders; their sales are counted under the customer's 000
    // row through misu = 'G' below. The order fixes the row order that the set-based reader must
    // match.
    const Rows sites = Sql::select("select * from r_hyunjang where misu <> 'G'" + LevelCondition(level)
                                   + " order by kawn_sa, grcd_name, code");
    for (int i = 0; i < sites.size(); ++i) {
        DailyReceivableRow r;
        r.grcd = sites.text(i, "grcd");
        r.code = sites.text(i, "code");
        r.grcdName = sites.text(i, "grcd_name");
        r.codeName = sites.text(i, "name");
        r.man = sites.text(i, "man_name");
        r.groundTel = sites.text(i, "ground_tel");
        r.kawnSa = sites.text(i, "kawn_sa");
        // Code 000 stands for the whole customer. Its sales are the rows marked misu = 'G' rather
        // than one site code, so the binds drop the code.
        const bool whole = r.code == "000";
        const Rows s = Sql::select(QString("select sum(m3) as m3, sum(kum) as kum, sum(vatkum) as vatkum from r_mast"
                                           " where ilja = ? and grcd = ? and %1")
                                       .arg(whole ? "misu = 'G'" : "code = ?"),
                                   whole ? Sql::Binds{day, r.grcd} : Sql::Binds{day, r.grcd, r.code});
        r.m3 = s.number(0, "m3");
        r.kum = s.number(0, "kum");
        r.vatkum = s.number(0, "vatkum");
        const Rows d = Sql::select("select sum(hyun) as a, sum(au) as b, sum(gi) as c, sum(hal) as d, sum(dea) as e"
                                   " from r_ipkum where ilja = ? and grcd = ? and code = ?",
                                   {day, r.grcd, r.code});
        // The five deposit sums are added in long double and narrowed to double once, so no
        // partial sum is rounded along the way.
        r.ipkum = double((long double)d.number(0, "a") + d.number(0, "b") + d.number(0, "c") + d.number(0, "d")
                         + d.number(0, "e"));
        r.junmisu = BalanceBeforeDay(r.grcd, r.code, day, 0);
        // jankum is the balance before the day plus the day's sales and VAT less its deposits,
        // e.g. 1000 + 200 + 20 - 300 = 920.
        r.jankum = double((long double)r.junmisu + r.kum + r.vatkum - r.ipkum);
        // day.left(7) is the month: 2024-03-01 gives 2024-03.
        r.monthOpening = BalanceBeforeMonth(r.grcd, r.code, day.left(7), 0);
        // A holder with no quantity, no sales, no deposit and a zero balance is left out.
        if (r.m3 != 0 || r.kum != 0 || r.ipkum != 0 || r.jankum != 0)
            out.rows << r;
    }
    // The month totals take rows whose ul is the day's month and whose ilja is not after the day,
    // i.e. from the month's start up to the day.
    const Rows m = Sql::select("select sum(m3) as m3, sum(kum) as kum, sum(vatkum) as vatkum from r_mast"
                               " where ul = ? and ilja <= ?" + LevelCondition(level),
                               {day.left(7), day});
    out.monthM3 = m.number(0, "m3");
    out.monthKum = m.number(0, "kum");
    out.monthVatkum = m.number(0, "vatkum");
    const Rows d = Sql::select("select sum(hyun) as a, sum(au) as b, sum(gi) as c, sum(hal) as d, sum(dea) as e"
                               " from r_ipkum where ul = ? and ilja <= ?" + LevelCondition(level),
                               {day.left(7), day});
    out.monthIpkum = double((long double)d.number(0, "a") + d.number(0, "b") + d.number(0, "c") + d.number(0, "d")
                            + d.number(0, "e"));
    return out;
}

// The sales and deposits journal's lines as the journal reads them one
// customer and site at a time (on books whose name copies agree).
QStringList perSiteSalesDepositLines(const QString& day, const QDateTime& now)
{
    QStringList out;
    // The union lists each distinct customer, name, class, site and site name with a sale or a
    // deposit on the day once, in that column order.
    const Rows business = Sql::select("select grcd, grcd_name, misu, code, code_name from r_mast where ilja = ?"
                                      " union select grcd, grcd_name, misu, code, code_name from r_ipkum"
                                      " where ilja = ? order by 1, 2, 3, 4, 5",
                                      {day, day});
    QSet<QString> wholeListed; // customers with a class-G site listed
    // Money columns and the due days fill only the first line of a site; later lines show just the
    // quantity and end with an empty field.
    const auto line = [&](const QString& grcd, const QString& name, const QString& code, const QString& site,
                          double m3, bool first, double hyun, double au, double misukum, const QString& due) {
        out << QString("%1 %2 %3 %4 | %5 | %6")
                   .arg(grcd, name, code, site)
                   .arg(m3)
                   .arg(first ? QString("%1 %2 %3 %4").arg(hyun).arg(au).arg(misukum).arg(due) : QString());
    };
    // Cash is summed into hyun and bills into au. Due days come only when au is nonzero, from the
    // first bill by jun that has a last_date.
    const auto deposits = [&](const QString& grcd, const QString& code, double& hyun, double& au, QString& due) {
        const Rows d = Sql::select("select sum(hyun) as h, sum(au) as a from r_ipkum where ilja = ? and grcd = ?"
                                   " and code = ?", {day, grcd, code});
        hyun = d.number(0, "h");
        au = d.number(0, "a");
        due.clear();
        if (au != 0) {
            const Rows first = Sql::select("select first 1 last_date from r_ipkum where ilja = ? and grcd = ?"
                                           " and code = ? and au <> 0 and last_date <> '' order by jun",
                                           {day, grcd, code});
            if (!first.isEmpty())
                due = BillDueDays(first.text(0, "last_date"), day, now);
        }
    };
    for (int i = 0; i < business.size(); ++i) {
        const QString grcd = business.text(i, "grcd"), misu = business.text(i, "misu");
        const QString code = business.text(i, "code"), name = business.text(i, "grcd_name");
        double hyun = 0, au = 0;
        QString due;
        // A class T row stands for the whole customer under 000 and has no site columns. It is
        // skipped once a class G site of the customer has already carried those figures.
        if (misu == "T") {
            if (wholeListed.contains(grcd))
                continue;
            deposits(grcd, "000", hyun, au, due);
            line(grcd, name, "", "", 0, true, hyun, au, BalanceAtDay(grcd, "000", day), due);
            continue;
        }
        const Rows sales = Sql::select("select m3 from r_mast where ilja = ? and grcd = ? and code = ? order by seq",
                                       {day, grcd, code});
        const bool integrated = misu == "G";
        // Only the first class G site of a customer carries the 000 deposits and balance; later G
        // sites of that customer show zeros. Other classes carry their own code's figures.
        const bool carries = !integrated || !wholeListed.contains(grcd);
        if (carries)
            deposits(grcd, integrated ? "000" : code, hyun, au, due);
        const double misukum = carries ? BalanceAtDay(grcd, integrated ? "000" : code, day) : 0;
        if (integrated)
            wholeListed.insert(grcd);
        // qMax(1, …) keeps one line, with quantity 0, for a site that has deposits but no sale.
        for (int s = 0; s < qMax(1, sales.size()); ++s)
            line(grcd, name, code, business.text(i, "code_name"), sales.isEmpty() ? 0 : sales.number(s, "m3"),
                 s == 0, hyun, au, misukum, due);
    }
    return out;
}

// The receivable totals as the reporting journals read them: one holder at a time.
ReceivableTotals perHolderTotals(const QString& day, const QString& level)
{
    ReceivableTotals t;
    // Only class H and T holders count. A positive balance adds to receivable and any other adds
    // to prepaid, split by kawn_sa K against the rest.
    const Rows sites = Sql::select("select grcd, code, kawn_sa from r_hyunjang where ((misu = 'H') or (misu = 'T'))"
                                   + LevelCondition(level) + " order by grcd, code");
    for (int i = 0; i < sites.size(); ++i) {
        const double v = BalanceAtDay(sites.text(i, "grcd"), sites.text(i, "code"), day, 0);
        if (sites.text(i, "kawn_sa") == "K")
            (v > 0 ? t.publicReceivable : t.publicPrepaid) += v;
        else
            (v > 0 ? t.privateReceivable : t.privatePrepaid) += v;
    }
    return t;
}

// Money is rounded to whole units and the quantity to two decimals, so rows from both readers
// compare as text and show a readable diff.
QString describe(const DailyReceivableRow& r)
{
    return QString("%1 %2 %3 %4 %5 | %6 %7 %8 %9 %10 %11 %12")
        .arg(r.grcd, r.code, r.grcdName, r.codeName, r.man)
        .arg(r.m3, 0, 'f', 2).arg(r.kum, 0, 'f', 0).arg(r.vatkum, 0, 'f', 0).arg(r.ipkum, 0, 'f', 0)
        .arg(r.junmisu, 0, 'f', 0).arg(r.jankum, 0, 'f', 0).arg(r.monthOpening, 0, 'f', 0);
}

void compareTotals(const ReceivableTotals& a, const ReceivableTotals& b)
{
    QCOMPARE(a.publicReceivable, b.publicReceivable);
    QCOMPARE(a.publicPrepaid, b.publicPrepaid);
    QCOMPARE(a.privateReceivable, b.privateReceivable);
    QCOMPARE(a.privatePrepaid, b.privatePrepaid);
}

// Records what the journals tell the gauges.
class GaugeLog final : public Progress {
public:
    // Only start and finish are logged, with their gauge and maximum; steps are only counted.
    void start(int gauge, int maximum) override { log << QString("start %1 %2").arg(gauge).arg(maximum); }
    void step(int, int) override { ++steps; }
    void finish(int gauge) override { log << QString("finish %1").arg(gauge); }
    QStringList log;
    int steps = 0;
};

} // namespace

class TestDailyJournals : public QObject {
    Q_OBJECT
private slots:
    void setBasedEqualsPerHolderOnAGeneratedOffice()
    {
        TestDb db;
        GenerateOptions o;
        o.years = 2;
        o.lastYear = 2024;
        o.customers = 8;
        o.sites = 24;
        o.seed = 24;
        // A fixed seed gives the same two-year office ending in 2024 on every run.
        const GenerateSummary g = GenerateOffice(o);
        QCOMPARE(g.lastDay, QString("2024-12-31"));
        // Prepaid holders: the first customer's openings and closing rows far below zero.
        QVERIFY(Sql::exec("update r_misu set kum = kum - 1e9 where grcd = (select min(grcd) from r_misu)") > 0);
        QVERIFY(Sql::exec("update makam set misu = misu - 1e9 where grcd = (select min(grcd) from r_misu)") > 0);

        // Days of the first year (openings from r_misu) and of the second
        // (the closing rows), the first day of a month and a day without sales.
        const QStringList days = {g.lastDay, "2024-03-01", "2023-01-02", "2023-07-31", "2024-12-25"};
        int listed = 0;
        for (const QString& day : days) {
            // Every day is read at each of the three levels, and LevelCondition narrows the
            // holders for each one.
            for (const QString& level : {LevelP, LevelQ, LevelR}) {
                const QString where = day + " " + level;
                const DailyReceivables set = ReadDailyReceivables(day, level);
                const DailyReceivables one = perHolderDailyReceivables(day, level);
                // Row counts are checked first, so the row-by-row loop never indexes past the
                // shorter list.
                QVERIFY2(set.rows.size() == one.rows.size(), qPrintable(where));
                for (int i = 0; i < one.rows.size(); ++i)
                    QCOMPARE(describe(set.rows.at(i)), describe(one.rows.at(i)));
                QCOMPARE(set.monthM3, one.monthM3);
                QCOMPARE(set.monthKum, one.monthKum);
                QCOMPARE(set.monthVatkum, one.monthVatkum);
                QCOMPARE(set.monthIpkum, one.monthIpkum);
                listed += int(one.rows.size());

                // Both journals' totals must match the one-holder-at-a-time reference.
                const ReceivableTotals reference = perHolderTotals(day, level);
                compareTotals(ReadSalesDepositJournal(day, level).receivables, reference);
                compareTotals(ReadCombinedJournal(day, level).receivables, reference);
            }
        }
        // Requiring more than 50 listed rows keeps the comparison from passing with both sides
        // empty.
        QVERIFY2(listed > 50, qPrintable(QString::number(listed)));

        // The sales and deposits journal's lines, a bill due date on some of them.
        Sql::exec("update r_ipkum set last_date = '2025-01-20' where au <> 0");
        const QDateTime now(QDate(2025, 3, 1), QTime(9, 30));
        int bills = 0;
        // The day with the most bill deposits, the earliest on ties, makes it likely that some
        // line carries due days.
        const QString billDay =
            Sql::scalar("select first 1 ilja from r_ipkum where au <> 0 group by ilja order by count(*) desc, ilja")
                .toString();
        for (const QString& day : {g.lastDay, billDay, QString("2023-07-31")}) {
            QStringList got;
            for (const SalesDepositLine& l : ReadSalesDepositJournal(day, LevelQ, now).lines)
                got << QString("%1 %2 %3 %4 | %5 | %6")
                           .arg(l.grcd, l.grcdName, l.code, l.codeName)
                           .arg(l.m3)
                           .arg(l.first ? QString("%1 %2 %3 %4").arg(l.hyun).arg(l.au).arg(l.misukum).arg(l.dueDays)
                                        : QString());
            const QStringList expected = perSiteSalesDepositLines(day, now);
            QCOMPARE(got, expected);
            // A line ending in a space and digits carries due days.
            bills += int(got.filter(QRegularExpression(" \\d+$")).size());
        }
        QVERIFY(bills > 0);
    }

    // Each row holds the bill's due date, the time of now and the expected text. The count is the
    // due date minus the journal day, less the part of the day already gone at now, rounded half
    // to even. For 2024-06-01 at 15:00 that is 30 - 0.625 = 29.375, so 29; at noon 29.5 goes to 30
    // and 28.5 to 28. A date that does not exist, or an empty one, gives empty text.
    void billDueDays_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("days");
        QTest::newRow("morning") << "2024-06-01" << "09:00" << "30";
        QTest::newRow("late in the day") << "2024-06-01" << "15:00" << "29";
        QTest::newRow("noon, 29.5 to even") << "2024-06-01" << "12:00" << "30";
        QTest::newRow("noon, 28.5 to even") << "2024-05-31" << "12:00" << "28";
        QTest::newRow("midnight") << "2024-05-02" << "00:00" << "0";
        QTest::newRow("overdue") << "2024-04-22" << "08:00" << "-10";
        QTest::newRow("not a date") << "2024-02-30" << "08:00" << "";
        QTest::newRow("empty") << "" << "08:00" << "";
    }

    void billDueDays()
    {
        QFETCH(QString, due);
        QFETCH(QString, time);
        QFETCH(QString, days);
        // The journal's day counts, not the day it is printed on.
        const QDateTime now(QDate(2025, 1, 15), QTime::fromString(time, "HH:mm"));
        QCOMPARE(BillDueDays(due, "2024-05-02", now), days);
    }

    void staleCopiesListASiteOnceAndItsDepositsOnce()
    {
        TestDb db;
        journal::office();
        const SalesDepositJournal j =
            ReadSalesDepositJournal(journal::Day, LevelQ, QDateTime(QDate(2024, 5, 2), QTime(10, 0)));
        QStringList got;
        for (const SalesDepositLine& l : j.lines)
            got << QString("%1 %2 %3 %4 | %5 %6 %7 %8 %9")
                       .arg(l.grcd, l.grcdName, l.code, l.codeName)
                       .arg(l.m3).arg(l.hyun, 0, 'f', 0).arg(l.au, 0, 'f', 0).arg(l.misukum, 0, 'f', 0).arg(l.dueDays);
        // Later lines of a site print zero money and an empty due field. F001 is a whole-customer
        // line with empty code and site.
        const QStringList expected = {
            "A001 가나건설 001 가나현장 | 6 100000 200000 2020000 30",
            "A001 가나건설 001 가나현장 | 4 0 0 0 ",
            // The whole customer's deposits (under 000) and balance on its first site; bill due from jun 04.
            "B001 다라산업 001 다라1공구 | 8 50000 450000 2160000 60",
            "B001 다라산업 002 다라2공구 | 2 0 0 0 ",
            "C001 관급공사 001 관급1현장 | 5 0 0 715000 ",
            "D001 민수이 001 민수현장 | 0 150000 0 0 ",
            "F001 통합상사   | 0 90000 0 0 ",
        };
        QCOMPARE(got, expected);
    }

    void gaugesFinishAlsoAfterAnError()
    {
        TestDb db;
        journal::office();
        GaugeLog log;
        Progress::install(&log);
        ReadDailyReceivables(journal::Day, LevelQ);
        ReadSalesDepositJournal(journal::Day, LevelQ);
        ReadCombinedJournal(journal::Day, LevelQ);
        // Each reader starts gauge 0 with its maximum and finishes it, and the three runs take 14
        // steps in all.
        QCOMPARE(log.log, QStringList({"start 0 6", "finish 0", "start 0 6", "finish 0", "start 0 2", "finish 0"}));
        QCOMPARE(log.steps, 14);

        log.log.clear();
        Sql::exec("drop table r_ipkum");
        // With r_ipkum gone both readers throw DbError, yet each start in the log still has its
        // finish.
        QVERIFY_THROWS_EXCEPTION(DbError, ReadDailyReceivables(journal::Day, LevelQ));
        QVERIFY_THROWS_EXCEPTION(DbError, ReadSalesDepositJournal(journal::Day, LevelQ));
        QCOMPARE(log.log, QStringList({"start 0 6", "finish 0", "start 0 6", "finish 0"}));
        // Uninstalling keeps the stack-held log from staying installed after the slot returns.
        Progress::install(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestDailyJournals)
#include "tst_dailyjournals.moc"
