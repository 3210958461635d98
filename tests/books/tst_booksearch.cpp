/*
 * Checks the listings BookSearch streams for sales and deposits, and the same reports run through
 * the command-line program. Each test opens a TestDb, fills it with the helpers below, then calls
 * search(), which runs a search over 2024-12-30 to 2025-01-02 and splits the streamed lines into
 * subtotal lines and detail amounts. Sales volumes are distinct powers of two, so each expected
 * total shows which rows it holds: 743 is 1+2+4+32+64+128+512, every sale inside the dates.
 */
#include "books/BookSearch.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QTest>

namespace {

// The site's name is the customer name followed by the code, and grcode joins customer and site
// code, so A001 with 001 gives A001001.
void site(const QString& grcd, const QString& name, const QString& code, const QString& kawnSa)
{
    insertRow("r_hyunjang", {{"grcd", grcd}, {"grcd_name", name}, {"code", code}, {"name", name + code},
                             {"grcode", grcd + code}, {"kawn_sa", kawnSa}, {"misu", "H"}});
}

// Prices every sale at 100 a cubic metre: kum is m3×100, vatkum a tenth of that, hap their sum, so
// 4 m3 stores 400, 40 and 440; ul and yun are the date's month and year prefixes, 2024-12 and
// 2024.
void sale(const QString& ilja, const QString& seq, const QString& grcd, const QString& name, const QString& code,
          const QString& kawnSa, const QString& spec, double m3)
{
    insertRow("r_mast", {{"ilja", ilja}, {"ul", ilja.left(7)}, {"yun", ilja.left(4)}, {"seq", seq},
                         {"grcd", grcd}, {"grcd_name", name}, {"code", code}, {"code_name", name + code},
                         {"remi_code", spec}, {"standard", "25-21-15"}, {"m3", m3}, {"danga", 100},
                         {"vat", "V"}, {"kum", m3 * 100}, {"vatkum", m3 * 10}, {"hap", m3 * 110},
                         {"kawn_sa", kawnSa}});
}

// A month end and a year end, three classes, two customers of the same name
// (A001 and B001), rows before the first and after the last date.
void salesFixture()
{
    // Each customer gets site 000 and site 001; the third field is its class, written to kawn_sa.
    for (const auto& [g, n, k] : {std::tuple{"A001", "같은이름", "S"}, {"B001", "같은이름", "S"},
                                  {"K001", "관청", "K"}, {"T001", "티고객", "T"}}) {
        site(g, n, "000", k);
        site(g, n, "001", k);
    }
    site("A001", "같은이름", "002", "S");
    sale("2024-11-30", "01", "A001", "같은이름", "001", "S", "1001", 8);   // year only
    sale("2024-12-01", "01", "T001", "티고객", "001", "T", "2002", 16);    // month and year
    sale("2024-12-30", "01", "A001", "같은이름", "001", "S", "1001", 1);
    sale("2024-12-30", "02", "T001", "티고객", "001", "T", "2002", 2);
    sale("2024-12-31", "01", "B001", "같은이름", "001", "S", "1001", 4);
    sale("2024-12-31", "02", "K001", "관청", "001", "K", "2002", 32);
    sale("2025-01-02", "01", "A001", "같은이름", "002", "S", "1001", 64);
    sale("2025-01-02", "02", "A001", "같은이름", "001", "S", "1001", 128);
    sale("2025-01-02", "03", "A001", "같은이름", "000", "S", "1001", 512); // the customer's integrated site
    sale("2025-01-03", "01", "A001", "같은이름", "001", "S", "1001", 256); // after the last date
}

// The subtotal lines of a listing as "label m3" and the detail lines' m3.
struct Listing {
    QStringList subtotals;
    QList<double> rows;
    QStringList customers; // grcd of the detail lines
};
// Column positions come from columns(), so the test holds whatever the column order. A line is a
// subtotal only when its code_name is a subtotal label and its grcd is empty; everything else is a
// detail row. Sales are measured by m3, deposits by hap.
Listing search(BookSearch::Kind kind, BookSearch::Order order, const QString& level,
               const BookSearch::Range& range = {})
{
    const BookSearch s(kind, 0);
    const QStringList cols = s.columns();
    const int name = cols.indexOf("code_name"), grcd = cols.indexOf("grcd");
    const int amount = cols.indexOf(kind == BookSearch::Kind::Sales ? "m3" : "hap");
    Listing l;
    s.run({.from = "2024-12-30", .to = "2025-01-02", .order = order, .range = range, .level = level},
          [&](const QVariantList& v) {
              const QString label = v[name].toString();
              if (BookSearch::isSubtotal(label) && v[grcd].toString().isEmpty())
                  l.subtotals << QStringLiteral("%1 %2").arg(label).arg(v[amount].toDouble());
              else {
                  l.rows << v[amount].toDouble();
                  l.customers << v[grcd].toString();
              }
          });
    return l;
}

} // namespace

