// Site statistics over a large office: the statistics run of one day for
// every receivable holder (computed set-based and written in one
// transaction) next to one full scan of the sales and deposit books; then the
// per-holder computation on a sample, compared figure by figure.
//
//   bench_statistics [--database PATH] [--years N] [--customers C] [--sites S]
//                    [--seed K] [--sample H] [--day YYYY-MM-DD]
//
// A database that does not exist yet is created and filled by the office
// generator first (10 years, 1,000 customers, 5,000 sites by default). The
// run rewrites the statistics columns of r_hyunjang.
#include "Bench.h"
#include "data/Db.h"
#include "data/Sql.h"
#include "receivables/SiteStatistics.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>

using namespace Bench;

int main(int argc, char** argv)
{
    Db::prepareEnvironment();
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    addOfficeOptions(p, 10, 1000, 5000);
    p.addOption({"sample", "Holders computed one by one for the comparison (0: all).", "H", "300"});
    p.addOption({"day", "The statistics day (default: the last day with sales).", "YYYY-MM-DD"});
    p.process(app);

    QTemporaryDir scratch;
    try {
        openOffice(p, scratch);

        const qint64 sales = Sql::scalar(QStringLiteral("select count(*) from r_mast")).toLongLong();
        const qint64 deposits = Sql::scalar(QStringLiteral("select count(*) from r_ipkum")).toLongLong();
        const QString lastDay = Sql::scalar(QStringLiteral("select max(ilja) from r_mast")).toString();
        const QString day = p.isSet("day") ? p.value("day") : lastDay;
        say(QStringLiteral("office: %1 sales rows, %2 deposit rows; statistics day %3").arg(sales).arg(deposits).arg(day));

        const Took scan = fullScanOfTheBooks();

        // The statistics of every holder: computed only, then computed and written.
        const Took compute = best(3, [&] { SiteStatistics::ofEveryHolder(day); });
        int holders = 0;
        const Took run = best(3, [&] { holders = SiteStatistics::run(day); });

        // The per-holder computation on a sample, against what the run wrote.
        const QList<SiteStatistics::Figures> all = SiteStatistics::ofEveryHolder(day);
        const int wanted = p.value("sample").toInt();
        const int step = wanted <= 0 || wanted >= all.size() ? 1 : int(all.size()) / wanted;
        int sampled = 0, differ = 0;
        Took perHolder;
        for (int i = 0; i < all.size(); i += step) {
            const SiteStatistics::Figures& f = all.at(i);
            SiteStatistics::Figures one;
            const Took t = timed([&] { one = SiteStatistics::ofHolder(f.grcd, f.code, day); });
            perHolder.wall += t.wall;
            perHolder.cpu += t.cpu;
            ++sampled;
            if (!(one == f)) {
                ++differ;
                if (differ <= 5)
                    say(QStringLiteral("  differs: %1 %2").arg(f.grcd, f.code));
            }
        }
        const Took perAll{perHolder.wall / sampled * all.size(), perHolder.cpu / sampled * all.size()};

        say(QStringLiteral("computed:       %1 (best of 3)").arg(compute.text()));
        say(QStringLiteral("statistics run: %1 for %2 holders (computed and written, best of 3)")
                .arg(run.text()).arg(holders));
        say(QStringLiteral("full scan:      %1 (sum(hap) of r_mast + sum(hyun) of r_ipkum, best of 3)").arg(scan.text()));
        say(QStringLiteral("computed/scan = %1 elapsed, %2 cpu")
                .arg(compute.wall / scan.wall, 0, 'f', 3).arg(compute.cpu / scan.cpu, 0, 'f', 3));
        say(QStringLiteral("run/scan = %1 elapsed, %2 cpu  (target at most 2; the writes wait for the disk when"
                           " the database forces its writes)")
                .arg(run.wall / scan.wall, 0, 'f', 3).arg(run.cpu / scan.cpu, 0, 'f', 3));
        say(QStringLiteral("per holder:     %1 for %2 holders -> %3 for all (extrapolated)")
                .arg(perHolder.text()).arg(sampled).arg(perAll.text()));
        say(QStringLiteral("per-holder and set-based figures differ for %1 of %2 holders compared").arg(differ).arg(sampled));
        Db::close();
        return differ == 0 ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_statistics: %s\n", e.message().toUtf8().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_statistics: %s\n", e.what());
        return 1;
    }
}
