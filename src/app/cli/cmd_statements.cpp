/*
 * Registers "statements". It checks the period, folder, variant, book, customer range, level and
 * active-only flag into StatementFiles::Options, and loads the company and level into the session.
 * StatementFiles::write then writes the files, calling back after each one so progress is reported
 * on stderr. A ReportError becomes a refusal and std::invalid_argument becomes a usage error. The
 * closing line gives the count, the folder and the elapsed seconds.
 */
#include "app/cli/Cli.h"
#include "data/Routines.h"
#include "data/Session.h"
#include "reports/StatementFiles.h"
#include "reports/engine/ReportError.h"

#include <QElapsedTimer>
#include <cstdio>
#include <unistd.h>

namespace {

int run(const QCommandLineParser& p)
{
    StatementFiles::Options o;
    o.from = cliDate(p, QStringLiteral("from"));
    o.to = cliDate(p, QStringLiteral("to"));
    // A missing or empty date on either end stops the command here with the period message.
    if (o.from.isEmpty() || o.to.isEmpty())
        throw CliUsageError(QStringLiteral("give the period: --from D --to D"));
    // Comparing the date strings works because YYYY-MM-DD text orders like the dates, e.g.
    // "2024-02-01" < "2024-10-01".
    if (o.to < o.from)
        throw CliUsageError(QStringLiteral("--to: the period ends before it starts"));
    o.folder = p.value(QStringLiteral("out"));
    if (o.folder.isEmpty())
        throw CliUsageError(QStringLiteral("give the folder: --out DIR"));
    bool ok = false;
    o.variant = p.value(QStringLiteral("variant")).toInt(&ok);
    // toInt sets ok to false for text, so "x" and "4" both end in the same usage error.
    if (!ok || o.variant < 1 || o.variant > 3)
        throw CliUsageError(QStringLiteral("--variant: 1, 2 or 3"));
    o.book = p.value(QStringLiteral("book")).toInt(&ok);
    if (!ok || (o.book != 0 && o.book != 1))
        throw CliUsageError(QStringLiteral("--book: 0 or 1"));
    const QString range = p.value(QStringLiteral("customers"));
    if (!range.isEmpty()) {
        // The range splits on the only hyphen. "A001-B999" gives A001 and B999, and "-B999" gives
        // an empty lower end. Forms such as "A001" or "A-B-C" do not give two ends and are
        // refused.
        const QStringList ends = range.split(QLatin1Char('-'));
        if (ends.size() != 2)
            throw CliUsageError(QStringLiteral("--customers: G-G (either end may be empty)"));
        // Ends are trimmed and uppercased, so " a001 - b999" filters the same as "A001-B999".
        o.filter.fromGrcd = ends.at(0).trimmed().toUpper();
        o.filter.toGrcd = ends.at(1).trimmed().toUpper();
    }
    const QString level = p.value(QStringLiteral("level"));
    if (!QStringList{LevelP, LevelQ, LevelR}.contains(level))
        throw CliUsageError(QStringLiteral("--level: P, Q or R"));
    o.filter.level = level;
    o.onlyActive = p.isSet(QStringLiteral("only-active"));
    session().loadCompany();
    // The level is stored in the session before the files are written, as well as in the filter.
    session().SessionLevel = level;

    QElapsedTimer clock;
    clock.start();
    int written = 0;
    // Standard error is checked once for a terminal, which decides the progress style for the
    // whole run.
    const bool tty = isatty(fileno(stderr));
    try {
        // The progress line is rewritten in place on a terminal; a log gets
        // one line per hundred statements.
        written = StatementFiles::write(o, [tty](int done, const QString& file) {
            // A fresh stream is made per call and flushed when it goes out of scope, so each
            // progress message appears at once. On a terminal, "\r" returns to the line start and
            // "\x1b[K" erases what a longer file name left behind. In a log, a line is written at
            // 100, 200 and so on.
            QTextStream err(stderr);
            if (tty)
                err << "\r" << done << " " << file << "\x1b[K";
            else if (done % 100 == 0)
                err << done << " statements\n";
        });
    } catch (const ReportError& e) {
        throw CliRefusal(e.message());
    } catch (const std::invalid_argument& e) {
        throw CliUsageError(QString::fromStdString(e.what()));
    }
    // Erases the last progress line so the summary starts on a clean line.
    if (tty)
        QTextStream(stderr) << "\r\x1b[K";
    cliOut() << "wrote " << written << " statements and index.csv to " << o.folder << " in "
             << QString::number(clock.elapsed() / 1000.0, 'f', 1) << " s\n";
    return 0;
}

} // namespace

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("statements"),
    QStringLiteral("Write every holder's transaction statement of a period as PDF files with index.csv "
                   "(statements --from D --to D --out DIR)."),
    true,
    [](QCommandLineParser& p) {
        p.addOption({QStringLiteral("from"), QStringLiteral("First day."), QStringLiteral("YYYY-MM-DD")});
        p.addOption({QStringLiteral("to"), QStringLiteral("Last day."), QStringLiteral("YYYY-MM-DD")});
        p.addOption({QStringLiteral("out"), QStringLiteral("The folder the files go to (made when missing)."),
                     QStringLiteral("DIR")});
        p.addOption({QStringLiteral("variant"),
                     QStringLiteral("1 with the receivable carried in (default), 2 sales only, 3 ledger statement."),
                     QStringLiteral("1|2|3"), QStringLiteral("1")});
        p.addOption({QStringLiteral("book"), QStringLiteral("0 sales book (default), 1 tax book."),
                     QStringLiteral("0|1"), QStringLiteral("0")});
        p.addOption({QStringLiteral("customers"), QStringLiteral("Customer range, e.g. A001-B999."),
                     QStringLiteral("G-G")});
        p.addOption({QStringLiteral("only-active"), QStringLiteral("Only holders with a sale or deposit in the period.")});
        p.addOption({QStringLiteral("level"), QStringLiteral("Processing class P, Q or R (default Q: every holder)."),
                     QStringLiteral("P|Q|R"), QStringLiteral("Q")});
    },
    run});
