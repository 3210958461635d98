/*
 * Gives each test its own embedded database by copying a template that is built once per process.
 * It also offers short helpers to insert fixture rows and to run the command-line tool.
 */
#include "support/TestDb.h"
#include "data/Db.h"
#include "data/Sql.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QVariant>

namespace {
QString templatePath()
{
    static QTemporaryDir dir;
    static QString path;
    // Built on the first call only; the static directory keeps the template until the process
    // ends.
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("template.fdb"));
        DbSettings s;
        s.database = path;
        Db::create(s);
        Db::open(s); // creates the schema
        Db::close();
    }
    return path;
}
} // namespace

TestDb::TestDb()
{
    Db::prepareEnvironment();
    path_ = dir_.filePath(QStringLiteral("test.fdb"));
    if (!QFile::copy(templatePath(), path_))
        throw DbError(QStringLiteral("cannot copy the test database"));
    // The copy is made owner-readable and writable before it is opened.
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    DbSettings s;
    s.database = path_;
    Db::open(s);
}

TestDb::~TestDb() { Db::close(); }

// Binds every value as a placeholder: pairs saup and name for enrol become insert into enrol
// (saup,name) values (?,?).
void insertRow(const QString& table, const QList<QPair<QString, QVariant>>& values)
{
    QStringList cols, marks;
    Sql::Binds binds;
    for (const auto& [c, v] : values) {
        cols << c;
        marks << QStringLiteral("?");
        binds << v;
    }
    Sql::exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, cols.join(','), marks.join(',')), binds);
}

QString cliPath() { return qEnvironmentVariable("VARER_CLI"); }

CliRun runCli(const QString& database, const QStringList& args, const QString& stdoutFile)
{
    QProcess p;
    if (!stdoutFile.isEmpty())
        p.setStandardOutputFile(stdoutFile);
    p.start(cliPath(), QStringList{QStringLiteral("--database"), database} + args);
    // Waits at most 180000 ms, three minutes, for the tool to end.
    p.waitForFinished(180000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

CliRun runCli(const TestDb& db, const QStringList& args) { return runCli(db.path(), args); }
