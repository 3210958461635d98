/*
 * Holds the entry point and shared helpers of varer-cli. Commands are added to a function-local
 * list through registerCliCommand. main prepares the environment and the Firebird shutdown hook,
 * consumes global options up to the command name, and builds a QCommandLineParser from the
 * command's declare callback. It then refuses surplus positional arguments, opens the database
 * when the command asks, and runs it. Exceptions map to exit code 2 for usage errors and 1 for the
 * rest; finish turns a failed write to standard output into 1.
 */
#include "app/cli/Cli.h"
#include "data/Config.h"
#include "data/Db.h"
#include "data/SafeFile.h"
#include "data/Session.h"
#include "data/Sql.h"

#include <QDate>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <unistd.h>
#include <QGuiApplication>
#include <QMap>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ibase.h>

namespace {

QList<CliCommand>& registry()
{
    // Built on first use, so commands registered during other files' static initialisation find
    // the list ready whatever the initialisation order.
    static QList<CliCommand> r;
    return r;
}

void fail(const QString& message)
{
    QString line = message;
    // Keeps each message on one stderr line: "a\nb" prints as "varer-cli: a: b".
    line.replace(QLatin1Char('\n'), QLatin1String(": "));
    std::fprintf(stderr, "varer-cli: %s\n", line.toUtf8().constData());
}

// How many positional arguments the command declared (its help lists them
// under "Arguments:"); more are refused.
int declaredArguments(const QCommandLineParser& p)
{
    // Counts lines after "Arguments:" that begin with exactly two spaces. Lines with three or more
    // are wrapped descriptions and are not counted, and the first unindented line ends the count.
    // For yearly, the GRCD and CODE lines give 2.
    const QStringList lines = p.helpText().split(QLatin1Char('\n'));
    const int at = int(lines.indexOf(QStringLiteral("Arguments:")));
    if (at < 0)
        return 0;
    int n = 0;
    for (int i = at + 1; i < lines.size() && lines.at(i).startsWith(QLatin1String("  ")); ++i)
        if (!lines.at(i).startsWith(QLatin1String("   ")))
            ++n;
    return n;
}

// Standard output that could not be written fails the command: a result
// that did not arrive is never reported as one.
int finish(int rc)
{
    // The Qt stream is flushed first so its buffer reaches stdio, and fflush then pushes stdio
    // itself.
    cliOut().flush();
    const bool streamFailed = cliOut().status() != QTextStream::Ok;
    const QString reason = cliOut().device() ? cliOut().device()->errorString() : QString();
    // Cleared so that a nonzero errno afterwards comes from this fflush. Without one, the device's
    // errorString is shown instead.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || streamFailed) {
        const int err = errno;
        fail(QStringLiteral("표준 출력에 쓸 수 없습니다: %1")
                 .arg(err ? QString::fromLocal8Bit(std::strerror(err)) : reason));
        // A command that returned 0 still ends with 1 when its output could not be written.
        return 1;
    }
    return rc;
}

void usage()
{
    QString s = QStringLiteral(
        "usage: varer-cli [--database LOC] [--user NAME] [--password PW] [--config FILE] COMMAND [options]\n"
        "       varer-cli COMMAND --help\n\ncommands:\n");
    for (const CliCommand& c : registry())
        s += QStringLiteral("  %1%2\n").arg(c.name.leftJustified(16), c.summary);
    s += QStringLiteral("\nThe database is a file path (embedded) or host:path (server). Without --database the\n"
                        "setting 'database' of the settings file or VARER_DATABASE is used.\n");
    cliOut() << s;
    cliOut().flush();
}

} // namespace

bool registerCliCommand(const CliCommand& c)
{
    registry().append(c);
    return true;
}

const QList<CliCommand>& cliCommands() { return registry(); }

QTextStream& cliOut()
{
    // One stream on stdout shared by every command, finish and usage.
    static QTextStream out(stdout);
    return out;
}

void cliWarn(const QString& message)
{
    // Output already produced is flushed first so it appears before the warning on stderr.
    cliOut().flush();
    fail(message);
}

QString cliDay(const QString& value, const QString& what)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // The pattern checks the shape; QDate rejects impossible days such as 2023-02-30; year 0000 is
    // refused separately.
    if (!form.match(value).hasMatch() || !QDate::fromString(value, QStringLiteral("yyyy-MM-dd")).isValid()
        || value.startsWith(QLatin1String("0000")))
        throw CliUsageError(QStringLiteral("%1: not a date YYYY-MM-DD: %2").arg(what, value));
    return value;
}

QString cliDate(const QCommandLineParser& p, const QString& option)
{
    return cliDay(p.value(option), QStringLiteral("--") + option);
}

QString cliYear(const QString& value, const QString& what)
{
    static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
    // "999" fails the pattern and "0000" is refused explicitly; any other four digits pass.
    if (!year.match(value).hasMatch() || value == QLatin1String("0000"))
        throw CliUsageError(QStringLiteral("%1: not a year YYYY: %2").arg(what, value));
    return value;
}

QString cliMonth(const QString& value, const QString& what)
{
    // The month part must be 01 to 12, so "2024-13" is refused.
    static const QRegularExpression month(QStringLiteral("^\\d{4}-(0[1-9]|1[0-2])$"));
    if (!month.match(value).hasMatch() || value.startsWith(QLatin1String("0000")))
        throw CliUsageError(QStringLiteral("%1: not a month YYYY-MM: %2").arg(what, value));
    return value;
}

void cliRequireCustomer(const QString& grcd)
{
    if (!Sql::exists(QStringLiteral("select 1 from customer where grcd = ?"), {grcd}))
        throw CliRefusal(QStringLiteral("거래처 코드가 없습니다: %1").arg(grcd));
}

