// The daily journals over a large office: the daily receivables, the sales
// and deposits journal and the combined sales journal of one day, each built
// from the database and laid out into pages as the preview gets it, next to
// one full scan of the sales and deposit books (target: at most twice the
// scan); also the truck operation and the procurement status.
//
//   bench_journals --database PATH [--day YYYY-MM-DD]
//
// PATH is an existing office (varer-cli generate); work on a copy of your
// own. The day defaults to the last day with sales.
#include "data/Db.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportRegistry.h"

#include "Bench.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

using namespace Bench;

int main(int argc, char** argv)
{
    Db::prepareEnvironment();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
        say(QStringLiteral("full scan: %1 (sum(hap) of r_mast + sum(hyun) of r_ipkum, best of 3)")
                .arg(scan.text()));

        // Each report built from the database and laid out into its pages, as the preview gets it.
        bool within = true;
        const auto run = [&](const QString& what, const QString& name, bool measured) {
            int rows = 0, pages = 0;
            const Took t = best(3, [&] {
                const ReportDocument doc = layoutReport(findReport(name)->build({{QStringLiteral("date"), day}}));
                rows = int(doc.printedRows.size());
                pages = doc.pageCount();
            });
            const double ratio = t.wall / scan.wall;
            if (measured && ratio > 2)
                within = false;
            say(QStringLiteral("%1 %2, %3 rows, %4 pages; %5 × the scan (cpu %6 ×)%7")
                    .arg(what, -42).arg(t.text()).arg(rows).arg(pages).arg(ratio, 0, 'f', 3)
                    .arg(t.cpu / scan.cpu, 0, 'f', 3)
                    .arg(measured ? QStringLiteral(" (target at most 2)") : QString()));
        };
        session().SessionLevel = LevelQ;
        run(QStringLiteral("1 daily receivables (qr_misu_f1):"), QStringLiteral("qr_misu_f1"), true);
        run(QStringLiteral("3 sales and deposits (qr_ilmastipkum_f):"), QStringLiteral("qr_ilmastipkum_f"), true);
        run(QStringLiteral("4 combined journal (qr_ilji_f):"), QStringLiteral("qr_ilji_f"), true);
        run(QStringLiteral("5 truck operation (TFrm_CarPrint1):"), QStringLiteral("TFrm_CarPrint1"), false);
        run(QStringLiteral("6 procurement (qr_kwanlist_f):"), QStringLiteral("qr_kwanlist_f"), false);
        Db::close();
        return within ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_journals: %s\n", e.message().toUtf8().constData());
        return 1;
    }
}
