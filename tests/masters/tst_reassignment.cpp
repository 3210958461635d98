/*
 * Tests reassignment, which moves every site and book row of one staff member to another. It
 * drives three entry points: the Reassignment::prepare and run functions, the Tghyun_job_f window
 * and the command-line tool. fixture seeds member 003 with two sites and rows in each book, member
 * 004 with one site, and rows that have no member. state() snapshots every table the move may
 * write, so refused requests, cancels and failures can be shown to leave the data unchanged. init
 * puts Messages into script mode, which records shown texts and answers questions from a queue;
 * cleanup stops it. Each test opens a fresh TestDb.
 */
#include "data/Session.h"
#include "data/Sql.h"
#include "masters/Reassignment.h"
#include "masters/Staff.h"
#include "masters/ui/Tghyun_job_f.h"
#include "support/TestDb.h"
#include "widgets/Field.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

// Member 003 (김영업) in charge of two sites and rows in every book, 004
// (이영업) of one site, and rows without a member.
void fixture()
{
    insertRow("youngup", {{"code", "003"}, {"man", "김영업"}});
    insertRow("youngup", {{"code", "004"}, {"man", "이영업"}});
    insertRow("r_hyunjang", {{"grcd", "A001"}, {"code", "001"}, {"man_code", "003"}, {"man_name", "김영업"}});
    // This site's man_name is an older copy that differs from the youngup name; the history check
    // later shows that the stored member name is written, not this copy.
    insertRow("r_hyunjang", {{"grcd", "B001"}, {"code", "000"}, {"man_code", "003"}, {"man_name", "옛이름"}});
    insertRow("r_hyunjang", {{"grcd", "A001"}, {"code", "002"}, {"man_code", "004"}, {"man_name", "이영업"}});
    // A site with an empty member; it must stay unassigned after the move.
    insertRow("r_hyunjang", {{"grcd", "C001"}, {"code", "001"}, {"man_code", ""}, {"man_name", ""}});
    // Each of the three master books gets one row for 003, one for 004 and one with no member.
    for (const char* book : {"r_mast", "tax_mast", "jo_mast"}) {
        insertRow(book, {{"ilja", "2024-03-02"}, {"seq", "01"}, {"man_code", "003"}, {"man_name", "김영업"}});
        insertRow(book, {{"ilja", "2024-03-02"}, {"seq", "02"}, {"man_code", "004"}, {"man_name", "이영업"}});
        insertRow(book, {{"ilja", "2024-03-02"}, {"seq", "03"}});
    }
    // In both deposit books, 003 has two rows on different days and one further row has no member.
    for (const char* book : {"r_ipkum", "tax_ipkum"}) {
        insertRow(book, {{"ilja", "2024-03-02"}, {"jun", "01"}, {"man_code", "003"}, {"man_name", "김영업"}});
        insertRow(book, {{"ilja", "2024-03-03"}, {"jun", "01"}, {"man_code", "003"}, {"man_name", "김영업"}});
        insertRow(book, {{"ilja", "2024-03-02"}, {"jun", "02"}});
    }
}

// Everything the reassignment may touch, to compare before and after.
QString state()
{
    // For each name-copy table, the rows are listed sorted by code and name, so the string does
    // not depend on physical row order. The row counts of the two history tables are added at the
    // end.
    QString out;
    for (const QString& t : Staff::nameCopies()) {
        const Rows r = Sql::select(
            QStringLiteral("select man_code, man_name from %1 order by man_code, man_name").arg(t));
        for (int i = 0; i < r.size(); ++i)
            out += t + ':' + r.text(i, "man_code") + '=' + r.text(i, "man_name") + '\n';
    }
    for (const char* t : {"hyun_status", "hyun_damdang"})
        out += QStringLiteral("%1:%2\n").arg(t).arg(Sql::scalar(QStringLiteral("select count(*) from %1").arg(t)).toInt());
    return out;
}

// Returns the single integer of a count query, with optional bind values.
int count(const QString& sql, const Sql::Binds& binds = {}) { return Sql::scalar(sql, binds).toInt(); }

} // namespace

