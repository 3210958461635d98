/*
 * Tests for the contract-against-shipment lines, the spec-year and class sales figures, the
 * cooperative price statistics, the monthly cost entry and the windows that print these reports.
 * Each test builds its own TestDb and, mostly, the office() fixture, then checks figures either
 * from the library calls directly or from runCli report runs in CSV format, which csvFigures and
 * csvRows take apart. Window tests type into fields with QTest and catch each preview through
 * Kit::setModalHook, rejecting the dialog so the click returns. init scripts the message boxes and
 * sets the session before every test; cleanup undoes both so nothing carries over.
 */
#include "SpecFixture.h"
#include "data/Session.h"
#include "receivables/ContractShipment.h"
#include "receivables/SpecSales.h"
#include "receivables/ui/SpecWindows.h"
#include "reports/ui/ReportOutput.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/MonthFields.h"
#include "reports/ui/Tilgae_chul_f.h"
#include "reports/ui/Tulprint_f1.h"
#include "widgets/Field.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace SpecFixture;

namespace {

// The name,value lines after the blank line of a report's CSV.
QMap<QString, QString> csvFigures(const CliRun& run)
{
    QMap<QString, QString> out;
    // A report's CSV is the detail lines, a blank line, then the figures; splitting on the blank
    // line separates the two.
    const QStringList parts = run.out.split("\n\n");
    // Without a blank line there are no figures, and the map stays empty.
    if (parts.size() < 2)
        return out;
    // Only the last block is read, so a blank line inside the details would not leak detail lines
    // into the figures.
    for (const QString& line : parts.last().split('\n', Qt::SkipEmptyParts)) {
        const int comma = line.indexOf(',');
        // Everything after the first comma is the value, so thousands separators inside a quoted
        // value such as "62,000" stay in it.
        QString v = line.mid(comma + 1);
        if (v.startsWith('"'))
            v = v.mid(1, v.size() - 2);
        // QMap::insert replaces an earlier value, so a repeated name keeps its last value.
        out.insert(line.left(comma), v);
    }
    return out;
}

// The detail lines of a report's CSV (title line first).
QStringList csvRows(const CliRun& run) { return run.out.split("\n\n").first().split('\n', Qt::SkipEmptyParts); }

// Every row goes to jo_mast for site "001" with the same fixed string; only the day, customer,
// kawnSa, remi, standard, quantity and price vary.
void joRow(const QString& day, const QString& grcd, const QString& kawnSa, const QString& remi,
           const QString& standard, double m3, double danga)
{
    sale("jo_mast", day, grcd, "001", kawnSa, remi, "보통", standard, m3, danga);
}

} // namespace

class TestSpecReports : public QObject {
    Q_OBJECT
private slots:
    // Runs once for the whole test case, before any window is built.
    void initTestCase() { Kit::useApplicationFont(); }
    void init()
    {
        // Message boxes are scripted, so no question blocks a test; shownTexts and queueAnswer
        // below depend on this.
        Messages::startScript();
        session().SessionSaup = "01";
        session().SessionLevel = LevelQ;
        session().BookMode = 0;
    }
    void cleanup()
    {
        // Clearing the hook keeps one test's capture lambda, which holds references to its locals,
        // from running in the next test.
        Messages::stopScript();
        Kit::setModalHook({});
    }

