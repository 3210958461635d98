#pragma once
// Runs varer-cli (the one under test) on a database and collects what it
// says: its exit status (-1 when it did not end normally), stdout and stderr.
#include "support/TestDb.h"

#include <QProcess>
#include <QString>
#include <QStringList>

struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

// `stdoutFile` sends standard output to a file (e.g. /dev/full) instead.
inline CliRun runCli(const QString& database, const QStringList& args, const QString& stdoutFile = QString())
{
    QProcess p;
    if (!stdoutFile.isEmpty())
        p.setStandardOutputFile(stdoutFile);
    p.start(cliPath(), QStringList{"--database", database} + args);
    p.waitForFinished(180000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
