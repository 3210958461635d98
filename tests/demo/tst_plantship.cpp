/*
 * Tests for PlantShip::run, the routine that turns one day's open orders into truck loads. Each
 * test builds a fresh TestDb, seeds trucks into car_code and orders into r_suju with the helpers
 * below, and only then calls run for kDay with a seed and, optionally, the night-pour flag. It
 * then checks the load rows in cholha against the figures written back to each order. loads()
 * reads cholha after a run and turns it into text, so two runs can be compared.
 */
#include "data/Sql.h"
#include "demo/PlantShip.h"
#include "support/TestDb.h"

#include <QTest>

namespace {

// The shipping day for every seeded order; loads are expected to carry it as o_fdate, and as
// o_date unless they pour after midnight.
const QString kDay = QStringLiteral("2024-05-02");

// scode takes characters 3 to 6 of the code, so "81-1001-1" gives "1001"; m3 is the capacity that
// caps each load of this truck, and gubun reads like "6루베".
void truck(const QString& code, int m3)
{
    insertRow("car_code", {{"code", code}, {"scode", code.mid(3, 4)}, {"m3", m3}, {"gubun", QString::number(m3) + "루베"}});
}

// Writes an order as an untouched one: nothing shipped, v_reorder equal to the ordered volume,
// zero loads and "00:00" times; the reset in the second test restores exactly this state.
void order(const QString& seq, double m3, const QString& okno = "OK", const QString& state = "YES",
           const QString& time = "08:00")
{
    insertRow("r_suju", {{"ilja", kDay}, {"seq", seq}, {"order_m3", m3}, {"v_okno", okno}, {"v_state", state},
                         {"time_", time}, {"dist", 12.0}, {"v_outorder", 0.0}, {"v_reorder", m3},
                         {"v_ftime", "00:00"}, {"v_ltime", "00:00"}, {"v_ccount", 0.0}});
}

// The loads of the day as comparable text, in insertion-independent order.
QStringList loads()
{
    QStringList out;
    // Sorting by order and load number makes the list independent of insertion order, so two runs
    // with the same seed compare equal only if they wrote identical loads.
    const Rows r = Sql::select("select * from cholha order by o_scode, o_count");
    for (int i = 0; i < r.size(); ++i)
        out << QStringList{r.text(i, "o_scode"), r.text(i, "o_count"), r.text(i, "o_otime"), r.text(i, "o_carnum"),
                           r.text(i, "o_ccode"), QString::number(r.number(i, "o_outorder")), r.text(i, "o_return")}
                   .join('|');
    return out;
}

} // namespace

