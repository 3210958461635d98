/*
 * Checks the Trucks master kept in car_code. It covers the vehicle code format and insert, update,
 * read and remove, with car_cust as the company list. It also checks the "trucks" report, which is
 * laid out in process and printed by the command-line tool, and both must give the same CSV bytes.
 * truck() builds a valid Truck whose company code 01 each test first inserts into car_cust, and
 * the refused saves are checked to write nothing.
 */
#include "data/Session.h"
#include "data/Sql.h"
#include "masters/Trucks.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportRegistry.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QTest>

using namespace Trucks;

namespace {

Truck truck(const QString& code, const QString& scode, const QString& name)
{
    // Starts at 6 m³ with company code 01. Slots then change single fields such as carco, gubun or
    // m3 to bring about each refusal.
    return {code, scode, name, 6, 12500, "01", "자사", "6루베", "0", "Y"};
}

} // namespace

class TestTrucks : public QObject {
    Q_OBJECT
private slots:
    void init() { session().SessionSaup = "01"; }

    void vehicleCodeMustBeComplete_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("complete");
        QTest::newRow("filled") << "72-4047-5" << true;
        QTest::newRow("untouched mask") << "--" << false;
        QTest::newRow("middle missing a digit") << "72-404-5" << false;
        QTest::newRow("last digit missing") << "72-4047-" << false;
        QTest::newRow("letters") << "7A-4047-5" << false;
        // The accepted shape is two digits, four digits and one digit separated by dashes. An
        // empty mask, a short group, letters or missing dashes all fail.
        QTest::newRow("no dashes") << "7240475" << false;
    }
    void vehicleCodeMustBeComplete()
    {
        QFETCH(QString, code);
        QFETCH(bool, complete);
        QCOMPARE(isCompleteCode(code), complete);
        // The database is opened after the format check, so the same case also shows insert
        // refusing with MsgBadCode and writing no row.
        TestDb db;
        insertRow("car_cust", {{"code", "01"}, {"name", "한빛운수"}});
        QCOMPARE(insert(truck(code, "7", "김기사")), complete ? QString() : MsgBadCode);
        QCOMPARE(Sql::scalar("select count(*) from car_code").toInt(), complete ? 1 : 0);
    }

    void registerChangeAndDelete()
    {
        TestDb db;
        insertRow("car_cust", {{"code", "01"}, {"name", "한빛운수"}});
        insertRow("car_cust", {{"code", "02"}, {"name", "대성물류"}});
        QCOMPARE(insert(truck("72-4047-5", "7", "O'김%_")), QString());
        // The short number is padded, the running values start as the shipping side expects.
        const Rows stored = Sql::select("select * from car_code");
        // "7" is padded to four digits as 0007, and saup takes the session office, 01.
        QCOMPARE(stored.text(0, "scode"), QString("0007"));
        QCOMPARE(stored.text(0, "name"), QString("O'김%_"));
        QCOMPARE(stored.text(0, "saup"), QString("01"));
        QCOMPARE(stored.text(0, "c_otime") + stored.text(0, "c_state"), QString("00:000"));
        QCOMPARE(stored.number(0, "c_msum") + stored.number(0, "c_dsum"), 0.0);
        QCOMPARE(feeClasses(), QStringList({"6루베"}));

        // Refused saves write nothing.
        QCOMPARE(insert(truck("72-4047-5", "8", "박기사")), MsgCodeTaken);
        QCOMPARE(insert(truck("72-4048-5", "8", "")), MsgIncomplete);
        Truck bad = truck("72-4049-5", "9", "이기사");
        bad.m3 = 6.5;
        QCOMPARE(insert(bad), MsgBadCapacity);
        bad.m3 = 6;
        bad.carco = "07";
        QCOMPARE(insert(bad), MsgNoCompany);
        bad.carco = NoCompany;
        bad.gubun = "8루베";
        QCOMPARE(insert(bad), QString());
        QCOMPARE(feeClasses(), QStringList({"6루베", "8루베"}));

        // A change rewrites the columns of the window and keeps the running values.
        Sql::exec("update car_code set c_msum = 3, c_state = '1' where code = '72-4047-5'");
        Truck t = truck("72-4047-5", "12", "최기사");
        t.carco = "02";
        t.sudang = "1";
        t.cBool = "N";
        t.company = "지입";
        QCOMPARE(update(t), QString());
        Truck back;
        QString companyName;
        QVERIFY(read("72-4047-5", &back, &companyName));
        QCOMPARE(back.scode + back.name + back.carco + back.sudang + back.cBool + back.company,
                 QString("0012최기사021N지입"));
        QCOMPARE(companyName, QString("대성물류"));
        QCOMPARE(Sql::scalar("select c_msum from car_code where code = '72-4047-5'").toDouble(), 3.0);
        QCOMPARE(Sql::scalar("select c_state from car_code where code = '72-4047-5'").toString(), QString("1"));

        // Deleting leaves the truck's loads and fees; a truck gone meanwhile is reported.
        insertRow("cholha", {{"o_carnum", "72-4047-5"}, {"o_date", "2024-03-02"}});
        insertRow("carprice", {{"ilja", "2024-03-02"}, {"seq", "001"}, {"car_num", "72-4047-5"}});
        QCOMPARE(Trucks::remove("72-4047-5"), QString());
        QVERIFY(!exists("72-4047-5"));
        // One load in cholha and one fee in carprice remain after the remove, so the sum stays 2.
        QCOMPARE(Sql::scalar("select count(*) from cholha").toInt() + Sql::scalar("select count(*) from carprice").toInt(), 2);
        QCOMPARE(Trucks::remove("72-4047-5"), MsgGone);
        QCOMPARE(update(t), MsgGone);
        QVERIFY(!exists("72-4047-5"));
    }

    void truckListReport()
    {
        TestDb db;
        insertRow("enrol", {{"saup", "01"}, {"name", "대성레미콘"}});
        const QList<QStringList> trucks = {{"85-9722-2", "9722", "강재훈", "6", "자사"},
                                           {"70-4288-1", "4288", "조,미경", "7", "지입"},
                                           {"78-7871-1", "7871", "오정숙", "8", "타사"}};
        for (const QStringList& t : trucks)
            insertRow("car_code", {{"code", t[0]}, {"scode", t[1]}, {"name", t[2]}, {"m3", t[3].toInt()},
                                   {"company", t[4]}});
        // Rows are numbered from 1, here ascending by both code and short number. The name with a
        // comma is quoted, and after a blank line the enrol company name follows as namel.
        const QByteArray expected = "NO,SCODE,NAME,M3,CODE,COMPANY\n"
                                    "1,4288,\"조,미경\",7,70-4288-1,지입\n"
                                    "2,7871,오정숙,8,78-7871-1,타사\n"
                                    "3,9722,강재훈,6,85-9722-2,자사\n"
                                    "\n"
                                    "namel,대성레미콘\n";
        session().loadCompany();
        const RegisteredReport* r = findReport("trucks");
        // The old report name Tqr_car_f1 resolves to the same registration.
        QVERIFY(r && r == findReport("Tqr_car_f1"));
        const ReportDocument doc = layoutReport(r->build({}));
        QCOMPARE(ReportExport::csv(doc), expected);
        QCOMPARE(doc.pageCount(), 1);

        QProcess cli;
        // The command-line tool, pointed at the same database file, must exit with 0 within 60
        // seconds and print the same CSV bytes.
        cli.start(cliPath(), {"--database", db.path(), "report", "trucks", "--format", "csv"});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(cli.readAllStandardOutput(), expected);
    }
};

QTEST_MAIN(TestTrucks)
#include "tst_trucks.moc"
