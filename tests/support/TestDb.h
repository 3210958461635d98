#pragma once
// A fresh embedded database for one test: a copy of a database made once per
// test process with the current schema, opened as the shared connection.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestDb {
public:
    TestDb();
    ~TestDb();
    QString path() const { return path_; }
    // A second, empty location in the same folder (for restore, init tests).
    QString scratchPath(const QString& name) const { return dir_.filePath(name); }
private:
    QTemporaryDir dir_;
    QString path_;
};

// Inserts a row given as column → value pairs; a short way for tests to build fixtures.
void insertRow(const QString& table, const QList<QPair<QString, QVariant>>& values);

// Path of the varer-cli executable under test (set by CTest).
QString cliPath();

// One run of varer-cli on a database: exit status (-1 when it did not end
// normally), standard output and error. `stdoutFile` sends standard output
// to a file (e.g. /dev/full) instead.
struct CliRun {
    int status = -1;
    QString out;
    QString err;
};
CliRun runCli(const QString& database, const QStringList& args, const QString& stdoutFile = QString());
CliRun runCli(const TestDb& db, const QStringList& args);