class TestBookSearch : public QObject {
    Q_OBJECT
private slots:
    void subtotalLinesByOrderAndClass_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QStringList>("lines");
        const int period = int(BookSearch::Order::Period), customer = int(BookSearch::Order::Customer),
                  spec = int(BookSearch::Order::Spec);
        // Month lines hold the whole month up to the last date, year lines
        // the whole year: days before the first date included.
        QTest::newRow("period Q") << period << "Q"
                                  << QStringList{"일계 3",   "소계 3",   "일계 36",  "소계 39",  "월계 55",
                                                 "년계 63",  "일계 704", "소계 743", "월계 704", "년계 704"};
        // Level P drops class T: 2024-12-30 keeps 1 of 1+2, the month is 55 less T's 16 and 2, so
        // 37, and the year adds November's 8 for 45. Under Q January stops at 704 because the 256
        // of 2025-01-03 lies past the last date.
        QTest::newRow("period P") << period << "P"
                                  << QStringList{"일계 1",   "소계 1",   "일계 36",  "소계 37",  "월계 37",
                                                 "년계 45",  "일계 704", "소계 741", "월계 704", "년계 704"};
        // Level R keeps only class T: 2 on 2024-12-30 and 18 for December with the 16 of 12-01;
        // days and years without a T sale give no lines.
        QTest::newRow("period R") << period << "R" << QStringList{"일계 2", "소계 2", "월계 18", "년계 18"};
        // Customers of the same name stay apart: A001's sites, then B001.
        QTest::newRow("customer Q") << customer << "Q"
                                    << QStringList{"현장계 32",  "거래처계 32", "현장계 512", "현장계 129",
                                                   "현장계 64",  "거래처계 705", "현장계 4",  "거래처계 4",
                                                   "현장계 2",   "거래처계 2",  "총합계 743"};
        // The customer Q row lists K001 (class K) first, then A001 with site 000's 512, site 001's
        // 1+128 and site 002's 64, together 705, then B001 and T001 (class T); at R only T001's 2
        // remains.
        QTest::newRow("customer R") << customer << "R" << QStringList{"현장계 2", "거래처계 2", "총합계 2"};
        // Spec 1001 holds 1+4+64+128+512 = 709 and 2002 holds 2+32 = 34; at P class T's 2 drops
        // out, leaving 32 and 741.
        QTest::newRow("spec Q") << spec << "Q" << QStringList{"규격계 709", "규격계 34", "소계 743"};
        QTest::newRow("spec P") << spec << "P" << QStringList{"규격계 709", "규격계 32", "소계 741"};
    }
    void subtotalLinesByOrderAndClass()
    {
        QFETCH(int, order);
        QFETCH(QString, level);
        QFETCH(QStringList, lines);
        TestDb db;
        salesFixture();
        QCOMPARE(search(BookSearch::Kind::Sales, BookSearch::Order(order), level).subtotals, lines);
    }

    void customerRange_data()
    {
        QTest::addColumn<QStringList>("bounds"); // from customer, site, to customer, site
        QTest::addColumn<QList<double>>("rows");
        // The integrated site 000 is never listed with the range on.
        QTest::newRow("open both ends") << QStringList{"", "", "", ""} << QList<double>{32, 1, 128, 64, 4, 2};
        // Open or with placeholders, the six rows are K001 001's 32, A001 001's 1 and 128, A001
        // 002's 64, B001's 4 and T001's 2, with A001 000's 512 left out.
        QTest::newRow("placeholders are open") << QStringList{"처음", "000", "끝", "999"}
                                               << QList<double>{32, 1, 128, 64, 4, 2};
        // An empty end site takes every site of the end customer.
        QTest::newRow("from a site to a whole customer")
            << QStringList{"A001", "002", "B001", ""} << QList<double>{64, 4};
        // Bounds compare customer codes, not listing order: up to A001 001 leaves out K001
        // although K001 is listed first.
        QTest::newRow("to a site") << QStringList{"", "", "A001", "001"} << QList<double>{1, 128};
        // From K001 keeps K001's 32 and T001's 2; A001 and B001 sort before K001.
        QTest::newRow("from a customer") << QStringList{"K001", "", "", ""} << QList<double>{32, 2};
    }
    void customerRange()
    {
        QFETCH(QStringList, bounds);
        QFETCH(QList<double>, rows);
        TestDb db;
        salesFixture();
        BookSearch::Range r{.on = true, .fromCustomer = bounds[0], .fromSite = bounds[1], .toCustomer = bounds[2],
                            .toSite = bounds[3]};
        QCOMPARE(search(BookSearch::Kind::Sales, BookSearch::Order::Customer, "Q", r).rows, rows);
    }

    void specRange()
    {
        TestDb db;
        salesFixture();
        // The end placeholder 끝 leaves the upper bound open, so both 2002 sales within the dates
        // remain, T001's 2 and K001's 32, and both subtotals are 34.
        BookSearch::Range r{.on = true, .fromSpec = "2002", .toSpec = "끝"};
        const Listing l = search(BookSearch::Kind::Sales, BookSearch::Order::Spec, "Q", r);
        QCOMPARE(l.rows, (QList<double>{2, 32}));
        QCOMPARE(l.subtotals, (QStringList{"규격계 34", "소계 34"}));
    }

    // With no rows stored, no order streams anything, not even a subtotal or grand total line.
    void emptyRangeGivesNoLines()
    {
        TestDb db;
        for (int order : {0, 1, 2}) {
            const BookSearch s(BookSearch::Kind::Sales, 0);
            int n = 0;
            s.run({.from = "2024-12-30", .to = "2025-01-02", .order = BookSearch::Order(order)},
                  [&](const QVariantList&) { ++n; });
            QCOMPARE(n, 0);
        }
    }

    // Deposits are measured by hap: a row holding only lee still shows its 7, and B001's misu G
    // row appears by period but not by customer.
    void depositsCountEveryKindAndSkipG()
    {
        TestDb db;
        site("A001", "갑", "001", "S");
        site("B001", "을", "001", "S");
        const auto deposit = [](const QString& ilja, const QString& jun, const QString& grcd, const QString& misu,
                                double hyun, double lee) {
            insertRow("r_ipkum", {{"ilja", ilja}, {"ul", ilja.left(7)}, {"yun", ilja.left(4)}, {"jun", jun},
                                  {"grcd", grcd}, {"grcd_name", grcd == "A001" ? "갑" : "을"}, {"code", "001"},
                                  {"code_name", "현장"}, {"hyun", hyun}, {"au", 0}, {"gi", 0}, {"hal", 0},
                                  {"dea", 0}, {"lee", lee}, {"kawn_sa", "S"}, {"misu", misu}});
        };
        deposit("2024-12-30", "01", "A001", "H", 1000, 0);
        deposit("2024-12-30", "02", "A001", "H", 0, 7);  // only lee
        deposit("2024-12-31", "01", "B001", "G", 500, 0); // not by customer
        deposit("2024-12-15", "01", "A001", "H", 20, 0);
        const Listing period = search(BookSearch::Kind::Deposits, BookSearch::Order::Period, "Q");
        QCOMPARE(period.rows, (QList<double>{1000, 7, 500}));
        // 1007 on 12-30 and 500 on 12-31 run to 1507; month and year add the 20 of 12-15, before
        // the first date, for 1527.
        QCOMPARE(period.subtotals,
                 (QStringList{"일계 1007", "소계 1007", "일계 500", "소계 1507", "월계 1527", "년계 1527"}));
        const Listing byCustomer = search(BookSearch::Kind::Deposits, BookSearch::Order::Customer, "Q");
        QCOMPARE(byCustomer.rows, (QList<double>{1000, 7}));
        // Customer totals cover only the dates, so the 20 of 12-15 stays out.
        QCOMPARE(byCustomer.subtotals, (QStringList{"현장계 1007", "거래처계 1007", "총합계 1007"}));
    }

    // The command line prints the same listing; the period print's 관수
    // figure follows the class.
    void reportsFromTheCommandLine()
    {
        TestDb db;
        salesFixture();
        // Joins stdout and stderr so a failing run's message shows through QVERIFY2; the wait is
        // capped at a minute.
        const auto run = [&](const QStringList& args) {
            QProcess cli;
            cli.start(cliPath(), QStringList{"--database", db.path(), "report"} + args + QStringList{"--format", "csv"});
            cli.waitForFinished(60000);
            return std::pair{cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput() + cli.readAllStandardError())};
        };
        // A001:002-B001: runs from A001's site 002 to all of B001, so the site line shows 64 and
        // the grand total 64+4 = 68.
        auto [code, out] = run({"qr_custmast_f", "--from", "2024-12-30", "--to", "2025-01-02", "--by", "customer",
                                "--range", "A001:002-B001:", "--level", "Q"});
        QVERIFY2(code == 0, qPrintable(out));
        QVERIFY2(out.contains(",,현장계,,,,64.00,"), qPrintable(out));
        QVERIFY(out.contains(",,총합계,,,,68.00,"));
        // At level R no class K sale counts, so kwanm3 is 0; at Q it is K001's 32.
        std::tie(code, out) = run({"qr_mastilbo_f2", "--from", "2024-12-30", "--to", "2025-01-02", "--level", "R"});
        QCOMPARE(code, 0);
        QVERIFY(out.contains("\nkwanm3,0.00\n"));
        QVERIFY(out.contains("\nsam3,2.00\n"));
        std::tie(code, out) = run({"qr_mastilbo_f2", "--from", "2024-12-30", "--to", "2025-01-02", "--level", "Q"});
        QVERIFY(out.contains("\nkwanm3,32.00\n"));
        QVERIFY(out.contains("\ntotm3,743.00\n"));
        QVERIFY(out.contains("\nm3_running@2025-01-02,743.00\n"));
        // Bad ranges and reversed dates are refused.
        QVERIFY(run({"qr_custmast_f", "--from", "2025-01-02", "--to", "2024-12-30"}).first != 0);
        QVERIFY(run({"qr_custmast_f", "--from", "2024-12-30", "--to", "2025-01-02", "--range", "A-B"}).first != 0);
        QVERIFY(run({"qr_custipkum_f", "--from", "2024-12-30", "--to", "2025-01-02", "--by", "spec"}).first != 0);
    }
};

QTEST_GUILESS_MAIN(TestBookSearch)
#include "tst_booksearch.moc"
