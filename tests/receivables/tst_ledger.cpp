/*
 * Checks the customer ledger, its profile and spec summaries built on the statistics fixture, and
 * the site-statistics, ledger and report commands of the CLI. Ledgers are compared as text lines
 * made by joining each line's cells, so opening, movement, month-total and running-total rows show
 * up in one list. The ledger's final balance is compared with BalanceAtDay and with the balance
 * command, which ties the ledger to the balance routine.
 */
#include "data/Db.h"
#include "receivables/Balance.h"
#include "receivables/CustomerLedger.h"
#include "receivables/SiteStatistics.h"
#include "receivables/StatisticsFixture.h"

#include <QTest>

using namespace CustomerLedger;

namespace {

// A ledger line as its grid cells joined by '|' (numbers without decimals
// but the quantity), blanks empty.
QString text(const Line& l)
{
    QStringList out;
    const QVariantList c = cells(l);
    // Index 4 is the quantity column.
    for (int i = 0; i < c.size(); ++i) {
        const QVariant& v = c.at(i);
        if (!v.isValid())
            out << QString();
        else if (v.typeId() == QMetaType::Double)
            out << QString::number(v.toDouble(), 'f', i == 4 ? 2 : 0);
        else
            out << v.toString();
    }
    // Trailing empty cells are trimmed, so an opening line stops at its balance and a month row
    // stops at the balance column.
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out.join('|');
}

QStringList texts(const Ledger& l)
{
    QStringList out;
    for (const Line& line : l.lines)
        out << text(line);
    return out;
}

} // namespace

class TestLedger : public QObject {
    Q_OBJECT
private slots:
    void ledgerOfASite()
    {
        TestDb db;
        statsFixture::build();
        const Ledger l = build("A001", "001", statsFixture::D);
        const QString site = "A001001현장";
        // Each movement carries the balance on: the 1000000 opening plus the 300000 sale gives
        // 1300000, and the 400000 deposit leaves 900000. Each month ends with a month-total row
        // and a running-total row.
        QCOMPARE(texts(l), QStringList({
            "이월미수||||||||||1000000",
            "2023-11-20|1001|레미콘|25-210-15|5.00|60000|300000|0|300000||1300000|" + site,
            "월계||||5.00||300000|0|300000||1300000",
            "누계||||5.00||300000|0|300000||1300000",
            "2023-12-15||기 타|||||||400000|900000|" + site,
            "월계||||0.00||0|0|0||900000",
            "누계||||5.00||300000|0|300000||900000",
            // A note shows its due date as the spec.
            "2024-01-10||어 음|2024-02-01||||||50000|850000|" + site,
            "2024-01-31|1001|레미콘|25-210-15|4.00|55000|220000|0|220000||1070000|" + site,
            "월계||||4.00||220000|0|220000||1070000",
            "누계||||9.00||520000|0|520000||1070000",
            "2024-02-01|1001|레미콘|25-240-15|2.00|55000|110000|0|110000||1180000|" + site,
            // Cash before the note; lee shows nowhere; the sale of 02-10 is after the day.
            "2024-02-03||현 금|||||||100000|1080000|" + site,
            "2024-02-03||어 음|2024-04-30||||||250000|830000|" + site,
            "월계||||2.00||110000|0|110000||830000",
            "누계||||11.00||630000|0|630000||830000",
        }));
        QCOMPARE(l.opening, 1000000.0);
        QCOMPARE(l.balance, 830000.0);
        QCOMPARE(l.balance, BalanceAtDay("A001", "001", statsFixture::D));
        QCOMPARE(l.m3, 11.0);
        QCOMPARE(l.hap, 630000.0);
        // 800000 is the four deposits up to the day: 400000 + 50000 + 100000 + 250000.
        QCOMPARE(l.deposits, 800000.0);
        // A day later in the month brings the later sale.
        QCOMPARE(build("A001", "001", "2024-02-29").balance, 885000.0);
    }

    void ledgerOfAnIntegratedCustomerAndOfNothing()
    {
        TestDb db;
        statsFixture::build();
        const Ledger whole = build("B001", "000", statsFixture::D);
        // Code 000 gathers all of B001's sites; each line names its own site, and the deposit sits
        // on B001000.
        QCOMPARE(texts(whole), QStringList({
            "이월미수||||||||||0",
            "2024-01-05|1001|레미콘|25-210-15|2.00|50000|100000|0|100000||100000|B001001현장",
            "2024-01-20||현 금|||||||30000|70000|B001000현장",
            "월계||||2.00||100000|0|100000||70000",
            "누계||||2.00||100000|0|100000||70000",
            "2024-02-02|1001|레미콘|25-210-15|1.00|50000|50000|0|50000||120000|B001002현장",
            "월계||||1.00||50000|0|50000||120000",
            "누계||||3.00||150000|0|150000||120000",
        }));
        QCOMPARE(whole.balance, BalanceAtDay("B001", "000", statsFixture::D));
        // No movement up to the day: the opening, one month row and one running row.
        QCOMPARE(texts(build("C001", "001", statsFixture::D)),
                 QStringList({"이월미수||||||||||500", "월계||||0.00||0|0|0||500", "누계||||0.00||0|0|0||500"}));
        // An impossible date throws std::invalid_argument.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, build("A001", "001", "2024-13-01"));
    }

