/*
 * Registers "ledger", which builds one customer's and site's ledger for a day and writes it as CSV
 * on standard output. The output is a title row, one row per ledger line, a blank line, then
 * name,value pairs for the day, the opening balance, the balance and the totals. Double cells and
 * the summary figures go through numberText; other cells go through csvField.
 */
#include "app/cli/Cli.h"
#include "receivables/CustomerLedger.h"

namespace {

// A CSV field: quoted when it holds a comma, a quote or a line break.
QString csvField(const QString& s)
{
    // Only a comma, a double quote or '\n' forces quoting. Any other text is returned as it is.
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n')))
        return s;
    // Inner quotes are doubled, e.g. a"b becomes "a""b".
    return QLatin1Char('"') + QString(s).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Numbers as plain decimals: whole won without a fraction, quantities with
// the decimals they have (at most three).
QString numberText(double v)
{
    // Format 'f' with three decimals always writes a point, so stripping zeros stops at it and
    // never eats into the whole part. Traces: 1234.5 → "1234.500" → "1234.5"; 1000 → "1000.000" →
    // "1000"; -0.0001 → "-0.000" → "-0", which is returned as "0".
    QString t = QString::number(v, 'f', 3);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

QString cellText(const QVariant& v)
{
    // An invalid variant gives an empty cell. Only Double runs through numberText; integers and
    // text go through toString and csvField.
    if (!v.isValid())
        return {};
    if (v.typeId() == QMetaType::Double)
        return numberText(v.toDouble());
    return csvField(v.toString());
}

} // namespace

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("ledger"),
    QStringLiteral("Write the customer ledger of one customer and site as CSV (ledger GRCD CODE [--date D])."),
    true,
    [](QCommandLineParser& p) {
        p.addPositionalArgument("GRCD", "Customer code.");
        p.addPositionalArgument("CODE", "Site code (000 for an integrated customer).");
        p.addOption({"date", "The ledger day (default: the day of the last site statistics, else today).",
                     "YYYY-MM-DD"});
    },
    [](const QCommandLineParser& p) {
        const QStringList args = p.positionalArguments();
        if (args.size() != 2)
            throw CliUsageError(QStringLiteral("give the customer and the site: ledger GRCD CODE [--date D]"));
        // Without --date, the day comes from CustomerLedger::defaultDay, and the same day is
        // echoed in the "date," row.
        const QString day = p.isSet("date") ? cliDate(p, "date") : CustomerLedger::defaultDay();
        const CustomerLedger::Ledger ledger = CustomerLedger::build(args.at(0), args.at(1), day);
        QTextStream& out = cliOut();
        out << CustomerLedger::columnTitles().join(QLatin1Char(',')) << '\n';
        for (const CustomerLedger::Line& l : ledger.lines) {
            QStringList cells;
            for (const QVariant& v : CustomerLedger::cells(l))
                cells << cellText(v);
            out << cells.join(QLatin1Char(',')) << '\n';
        }
        // The blank line separates the ledger rows from the summary pairs that follow.
        out << '\n';
        out << "date," << day << '\n';
        out << "opening," << numberText(ledger.opening) << '\n';
        out << "balance," << numberText(ledger.balance) << '\n';
        out << "total_m3," << numberText(ledger.m3) << '\n';
        out << "total_kum," << numberText(ledger.kum) << '\n';
        out << "total_vatkum," << numberText(ledger.vatkum) << '\n';
        out << "total_hap," << numberText(ledger.hap) << '\n';
        out << "total_deposit," << numberText(ledger.deposits) << '\n';
        return 0;
    }});
