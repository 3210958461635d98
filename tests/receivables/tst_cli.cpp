/*
 * Drives the receivables command-line tool against a fixture database and checks its stdout,
 * stderr and exit status. Each slot builds a fresh TestDb, loads the small office fixture, then
 * calls runCli with argument lists. In these runs, status 2 marks a usage error, 1 a refused close
 * and 0 success. The year-close slot closes the shared connection before the runs and reopens it
 * at the end to count the rows they wrote.
 */
#include "data/Db.h"
#include "data/Sql.h"
#include "receivables/ReceivablesFixture.h"

#include "support/TestDb.h"

#include <QTest>

class TestReceivablesCli : public QObject {
    Q_OBJECT
private slots:
    // Each cut-off option asks for a different balance: at a day, before a month, carried into a
    // year, or at a month in book 1. The csv form prints a grcd,code,balance header and then the
    // level P sites.
    void balances()
    {
        TestDb db;
        fixture::smallOffice();
        QCOMPARE(runCli(db, {"balance", "A001", "001", "--at-day", "2003-04-01"}).out, QString("1384\n"));
        QCOMPARE(runCli(db, {"balance", "B001", "000", "--before-month", "2003-05"}).out, QString("600\n"));
        QCOMPARE(runCli(db, {"balance", "A001", "001", "--carried", "2004"}).out, QString("100\n"));
        QCOMPARE(runCli(db, {"balance", "A001", "001", "--at-month", "2003-12", "--book", "1"}).out, QString("1007\n"));
        QCOMPARE(runCli(db, {"balances", "--at-day", "2003-12-31", "--level", "P", "--format", "csv"}).out,
                 QString("grcd,code,balance\nA001,001,1384\nC001,001,999\nD001,001,0\nE001,001,77\n"));
        // Bad cut-offs are usage errors.
        for (const QStringList& bad : {QStringList{"balance", "A001", "001", "--at-day", "2003-13-01"},
                                       QStringList{"balance", "A001", "001"},
                                       QStringList{"balance", "A001", "001", "--at-day", "2003-01-01", "--at-month",
                                                   "2003-01"},
                                       QStringList{"balance", "A001", "001", "--at-month", "2003-1"},
                                       QStringList{"balances", "--at-day", "2003-01-01", "--format", "xml"}})
            QCOMPARE(runCli(db, bad).status, 2);
    }

    void yearClose()
    {
        TestDb db;
        fixture::smallOffice();
        // The test's own connection is released before the tool writes to the same database file,
        // and it is reopened from db.path() at the end.
        Db::close();
        // Not a year: refused before anything is touched.
        CliRun r = runCli(db, {"year-close", "20x3"});
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.contains("not a year"));
        // Closed already: without --yes nothing changes.
        r = runCli(db, {"year-close", "2003"});
        // Without --yes an already closed year stops with status 1 and prints nothing on stdout.
        // The single-site run for A001 below is refused the same way.
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains("already closed"));
        QVERIFY(r.out.isEmpty());
        r = runCli(db, {"year-close", "2003", "--customer", "A001", "--site", "001"});
        QCOMPARE(r.status, 1);
        // One site, then the whole year, then the tax book.
        r = runCli(db, {"year-close", "2003", "--customer", "C001", "--site", "001"});
        // The C001 site closes without --yes, unlike A001 above, and writes exactly one row.
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains("1 rows written"));
        // --yes re-closes the whole sales book, makam. The tax-book run needs no --yes and writes
        // to tax_makam.
        QCOMPARE(runCli(db, {"year-close", "2003", "--yes"}).out, QString("closed 2003 in makam: 4 rows written\n"));
        QCOMPARE(runCli(db, {"year-close", "2003", "--book", "tax"}).out,
                 QString("closed 2003 in tax_makam: 3 rows written\n"));
        // After the close, the balance before 2004-01-01 is the same 1384 that the first check saw
        // at 2003-04-01.
        QCOMPARE(runCli(db, {"balance", "A001", "001", "--before-day", "2004-01-01"}).out, QString("1384\n"));
        // --customer given without --site is a usage error.
        QCOMPARE(runCli(db, {"year-close", "2003", "--customer", "A001"}).status, 2);
        DbSettings s;
        s.database = db.path();
        Db::open(s);
        // makam still holds 4 rows after the one-site row and the 4-row whole-year run, so the
        // whole-year close replaces rows rather than adding to them.
        QCOMPARE(Sql::scalar("select count(*) from makam").toInt(), 4);
        QCOMPARE(Sql::scalar("select count(*) from tax_makam").toInt(), 3);
    }
};

QTEST_GUILESS_MAIN(TestReceivablesCli)
#include "tst_cli.moc"