    void profileAndSpecs()
    {
        TestDb db;
        statsFixture::build();
        Profile p = profile("A001", "001", statsFixture::D);
        QCOMPARE(p.lastYearSales, 300000.0);
        QCOMPARE(p.lastYearCollections, 400000.0);
        // 165000 is February's 110000 plus the 55000 sale after the day (885000 - 830000).
        QCOMPARE(p.monthSales, 165000.0); // the whole month of the day
        QCOMPARE(p.monthCollections, 350000.0);
        QCOMPARE(p.lastMonth, QString("2024-01"));
        QCOMPARE(p.lastMonthSales, 220000.0);
        QCOMPARE(p.lastMonthCollections, 50000.0);
        // In January the month before is the December before.
        p = profile("A001", "001", "2024-01-15");
        QCOMPARE(p.lastMonth, QString("2023-12"));
        QCOMPARE(p.lastMonthCollections, 400000.0);
        // For B001 000, February holds only the 50000 sale.
        QCOMPARE(profile("B001", "000", statsFixture::D).monthSales, 50000.0);

        const Rows specs = specSummary("A001", "001");
        // By unit price, highest first, all years (the sale after the day too).
        QCOMPARE(specs.size(), 3);
        QCOMPARE(specs.number(0, "danga"), 60000.0);
        QCOMPARE(specs.number(0, "sm3"), 5.0);
        QCOMPARE(specs.text(1, "standard"), QString("25-210-15"));
        // 275000 and 5 m3 add the 220000 (4 m3) January sale to the 55000 (1 m3) sale after the
        // day.
        QCOMPARE(specs.number(1, "thap"), 275000.0);
        QCOMPARE(specs.number(1, "sm3"), 5.0);
        QCOMPARE(specs.text(2, "standard"), QString("25-240-15"));

        insertRow("hyun_damdang", {{"grcd", "A001"}, {"code", "001"}, {"ilja", "2024-01-01"}, {"man_code", "002"},
                                   {"man_name", "이정훈"}});
        insertRow("hyun_damdang", {{"grcd", "A001"}, {"code", "001"}, {"ilja", "2023-11-01"}, {"man_code", "001"},
                                   {"man_name", "김영수"}});
        const Rows staff = staffHistory("A001", "001");
        QCOMPARE(staff.size(), 2);
        // Inserted newest first but listed oldest first, so the history is ordered by ilja
        // ascending.
        QCOMPARE(staff.text(0, "man_name"), QString("김영수"));
    }

    void commands()
    {
        TestDb db;
        statsFixture::build();
        // The connection is released so the CLI runs can open the database file.
        Db::close();
        CliRun r = runCli(db, {"site-statistics", "--date", statsFixture::D});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QString("site statistics of 2024-02-05: 5 holders\n"));
        // 2024-02-31 is not a date, so the run ends with status 2.
        QCOMPARE(runCli(db, {"site-statistics", "--date", "2024-02-31"}).status, 2);

        // The ledger at the statistics day by default; its balance is the balance routine's.
        r = runCli(db, {"ledger", "A001", "001"});
        QCOMPARE(r.status, 0);
        QStringList lines = r.out.split('\n');
        QCOMPARE(lines.first(), QString("판매일자,코드,제품명,규격,수량,단가,금액,세액,합계,입금액,미수금,현장명"));
        QCOMPARE(lines.at(1), QString("이월미수,,,,,,,,,,1000000,"));
        QCOMPARE(lines.at(2), QString("2023-11-20,1001,레미콘,25-210-15,5,60000,300000,0,300000,,1300000,A001001현장"));
        QVERIFY(r.out.contains("\ndate,2024-02-05\n"));
        QVERIFY(r.out.contains("\nbalance,830000\n"));
        QCOMPARE(runCli(db, {"balance", "A001", "001", "--at-day", statsFixture::D}).out, QString("830000\n"));
        r = runCli(db, {"ledger", "A001", "001", "--date", "2024-02-29"});
        QVERIFY(r.out.contains("\nbalance,885000\n"));
        // A customer without a site is a usage error.
        QCOMPARE(runCli(db, {"ledger", "A001"}).status, 2);

        // The overall status as a report: the grid with the grade, the total; the class rule.
        r = runCli(db, {"report", "customer-status", "--format", "csv"});
        QCOMPARE(r.status, 0);
        lines = r.out.split('\n');
        QVERIFY(lines.first().startsWith("GRCD,GRCD_NAME,CODE,NAME,MISU_KUM,SIL_MISUKUM,"));
        QVERIFY(lines.first().contains(",GRADE,"));
        // Amounts carry thousands separators, so they are quoted in the CSV.
        QVERIFY(lines.at(1).startsWith("A001,A001상사,001,A001001현장,\"830,000\",\"1,080,000\","));
        QVERIFY(lines.at(1).contains(",불량,"));
        QVERIFY(r.out.contains("\nledger_date,2024-02-05\n"));
        QVERIFY(r.out.contains("\ntot_kum,\"945,500\"\n"));
        r = runCli(db, {"report", "customer-status", "--format", "csv", "--level", "P"});
        QVERIFY(!r.out.contains("\nB001,"));
        // Level P drops B001, and the total falls by its 120000 balance: 945500 - 825500.
        QVERIFY(r.out.contains("\ntot_kum,\"825,500\"\n"));
        r = runCli(db, {"report", "Thyun_misukum_f", "--format", "pdf", "--out", db.scratchPath("status.pdf")});
        // Only the exit status of the PDF export is checked.
        QCOMPARE(r.status, 0);
    }
};

QTEST_GUILESS_MAIN(TestLedger)
#include "tst_ledger.moc"