    // Contracts summed up to the day with the latest price; uncontracted
    // specs under their own standard and code; sites from the contracts.
    void contractAgainstShipment()
    {
        TestDb db;
        office();
        // Empty site bounds leave the range open; the call below with "001","001" narrows it to
        // one site.
        const QList<ContractShipment::Line> l = ContractShipment::lines({"G001", "2024-05-31", {}, {}, 0});
        QStringList got;
        for (const ContractShipment::Line& x : l)
            got << QStringList{x.hyunCode, x.reCode, x.standard, QString::number(x.amount, 'f', 0),
                               QString::number(x.danga, 'f', 0), QString::number(x.chulM3, 'f', 0),
                               QString::number(x.chulKum, 'f', 0), QString::number(x.miChul, 'f', 0),
                               QString::number(x.totKum, 'f', 0), x.delivery, x.choijong}
                       .join('|');
        // The remainder is the contracted amount less the shipped one, 150 − 120 = 30 on site 001;
        // the uncontracted rows keep zero amount, price, remainder and value and no dates. Site
        // 002: 10 contracted, nothing shipped, 10 × 65,000 = 650,000.
        QCOMPARE(got, (QStringList{
                          "001||25-21-150|150|62000|120|8030000|30|9890000|2024-09-30|2024-03-15",
                          "001|X9|25-18-8|0|0|1|44000|0|0||",
                          "001|A003|25-18-80|0|0|2|110000|0|0||",
                          "001|A005|25-24-150|0|0|3|211200|0|0||",
                          "002||25-21-150|10|65000|0|0|10|650000|2024-04-30|",
                      }));
        // l[1] is the X9 row, a spec shipped without a contract.
        QVERIFY(!l[1].contracted);
        // An empty customer gives no lines at all.
        QVERIFY(ContractShipment::lines({"", "2024-05-31", {}, {}, 0}).isEmpty());

        // Shipped more than contracted: a negative remainder, the value
        // below the shipped amount.
        sale("r_mast", "2024-05-02", "G001", "001", "K", "A001", "보통", "25-21-150", 40, 62000);
        // With the site range 001..001 the first line is the contracted 25-21-150 row.
        const ContractShipment::Line over = ContractShipment::lines({"G001", "2024-05-31", "001", "001", 0}).first();
        // Shipped 120 + 40 = 160 against 150 contracted: 150 − 160 = −10.
        QCOMPARE(over.miChul, -10.0);
        // 620,000 is the ten over-shipped cubic metres at the contract price of 62,000, so the
        // value drops by that much below the shipped amount.
        QCOMPARE(over.totKum, over.chulKum - 620000);
    }

