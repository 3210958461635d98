// The month-end lists over a large office, each next to one full scan of the
// books: the monthly receivables aged by month of sale and the sales and
// deposits of the month, both by customer and by staff member, and the
// balance list of the last day (the customers marked for mail).
//
//   bench_monthly [--database PATH] [--years N] [--customers C] [--sites S]
//                 [--seed K] [--month YYYY-MM]
//
// A database that does not exist yet is created and filled by the office
// generator first. The month defaults to the last month with sales.
#include "Bench.h"
#include "data/Db.h"
#include "data/Sql.h"
#include "receivables/BalanceConfirmation.h"
#include "receivables/MonthlyReports.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace Bench;
using namespace MonthlyReports;

int main(int argc, char** argv)
{
    Db::prepareEnvironment();
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    addOfficeOptions(p, 10, 1000, 5000);
    p.addOption({"month", "The month (default: the last month with sales).", "YYYY-MM"});
    p.process(app);

    QTemporaryDir scratch;
    try {
        openOffice(p, scratch);
        const qint64 sales = Sql::scalar(QStringLiteral("select count(*) from r_mast")).toLongLong();
        const qint64 deposits = Sql::scalar(QStringLiteral("select count(*) from r_ipkum")).toLongLong();
        const QString month = p.isSet("month") ? p.value("month")
                                               : Sql::scalar(QStringLiteral("select max(ul) from r_mast")).toString();
        const int holders = Sql::scalar(QStringLiteral("select count(*) from r_hyunjang where misu <> 'G'")).toInt();
        say(QStringLiteral("office: %1 sales rows, %2 deposit rows, %3 holders; month %4")
                .arg(sales).arg(deposits).arg(holders).arg(month));

        const Took scan = fullScanOfTheBooks();
        say(QStringLiteral("full scan of the books: %1 (best of 3)").arg(scan.text()));
        bool within = true;
        const auto report = [&](const QString& what, auto fn) {
            int rows = 0;
            const Took t = best(3, [&] { rows = fn(); });
            const double ratio = t.wall / scan.wall;
            within = within && ratio <= 2;
            say(QStringLiteral("%1: %2 rows in %3 (best of 3), %4 x the full scan (target at most 2)")
                    .arg(what).arg(rows).arg(t.text()).arg(ratio, 0, 'f', 2));
        };
        for (const By by : {By::Customer, By::Staff}) {
            const QString how = by == By::Staff ? QStringLiteral("by staff") : QStringLiteral("by customer");
            report(QStringLiteral("qr_misu_f2 %1").arg(how), [&] {
                AgedOptions o;
                o.month = month;
                o.by = by;
                return int(ReadAgedReceivables(o).size());
            });
            report(QStringLiteral("qr_mastipkum_f1 %1").arg(how), [&] {
                SalesAndDepositsOptions o{month, month};
                o.by = by;
                return int(ReadSalesAndDeposits(o).size());
            });
        }
        const QString day = Sql::scalar(QStringLiteral("select max(ilja) from r_mast")).toString();
        report(QStringLiteral("Tjankum_f balance list at %1").arg(day),
               [&] { return int(BalanceList(day, QString(), QString(), QStringLiteral("Q")).size()); });
        Db::close();
        return within ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_monthly: %s\n", e.message().toUtf8().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_monthly: %s\n", e.what());
        return 1;
    }
}
