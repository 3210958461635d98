/*
 * Registers "tax-move". It builds a TaxMove filter from the period and an optional customer and
 * site, picks the direction from --to-book, collects the keys of the source rows and hands them
 * all to one move call. A duplicate reported by the move stops the command and names the row's
 * date, sequence, target book, customer and site. Otherwise it prints the rows moved into the
 * target.
 */
#include "app/cli/Cli.h"
#include "tax/TaxMove.h"

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("tax-move"),
    QStringLiteral("Move the sales rows of a period into the tax book, or invoiced tax-book rows into the "
                   "cooperative book (--to-book coop); all or nothing."),
    true,
    [](QCommandLineParser& p) {
        p.addOption({QStringLiteral("from"), QStringLiteral("First day, YYYY-MM-DD."), QStringLiteral("DATE")});
        p.addOption({QStringLiteral("to"), QStringLiteral("Last day, YYYY-MM-DD."), QStringLiteral("DATE")});
        p.addOption({QStringLiteral("customer"), QStringLiteral("Only this customer (needs --site)."),
                     QStringLiteral("CODE")});
        p.addOption({QStringLiteral("site"),
                     QStringLiteral("Only this site of the customer; 000: every site kept as a whole."),
                     QStringLiteral("CODE")});
        p.addOption({QStringLiteral("to-book"), QStringLiteral("tax (default): sales book to tax book; coop: tax "
                                                               "book to cooperative book."),
                     QStringLiteral("tax|coop"), QStringLiteral("tax")});
    },
    [](const QCommandLineParser& p) {
        // A missing --from or --to gives the same message, naming both options.
        for (const char* o : {"from", "to"})
            if (!p.isSet(QLatin1String(o)))
                throw CliUsageError(QStringLiteral("tax-move needs --from and --to"));
        const QString book = p.value(QStringLiteral("to-book"));
        if (book != QLatin1String("tax") && book != QLatin1String("coop"))
            throw CliUsageError(QStringLiteral("--to-book: tax or coop"));
        TaxMove::Filter f{cliDate(p, QStringLiteral("from")), cliDate(p, QStringLiteral("to"))};
        // Comparing the two flags with != catches exactly one of them being set. For example,
        // --customer without --site is refused.
        if (p.isSet(QStringLiteral("customer")) != p.isSet(QStringLiteral("site")))
            throw CliUsageError(QStringLiteral("--customer and --site go together"));
        if (p.isSet(QStringLiteral("customer"))) {
            f.byCustomer = true;
            f.grcd = p.value(QStringLiteral("customer"));
            f.code = p.value(QStringLiteral("site"));
        }
        // 1 selects sales book to tax book, and 2 selects tax book to cooperative book. The
        // invoice command also constructs TaxMove with 1.
        TaxMove move(book == QLatin1String("tax") ? 1 : 2);
        QList<RowKey> keys;
        // The keys of every source row are collected first and then moved in one call.
        for (const TaxRow& r : move.sourceRows(f))
            keys << r.key();
        const TaxMove::MoveResult r = move.move(keys);
        // When the move reports a duplicate, the command throws and prints no moved count; the
        // message states that nothing moved.
        if (r.duplicate)
            throw std::runtime_error(QStringLiteral("nothing moved: %1/%2 is already in %3 (%4 %5, %6 %7)")
                                         .arg(r.duplicate->ilja, r.duplicate->seq, move.chain().target,
                                              r.duplicate->grcd, r.duplicate->grcd_name, r.duplicate->code,
                                              r.duplicate->code_name)
                                         .toStdString());
        cliOut() << r.moved << " rows moved into " << move.chain().target << "\n";
        return 0;
    }});