class TestPlantShip : public QObject {
    Q_OBJECT
private slots:
    void shipsOpenApprovedOrders()
    {
        TestDb db;
        truck("81-1001-1", 6);
        truck("81-1002-2", 8);
        order("01", 20.5);
        order("02", 12, "NO");                // not approved for shipping
        order("03", 12, "OK", PlantShip::Closed); // already closed by the plant
        order("04", 0.5, "OK", "YES", "13:00");
        // Only the approved, still open orders 01 and 04 count; 02 and 03 must get no loads at
        // all.
        const PlantShipResult r = PlantShip::run(kDay, 7);
        QCOMPARE(r.orders, 2);
        // The result's load count matches every row in cholha, returned loads included.
        QCOMPARE(r.loads, Sql::scalar("select count(*) from cholha").toInt());
        QCOMPARE(Sql::scalar("select count(*) from cholha where o_scode in ('02', '03')").toInt(), 0);

        const Rows orders = Sql::select("select * from r_suju where seq in ('01', '04') order by seq");
        for (int i = 0; i < orders.size(); ++i) {
            const QString seq = orders.text(i, "seq");
            const Rows l = Sql::select("select * from cholha where o_scode = ? order by o_count", {seq});
            double shipped = 0;
            for (int j = 0; j < l.size(); ++j) {
                QCOMPARE(l.text(j, "o_fdate"), kDay);
                QCOMPARE(l.text(j, "o_date"), kDay);
                // Load numbers are three-digit, zero-padded and start at 1 with no gap: the first
                // load is "001", the twelfth "012".
                QCOMPARE(l.text(j, "o_count"), QString("%1").arg(j + 1, 3, 10, QChar('0')));
                QVERIFY(l.number(j, "o_outorder") > 0);
                // A load never exceeds the capacity of the truck that carried it: 6 m3 for
                // 81-1001-1, 8 m3 for the other.
                QVERIFY(l.number(j, "o_outorder") <= (l.text(j, "o_carnum") == "81-1001-1" ? 6 : 8));
                if (j > 0)
                    QVERIFY(l.text(j, "o_otime") > l.text(j - 1, "o_otime"));
                // Returned loads are written but do not count toward the shipped volume.
                if (l.text(j, "o_return") != PlantShip::Returned)
                    shipped += l.number(j, "o_outorder");
            }
            QVERIFY(l.size() > 0);
            QCOMPARE(orders.number(i, "v_outorder"), shipped);
            // v_ccount counts every load, returned ones too, while v_outorder counts only what was
            // shipped.
            QCOMPARE(orders.number(i, "v_ccount"), double(l.size()));
            // o_otime carries seconds; the order keeps only HH:MM of its first and last load.
            QCOMPARE(orders.text(i, "v_ftime"), l.text(0, "o_otime").left(5));
            QCOMPARE(orders.text(i, "v_ltime"), l.text(l.size() - 1, "o_otime").left(5));
            QVERIFY(orders.text(i, "v_ftime") >= orders.text(i, "time_"));
            // A closed order was shipped in full; an open one keeps the rest as v_reorder, e.g. 18
            // of 20.5 m3 shipped leaves 2.5.
            if (orders.text(i, "v_state") == PlantShip::Closed) {
                QCOMPARE(shipped, orders.number(i, "order_m3"));
                QCOMPARE(orders.number(i, "v_reorder"), 0.0);
            } else {
                QVERIFY(shipped < orders.number(i, "order_m3"));
                QCOMPARE(orders.number(i, "v_reorder"), orders.number(i, "order_m3") - shipped);
            }
        }
        // A small order goes out in one load.
        QCOMPARE(Sql::scalar("select count(*) from cholha where o_scode = '04' and o_return = ''").toInt(), 1);
    }

    void sameSeedSameLoadsAndLaterRunsCarryOn()
    {
        TestDb db;
        truck("81-1001-1", 6);
        truck("81-1002-2", 7);
        for (int i = 1; i <= 8; ++i)
            order(QString("%1").arg(i, 2, 10, QChar('0')), 20 + 10 * i);
        // The second argument is the seed; it is run twice with 11 to show that the same seed
        // gives the same loads.
        PlantShip::run(kDay, 11);
        const QStringList first = loads();
        const Rows before = Sql::select("select seq, v_outorder, v_state from r_suju order by seq");

        // Emptying cholha and resetting the orders to the state order() writes lets the second run
        // start from exactly the same state as the first.
        Sql::exec("delete from cholha");
        Sql::exec("update r_suju set v_outorder = 0, v_reorder = order_m3, v_ccount = 0, v_ftime = '00:00',"
                  " v_ltime = '00:00', v_state = 'YES'");
        PlantShip::run(kDay, 11);
        QCOMPARE(loads(), first);
        PlantShip::run(kDay, 12); // carries on with whatever is still open
        const Rows after = Sql::select("select seq, order_m3, v_outorder, v_state from r_suju order by seq");
        for (int i = 0; i < after.size(); ++i) {
            // A later run only adds: shipped volume never goes down and never passes the ordered
            // volume.
            QVERIFY(after.number(i, "v_outorder") >= before.number(i, "v_outorder"));
            QVERIFY(after.number(i, "v_outorder") <= after.number(i, "order_m3"));
            // Load numbers keep running within each order.
            QCOMPARE(Sql::scalar("select count(distinct o_count) from cholha where o_scode = ?", {after.text(i, "seq")}),
                     Sql::scalar("select count(*) from cholha where o_scode = ?", {after.text(i, "seq")}));
        }
        // 360 m3 for two trucks do not fit into one day: some orders are left open.
        QVERIFY(Sql::exists("select 1 from r_suju where v_state = 'YES'"));
    }

