/*
 * Registers generate, which fills the open database with a generated office through
 * GenerateOffice, all of it or nothing. The options are checked against the limits here and
 * against CheckGenerateOptions before anything is written. A remote database is filled inside one
 * Transaction. A local file is filled in a copy that replaces it only after success. YearLines is
 * installed as the Progress for the run and reports months on stderr. It lives on the stack, so it
 * is uninstalled on both the normal and the failing path.
 */
#include "app/cli/Cli.h"
#include "data/Db.h"
#include "data/Progress.h"
#include "data/SafeFile.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/OfficeGenerator.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <optional>

namespace {

// toInt fails on text and on overflow, and both are usage errors. The minimum defaults to 1, and
// --seed passes 0 so that a seed of 0 is allowed.
int wholeOption(const QCommandLineParser& p, const QString& name, int minimum = 1)
{
    bool ok = false;
    const int v = p.value(name).toInt(&ok);
    if (!ok || v < minimum)
        throw CliUsageError(QStringLiteral("--%1: a whole number of at least %2, not %3").arg(name).arg(minimum)
                                .arg(p.value(name)));
    return v;
}

// Prints a line per generated year on stderr (the months go on gauge 1).
class YearLines final : public Progress {
public:
    // Only gauge 1, the months, is tracked; every other gauge is ignored.
    void start(int gauge, int maximum) override
    {
        if (gauge == 1)
            maximum_ = maximum;
    }
    void step(int gauge, int position) override
    {
        // Each step checks for an interrupt. The exception unwinds through GenerateOffice, so the
        // run never reaches the commit of the transaction or of the copy.
        if (SafeFile::interrupted())
            throw std::runtime_error("interrupted");
        // A line every twelve months and one at the end: with a maximum of 30, lines appear at 12,
        // 24 and 30.
        if (gauge == 1 && (position % 12 == 0 || position == maximum_))
            std::fprintf(stderr, "generate: %d of %d months\n", position, maximum_);
    }
    void finish(int) override {}
private:
    int maximum_ = 0;
};

// Generates into a copy of the (empty) database file beside it, which takes
// the file's place only when the whole office is written: a failure or an
// interrupted run leaves the database as it was.
GenerateSummary generateIntoCopy(const GenerateOptions& o, const DbSettings& s)
{
    // The connection main opened is closed before the file is copied. removeStale then clears
    // whatever an earlier run left for this database.
    Db::close();
    ReplacingFile::removeStale(s.database);
    ReplacingFile copy(s.database);
    Db::SoleUse sole(s.database); // nobody works on it meanwhile
    if (!QFile::copy(s.database, copy.tempPath()))
        throw FileError(QStringLiteral("%1: cannot copy the database").arg(s.database));
    // From here on the copy is opened under its temporary path, with s.database passed as the file
    // it is to replace.
    copy.matchTarget();
    DbSettings temp = s;
    temp.database = copy.tempPath();
    Db::openReplacement(temp, s.database);
    // The company is loaded again through the new connection to the copy.
    session().loadCompany();
    const GenerateSummary summary = GenerateOffice(o);
    // The connection is closed before commit, so the copy takes the database's place with nothing
    // open on it.
    Db::close();
    copy.commit();
    return summary;
}

} // namespace

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("generate"),
    QStringLiteral("Fill an empty database with a large deterministic office (benchmarks); all of it or nothing."),
    true,
    [](QCommandLineParser& p) {
        p.addOption({"years", "Years of books (default 10).", "N", "10"});
        p.addOption({"last-year", "The last year of the books (default 2024).", "YYYY", "2024"});
        p.addOption({"customers", "Number of customers (default 1000).", "C", "1000"});
        p.addOption({"sites", "Number of construction sites, at least one per customer (default 5000).", "S", "5000"});
        p.addOption({"seed", "Seed of the draws (default 1).", "K", "1"});
        p.addOption({"rate", "Chance in per cent that an active site takes concrete on a working day (default 30).",
                     "P", "30"});
    },
    [](const QCommandLineParser& p) {
        GenerateOptions o;
        o.years = wholeOption(p, "years");
        o.lastYear = cliYear(p.value("last-year"), "--last-year").toInt();
        o.customers = wholeOption(p, "customers");
        // The minimum number of sites is the number of customers, matching at least one site per
        // customer.
        o.sites = wholeOption(p, "sites", o.customers);
        o.seed = quint32(wholeOption(p, "seed", 0));
        o.deliveryRate = wholeOption(p, "rate");
        // 26 × 999 = 25974, the figure given in the message.
        if (o.customers > 26 * 999 || o.deliveryRate > 100)
            throw CliUsageError(QStringLiteral("at most 25974 customers, a rate up to 100"));
        // For example, --years 10 with --last-year 2024 starts in 2015, while --years 1100 would
        // start in 925 and is refused.
        if (o.lastYear - o.years + 1 < 1000)
            throw CliUsageError(QStringLiteral("--years %1 before %2 begins before the year 1000").arg(o.years)
                                    .arg(o.lastYear));
        // Every limit before anything is written.
        try {
            // An invalid_argument from the check becomes a refusal with exit status 1.
            CheckGenerateOptions(o);
        } catch (const std::invalid_argument& e) {
            throw CliRefusal(QString::fromUtf8(e.what()));
        }
        const DbSettings s = Db::current();
        YearLines lines;
        Progress::install(&lines);
        QElapsedTimer timer;
        timer.start();
        GenerateSummary sum;
        try {
            if (s.isRemote()) {
                // A server's database cannot be swapped: one transaction holds it all.
                Transaction tx;
                sum = GenerateOffice(o);
                tx.commit();
            } else {
                sum = generateIntoCopy(o, s);
            }
        } catch (...) {
            // The stack object lines must not stay installed once this function unwinds, so
            // Progress is cleared before the rethrow.
            Progress::install(nullptr);
            throw;
        }
        Progress::install(nullptr);
        // timer.elapsed() is in milliseconds; dividing by 1000 and printing one decimal gives e.g.
        // "took 83.4 s".
        cliOut() << QStringLiteral("books %1 .. %2\n").arg(sum.firstDay, sum.lastDay)
                 << QStringLiteral("customers %1, sites %2 (receivable holders %3), specs %4, trucks %5, openings %6\n")
                        .arg(sum.customers).arg(sum.sites).arg(sum.holders).arg(sum.specs).arg(sum.trucks)
                        .arg(sum.openings)
                 << QStringLiteral("orders %1, loads %2, sales %3, deposits %4, closing rows %5\n")
                        .arg(sum.orders).arg(sum.loads).arg(sum.sales).arg(sum.deposits).arg(sum.closings)
                 << QStringLiteral("haulage: %1 distance prices, %2 agreed order prices\n")
                        .arg(sum.distancePrices).arg(sum.contractPrices)
                 << QStringLiteral("took %1 s\n").arg(timer.elapsed() / 1000.0, 0, 'f', 1);
        return 0;
    }});
