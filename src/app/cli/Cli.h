#pragma once
// varer-cli: the batch entry point. Each command lives in its own file and
// registers itself with VARER_CLI_COMMAND; main.cpp handles the global
// options (--database, --user, --password, --config), opens the database for
// the commands that need it and turns errors into a one-line message.
//
// Conventions of every command: results on stdout, exit 0; a malformed
// command line (unknown option, bad value, an argument too many) one line on
// stderr, exit 2; a refusal or failure (an unknown code, a wrong password, an
// approved day, a year already closed, a database or file error, output that
// could not be written) one line on stderr, exit 1. Warnings that do not
// stop a command go to stderr too.
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <stdexcept>

struct CliCommand {
    QString name;
    QString summary;       // one line for `varer-cli --help`
    bool opensDatabase;    // main opens the configured database before run()
    // Declares the command's own options and positional arguments.
    std::function<void(QCommandLineParser&)> declare;
    // Runs with the parsed options; returns the exit status.
    std::function<int(const QCommandLineParser&)> run;
};

bool registerCliCommand(const CliCommand& c);
const QList<CliCommand>& cliCommands();

#define VARER_CLI_CONCAT2(a, b) a##b
#define VARER_CLI_CONCAT(a, b) VARER_CLI_CONCAT2(a, b)
#define VARER_CLI_COMMAND(...) \
    static const bool VARER_CLI_CONCAT(varerCliRegistered_, __LINE__) = registerCliCommand(__VA_ARGS__)

// A failure the user caused (bad option, bad value): message, exit status 2.
class CliUsageError : public std::runtime_error {
public:
    explicit CliUsageError(const QString& m) : std::runtime_error(m.toStdString()), message(m) {}
    QString message;
};

// A refusal of a well-formed command (an unknown code, a wrong password, an
// approved day, a year already closed): the message on stderr, exit status 1.
class CliRefusal : public std::runtime_error {
public:
    explicit CliRefusal(const QString& m) : std::runtime_error(m.toStdString()), message(m) {}
    QString message;
};

QTextStream& cliOut();

// A line on stderr that does not end the command ("varer-cli: 경고: …").
void cliWarn(const QString& message);

// Validates a YYYY-MM-DD option value; throws CliUsageError.
QString cliDate(const QCommandLineParser& p, const QString& option);
// The same for any value (an argument); `what` names it in the message.
QString cliDay(const QString& value, const QString& what);
// A year of four digits (0001 to 9999); throws CliUsageError naming `what`.
QString cliYear(const QString& value, const QString& what);
// A month YYYY-MM; throws CliUsageError naming `what`.
QString cliMonth(const QString& value, const QString& what);

// Codes typed on the command line must name what exists: throws CliRefusal
// ("거래처 코드가 없습니다: Z999", "현장 코드가 없습니다: A001 999"). Needs the
// open database.
void cliRequireCustomer(const QString& grcd);
void cliRequireSite(const QString& grcd, const QString& code);
