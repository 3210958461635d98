/*
 * Registers two commands for receivable balances at a cut-off: balance for one customer and site,
 * and balances for every holder as CSV. The helpers in the anonymous namespace turn the cut-off
 * options, the book number and the customer range bounds into the values that HolderBalance,
 * HolderBalances and CarriedBalance take. Each helper throws CliUsageError, so a malformed line
 * exits with status 2 before the database is asked anything. After printing, both commands ask
 * BalanceWarningFor whether the cut-off and book need a warning on stderr.
 */
#include "app/cli/Cli.h"
#include "receivables/Balance.h"
#include "receivables/ClosingCheck.h"

#include <QRegularExpression>

namespace {

// The error message of chosenCutoff lists these names in this order. cutoffValue treats any name
// not matched by its earlier tests as at-month.
const QStringList kCutoffs = {"before-day", "at-day", "before-month", "at-month"};

void declareCutoffs(QCommandLineParser& p)
{
    p.addOption({"before-day", "Balance before the day (movements dated before it).", "YYYY-MM-DD"});
    p.addOption({"at-day", "Balance at the end of the day.", "YYYY-MM-DD"});
    p.addOption({"before-month", "Balance before the month.", "YYYY-MM"});
    p.addOption({"at-month", "Balance at the end of the month.", "YYYY-MM"});
    // --book defaults to "0", so bookValue has a value even when the option is not given.
    p.addOption({"book", "0 the sales book (default), 1 the tax book.", "0|1", "0"});
}

QString monthValue(const QCommandLineParser& p, const QString& option)
{
    // cliMonth checks YYYY-MM and names the option with its dashes in the message, e.g.
    // "--at-month".
    return cliMonth(p.value(option), QStringLiteral("--") + option);
}

// A customer code as the range options take it: a letter and three digits.
QString rangeBound(const QCommandLineParser& p, const QString& option)
{
    // An uppercase letter and three digits: "A001" passes, while "a001" and "A01" are refused. An
    // empty value passes and leaves that end of the range open.
    static const QRegularExpression grcd(QStringLiteral("^[A-Z]\\d{3}$"));
    const QString v = p.value(option);
    if (!v.isEmpty() && !grcd.match(v).hasMatch())
        throw CliUsageError(QStringLiteral("--%1: not a customer code (A001): %2").arg(option, v));
    return v;
}

int bookValue(const QCommandLineParser& p)
{
    const QString v = p.value("book");
    // Only the literal "0" or "1" is accepted; "00" and " 1" are refused, so the toInt below
    // cannot fail.
    if (v != QLatin1String("0") && v != QLatin1String("1"))
        throw CliUsageError(QStringLiteral("--book: 0 or 1, not %1").arg(v));
    return v.toInt();
}

// The one cut-off option given, checked; `extra` names further options that
// count as a cut-off (--carried).
QString chosenCutoff(const QCommandLineParser& p, const QStringList& extra = {})
{
    QStringList given;
    for (const QString& o : kCutoffs + extra)
        if (p.isSet(o))
            given << o;
    // Zero cut-offs and two cut-offs are both refused, e.g. --at-day together with --at-month. The
    // message lists every candidate, including the extras.
    if (given.size() != 1)
        throw CliUsageError(QStringLiteral("give exactly one of --%1").arg((kCutoffs + extra).join(", --")));
    return given.first();
}

std::pair<Cutoff, QString> cutoffValue(const QCommandLineParser& p, const QString& option)
{
    if (option == QLatin1String("before-day"))
        return {Cutoff::BeforeDay, cliDate(p, option)};
    if (option == QLatin1String("at-day"))
        return {Cutoff::AtDay, cliDate(p, option)};
    if (option == QLatin1String("before-month"))
        return {Cutoff::BeforeMonth, monthValue(p, option)};
    // Callers pass only names from chosenCutoff, and --carried is dealt with before this is
    // called, so only the four cut-offs reach here.
    return {Cutoff::AtMonth, monthValue(p, option)};
}

// No decimals and no grouping: 12345.6 prints as 12346.
QString won(double v) { return QString::number(v, 'f', 0); }

} // namespace

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("balance"),
    QStringLiteral("Print the receivable balance of one customer and site."),
    true,
    [](QCommandLineParser& p) {
        p.addPositionalArgument("GRCD", "Customer code.");
        p.addPositionalArgument("CODE", "Site code (000 for an integrated customer).");
        declareCutoffs(p);
        p.addOption({"carried", "Balance carried into the year (from the year before).", "YYYY"});
    },
    [](const QCommandLineParser& p) {
        const QStringList args = p.positionalArguments();
        if (args.size() != 2)
            throw CliUsageError(QStringLiteral("give the customer and the site: balance GRCD CODE ..."));
        // --carried counts as a cut-off, so it excludes the four others.
        const QString option = chosenCutoff(p, {"carried"});
        const int book = bookValue(p);
        // year stays empty unless --carried was chosen. The year then selects CarriedBalance over
        // HolderBalance below.
        const QString year = option == QLatin1String("carried") ? cliYear(p.value(option), "--carried") : QString();
        // With --carried, the pair is filled only so the binding has values: cutoff holds the
        // year, and that year is what BalanceWarningFor receives.
        const auto [kind, cutoff] = year.isEmpty() ? cutoffValue(p, option) : std::pair{Cutoff::BeforeDay, year};
        // The holder is checked only after every option is validated, so a usage error (exit 2)
        // comes before a refusal of an unknown code (exit 1).
        cliRequireSite(args.at(0), args.at(1));
        const double balance = year.isEmpty() ? HolderBalance(args.at(0), args.at(1), kind, cutoff, book)
                                              : CarriedBalance(args.at(0), args.at(1), year, book);
        cliOut() << won(balance) << "\n";
        // The warning follows the number, so stdout holds only the balance.
        if (const QString warning = BalanceWarningFor(cutoff, book); !warning.isEmpty())
            cliWarn(warning);
        return 0;
    }});

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("balances"),
    QStringLiteral("List the receivable balance of every customer and site at a cut-off."),
    true,
    [](QCommandLineParser& p) {
        declareCutoffs(p);
        p.addOption({"level", "Processing class P, Q or R (P hides class T, R shows only T).", "P|Q|R"});
        p.addOption({"from", "First customer code of a range.", "GRCD"});
        p.addOption({"to", "Last customer code of a range.", "GRCD"});
        p.addOption({"format", "Output format: csv (grcd,code,balance).", "csv", "csv"});
    },
    [](const QCommandLineParser& p) {
        // balances declares no --carried, so only the four cut-offs compete here.
        const QString option = chosenCutoff(p);
        const auto [kind, cutoff] = cutoffValue(p, option);
        const int book = bookValue(p);
        if (p.value("format") != QLatin1String("csv"))
            throw CliUsageError(QStringLiteral("--format: only csv is known, not %1").arg(p.value("format")));
        HolderFilter filter;
        filter.level = p.value("level");
        // An empty --level is accepted and leaves filter.level empty.
        if (!filter.level.isEmpty() && !QStringList{"P", "Q", "R"}.contains(filter.level))
            throw CliUsageError(QStringLiteral("--level: P, Q or R, not %1").arg(filter.level));
        filter.fromGrcd = rangeBound(p, "from");
        filter.toGrcd = rangeBound(p, "to");
        QTextStream& out = cliOut();
        // The header is written before the query, so a run that returns no rows still prints it.
        out << "grcd,code,balance\n";
        for (const HolderBalanceRow& r : HolderBalances(kind, cutoff, book, filter))
            out << r.grcd << ',' << r.code << ',' << won(r.balance) << '\n';
        if (const QString warning = BalanceWarningFor(cutoff, book); !warning.isEmpty())
            cliWarn(warning);
        return 0;
    }});
