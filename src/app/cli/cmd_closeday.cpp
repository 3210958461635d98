/*
 * Registers close-day, which turns one day's shipments into sales rows through DailyClosing::run
 * and maps the outcome onto the exit conventions. When the day already has sales rows,
 * DailyClosing asks a question; the --yes flag answers it. Without --yes, the run is declined and
 * reported as a refusal.
 */
#include "app/cli/Cli.h"
#include "shipping/DailyClosing.h"

#include <QDate>

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("close-day"),
    QStringLiteral("Close the shipments of DATE into sales rows (close-day DATE --password PW [--yes])."),
    true,
    [](QCommandLineParser& p) {
        p.addPositionalArgument(QStringLiteral("DATE"), QStringLiteral("Day to close, YYYY-MM-DD."));
        p.addOption({QStringLiteral("password"), QStringLiteral("The closing password (staff 589)."),
                     QStringLiteral("PW")});
        p.addOption({QStringLiteral("yes"), QStringLiteral("Replace the day's closed sales rows when there are any.")});
    },
    [](const QCommandLineParser& p) {
        const QStringList args = p.positionalArguments();
        if (args.size() != 1)
            throw CliUsageError(QStringLiteral("close-day needs one DATE (YYYY-MM-DD)"));
        // cliDay rejects a DATE that is not YYYY-MM-DD with a usage error naming "DATE".
        const QString date = cliDay(args.first(), QStringLiteral("DATE"));
        if (!p.isSet(QStringLiteral("password")))
            throw CliUsageError(QStringLiteral("close-day needs --password PW"));
        const bool yes = p.isSet(QStringLiteral("yes"));
        const DailyClosing::Result r =
            DailyClosing::run(date, p.value(QStringLiteral("password")), [yes] { return yes; });
        // Approved and WrongPassword reuse DailyClosing's own message. Declined adds the hint
        // about --yes. Only Closed goes on to the report and exit 0.
        switch (r.outcome) {
        case DailyClosing::Outcome::Approved:
        case DailyClosing::Outcome::WrongPassword:
            throw CliRefusal(DailyClosing::message(r.outcome));
        case DailyClosing::Outcome::Declined:
            throw CliRefusal(
                QStringLiteral("%1 already has sales rows; nothing replaced (add --yes to replace them)").arg(date));
        case DailyClosing::Outcome::Closed:
            break;
        }
        cliOut() << r.written << " sales rows written for " << date << " (" << r.removed << " replaced, "
                 << r.skipped << " orders without shipments)\n";
        // This line is printed only when some orders kept their existing sales numbers.
        if (!r.kept.isEmpty())
            cliOut() << "orders kept under their existing sales numbers: " << r.kept.join(QLatin1String(", ")) << "\n";
        return 0;
    }});
