/*
 * Tests the daily performance figures on a small office of six sites whose sales and deposits fall
 * around 2024-05-10. compute() is checked for the public and other sides, by day, month and year,
 * at each session level. Also covered are the labels dailyPerformanceJob builds, the window's
 * recompute on Enter, and the command-line report. Each test opens its own TestDb and calls
 * office() before computing. Message scripting runs around every test, and cleanup clears the
 * session level so the window test's setting does not carry into the next test.
 */
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/Performance.h"
#include "receivables/ui/Tilyoungupsiljec_f.h"
#include "reports/defs/qr_youngup_siljec_f.h"
#include "support/TestDb.h"
#include "widgets/Field.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QLineEdit>
#include <QProcess>
#include <QTest>

using namespace Performance;

namespace {

// One site, code 001 and class H, per customer; kawnSa is the processing class the level filters
// act on.
void site(const QString& grcd, const QString& kawnSa)
{
    insertRow("r_hyunjang", {{"grcd", grcd}, {"code", "001"}, {"misu", "H"}, {"kawn_sa", kawnSa},
                             {"grcd_name", grcd}, {"name", grcd + "현장"}});
}

// A sale of m3 cubic metres at 100 won plus 10 won tax each; a null class
// stays NULL in the row.
void sale(const QString& day, const QString& grcd, const QVariant& kawnSa, double m3)
{
    // The sequence is the count of rows already on that day plus one, zero-padded to two digits;
    // on 2024-05-10 K001 gets "01", S001 "02", T001 "03" and N001 "04".
    const int n = Sql::scalar("select count(*) from r_mast where ilja = ?", {day}).toInt() + 1;
    // The month and year columns are cut from the day string, so the day must be written as
    // yyyy-mm-dd.
    insertRow("r_mast", {{"ilja", day}, {"ul", day.left(7)}, {"yun", day.left(4)},
                         {"seq", QString("%1").arg(n, 2, 10, QChar('0'))}, {"grcd", grcd}, {"code", "001"},
                         {"misu", "H"}, {"kawn_sa", kawnSa}, {"m3", m3}, {"kum", 100 * m3}, {"vatkum", 10 * m3},
                         {"hap", 110 * m3}});
}

void deposit(const QString& day, const QString& grcd, const QString& kawnSa, double hyun, double au = 0,
             double gi = 0, double hal = 0, double dea = 0, double lee = 0)
{
    // Numbered per day the same way as the sales.
    const int n = Sql::scalar("select count(*) from r_ipkum where ilja = ?", {day}).toInt() + 1;
    insertRow("r_ipkum", {{"ilja", day}, {"ul", day.left(7)}, {"yun", day.left(4)},
                          {"jun", QString("%1").arg(n, 2, 10, QChar('0'))}, {"grcd", grcd}, {"code", "001"},
                          {"kawn_sa", kawnSa}, {"hyun", hyun}, {"au", au}, {"gi", gi}, {"hal", hal}, {"dea", dea},
                          {"lee", lee}});
}

// Public K001; others S001 (S), T001 (민수2, class T), L001 (class L),
// N001 (empty class), P001 (prepaid). Day 2024-05-10; a target for 관수
// only in 2024-05.
void office()
{
    site("K001", "K");
    site("S001", "S");
    site("T001", "T");
    site("L001", "L");
    site("N001", "");
    site("P001", "S");
    // K001's sales: 2024-02-01, 05-02 and 05-10 count toward the year (2+5+10 = 17 m3). The month
    // takes 15 m3, or 1650 won at 110 won each, and the day takes 10.
    sale("2023-12-30", "K001", "K", 100); // last year
    sale("2024-02-01", "K001", "K", 2);
    sale("2024-05-02", "K001", "K", 5);
    sale("2024-05-10", "K001", "K", 10);
    sale("2024-05-11", "K001", "K", 7);  // after the day
    sale("2024-04-01", "S001", "S", 4);
    sale("2024-05-10", "S001", "S", 3);
    sale("2024-05-10", "T001", "T", 6);
    sale("2024-05-03", "L001", "L", 1);
    // Written with an empty QVariant, so the class column stays NULL; it still counts at level Q
    // (11 = 3 + 6 + 2 on the day).
    sale("2024-05-10", "N001", QVariant(), 2);
    sale("2024-05-01", "P001", "S", 1);
    // Collected money is 500 + 100 + 10 + 1 + 2 = 613; the 7 in lee is left out, and 113 is the
    // part other than hyun.
    deposit("2024-05-10", "K001", "K", 500, 100, 10, 1, 2, 7);
    deposit("2024-03-05", "S001", "S", 100);
    // 50 + 20 + 5 + 3 + 4 = 82 collected; the 1000 in lee is kept apart.
    deposit("2024-05-10", "S001", "S", 50, 20, 5, 3, 4, 1000);
    deposit("2024-05-09", "T001", "T", 60);
    deposit("2024-04-20", "P001", "S", 1000);
    // A month target of 20 m3 for class K only, so the other side's target is 0.
    insertRow("yejung", {{"saup", "01"}, {"ilja", "2024-05"}, {"gubun", "K"}, {"m3", 20.0}, {"kum", 0.0},
                         {"pankum", 0.0}});
    // Loads the company after the rows are in place, so the computation sees this office.
    session().loadCompany();
}

} // namespace

