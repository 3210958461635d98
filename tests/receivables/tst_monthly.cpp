// The month-end lists: sales and deposits over a range of months, by customer
// and by staff, in both books; the set-based figures against the literal
// one-holder-at-a-time computation on a generated office.
#include "data/Routines.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/Balance.h"
#include "receivables/BalanceConfirmation.h"
#include "receivables/MonthlyReports.h"
#include "receivables/OfficeGenerator.h"
#include "receivables/ReceivablesFixture.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTest>

Q_DECLARE_METATYPE(QList<double>)

using namespace MonthlyReports;

namespace {

// The small office plus: F001 sells 300 and is paid 300 in April 2003; two
// staff members of one name (101, 102) and a stale name copy on a site.
void office()
{
    fixture::smallOffice();
    fixture::site("F001", "001", "H", "S");
    fixture::sale("r_mast", "2003-04-05", "F001", "001", "H", 300, 2);
    fixture::deposit("r_ipkum", "2003-04-06", "F001", "001", 300);
    insertRow("youngup", {{"code", "101"}, {"man", "김영수"}});
    insertRow("youngup", {{"code", "102"}, {"man", "김영수"}});
    Sql::exec("update r_hyunjang set man_code = '101', man_name = '김영수' where grcd in ('A001', 'B001', 'E001')");
    Sql::exec("update r_hyunjang set man_code = '102', man_name = '옛이름' where grcd in ('C001', 'F001')");
}

const SalesAndDepositsRow* find(const QList<SalesAndDepositsRow>& rows, const QString& grcd, const QString& code)
{
    for (const SalesAndDepositsRow& r : rows)
        if (r.grcd == grcd && r.code == code)
            return &r;
    return nullptr;
}

QStringList holders(const QList<SalesAndDepositsRow>& rows)
{
    QStringList l;
    for (const SalesAndDepositsRow& r : rows)
        l << r.grcd + ":" + r.code;
    l.sort();
    return l;
}

// One holder's line as the literal report computes it: three queries and a
// balance per site.
SalesAndDepositsRow literalLine(const QString& grcd, const QString& code, const QString& from, const QString& to,
                                int book)
{
    const QString sales = book ? "tax_mast" : "r_mast", deposits = book ? "tax_ipkum" : "r_ipkum";
    const bool whole = code == "000";
    SalesAndDepositsRow r;
    const Rows s = Sql::select(QString("select sum(m3) as m3, sum(hap) as hap from %1 where grcd = ? and %2"
                                       " and ul >= ? and ul <= ?")
                                   .arg(sales, whole ? "misu = 'G'" : "code = ?"),
                               whole ? Sql::Binds{grcd, from, to} : Sql::Binds{grcd, code, from, to});
    r.m3 = s.number(0, "m3");
    r.hap = s.number(0, "hap");
    const Rows d = Sql::select(QString("select sum(hyun) as h, sum(au) as a, sum(gi) as g, sum(hal) as l,"
                                       " sum(dea) as d, sum(lee) as e from %1 where grcd = ? and code = ?"
                                       " and ul >= ? and ul <= ?")
                                   .arg(deposits),
                               {grcd, code, from, to});
    r.tot = double((long double)d.number(0, "h") + d.number(0, "a") + d.number(0, "g") + d.number(0, "l")
                   + d.number(0, "d"));
    r.lee = d.number(0, "e");
    r.dsulmisu = BalanceBeforeMonth(grcd, code, from, book);
    r.dsmisu = double((long double)r.dsulmisu + r.hap - r.tot);
    r.lastSale = Sql::select(QString("select max(ilja) as l from %1 where grcd = ? and %2")
                                 .arg(sales, whole ? "misu = 'G'" : "code = ?"),
                             whole ? Sql::Binds{grcd} : Sql::Binds{grcd, code})
                     .text(0, "l");
    return r;
}

} // namespace

