/*
 * Tests YearlySales::Read, the month-by-month sales, deposits and running receivable of a holder
 * for one year and book, against fixture::smallOffice. It also tests the CLI "yearly" command,
 * including its CSV layout and exit statuses. Read returns the carried balance, twelve month
 * lines, totals, and a year-end line only when a closing row exists. Month balances are
 * cross-checked with BalanceAtMonth.
 */
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/Balance.h"
#include "receivables/ReceivablesFixture.h"
#include "receivables/YearlySales.h"
#include "support/TestDb.h"

#include <QTest>

using YearlySales::Read;

class TestYearlySales : public QObject {
    Q_OBJECT
private slots:
    // A001 001 in its start year: a sale before StartMonth, the restart from
    // r_misu, a deposit with lee and a lee-only deposit, the closing row.
    void startYearMonthByMonth()
    {
        TestDb db;
        fixture::smallOffice();
        // An extra sale before StartMonth, so February's 50 can be seen being dropped when March
        // restarts.
        fixture::sale("r_mast", "2003-02-10", "A001", "001", "H", 50);
        const YearlySales::Year y = Read("A001", "001", 2003);
        QCOMPARE(y.carried, 0.0);
        QCOMPARE(y.months.size(), 12);
        // March restarts at 1200 = 1000 (opening balance) + 200 (mast). April is 1200 + 300 - 116
        // = 1384, and the balance then holds flat, because June's deposit is lee only.
        const QList<double> misu = {0, 50, 1200, 1384, 1384, 1384, 1384, 1384, 1384, 1384, 1384, 1384};
        for (int m = 0; m < 12; ++m) {
            QCOMPARE(y.months[m].ul, QString::number(m + 1));
            QCOMPARE(y.months[m].misu, misu[m]);
        }
        // March restarts from the opening balance, not from February's 50.
        QCOMPARE(y.months[2].mast, 200.0);
        const YearlySales::Line& april = y.months[3];
        QCOMPARE(april.ipkum, 116.0);
        QCOMPARE(april.hap, 116.0);
        QCOMPARE(april.lee, 999.0);
        // The five deposit kinds add up to ipkum: 100 + 10 + 2 + 1 + 3 = 116. lee is kept apart.
        QCOMPARE(april.hyun + april.au + april.gi + april.hal + april.dea, 116.0);
        const YearlySales::Line& june = y.months[5]; // lee only
        QCOMPARE(june.ipkum, 0.0);
        QCOMPARE(june.lee, 5000.0);
        QCOMPARE(june.misu, y.months[4].misu);
        // The year-end line is the closing row.
        QVERIFY(y.yearEnd.has_value());
        QCOMPARE(y.yearEnd->ul, QString("13"));
        QCOMPARE(y.yearEnd->misu, 100.5);
        // mast totals 50 + 200 + 300 = 550 and includes February's sale.
        QCOMPARE(y.totals.mast, 550.0);
        QCOMPARE(y.totals.ipkum, 116.0);
        QCOMPARE(y.totals.lee, 5999.0);
        QCOMPARE(y.totals.chul, 3.0);
    }

    // Site "000" takes the class-G sales; a later year carries the closing
    // row in; the tax book reads its own sales; no closing row, no year-end.
    void integratedCarriedAndTaxBook()
    {
        TestDb db;
        fixture::smallOffice();
        // B001 000 is 500 before March; its 100 of class-G sales brings it to 600.
        const YearlySales::Year b = Read("B001", "000", 2003);
        QCOMPARE(b.months[2].mast, 100.0);
        QCOMPARE(b.months[2].misu, 600.0);
        QCOMPARE(b.months[4].ipkum, 70.0);
        QCOMPARE(b.months[11].misu, 580.0);
        QCOMPARE(b.months[11].misu, BalanceAtMonth("B001", "000", "2003-12"));
        const YearlySales::Year next = Read("B001", "000", 2004);
        // 2004 carries in the closing row's 580; January's sale of 20 gives 600.
        QCOMPARE(next.carried, 580.0);
        QCOMPARE(next.months[0].misu, 600.0);
        QVERIFY(!next.yearEnd.has_value());
        // Book 1 reads only tax-book sales: 1000 + 7 = 1007 by December, with no deposits in
        // April.
        const YearlySales::Year tax = Read("A001", "001", 2003, 1);
        QCOMPARE(tax.months[2].mast, 7.0);
        QCOMPARE(tax.months[3].ipkum, 0.0);
        QCOMPARE(tax.months[11].misu, 1007.0);
        QVERIFY(!tax.yearEnd.has_value());
    }

    void commandLine()
    {
        TestDb db;
        fixture::smallOffice();
        const CliRun r = runCli(db, {"yearly", "A001", "001", "--year", "2003"});
        QCOMPARE(r.status, 0);
        const QStringList lines = r.out.split('\n');
        // Layout: a header, twelve month rows, the year-end row 13, a blank line, then thirteen
        // "name,value" total pairs.
        QCOMPARE(lines[0], QString("ul,chul,kum,vatkum,mast,ipkum,misu,hyun,au,hal,gi,dea,lee,hap"));
        QCOMPARE(lines[4], QString("4,1.00,300,0,300,116,1384,100,10,2,1,3,999,116"));
        QCOMPARE(lines[6], QString("6,0.00,0,0,0,0,1384,0,0,0,0,0,5000,0"));
        QCOMPARE(lines[13], QString("13,0.00,0,0,0,0,100,0,0,0,0,0,0,0"));
        QCOMPARE(lines[14], QString());
        QCOMPARE(lines.mid(15, 13),
                 QStringList({"hy06,0", "chul,2.00", "kum,500", "vatkum,0", "mast,500", "ipkum,116", "hyun,100",
                              "au,10", "hal,2", "gi,1", "dea,3", "lee,5999", "hap,116"}));
        QCOMPARE(runCli(db, {"yearly", "B001", "000", "--year", "2004", "--book", "0"}).out.split('\n')[1],
                 QString("1,1.00,20,0,20,0,600,0,0,0,0,0,0,0"));
        // Missing or malformed arguments, a missing code or year, a non-numeric year or book 2,
        // exit with status 2.
        for (const QStringList& bad : {QStringList{"yearly", "A001", "001"},
                                       QStringList{"yearly", "A001", "--year", "2003"},
                                       QStringList{"yearly", "A001", "001", "--year", "20x3"},
                                       QStringList{"yearly", "A001", "001", "--year", "2003", "--book", "2"}})
            QCOMPARE(runCli(db, bad).status, 2);
        // An unknown holder exits with status 1.
        QCOMPARE(runCli(db, {"yearly", "Z999", "001", "--year", "2003"}).status, 1);
    }
};

QTEST_GUILESS_MAIN(TestYearlySales)
#include "tst_yearlysales.moc"
