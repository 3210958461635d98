#include "ShippingFixture.h"
#include "shipping/ShipmentInquiry.h"
#include "shipping/TruckStatus.h"

#include <QProcess>
#include <QTest>

using namespace ShippingFixture;

namespace {

// One column of every row, joined: "01,02,...".
QString column(const Rows& r, const QString& name)
{
    QStringList out;
    for (int i = 0; i < r.size(); ++i)
        out << r.text(i, name);
    return out.join(',');
}

} // namespace

class TestShipmentInquiry : public QObject {
    Q_OBJECT
private slots:
    void ordersOfARange()
    {
        TestDb db;
        office();
        // Order 06 has no customer row: not listed, but in the range totals.
        Rows r = ShipmentInquiry::orders(kDay, kDay);
        QCOMPARE(column(r, "seq"), QString("02,03,04,05,01")); // open ones first, each by first-truck time
        QCOMPARE(column(r, "gubun"), QString("생산,생산,생산,생산,마감"));
        QCOMPARE(r.text(2, "v_station"), QString()); // a NULL name is listed all the same
        QCOMPARE(r.text(4, "man_name"), QString("박대리"));
        const ShipmentInquiry::Totals t = ShipmentInquiry::totals(kDay, kDay);
        QCOMPARE(t.planned, 6 * 18.0);
        QCOMPARE(t.shipped, 6 * 12.0);
        QCOMPARE(t.remaining, 6 * 6.0);

        // An empty range lists nothing and totals zero.
        QCOMPARE(ShipmentInquiry::orders("2024-06-01", "2024-06-30").size(), 0);
        QCOMPARE(ShipmentInquiry::totals("2024-06-01", "2024-06-30").planned, 0.0);

        const ShipmentInquiry::Choices c = ShipmentInquiry::choices(kDay, kNext);
        QCOMPARE(c.numbers, (QStringList{"01", "02", "03", "04", "05", "06"}));
        QCOMPARE(c.customers, (QStringList{"100%건설", "대한건설", "시청", "없는건설"}));
        QCOMPARE(c.sites, (QStringList{"가산_현장", "시청사", "역삼현장", "유령현장"})); // the NULL name left out
        QCOMPARE(c.specs, QStringList{"1001"});
        QCOMPARE(ShipmentInquiry::specStandard("1001"), QString("25-21-120"));
    }