class TestMonthly : public QObject {
    Q_OBJECT
private slots:
    void salesAndDepositsByCustomer()
    {
        TestDb db;
        office();
        SalesAndDepositsOptions o{"2003-03", "2003-04"};
        QList<SalesAndDepositsRow> rows = ReadSalesAndDeposits(o);
        // C001 (nothing in the months, nothing carried) and D001 are left out;
        // F001 (sold and paid, balance 0) and E001 (carried only) stay.
        QCOMPARE(holders(rows), (QStringList{"A001:001", "B001:000", "E001:001", "F001:001"}));
        const SalesAndDepositsRow* a = find(rows, "A001", "001");
        QCOMPARE(a->dsulmisu, 1000.0);
        QCOMPARE(a->hap, 500.0);
        QCOMPARE(a->tot, 116.0); // lee 999 is no payment
        QCOMPARE(a->lee, 999.0);
        QCOMPARE(a->dsmisu, 1384.0);
        QCOMPARE(a->lastSale, QString("2003-04-01"));
        // Site 000 takes its customer's class-G sales; its last sale is the
        // last ever, after the months.
        const SalesAndDepositsRow* b = find(rows, "B001", "000");
        QCOMPARE(b->hap, 100.0);
        QCOMPARE(b->dsmisu, 600.0);
        QCOMPARE(b->lastSale, QString("2004-01-01"));

        // The box: only balances other than 0.
        o.skipZero = true;
        QCOMPARE(holders(ReadSalesAndDeposits(o)), (QStringList{"A001:001", "B001:000", "E001:001"}));

        // A month of only a lee deposit: no payment, the balance unchanged.
        rows = ReadSalesAndDeposits({"2003-06", "2003-06"});
        a = find(rows, "A001", "001");
        QCOMPARE(a->lee, 5000.0);
        QCOMPARE(a->tot, 0.0);
        QCOMPARE(a->dsmisu, a->dsulmisu);

        // The customer range, with open ends.
        o = {"2003-03", "2003-04"};
        o.range = {true, "B001", "E001"};
        QCOMPARE(holders(ReadSalesAndDeposits(o)), (QStringList{"B001:000", "E001:001"}));
        o.range = {true, "처음", "B001"};
        QCOMPARE(holders(ReadSalesAndDeposits(o)), (QStringList{"A001:001", "B001:000"}));
        o.range = {false, "B001", "B001"}; // not set: the whole list
        QCOMPARE(ReadSalesAndDeposits(o).size(), 4);

        // The tax book: its own sales, the opening from r_misu.
        o = {"2003-03", "2003-03"};
        o.book = 1;
        a = nullptr;
        rows = ReadSalesAndDeposits(o);
        a = find(rows, "A001", "001");
        QVERIFY(a);
        QCOMPARE(a->hap, 7.0);
        QCOMPARE(a->dsmisu, 1007.0);
        QCOMPARE(a->lastSale, QString("2003-03-10"));

        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ReadSalesAndDeposits({"2003-13", "2003-13"}));
    }

    void salesAndDepositsByStaff()
    {
        TestDb db;
        office();
        SalesAndDepositsOptions o{"2003-03", "2003-07"};
        o.by = By::Staff;
        const QList<SalesAndDepositsRow> rows = ReadSalesAndDeposits(o);
        // By class, customer name and site within a member. Two members of
        // one name stay apart; the staff table's name is
        // printed, not the site's stale copy.
        QStringList seen;
        for (const SalesAndDepositsRow& r : rows)
            seen << r.manCode + ":" + r.man + ":" + r.grcd;
        QCOMPARE(seen, (QStringList{"101:김영수:A001", "101:김영수:E001", "101:김영수:B001", "102:김영수:C001",
                                    "102:김영수:F001"}));
        o.range = {true, "102", "끝"};
        QCOMPARE(ReadSalesAndDeposits(o).size(), 2);

        // The report: a page per member and its sums under its code.
        const CliRun run = runCli(db, {"report", "qr_mastipkum_f1", "--from-month", "2003-03", "--to-month", "2003-07",
                                       "--by", "staff", "--format", "csv"});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains("hap@101,650\n"), qPrintable(run.out));
        QVERIFY(run.out.contains("hap@102,\"1,299\"\n"));
        QVERIFY(run.out.contains("title,[담당자별 판매 및 입금 현황]\n"));
        const CliRun pdf = runCli(db, {"report", "qr_mastipkum_f1", "--from-month", "2003-03", "--to-month",
                                       "2003-07", "--by", "staff", "--out", db.scratchPath("s.pdf")});
        QCOMPARE(pdf.status, 0);
        QVERIFY2(pdf.out.contains("(2 pages, 5 rows)"), qPrintable(pdf.out));
        const CliRun bad = runCli(db, {"report", "qr_mastipkum_f1", "--from-month", "2003-05", "--to-month", "2003-03",
                                       "--format", "csv"});
        QVERIFY(bad.status != 0);
    }

    // The buckets from a holder's figures: the worked example, the tie-breaks
    // and the books beginning inside the window.
    void agedBuckets_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<double>("atM4");
        QTest::addColumn<QList<double>>("sales");    // M-3, M-2, M-1, M
        QTest::addColumn<QList<double>>("deposits"); // M-3, M-2, M-1, M
        QTest::addColumn<double>("atStart");
        QTest::addColumn<QString>("expected"); // bucket 5 … 1 as misuul/sunsuul/ul/dsp, "-" for empty
        // Books older than the window: 500 carried, 700 paid, sales 300, 0, 400, 200.
        QTest::newRow("worked example") << "2002-01" << 500.0 << QList<double>{300, 0, 400, 200}
                                        << QList<double>{700, 0, 0, 0} << 0.0
                                        << "-/-200/-200/- 100/-/100/100 100/-/100/0 500/-/500/400 700/-/700/200";
        // A remainder of exactly 0: paid-up debt in bucket 5, a prepayment after.
        QTest::newRow("zero remainders") << "" << 300.0 << QList<double>{0, 50, 0, 0}
                                         << QList<double>{300, 0, 0, 0} << 0.0
                                         << "0/-/0/0 -/0/0/- 50/-/50/50 50/-/50/0 50/-/50/0";
        QTest::newRow("prepaid") << "" << -100.0 << QList<double>{30, 0, 0, 0} << QList<double>{0, 0, 0, 0}
                                 << 0.0 << "-/-100/-100/- -/-70/-70/- -/-70/-70/- -/-70/-70/- -/-70/-70/-";
        // The books begin at M-1 (2003-03 of M = 2003-04): before it all 0;
        // the start month holds its balance less the later deposits only, so
        // the month's figure is the balance at its end (1000 + 200 - 116 here,
        // never the start month's own deposits twice).
        QTest::newRow("start inside") << "2003-03" << 0.0 << QList<double>{0, 0, 200, 300}
                                      << QList<double>{0, 0, 0, 116} << 1200.0
                                      << "0/0/0/0 0/0/0/0 0/0/0/0 1084/-/1084/1084 1384/-/1384/300";
        QTest::newRow("start after M") << "2003-05" << 0.0 << QList<double>{0, 0, 0, 0} << QList<double>{0, 0, 0, 0}
                                       << 0.0 << "0/0/0/0 0/0/0/0 0/0/0/0 0/0/0/0 0/0/0/0";
    }
    void agedBuckets()
    {
        QFETCH(QString, start);
        QFETCH(double, atM4);
        QFETCH(QList<double>, sales);
        QFETCH(QList<double>, deposits);
        QFETCH(double, atStart);
        QFETCH(QString, expected);
        const QStringList keys = AgedMonths("2003-04");
        QCOMPARE(keys, (QStringList{"2003-04", "2003-03", "2003-02", "2003-01", "2002-12"}));
        double s[6] = {0, sales[3], sales[2], sales[1], sales[0], 0};
        double d[6] = {0, deposits[3], deposits[2], deposits[1], deposits[0], 0};
        AgedRow r;
        FillBuckets(r, keys, start, atM4, s, d, atStart);
        QStringList got;
        const auto text = [](const std::optional<double>& v) { return v ? QString::number(*v) : QString("-"); };
        for (int n = 5; n >= 1; --n) {
            const AgedBucket& b = r.bucket[n];
            got << QStringList{text(b.misuul), text(b.sunsuul), text(b.ul), text(b.dsp)}.join('/');
        }
        QCOMPARE(got.join(' '), expected);
    }

    // January: the window reaches back into the year before.
    void agedMonthsCrossTheYear()
    {
        QCOMPARE(AgedMonths("2004-01"), (QStringList{"2004-01", "2003-12", "2003-11", "2003-10", "2003-09"}));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, AgedMonths("2004-1"));
    }

    void agedReceivablesOfTheOffice()
    {
        TestDb db;
        office();
        AgedOptions o;
        o.month = "2003-04"; // the books begin at 2003-03, inside the window
        QList<AgedRow> rows = ReadAgedReceivables(o);
        QStringList seen;
        for (const AgedRow& r : rows)
            seen << QString("%1:%2=%3").arg(r.grcd, r.code).arg(r.ul1());
        // F001 sold and was paid (balance 0): not listed; D001 has nothing.
        QCOMPARE(seen, (QStringList{"A001:001=1384", "E001:001=77", "B001:000=600"}));
        QCOMPARE(rows[2].lastSale, QString("2004-01-01"));
        // The range: customer and site bounds, an empty end site up to 999.
        o.rangeOn = true;
        o.fromCustomer = "B001";
        o.toCustomer = "E001";
        QCOMPARE(ReadAgedReceivables(o).size(), 2);
        o.toCustomer = "B001";
        QCOMPARE(ReadAgedReceivables(o).size(), 1);
        o.fromSite = "001";
        QCOMPARE(ReadAgedReceivables(o).size(), 0);
        // By staff: the same holders, each under its staff code.
        o = {};
        o.month = "2003-04";
        o.by = By::Staff;
        seen.clear();
        for (const AgedRow& r : ReadAgedReceivables(o))
            seen << r.manCode + ":" + r.man + ":" + r.grcd;
        QCOMPARE(seen, (QStringList{"101:김영수:A001", "101:김영수:E001", "101:김영수:B001"}));
        // Books beginning after the month: nothing.
        o.month = "2003-02";
        QVERIFY(ReadAgedReceivables(o).isEmpty());

        const CliRun run = runCli(db, {"report", "qr_misu_f2", "--month", "2003-04", "--by", "staff", "--format", "csv"});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains("misuul1@101,\"2,061\"\n"), qPrintable(run.out));
        QVERIFY(run.out.contains("iljal,2003년04월\n"));
        QVERIFY(run.out.contains("ul4,04\n"));
    }

    // The month's figure is every holder's balance at the end of the month
    // (books beginning before, inside and after the window, January), and
    // the unpaid parts add up to it when it is owed.
    void agedEqualsBalancesOnAGeneratedOffice()
    {
        TestDb db;
        GenerateOptions g;
        g.years = 2;
        g.lastYear = 2024;
        g.customers = 8;
        g.sites = 24;
        g.seed = 28;
        GenerateOffice(g);
        session().loadCompany();
        const QString start = session().StartMonth;
        QVERIFY(!start.isEmpty());
        int listed = 0;
        for (const QString& month : {start, AgedMonths(start).first(), QString("2024-01"), QString("2024-12"),
                                     QString("2023-02"), QString("2023-03")}) {
            QHash<QString, double> at;
            for (const HolderBalanceRow& b : HolderBalances(Cutoff::AtMonth, month))
                at.insert(HolderKey(b.grcd, b.code), b.balance);
            QHash<QString, const AgedRow*> got;
            const QList<AgedRow> rows = ReadAgedReceivables({month});
            for (const AgedRow& r : rows)
                got.insert(HolderKey(r.grcd, r.code), &r);
            for (auto it = at.cbegin(); it != at.cend(); ++it) {
                const AgedRow* r = got.value(it.key());
                QVERIFY2(bool(r) == (it.value() != 0), qPrintable(month));
                if (!r)
                    continue;
                ++listed;
                QCOMPARE(r->ul1(), it.value());
                QCOMPARE(r->ul1(), BalanceAtMonth(r->grcd, r->code, month));
                if (r->ul1() > 0 && r->bucket[5].misuul) {
                    long double parts = 0;
                    for (int n = 1; n <= 5; ++n)
                        parts += r->bucket[n].dsp.value_or(0);
                    QCOMPARE(double(parts), r->ul1());
                }
            }
        }
        QVERIFY(listed > 40);
    }

    // The balance list: the customers marked for mail, or one holder; only
    // balances other than 0. The letter and every letter of a day.
    void balanceListAndLetters()
    {
        TestDb db;
        office();
        Sql::exec("update customer set post_yn = 'Y' where grcd in ('A001', 'B001', 'C001', 'F001')");
        const auto list = [](const QString& day, const QString& g, const QString& c, const QString& level = "Q") {
            QStringList l;
            for (const ConfirmationRow& r : BalanceList(day, g, c, level))
                l << QString("%1:%2=%3").arg(r.grcd, r.code).arg(r.kum);
            return l;
        };
        // C001 owes nothing yet, F001 is paid up, E001 is not marked for mail.
        QCOMPARE(list("2003-04-30", "", ""), (QStringList{"A001:001=1384", "B001:000=600"}));
        QCOMPARE(list("2003-04-30", "", "", "P"), QStringList{"A001:001=1384"}); // class T hidden
        QCOMPARE(list("2003-04-30", "E001", "001"), QStringList{"E001:001=77"});
        QCOMPARE(list("2003-04-30", "E001", ""), (QStringList{"A001:001=1384", "B001:000=600"}));
        QVERIFY(list("2003-04-30", "D001", "001").isEmpty());
        QCOMPARE(FirstDealingDay("B001", "000"), QString("2003-03-15"));

        CliRun run = runCli(db, {"report", "qr_jankum_f", "--customer", "A001", "--site", "001", "--date", "2003-04-30",
                                 "--format", "csv"});
        QCOMPARE(run.status, 0);
        for (const char* line : {"lblkum,\"(￦1,384)\"", "lblfirstdate,2003-03-10부터", "lbllastdate,2003-04-30까지",
                                 "lblyun,2003", "lblul1,04", "lblil,30", "lblcust,A001상사"})
            QVERIFY2(run.out.contains(QString(line) + "\n"), line);
        // A holder without a balance has no letter.
        run = runCli(db, {"report", "qr_jankum_f", "--customer", "D001", "--site", "001", "--date", "2003-04-30"});
        QCOMPARE(run.status, 1);
        run = runCli(db, {"report", "Tjankum_f", "--date", "2003-04-30", "--format", "csv"});
        QVERIFY2(run.out.contains("kum,\"1,984\"\n"), qPrintable(run.out));

        const QString dir = db.scratchPath("letters");
        run = runCli(db, {"confirmations", "--date", "2003-04-30", "--out", dir});
        QCOMPARE(run.status, 0);
        QFile index(dir + "/index.csv");
        QVERIFY(index.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(index.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[1], QString("A001,001,A001상사,A001001현장,1384,A001-001-2003-04-30.pdf"));
        QVERIFY(QFile::exists(dir + "/B001-000-2003-04-30.pdf"));
        QCOMPARE(QDir(dir).entryList(QDir::Files).size(), 3);
        QVERIFY(runCli(db, {"confirmations", "--date", "2003-02-30", "--out", dir}).status != 0);
    }

    void setBasedEqualsPerHolderOnAGeneratedOffice()
    {
        TestDb db;
        GenerateOptions g;
        g.years = 2;
        g.lastYear = 2024;
        g.customers = 8;
        g.sites = 24;
        g.seed = 27;
        GenerateOffice(g);
        session().loadCompany();
        Sql::exec("update r_misu set kum = kum - 1e9 where grcd = (select min(grcd) from r_misu)");
        Sql::exec("insert into tax_mast select * from r_mast where yun = '2024'");
        int compared = 0;
        for (const auto& [from, to, book] : {std::tuple{"2023-01", "2023-03", 0}, {"2023-11", "2024-02", 0},
                                             {"2024-12", "2024-12", 0}, {"2024-01", "2024-06", 1}}) {
            SalesAndDepositsOptions o{from, to};
            o.book = book;
            const QList<SalesAndDepositsRow> rows = ReadSalesAndDeposits(o);
            const Rows sites = Sql::select("select grcd, code from r_hyunjang where misu <> 'G'");
            int kept = 0;
            for (int i = 0; i < sites.size(); ++i) {
                const QString grcd = sites.text(i, "grcd"), code = sites.text(i, "code");
                const SalesAndDepositsRow one = literalLine(grcd, code, from, to, book);
                const SalesAndDepositsRow* set = find(rows, grcd, code);
                const bool listed = !(one.dsulmisu == 0 && one.hap == 0 && one.m3 == 0 && one.tot == 0
                                      && one.dsmisu == 0);
                const QString where = QString("%1 %2 %3:%4").arg(from, to, grcd, code);
                QVERIFY2(bool(set) == listed, qPrintable(where));
                if (!set)
                    continue;
                ++kept;
                QVERIFY2(qFuzzyCompare(set->m3 + 1, one.m3 + 1), qPrintable(where));
                QCOMPARE(set->hap, one.hap);
                QCOMPARE(set->tot, one.tot);
                QCOMPARE(set->lee, one.lee);
                QCOMPARE(set->dsulmisu, one.dsulmisu);
                QCOMPARE(set->dsmisu, one.dsmisu);
                QCOMPARE(set->lastSale, one.lastSale);
            }
            QCOMPARE(rows.size(), kept);
            compared += kept;
        }
        QVERIFY(compared > 40);
    }
};

QTEST_MAIN(TestMonthly)
#include "tst_monthly.moc"