class TestReassignment : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Kit::useApplicationFont(); }
    void init()
    {
        session().SessionSaup = "01";
        Messages::startScript();
    }
    void cleanup() { Messages::stopScript(); }

    void movesEverySiteAndBookRowWithHistory()
    {
        TestDb db;
        fixture();
        Reassignment::Plan plan;
        // prepare only counts: it fills plan and returns an empty string when the request is
        // valid.
        QCOMPARE(Reassignment::prepare("003", "004", "2024-04-01", &plan), QString());
        QCOMPARE(plan.oldName, QString("김영업"));
        // Two history rows, one for each site of 003.
        QCOMPARE(plan.history, 2);
        QCOMPARE(plan.tables.size(), 6);
        // 2 sites, plus 1 row in each of the 3 master books, plus 2 rows in each of the 2 deposit
        // books, gives 9.
        QCOMPARE(plan.total(), 2 + 3 + 2 * 2);
        // The nine rows still carry old names, which shows prepare wrote nothing.
        QCOMPARE(state().count("=김영업") + state().count("=옛이름"), 9); // counting changed nothing

        Reassignment::Plan done;
        // The fourth argument is the business place; it ends up in hyun_status.saup, as checked
        // below.
        QCOMPARE(Reassignment::run("003", "004", "2024-04-01", "01", &done), QString());
        QCOMPARE(done.total(), plan.total());
        for (const QString& t : Staff::nameCopies()) {
            // No table keeps a 003 row, and every 004 row carries 004's current name.
            QCOMPARE(count(QStringLiteral("select count(*) from %1 where man_code = '003'").arg(t)), 0);
            QCOMPARE(count(QStringLiteral("select count(*) from %1 where man_code = '004' and man_name <> '이영업'").arg(t)), 0);
        }
        // Unassigned rows stay unassigned.
        QCOMPARE(count("select count(*) from r_mast where coalesce(man_code, '') = ''"), 1);
        QCOMPARE(count("select count(*) from r_hyunjang where coalesce(man_code, '') = ''"), 1);
        // History: the old member until the date, the business place of the session.
        const Rows h = Sql::select("select saup, ilja, grcd, code, man_code, man_name from hyun_status order by grcd");
        QCOMPARE(h.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(h.text(i, "saup"), QString("01"));
            QCOMPARE(h.text(i, "ilja"), QString("2024-04-01"));
            QCOMPARE(h.text(i, "man_code"), QString("003"));
            QCOMPARE(h.text(i, "man_name"), QString("김영업")); // the stored name, not the site's copy
        }
        // Sorted by grcd, row 1 is the B001 site whose copy held the older name, yet it too
        // records the stored name.
        QCOMPARE(h.text(1, "grcd"), QString("B001"));
        // hyun_damdang gets one row per moved site; row 0 is the A001 site, now under 004 from the
        // reassignment date.
        const Rows l = Sql::select("select grcd, code, ilja, man_code, man_name from hyun_damdang order by grcd");
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.text(0, "man_code") + l.text(0, "man_name") + l.text(0, "ilja"), QString("004이영업2024-04-01"));
    }

    void refusesBadRequests_data()
    {
        QTest::addColumn<QString>("oldCode");
        QTest::addColumn<QString>("newCode");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        // Empty and unknown codes share one message per side.
        QTest::newRow("empty old") << "" << "004" << "2024-04-01" << Reassignment::MsgOldMissing;
        QTest::newRow("unknown old") << "009" << "004" << "2024-04-01" << Reassignment::MsgOldMissing;
        QTest::newRow("empty new") << "003" << "" << "2024-04-01" << Reassignment::MsgNewMissing;
        QTest::newRow("unknown new") << "003" << "777" << "2024-04-01" << Reassignment::MsgNewMissing;
        QTest::newRow("same member") << "003" << "003" << "2024-04-01" << Reassignment::MsgSameStaff;
        // 30 February does not exist, so the date is refused just like an empty one.
        QTest::newRow("impossible date") << "003" << "004" << "2024-02-30" << Reassignment::MsgBadDate;
        QTest::newRow("no date") << "003" << "004" << "" << Reassignment::MsgBadDate;
    }
    void refusesBadRequests()
    {
        QFETCH(QString, oldCode);
        QFETCH(QString, newCode);
        QFETCH(QString, date);
        QFETCH(QString, message);
        TestDb db;
        fixture();
        const QString before = state();
        Reassignment::Plan plan;
        // prepare and run validate the same way and return the same message; run is called without
        // a plan pointer.
        QCOMPARE(Reassignment::prepare(oldCode, newCode, date, &plan), message);
        QCOMPARE(Reassignment::run(oldCode, newCode, date, "01"), message);
        QCOMPARE(state(), before);
    }

    void failureHalfWayChangesNothing()
    {
        TestDb db;
        fixture();
        const QString before = state();
        // The fifth of the six updates fails.
        Sql::exec("create exception e_refused 'refused'");
        // A database exception raised by a before-update trigger makes every update of r_ipkum
        // fail.
        Sql::exec("create trigger r_ipkum_refuse for r_ipkum before update as begin exception e_refused; end");
        // run lets the DbError escape; the unchanged state then shows the earlier updates were
        // rolled back with it.
        QVERIFY_THROWS_EXCEPTION(DbError, Reassignment::run("003", "004", "2024-04-01", "01"));
        QCOMPARE(state(), before);
    }

    void windowAsksOnceThenMoves()
    {
        TestDb db;
        fixture();
        // The session company name becomes the window title.
        session().SessionCompanyName = "테스트레미콘";
        Tghyun_job_f w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QString("테스트레미콘"));
        auto* oldEdit = w.findChild<Field*>("edt_jun_man");
        auto* newEdit = w.findChild<Field*>("edt_hu_man");
        auto* date = w.findChild<Field*>("edt_ilja");
        // The date field starts at today.
        QCOMPARE(date->date(), QDate::currentDate());
        oldEdit->setFocus();
        QTest::keyClicks(oldEdit, "003");
        // Return in the old-member field looks up the member, shows the name in first_name and
        // moves focus to the new-member field.
        QTest::keyClick(oldEdit, Qt::Key_Return);
        QCOMPARE(w.findChild<QLabel*>("first_name")->text(), QString("김영업"));
        QVERIFY(newEdit->hasFocus());
        QTest::keyClicks(newEdit, "004");
        QTest::keyClick(newEdit, Qt::Key_Return);
        QCOMPARE(w.findChild<QLabel*>("next_name")->text(), QString("이영업"));
        date->setValue("2024-04-01");

        // Cancel at the question: nothing moves.
        const QString before = state();
        // The next question is answered with Cancel.
        Messages::queueAnswer(false);
        w.findChild<QPushButton*>("btn_change")->click();
        QCOMPARE(state(), before);
        QVERIFY(Messages::shownTexts().last().contains("변경하시겠습니까?"));
        // The confirmation text lists the books, each with its count of rows to move.
        QVERIFY(Messages::shownTexts().last().contains("\n  판매: 1건"));

        Messages::clearShown();
        Messages::queueAnswer(true);
        w.findChild<QPushButton*>("btn_change")->click();
        // A confirmed move shows MsgDone, writes the rows and the history, and closes the window.
        QCOMPARE(Messages::shownTexts().last(), Reassignment::MsgDone);
        QCOMPARE(count("select count(*) from r_mast where man_code = '004'"), 2);
        QCOMPARE(count("select count(*) from hyun_status where ilja = '2024-04-01'"), 2);
        QVERIFY(!w.isVisible());
    }

    void windowRefusesTheSameMember()
    {
        TestDb db;
        fixture();
        Tghyun_job_f w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // setValue fills the fields without the Return lookups; the button still refuses two equal
        // codes, showing MsgSameStaff and nothing else.
        w.findChild<Field*>("edt_jun_man")->setValue("003");
        w.findChild<Field*>("edt_hu_man")->setValue("003");
        const QString before = state();
        w.findChild<QPushButton*>("btn_change")->click();
        QCOMPARE(Messages::shownTexts(), QStringList{Reassignment::MsgSameStaff});
        QCOMPARE(state(), before);
    }

    void commandLineCountsThenMoves()
    {
        TestDb db;
        fixture();
        // Starts the tool on the test database with the reassign-staff command. It returns -1 if
        // the tool has not finished after 120 seconds; otherwise it returns the exit code and
        // stores the combined stdout and stderr in out.
        auto run = [&](const QStringList& args, QString* out) {
            QProcess cli;
            cli.start(cliPath(), QStringList{"--database", db.path(), "reassign-staff"} + args);
            if (!cli.waitForFinished(120000))
                return -1;
            *out = QString::fromUtf8(cli.readAllStandardOutput() + cli.readAllStandardError());
            return cli.exitCode();
        };
        // Fails with a readable message when cliPath() is empty, rather than starting an empty
        // program.
        QVERIFY2(!cliPath().isEmpty(), "VARER_CLI does not name varer-cli");
        QString out;
        // Without --yes the tool only reports "table,count" lines and exits 0; the check below
        // shows nothing moved.
        QCOMPARE(run({"003", "004", "--date", "2024-04-01"}, &out), 0);
        QVERIFY2(out.contains("r_mast,1\n") && out.contains("r_ipkum,2\n") && out.contains("hyun_status,2\n"),
                 qPrintable(out));
        QCOMPARE(count("select count(*) from r_mast where man_code = '003'"), 1);
        // A missing old code or month 13 gives a non-zero exit even with --yes, and again nothing
        // moves.
        QVERIFY(run({"", "004", "--date", "2024-04-01", "--yes"}, &out) != 0);
        QVERIFY(run({"003", "004", "--date", "2024-13-01", "--yes"}, &out) != 0);
        QCOMPARE(count("select count(*) from r_mast where man_code = '003'"), 1);
        // With --yes the move is done and a one-line summary of old and new member is printed
        // first.
        QCOMPARE(run({"003", "004", "--date", "2024-04-01", "--yes"}, &out), 0);
        QVERIFY2(out.startsWith("moved 003 김영업 -> 004 이영업"), qPrintable(out));
        QCOMPARE(count("select count(*) from r_mast where man_code = '003'"), 0);
        QCOMPARE(count("select count(*) from hyun_status"), 2);
    }
};

QTEST_MAIN(TestReassignment)
#include "tst_reassignment.moc"
