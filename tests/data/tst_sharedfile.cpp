// Several processes on one embedded file, whatever their environment: they
// share one lock table (or one is refused), never corrupt the file, and any
// number of them may start at the same moment.
#include "data/Db.h"
#include "data/Sql.h"
#include "demo/DemoOffice.h"
#include "support/TestDb.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QDate kToday(2024, 3, 14);

QProcess* startCli(const QStringList& args, const QProcessEnvironment& env)
{
    auto* p = new QProcess;
    p->setProcessEnvironment(env);
    p->start(cliPath(), args);
    return p;
}

// An environment whose temporary folder and engine lock setting differ from
// the test's (what used to split the lock tables).
QProcessEnvironment environment(const QString& tmp, const QString& lock)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", tmp);
    env.insert("FIREBIRD_LOCK", lock);
    env.remove("FIREBIRD");
    return env;
}

// gfix's full validation of a file nobody has open; its report, empty when clean.
QString validate(const QString& path)
{
    const QString gfix = QStandardPaths::findExecutable("gfix");
    if (gfix.isEmpty())
        return QString();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD_LOCK", Db::lockFolderFor(path));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(gfix, {"-v", "-full", "-user", "SYSDBA", path});
    p.waitForFinished(300000);
    return QString::fromLocal8Bit(p.readAll()).trimmed();
}

} // namespace

class TestSharedFile : public QObject {
    Q_OBJECT
private slots:
    // Two processes under two lock environments close the same days and the
    // year at the same time, round after round: each finishes or is refused
    // with a message, and the file validates clean with no duplicate key.
    void twoLockEnvironmentsShareOneLockTable()
    {
        QString path;
        std::unique_ptr<TestDb> db = std::make_unique<TestDb>();
        DemoOffice::fill(kToday);
        path = db->path();
        Db::close();

        QTemporaryDir a, b;
        QVERIFY(QDir(a.path()).mkpath("lock") && QDir(b.path()).mkpath("lock"));
        const QProcessEnvironment envA = environment(a.path(), a.filePath("lock"));
        const QProcessEnvironment envB = environment(b.path(), b.filePath("lock"));
        const QList<QStringList> work = {
            {"close-day", "2024-03-13", "--password", "589", "--yes"},
            {"close-day", "2024-03-12", "--password", "589", "--yes"},
            {"year-close", "2024", "--yes"},
        };
        int finished = 0;
        for (int round = 0; round < 6; ++round) {
            for (const QStringList& job : work) {
                std::unique_ptr<QProcess> p1(startCli(QStringList{"--database", path} + job, envA));
                std::unique_ptr<QProcess> p2(startCli(QStringList{"--database", path} + job, envB));
                for (QProcess* p : {p1.get(), p2.get()}) {
                    QVERIFY(p->waitForFinished(120000));
                    const QString err = QString::fromUtf8(p->readAllStandardError());
                    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
                    QVERIFY2(!err.contains("consistency check") && !err.contains("손상"), qPrintable(err));
                    if (p->exitCode() == 0)
                        ++finished;
                    else // a conflict with the other one is a refusal, in words
                        QVERIFY2(p->exitCode() == 1 && err.count('\n') == 1, qPrintable(err));
                }
            }
        }
        QVERIFY(finished >= 18); // most runs get through; the rest waited or were refused

        const QString report = validate(path);
        QVERIFY2(report.isEmpty(), qPrintable(report));
        DbSettings s;
        s.database = path;
        Db::open(s);
        QCOMPARE(Sql::scalar("select count(*) from (select ilja || '' as i, seq || '' as q from r_mast"
                             " group by 1, 2 having count(*) > 1)").toInt(), 0);
        QCOMPARE(Sql::scalar("select count(*) from (select grcd || code || ilja as k from makam"
                             " group by 1 having count(*) > 1)").toInt(), 0);
        // The books are whole: every shipped order of the two days has its sales row.
        QCOMPARE(Sql::scalar("select count(*) from r_suju o where o.ilja in ('2024-03-12', '2024-03-13')"
                             " and o.v_outorder > 0 and not exists (select 1 from r_mast s"
                             " where s.ilja = o.ilja and s.seq = o.seq)").toInt(), 0);
        Db::close();
    }

    // Processes started at the same moment, each round in a fresh temporary
    // folder so that they also make the engine's private configuration at
    // the same moment: every one of them opens the file.
    void processesStartedTogetherAllOpen()
    {
        TestDb db;
        const QString path = db.path();
        Db::close();
        int failed = 0;
        QStringList reasons;
        for (int round = 0; round < 10; ++round) {
            QTemporaryDir tmp;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("TMPDIR", tmp.path());
            env.remove("FIREBIRD");
            std::vector<std::unique_ptr<QProcess>> running;
            for (int i = 0; i < 6; ++i)
                running.emplace_back(startCli({"--database", path, "schema-version"}, env));
            for (auto& p : running) {
                QVERIFY(p->waitForFinished(120000));
                if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
                    ++failed;
                    reasons << QString::fromUtf8(p->readAllStandardError());
                }
            }
        }
        QVERIFY2(failed == 0, qPrintable(reasons.join("")));
    }

    // One process of a run opens only databases whose lock folder is the one
    // its engine already uses; the folder follows the file's group.
    void lockFolderFollowsTheFile()
    {
        TestDb db;
        const QString folder = Db::lockFolderFor(db.path());
        QVERIFY2(folder.endsWith(QStringLiteral("/g%1").arg(getegid())), qPrintable(folder));
        QCOMPARE(qEnvironmentVariable("FIREBIRD_LOCK"), folder);
        QFileInfo info(folder);
        QVERIFY(info.isDir());
        QCOMPARE(info.groupId(), uint(getegid()));
        QVERIFY(QFile::permissions(folder).testFlag(QFileDevice::WriteGroup));
    }
};

QTEST_GUILESS_MAIN(TestSharedFile)
#include "tst_sharedfile.moc"
