// The month-end lists: sales and deposits over a range of months, by customer
// and by staff, in both books; the set-based figures against the literal
// one-holder-at-a-time computation on a generated office.
#include "data/Routines.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/Balance.h"
#include "receivables/MonthlyReports.h"
#include "receivables/OfficeGenerator.h"
#include "receivables/ReceivablesFixture.h"
#include "support/TestDb.h"

#include <QTest>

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
