// The haulage fee closing over a month of truck loads: (a) one plain read of
// the month's loads, (b) the closing of the month (every truck, two of them on
// day rates), which reads the loads once with their orders, truck classes and
// prices and writes one fee row per load in one transaction, and (c) for
// scale, the least the engine needs to store as many rows: the period's rows
// deleted and one insert … select writing a row per load, committed.
//
//   bench_haulage [--database PATH] [--years N] [--customers C] [--sites S]
//                 [--seed K] [--month YYYY-MM] [--day-trucks N]
//
// A database that does not exist yet is created and filled by the office
// generator first (3 years, 150 customers, 600 sites by default: some eight
// thousand loads a month). Without --month the last month with loads is
// closed. The closing replaces the month's fee rows on every run. A month
// with a day of more than 999 loads (the generated ten-year office) cannot
// be numbered in carprice.seq: the bench then times the closing's refusal
// and exits with 2.
#include "Bench.h"
#include "data/Db.h"
#include "data/Sql.h"
#include "shipping/HaulageClosing.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

using namespace Bench;

int main(int argc, char** argv)
{
    Db::prepareEnvironment();
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    addOfficeOptions(p, 3, 150, 600);
    p.addOption({"month", "The month to close (default: the last month with loads).", "YYYY-MM"});
    p.addOption({"day-trucks", "Trucks paid by the day.", "N", "2"});
    p.process(app);

    QTemporaryDir scratch;
    try {
        openOffice(p, scratch);

        const QString month = p.isSet("month")
            ? p.value("month")
            : Sql::scalar(QStringLiteral("select max(o_date) from cholha")).toString().left(7);
        const QDate first = QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        if (!first.isValid())
            throw std::runtime_error("no month to close");
        const QString from = first.toString(QStringLiteral("yyyy-MM-dd"));
        const QString to = first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));

        // (a) one plain read of the month's loads.
        int read = 0;
        const Took plain = best(3, [&] {
            read = Sql::select(QStringLiteral("select o_carnum, o_date, o_otime, o_outorder, o_fdate, o_scode"
                                              " from cholha where o_date between ? and ?"),
                               {from, to})
                       .size();
        });

        // (b) the closing: every truck, the first N by the day.
        HaulageClosing::Options o;
        o.from = from;
        o.to = to;
        const QList<HaulageClosing::TruckLine> trucks = HaulageClosing::trucks(from, to);
        const int dayTrucks = p.value("day-trucks").toInt();
        for (int i = 0; i < trucks.size(); ++i)
            (i < dayTrucks ? o.dayTrucks : o.distanceTrucks) << trucks.at(i).car;
        for (const QString& c : HaulageClosing::truckClasses())
            o.dayAmounts.insert(c, QStringLiteral("1000000"));
        say(QStringLiteral("office: %1 loads from %2 to %3 on %4 trucks (%5 by the day)")
                .arg(read).arg(from, to).arg(trucks.size()).arg(o.dayTrucks.size()));

        // carprice.seq numbers a day's loads in three characters: a day with
        // more loads than that cannot be closed, and the closing refuses the
        // period before writing anything. Timed all the same.
        const int busiest = Sql::scalar(QStringLiteral("select max(n) from (select count(*) as n from cholha"
                                                       " where o_date between ? and ? group by o_date)"),
                                        {from, to})
                                .toInt();
        if (busiest > 999) {
            QString refusal;
            const Took refused = best(1, [&] {
                try {
                    HaulageClosing::run(o, [] { return true; });
                } catch (const DbError& e) {
                    refusal = e.message();
                }
            });
            say(QStringLiteral("(a) plain read:  %1 for %2 loads (best of 3)").arg(plain.text()).arg(read));
            say(QStringLiteral("the busiest day has %1 loads, more than the 999 numbers a day of carprice.seq:"
                               " the closing refused the month in %2, nothing written: %3")
                    .arg(busiest).arg(refused.text(), refusal.isEmpty() ? QStringLiteral("NOT REFUSED") : refusal));
            const qint64 written = Sql::scalar(QStringLiteral("select count(*) from carprice where ilja between ? and ?"),
                                               {from, to}).toLongLong();
            Db::close();
            return refusal.isEmpty() || written != 0 ? 1 : 2;
        }

        // (c) the engine's floor for writing a row per load.
        const Took floor = best(3, [&] {
            Transaction tx;
            Sql::exec(QStringLiteral("delete from carprice where ilja between ? and ?"), {from, to});
            Sql::exec(QStringLiteral(
                          "insert into carprice (ilja, seq, car_num, car_num_1, ton, ton_dist, ton_danga, cont,"
                          " cont_dist, carry_kum, grcd, grcd_name, code, code_name)"
                          " select ch.o_date, row_number() over (partition by ch.o_date order by ch.o_carnum,"
                          " ch.o_otime, ch.o_fdate, ch.o_scode, ch.o_count), substring(ch.o_carnum from 4 for 4),"
                          " ch.o_carnum, ch.o_outorder, su.dist, 0, 1, '', 0, su.grcd, su.v_inout, su.code,"
                          " su.v_station from cholha ch left join r_suju su on su.ilja = ch.o_fdate"
                          " and su.seq = ch.o_scode where ch.o_date between ? and ?"),
                      {from, to});
            tx.commit();
        });

        HaulageClosing::Result r;
        const Took closing = best(3, [&] { r = HaulageClosing::run(o, [] { return true; }); });
        const qint64 written = Sql::scalar(QStringLiteral("select count(*) from carprice where ilja between ? and ?"),
                                           {from, to}).toLongLong();
        const double stored = Sql::scalar(QStringLiteral("select sum(carry_kum) from carprice where ilja between ? and ?"),
                                          {from, to}).toDouble();

        say(QStringLiteral("(a) plain read:  %1 for %2 loads (best of 3)").arg(plain.text()).arg(read));
        say(QStringLiteral("(b) closing:     %1 for %2 loads: %3 by distance, %4 by contract, %5 by the day, %6 at 0;"
                           " total %7 (best of 3)")
                .arg(closing.text()).arg(r.loads()).arg(r.byDistance).arg(r.byContract).arg(r.byDay)
                .arg(r.zero.size()).arg(QString::number(r.total, 'f', 0)));
        say(QStringLiteral("(c) insert…select: %1 for the same number of rows (best of 3)").arg(floor.text()));
        say(QStringLiteral("b/a = %1 elapsed, %2 cpu  (target at most 3)")
                .arg(closing.wall / plain.wall, 0, 'f', 2).arg(closing.cpu / plain.cpu, 0, 'f', 2));
        say(QStringLiteral("c/a = %1 elapsed, %2 cpu;  b/c = %3 elapsed, %4 cpu")
                .arg(floor.wall / plain.wall, 0, 'f', 2).arg(floor.cpu / plain.cpu, 0, 'f', 2)
                .arg(closing.wall / floor.wall, 0, 'f', 2).arg(closing.cpu / floor.cpu, 0, 'f', 2));
        const bool ok = written == read && r.loads() == read && std::fabs(stored - r.total) < 0.5;
        say(QStringLiteral("fee rows stored: %1, their sum %2: %3")
                .arg(written).arg(QString::number(stored, 'f', 0))
                .arg(ok ? QStringLiteral("one per load, sum as closed") : QStringLiteral("MISMATCH")));
        Db::close();
        return ok ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_haulage: %s\n", e.message().toUtf8().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_haulage: %s\n", e.what());
        return 1;
    }
}
