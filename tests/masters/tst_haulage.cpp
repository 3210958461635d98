/*
 * Tests the code tables for haulage companies (car_cust), distance prices (carry) and staff
 * (youngup). It covers which next code each table proposes, how a typed code is turned into its
 * stored form, and what insert, update and remove return. init sets the session business place to
 * "01" before every test, and company rows are stamped with that value. Each database test opens
 * its own TestDb, seeds rows with insertRow and reads results back through Sql::scalar or the
 * codes helper; codesAsStored calls only normalizeCode and opens no database.
 */
#include "data/Session.h"
#include "data/Sql.h"
#include "masters/Haulage.h"
#include "masters/Staff.h"
#include "support/TestDb.h"

#include <QTest>

using namespace MasterCodes;

namespace {

// Builds decimal strings from `from` to `to` inclusive, left-padded with zeros to `width` when
// width is positive. For example, numbers(1, 3, 2) gives 01, 02, 03, and width 0 gives 1, 2, 3.
// The list is empty when from > to.
QStringList numbers(int from, int to, int width)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << (width > 0 ? QString::number(i).rightJustified(width, '0') : QString::number(i));
    return out;
}

// Returns the code column in the order list() yields it, so each comparison also checks the
// table's listing order.
QStringList codes(const CodeTable& t)
{
    QStringList out;
    const Rows r = t.list();
    for (int i = 0; i < r.size(); ++i)
        out << r.text(i, "code");
    return out;
}

} // namespace

