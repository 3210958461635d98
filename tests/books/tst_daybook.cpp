#include "books/DayBook.h"
#include "books/DepositBook.h"
#include "books/SalesBook.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "support/TestDb.h"

#include <QTest>

namespace {

const QString Day = "2024-03-05";

// A small day book of deposits (its rows are r_ipkum's), with or without history.
DayBook deposits(bool history = true)
{
    return DayBook({"r_ipkum", "jun", history ? "rd_ipkum" : "", "r_ipkum"});
}

void store(const QString& ilja, const QString& jun, double hyun = 1, const QString& okno = {})
{
    insertRow("r_ipkum", {{"ilja", ilja}, {"ul", ilja.left(7)}, {"yun", ilja.left(4)}, {"jun", jun},
                          {"grcd", "A001"}, {"code", "001"}, {"kawn_sa", "S"}, {"hyun", hyun}, {"okno", okno}});
}

// The insert and history hooks of a save of one row, as a book writes them.
DayBook::Save saveOf(const DayBook& book, const QString& jun, double hyun, QStringList& log)
{
    return {.ilja = Day,
            .number = jun,
            .check = {},
            .archiveEdited = [&book, &log, jun] {
                log << "history:" + jun;
                book.archive("ilja, jun", {Day, jun}, "E", "정정");
            },
            .archiveReplaced = [&book, &log](const Rows& stored) {
                log << "replaced:" + stored.text(0, "hyun");
                book.archive("ilja, jun, hyun", {Day, stored.text(0, "jun"), stored.number(0, "hyun")}, "E", "덮어씀");
            },
            .insert = [&log, jun, hyun] {
                log << "insert:" + jun;
                store(Day, jun, hyun);
            }};
}

int count(const QString& sql) { return Sql::scalar(sql).toInt(); }

} // namespace

