/*
 * Registers "report", the single command in front of every registered report. Setup adds each
 * report's options once, so the parser accepts all of them. run first checks the format, the level
 * and the chosen report's own options, and refuses options that belong only to other reports. Only
 * then does it open the database, check customer and site codes, build and lay out the document
 * and pass on any balance warning. Finally it streams csv or txt to standard output or writes a
 * file. The registration flag is false because run opens the database itself.
 */
#include "app/cli/Cli.h"
#include "data/Db.h"
#include "data/SafeFile.h"
#include "data/Session.h"
#include "reports/BalanceWarning.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportRegistry.h"
#include "data/Sql.h"

#include <QFile>
#include <QSet>

namespace {

// The same list checks --format and forms its error text. ReportFileSuffix is the previewer's own
// file type.
const QStringList Formats = {"pdf", "xlsx", "txt", "csv", ReportFileSuffix};

// The options of every registered report, each once.
QList<ReportOption> allReportOptions()
{
    QList<ReportOption> all;
    // The command registers --level itself, so "level" is seeded as seen and a report's option of
    // that name is never added a second time. For a name shared by several reports, the first
    // report's definition is the one kept.
    QSet<QString> seen = {QStringLiteral("level")};
    for (const RegisteredReport& r : registeredReports())
        for (const ReportOption& o : r.options)
            if (!seen.contains(o.name)) {
                seen.insert(o.name);
                all << o;
            }
    return all;
}

void list()
{
    for (const RegisteredReport& r : registeredReports()) {
        cliOut() << r.name << " (" << r.templateName << ")  " << r.title << "\n";
        for (const ReportOption& o : r.options)
            cliOut() << "    --" << o.name << ' ' << o.valueName << (o.required ? "  (required)  " : "  ") << o.help
                     << "\n";
    }
}

// An option value in the form its value name promises: dates, months and
// years are checked here for every report.
QString checkedValue(const QCommandLineParser& p, const ReportOption& o)
{
    const QString what = QStringLiteral("--") + o.name;
    // The value name decides the check. For example, an option declared "YYYY-MM" is checked by
    // cliMonth, and its error names the option as "--" plus its name.
    if (o.valueName == QLatin1String("YYYY-MM-DD"))
        return cliDate(p, o.name);
    if (o.valueName == QLatin1String("YYYY-MM"))
        return cliMonth(p.value(o.name), what);
    if (o.valueName == QLatin1String("YYYY"))
        return cliYear(p.value(o.name), what);
    return p.value(o.name);
}

// Customer and site codes of any report must name what exists (a report of
// an unknown customer would otherwise print an empty page and succeed). A
// report whose option takes free text (a code or the beginning of a name)
// checks nothing here.
void requireCodes(const RegisteredReport& report, const ReportParams& params)
{
    // Returns an empty code, so nothing is checked, when this report declares the option as TEXT.
    // Otherwise it returns the parsed value, which is empty when the option was not given.
    const auto code = [&](const QString& name) {
        for (const ReportOption& o : report.options)
            if (o.name == name && o.valueName == QLatin1String("TEXT"))
                return QString();
        return params.value(name);
    };
    const QString customer = code(QStringLiteral("customer"));
    const QString site = code(QStringLiteral("site"));
    // With both codes set, the site is checked within its customer; with only a customer, the
    // customer is checked. With only a site, the site code is looked up directly in r_hyunjang,
    // and an unknown one is refused.
    if (!customer.isEmpty() && !site.isEmpty())
        cliRequireSite(customer, site);
    else if (!customer.isEmpty())
        cliRequireCustomer(customer);
    else if (!site.isEmpty()
             && !Sql::exists(QStringLiteral("select 1 from r_hyunjang where code = ?"), {site}))
        throw CliRefusal(QStringLiteral("현장 코드가 없습니다: %1").arg(site));
}

// Streams the report to standard output, every write checked.
void writeToStdout(const ReportDocument& doc, bool csv)
{
    // Text already buffered in cliOut is flushed first, so it reaches standard output before the
    // report's bytes written through this separate QFile.
    cliOut().flush();
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        throw FileError(QStringLiteral("표준 출력에 쓸 수 없습니다: %1").arg(out.errorString()));
    try {
        if (csv)
            ReportExport::csv(doc, out);
        else
            ReportExport::text(doc, out);
    } catch (const ReportError& e) {
        throw FileError(QStringLiteral("표준 출력에 쓸 수 없습니다: %1").arg(e.message()));
    }
    // A failed write may only show up when the buffer is flushed, so the flush result is checked
    // too.
    if (!out.flush())
        throw FileError(QStringLiteral("표준 출력에 쓸 수 없습니다: %1").arg(out.errorString()));
}

int run(const QCommandLineParser& p)
{
    // --list returns before any other checks and never opens the database.
    if (p.isSet(QStringLiteral("list"))) {
        list();
        return 0;
    }
    const QStringList args = p.positionalArguments();
    if (args.size() != 1)
        throw CliUsageError(QStringLiteral("name one report (see varer-cli report --list)"));
    const RegisteredReport* report = findReport(args.first());
    if (!report)
        throw CliUsageError(QStringLiteral("unknown report '%1' (see varer-cli report --list)").arg(args.first()));

    const QString format = p.value(QStringLiteral("format"));
    if (!Formats.contains(format))
        throw CliUsageError(QStringLiteral("--format: one of %1").arg(Formats.join(QLatin1Char('|'))));
    const QString level = p.value(QStringLiteral("level"));
    if (!QStringList{LevelP, LevelQ, LevelR}.contains(level))
        throw CliUsageError(QStringLiteral("--level: P, Q or R"));

    ReportParams params;
    QSet<QString> own;
    // Each option of this report is checked and stored when given. A required option that is
    // missing stops the command before the database is touched.
    for (const ReportOption& o : report->options) {
        own.insert(o.name);
        if (p.isSet(o.name))
            params.set(o.name, checkedValue(p, o));
        else if (o.required)
            throw CliUsageError(QStringLiteral("report %1 needs --%2").arg(report->name, o.name));
    }
    // An option registered only for other reports is refused rather than silently ignored.
    for (const ReportOption& o : allReportOptions())
        if (!own.contains(o.name) && p.isSet(o.name))
            throw CliUsageError(QStringLiteral("report %1 does not take --%2").arg(report->name, o.name));

    Db::open(DbSettings::fromConfig());
    session().loadCompany();
    // The level is put into the session before the report is built, because the reports that
    // follow it read it from there.
    session().SessionLevel = level;
    requireCodes(*report, params);
    const ReportDocument doc = layoutReport(report->build(params));
    // A report built on the balances of a year whose year before was never
    // closed says so (it printed the warning on its page too).
    for (const auto& [name, value] : doc.labels)
        if (name == BalanceWarningLabel && !value.isEmpty())
            cliWarn(value);

    QString out = p.value(QStringLiteral("out"));
    // Without --out, csv and txt go to standard output and every other format goes to NAME.FORMAT.
    // For example, a report named "sales" with the default pdf writes "sales.pdf".
    const bool toStdout = out.isEmpty() && (format == QLatin1String("csv") || format == QLatin1String("txt"));
    if (toStdout) {
        writeToStdout(doc, format == QLatin1String("csv"));
        return 0;
    }
    if (out.isEmpty())
        out = report->name + QLatin1Char('.') + format;
    ReportExport::write(doc, format, out);
    // The printed row count is the sum of every part's rows.
    int rows = 0;
    for (const ReportPartInfo& part : doc.parts)
        rows += part.rowCount;
    cliOut() << "wrote " << out << " (" << doc.pageCount() << " pages, " << rows << " rows)\n";
    return 0;
}

} // namespace

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("report"),
    QStringLiteral("Write a report to a file (pdf, xlsx, txt, csv); --list names the reports."),
    false,
    [](QCommandLineParser& p) {
        p.addPositionalArgument(QStringLiteral("name"), QStringLiteral("The report (see --list)."));
        p.addOption({QStringLiteral("list"), QStringLiteral("Name every report and its options.")});
        p.addOption({QStringLiteral("format"), QStringLiteral("pdf, xlsx, txt, csv or vrp (the previewer's file)."),
                     QStringLiteral("FORMAT"), QStringLiteral("pdf")});
        p.addOption({QStringLiteral("out"),
                     QStringLiteral("The file to write; csv and txt go to standard output without it, "
                                    "pdf and xlsx to NAME.FORMAT."),
                     QStringLiteral("FILE")});
        // The default "Q" always passes the level check in run.
        p.addOption({QStringLiteral("level"),
                     QStringLiteral("Processing class P, Q or R for reports that follow it (default Q: every row)."),
                     QStringLiteral("P|Q|R"), QStringLiteral("Q")});
        // Reports give the same option different meanings: --list tells each one's.
        for (const ReportOption& o : allReportOptions())
            p.addOption({o.name, QStringLiteral("For the reports that take it (see --list)."), o.valueName});
    },
    run});
