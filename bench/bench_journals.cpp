// The daily journals over a large office: the daily receivables, the sales
// and deposits journal and the combined sales journal of one day (each read
// and laid out as the report prints it), next to one full scan of the sales
// and deposit books; also the truck operation and procurement status.
//
//   bench_journals --database PATH [--day YYYY-MM-DD]
//
// PATH is an existing office (varer-cli generate); work on a copy of your
// own. The day defaults to the last day with sales.
#include "data/Db.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/DailyReceivables.h"
#include "receivables/ProcurementContracts.h"
#include "receivables/ReportingJournals.h"
#include "shipping/TruckOperation.h"

#include "BenchTiming.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    Db::prepareEnvironment();
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({"database", "An existing office database (a copy of your own).", "PATH"});
    p.addOption({"day", "The day of the journals (default: the last day with sales).", "YYYY-MM-DD"});
    p.process(app);

    DbSettings s;
    s.database = p.value("database");
    if (s.database.isEmpty() || !QFileInfo::exists(s.database)) {
        std::fprintf(stderr, "bench_journals: --database names no file (make one with varer-cli generate)\n");
        return 2;
    }
    try {
        Db::open(s);
        session().loadCompany();
        const qint64 sales = Sql::scalar(QStringLiteral("select count(*) from r_mast")).toLongLong();
        const qint64 deposits = Sql::scalar(QStringLiteral("select count(*) from r_ipkum")).toLongLong();
        const int holders = Sql::scalar(QStringLiteral("select count(*) from r_hyunjang where misu <> 'G'")).toInt();
        const QString day = p.isSet("day") ? p.value("day")
                                           : Sql::scalar(QStringLiteral("select max(ilja) from r_mast")).toString();
        say(QStringLiteral("office: %1 sales rows, %2 deposit rows, %3 receivable holders; day %4")
                .arg(sales).arg(deposits).arg(holders).arg(day));

        const Took scan = fullScanOfTheBooks();
        say(QStringLiteral("full scan:            %1 (sum(hap) of r_mast + sum(hyun) of r_ipkum, best of 3)")
                .arg(scan.text()));

        bool within = true;
        const auto report = [&](const QString& what, auto read, bool measured) {
            int rows = 0;
            const Took t = best(3, [&] { rows = read(); });
            const double ratio = t.wall / scan.wall;
            if (measured && ratio > 2)
                within = false;
            say(QStringLiteral("%1 %2, %3 rows; %4 × the scan%5")
                    .arg(what, -21).arg(t.text()).arg(rows).arg(ratio, 0, 'f', 3)
                    .arg(measured ? QStringLiteral(" (target at most 2)") : QString()));
        };
        report(QStringLiteral("1 daily receivables:"),
               [&] { return int(ReadDailyReceivables(day, LevelQ).rows.size()); }, true);
        report(QStringLiteral("3 sales and deposits:"),
               [&] { return int(ReadSalesDepositJournal(day, LevelQ).lines.size()); }, true);
        report(QStringLiteral("4 combined journal:"), [&] {
            ReadCombinedJournal(day, LevelQ);
            return 0;
        }, true);
        report(QStringLiteral("5 truck operation:"), [&] { return int(ReadTruckOperation(day).size()); }, false);
        report(QStringLiteral("6 procurement:"), [&] { return int(ReadProcurementContracts(day).size()); }, false);
        Db::close();
        return within ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_journals: %s\n", e.message().toUtf8().constData());
        return 1;
    }
}
