/*
 * Checks the contract series kept in r_hyun_order for one customer, site and spec. addRow,
 * changeRow and deleteRow write the rows, and ship() puts shipments straight into r_mast. The
 * figures from detail and summary are then compared with numbers worked out by hand. Each slot
 * opens its own TestDb, computeSeries is also run on rows held only in memory, and series() prints
 * the stored start and end dates so a test can read how the rows chain.
 */
#include "data/Session.h"
#include "data/Sql.h"
#include "masters/SiteContracts.h"
#include "support/TestDb.h"

#include <QTest>

using namespace SiteContracts;

namespace {

const QString G = QStringLiteral("K001");
const QString C = QStringLiteral("001");
const QString Spec = QStringLiteral("25-24-150");

int seq = 0;
// Each call takes the next value of seq, zero-padded to two digits, so shipments on one day get
// distinct numbers. hap is the money value that the summary adds up for a spec with no contract.
void ship(const QString& day, double m3, const QString& standard = Spec, const QString& code = C, double hap = 0)
{
    insertRow("r_mast", {{"ilja", day}, {"seq", QString::number(++seq).rightJustified(2, '0')}, {"grcd", G},
                         {"code", code}, {"standard", standard}, {"kind", "레미콘"}, {"m3", m3}, {"hap", hap}});
}

// orderNum carries the start date, so a test can tell which row of a series the summary copied its
// order number from.
Line row(const QString& demand1, double amount, double cost, const QString& standard = Spec)
{
    Line l;
    l.standard = standard;
    l.kind = QStringLiteral("레미콘");
    l.demand1 = demand1;
    l.amount = amount;
    l.cost = cost;
    l.orderNum = QStringLiteral("N-") + demand1;
    return l;
}

// Rows come out by start date as "start..end", joined by spaces. A spec with no rows gives an
// empty string.
QString series(const QString& standard = Spec)
{
    const Rows r = Sql::select("select demand1, demand2 from r_hyun_order where grcd = ? and code = ? and standard = ?"
                               " order by demand1",
                               {G, C, standard});
    QStringList out;
    for (int i = 0; i < r.size(); ++i)
        out << r.text(i, "demand1") + ".." + r.text(i, "demand2");
    return out.join(' ');
}

} // namespace