    // Each figure is name=value; names with an @ part are per customer and site, the others are
    // report totals. Site 001 holds the uncontracted rows too: 120 + 1 + 2 + 3 = 126 m3 and
    // 8,030,000 + 44,000 + 110,000 + 211,200 = 8,395,200; totals add site 002, amount 150 + 10 =
    // 160 and remainder 30 + 10 = 40.
    void contractReportFigures_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("figures");
        QTest::newRow("all sites") << QStringList{}
                                   << QStringList{"amount@G001001=150.00", "chul_m3@G001001=126.00",
                                                  "chul_kum@G001001=8,395,200", "tot_kum@G001001=9,890,000",
                                                  "mi_chul@G001002=10.00", "amount=160.00", "tot_kum=10,540,000",
                                                  "chul_kum=8,395,200", "mi_chul=40.00"};
        // A start site with no end keeps site 002 and everything after it, here only its 10
        // contracted.
        QTest::newRow("open end") << QStringList{"--from-site", "002"}
                                  << QStringList{"amount=10.00", "tot_kum=650,000", "chul_m3=0.00"};
        // In the tax book only 11 m3 were shipped to site 001, so the remainder is 150 − 11 = 139.
        QTest::newRow("tax book") << QStringList{"--book", "1", "--to-site", "001"}
                                  << QStringList{"chul_m3=11.00", "chul_kum=726,000", "mi_chul=139.00",
                                                 "tot_kum=9,344,000"};
        // On 2024-02-29 the later contract rows do not count yet: 100 contracted, 70 shipped, 30
        // left.
        QTest::newRow("later rows not yet in force")
            << QStringList{"--date", "2024-02-29", "--to-site", "001"}
            << QStringList{"amount=100.00", "chul_m3=70.00", "mi_chul=30.00", "tot_kum=6,420,000"};
    }
    void contractReportFigures()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, figures);
        TestDb db;
        office();
        QStringList args = {"report", "qr_gae_chul_f", "--customer", "G001", "--format", "csv"};
        // The report refuses to run without a date (see contractReportRefusals), so one is added
        // unless the row sets its own.
        if (!options.contains("--date"))
            args << "--date" << "2024-05-31";
        const CliRun run = runCli(db, args + options);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QMap<QString, QString> got = csvFigures(run);
        // Comparing "name=value" strings puts the name into a failure message; a missing name
        // reads "name=", which is also how a row expects a blank figure.
        for (const QString& f : figures)
            QCOMPARE(f.section('=', 0, 0) + "=" + got.value(f.section('=', 0, 0)), f);
        // at(1) skips the title line; the empty first column is the contracted row's empty code.
        if (options.isEmpty())
            QCOMPARE(csvRows(run).at(1), QString(",25-21-150,150.00,\"62,000\",\"9,890,000\",120.00,\"8,030,000\",30.00,"
                                                 "2024-09-30,2024-03-15"));
    }

    void contractReportRefusals()
    {
        TestDb db;
        office();
        // Each refusal must give a nonzero status: no date, an unknown customer, and book 2.
        QVERIFY(runCli(db, {"report", "qr_gae_chul_f", "--customer", "G001"}).status != 0);
        QVERIFY(runCli(db, {"report", "qr_gae_chul_f", "--customer", "Z999", "--date", "2024-05-31"}).status != 0);
        QVERIFY(runCli(db, {"report", "qr_gae_chul_f", "--customer", "G001", "--date", "2024-05-31", "--book", "2"})
                    .status
                != 0);
    }

    // A spec year: 민수2 only with Q and R, totals without it under P.
    void specYearByLevel()
    {
        TestDb db;
        office();
        // Arguments are the standard, the year, the book and the level; index 2 is March.
        const QList<SpecSales::SpecMonth> q = SpecSales::specYear("25-21-150", 2024, 0, LevelQ);
        QCOMPARE(q.size(), 12);
        QCOMPARE(q[2].month, QString("03"));
        QCOMPARE(q[2].byClass[0].m3, 59.0);
        QCOMPARE(q[2].byClass[1].hap, 536800.0);
        QCOMPARE(q[2].byClass[2].kum, 558000.0);
        QCOMPARE(q[2].byClass[3].m3, 2.0);
        QCOMPARE(q[2].tot1, 79.0);
        // tot4 is always the sum of tot2 and tot3.
        QCOMPARE(q[2].tot4, q[2].tot2 + q[2].tot3);
        QCOMPARE(q[5].tot1, 5.0); // June, after the contract day
        const QList<SpecSales::SpecMonth> p = SpecSales::specYear("25-21-150", 2024, 0, LevelP);
        // Under P the fourth class is zero, so March drops from 79 to 77, the 2 m3 of that class.
        QCOMPARE(p[2].byClass[3].m3, 0.0);
        QCOMPARE(p[2].tot1, 77.0);
        // Book 1 narrows March to its 11 m3.
        QCOMPARE(SpecSales::specYear("25-21-150", 2024, 1, LevelQ)[2].tot1, 11.0);
    }

    void specYearReport_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QStringList>("figures");
        QTest::newRow("Q") << "Q"
                           << QStringList{"m31=134.00", "kum1=8,150,000", "vatkum1=815,000", "hap1=8,965,000",
                                          "m34=2.00", "tot1=154.00", "tot4=10,243,200"};
        // Under P the fourth class prints blank rather than zero; tot1 falls by its 2 m3 to 152,
        // and tot4 by 10,243,200 − 10,115,600 = 127,600, the same amount as s1_hap in the class
        // report.
        QTest::newRow("P") << "P" << QStringList{"m31=134.00", "m34=", "hap4=", "tot1=152.00", "tot4=10,115,600"};
    }
    void specYearReport()
    {
        QFETCH(QString, level);
        QFETCH(QStringList, figures);
        TestDb db;
        office();
        // A001 is the code whose standard is 25-21-150, as the spec year window's lookup shows.
        const CliRun run = runCli(db, {"report", "Tsizemast_f", "--year", "2024", "--spec", "A001", "--level", level,
                                       "--format", "csv"});
        QCOMPARE(run.err, QString());
        const QMap<QString, QString> got = csvFigures(run);
        for (const QString& f : figures)
            QCOMPARE(f.section('=', 0, 0) + "=" + got.value(f.section('=', 0, 0)), f);
        // The title line and one line per month.
        QCOMPARE(csvRows(run).size(), 13);
        QVERIFY(runCli(db, {"report", "Tsizemast_f", "--year", "2024", "--spec", "ZZZ"}).status != 0);
    }

    // Sales by spec and class: a spec under two product names gives two
    // lines, each with its own rows, and the totals equal the book.
    void classReport_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("figures");
        // The March total is the sum of the four classes: 59 + 8 + 10 + 2 = 79 m3.
        QTest::newRow("Q") << QStringList{}
                           << QStringList{"k_m3=59.00",        "k_hap=4,004,000", "k1_m3=8.00", "k1_kum=488,000",
                                          "s_m3=10.00",        "s_vatkum=55,800", "s1_m3=2.00", "s1_hap=127,600",
                                          "m3=79.00",          "kum=4,802,000",   "hap=5,282,200",
                                          "total_hap=5,282,200"};
        // P leaves out s1: 79 − 2 = 77 m3 and 5,282,200 − 127,600 = 5,154,600.
        QTest::newRow("P") << QStringList{"--level", "P"}
                           << QStringList{"s1_m3=", "m3=77.00", "kum=4,686,000", "hap=5,154,600"};
        QTest::newRow("tax book") << QStringList{"--book", "1"} << QStringList{"k_m3=11.00", "m3=11.00"};
        // An empty end leaves the spec range open from 25-22; no March sale falls in it.
        QTest::newRow("spec range") << QStringList{"--from-spec", "25-22", "--to-spec", ""}
                                    << QStringList{"m3=0.00"};
    }
    void classReport()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, figures);
        TestDb db;
        office();
        const CliRun run = runCli(db, QStringList{"report", "qr_kwan_sa_f", "--from-month", "2024-03", "--to-month",
                                                  "2024-03", "--format", "csv"}
                                          + options);
        QCOMPARE(run.err, QString());
        const QMap<QString, QString> got = csvFigures(run);
        for (const QString& f : figures)
            QCOMPARE(f.section('=', 0, 0) + "=" + got.value(f.section('=', 0, 0)), f);
        if (options.isEmpty()) {
            const QStringList rows = csvRows(run);
            // The title and two lines: 25-21-150 appears once under each product name, the second
            // with zeros in the classes it has no sales in.
            QCOMPARE(rows.size(), 3);
            QVERIFY(rows[1].startsWith("25-21-150,보통,관수1,59"));
            QVERIFY(rows[2].startsWith("25-21-150,조강,관수1,0.00,0,0,0,관수2,0.00,0,0,0,민수1,4.00"));
        }
    }

    // Prices by spec from the cooperative book: public rows left out, the
    // statistics per spec, 0 as the average of a spec without quantity.
    void priceReport()
    {
        TestDb db;
        office();
        joRow("2024-03-05", "G002", "S", "A001", "25-21-150", 10, 55000);
        joRow("2024-03-07", "G003", "L", "A001", "25-21-150", 5, 60000);
        // G001 is the public customer, so this row at a price of 1 must not touch the statistics.
        joRow("2024-03-08", "G001", "K", "A001", "25-21-150", 100, 1);
        joRow("2024-03-09", "G002", "S", "A003", "25-18-80", 0, 50000);
        // May lies outside the March to April range.
        joRow("2024-05-01", "G002", "S", "A001", "25-21-150", 7, 90000);
        const CliRun run = runCli(db, {"report", "qr_geugouc_f", "--from-month", "2024-03", "--to-month", "2024-04",
                                       "--format", "csv"});
        QCOMPARE(run.err, QString());
        const QMap<QString, QString> got = csvFigures(run);
        QCOMPARE(got.value("m3@25-21-150"), QString("15.00"));
        // 10 × 55,000 + 5 × 60,000 = 850,000, and with 10% added 935,000.
        QCOMPARE(got.value("hap@25-21-150"), QString("935,000"));
        // Prices appear with 10% added: the highest 60,000 gives 66,000 and the lowest 55,000
        // gives 60,500.
        QCOMPARE(got.value("max_danga@25-21-150"), QString("66,000"));
        // The average is the total over the quantity: 935,000 / 15 = 62,333.
        QCOMPARE(got.value("avg_danga@25-21-150"), QString("62,333"));
        QCOMPARE(got.value("min_danga@25-21-150"), QString("60,500"));
        // 25-18-80 sold no quantity, so its average is 0 rather than a division by zero, while its
        // highest price, 50,000 with 10%, still shows.
        QCOMPARE(got.value("avg_danga@25-18-80"), QString("0"));
        QCOMPARE(got.value("max_danga@25-18-80"), QString("55,000"));
        QCOMPARE(csvRows(run).size(), 4);
        const CliRun ranged = runCli(db, {"report", "qr_geugouc_f", "--from-month", "2024-03", "--to-month", "2024-04",
                                          "--from-code", "A002", "--format", "csv"});
        // Starting at code A002 leaves out A001, so the 25-21-150 figures are absent.
        QCOMPARE(csvRows(ranged).size(), 2);
        QCOMPARE(csvFigures(ranged).value("m3@25-21-150"), QString());
    }

    // The cost entry: twelve months with the stored ones in place; a save
    // inserts, a second asks and updates only on OK.
    void costEntryRoundTrip()
    {
        TestDb db;
        // Sixteen cost values per month; index 0 is cement_1 and index 15 is kyungbi, as the grid
        // shows below.
        std::array<double, 16> march{};
        march[0] = 1200;
        march[15] = 3.5;
        // A month with no stored row is saved without a question.
        QCOMPARE(SpecSales::saveCost("01", "2024-03", march, false), SpecSales::CostSave::Saved);
        std::array<double, 16> july{};
        july[8] = 77; // sand_3, shown as gravel 4
        SpecSales::saveCost("01", "2024-07", july, false);

        Tsizewonga_f w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Setting the year loads its twelve months; row 2 is March and row 6 is July.
        w.findChild<QSpinBox*>("yunl")->setValue(2024);
        GridModel* rows = w.grid()->rows();
        QCOMPARE(rows->size(), 12);
        QCOMPARE(rows->number(2, "cement_1"), 1200.0);
        QCOMPARE(rows->number(2, "kyungbi"), 3.5);
        QCOMPARE(rows->number(6, "sand_3"), 77.0);
        double others = 0;
        // Every month with nothing stored shows zero in every cost column.
        for (int r : {0, 1, 3, 4, 5, 7, 8, 9, 10, 11})
            for (const QString& c : SpecSales::costColumns())
                others += rows->number(r, c);
        QCOMPARE(others, 0.0);

        // A new month inserts without a question.
        w.findChild<QPushButton*>("btn_edit")->click();
        QVERIFY(w.grid()->editable());
        w.grid()->setCurrentRecord(4, "nomu");
        rows->setValue(4, "nomu", 250.25);
        w.findChild<QPushButton*>("btn_save")->click();
        // Saving a month not yet stored asks nothing.
        QCOMPARE(Messages::shownTexts(), QStringList());
        QCOMPARE(Sql::scalar("select nomu from r_wonga where ilja = '2024-05'").toDouble(), 250.25);
        // The saup column comes from the session's "01".
        QCOMPARE(Sql::scalar("select saup from r_wonga where ilja = '2024-05'").toString(), QString("01"));
        // A successful save leaves edit mode.
        QVERIFY(!w.grid()->editable());

        // March again: Cancel keeps the stored row and the grid editable.
        w.findChild<QPushButton*>("btn_edit")->click();
        w.grid()->setCurrentRecord(2, "cement_1");
        rows->setValue(2, "cement_1", 1300.0);
        // The queued answer declines the next question, so the save stops before updating.
        Messages::queueAnswer(false);
        w.findChild<QPushButton*>("btn_save")->click();
        QCOMPARE(Messages::shownTexts(), QStringList{"수정하시겠습니까?"});
        QCOMPARE(Sql::scalar("select cement_1 from r_wonga where ilja = '2024-03'").toDouble(), 1200.0);
        QVERIFY(w.grid()->editable());
        Messages::queueAnswer(true);
        w.findChild<QPushButton*>("btn_save")->click();
        QCOMPARE(Sql::scalar("select cement_1 from r_wonga where ilja = '2024-03'").toDouble(), 1300.0);
        // The update changes the edited column and keeps kyungbi at 3.5.
        QCOMPARE(Sql::scalar("select kyungbi from r_wonga where ilja = '2024-03'").toDouble(), 3.5);
        // March, May and July: the update added no row.
        QCOMPARE(Sql::scalar("select count(*) from r_wonga").toInt(), 3);

        // Stored meanwhile by another station: the question, never a key error.
        QCOMPARE(SpecSales::saveCost("01", "2024-05", march, false), SpecSales::CostSave::Exists);
    }

    // The spec year window: the KS lookup, the table, the footer and 총합계.
    void specYearWindow()
    {
        TestDb db;
        office();
        // The level must be set before the window is built.
        session().SessionLevel = LevelP;
        Tsizemast_f w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.findChild<QSpinBox*>("yunl")->setValue(2024);
        auto* hy01 = w.findChild<Field*>("hy01");
        // Typing part of a standard and Return resolves it to the code A001 and shows the full
        // standard.
        QTest::keyClicks(hy01, "21-150");
        QTest::keyClick(hy01, Qt::Key_Return);
        QCOMPARE(hy01->value(), QString("A001"));
        QCOMPARE(w.findChild<QLabel*>("hy02")->text(), QString("25-21-150"));
        GridModel* rows = w.grid()->rows();
        QCOMPARE(rows->size(), 12);
        QCOMPARE(rows->number(2, "m31"), 59.0);
        QCOMPARE(rows->text(2, "gubun7"), QString("민 수2"));
        QVERIFY(rows->value(2, "m34").isNull());
        // As in the report, P drops the fourth class: 77, not 79.
        QCOMPARE(rows->number(2, "tot1"), 77.0);
        GridModel* foot = w.footer()->rows();
        // Class 1 is the same under P and Q, so the footer matches the report's Q figure of
        // 8,965,000.
        QCOMPARE(foot->number(0, "hap1"), 8965000.0);
        QVERIFY(foot->value(0, "m34").isNull());
        // hy03 shows the grand total, equal to the report's P tot4.
        QCOMPARE(w.findChild<QLineEdit*>("hy03")->text(), QString("10,115,600"));
    }

    // The contract window: the public customer and a site range through
    // the lookups, "&All" opening the range again.
    void contractWindow()
    {
        TestDb db;
        office();
        QList<ReportDocument> shown;
        // Each preview's document is kept and the dialog rejected at once, so the OK click returns
        // and the test goes on.
        Kit::setModalHook([&](QDialog* d) {
            if (auto* p = qobject_cast<ReportPreview*>(d))
                shown << p->document();
            d->reject();
        });
        Tilgae_chul_f w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The date starts at today.
        QCOMPARE(w.findChild<Field*>("hy01")->date(), QDate::currentDate());
        auto* hy02 = w.findChild<Field*>("hy02");
        QTest::keyClicks(hy02, "G001");
        QTest::keyClick(hy02, Qt::Key_Return);
        QCOMPARE(w.findChild<QLabel*>("hy02_l")->text(), QString("서울특별시도시기반시설본부장"));
        auto* hy03 = w.findChild<Field*>("hy03");
        QTest::keyClicks(hy03, "002");
        QTest::keyClick(hy03, Qt::Key_Return);
        QCOMPARE(w.findChild<QLabel*>("hy03_l")->text(), QString("둘째 현장"));
        w.findChild<Field*>("hy01")->setValue("2024-05-31");
        // The first print covers site 002 alone: its 10 contracted, nothing shipped, all 10
        // remaining.
        w.findChild<QPushButton*>("okbtn")->click();
        // &All resets the site to "000", which opens the range again, so the second print holds
        // every site, 160 contracted.
        w.findChild<QPushButton*>("btn_all")->click();
        QCOMPARE(hy03->value(), QString("000"));
        w.findChild<QPushButton*>("okbtn")->click();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].name, QString("qr_gae_chul_f"));
        QCOMPARE(shown[0].figures, (ReportPairs{{"amount", "10.00"}, {"tot_kum", "650,000"}, {"chul_m3", "0.00"},
                                                {"chul_kum", "0"}, {"mi_chul", "10.00"}}));
        QCOMPARE(shown[1].figures.first(), (QPair<QString, QString>{"amount", "160.00"}));
    }

    // The month-range window prints kinds 3 and 5: the spec range through
    // the KS lookups, by standard for 3 and by code for 5.
    void monthRangeWindowKinds()
    {
        TestDb db;
        office();
        joRow("2024-03-05", "G002", "S", "A001", "25-21-150", 10, 55000);
        joRow("2024-03-09", "G002", "S", "A003", "25-18-80", 0, 50000);
        QList<ReportDocument> shown;
        Kit::setModalHook([&](QDialog* d) {
            if (auto* p = qobject_cast<ReportPreview*>(d))
                shown << p->document();
            d->reject();
        });
        QVERIFY(Tulprint_f1::kindNumbers().contains(3) && Tulprint_f1::kindNumbers().contains(5));
        for (int kind : {3, 5}) {
            // The kind is read from the session when the window is built, so it is set first.
            session().ReportKind = kind;
            Tulprint_f1 w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.findChild<YearSpin*>("hy01")->setValue(2024);
            w.findChild<MonthSpin*>("hy02")->setValue(3);
            w.findChild<YearSpin*>("hy10")->setValue(2024);
            w.findChild<MonthSpin*>("hy03")->setValue(3);
            // The first OK prints with no spec range; the second, after the lookups, prints with
            // it, so each kind gives two documents in that order.
            w.findChild<QPushButton*>("okbtn")->click();
            auto* hy04 = w.findChild<QLineEdit*>("hy04");
            hy04->setText("21-150");
            QTest::keyClick(hy04, Qt::Key_Return);
            QCOMPARE(hy04->text(), QString("A001"));
            QCOMPARE(w.findChild<QLabel*>("hy05")->text(), QString("25-21-150"));
            auto* hy06 = w.findChild<QLineEdit*>("hy06");
            hy06->setText(kind == 3 ? "24-150" : "21-150");
            QTest::keyClick(hy06, Qt::Key_Return);
            // Filling both ends of the spec range turns the range on.
            QVERIFY(w.rangeOn());
            w.findChild<QPushButton*>("okbtn")->click();
        }
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown[0].name, QString("qr_kwan_sa_f"));
        QCOMPARE(shown[0].labels.first(), (QPair<QString, QString>{"namel", session().SessionCompanyName}));
        const auto figure = [](const ReportDocument& d, const QString& name) {
            // Searches the totals first and the group figures next, taking the first match; an
            // absent name gives an empty string.
            for (const auto& [n, v] : d.figures + d.groupFigures)
                if (n == name)
                    return v;
            return QString();
        };
        QCOMPARE(figure(shown[0], "m3"), QString("79.00"));
        // The range 25-21-150 to 25-24-150 holds every March sale, so the total stays at 79.
        QCOMPARE(figure(shown[1], "m3"), QString("79.00")); // 25-21-150 .. 25-24-150
        QCOMPARE(shown[2].name, QString("qr_geugouc_f"));
        QCOMPARE(figure(shown[2], "avg_danga@25-18-80"), QString("0"));
        // Kind 5 ranges by code, A001 to A001, so 25-18-80, under A003, drops out.
        QCOMPARE(figure(shown[3], "avg_danga@25-18-80"), QString()); // A001 only
        QCOMPARE(figure(shown[3], "max_danga@25-21-150"), QString("60,500"));
    }
};

// A full application object, as the window tests need widgets and fonts.
QTEST_MAIN(TestSpecReports)
#include "tst_specreports.moc"