    void nightPourGoesOnAfterMidnight()
    {
        TestDb db;
        truck("81-1001-1", 6);
        truck("81-1002-2", 6);
        order("01", 24, "OK", "YES", "08:00");
        order("02", 24, "OK", "YES", "20:00"); // the latest order: poured at night
        // The third argument turns the night pour on; trucks are 6 m3 each and order 02 starts at
        // 20:00.
        const PlantShipResult r = PlantShip::run(kDay, 3, true);
        QVERIFY(r.afterMidnight > 0);
        QCOMPARE(r.afterMidnight, Sql::scalar("select count(*) from cholha where o_date = '2024-05-03'").toInt());
        // Every load keeps its order date; only the night order's last loads move to the next day.
        QCOMPARE(Sql::scalar("select count(*) from cholha where o_fdate <> ?", {kDay}).toInt(), 0);
        QCOMPARE(Sql::scalar("select count(*) from cholha where o_date <> o_fdate and o_scode <> '02'").toInt(), 0);
        // Times compare as "HH:MM:SS" text, so "23:20" sorts below any time from 23:20:00 on.
        QVERIFY(Sql::scalar("select min(o_otime) from cholha where o_scode = '02' and o_date = ?", {kDay}).toString() >= "23:20");
        QVERIFY(Sql::scalar("select max(o_otime) from cholha where o_date = '2024-05-03'").toString() < "03:00:01");
        // The night pour is cast in full, and the order's figures follow its loads.
        const Rows o = Sql::select("select v_outorder, v_state, v_ltime from r_suju where seq = '02'");
        QCOMPARE(o.number(0, "v_outorder"),
                 Sql::scalar("select sum(o_outorder) from cholha where o_scode = '02' and o_return = ''").toDouble());
        QCOMPARE(o.text(0, "v_state"), PlantShip::Closed);
        // Ordering by date before time makes a next-day load such as 01:10 the last one, ahead of
        // 23:50 on the ship day.
        QCOMPARE(o.text(0, "v_ltime"),
                 Sql::scalar("select first 1 o_otime from cholha where o_scode = '02' order by o_date desc,"
                             " o_otime desc").toString().left(5));

    }

    void withoutNightPourNothingLeavesLate()
    {
        TestDb db;
        truck("81-1001-1", 6);
        order("01", 24, "OK", "YES", "08:00");
        // With one 6 m3 truck, 60 m3 from 20:00 cannot all go out by 21:00, yet no load may leave
        // after that minute or move to the next day.
        order("02", 60, "OK", "YES", "20:00");
        QCOMPARE(PlantShip::run(kDay, 3).afterMidnight, 0);
        QVERIFY(Sql::scalar("select max(o_otime) from cholha").toString() <= "21:00:59");
        QCOMPARE(Sql::scalar("select count(*) from cholha where o_date <> ?", {kDay}).toInt(), 0);
    }

    void noTrucksIsAClearError()
    {
        TestDb db;
        order("01", 6);
        try {
            // Without trucks the run throws a DbError that names the car_code table and writes no
            // loads.
            PlantShip::run(kDay);
            QFAIL("shipping without trucks must fail");
        } catch (const DbError& e) {
            QVERIFY(e.message().contains("car_code"));
        }
        QCOMPARE(Sql::scalar("select count(*) from cholha").toInt(), 0);
        // A day without open orders needs no trucks.
        QCOMPARE(PlantShip::run("2024-05-03").loads, 0);
    }
};

QTEST_GUILESS_MAIN(TestPlantShip)
#include "tst_plantship.moc"