class TestDayBook : public QObject {
    Q_OBJECT
private slots:
    // Numbers compare as numbers ("10" after "9"), stray texts are passed
    // over, and no number is given after "99".
    void numbering_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty day") << QStringList{} << "01";
        QTest::newRow("by value, not as text") << QStringList{"9", "10", "02"} << "11";
        QTest::newRow("stray text passed over") << QStringList{"A0", "07"} << "08";
        QTest::newRow("day full") << QStringList{"98", "99"} << "";
    }
    void numbering()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        TestDb db;
        for (const QString& jun : stored)
            store(Day, jun);
        store("2024-03-06", "50"); // another day counts for nothing
        QCOMPARE(deposits().nextNumber(Day), next);
    }

    // "결재" locks the day and every day before it; "미결" reopens that day only.
    void approval()
    {
        TestDb db;
        store("2024-03-01", "01");
        store(Day, "01");
        store("2024-03-09", "01");
        const DayBook book = deposits();
        QCOMPARE(book.approvalState(Day), DayBook::Open);
        QCOMPARE(book.approvalState("2024-03-20"), DayBook::Open); // no rows at all
        book.setApproval(Day, DayBook::Approved);
        QVERIFY(book.dayApproved("2024-03-01"));
        QVERIFY(book.dayApproved(Day));
        QVERIFY(!book.dayApproved("2024-03-09"));
        book.setApproval(Day, DayBook::Open);
        QVERIFY(!book.dayApproved(Day));
        QVERIFY(book.dayApproved("2024-03-01"));

        // The mark lives in the approval table, whatever the book.
        const DayBook tax({"tax_ipkum", "jun", "rd_ipkum", "r_ipkum"});
        QVERIFY(tax.dayApproved("2024-03-01"));
        QCOMPARE(tax.save({.ilja = "2024-03-01", .number = "01", .insert = [] { QFAIL("written"); }}),
                 DayResult::DayApproved);
    }

    // The write flow: history before a change, RowExists for a new row on a
    // stored number unless it replaces it, a refusal of the check writes
    // nothing, and books without history write none.
    void saveFlow()
    {
        TestDb db;
        store(Day, "01", 100);
        const DayBook book = deposits();
        QStringList log;

        DayBook::Save s = saveOf(book, "01", 200, log);
        QCOMPARE(book.save(s), DayResult::RowExists);
        QCOMPARE(log, QStringList());
        s.replaceExisting = true;
        QCOMPARE(book.save(s), DayResult::Saved);
        QCOMPARE(log, (QStringList{"replaced:100", "insert:01"}));
        QCOMPARE(Sql::scalar("select hyun from r_ipkum where jun = '01'").toDouble(), 200.0);
        QCOMPARE(Sql::scalar("select why from rd_ipkum").toString(), QString("덮어씀"));

        log.clear();
        s = saveOf(book, "01", 300, log);
        s.edit = true;
        QCOMPARE(book.save(s), DayResult::Saved);
        QCOMPARE(log, (QStringList{"history:01", "insert:01"}));
        QCOMPARE(count("select count(*) from r_ipkum"), 1);
        QCOMPARE(count("select count(*) from rd_ipkum where status = 'E'"), 2);

        log.clear();
        s.check = [](const Rows& stored) {
            return stored.number(0, "hyun") == 300 ? DayResult::NoReceivable : DayResult::Saved;
        };
        QCOMPARE(book.save(s), DayResult::NoReceivable);
        QCOMPARE(log, QStringList());

        const DayBook plain = deposits(false);
        s = saveOf(plain, "01", 400, log);
        s.edit = true;
        QCOMPARE(plain.save(s), DayResult::Saved);
        QCOMPARE(log, QStringList{"insert:01"});
        QCOMPARE(count("select count(*) from rd_ipkum"), 2);
        QCOMPARE(count("select count(*) from r_ipkum"), 1);
    }

    // A failed insert takes the history row and the deletion back with it.
    void failedSaveWritesNothing()
    {
        TestDb db;
        store(Day, "01", 100);
        const DayBook book = deposits();
        QStringList log;
        DayBook::Save s = saveOf(book, "01", 200, log);
        s.edit = true;
        s.insert = [] { Sql::exec("insert into r_ipkum (ilja) values (?)", {QString(11, u'9')}); };
        QVERIFY_THROWS_EXCEPTION(DbError, book.save(s));
        QCOMPARE(Sql::scalar("select hyun from r_ipkum").toDouble(), 100.0);
        QCOMPARE(count("select count(*) from rd_ipkum"), 0);
    }

    // A row another station deleted a moment ago: nothing to delete, and no
    // history row for it, in both kinds of book.
    void deletingARowNoLongerStored()
    {
        TestDb db;
        session().SessionUser = "김과장";
        SalesRow sale;
        sale.ilja = Day;
        sale.seq = "01";
        QCOMPARE(SalesBook(0).remove(sale, {"중복", 1, 1}), DayResult::NotStored);
        DepositRow deposit;
        deposit.ilja = Day;
        deposit.jun = "01";
        QCOMPARE(DepositBook(0).remove(deposit, {"중복", {}}), DayResult::NotStored);
        QCOMPARE(count("select count(*) from rd_mast"), 0);
        QCOMPARE(count("select count(*) from rd_ipkum"), 0);
        QCOMPARE(SalesBook::message(DayResult::NotStored), QString("삭제할 자료가 없습니다."));

        store(Day, "01", 5);
        bool checked = false;
        QCOMPARE(deposits().remove(Day, "01", [&](const Rows& stored) {
                     checked = stored.number(0, "hyun") == 5;
                     return DayResult::TaxLocked;
                 }, [] { QFAIL("archived"); }),
                 DayResult::TaxLocked);
        QVERIFY(checked);
        QCOMPARE(count("select count(*) from r_ipkum"), 1);
    }
};

QTEST_GUILESS_MAIN(TestDayBook)
#include "tst_daybook.moc"
