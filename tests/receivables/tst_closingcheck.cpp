// A balance in a year whose year before was never closed says so: the
// routines keep their figure, the commands and reports built on them warn
// once.
#include "data/Db.h"
#include "receivables/Balance.h"
#include "receivables/ClosingCheck.h"
#include "receivables/ReceivablesFixture.h"
#include "reports/BalanceWarning.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportLayout.h"

#include "support/TestDb.h"

#include <QTest>


class TestClosingCheck : public QObject {
    Q_OBJECT
private slots:
    // The small office starts in 2003-03 and has 2003 closed in the sales
    // book only, with movements in 2004.
    void whichYearsLackTheirClosing()
    {
        TestDb db;
        fixture::smallOffice();
        struct Case {
            QString cutoff;
            int book;
            std::optional<int> unclosed;
        };
        const QList<Case> cases = {
            {"2003-05-01", 0, std::nullopt}, // the start year opens from the opening balances
            {"2002-12", 0, std::nullopt},    // before the books
            {"2004-06-30", 0, std::nullopt}, // 2003 is closed
            {"2005-01-01", 0, 2004},         // 2004 is not
            {"2005", 0, 2004},
            {"2004-02", 1, 2003},            // the tax book's 2003 is not closed
        };
        for (const Case& c : cases) {
            const std::optional<int> got = UnclosedYearBefore(c.cutoff, c.book);
            QVERIFY2(got == c.unclosed, qPrintable(c.cutoff));
        }
        // A book with nothing before the year needs no closing of the year before.
        Sql::exec("delete from r_misu");
        Sql::exec("delete from makam");
        Sql::exec("delete from r_mast where yun < '2004'");
        Sql::exec("delete from r_ipkum where yun < '2004'");
        session().loadCompany();
        QVERIFY(!UnclosedYearBefore("2004-06-30", 0));
        QVERIFY(UnclosedYearBefore("2005-06-30", 0) == 2004);

        QCOMPARE(UnclosedYearWarning(2004, 0),
                 QString("경고: 2004년이 마감되지 않아 2005년의 잔액에는 2004년까지의 미수가 들어 있지 않습니다. "
                         "2004년 년마감을 먼저 하십시오."));
        QVERIFY(UnclosedYearWarning(2003, 1).contains("2003년(세금 장부)"));
    }

    // balance and balances keep their figure on stdout and warn once on stderr.
    void commandsWarnOnce()
    {
        TestDb db;
        fixture::smallOffice();
        Db::close();
        CliRun r = runCli(db.path(), {"balance", "C001", "001", "--at-day", "2005-01-10"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QString("0\n")); // the Part's figure: no closing row, no 2005 movements
        QCOMPARE(r.err, "varer-cli: " + UnclosedYearWarning(2004, 0) + "\n");

        r = runCli(db.path(), {"balances", "--at-day", "2005-01-10"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY(r.err.contains("2004년이 마감되지 않아"));
        QVERIFY(r.out.startsWith("grcd,code,balance\n"));

        r = runCli(db.path(), {"balance", "A001", "001", "--carried", "2004", "--book", "1"});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.contains("2003년(세금 장부)이 마감되지 않아"), qPrintable(r.err));

        // Once the year is closed the warning is gone.
        QCOMPARE(runCli(db.path(), {"year-close", "2004"}).status, 0);
        r = runCli(db.path(), {"balance", "C001", "001", "--at-day", "2005-01-10"});
        QCOMPARE(r.out, QString("40\n"));
        QCOMPARE(r.err, QString());
    }

    // A report built on the balances prints the warning where its definition
    // places the label, and carries it in its CSV.
    void reportsCarryTheWarning()
    {
        TestDb db;
        fixture::smallOffice();
        ReportJob job;
        job.def.name = "balance_test";
        job.def.title = "잔액";
        ReportBand& head = job.def.band(BandKind::PageHeader, 10);
        head.label(BalanceWarningLabel, QRectF(0, 0, 180, 5));
        ReportBand& row = job.def.band(BandKind::Detail, 5);
        row.field("balance", QRectF(0, 0, 40, 4), "#,##0");
        MemTable t;
        t.number("balance");
        t.append({{"balance", BalanceAtDay("C001", "001", "2005-01-10")}});
        job.rows = t.rows();
        setBalanceWarning(job.labels, "2005-01-10");
        const ReportDocument doc = layoutReport(job);
        const QString csv = QString::fromUtf8(ReportExport::csv(doc));
        QVERIFY2(csv.contains("closing_warning," + UnclosedYearWarning(2004, 0)), qPrintable(csv));
        QVERIFY(csv.contains("unclosed_year,2004"));
        bool printed = false;
        const ReportPage first = doc.pages.at(0);
        for (const ReportItem& item : first.items)
            printed = printed || item.text == UnclosedYearWarning(2004, 0);
        QVERIFY(printed);

        ReportLabels whole;
        setBalanceWarning(whole, "2004-06-30");
        QCOMPARE(whole.value(BalanceWarningLabel), QString());
        QVERIFY(whole.has(UnclosedYearLabel));
    }
};

QTEST_MAIN(TestClosingCheck)
#include "tst_closingcheck.moc"
