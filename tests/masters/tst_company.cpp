/*
 * Tests Company::save and Company::read on the single business place row in enrol, and the
 * IsoNumbers functions on the iso table. A save writes the session fields too, and a failed save
 * leaves the row and the session as they were. Each IsoNumbers call returns an empty string on
 * success or one of its messages.
 */
#include "data/Session.h"
#include "data/Sql.h"
#include "masters/Company.h"
#include "support/TestDb.h"

#include <QTest>

namespace {

// A complete place with a lower-case saup; only the name varies between saves.
Company::Place place(const QString& name)
{
    return {"hb", name, "한상훈", "제조업", "레미콘", "124-81-56237", "조달청 제2024-0318호", "445-911",
            "경기도 화성시 팔탄면 노하리 312", "031-354-2100", "031-354-2109", "레미콘",
            "농협 301-0123-4567-81 (주)한빛레미콘"};
}

int count(const QString& sql) { return Sql::scalar(sql).toInt(); }

} // namespace

class TestCompany : public QObject {
    Q_OBJECT
private slots:
    void saveReplacesTheRowAndTheSession()
    {
        TestDb db;
        session().loadCompany();
        QCOMPARE(Company::read().name, QString()); // no row yet: all empty
        Company::save(place("(주)한빛레미콘"));
        // Quote, percent and underscore in the name are stored and read back unchanged.
        Company::save(place("O'한빛%_레미콘"));
        QCOMPARE(count("select count(*) from enrol"), 1);
        const Company::Place p = Company::read();
        QCOMPARE(p.saup, QString("HB")); // typed lower case, stored upper case
        QCOMPARE(p.name, QString("O'한빛%_레미콘"));
        QCOMPARE(p.gaeyak + p.address + p.japum, QString("조달청 제2024-0318호경기도 화성시 팔탄면 노하리 312레미콘"));
        QCOMPARE(p.bankAccount, QString("농협 301-0123-4567-81 (주)한빛레미콘"));
        QCOMPARE(session().SessionSaup + session().SessionCompanyName + session().SessionJapum,
                 QString("HBO'한빛%_레미콘레미콘"));
    }

    void failedSaveKeepsTheOldRow()
    {
        TestDb db;
        Company::save(place("(주)한빛레미콘"));
        Sql::exec("create exception e_forced 'forced failure'");
        // The trigger makes every insert into enrol raise, so the save fails, while the earlier
        // row and the session name stay.
        Sql::exec("create trigger t_forced for enrol before insert as begin exception e_forced; end");
        QVERIFY_THROWS_EXCEPTION(DbError, Company::save(place("새이름")));
        QCOMPARE(count("select count(*) from enrol"), 1);
        QCOMPARE(Company::read().name, QString("(주)한빛레미콘"));
        QCOMPARE(session().SessionCompanyName, QString("(주)한빛레미콘"));
    }

    void isoDocuments()
    {
        using namespace IsoNumbers;
        TestDb db;
        QCOMPARE(insert({"1", "출하 예정표", "hb-qp-0701"}), QString());
        QCOMPARE(Sql::scalar("select num from iso where code = 1").toString(), QString("HB-QP-0701"));
        // Clear messages, never the database's error.
        for (const char* bad : {"", "1.5", "A1", "12345678901"})
            QCOMPARE(insert({bad, "x", "x"}), MsgBadCode);
        // With its space, " 1" still counts as the taken code 1.
        QCOMPARE(insert({" 1", "다른 문서", "X"}), MsgCodeTaken);
        QCOMPARE(insert({"0", "O'일보%_", "QP-0"}), QString());
        QCOMPARE(update({"0", "일일 판매 일보", "qp-1"}), QString());
        const Rows r = list();
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.text(0, "code") + r.text(0, "name") + r.text(0, "num"), QString("0일일 판매 일보QP-1"));
        QCOMPARE(remove(0), QString());
        // Once the row is gone, remove and update both return MsgGone.
        QCOMPARE(remove(0), MsgGone);
        QCOMPARE(update({"0", "x", "x"}), MsgGone);
        QCOMPARE(count("select count(*) from iso"), 1);
    }
};

QTEST_GUILESS_MAIN(TestCompany)
#include "tst_company.moc"
