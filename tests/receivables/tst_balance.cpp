/*
 * Checks the receivable balance routines against the office that fixture::smallOffice builds. Each
 * test opens a fresh TestDb and builds the office again, so no test sees another test's rows.
 * HolderBalance per holder is the reference: data rows pin its value for each Cutoff kind in both
 * books, and HolderBalances must return the same balance for every holder it lists, with and
 * without filters. For years after the start year, CarriedBalance is tied to the balance before
 * the first day of that year.
 */
#include "receivables/Balance.h"
#include "receivables/ReceivablesFixture.h"

#include <QTest>

// Lets Cutoff serve as a column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(Cutoff)

class TestBalance : public QObject {
    Q_OBJECT
private slots:
    // The expected values trace the fixture. A001 at 2003-04-01 is 1,000 + 200 + 300 − (100 + 10 +
    // 1 + 2 + 3) = 1,384, with lee 999 left out. B001 000 at 2003-05-31 is 500 + 100 + 50 − 70 =
    // 580, with the class-G sales of sites 001 and 002 counted on 000. From 2004 on, A001 starts
    // from its 2003-13 closing row, rounded to 100.
    void holderBalance_data()
    {
        QTest::addColumn<QString>("grcd");
        QTest::addColumn<QString>("code");
        QTest::addColumn<Cutoff>("kind");
        QTest::addColumn<QString>("cutoff");
        QTest::addColumn<int>("book");
        QTest::addColumn<double>("expected");
        QTest::newRow("before the start month") << "A001" << "001" << Cutoff::AtDay << "2003-02-28" << 0 << 0.0;
        QTest::newRow("before the start year") << "A001" << "001" << Cutoff::AtMonth << "2002-12" << 0 << 0.0;
        QTest::newRow("start month, opening only") << "A001" << "001" << Cutoff::BeforeDay << "2003-03-10" << 0 << 1000.0;
        QTest::newRow("at the day of a sale") << "A001" << "001" << Cutoff::AtDay << "2003-03-10" << 0 << 1200.0;
        QTest::newRow("before the day of a deposit") << "A001" << "001" << Cutoff::BeforeDay << "2003-04-01" << 0 << 1200.0;
        QTest::newRow("deposits without lee") << "A001" << "001" << Cutoff::AtDay << "2003-04-01" << 0 << 1384.0;
        QTest::newRow("before month") << "A001" << "001" << Cutoff::BeforeMonth << "2003-04" << 0 << 1200.0;
        QTest::newRow("at month") << "A001" << "001" << Cutoff::AtMonth << "2003-04" << 0 << 1384.0;
        QTest::newRow("lee-only deposit changes nothing") << "A001" << "001" << Cutoff::AtDay << "2003-06-01" << 0 << 1384.0;
        QTest::newRow("first day of a year, 100.5 -> 100") << "A001" << "001" << Cutoff::BeforeDay << "2004-01-01" << 0 << 100.0;
        QTest::newRow("no movements, 100.5 -> 100") << "A001" << "001" << Cutoff::AtMonth << "2004-12" << 0 << 100.0;
        QTest::newRow("site 000 collects class-G sales") << "B001" << "000" << Cutoff::AtDay << "2003-05-31" << 0 << 580.0;
        QTest::newRow("site 000 before its deposit") << "B001" << "000" << Cutoff::BeforeDay << "2003-05-01" << 0 << 600.0;
        QTest::newRow("first day: that day's sale excluded") << "B001" << "000" << Cutoff::BeforeDay << "2004-01-01" << 0 << 580.0;
        QTest::newRow("first day: that day's sale included") << "B001" << "000" << Cutoff::AtDay << "2004-01-01" << 0 << 600.0;
        // C001 has no closing row, so 2004 starts from 0 and only the 2004 sale of 40 counts; the
        // 999 sold in 2003 is not carried.
        QTest::newRow("no closing row: the year's movements") << "C001" << "001" << Cutoff::AtDay << "2004-06-30" << 0 << 40.0;
        QTest::newRow("nothing at all") << "D001" << "001" << Cutoff::AtDay << "2003-12-31" << 0 << 0.0;
        // The tax book takes the same r_misu opening, so it is 1,000 plus the tax sale of 7. From
        // 2004 on it has no tax_makam row to start from.
        QTest::newRow("tax book: r_misu opening, tax sales") << "A001" << "001" << Cutoff::AtDay << "2003-12-31" << 1 << 1007.0;
        QTest::newRow("tax book: no tax_makam row") << "A001" << "001" << Cutoff::AtDay << "2004-12-31" << 1 << 0.0;
    }
    void holderBalance()
    {
        QFETCH(QString, grcd);
        QFETCH(QString, code);
        QFETCH(Cutoff, kind);
        QFETCH(QString, cutoff);
        QFETCH(int, book);
        QFETCH(double, expected);
        TestDb db;
        fixture::smallOffice();
        // The set-based check below runs only when the holder is listed; a holder absent from the
        // set, such as a class-G site, leaves it unchecked.
        QCOMPARE(HolderBalance(grcd, code, kind, cutoff, book), expected);
        // The set-based form agrees for this holder.
        for (const HolderBalanceRow& r : HolderBalances(kind, cutoff, book))
            if (r.grcd == grcd && r.code == code)
                QCOMPARE(r.balance, expected);
    }

