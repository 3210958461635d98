/*
 * Registers the "yearly" command. It checks a customer code, a site code, a year and a book
 * choice, reads that site's year through YearlySales::Read and prints it as CSV through cliOut.
 * Each month's Line becomes one row, followed by yearEnd when present, then a blank line, an hy06
 * row holding carried, and one name,value row for each total.
 */
#include "app/cli/Cli.h"
#include "data/Routines.h"
#include "receivables/YearlySales.h"

namespace {

// Whatever Round returns is printed with 'f' and no fraction digits, so large sums never come out
// in exponent form.
QString won(double v) { return QString::number(double(Round(v)), 'f', 0); }
// Always two decimals: 12.5 prints as "12.50".
QString qty(double v) { return QString::number(v, 'f', 2); }

void line(QTextStream& out, const YearlySales::Line& l)
{
    // The field order must match the header row written by the command, column for column.
    out << l.ul << ',' << qty(l.chul) << ',' << won(l.kum) << ',' << won(l.vatkum) << ',' << won(l.mast) << ','
        << won(l.ipkum) << ',' << won(l.misu) << ',' << won(l.hyun) << ',' << won(l.au) << ',' << won(l.hal) << ','
        << won(l.gi) << ',' << won(l.dea) << ',' << won(l.lee) << ',' << won(l.hap) << '\n';
}

} // namespace

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("yearly"),
    QStringLiteral("Print one customer and site's year month by month: sales, deposits and balance."),
    true,
    [](QCommandLineParser& p) {
        p.addPositionalArgument("GRCD", "Customer code.");
        p.addPositionalArgument("CODE", "Site code (000 for an integrated customer).");
        p.addOption({"year", "The year.", "YYYY"});
        // With the default "0", p.value("book") returns "0" when the option is absent, so the
        // check below passes.
        p.addOption({"book", "0 the sales book (default), 1 the tax book.", "0|1", "0"});
    },
    [](const QCommandLineParser& p) {
        const QStringList args = p.positionalArguments();
        if (args.size() != 2)
            throw CliUsageError(QStringLiteral("give the customer and the site: yearly GRCD CODE --year YYYY"));
        if (!p.isSet("year"))
            throw CliUsageError(QStringLiteral("--year is required"));
        // cliYear throws on anything but four digits (or on 0000), so toInt always gets a valid
        // number here.
        const int year = cliYear(p.value("year"), QStringLiteral("--year")).toInt();
        const QString book = p.value("book");
        if (book != QLatin1String("0") && book != QLatin1String("1"))
            throw CliUsageError(QStringLiteral("--book: 0 or 1, not %1").arg(book));
        // Throws CliRefusal for an unknown customer or site before anything is read.
        cliRequireSite(args.at(0), args.at(1));
        const YearlySales::Year y = YearlySales::Read(args.at(0), args.at(1), year, book.toInt());
        QTextStream& out = cliOut();
        out << "ul,chul,kum,vatkum,mast,ipkum,misu,hyun,au,hal,gi,dea,lee,hap\n";
        for (const YearlySales::Line& l : y.months)
            line(out, l);
        if (y.yearEnd)
            line(out, *y.yearEnd);
        out << '\n' << "hy06," << won(y.carried) << '\n';
        const YearlySales::Line& t = y.totals;
        out << "chul," << qty(t.chul) << '\n'
            << "kum," << won(t.kum) << '\n'
            << "vatkum," << won(t.vatkum) << '\n'
            << "mast," << won(t.mast) << '\n'
            << "ipkum," << won(t.ipkum) << '\n'
            << "hyun," << won(t.hyun) << '\n'
            << "au," << won(t.au) << '\n'
            << "hal," << won(t.hal) << '\n'
            << "gi," << won(t.gi) << '\n'
            << "dea," << won(t.dea) << '\n'
            << "lee," << won(t.lee) << '\n'
            << "hap," << won(t.hap) << '\n';
        return 0;
    }});
