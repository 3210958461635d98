/*
 * Tests sales targets per staff member and per business place. It covers the Targets calculations,
 * saving with insert-or-update, the three target windows and the month report on the command line.
 * office() builds the data: staff, March 2024 sales in r_mast at 110 per m3, deposits in r_ipkum,
 * one staff target in damdang and the public place line in yejung. init fixes the business place
 * to "01" with an empty level, and every expected figure below is derived from office(). Deposits
 * in lee never count as collected.
 */
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/Targets.h"
#include "receivables/ui/TargetWindows.h"
#include "support/TestDb.h"
#include "widgets/Field.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace Targets;

namespace {

void sale(const QString& day, const QString& man, const QVariant& kawnSa, double m3)
{
    // Numbers the rows of each day from 01 by counting those already stored, so the second sale on
    // 2024-03-07 gets seq "02". hap is always 110 per m3.
    const int n = Sql::scalar("select count(*) from r_mast where ilja = ?", {day}).toInt() + 1;
    insertRow("r_mast", {{"ilja", day}, {"ul", day.left(7)}, {"yun", day.left(4)},
                         {"seq", QString("%1").arg(n, 2, 10, QChar('0'))}, {"man_code", man}, {"kawn_sa", kawnSa},
                         {"m3", m3}, {"hap", 110 * m3}});
}

void deposit(const QString& day, const QString& man, const QString& kawnSa, double hyun, double au, double lee)
{
    // Deposits are numbered per day the same way, in jun.
    const int n = Sql::scalar("select count(*) from r_ipkum where ilja = ?", {day}).toInt() + 1;
    insertRow("r_ipkum", {{"ilja", day}, {"ul", day.left(7)}, {"yun", day.left(4)},
                          {"jun", QString("%1").arg(n, 2, 10, QChar('0'))}, {"man_code", man}, {"kawn_sa", kawnSa},
                          {"hyun", hyun}, {"au", au}, {"lee", lee}});
}

// Staff 003 and 004 (and 100, 101); March 2024 sales of 003 to class S,
// T and K customers and of 004 to an empty class, deposits with lee; April
// only lee. Targets: 003 for March; the business place's public line only
// for March.
void office()
{
    for (const auto& [code, man] : QList<QPair<QString, QString>>{
             {"003", "김영업"}, {"004", "이영업"}, {"100", "관급"}, {"101", "기타"}})
        insertRow("youngup", {{"code", code}, {"man", man}});
    sale("2024-03-05", "003", "S", 10);
    sale("2024-03-06", "003", "T", 5);
    sale("2024-03-07", "003", "K", 2);
    // A null kawn_sa gives this sale an empty class.
    sale("2024-03-07", "004", QVariant(), 1);
    sale("2024-02-07", "003", "S", 50);
    // The 999 in lee lets the tests show that lee is left out of collections.
    deposit("2024-03-08", "003", "S", 500, 100, 999);
    deposit("2024-03-09", "003", "K", 30, 0, 0);
    deposit("2024-04-01", "003", "S", 0, 0, 5000);
    // The only staff target: 003 for March, with m3 100, kum 2000 and pankum 3000.
    insertRow("damdang", {{"saup", "01"}, {"ilja", "2024-03"}, {"man_code", "003"}, {"m3", 100.0}, {"kum", 2000.0},
                          {"pankum", 3000.0}});
    // The public (K) line for March; there is deliberately no private (S) line.
    insertRow("yejung", {{"saup", "01"}, {"ilja", "2024-03"}, {"gubun", "K"}, {"m3", 4.0}, {"kum", 0.0},
                         {"pankum", 440.0}});
}

} // namespace