class TestSiteContracts : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Shipment numbering starts again at 01 in each test, whatever ran before.
        seq = 0;
        session().SessionSaup = QStringLiteral("01");
    }

    void oneRowFigures()
    {
        TestDb db;
        QCOMPARE(addRow(G, C, row("2003-03-01", 1000, 50000)), Result::Saved);
        ship("2003-02-20", 100); // before the contract began: still counts
        ship("2003-05-02", 200);
        ship("2003-05-02", 50, "other");     // another spec
        ship("2003-05-02", 70, Spec, "002"); // another site

        // Worked: only the 100 and 200 m³ of Spec at site 001 count, so chul is 300 and chulkum is
        // 300 × 50,000 = 15,000,000. michul is 1,000 − 300 = 700 and hap is 1,000 × 50,000 =
        // 50,000,000.
        const QList<Line> d = detail(G, C, Spec);
        QCOMPARE(d.size(), 1);
        QCOMPARE(d[0].demand2, OpenEnd);
        QCOMPARE(d[0].kind, QString("레미콘"));
        QCOMPARE(d[0].chul, 300.0);
        QCOMPARE(d[0].chulkum, 15000000.0);
        QCOMPARE(d[0].michul, 700.0);
        QCOMPARE(d[0].hap, 50000000.0);

        const QList<Line> s = summary(G, C);
        QCOMPARE(s.size(), 2); // the contracted spec, then "other" shipped without a contract
        QCOMPARE(s[0].standard, Spec);
        QCOMPARE(s[0].chul, 300.0);
        QCOMPARE(s[0].chulkum, 15000000.0);
        QCOMPARE(s[0].michul, 700.0);
        QCOMPARE(s[0].hap, 50000000.0);
        QCOMPARE(s[0].amount, 1000.0);
        QCOMPARE(s[0].cost, 50000.0);
        QCOMPARE(s[0].orderNum, QString("N-2003-03-01"));
        QCOMPARE(s[0].demand2, OpenEnd);
    }

    void specShippedWithoutContract()
    {
        TestDb db;
        // chul is 6 + 4 = 10. With no contract price, chulkum is the sum of the shipments' own
        // hap, 330,000 + 220,000 = 550,000. The row of site 002 is left out.
        ship("2003-05-02", 6, "30-21-120", C, 330000);
        ship("2003-06-02", 4, "30-21-120", C, 220000);
        ship("2003-06-02", 9, "30-21-120", "002", 1);
        const QList<Line> s = summary(G, C);
        QCOMPARE(s.size(), 1);
        QVERIFY(!s[0].contracted);
        QCOMPARE(s[0].standard, QString("30-21-120"));
        QCOMPARE(s[0].kind, QString("레미콘"));
        QCOMPARE(s[0].chul, 10.0);
        QCOMPARE(s[0].chulkum, 550000.0);
        QCOMPARE(s[0].amount, 0.0);
        QCOMPARE(s[0].hap, 0.0);
        QCOMPARE(s[0].demand1, QString());
    }

    void priceChangeClosesThePreviousRow()
    {
        TestDb db;
        QCOMPARE(addRow(G, C, row("2003-03-01", 1000, 50000)), Result::Saved);
        ship("2003-06-30", 300);
        ship("2003-07-01", 100);
        // This row has amount 0 and a new price from 07-01. The first row now ends on 06-30, so
        // the 300 m³ shipped on 06-30 fall before the change and the 100 on 07-01 after it.
        QCOMPARE(addRow(G, C, row("2003-07-01", 0, 52000)), Result::Saved);
        QCOMPARE(series(), QString("2003-03-01..2003-06-30 2003-07-01..9999-12-31"));

        const QList<Line> d = detail(G, C, Spec);
        QCOMPARE(d.size(), 2);
        QCOMPARE(d[0].chul, 300.0);
        QCOMPARE(d[0].michul, 700.0);
        QCOMPARE(d[0].hap, 50000000.0);
        // The new price is worth its difference on the 700 m³ still
        // unshipped; the price-change row shows no shipments of its own.
        QCOMPARE(d[1].chul, 0.0);
        QCOMPARE(d[1].chulkum, 0.0);
        QCOMPARE(d[1].hap, 2000.0 * 700);
        QCOMPARE(d[1].michul, 700.0);

        // The summary counts the shipments of both periods, at the last price.
        const Line s = summary(G, C).first();
        // Worked: 300 + 100 = 400 shipped and 1,000 − 400 = 600 left, both valued at the last
        // price of 52,000. demand1 stays the first row's start.
        QCOMPARE(s.amount, 1000.0);
        QCOMPARE(s.chul, 400.0);
        QCOMPARE(s.michul, 600.0);
        QCOMPARE(s.chulkum, 400.0 * 52000);
        QCOMPARE(s.hap, 1000.0 * 52000);
        QCOMPARE(s.cost, 52000.0);
        QCOMPARE(s.demand1, QString("2003-03-01"));
    }

    // 1,000 m³ at 50,000 with 300 shipped, then 200 m³ at 52,000.
    void priceChangeWithMoreQuantity()
    {
        TestDb db;
        QCOMPARE(addRow(G, C, row("2003-03-01", 1000, 50000)), Result::Saved);
        ship("2003-05-02", 300);
        QCOMPARE(addRow(G, C, row("2003-07-01", 200, 52000)), Result::Saved);
        // Worked: 700 m³ of the first row remain, so the price step is worth 2,000 × 700 =
        // 1,400,000. The summary values 1,200 m³ at 52,000 = 62,400,000, and the 300 shipped at
        // 15,600,000.
        const QList<Line> d = detail(G, C, Spec);
        QCOMPARE(d[1].hap, 1400000.0);
        QCOMPARE(d[1].chul, 0.0);
        const QList<Line> s = summary(G, C);
        QCOMPARE(s.size(), 1);
        QCOMPARE(s[0].hap, 62400000.0);
        QCOMPARE(s[0].chulkum, 15600000.0);
    }

    void seriesFigures_data()
    {
        QTest::addColumn<QList<double>>("input");   // amount, cost, shipped per row
        QTest::addColumn<QList<double>>("expected"); // hap, chulkum, michul per row
        // Trace: row one is worth 100 × 1,000, and 30 shipped leaves 70. Row two adds 50 at the
        // same price, worth 50,000, and the remainder grows to 70 + 50 = 120.
        QTest::newRow("same price adds quantity")
            << QList<double>{100, 1000, 30, 50, 1000, 0} << QList<double>{100000, 30000, 70, 50000, 0, 120};
        QTest::newRow("price cut on what is left")
            << QList<double>{100, 1000, 30, 0, 900, 10} << QList<double>{100000, 30000, 70, -7000, 0, 70};
        QTest::newRow("new price with more quantity")
            << QList<double>{100, 1000, 100, 20, 1100, 0} << QList<double>{100000, 100000, 0, 0, 0, 20};
        // Shipping 12 against 10 gives a remainder of −2 and a shipped value of 12 × 500 = 6,000,
        // above the contract's 5,000.
        QTest::newRow("shipped beyond the contract")
            << QList<double>{10, 500, 12} << QList<double>{5000, 6000, -2};
    }
    void seriesFigures()
    {
        QFETCH(QList<double>, input);
        QFETCH(QList<double>, expected);
        QList<Line> rows;
        // Inputs are read three at a time. A trailing group of fewer than three numbers is
        // dropped.
        for (int i = 0; i + 2 < input.size(); i += 3) {
            Line l;
            l.amount = input[i];
            l.cost = input[i + 1];
            l.chul = input[i + 2];
            rows << l;
        }
        computeSeries(rows);
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].hap, expected[3 * i]);
            QCOMPARE(rows[i].chulkum, expected[3 * i + 1]);
            QCOMPARE(rows[i].michul, expected[3 * i + 2]);
        }
    }

    void rowsFitIntoTheSeries()
    {
        TestDb db;
        QCOMPARE(addRow(G, C, row("2003-03-01", 1000, 50000)), Result::Saved);
        QCOMPARE(addRow(G, C, row("2003-09-01", 0, 53000)), Result::Saved);
        // A row between two others ends where the next one begins.
        QCOMPARE(addRow(G, C, row("2003-07-01", 0, 52000)), Result::Saved);
        // Worked: the 07-01 row closes the first row on 06-30 and itself ends on 08-31, the day
        // before 09-01. The last row stays open.
        QCOMPARE(series(), QString("2003-03-01..2003-06-30 2003-07-01..2003-08-31 2003-09-01..9999-12-31"));
        // Another spec of the same site keeps its own series.
        QCOMPARE(addRow(G, C, row("2003-05-01", 10, 1, "other")), Result::Saved);
        QCOMPARE(series("other"), QString("2003-05-01..9999-12-31"));

        // Refusals write nothing.
        QCOMPARE(addRow(G, C, row("2003-07-01", 5, 1)), Result::RowExists);
        QCOMPARE(addRow(G, C, row("", 5, 1)), Result::Incomplete);
        QCOMPARE(addRow(G, C, row("2003-10-01", 5, 1, " ")), Result::Incomplete);
        QCOMPARE(addRow(G, C, row("2003-7-01", 5, 1)), Result::BadDate);
        QCOMPARE(addRow(G, C, row("2003-02-30", 5, 1)), Result::BadDate);
        QCOMPARE(series(), QString("2003-03-01..2003-06-30 2003-07-01..2003-08-31 2003-09-01..9999-12-31"));

        // Deleting a row lets the one before it run on.
        QCOMPARE(deleteRow(G, C, Spec, "2003-07-01"), 2);
        QCOMPARE(series(), QString("2003-03-01..2003-08-31 2003-09-01..9999-12-31"));
        // deleteRow returns how many rows the spec still has: 2, then 1, then 0. The spec "other"
        // keeps its row until deleteSpec clears it.
        QCOMPARE(deleteRow(G, C, Spec, "2003-09-01"), 1);
        QCOMPARE(series(), QString("2003-03-01..9999-12-31"));
        QCOMPARE(deleteRow(G, C, Spec, "2003-03-01"), 0);
        QCOMPARE(series(), QString());
        QCOMPARE(series("other"), QString("2003-05-01..9999-12-31"));
        deleteSpec(G, C, "other");
        QCOMPARE(Sql::scalar("select count(*) from r_hyun_order").toInt(), 0);
    }

    void changeRowKeepsItsDates()
    {
        TestDb db;
        QCOMPARE(addRow(G, C, row("2003-03-01", 1000, 50000)), Result::Saved);
        Line l = row("2003-03-01", 1200, 51000);
        l.memo = QStringLiteral("증량");
        l.delivery = QStringLiteral("2003-12-31");
        // The row is found by its start date. Amount, cost, memo and delivery are rewritten while
        // the end date stays open.
        QCOMPARE(changeRow(G, C, l), Result::Saved);
        const QList<Line> d = detail(G, C, Spec);
        QCOMPARE(d[0].amount, 1200.0);
        QCOMPARE(d[0].cost, 51000.0);
        QCOMPARE(d[0].memo, QString("증량"));
        QCOMPARE(d[0].delivery, QString("2003-12-31"));
        QCOMPARE(d[0].demand2, OpenEnd);
        l.demand1 = QStringLiteral("2003-04-01");
        // A start date with no stored row makes changeRow throw DbError instead of returning a
        // Result.
        QVERIFY_THROWS_EXCEPTION(DbError, changeRow(G, C, l));
    }

    void publicPriceInForce()
    {
        TestDb db;
        // The KS rows of 0001 give 50,000 from 01-01 and 52,000 from 07-01. The 0002 row, dated
        // between them, is never returned.
        insertRow("r_size", {{"remi_code", "0001"}, {"ilja", "2003-01-01"}, {"standard", Spec}, {"rul_ks", "KS"},
                             {"kwan_danga", 50000}, {"gubun", "1"}});
        insertRow("r_size", {{"remi_code", "0001"}, {"ilja", "2003-07-01"}, {"standard", Spec}, {"rul_ks", "KS"},
                             {"kwan_danga", 52000}, {"gubun", "0"}});
        insertRow("r_size", {{"remi_code", "0002"}, {"ilja", "2003-05-01"}, {"standard", Spec}, {"rul_ks", "비KS"},
                             {"kwan_danga", 1}, {"gubun", "0"}});
        QCOMPARE(publicPrice(Spec, "2002-12-31"), std::optional<double>());
        QCOMPARE(publicPrice(Spec, "2003-06-30"), std::optional<double>(50000));
        QCOMPARE(publicPrice(Spec, "2003-07-01"), std::optional<double>(52000));
        // dayBefore steps back into a leap-year February. A month without its leading zero gives
        // an empty string.
        QCOMPARE(dayBefore("2004-03-01"), QString("2004-02-29"));
        QCOMPARE(dayBefore("2004-3-01"), QString());
    }
};

QTEST_GUILESS_MAIN(TestSiteContracts)
#include "tst_sitecontracts.moc"
