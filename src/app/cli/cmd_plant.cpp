/*
 * Registers "plant-ship". It checks one order date and a whole-number seed, then runs
 * PlantShip::run for that day, with after-midnight pouring when the flag is set. It prints the
 * loads written, the orders, the returned loads and the orders shipped in full.
 */
#include "app/cli/Cli.h"
#include "demo/PlantShip.h"

#include <QDate>

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("plant-ship"),
    QStringLiteral("Play the batching plant for one day: ship the open, approved orders of DATE."),
    true,
    [](QCommandLineParser& p) {
        p.addPositionalArgument(QStringLiteral("DATE"), QStringLiteral("Order date, YYYY-MM-DD."));
        p.addOption({QStringLiteral("seed"), QStringLiteral("Seed of the plant's choices (default 1)."),
                     QStringLiteral("N"), QStringLiteral("1")});
        p.addOption({QStringLiteral("after-midnight"),
                     QStringLiteral("Pour the day's latest open order at night: its loads leave from 23:20 and go on "
                                    "after midnight, shipped on the next day.")});
    },
    [](const QCommandLineParser& p) {
        const QStringList args = p.positionalArguments();
        if (args.size() != 1)
            throw CliUsageError(QStringLiteral("plant-ship needs one DATE (YYYY-MM-DD)"));
        // cliDay checks the positional date; the name "DATE" is what its error messages show.
        const QString date = cliDay(args.first(), QStringLiteral("DATE"));
        bool ok = false;
        // --seed defaults to "1". toUInt sets ok to false for text, fractions or negative numbers,
        // and the usage error quotes the raw value.
        const uint seed = p.value(QStringLiteral("seed")).toUInt(&ok);
        if (!ok)
            throw CliUsageError(QStringLiteral("--seed: not a whole number: %1").arg(p.value(QStringLiteral("seed"))));
        const PlantShipResult r = PlantShip::run(date, seed, p.isSet(QStringLiteral("after-midnight")));
        cliOut() << r.loads << " loads written for " << r.orders << " orders of " << date << " (" << r.returned
                 << " returned, " << r.closed << " orders shipped in full";
        // The after-midnight count is printed only when it is positive, so a normal day's summary
        // line stays short.
        if (r.afterMidnight > 0)
            cliOut() << ", " << r.afterMidnight << " after midnight";
        cliOut() << ")\n";
        return 0;
    }});
