/*
 * Registers haulage-close, which closes the haulage fees of a date range by building
 * HaulageClosing::Options from the command line and passing them to HaulageClosing::run. run
 * splits the trucks that loaded in the period between day trucks (--day-trucks) and trucks priced
 * by distance or contract. It checks each day truck and day rate against what exists, then prints
 * counts, the total and every load priced at 0. Unlike other commands, an unconfirmed replacement
 * is reported on stdout with exit status 1 instead of being thrown.
 */
#include "app/cli/Cli.h"
#include "shipping/HaulageClosing.h"

#include <QSet>

namespace {

int run(const QCommandLineParser& p)
{
    if (!p.isSet(QStringLiteral("from")) || !p.isSet(QStringLiteral("to")))
        throw CliUsageError(QStringLiteral("haulage-close needs --from D and --to D"));
    HaulageClosing::Options o;
    o.from = cliDate(p, QStringLiteral("from"));
    o.to = cliDate(p, QStringLiteral("to"));
    // Comparing strings is enough because cliDate returns YYYY-MM-DD, where text order is date
    // order.
    if (o.from > o.to)
        throw CliUsageError(QStringLiteral("--from %1 is after --to %2").arg(o.from, o.to));

    // --day-trucks may repeat and each value may be a list: "--day-trucks T1, T2 --day-trucks T2"
    // gives T1, T2. Spaces are trimmed, and empty items and duplicates are dropped.
    for (const QString& list : p.values(QStringLiteral("day-trucks")))
        for (const QString& car : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!o.dayTrucks.contains(car.trimmed()))
                o.dayTrucks << car.trimmed();
    const QStringList classes = HaulageClosing::truckClasses();
    for (const QString& rate : p.values(QStringLiteral("day-rate"))) {
        const qsizetype eq = rate.indexOf(QLatin1Char('='));
        // A value with no '=' (eq -1) or with nothing before it (eq 0), e.g. "=5000", is refused.
        if (eq <= 0)
            throw CliUsageError(QStringLiteral("--day-rate: CLASS=AMOUNT, not %1").arg(rate));
        const QString cls = rate.left(eq).trimmed();
        const QString amount = rate.mid(eq + 1).trimmed();
        // The class must be one that HaulageClosing::truckClasses returns, and the message lists
        // those classes.
        if (!classes.contains(cls))
            throw CliUsageError(QStringLiteral("--day-rate: no truck has the class %1 (classes: %2)")
                                    .arg(cls, classes.join(QStringLiteral(", "))));
        if (!HaulageClosing::amountOf(amount))
            throw CliUsageError(QStringLiteral("--day-rate: not an amount: %1").arg(amount));
        o.dayAmounts.insert(cls, amount);
    }

    QSet<QString> inPeriod;
    // Every truck with loads in the period that is not a day truck goes on the distance list.
    // inPeriod collects all of them for the check below.
    for (const HaulageClosing::TruckLine& t : HaulageClosing::trucks(o.from, o.to)) {
        inPeriod.insert(t.car);
        if (!o.dayTrucks.contains(t.car))
            o.distanceTrucks << t.car;
    }
    // A day truck with no loads from --from to --to is a usage error.
    for (const QString& car : o.dayTrucks)
        if (!inPeriod.contains(car))
            throw CliUsageError(QStringLiteral("--day-trucks: truck %1 has no loads from %2 to %3").arg(car, o.from, o.to));

    const bool yes = p.isSet(QStringLiteral("yes"));
    // The question lambda returns the --yes flag, captured by value.
    const HaulageClosing::Result r = HaulageClosing::run(o, [yes] { return yes; });
    if (r.declined) {
        cliOut() << "haulage fees from " << o.from << " to " << o.to
                 << " are already closed; nothing replaced (add --yes to replace them)\n";
        return 1;
    }
    cliOut() << "closed " << r.loads() << " loads from " << o.from << " to " << o.to << ": " << r.byDistance
             << " by distance, " << r.byContract << " by contract, " << r.byDay << " by the day; total "
             << QString::number(r.total, 'f', 0) << " (" << r.replaced << " old rows replaced)\n";
    // Trucks reported in unlisted were closed by distance or contract; this line names them.
    if (!r.unlisted.isEmpty())
        cliOut() << "trucks that loaded meanwhile, closed by distance or contract: "
                 << r.unlisted.join(QStringLiteral(", ")) << "\n";
    cliOut() << "loads priced at 0: " << r.zero.size() << "\n";
    for (const HaulageClosing::ZeroLoad& z : r.zero)
        cliOut() << "  " << z.text() << "\n";
    return 0;
}

} // namespace

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("haulage-close"),
    QStringLiteral("Close the haulage fees of a period: one fee row per truck load (haulage-close --from D --to D)."),
    true,
    [](QCommandLineParser& p) {
        p.addOption({QStringLiteral("from"), QStringLiteral("First shipment date, YYYY-MM-DD."), QStringLiteral("D")});
        p.addOption({QStringLiteral("to"), QStringLiteral("Last shipment date, YYYY-MM-DD."), QStringLiteral("D")});
        p.addOption({QStringLiteral("day-trucks"),
                     QStringLiteral("Trucks paid by the day, comma separated vehicle codes (may repeat)."),
                     QStringLiteral("CODE,CODE")});
        p.addOption({QStringLiteral("day-rate"),
                     QStringLiteral("The day amount of a truck fee class, shared among the loads of each of its "
                                    "day trucks (may repeat)."),
                     QStringLiteral("CLASS=AMOUNT")});
        p.addOption({QStringLiteral("yes"), QStringLiteral("Replace the period's fee rows when there are any.")});
    },
    run});
