/*
 * Checks the statement builder against the April 2003 office fixture. It covers the per-holder
 * figures and their lines, the order of sale and deposit lines with the spec summary, the class
 * guard, and the walk over all holders. Each test opens a fresh TestDb and loads
 * statementFixture::office() before calling build. Each statement's closing figure is also
 * compared with BalanceAtDay for the same day and book, so both routines must stay in step.
 */
#include "receivables/Balance.h"
#include "receivables/Statement.h"
#include "receivables/StatementFixture.h"

#include "support/TestDb.h"

#include <QTest>

using namespace Statement;

class TestStatement : public QObject {
    Q_OBJECT
private slots:
    void figures()
    {
        TestDb db;
        statementFixture::office();
        // Expected figures for one holder and book, where closing is carried plus sales minus
        // deposits: 1400 + 500 - 150 = 1750, 1000 + 77 - 7 = 1070, 500 + 100 - 30 = 570, and 5 + 0
        // - 0 = 5 for Z001, which has no lines.
        struct Case {
            const char* grcd;
            const char* code;
            int book;
            double carried, sales, deposits, closing;
            int lines;
        };
        const Case cases[] = {
            {"P001", "001", 0, 1400, 500, 150, 1750, 4},
            // The tax book's own dates: a tax-only sale and deposit are listed.
            {"P001", "001", 1, 1000, 77, 7, 1070, 2},
            // Site 000: the class-G sales of both sites, the deposit booked under 000.
            {"I001", "000", 0, 500, 100, 30, 570, 3},
            {"Z001", "001", 0, 5, 0, 0, 5, 0},
        };
        for (const Case& c : cases) {
            const Data d = build({c.grcd, c.code, "2003-04-01", "2003-04-30", c.book, "Q"});
            // Names the holder and book in the failure message, since all cases share one loop.
            const QByteArray what = QByteArray(c.grcd) + " book " + QByteArray::number(c.book);
            QVERIFY2(!d.guarded, what);
            QCOMPARE(d.carried, c.carried);
            QCOMPARE(d.sales, c.sales);
            QCOMPARE(d.deposits, c.deposits);
            QCOMPARE(d.closing, c.closing);
            QCOMPARE(d.lines.size(), c.lines);
            QCOMPARE(d.closing, BalanceAtDay(c.grcd, c.code, "2003-04-30", c.book));
            // The running receivable ends where the balance routine does.
            QCOMPARE(d.lines.isEmpty() ? d.carried : d.lines.last().misu, d.closing);
        }
    }

    void lineOrder()
    {
        TestDb db;
        statementFixture::office();
        // P001 lists its two sales first (told apart by standard) and then its two deposits (told
        // apart by product).
        const Data p = build({"P001", "001", "2003-04-01", "2003-04-30", 0, "Q"});
        QCOMPARE(p.supplier.name, QString("테스트레미콘"));
        QCOMPARE(p.buyer.name, QString("P001상사"));
        const QStringList products = {p.lines[0].standard, p.lines[1].standard, p.lines[2].product,
                                      p.lines[3].product};
        QCOMPARE(products, (QStringList{"25-21-120", "25-24-120", "현 금", "어 음"}));
        // The running receivable after both sales is 1400 + 500 = 1900; the two deposits of 150
        // then bring it to 1750, the last of them being 50, so the first is 100.
        QCOMPARE(p.lines[1].misu, 1900.0);
        QCOMPARE(p.lines[3].misu, 1750.0);
        QVERIFY(p.lines[3].deposit && p.lines[3].amount == 50);

        // Site 000: sales of both sites by site code, then the 000 deposit.
        const Data i = build({"I001", "000", "2003-04-01", "2003-04-30", 0, "Q"});
        QCOMPARE(i.lines[0].siteCode, QString("001"));
        QCOMPARE(i.lines[1].siteCode, QString("002"));
        QCOMPARE(i.lines[2].product, QString("대 체"));

        // Groups P001's sales by standard, giving one entry per spec in standard order.
        const QList<SpecSum> specs = specSummary(p);
        QCOMPARE(specs.size(), 2);
        QCOMPARE(specs[0].standard, QString("25-21-120"));
        QCOMPARE(specs[1].hap, 300.0);
    }

    void classGuard()
    {
        TestDb db;
        statementFixture::office();
        // I001 site 000 under "P" is guarded, so it has no lines but still fills the buyer header.
        // The same holder under "Q", and P001 under "P", are not guarded.
        const Data guarded = build({"I001", "000", "2003-04-01", "2003-04-30", 0, "P"});
        QVERIFY(guarded.guarded);
        QVERIFY(guarded.lines.isEmpty());
        QCOMPARE(guarded.buyer.name, QString("I001상사"));
        QVERIFY(!build({"I001", "000", "2003-04-01", "2003-04-30", 0, "Q"}).guarded);
        QVERIFY(!build({"P001", "001", "2003-04-01", "2003-04-30", 0, "P"}).guarded);
        // A from-day after the to-day throws instead of giving an empty statement.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, build({"P001", "001", "2003-04-30", "2003-04-01", 0, "Q"}));
    }

    void everyHolder()
    {
        TestDb db;
        statementFixture::office();
        QStringList seen;
        // Called once per holder. It records the key, carried, line count and closing, and checks
        // that the sales and deposits equal those of a single build for that holder.
        const auto collect = [&](const Data& d) {
            seen << QString("%1-%2 %3 %4 %5").arg(d.grcd, d.code).arg(d.carried).arg(d.lines.size()).arg(d.closing);
            const Data one = build({d.grcd, d.code, "2003-04-01", "2003-04-30", 0, "Q"});
            QCOMPARE(d.sales, one.sales);
            QCOMPARE(d.deposits, one.deposits);
        };
        // With an empty filter, every fixture holder comes back in grcd order, including Z001,
        // which has no lines.
        statementsOfAll("2003-04-01", "2003-04-30", 0, {}, false, collect);
        QCOMPARE(seen, (QStringList{"I001-000 500 3 570", "P001-001 1400 4 1750", "Z001-001 5 0 5"}));
        seen.clear();
        HolderFilter f;
        f.level = "P";
        // A filter with level "P" leaves only P001, which matches I001 being guarded under "P".
        statementsOfAll("2003-04-01", "2003-04-30", 0, f, true, collect);
        QCOMPARE(seen, (QStringList{"P001-001 1400 4 1750"}));
    }
};

QTEST_GUILESS_MAIN(TestStatement)
#include "tst_statement.moc"
