/*
 * Registers "reassign-staff". It always calls Reassignment::prepare to fill a plan of counts for
 * handing staff OLD's rows to NEW from a date. Only with --yes does it call run, which rewrites
 * the rows using the session's SessionSaup. A non-empty message from either step becomes a usage
 * error, and the plan is printed only after both have passed.
 */
#include "app/cli/Cli.h"
#include "data/Session.h"
#include "masters/Reassignment.h"

namespace {

void printPlan(const Reassignment::Plan& p, bool moved)
{
    QTextStream& out = cliOut();
    // The heading says "moved" or "would move" depending on --yes, so a dry run and a real run
    // print the same counts in the same form.
    out << (moved ? "moved" : "would move") << ' ' << p.oldCode << ' ' << p.oldName << " -> " << p.newCode << ' '
        << p.newName << " from " << p.date << '\n';
    out << "hyun_status," << p.history << '\n';
    for (const Reassignment::TableCount& t : p.tables)
        out << t.table << ',' << t.rows << '\n';
}

} // namespace

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("reassign-staff"),
    QStringLiteral("Move every site and book row of one staff member to another (without --yes only count)."),
    true,
    [](QCommandLineParser& p) {
        p.addPositionalArgument("OLD", "Staff code now in charge.");
        p.addPositionalArgument("NEW", "Staff code taking over.");
        p.addOption({"date", "Date of the change.", "YYYY-MM-DD"});
        p.addOption({"yes", "Rewrite the rows; without it only the counts are printed."});
    },
    [](const QCommandLineParser& p) {
        const QStringList args = p.positionalArguments();
        if (args.size() != 2)
            throw CliUsageError(QStringLiteral("give the two staff codes: reassign-staff OLD NEW --date D"));
        // The date is required even for a dry run, because prepare counts from that date.
        if (!p.isSet("date"))
            throw CliUsageError(QStringLiteral("--date: the date of the change is missing"));
        const QString date = cliDate(p, "date");
        Reassignment::Plan plan;
        QString msg = Reassignment::prepare(args.at(0), args.at(1), date, &plan);
        // run is reached only when prepare returned no message. Its message replaces prepare's,
        // and it receives the same plan, whose counts are then printed.
        if (msg.isEmpty() && p.isSet("yes"))
            msg = Reassignment::run(args.at(0), args.at(1), date, session().SessionSaup, &plan);
        if (!msg.isEmpty())
            throw CliUsageError(msg);
        printPlan(plan, p.isSet("yes"));
        return 0;
    }});