void cliRequireSite(const QString& grcd, const QString& code)
{
    // The customer is checked first so that a missing customer gets its own message rather than
    // the site's.
    cliRequireCustomer(grcd);
    if (!Sql::exists(QStringLiteral("select 1 from r_hyunjang where grcd = ? and code = ?"), {grcd, code}))
        throw CliRefusal(QStringLiteral("현장 코드가 없습니다: %1 %2").arg(grcd, code));
}

// The engine takes SIGINT and SIGTERM once it runs in this process: it closes
// its connections, then calls this, and the run ends here after removing
// what it left half-written (SafeFile).
static int endAfterEngineShutdown(const int reason, const int, void*)
{
    // Only a signal-caused shutdown ends the run. It uses write(2) and _Exit rather than stdio and
    // exit, so no buffered output or atexit handler runs. For other reasons it returns 0 and the
    // shutdown goes on.
    if (reason == fb_shutrsn_signal) {
        SafeFile::cleanupNow();
        static const char line[] = "varer-cli: interrupted\n";
        if (::write(2, line, sizeof line - 1) < 0) {
        }
        std::_Exit(1);
    }
    return 0;
}

int main(int argc, char** argv)
{
    // An interrupted run removes its half-written files and ends the
    // programs it started (a restore's gbak) before it ends.
    SafeFile::installInterruptCleanup();
    // Lets QGuiApplication start without a display; a value already in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        // A per-user directory under the temp path, made owner-only.
        const QByteArray dir = QDir::tempPath().toUtf8() + "/varer-runtime-" + QByteArray::number(getuid());
        QDir().mkpath(QString::fromUtf8(dir));
        QFile::setPermissions(QString::fromUtf8(dir), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    // Must run before the first Firebird call, which the callback registration below is.
    Db::prepareEnvironment();
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, endAfterEngineShutdown, fb_shut_finish, nullptr);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("varer"));

    QStringList args = app.arguments();
    // Drops the program name so that only options and the command remain.
    args.removeFirst();

    // Global options come before the command.
    static const QStringList globals = {"database", "user", "password", "config"};
    // The first argument not starting with "--" is the command name. Values come as "--opt=val" or
    // as the next argument.
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        QString opt = args.takeFirst().mid(2);
        if (opt == QLatin1String("help")) {
            usage();
            return 0;
        }
        QString val;
        if (const int eq = int(opt.indexOf(QLatin1Char('='))); eq > 0) {
            val = opt.mid(eq + 1);
            opt = opt.left(eq);
        } else if (!args.isEmpty()) {
            val = args.takeFirst();
        } else {
            // A trailing option without a value is reported here, before its name is checked.
            fail(QStringLiteral("--%1 needs a value").arg(opt));
            return 2;
        }
        if (!globals.contains(opt)) {
            fail(QStringLiteral("unknown option --%1").arg(opt));
            return 2;
        }
        // The settings file is passed through VARER_CONFIG; the other three become Config
        // overrides.
        if (opt == QLatin1String("config"))
            qputenv("VARER_CONFIG", val.toUtf8());
        else
            Config::setOverride(opt, val);
    }
    if (args.isEmpty()) {
        usage();
        return 2;
    }
    const QString name = args.takeFirst();
    const CliCommand* cmd = nullptr;
    // No break, so when two commands share a name the one registered last wins.
    for (const CliCommand& c : registry())
        if (c.name == name)
            cmd = &c;
    if (!cmd) {
        fail(QStringLiteral("unknown command '%1' (see varer-cli --help)").arg(name));
        return 2;
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(cmd->summary);
    // Makes "-year 2024" read as "--year 2024".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"help", "h"}, QStringLiteral("Show this help."));
    parser.addOption(help);
    if (cmd->declare)
        cmd->declare(parser);
    // parse treats the first element as the program name, so one is supplied ahead of the real
    // arguments.
    if (!parser.parse(QStringList{QStringLiteral("varer-cli ") + name} + args)) {
        fail(parser.errorText());
        return 2;
    }
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        const int eol = int(text.indexOf(QLatin1Char('\n')));
        QString first = text.left(eol);
        // Qt's usage line names the executable. It is rewritten to name the command, e.g. "Usage:
        // /path/varer-cli [options] GRCD CODE" becomes "Usage: varer-cli yearly [options] GRCD
        // CODE".
        first.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")), QStringLiteral("Usage: varer-cli ") + name);
        text = first + text.mid(eol);
        cliOut() << text;
        return finish(0);
    }
    // QCommandLineParser accepts any number of positionals. The first surplus one is at index
    // declared.
    if (const int declared = declaredArguments(parser); parser.positionalArguments().size() > declared) {
        fail(QStringLiteral("%1: unexpected argument '%2' (see varer-cli %1 --help)")
                 .arg(name, parser.positionalArguments().at(declared)));
        return 2;
    }
    try {
        // Commands that do not set opensDatabase run without a connection or a loaded company.
        if (cmd->opensDatabase) {
            Db::open(DbSettings::fromConfig());
            session().loadCompany();
        }
        const int rc = cmd->run(parser);
        Db::close();
        return finish(rc);
    } catch (const CliUsageError& e) {
        cliOut().flush();
        fail(e.message);
        return 2;
    } catch (const CliRefusal& e) {
        cliOut().flush();
        fail(e.message);
        return 1;
    } catch (const DbError& e) {
        cliOut().flush();
        fail(e.message());
        return 1;
    } catch (const FileError& e) {
        cliOut().flush();
        fail(e.message());
        return 1;
    } catch (const std::exception& e) {
        cliOut().flush();
        fail(QString::fromUtf8(e.what()));
        return 1;
    }
}
