/*
 * Checks the Staff master kept in youngup: insert, update, remove and proposeCode. Above all it
 * checks a rename, which copies the new name into every table that nameCopies() lists and reports
 * how many rows it rewrote. bookFixture seeds members 003 and 004 across those tables, plus one
 * rd_mast history row. names() snapshots all those tables, the history and youngup as one string,
 * so the state after a failed rename can be compared with the state before it. Refusals come back
 * as message constants.
 */
#include "data/Session.h"
#include "data/Sql.h"
#include "masters/Staff.h"
#include "support/TestDb.h"

#include <QTest>

using namespace Staff;

namespace {

// Rows of member 003 (old name 김영업, this year and an earlier one) and of
// member 004 in every table that copies the name, and a history row.
void bookFixture()
{
    insertRow("youngup", {{"code", "003"}, {"man", "김영업"}, {"pass", "123"}, {"man_status", Working}});
    insertRow("youngup", {{"code", "004"}, {"man", "이영업"}, {"pass", "456"}});
    insertRow("r_hyunjang", {{"grcd", "A001"}, {"code", "001"}, {"man_code", "003"}, {"man_name", "김영업"}});
    insertRow("r_hyunjang", {{"grcd", "A001"}, {"code", "002"}, {"man_code", "004"}, {"man_name", "이영업"}});
    for (const char* book : {"r_mast", "tax_mast", "jo_mast"}) {
        insertRow(book, {{"ilja", "2001-05-02"}, {"seq", "01"}, {"man_code", "003"}, {"man_name", "김영업"}});
        insertRow(book, {{"ilja", "2024-03-02"}, {"seq", "01"}, {"man_code", "003"}, {"man_name", "김영업"}});
        insertRow(book, {{"ilja", "2024-03-02"}, {"seq", "02"}, {"man_code", "004"}, {"man_name", "이영업"}});
    }
    for (const char* book : {"r_ipkum", "tax_ipkum"}) {
        insertRow(book, {{"ilja", "2001-05-02"}, {"jun", "01"}, {"man_code", "003"}, {"man_name", "김영업"}});
        insertRow(book, {{"ilja", "2024-03-02"}, {"jun", "02"}, {"man_code", "004"}, {"man_name", "이영업"}});
    }
    insertRow("rd_mast", {{"ilja", "2024-03-02"}, {"seq", "01"}, {"man_code", "003"}, {"man_name", "김영업"},
                          {"status", "E"}});
}

// Every name copy of the fixture, to compare before and after.
QString names()
{
    QString out;
    // rd_mast is added so the snapshot also shows whether history rows keep their old name.
    for (const QString& t : nameCopies() + QStringList{"rd_mast"}) {
        const Rows r = Sql::select(QStringLiteral("select man_code, man_name from %1 order by man_code, man_name").arg(t));
        for (int i = 0; i < r.size(); ++i)
            out += t + ':' + r.text(i, "man_code") + '=' + r.text(i, "man_name") + '\n';
    }
    const Rows y = Sql::select("select code, man, pass, man_status from youngup order by code");
    for (int i = 0; i < y.size(); ++i)
        out += y.text(i, "code") + y.text(i, "man") + y.text(i, "pass") + y.text(i, "man_status") + '\n';
    return out;
}

int count(const QString& sql, const Sql::Binds& binds = {}) { return Sql::scalar(sql, binds).toInt(); }

} // namespace

class TestStaff : public QObject {
    Q_OBJECT
private slots:
    void init() { session().SessionSaup = "01"; }