class TestHaulage : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function; companyRows later reads this "01" back from car_cust.saup.
    void init() { session().SessionSaup = "01"; }

    // Proposals come from the numeric maximum, for the staff codes too.
    void proposals_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("proposed");
        for (const QString t : {"car_cust", "carry", "youngup"}) {
            // Stored widths: two digits for car_cust, unpadded for carry and three digits for
            // youngup. The lambda formats a number the same way numbers() does, so code(10) is
            // "10", "10" and "010" respectively.
            const int w = t == "car_cust" ? 2 : t == "carry" ? 0 : 3;
            const auto code = [w](int n) { return w > 0 ? QString::number(n).rightJustified(w, '0') : QString::number(n); };
            // Prefixing the table name keeps the row names of the three loop passes distinct.
            const QByteArray tag = t.toLatin1() + ": ";
            QTest::newRow(tag + "empty") << t << QStringList() << code(1);
            QTest::newRow(tag + "1..9") << t << numbers(1, 9, w) << code(10);
            QTest::newRow(tag + "1..10") << t << numbers(1, 10, w) << code(11);
            // Stored {1, 3} proposes 4, not 2: the proposal is the numeric maximum plus one, and
            // gaps are not reused.
            QTest::newRow(tag + "a gap stays a gap") << t << QStringList{code(1), code(3)} << code(4);
        }
        // Once the maximum is the top value 99, the lowest free code is proposed instead: {02, 99}
        // gives 01.
        QTest::newRow("car_cust: 99 taken") << "car_cust" << QStringList{"02", "99"} << "01";
        // With every code from 01 to 99 stored, no code is left and the proposal is the empty
        // string.
        QTest::newRow("car_cust: every code taken") << "car_cust" << numbers(1, 99, 2) << "";
        QTest::newRow("carry: 999 taken") << "carry" << QStringList{"1", "999"} << "2";
        // The stored text "05" is read as the number 5, so the maximum is 5 and the proposal is 6
        // rather than a padded string.
        QTest::newRow("carry: a stored 05 counts as 5") << "carry" << QStringList{"05"} << "6";
        QTest::newRow("youngup: 999 taken") << "youngup" << QStringList{"999"} << "001";
    }
    void proposals()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, stored);
        QFETCH(QString, proposed);
        TestDb db;
        for (const QString& c : stored)
            insertRow(table, {{"code", c}});
        // Any table name other than car_cust or carry falls through to Staff::proposeCode, which
        // covers youngup.
        const QString got = table == "car_cust" ? haulageCompanies().proposeCode()
                            : table == "carry"  ? distancePrices().proposeCode()
                                                : Staff::proposeCode();
        QCOMPARE(got, proposed);
    }

    void codesAsStored_data()
    {
        QTest::addColumn<bool>("company");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("company 7") << true << "7" << "07";
        QTest::newRow("company 007") << true << "007" << "07";
        QTest::newRow("company 00 means no company") << true << "00" << "";
        QTest::newRow("company 100") << true << "100" << "";
        QTest::newRow("company letters") << true << "A1" << "";
        QTest::newRow("distance 05") << false << "05" << "5";
        QTest::newRow("distance 0") << false << "000" << "0";
        QTest::newRow("distance 120") << false << "120" << "120";
        QTest::newRow("distance with a sign") << false << "-5" << "";
        QTest::newRow("distance 1000") << false << "1000" << "";
    }
    void codesAsStored()
    {
        QFETCH(bool, company);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // Company codes come back as two digits from 01 to 99, so "007" becomes "07". "00", "100"
        // and anything with letters give an empty string. Distance codes lose their leading zeros,
        // so "000" becomes "0". A sign or a value above 999 gives an empty string.
        QCOMPARE((company ? haulageCompanies() : distancePrices()).normalizeCode(typed), stored);
    }

    void distancePriceRows()
    {
        TestDb db;
        const CodeTable& t = distancePrices();
        // "05" is stored as 5, where the haulage closing looks for distance 5.
        QCOMPARE(t.insert("05", "36,000"), QString());
        // The thousands separator is accepted, so "36,000" lands in dis_kum as 36000 under the
        // normalized code '5'.
        QCOMPARE(Sql::scalar("select dis_kum from carry where code = '5'").toDouble(), 36000.0);
        // "5" is the same stored code as the "05" just inserted, so it is refused as taken.
        QCOMPARE(t.insert("5", "1"), MsgCodeTaken);
        QCOMPARE(t.insert("10", "40000"), QString());
        QCOMPARE(t.insert("9", "35000"), QString());
        // The listing is numeric: 5, 9, 10 rather than the text order 10, 5, 9.
        QCOMPARE(codes(t), QStringList({"5", "9", "10"}));
        // The price is a whole number of won; nothing else is stored.
        for (const char* bad : {"3만원", "100.5", "-100"})
            QCOMPARE(t.insert("11", bad), t.def().msgBadValue);
        // An empty price or an empty code is reported as incomplete, not as a bad value.
        QCOMPARE(t.insert("11", ""), MsgIncomplete);
        QCOMPARE(t.insert("", "1000"), MsgIncomplete);
        QCOMPARE(t.update("9", "x"), t.def().msgBadValue);
        QCOMPARE(t.update("9", "37,500"), QString());
        QCOMPARE(Sql::scalar("select dis_kum from carry where code = '9'").toDouble(), 37500.0);
        QCOMPARE(t.remove("9"), QString());
        // Once a code has been removed, both a second remove and an update of it report msgGone.
        QCOMPARE(t.remove("9"), t.def().msgGone);
        QCOMPARE(t.update("9", "1"), t.def().msgGone);
        QCOMPARE(codes(t), QStringList({"5", "10"}));
    }

    void companyRows()
    {
        TestDb db;
        const CodeTable& t = haulageCompanies();
        // A truck row pointing at company 10 through carco, so the test can check that removing
        // the company leaves it alone.
        insertRow("car_code", {{"code", "72-4047-5"}, {"carco", "10"}});
        // The quote, percent and underscore are special in SQL literals and LIKE patterns; the
        // name must still be stored verbatim, as the check below confirms.
        QCOMPARE(t.insert("10", "O'한빛%_운수"), QString());
        QCOMPARE(t.insert("9", "대성물류"), QString());
        // "09" normalizes to the code already stored for "9".
        QCOMPARE(t.insert("09", "다른이름"), MsgCodeTaken);
        // A name of only a space counts as missing.
        QCOMPARE(t.insert("12", " "), MsgIncomplete);
        // Code 0 is outside the 01 to 99 range, so it fails as a bad code before any insert.
        QCOMPARE(t.insert("0", "없음"), t.def().msgBadCode);
        QCOMPARE(codes(t), QStringList({"09", "10"}));
        // saup is taken from the session value set in init.
        QCOMPARE(Sql::scalar("select saup from car_cust where code = '09'").toString(), QString("01"));
        QCOMPARE(Sql::scalar("select name from car_cust where code = '10'").toString(), QString("O'한빛%_운수"));
        QCOMPARE(t.update("10", "세진운송"), QString());
        QCOMPARE(Sql::scalar("select name from car_cust where code = '10'").toString(), QString("세진운송"));
        // The trucks of a deleted company keep its code.
        QCOMPARE(t.remove("10"), QString());
        QCOMPARE(Sql::scalar("select carco from car_code").toString(), QString("10"));
        QCOMPARE(t.update("10", "x"), t.def().msgGone);
        QCOMPARE(t.remove("10"), t.def().msgGone);
    }
};

QTEST_GUILESS_MAIN(TestHaulage)
#include "tst_haulage.moc"
