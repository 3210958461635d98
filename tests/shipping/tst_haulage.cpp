/*
 * Tests HaulageClosing, which prices each truck load of a date range by distance, by contract or
 * by the day and writes carprice rows, and HaulageFees, which lists and edits those rows, using
 * the ShippingFixture office data. options gives the fixture's split of trucks between distance
 * and day rates; close calls run with a counting answer callback; stored and listLine turn rows
 * into text through shown so results compare as plain strings. The tests cover the pricing rules,
 * day-rate shares, faults that stop a closing before any write, re-closing a period, truck lists,
 * fee-list totals and edits, and the command-line tool.
 */
#include "ShippingFixture.h"

#include <QFile>
#include "shipping/HaulageClosing.h"
#include "shipping/HaulageFees.h"

#include <QProcess>
#include <QTest>

using namespace ShippingFixture;

namespace {

// A value as the tests compare it: null "-", numbers without exponent or trailing zeros.
QString shown(const QVariant& v)
{
    // Worked example: 52000.0 gives "52000.00" and then "52000"; 12.5 gives "12.5"; null gives
    // "-".
    if (v.isNull())
        return "-";
    if (v.typeId() == QMetaType::Double) {
        QString t = QString::number(v.toDouble(), 'f', 2);
        while (t.endsWith('0'))
            t.chop(1);
        if (t.endsWith('.'))
            t.chop(1);
        return t;
    }
    return Sql::textOf(v);
}

// The fixture's trucks: the first two by distance or contract, the third by the day.
HaulageClosing::Options options(const QString& dayAmount = "100000")
{
    HaulageClosing::Options o;
    o.from = kDay;
    o.to = kNext;
    o.distanceTrucks = {kTruck1, kTruck2};
    o.dayTrucks = {kDayTruck};
    o.dayAmounts.insert("8루베", dayAmount);
    return o;
}

HaulageClosing::Result close(const HaulageClosing::Options& o, bool replace = true, int* asked = nullptr)
{
    return HaulageClosing::run(o, [=] {
        if (asked)
            ++*asked;
        return replace;
    });
}

// The stored fee rows as "ilja seq car_num car_num_1 grcd code ton ton_dist ton_danga cont cont_dist
// cont_danga ildang il_danga add_kum carry_kum" (null shown as "-").
QStringList stored()
{
    QStringList out;
    const Rows r = Sql::select("select ilja, seq, car_num, car_num_1, grcd, code, ton, ton_dist, ton_danga, cont,"
                               " cont_dist, cont_danga, ildang, il_danga, add_kum, carry_kum from carprice"
                               " order by ilja, char_length(seq), seq");
    for (int i = 0; i < r.size(); ++i) {
        QStringList cols;
        for (const QString& c : r.columns)
            cols << shown(r.value(i, c));
        out << cols.join(' ');
    }
    return out;
}

QString listLine(const Rows& r, int i)
{
    QStringList cols;
    for (const QString& c : r.columns)
        cols << shown(r.value(i, c));
    return cols.join(' ');
}

} // namespace

