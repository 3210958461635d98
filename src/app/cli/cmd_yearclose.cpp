/*
 * Registers "year-close". It checks the year, the book and the customer and site pair before
 * opening the database, which is why the registration flag is false. It then opens the database,
 * checks the site when one is named, and refuses a year already closed unless --yes is given.
 * Finally it writes the closing for the whole book or one site and prints the rows written. Book 0
 * is the sales book (makam) and 1 the tax book (tax_makam).
 */
#include "app/cli/Cli.h"
#include "data/Db.h"
#include "data/Session.h"
#include "receivables/YearClosing.h"

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("year-close"),
    QStringLiteral("Close a year: write each customer's and site's year-end balance."),
    false, // the year is checked before the database is opened
    [](QCommandLineParser& p) {
        p.addPositionalArgument("YYYY", "The year to close.");
        p.addOption({"book", "sales (default: r_mast, r_ipkum into makam) or tax (tax_mast, tax_ipkum into "
                             "tax_makam).", "sales|tax", "sales"});
        p.addOption({"customer", "Close only this customer (with --site).", "GRCD"});
        p.addOption({"site", "Close only this site of the customer.", "CODE"});
        p.addOption({"yes", "Replace the year's closing when it exists already."});
    },
    [](const QCommandLineParser& p) {
        const QStringList args = p.positionalArguments();
        if (args.size() != 1)
            throw CliUsageError(QStringLiteral("give the year to close: year-close YYYY"));
        // A year that ClosingYear rejects gives no value, and the error quotes the raw argument.
        const std::optional<int> year = ClosingYear(cliYear(args.first(), QStringLiteral("YYYY")));
        if (!year)
            throw CliUsageError(QStringLiteral("YYYY: not a year YYYY: %1").arg(args.first()));
        const QString bookName = p.value("book");
        if (bookName != QLatin1String("sales") && bookName != QLatin1String("tax"))
            throw CliUsageError(QStringLiteral("--book: sales or tax, not %1").arg(bookName));
        const int book = bookName == QLatin1String("sales") ? 0 : 1;
        const QString table = book == 0 ? QStringLiteral("makam") : QStringLiteral("tax_makam");
        // Naming either option means a single-site close. Both values must then be non-empty, so
        // --customer A001 alone is refused.
        const bool one = p.isSet("customer") || p.isSet("site");
        if (one && (p.value("customer").isEmpty() || p.value("site").isEmpty()))
            throw CliUsageError(QStringLiteral("--customer and --site go together"));
        const QString grcd = p.value("customer");
        const QString code = p.value("site");

        Db::open(DbSettings::fromConfig());
        session().loadCompany();
        if (one)
            cliRequireSite(grcd, code);

        // Whether the year is already closed is checked at the same scope as the close: one site,
        // or the whole book.
        const bool closed = one ? SiteYearClosed(*year, grcd, code, book) : YearClosed(*year, book);
        if (closed && !p.isSet("yes"))
            throw CliRefusal(QStringLiteral("%1 is already closed in %2%3; nothing changed (--yes replaces it)")
                                 .arg(*year)
                                 .arg(table, one ? QStringLiteral(" for %1 %2").arg(grcd, code) : QString()));
        const int rows = one ? YearClosingOfSite(*year, grcd, code, book) : YearClosing(*year, book);
        // Built the same way, with the written row count filling %4.
        cliOut() << QStringLiteral("closed %1 in %2%3: %4 rows written\n")
                        .arg(*year)
                        .arg(table, one ? QStringLiteral(" for %1 %2").arg(grcd, code) : QString())
                        .arg(rows);
        return 0;
    }});