class TestTargets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Kit::useApplicationFont(); }
    void init()
    {
        Messages::startScript();
        session().SessionSaup = "01";
        session().SessionLevel = QString();
    }
    void cleanup() { Messages::stopScript(); }

    // March for 003: Q sees 10 + 5 + 2 = 17 m3, P drops class T for 17 - 5 = 12, and R keeps only
    // T for 5. Collections are 500 + 100 + 30 = 630 from the S and K deposits, and 0 under R.
    void staffYearByLevel_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<double>("m3");
        QTest::addColumn<double>("kum");
        QTest::newRow("Q") << "Q" << 17.0 << 630.0;
        QTest::newRow("P hides T") << "P" << 12.0 << 630.0;
        QTest::newRow("R only T") << "R" << 5.0 << 0.0;
    }
    void staffYearByLevel()
    {
        QFETCH(QString, level);
        QFETCH(double, m3);
        QFETCH(double, kum);
        TestDb db;
        office();
        const QList<StaffMonth> year = staffYear("003", 2024, level);
        QCOMPARE(year.size(), 12);
        QCOMPARE(year[2].month, QString("03"));
        const Figures& march = year[2].f;
        QCOMPARE(march.yem3, 100.0);
        QCOMPARE(march.yekum, 2000.0);
        QCOMPARE(march.yepankum, 3000.0);
        QCOMPARE(march.m3, m3);
        QCOMPARE(march.pankum, 110 * m3);
        QCOMPARE(march.kum, kum); // lee is not collected
        // ul1 and ul2 are percentages of target: 17 / 100 × 100 = 17, and kum / 2000 × 100 = kum /
        // 20, e.g. 630 / 20 = 31.5.
        QCOMPARE(march.ul1(), m3);
        QCOMPARE(march.ul2(), kum / 20);
        // April: only lee, no target: nothing collected, percentages 0.
        QCOMPARE(year[3].f.kum, 0.0);
        QCOMPARE(year[3].f.ul1() + year[3].f.ul2() + year[3].f.ul3(), 0.0);
        // February's 50 m3 sale is class S, so it is hidden only under R.
        QCOMPARE(year[1].f.m3, level == "R" ? 0.0 : 50.0);
    }

    void staffMonthListsCodesUpTo100()
    {
        TestDb db;
        office();
        // Code 101 is left out while 100 stays, even though 100 has no sales.
        const QList<StaffRow> rows = staffMonth("2024-03", "Q");
        QStringList codes;
        for (const StaffRow& r : rows)
            codes << r.code;
        QCOMPARE(codes, QStringList({"003", "004", "100"}));
        QCOMPARE(rows[0].f.m3, 17.0);
        QCOMPARE(rows[1].name, QString("이영업"));
        // 004 has sales but no target, so yem3 is 0 and ul1 gives 0 rather than dividing by zero.
        QCOMPARE(rows[1].f.m3, 1.0); // an empty class counts
        QCOMPARE(rows[1].f.yem3, 0.0);
        QCOMPARE(rows[1].f.ul1(), 0.0);
    }

    void savesInsertAndUpdate()
    {
        TestDb db;
        office();
        QVERIFY(!staffTargetExists("004", "2024-03"));
        // The first save inserts the row; the second updates the same row, so exactly one row
        // holds the later values.
        saveStaffTarget("01", "004", "2024-03", 10, 20, 30);
        QVERIFY(staffTargetExists("004", "2024-03"));
        saveStaffTarget("01", "004", "2024-03", 11, 21, 31);
        const Rows r = Sql::select("select saup, m3, kum, pankum from damdang where man_code = '004'");
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.text(0, "saup") + "/" + QString::number(r.number(0, "m3")) + "/" + QString::number(r.number(0, "kum"))
                     + "/" + QString::number(r.number(0, "pankum")),
                 QString("01/11/21/31"));

        // The business place: March has only its public line; saving
        // inserts the missing private line and updates the public one.
        Figures k, s;
        k.yem3 = 5;
        s.yem3 = 7;
        s.yekum = 700;
        // k is the public line (gubun K), which already exists and is updated; s is the private
        // line (gubun S), which is missing and is inserted.
        savePlaceTargets("01", "2024-03", k, s);
        QCOMPARE(Sql::scalar("select count(*) from yejung where ilja = '2024-03'").toInt(), 2);
        QCOMPARE(Sql::scalar("select m3 from yejung where ilja = '2024-03' and gubun = 'K'").toDouble(), 5.0);
        QCOMPARE(Sql::scalar("select kum from yejung where ilja = '2024-03' and gubun = 'S'").toDouble(), 700.0);
    }

    void placeYearSplitsPublicAndOthers()
    {
        TestDb db;
        office();
        // March under P. The public line has m3 2 from the K sale against a target of 4, so ul1 =
        // 50, and kum 30 from the K deposit. The private line has 10 (S) + 1 (empty class) = 11 m3
        // and 500 + 100 = 600 collected, with no target.
        const QList<PlaceMonth> year = placeYear(2024, "P");
        QCOMPARE(year.size(), 12);
        const PlaceMonth& march = year[2];
        QCOMPARE(march.k.yem3, 4.0);
        QCOMPARE(march.k.m3, 2.0);
        QCOMPARE(march.k.ul1(), 50.0);
        QCOMPARE(march.k.kum, 30.0);
        QCOMPARE(march.s.yem3, 0.0); // no private line
        QCOMPARE(march.s.m3, 11.0);  // class T hidden by P, the empty class kept
        QCOMPARE(march.s.kum, 600.0);
        QCOMPARE(march.s.ul1(), 0.0);
    }

    void staffWindowEntersAndSavesTargets()
    {
        TestDb db;
        office();
        Tdamdang_f w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* year = w.findChild<QSpinBox*>("yunl");
        QCOMPARE(year->value(), QDate::currentDate().year());
        year->setValue(2024);
        auto* hy01 = w.findChild<Field*>("hy01");
        // The staff field stays disabled until edit mode is turned on.
        QVERIFY(!hy01->isEnabled());
        w.findChild<QPushButton*>("btn_edit")->click();
        QVERIFY(hy01->isEnabled());
        QTest::keyClicks(hy01, "003");
        QTest::keyClick(hy01, Qt::Key_Return);
        QCOMPARE(w.findChild<QLabel*>("hy02")->text(), QString("김영업"));
        GridModel* rows = w.grid()->rows();
        QCOMPARE(rows->size(), 12);
        QCOMPARE(rows->number(2, "yem3"), 100.0);
        QCOMPARE(rows->number(2, "m3"), 17.0);
        // The footer shows the sum of the twelve month targets, here only March's 100.
        QCOMPARE(w.grid()->totalText("yem3"), QString("100.00"));

        // March exists: the question, Cancel keeps it.
        w.grid()->setCurrentRecord(2, "yem3");
        rows->setValue(2, "yem3", 120.0);
        Messages::queueAnswer(false);
        w.findChild<QPushButton*>("btn_save")->click();
        QCOMPARE(Messages::shownTexts(), QStringList{MsgAskUpdate});
        QCOMPARE(Sql::scalar("select m3 from damdang where ilja = '2024-03' and man_code = '003'").toDouble(), 100.0);
        Messages::queueAnswer(true);
        w.findChild<QPushButton*>("btn_save")->click();
        QCOMPARE(Sql::scalar("select m3 from damdang where ilja = '2024-03' and man_code = '003'").toDouble(), 120.0);
        QVERIFY(!hy01->isEnabled());

        // May has no row: stored without a question.
        Messages::clearShown();
        // May has no stored row, so saving inserts it without a question and the grid keeps the
        // entered values.
        w.grid()->setCurrentRecord(4, "yem3");
        rows->setValue(4, "yem3", 50.0);
        rows->setValue(4, "yekum", 500.0);
        w.findChild<QPushButton*>("btn_save")->click();
        QVERIFY(Messages::shownTexts().isEmpty());
        QCOMPARE(Sql::scalar("select kum from damdang where ilja = '2024-05' and man_code = '003'").toDouble(), 500.0);
        QCOMPARE(w.grid()->rows()->number(4, "yekum"), 500.0);
    }

    void monthWindowAndCommandLine()
    {
        TestDb db;
        office();
        Tdamdang_ul_f w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.findChild<QSpinBox*>("yunl")->setValue(2024);
        // Index 2 is March, as the 17 in the first row shows.
        w.findChild<QComboBox*>("ul")->setCurrentIndex(2);
        w.findChild<QPushButton*>("btn_find")->click();
        QCOMPARE(w.grid()->rows()->size(), 3);
        QCOMPARE(w.grid()->rows()->number(0, "ul1"), 17.0);
        // The footer shows 17 + 1 = 18 m3 over the three listed staff.
        QCOMPARE(w.grid()->totalText("m3"), QString("18.00"));

        QProcess cli;
        // Runs the month report as CSV for March under level P. It must exit with 0, list 003 with
        // the month caption, and leave out code 101.
        cli.start(cliPath(), {"--database", db.path(), "report", "qr_damdang_ul_f", "--month", "2024-03", "--level",
                              "P", "--format", "csv"});
        QVERIFY(cli.waitForFinished(120000));
        const QString out = QString::fromUtf8(cli.readAllStandardOutput());
        QVERIFY2(cli.exitCode() == 0, qPrintable(QString::fromUtf8(cli.readAllStandardError())));
        QVERIFY2(out.contains("003,김영업,"), qPrintable(out));
        QVERIFY2(out.contains("2024 / 03월분"), qPrintable(out));
        QVERIFY2(!out.contains("101,"), qPrintable(out));
    }

    void placeWindowSavesBothLines()
    {
        TestDb db;
        office();
        Tcust_yejung_f w;
        // The year is set before show, and the grid fills afterwards, so the row count is awaited
        // with QTRY.
        w.findChild<QSpinBox*>("yunl")->setValue(2024);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(w.grid()->rows()->size(), 12);
        QVERIFY(!w.grid()->isEnabled());
        QCOMPARE(w.grid()->rows()->number(2, "k_yem3"), 4.0);
        w.findChild<QPushButton*>("btn_edit")->click();
        QVERIFY(w.grid()->isEnabled());
        w.grid()->setCurrentRecord(2, "k_yem3");
        w.grid()->rows()->setValue(2, "s_yem3", 9.0);
        w.findChild<QPushButton*>("btn_save")->click();
        // Saving writes both lines: the edited private line becomes 9 and the public line keeps 4.
        QCOMPARE(Sql::scalar("select m3 from yejung where ilja = '2024-03' and gubun = 'S'").toDouble(), 9.0);
        QCOMPARE(Sql::scalar("select m3 from yejung where ilja = '2024-03' and gubun = 'K'").toDouble(), 4.0);
        QCOMPARE(w.grid()->rows()->number(2, "s_yem3"), 9.0);
    }
};

QTEST_MAIN(TestTargets)
#include "tst_targets.moc"