class TestHaulage : public QObject {
    Q_OBJECT
private slots:
    void closesEveryRule()
    {
        TestDb db;
        office();
        int asked = 0;
        const HaulageClosing::Result r = close(options(), true, &asked);
        QCOMPARE(asked, 0); // nothing to replace
        // By distance: 05-02 loads 1, 3 and 6 and 05-03 loads 1 and 2; by contract: 2, 4 and 5; by
        // the day: the three loads of the day truck.
        QCOMPARE(r.byDistance, 5);
        QCOMPARE(r.byContract, 3);
        QCOMPARE(r.byDay, 3);
        // The same 374,000 appears as the grand total in the list below.
        QCOMPARE(r.total, 52000 + 40000 + 40000 + 0 + 45000 * 2 + 0 + 52000 + 100000.0);
        QVERIFY(r.unlisted.isEmpty());

        // Numbered within each day: the trucks in list order, each by time.
        const QStringList expected = {
            "2024-05-02 1 1234 81-1234-1 A001 001 6 12 52000 1 6루베 - - - - 52000",  // distance
            "2024-05-02 2 1234 81-1234-1 K001 001 5 - - 1 6루베 0 - - - 0",           // no agreed price
            "2024-05-02 3 1234 81-1234-1 A001 001 6 5 40000 1 6루베 - - - - 40000",   // the night order
            "2024-05-02 4 1234 82-1234-2 B001 001 6 - - 1 6루베 45000 - - - 45000",   // returned load paid too
            "2024-05-02 5 1234 82-1234-2 B001 001 6 - - 1 6루베 45000 - - - 45000",
            "2024-05-02 6 1234 82-1234-2 A001 002 6 37 0 1 6루베 - - - - 0",          // no distance price
            "2024-05-02 7 5555 83-5555-3 A001 001 6 - - - 8루베 - 1 33334 - 33334",   // first share + rest
            "2024-05-02 8 5555 83-5555-3 K001 001 6 - - - 8루베 - 1 33333 - 33333",
            // After midnight: shipment date D+1, priced by its own order D/05 (5 km), not D+1/05 (12 km).
            "2024-05-03 1 1234 81-1234-1 A001 001 6 5 40000 1 6루베 - - - - 40000",
            "2024-05-03 2 1234 82-1234-2 K001 001 6 12 52000 1 6루베 - - - - 52000",
            "2024-05-03 3 5555 83-5555-3 A001 001 4 - - - 8루베 - 1 33333 - 33333",
        };
        QCOMPARE(stored(), expected);

        // The two loads priced at 0 are named.
        QCOMPARE(r.zero.size(), 2);
        QCOMPARE(r.zero.at(0).text(), QString("2024-05-02 수주 2024-05-02 03번 차량 81-1234-1: 계약단가 없음 (구분 6루베)"));
        QCOMPARE(r.zero.at(1).text(), QString("2024-05-02 수주 2024-05-02 04번 차량 82-1234-2: 거리단가 없음 (거리 37)"));

        // The closing's own list: the rows, a 합계 per truck, the 총 합 계.
        QCOMPARE(r.list.size(), 11 + 3 + 1);
        // Truck 1's subtotal follows its four rows from both days: ton 6+5+6+6 = 23, distance
        // 12+5+5 = 22, price 52,000+40,000+40,000 = 132,000, cont counts 4 loads.
        QCOMPARE(listLine(r.list, 4), QString("- - 합계 - - - - 23 22 132000 4 - 0 - - - 132000"));
        QCOMPARE(r.list.text(5, "car_num"), kTruck2);
        QCOMPARE(listLine(r.list, 9), QString("- - 합계 - - - - 24 49 52000 4 - 90000 - - - 142000"));
        QCOMPARE(listLine(r.list, 13), QString("- - 합계 - - - - 16 - - - - - 3 100000 - 100000"));
        QCOMPARE(listLine(r.list, 14), QString("- - 총 합 계 - - - - 63 71 184000 8 - 90000 3 100000 - 374000"));
    }

