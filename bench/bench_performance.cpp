// The daily sales performance over a large office: the figures of one day
// (sales and deposits of the day, month and year, receivables at the day and
// before the month, targets) next to one full scan of the sales and deposit
// books.
//
//   bench_performance --database PATH [--day YYYY-MM-DD] [--level P|Q|R]
//
// The database must exist (a copy of a generated office); the day defaults to
// the last day with sales.
#include "Bench.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/Performance.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

using namespace Bench;

int main(int argc, char** argv)
{
    Db::prepareEnvironment();
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({"database", "Database file of a generated office.", "PATH"});
    p.addOption({"day", "The day (default: the last day with sales).", "YYYY-MM-DD"});
    p.addOption({"level", "Processing class P, Q or R.", "P|Q|R", "Q"});
    p.process(app);
    if (!p.isSet("database") || !QFileInfo::exists(p.value("database"))) {
        std::fprintf(stderr, "bench_performance: give --database with an existing office\n");
        return 2;
    }
    DbSettings s;
    s.database = p.value("database");
    try {
        Db::open(s);
        session().loadCompany();
        const qint64 sales = Sql::scalar(QStringLiteral("select count(*) from r_mast")).toLongLong();
        const qint64 deposits = Sql::scalar(QStringLiteral("select count(*) from r_ipkum")).toLongLong();
        const QString day = p.isSet("day") ? p.value("day")
                                           : Sql::scalar(QStringLiteral("select max(ilja) from r_mast")).toString();
        say(QStringLiteral("office: %1 sales rows, %2 deposit rows; day %3, class %4")
                .arg(sales).arg(deposits).arg(day, p.value("level")));

        const Took scan = fullScanOfTheBooks();
        Performance::Figures f;
        const Took perf = best(3, [&] { f = Performance::compute(day, p.value("level")); });

        using namespace Performance;
        say(QStringLiteral("figures: year %1 m3 sold, month %2 won sold, receivable %3 + %4 won")
                .arg(f.salesTotal(Year).m3, 0, 'f', 2)
                .arg(f.salesTotal(Month).hap, 0, 'f', 0)
                .arg(f.receivable[Public], 0, 'f', 0)
                .arg(f.receivable[Other], 0, 'f', 0));
        say(QStringLiteral("(a) day's figures: %1 (best of 3)").arg(perf.text()));
        say(QStringLiteral("(b) full scan:     %1 (sum(hap) of r_mast + sum(hyun) of r_ipkum, best of 3)").arg(scan.text()));
        say(QStringLiteral("a/b = %1 elapsed, %2 cpu  (target at most 2)")
                .arg(perf.wall / scan.wall, 0, 'f', 3).arg(perf.cpu / scan.cpu, 0, 'f', 3));
        Db::close();
        return 0;
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_performance: %s\n", e.message().toUtf8().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_performance: %s\n", e.what());
        return 1;
    }
}