    void filters_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("listed"); // date/number
        using F = ShipmentInquiry::Filter;
        // By date, customer class, names (a NULL site name first) and number.
        const QString kAll = "2024-05-02/03,2024-05-02/02,2024-05-02/04,2024-05-02/01,2024-05-02/05,2024-05-03/05";
        QTest::newRow("number on every date") << int(F::Number) << "05" << "2024-05-02/05,2024-05-03/05";
        QTest::newRow("customer contains") << int(F::Customer) << "청" << "2024-05-02/03,2024-05-03/05";
        QTest::newRow("typed % is literal") << int(F::Customer) << "%" << "2024-05-02/02";
        QTest::newRow("typed _ is literal") << int(F::Site) << "_" << "2024-05-02/02";
        QTest::newRow("quote finds nothing") << int(F::Customer) << "'" << "";
        QTest::newRow("spec contains") << int(F::Spec) << "00" << kAll;
        QTest::newRow("empty filters nothing") << int(F::Site) << "" << kAll;
    }
    void filters()
    {
        QFETCH(int, filter);
        QFETCH(QString, text);
        QFETCH(QString, listed);
        TestDb db;
        office();
        const Rows r = ShipmentInquiry::orders(kDay, kNext, ShipmentInquiry::Filter(filter), text);
        QStringList got;
        for (int i = 0; i < r.size(); ++i)
            got << r.text(i, "ilja") + "/" + r.text(i, "seq");
        QCOMPARE(got.join(','), listed);
        // The range totals do not follow the filter.
        QCOMPARE(ShipmentInquiry::totals(kDay, kNext).planned, 7 * 18.0);
    }

    void loadsOfAnOrderAndOfADay()
    {
        TestDb db;
        office();
        // The night order's loads, latest first, those after midnight included.
        const Rows l = ShipmentInquiry::loads(kDay, "05");
        QCOMPARE(column(l, "o_otime"), QString("00:50:00,00:35:00,23:40:00"));
        QCOMPARE(column(l, "o_carnum"), kDayTruck + "," + kTruck1 + "," + kTruck1);
        QCOMPARE(ShipmentInquiry::loads(kNext, "05").size(), 1);

        // The day's loads by order date: 10 of them, the returned one and the
        // NULL-marked one listed; the totals leave out only the returned one.
        const Rows d = ShipmentInquiry::dayLoads(kDay);
        QCOMPARE(d.size(), 10);
        QCOMPARE(d.text(0, "o_otime"), QString("00:50:00"));
        QCOMPARE(d.text(0, "o_date"), kNext);
        QCOMPARE(d.text(0, "v_inout"), QString("대한건설")); // its own order, not D+1/05
        const ShipmentInquiry::LoadTotals t = ShipmentInquiry::withoutReturned(d);
        QCOMPARE(t.loads, 9);
        QCOMPARE(t.shipped, 6 + 6 + 6 + 5 + 6 + 6 + 6 + 6 + 4.0);
        QCOMPARE(ShipmentInquiry::dayLoads(kNext).size(), 1);
    }

    void truckStatus()
    {
        TestDb db;
        office();
        using TruckStatus::Query;
        // The load after midnight keeps the customer of its own order.
        Rows r = TruckStatus::loads(Query{kTruck1, kNext, kNext});
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.text(0, "o_otime"), QString("00:35:00"));
        QCOMPARE(r.text(0, "v_inout"), QString("대한건설"));
        QCOMPARE(r.text(0, "v_station"), QString("역삼현장"));

        // A truck without haulage company; its returned load is listed and counted.
        r = TruckStatus::loads(Query{kTruck2, kDay, kNext});
        QCOMPARE(column(r, "o_otime"), QString("09:00:00,10:10:00,12:00:00,09:00:00"));
        TruckStatus::Totals t = TruckStatus::totals(r);
        QCOMPARE(t.loads, 4);
        QCOMPARE(t.shipped, 24.0);
        QCOMPARE(t.average, 6.0);

        // Name beginnings; an empty text takes every row, NULL names included.
        QCOMPARE(TruckStatus::loads(Query{kTruck2, kDay, kNext, "대한"}).size(), 1);
        QCOMPARE(TruckStatus::loads(Query{kTruck2, kDay, kNext, "한"}).size(), 0);
        QCOMPARE(TruckStatus::loads(Query{kTruck2, kDay, kNext, "100%"}).size(), 2);
        QCOMPARE(TruckStatus::loads(Query{kTruck2, kDay, kNext, "1%"}).size(), 0);
        QCOMPARE(TruckStatus::loads(Query{kTruck2, kDay, kNext, {}, "가산_"}).size(), 2);
        QCOMPARE(TruckStatus::loads(Query{kTruck2, kDay, kNext, {}, {}, "K001"}).size(), 1);
        QCOMPARE(TruckStatus::loads(Query{kTruck2, kDay, kNext, {}, {}, "A001", "002"}).size(), 1);

        // No truck: nothing, and zero totals.
        r = TruckStatus::loads(Query{{}, kDay, kNext});
        QCOMPARE(r.size(), 0);
        t = TruckStatus::totals(r);
        QCOMPARE(t.loads, 0);
        QCOMPARE(t.average, 0.0);
        QCOMPARE(TruckStatus::trucks(), (QStringList{kTruck1, kTruck2, kDayTruck}));
    }

    // The time-slot journal and the truck status as a script reads them.
    void reportsAsCsv()
    {
        TestDb db;
        office();
        const auto csv = [&](const QStringList& args) {
            QProcess p;
            p.start(cliPath(), QStringList{"--database", db.path(), "report"} + args + QStringList{"--format", "csv"});
            p.waitForFinished(120000);
            return QString::fromUtf8(p.readAllStandardOutput()).split('\n');
        };
        QStringList lines = csv({"time-slot", "--date", kDay});
        QCOMPARE(lines.at(0), QString("o_otime,v_inout,v_station,remi_code,v_rule,o_carnum,o_outorder,o_return"));
        QCOMPARE(lines.at(1), QString("00:50:00,대한건설,역삼현장,1001,25-21-120,83-5555-3,4.00,"));
        QCOMPARE(lines.at(8), QString("09:00:00,100%건설,가산_현장,1001,25-21-120,82-1234-2,6.00,회차"));
        QCOMPARE(lines.at(10), QString("08:10:00,대한건설,역삼현장,1001,25-21-120,81-1234-1,6.00,"));
        // The journal counts the returned load too.
        QVERIFY(lines.contains("loads,10"));
        QVERIFY(lines.contains("shipped,57.00"));
        QVERIFY(lines.contains("ilja1,2024-05-02"));

        lines = csv({"truck-loads", "--truck", kTruck2, "--from", kDay, "--to", kNext});
        QCOMPARE(lines.at(0), QString("o_carnum,o_date,o_otime,v_inout,v_station,o_outorder"));
        QCOMPARE(lines.at(1), QString("82-1234-2,2024-05-02,09:00:00,100%건설,가산_현장,6.00"));
        QCOMPARE(lines.at(3), QString("82-1234-2,2024-05-02,12:00:00,대한건설,,6.00"));
        QCOMPARE(lines.at(4), QString("82-1234-2,2024-05-03,09:00:00,시청,시청사,6.00"));
        QVERIFY(lines.contains("loads,4"));
        QVERIFY(lines.contains("shipped,24.00"));
        QVERIFY(lines.contains("average,6.00"));
        lines = csv({"truck-loads", "--truck", kTruck2, "--from", kDay, "--to", kNext, "--customer", "A001"});
        QVERIFY(lines.contains("loads,1"));
        lines = csv({"truck-loads", "--truck", kTruck2, "--from", kDay, "--to", kNext, "--customer", "100%"});
        QVERIFY(lines.contains("loads,2"));
    }
};

QTEST_GUILESS_MAIN(TestShipmentInquiry)
#include "tst_shipmentinquiry.moc"