    void renameReachesEveryCopy()
    {
        TestDb db;
        bookFixture();
        int rewritten = -1;
        // The quote, % and _ in the name must reach every copy unchanged.
        const QString name = "O'박%_영업";
        QCOMPARE(Staff::update({"003", name, "999", Left}, &rewritten), QString());
        QCOMPARE(rewritten, 1 + 3 * 2 + 2); // site, three sales books twice, two deposit books once
        for (const QString& t : nameCopies()) {
            // "is distinct from" also counts a null name as a mismatch.
            QVERIFY2(count(QStringLiteral("select count(*) from %1 where man_code = '003' and man_name is distinct from ?")
                               .arg(t),
                           {name}) == 0,
                     qPrintable(t));
            // Member 004's one row per table keeps its own name.
            QVERIFY2(count(QStringLiteral("select count(*) from %1 where man_code = '004' and man_name = '이영업'").arg(t)) == 1,
                     qPrintable(t));
        }
        // The history keeps the name the row had.
        QCOMPARE(Sql::scalar("select man_name from rd_mast").toString(), QString("김영업"));
        Member m;
        QVERIFY(read("003", &m));
        // The member row itself takes the new name, password and status.
        QCOMPARE(m.man + m.pass + m.status, name + "999" + Left);

        // Changing only the password rewrites no book row.
        QCOMPARE(Staff::update({"003", name, "111", Left}, &rewritten), QString());
        QCOMPARE(rewritten, 0);
    }

    void renameIsOneTransaction()
    {
        TestDb db;
        bookFixture();
        const QString before = names();
        // The fourth of the six copies fails.
        Sql::exec("create exception e_forced 'forced failure'");
        Sql::exec("create trigger t_forced for jo_mast before update as begin exception e_forced; end");
        // The trigger raises on the jo_mast update, so update throws DbError. names() is unchanged
        // afterwards, so the copies written before the failure, and the member row, were rolled
        // back too.
        QVERIFY_THROWS_EXCEPTION(DbError, Staff::update({"003", "박영업", "123", Working}));
        QCOMPARE(names(), before);
    }

    void refusedWrites()
    {
        TestDb db;
        insertRow("youngup", {{"code", "111"}, {"man", "결재"}, {"pass", "1111"}});
        insertRow("youngup", {{"code", "589"}, {"man", "정정"}, {"pass", "5890"}});
        insertRow("youngup", {{"code", "003"}, {"man", "김영업"}});
        // Nobody is stored or renamed without a name.
        QCOMPARE(insert({"005", "  ", "", ""}), MsgNameMissing);
        QCOMPARE(Staff::update({"003", "", "", ""}), MsgNameMissing);
        // An empty code gives MsgIncomplete and a non-digit code gives MsgBadCode. "3" is padded
        // to 003 and collides with the stored member.
        QCOMPARE(insert({"", "박영업", "", ""}), MsgIncomplete);
        QCOMPARE(insert({"1a", "박영업", "", ""}), MsgBadCode);
        QCOMPARE(insert({"3", "박영업", "", ""}), MsgCodeTaken);
        // The two password rows stay.
        QCOMPARE(Staff::remove("111"), MsgKeptRow);
        QCOMPARE(Staff::remove("589"), MsgKeptRow);
        QCOMPARE(count("select count(*) from youngup"), 3);
        // A member another station deleted meanwhile is reported.
        QCOMPARE(Staff::remove("003"), QString());
        // A second remove of the same code, and an update of it, find no row and return MsgGone.
        QCOMPARE(Staff::remove("003"), MsgGone);
        QCOMPARE(Staff::update({"003", "김영업", "", ""}), MsgGone);
        QCOMPARE(count("select count(*) from youngup where code = '003'"), 0);

        // A new member: code padded, the status as chosen (empty when none).
        QCOMPARE(insert({"7", "최영업", "12345", ""}), QString());
        Member m;
        QVERIFY(read("007", &m));
        QCOMPARE(m.man + "|" + m.pass + "|" + m.status, QString("최영업|12345|"));
    }

    void proposalFollowsTheShownMember()
    {
        TestDb db;
        for (const char* code : {"001", "002", "005", "111", "589"})
            insertRow("youngup", {{"code", code}, {"man", code}});
        // With no argument, the proposal is one past the highest code, 590. Given a shown code, it
        // is the next unused code after it, so 001 gives 003 because 002 is taken.
        QCOMPARE(proposeCode(), QString("590"));
        QCOMPARE(proposeCode("001"), QString("003"));
        QCOMPARE(proposeCode("005"), QString("006"));
        QCOMPARE(proposeCode("589"), QString("590"));
    }
};

QTEST_GUILESS_MAIN(TestStaff)
#include "tst_staff.moc"
