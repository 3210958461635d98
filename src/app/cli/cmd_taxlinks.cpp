/*
 * Registers "tax-links", which copies the tax book's invoice links onto the sales rows of the
 * --from to --to period through TaxReports::copyLinksToSales. It prints the updated and
 * passed-over counts.
 */
#include "app/cli/Cli.h"
#include "tax/TaxReports.h"

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("tax-links"),
    QStringLiteral("Copy the invoice links of the tax book onto the sales rows of a period (미발행이동)."),
    true,
    [](QCommandLineParser& p) {
        p.addOption({QStringLiteral("from"), QStringLiteral("First day, YYYY-MM-DD."), QStringLiteral("DATE")});
        p.addOption({QStringLiteral("to"), QStringLiteral("Last day, YYYY-MM-DD."), QStringLiteral("DATE")});
    },
    [](const QCommandLineParser& p) {
        // Both ends are checked for presence first, so cliDate only ever reads options that were
        // given.
        if (!p.isSet(QStringLiteral("from")) || !p.isSet(QStringLiteral("to")))
            throw CliUsageError(QStringLiteral("tax-links needs --from and --to"));
        const TaxReports::LinkCopy c =
            TaxReports::copyLinksToSales(cliDate(p, QStringLiteral("from")), cliDate(p, QStringLiteral("to")));
        cliOut() << "updated " << c.updated << ", passed over " << c.passedOver << "\n";
        return 0;
    }});