    // The named routines give the same values as the matching Cutoff rows of holderBalance_data.
    void namedRoutinesUseTheirCutoff()
    {
        TestDb db;
        fixture::smallOffice();
        QCOMPARE(BalanceBeforeDay("A001", "001", "2003-04-01"), 1200.0);
        QCOMPARE(BalanceAtDay("A001", "001", "2003-04-01"), 1384.0);
        QCOMPARE(BalanceBeforeMonth("A001", "001", "2003-04"), 1200.0);
        QCOMPARE(BalanceAtMonth("A001", "001", "2003-04"), 1384.0);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, BalanceAtDay("A001", "001", "x003-01-01"));
    }

    void carriedBalance_data()
    {
        QTest::addColumn<QString>("grcd");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("year");
        QTest::addColumn<double>("expected");
        QTest::newRow("closing row, rounded") << "A001" << "001" << "2004" << 100.0;
        QTest::newRow("site 000") << "B001" << "000" << "2004" << 580.0;
        QTest::newRow("no closing row") << "C001" << "001" << "2004" << 0.0;
        // 2003 is the start year, whose opening comes from r_misu rather than from a carried
        // balance.
        QTest::newRow("start year carries nothing") << "A001" << "001" << "2003" << 0.0;
        QTest::newRow("before the start year") << "A001" << "001" << "2002" << 0.0;
        // Nothing closes 2004 in the fixture, so 2005 carries 0 even though A001 still holds 100
        // at the end of 2004.
        QTest::newRow("year not closed yet") << "A001" << "001" << "2005" << 0.0;
    }
    void carriedBalance()
    {
        QFETCH(QString, grcd);
        QFETCH(QString, code);
        QFETCH(QString, year);
        QFETCH(double, expected);
        TestDb db;
        fixture::smallOffice();
        QCOMPARE(CarriedBalance(grcd, code, year), expected);
        // The year-before movements are inside the closing row and are not added again.
        if (year.toInt() > 2003)
            QCOMPARE(CarriedBalance(grcd, code, year), BalanceBeforeDay(grcd, code, year + "-01-01"));
    }

    void setBasedMatchesPerHolder()
    {
        TestDb db;
        fixture::smallOffice();
        // A holder that only has deposits, and a G-site row booked on 000 itself.
        fixture::site("F001", "001", "H", "S");
        fixture::deposit("r_ipkum", "2003-08-08", "F001", "001", 12);
        fixture::sale("r_mast", "2003-08-08", "B001", "000", "G", 3);
        fixture::sale("r_mast", "2003-08-09", "B001", "000", "T", 4); // not a class-G sale: not collected
        // The cutoffs cover the start month, both sides of the year end and a month before the
        // start year.
        const QList<std::pair<Cutoff, QString>> cutoffs = {
            {Cutoff::BeforeDay, "2003-03-01"}, {Cutoff::AtDay, "2003-03-15"}, {Cutoff::AtDay, "2003-12-31"},
            {Cutoff::BeforeMonth, "2003-05"},  {Cutoff::AtMonth, "2003-08"},  {Cutoff::BeforeDay, "2004-01-01"},
            {Cutoff::AtDay, "2004-12-31"},     {Cutoff::AtMonth, "2002-12"},
        };
        // Book 1, the tax book, must agree as well, though its only row is A001's tax sale of 7.
        for (int book : {0, 1}) {
            for (const auto& [kind, cutoff] : cutoffs) {
                const QList<HolderBalanceRow> all = HolderBalances(kind, cutoff, book);
                // Six holders: A001, B001 000, C001, D001, E001 and F001. B001's sites 001 and 002
                // are class G and are never listed.
                QCOMPARE(all.size(), 6); // every site but the class-G ones
                for (const HolderBalanceRow& r : all)
                    QVERIFY2(r.balance == HolderBalance(r.grcd, r.code, kind, cutoff, book),
                             qPrintable(QString("%1 %2 %3 book %4").arg(r.grcd, r.code, cutoff).arg(book)));
            }
        }
        // B001 000 gains the class-G sale of 3 but not the class-T sale of 4, so 580 + 3 = 583.
        // F001 has only its deposit, so −12.
        QCOMPARE(HolderBalance("B001", "000", Cutoff::AtDay, "2003-12-31"), 583.0);
        QCOMPARE(HolderBalance("F001", "001", Cutoff::AtDay, "2003-12-31"), -12.0);
    }

    // The year of a row is its yun, as the year closing takes it: a sale
    // dated on the last day of 2003 but booked in 2004 counts in 2004, in the
    // per-holder and the set-based balance alike, and not in 2003.
    void yearIsTheRowsYun()
    {
        TestDb db;
        fixture::smallOffice();
        // Here the values are 100 and 1,384. The inserted sale of 700 and deposit of 200 move only
        // the first, to 600.
        const double before2004 = HolderBalance("A001", "001", Cutoff::AtDay, "2004-06-30");
        const double before2003 = HolderBalance("A001", "001", Cutoff::AtDay, "2003-12-31");
        insertRow("r_mast", {{"ilja", "2003-12-31"}, {"ul", "2003-12"}, {"yun", "2004"}, {"seq", "91"},
                             {"grcd", "A001"}, {"code", "001"}, {"misu", "H"}, {"hap", 700.0}});
        insertRow("r_ipkum", {{"ilja", "2003-12-31"}, {"ul", "2003-12"}, {"yun", "2004"}, {"jun", "91"},
                              {"grcd", "A001"}, {"code", "001"}, {"hyun", 200.0}});
        QCOMPARE(HolderBalance("A001", "001", Cutoff::AtDay, "2004-06-30"), before2004 + 500);
        QCOMPARE(HolderBalance("A001", "001", Cutoff::AtDay, "2003-12-31"), before2003);
        for (const HolderBalanceRow& r : HolderBalances(Cutoff::AtDay, "2004-06-30", 0))
            if (r.grcd == "A001" && r.code == "001")
                QCOMPARE(r.balance, before2004 + 500);
    }

    void setBasedFilters()
    {
        TestDb db;
        fixture::smallOffice();
        // Lists the holders at 2003-12-31 in book 0 as grcd-code, in the order the set-based form
        // returns them.
        auto holders = [](const HolderFilter& f) {
            QStringList out;
            for (const HolderBalanceRow& r : HolderBalances(Cutoff::AtDay, "2003-12-31", 0, f))
                out << r.grcd + "-" + r.code;
            return out;
        };
        // Unfiltered, the class-G sites are absent and the rows come sorted by grcd, then code.
        QCOMPARE(holders({}), QStringList({"A001-001", "B001-000", "C001-001", "D001-001", "E001-001"}));
        QCOMPARE(holders({"B001", "C001", ""}), QStringList({"B001-000", "C001-001"}));
        // With this office, P keeps the per-site holders, R keeps only the integrated B001 000,
        // and Q keeps both kinds, as the next case shows with B001 as the upper bound; an empty
        // grcd bound leaves that side open.
        QCOMPARE(holders({"", "", "P"}), QStringList({"A001-001", "C001-001", "D001-001", "E001-001"}));
        QCOMPARE(holders({"", "", "R"}), QStringList({"B001-000"}));
        QCOMPARE(holders({"", "B001", "Q"}), QStringList({"A001-001", "B001-000"}));
        // Equal bounds pick a single holder, whose codeName is the site name that fixture::site
        // wrote.
        const QList<HolderBalanceRow> one = HolderBalances(Cutoff::AtDay, "2003-12-31", 0, {"B001", "B001", ""});
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.first().codeName, QString("B001000현장"));
        QCOMPARE(one.first().balance, 580.0);
    }
};

QTEST_GUILESS_MAIN(TestBalance)
#include "tst_balance.moc"
