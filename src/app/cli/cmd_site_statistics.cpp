/*
 * Registers "site-statistics", which runs SiteStatistics::run for the --date day, or today's local
 * date, and prints the number of holders it returns.
 */
#include "app/cli/Cli.h"
#include "receivables/SiteStatistics.h"

#include <QDate>

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("site-statistics"),
    QStringLiteral("Compute the site statistics of every receivable holder for a day (the overall status)."),
    true,
    [](QCommandLineParser& p) {
        p.addOption({"date", "The statistics day (default: today).", "YYYY-MM-DD"});
    },
    [](const QCommandLineParser& p) {
        // Today's date is formatted yyyy-MM-dd, the same form cliDate accepts for --date.
        const QString day = p.isSet("date") ? cliDate(p, "date")
                                            : QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const int holders = SiteStatistics::run(day);
        cliOut() << QStringLiteral("site statistics of %1: %2 holders\n").arg(day).arg(holders);
        return 0;
    }});