class TestPerformance : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Kit::useApplicationFont(); }
    void init() { Messages::startScript(); }
    // The window test sets the level to Q; it is cleared here so later tests start without one.
    void cleanup()
    {
        Messages::stopScript();
        session().SessionLevel = QString();
    }

    // For the other side at Q, the day is S001 3 + T001 6 + N001 2 = 11. The month adds L001 1 and
    // P001 1 for 13, and the year adds S001's April 4 for 17. Level P drops T001's 6 at each step,
    // and R keeps only T001.
    void figuresByLevel_data()
    {
        QTest::addColumn<QString>("level");
        // other-side m3: day, month, year; other receivable; public receivable; other carried
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("Q every row") << "Q" << QList<double>{11, 13, 17, 1518, 1257, 340};
        QTest::newRow("P hides class T") << "P" << QList<double>{5, 7, 11, 918, 1257, 340};
        QTest::newRow("R only class T") << "R" << QList<double>{6, 6, 6, 600, 0, 0};
    }
    void figuresByLevel()
    {
        QFETCH(QString, level);
        QFETCH(QList<double>, expected);
        TestDb db;
        office();
        // Public figures stay the same for every level, so only the other-side figures come from
        // the row's expectations.
        const Figures f = compute("2024-05-10", level);
        // Public sales ignore the processing class.
        QCOMPARE(f.sales[Public][Day].m3, 10.0);
        QCOMPARE(f.sales[Public][Day].kum, 1000.0);
        QCOMPARE(f.sales[Public][Day].vatkum, 100.0);
        QCOMPARE(f.sales[Public][Month].hap, 1650.0);
        QCOMPARE(f.sales[Public][Year].m3, 17.0);
        QCOMPARE(f.sales[Other][Day].m3, expected[0]);
        QCOMPARE(f.sales[Other][Month].m3, expected[1]);
        QCOMPARE(f.sales[Other][Year].m3, expected[2]);
        QCOMPARE(f.receivable[Other], expected[3]);
        QCOMPARE(f.receivable[Public], expected[4]);
        QCOMPARE(f.carried[Other], expected[5]);
        QCOMPARE(f.deposits[Public][Year].total(), 613.0);
        QCOMPARE(f.deposits[Public][Day].others(), 113.0);
    }

    void depositsAndReport()
    {
        TestDb db;
        office();
        const Figures f = compute("2024-05-10", "Q");
        const Deposits& day = f.deposits[Other][Day];
        QCOMPARE(day.hyun, 50.0);
        QCOMPARE(day.lee, 1000.0);
        QCOMPARE(day.total(), 82.0); // lee is not collected money
        QCOMPARE(f.deposits[Other][Month].total(), 142.0);
        QCOMPARE(f.deposits[Other][Year].hyun, 1210.0);
        QCOMPARE(f.carried[Public], 220.0);
        QCOMPARE(f.target[Public], 20.0);
        QCOMPARE(f.target[Other], 0.0);

        // The m3 labels show two decimals, money is grouped by thousands, and the yul_ labels show
        // one decimal.
        const ReportJob job = dailyPerformanceJob(f);
        const ReportLabels& l = job.labels;
        const QList<QPair<QString, QString>> labels = {
            {"ilja1", "2024-05-10"}, {"tk", "20.00"}, {"ts", "0.00"}, {"th", "20.00"},
            {"P1", "10.00"}, {"P5", "15.00"}, {"PM5", "13.00"}, {"PH9", "34.00"},
            {"yul_k", "75.0"}, {"yul_m", "0.0"}, {"yul_h", "140.0"},
            {"jun_k", "220"}, {"jun_m", "340"}, {"jun_h", "560"},
            {"nu_k", "550"}, {"nu_m", "220"}, {"P4", "1,100"}, {"PM12", "1,870"}, {"PH8", "3,080"},
            {"IPG1", "500"}, {"IPG5", "113"}, {"IPG9", "613"}, {"IPM21", "1,000"}, {"ipm25", "82"},
            {"ipm27", "1,242"}, {"IPH1", "695"}, {"IPH3", "1,855"},
            {"IPG12", "1,257"}, {"ipm28", "1,518"}, {"IPH4", "2,775"}};
        // On a mismatch, the message gives the label name and both values.
        for (const auto& [name, value] : labels)
            QVERIFY2(l.value(name) == value, qPrintable(name + ": " + l.value(name) + " != " + value));
    }

    void firstDayOfMonthAndEmptyPrint()
    {
        TestDb db;
        office();
        // On the first day of the month the day and month figures cover the same span.
        const Figures f = compute("2024-05-01", "Q");
        const ReportJob job = dailyPerformanceJob(f);
        QCOMPARE(job.labels.value("nu_m"), QString("0"));
        QCOMPARE(job.labels.value("PM4"), QString("110"));
        // A print before any date was chosen: zeros and no date.
        const ReportJob empty = dailyPerformanceJob(Figures());
        QCOMPARE(empty.labels.value("ilja1"), QString());
        QCOMPARE(empty.labels.value("yul_h"), QString("0.0"));
        QCOMPARE(empty.labels.value("IPH4"), QString("0"));
    }

    void windowComputesOnEnterAndKeepsFiguresOnFailure()
    {
        TestDb db;
        office();
        session().SessionLevel = "Q";
        // The window starts at zeros and computes only when Enter is pressed in the date field.
        Tilyoungupsiljec_f w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* date = w.findChild<Field*>("edt_date");
        auto box = [&](const char* name) { return w.findChild<QLineEdit*>(name)->text(); };
        QCOMPARE(box("P1"), QString("0.00"));
        date->setFocus();
        date->setValue("2024-05-10");
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(box("P1"), QString("10.00"));
        QCOMPARE(box("PM4"), QString("1,210"));
        QCOMPARE(box("PH5"), QString("28.00"));
        QCOMPARE(box("IPM21"), QString("1,000"));
        QCOMPARE(box("ipm26"), QString("142"));
        QCOMPARE(box("IPG12"), QString("1,257"));
        QCOMPARE(box("IPH4"), QString("2,775"));

        // A failing computation leaves every figure of the day shown.
        Sql::exec("drop table yejung");
        // With the target table dropped, computing 2024-05-11 is expected to fail and show a
        // message.
        date->setValue("2024-05-11");
        QTest::keyClick(date, Qt::Key_Return);
        QVERIFY(!Messages::shownTexts().isEmpty());
        QCOMPARE(box("P1"), QString("10.00"));
        QCOMPARE(box("IPH4"), QString("2,775"));
        // The kept figures still belong to the last day that computed.
        QCOMPARE(w.figures().date, QString("2024-05-10"));
    }

    void commandLinePrintsEveryLabel()
    {
        TestDb db;
        office();
        QProcess cli;
        // Runs the report in a separate process at level P; ipm28 is then 918, the other
        // receivable of the P row, and the check accepts it with or without CSV quotes.
        cli.start(cliPath(), {"--database", db.path(), "report", "qr_youngup_siljec_f", "--date", "2024-05-10",
                              "--level", "P", "--format", "csv"});
        // Waits up to two minutes for the process to end.
        QVERIFY(cli.waitForFinished(120000));
        const QString out = QString::fromUtf8(cli.readAllStandardOutput());
        QVERIFY2(cli.exitCode() == 0, qPrintable(QString::fromUtf8(cli.readAllStandardError())));
        QVERIFY2(out.contains("ipm28,918") || out.contains("ipm28,\"918\""), qPrintable(out));
        QVERIFY2(out.contains("yul_m,0.0"), qPrintable(out));
        // 2024-02-30 is not a calendar date, so the run must end with a nonzero status.
        cli.start(cliPath(), {"--database", db.path(), "report", "qr_youngup_siljec_f", "--date", "2024-02-30",
                              "--format", "csv"});
        QVERIFY(cli.waitForFinished(120000));
        QVERIFY(cli.exitCode() != 0);
    }
};

QTEST_MAIN(TestPerformance)
#include "tst_performance.moc"