    void dayShares_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("shares");
        QTest::newRow("100,000 over 3") << "100000" << QStringList{"33334", "33333", "33333"};
        QTest::newRow("typed with commas") << "100,000" << QStringList{"33334", "33333", "33333"};
        // Shares are rounded per load and the first takes the rest: 5 / 3 rounds to 2, so the
        // first gets 5 − 4 = 1.
        QTest::newRow("5 over 3") << "5" << QStringList{"1", "2", "2"};
        QTest::newRow("not a number") << "십만" << QStringList{"0", "0", "0"};
        QTest::newRow("empty") << "" << QStringList{"0", "0", "0"};
    }
    void dayShares()
    {
        QFETCH(QString, amount);
        QFETCH(QStringList, shares);
        TestDb db;
        office();
        const HaulageClosing::Result r = close(options(amount));
        const Rows got = Sql::select("select il_danga from carprice where car_num_1 = ? order by ilja, seq", {kDayTruck});
        QStringList s;
        for (int i = 0; i < got.size(); ++i)
            s << got.text(i, "il_danga");
        QCOMPARE(s, shares);
        // Each load earning 0 is named.
        QCOMPARE(r.zero.size(), 2 + (shares.first() == "0" ? 3 : 0));
    }

    void twoLoadsShareFive()
    {
        TestDb db;
        office();
        // Removes one of the day truck's loads, leaving two to share 5.
        Sql::exec("delete from cholha where o_carnum = ? and o_otime = '13:00:00'", {kDayTruck});
        close(options("5"));
        const Rows got = Sql::select("select il_danga from carprice where car_num_1 = ? order by ilja, seq", {kDayTruck});
        QCOMPARE(got.number(0, "il_danga"), 3.0); // Round(2.5) = 2, plus the rest 1
        QCOMPARE(got.number(1, "il_danga"), 2.0);
    }

    void stopsWriteNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("load without order") << "delete from r_suju where ilja = '2024-05-02' and seq = '04'"
                                            << "출하일자 2024-05-02, 수주 2024-05-02 04번, 차량 82-1234-2: 수주가 없어";
        QTest::newRow("fractional distance") << "update r_suju set dist = 12.5 where seq = '01'"
                                             << "출하일자 2024-05-02, 수주 2024-05-02 01번, 차량 81-1234-1: 수주의 거리 12.5";
        QTest::newRow("no distance") << "update r_suju set dist = null where seq = '03'"
                                     << "출하일자 2024-05-02, 수주 2024-05-02 03번, 차량 81-1234-1: 수주에 거리가 없어";
    }
    void stopsWriteNothing()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        TestDb db;
        office();
        close(options());
        // An extra amount on an old row shows whether a failed re-close touched the stored rows.
        Sql::exec("update carprice set add_kum = 5000 where ilja = ? and seq = '1'", {kDay});
        const QStringList before = stored();
        Sql::exec(fault);
        try {
            close(options());
            QFAIL("the closing must stop");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            // Whatever the fault, the message also says that nothing was saved.
            QVERIFY(e.message().contains("아무것도 저장하지 않았습니다"));
        }
        QCOMPARE(stored(), before); // the old rows, extra amount included, untouched
    }

    void dayTruckNeedsNoOrder()
    {
        TestDb db;
        office();
        // The deleted order leaves loads with no order behind them; this is allowed only because
        // those trucks are paid by the day.
        Sql::exec("delete from r_suju where ilja = ? and seq = '03'", {kDay}); // 83's 13:00 load and 81's 11:00 load
        HaulageClosing::Options o = options();
        o.distanceTrucks = {kTruck2};
        o.dayTrucks = {kDayTruck, kTruck1};
        o.dayAmounts.insert("6루베", "90000");
        const HaulageClosing::Result r = close(o);
        // Truck 1's four loads in the period plus the day truck's three, with truck 1 sharing the
        // 6루베 amount of 90,000.
        QCOMPARE(r.byDay, 7);
        QCOMPARE(Sql::scalar("select sum(il_danga) from carprice where car_num_1 = ?", {kTruck1}).toDouble(), 90000.0);
        // Its load of the deleted order is paid without customer and site.
        QCOMPARE(Sql::scalar("select grcd from carprice where car_num_1 = ? and ilja = ? and seq = '5'",
                             {kDayTruck, kDay}).toString(), QString());
    }

    void reclosingReplacesThePeriod()
    {
        TestDb db;
        office();
        // A row from the day before the period, to show that replacement stays within from..to.
        insertRow("carprice", {{"ilja", "2024-05-01"}, {"seq", "1"}, {"car_num_1", kTruck1}, {"carry_kum", 1.0}});
        close(options());
        Sql::exec("update carprice set add_kum = 5000, carry_kum = carry_kum + 5000 where ilja = ? and seq = '1'", {kDay});
        const QStringList first = stored();

        int asked = 0;
        HaulageClosing::Result r = close(options(), false, &asked); // Cancel keeps the first result
        QCOMPARE(asked, 1);
        // Declining keeps the first result, including the edited add_kum.
        QVERIFY(r.declined);
        QCOMPARE(stored(), first);

        r = close(options(), true, &asked);
        QCOMPARE(asked, 2);
        QCOMPARE(r.replaced, 11);
        QCOMPARE(Sql::scalar("select count(*) from carprice where ilja between ? and ?", {kDay, kNext}).toInt(), 11);
        // Replacing drops hand-entered extra amounts; they are not carried over.
        QCOMPARE(Sql::scalar("select count(*) from carprice where add_kum is not null").toInt(), 0);
        // Outside the period nothing changes.
        QCOMPARE(Sql::scalar("select count(*) from carprice where ilja = '2024-05-01'").toInt(), 1);

        // A truck that loaded after the lists were read is closed all the same.
        HaulageClosing::Options o = options();
        o.distanceTrucks = {kTruck1};
        r = close(o);
        // Truck 2 is in neither list but is still closed, and is reported as unlisted.
        QCOMPARE(r.unlisted, QStringList{kTruck2});
        QCOMPARE(r.loads(), 11);
        // A truck in both lists is refused.
        o.distanceTrucks = {kTruck1, kDayTruck};
        // A truck in both lists stops the closing with an error.
        QVERIFY_THROWS_EXCEPTION(DbError, close(o));
    }

    void truckLists()
    {
        TestDb db;
        office();
        // Only the first day, so each truck shows its loads of kDay alone.
        const QList<HaulageClosing::TruckLine> t = HaulageClosing::trucks(kDay, kDay);
        QCOMPARE(t.size(), 3);
        QCOMPARE(t.at(0).car, kTruck1);
        QCOMPARE(t.at(0).loads, 3);
        QCOMPARE(t.at(1).loads, 3); // the returned load counts
        // Three loads of 6, the returned load included.
        QCOMPARE(t.at(1).ton, 18.0);
        QCOMPARE(HaulageClosing::truckClasses(), (QStringList{"6루베", "8루베"}));
    }

    void feeList()
    {
        TestDb db;
        office();
        close(options());
        // Both trucks with middle digits 1234 keep their own totals.
        const Rows r = HaulageFees::search(kDay, kNext);
        QStringList names;
        for (int i = 0; i < r.size(); ++i)
            names << r.text(i, "car_num");
        QCOMPARE(names, (QStringList{kTruck1, kTruck1, kTruck1, kTruck1, "합계", kTruck2, kTruck2, kTruck2, kTruck2,
                                     "합계", kDayTruck, kDayTruck, kDayTruck, "합계", "총 합 계"}));
        QCOMPARE(listLine(r, 4), QString("- - 합계 - - - - 23 22 - 4 - - 0 - 0 132000"));
        QCOMPARE(listLine(r, 9), QString("- - 합계 - - - - 24 49 - 4 - - 0 - 0 142000"));
        QCOMPARE(listLine(r, 14), QString("- - 총 합 계 - - - - 63 71 - 8 - - 3 - 0 374000"));

        // One truck; nothing found still gives the two summary rows.
        QCOMPARE(HaulageFees::search(kDay, kNext, kDayTruck).size(), 5);
        const Rows none = HaulageFees::search("2024-06-01", "2024-06-30");
        QCOMPARE(none.size(), 2);
        QCOMPARE(listLine(none, 0), QString("- - 합계 - - - - 0 0 - 0 - - 0 - 0 0"));
        QCOMPARE(none.text(1, "car_num"), QString("총 합 계"));
    }

    void feeListEdits()
    {
        TestDb db;
        office();
        close(options());
        // Next number: numeric maximum of the day + 1 ("9" < "10").
        QCOMPARE(HaulageFees::nextSeq(kDay), 9);
        QCOMPARE(HaulageFees::nextSeq("2024-06-01"), 1);
        insertRow("carprice", {{"ilja", kDay}, {"seq", "12"}, {"car_num_1", kTruck1}});
        QCOMPARE(HaulageFees::nextSeq(kDay), 13);

        // An extra amount of 5,000 on a load paid 40,000 by distance.
        HaulageFees::Entry e{kDay, "3", kTruck1, "A001", "대한건설", "001", "역삼현장", "6루베",
                             6.0, 5.0, 40000.0, 1.0, QVariant(), QVariant(), QVariant(), "5,000", QVariant()};
        // fee adds the text amount "5,000" to the 40,000 distance price, giving 45,000.
        e.carryKum = HaulageFees::fee(e.tonDanga, e.contDanga, e.ilDanga, e.addKum);
        QCOMPARE(e.carryKum.toDouble(), 45000.0);
        QCOMPARE(HaulageFees::update(e), HaulageFees::WriteResult::Written);
        QCOMPARE(Sql::scalar("select add_kum from carprice where ilja = ? and seq = '3'", {kDay}).toDouble(), 5000.0);
        QVERIFY(Sql::scalar("select cont_danga from carprice where ilja = ? and seq = '3'", {kDay}).isNull());

        // After a re-closing the number may be another truck's load: refused, and nothing touched.
        HaulageFees::Entry other = e;
        other.seq = "4"; // 82-1234-2's load
        // The entry's truck no longer matches the row under seq 4, so both the update and the
        // removal are refused and the row keeps truck 2.
        QCOMPARE(HaulageFees::update(other), HaulageFees::WriteResult::Changed);
        QCOMPARE(HaulageFees::remove(kDay, "4", kTruck1), HaulageFees::WriteResult::Changed);
        QCOMPARE(Sql::scalar("select car_num_1 from carprice where ilja = ? and seq = '4'", {kDay}).toString(), kTruck2);
        QVERIFY(HaulageFees::message(HaulageFees::WriteResult::Changed).contains("다시 조회하시오"));

        // Adding under a taken number is refused; under the next number it is stored.
        HaulageFees::Entry added = e;
        added.seq = "12";
        QCOMPARE(HaulageFees::add(added), HaulageFees::WriteResult::Exists);
        added.seq = QString::number(HaulageFees::nextSeq(kDay));
        QCOMPARE(HaulageFees::add(added), HaulageFees::WriteResult::Written);
        // car_num is stored as the middle digits of the truck code.
        QCOMPARE(Sql::scalar("select car_num from carprice where ilja = ? and seq = '13'", {kDay}).toString(), QString("1234"));
        added.carNum.clear();
        // With no truck number the entry is refused as incomplete.
        QCOMPARE(HaulageFees::add(added), HaulageFees::WriteResult::Incomplete);

        QCOMPARE(HaulageFees::remove(kDay, "3", kTruck1), HaulageFees::WriteResult::Written);
        QVERIFY(!Sql::exists("select 1 from carprice where ilja = ? and seq = '3'", {kDay}));
    }

    void cellRules()
    {
        TestDb db;
        office();
        QCOMPARE(HaulageFees::truckClass(kDayTruck), std::optional<QString>("8루베"));
        QCOMPARE(HaulageFees::truckClass("99-9999-9"), std::nullopt);
        // Distance text is read as a whole number: leading zeros and ".0" are accepted, while a
        // fraction or a distance with no price gives 0.
        QCOMPARE(HaulageFees::distancePrice("12"), 52000.0);
        QCOMPARE(HaulageFees::distancePrice("012"), 52000.0);
        QCOMPARE(HaulageFees::distancePrice("12.0"), 52000.0);
        QCOMPARE(HaulageFees::distancePrice("12.5"), 0.0);
        QCOMPARE(HaulageFees::distancePrice("37"), 0.0);
        QCOMPARE(HaulageFees::distanceClass("000"), QString("0"));
        QCOMPARE(HaulageFees::fee(40000.0, QVariant(), QVariant(), QString("5000")), 45000.0);
        QCOMPARE(HaulageFees::middleDigits("81-1234-1"), QString("1234"));
    }

    void closesFromTheCommandLine()
    {
        TestDb db;
        office();
        const auto cli = [&](const QStringList& args) {
            QProcess p;
            p.start(cliPath(), QStringList{"--database", db.path(), "haulage-close", "--from", kDay, "--to", kNext} + args);
            p.waitForFinished(120000);
            // Exit code, stdout and stderr are all returned, since the checks below look at each
            // of them.
            return std::make_tuple(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                                   QString::fromUtf8(p.readAllStandardError()));
        };
        auto [status, out, err] = cli({"--day-trucks", kDayTruck, "--day-rate", "8루베=100000"});
        QCOMPARE(status, 0);
        QCOMPARE(out, QString("closed 11 loads from 2024-05-02 to 2024-05-03: 5 by distance, 3 by contract, 3 by the day;"
                              " total 374000 (0 old rows replaced)\n"
                              "loads priced at 0: 2\n"
                              "  2024-05-02 수주 2024-05-02 03번 차량 81-1234-1: 계약단가 없음 (구분 6루베)\n"
                              "  2024-05-02 수주 2024-05-02 04번 차량 82-1234-2: 거리단가 없음 (거리 37)\n"));
        // Exit code 1 and no change when old rows exist and --yes is missing.
        std::tie(status, out, err) = cli({});
        QCOMPARE(status, 1);
        QVERIFY(out.contains("nothing replaced"));
        std::tie(status, out, err) = cli({"--yes"});
        QCOMPARE(status, 0);
        // Without --day-trucks, the day truck is priced by distance and contract too: 7, 4 and 0.
        QVERIFY2(out.startsWith("closed 11 loads from 2024-05-02 to 2024-05-03: 7 by distance, 4 by contract, 0 by the day;"),
                 qPrintable(out));
        QVERIFY(out.contains("(11 old rows replaced)"));
        // The fee list report of the re-closing: the rows, a total per truck (full code) and the grand
        // total (83-5555-3 by distance now: 52,000 + 0 + 40,000).
        {
            QProcess p;
            p.start(cliPath(), QStringList{"--database", db.path(), "report", "haulage-fees", "--from", kDay, "--to",
                                           kNext, "--format", "csv", "--out", db.path() + ".csv"});
            QVERIFY(p.waitForFinished(120000));
            QCOMPARE(p.exitCode(), 0);
            QFile f(db.path() + ".csv");
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
            QCOMPARE(lines.at(0), QString("ilja,car_num,grcd_name,code_name,ton,ton_dist,ton_danga,cont,cont_dist,"
                                          "cont_danga,ildang,il_danga,add_kum,carry_kum"));
            // Amounts in the CSV carry thousands separators inside quotes; empty cells stand for
            // null.
            QCOMPARE(lines.at(1), QString("2024-05-02,81-1234-1,대한건설,역삼현장,6.00,12,\"52,000\",1,6루베,,,,,\"52,000\""));
            // Total lines are written as column@truck followed by the value; the grand totals
            // carry the column alone.
            QVERIFY(lines.contains("carry_kum@81-1234-1,\"132,000\""));
            QVERIFY(lines.contains("carry_kum@82-1234-2,\"142,000\""));
            QVERIFY(lines.contains("cont@82-1234-2,4"));
            // 374,000 minus the 100,000 day rate plus 52,000 + 0 + 40,000 now paid by distance
            // gives 366,000.
            QVERIFY(lines.contains("carry_kum,\"366,000\""));
            QVERIFY(lines.contains("ton,63.00"));
        }
        std::tie(status, out, err) = cli({"--day-rate", "9루베=1"});
        // Exit code 2 for bad arguments: a class no truck has, or an unknown truck.
        QCOMPARE(status, 2);
        QVERIFY(err.contains("no truck has the class 9루베"));
        std::tie(status, out, err) = cli({"--day-trucks", "99-9999-9"});
        QCOMPARE(status, 2);
    }
};

QTEST_GUILESS_MAIN(TestHaulage)
#include "tst_haulage.moc"
