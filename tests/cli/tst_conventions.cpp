// varer-cli keeps its conventions in every command: results on stdout and
// exit 0; a malformed command line one line on stderr and exit 2; a refusal
// or failure one line on stderr and exit 1, with nothing on stdout; output
// that was not written is never reported as written.
#include "data/Db.h"
#include "data/Sql.h"
#include "receivables/ReceivablesFixture.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Lists regular and hidden files, so any temporary file a writer leaves behind is counted too.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class TestCliConventions : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db_;
    // Holds the outputs that are expected to be written.
    QTemporaryDir out_;

private slots:
    // Builds one database shared by every test and adds user 589 with password 589. It then closes
    // the database so each CLI process opens the file itself.
    void initTestCase()
    {
        db_ = std::make_unique<TestDb>();
        fixture::smallOffice();
        insertRow("youngup", {{"code", "589"}, {"man", "정정"}, {"pass", "589"}});
        Db::close();
    }

    // Each row holds the command line, the expected exit status (2 for a malformed line, 1 for a
    // refusal) and text that the one stderr line must contain.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString day = "2003-04-01";
        QTest::newRow("unknown customer") << QStringList{"balance", "Z999", "001", "--at-day", day} << 1
                                          << "거래처 코드가 없습니다: Z999";
        QTest::newRow("unknown site") << QStringList{"balance", "A001", "999", "--at-day", day} << 1
                                      << "현장 코드가 없습니다: A001 999";
        QTest::newRow("closing unknown customer")
            << QStringList{"year-close", "2003", "--customer", "Z999", "--site", "001", "--yes"} << 1
            << "거래처 코드가 없습니다: Z999";
        QTest::newRow("report of unknown customer") << QStringList{"report", "sites", "--customer", "Z999",
                                                                   "--format", "csv"}
                                                    << 1 << "거래처 코드가 없습니다: Z999";
        QTest::newRow("year of two digits") << QStringList{"year-close", "03"} << 2 << "not a year YYYY: 03";
        QTest::newRow("year of five digits") << QStringList{"year-close", "12345"} << 2 << "not a year YYYY: 12345";
        QTest::newRow("carried year of three digits")
            << QStringList{"balance", "A001", "001", "--carried", "203"} << 2 << "not a year YYYY: 203";
        QTest::newRow("month without its zero")
            << QStringList{"balance", "A001", "001", "--at-month", "2003-1"} << 2 << "not a month YYYY-MM";
        QTest::newRow("short date") << QStringList{"plant-ship", "24-03-01"} << 2 << "not a date YYYY-MM-DD";
        QTest::newRow("range bound not a code")
            << QStringList{"balances", "--at-day", day, "--from", "a1"} << 2 << "not a customer code";
        QTest::newRow("extra argument") << QStringList{"schema-version", "extra"} << 2
                                        << "unexpected argument 'extra'";
        QTest::newRow("extra argument after options")
            << QStringList{"balances", "--at-day", day, "more"} << 2 << "unexpected argument 'more'";
        QTest::newRow("extra argument of balance")
            << QStringList{"balance", "A001", "001", "002", "--at-day", day} << 2 << "unexpected argument '002'";
        // No user holds this password.
        QTest::newRow("wrong password") << QStringList{"close-day", day, "--password", "nope"} << 1
                                        << "암호가 틀렸습니다.";
        // The fixture's year 2003 counts as closed already.
        QTest::newRow("year already closed") << QStringList{"year-close", "2003"} << 1 << "already closed";
        // generate refuses a database that already has customers.
        QTest::newRow("generate on books") << QStringList{"generate", "--years", "1"} << 1
                                           << "이미 거래처가 있습니다";
        QTest::newRow("generate before the year 1000")
            << QStringList{"generate", "--years", "5", "--last-year", "1002"} << 2 << "before the year 1000";
        // Writing to /dev/full fails for lack of space, and that must come back as exit 1 with the
        // system's text.
        QTest::newRow("report to a full device")
            << QStringList{"report", "customers", "--format", "pdf", "--out", "/dev/full"} << 1
            << "/dev/full: No space left on device";
        QTest::newRow("report into a missing folder")
            << QStringList{"report", "customers", "--format", "csv", "--out", "/nonexistent-varer/x.csv"} << 1
            << "No such file or directory";
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        // Every refusal leaves stdout empty and puts exactly one line, with the varer-cli: prefix,
        // on stderr.
        const CliRun r = runCli(db_->path(), args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.startsWith("varer-cli: ") && r.err.contains(message) && r.err.count('\n') == 1,
                 qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }

    // A report that could not be written whole leaves no file, not even a
    // part; standard output that cannot take the result fails the command.
    void outputNotWrittenIsNeverReportedWritten()
    {
        // An 8k file system is too small for the customers PDF; the test is skipped where one
        // cannot be mounted.
        SmallDisk disk("8k");
        if (!disk.isValid())
            QSKIP("cannot mount a small file system here");
        const QString pdf = disk.filePath("customers.pdf");
        CliRun r = runCli(db_->path(), {"report", "customers", "--format", "pdf", "--out", pdf});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("No space left on device") && r.err.contains(pdf), qPrintable(r.err));
        // No file is left at all, not even a partial or hidden one.
        QCOMPARE(filesIn(disk.path()), QStringList());

        // An earlier file of that name stays as it was.
        QFile earlier(pdf);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        earlier.close();
        // A failed write to an existing name keeps the old content intact and adds no file.
        r = runCli(db_->path(), {"report", "customers", "--format", "xlsx", "--out", pdf});
        QCOMPARE(r.status, 1);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
        earlier.close();
        QCOMPARE(filesIn(disk.path()), QStringList{"customers.pdf"});

        const QString done = out_.filePath("customers.pdf");
        r = runCli(db_->path(), {"report", "customers", "--format", "pdf", "--out", done});
        QCOMPARE(r.status, 0);
        // The same report succeeds in an ordinary folder, is over 1000 bytes, and is the only file
        // there.
        QVERIFY(QFileInfo(done).size() > 1000);
        QCOMPARE(filesIn(out_.path()), QStringList{"customers.pdf"});
    }

    void standardOutputThatCannotBeWrittenFails()
    {
        for (const QStringList& args : {QStringList{"balances", "--at-day", "2003-12-31"},
                                        QStringList{"report", "customers", "--format", "csv"}}) {
            // The third argument sends the child's stdout to /dev/full; both commands must notice
            // the failed write and exit 1.
            const CliRun r = runCli(db_->path(), args, "/dev/full");
            QCOMPARE(r.status, 1);
            QVERIFY2(r.err.contains("표준 출력에 쓸 수 없습니다") && r.err.contains("No space left on device"),
                     qPrintable(r.err));
        }
        QVERIFY(QFileInfo("/dev/full").isFile() == false); // a device is written through, never replaced
    }

    // Every command that opens a database refuses one that is not varer's or
    // is half made, with one message and exit 1; init --replace replaces only
    // a database of varer's.
    void foreignDatabasesAreRefused()
    {
        TestDb other;
        // With version 0 in varer_schema the database counts as half made.
        Sql::exec("UPDATE varer_schema SET version = 0");
        // Closed so that each CLI process opens the file on its own.
        Db::close();
        for (const QStringList& args : {QStringList{"schema-version"}, QStringList{"balances", "--at-day", "2003-12-31"},
                                        QStringList{"report", "customers", "--format", "csv"},
                                        QStringList{"year-close", "2003", "--yes"}}) {
            const CliRun r = runCli(other.path(), args);
            QCOMPARE(r.status, 1);
            QVERIFY2(r.err.contains("만들다 만 데이터베이스") && r.err.contains(other.path()) && r.err.count('\n') == 1,
                     qPrintable(r.err));
            QCOMPARE(r.out, QString());
        }

        const QString letter = out_.filePath("letter.txt");
        QFile f(letter);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Dear office");
        f.close();
        // init --replace does not replace a plain text file given as the database, and the file
        // keeps its bytes.
        const CliRun r = runCli(letter, {"init", "--replace"});
        QCOMPARE(r.status, 1);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("Dear office"));
        f.close();
        QFile::remove(letter);
    }

    // generate checks its limits before writing, and is all or nothing: a
    // refused or interrupted run leaves the empty database empty.
    void generateIsAllOrNothing()
    {
        TestDb empty;
        Db::close();
        // These counts break a limit that is checked before anything is written; the message names
        // 1035.
        CliRun r = runCli(empty.path(), {"generate", "--years", "1", "--customers", "30", "--sites", "3000", "--rate", "100"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("more than the 1035 a day can number"), qPrintable(r.err));

        QProcess p;
        p.start(cliPath(), {"--database", empty.path(), "generate", "--years", "3", "--customers", "60", "--sites",
                            "300"});
        QVERIFY(p.waitForStarted());
        // The run is terminated after 2.5 seconds, either in the middle of its work or after it
        // finishes, and the database must then hold nothing or the whole run.
        QTest::qWait(2500);
        p.terminate();
        QVERIFY(p.waitForFinished(60000));
        DbSettings s;
        s.database = empty.path();
        Db::open(s);
        const int customers = Sql::scalar("select count(*) from customer").toInt();
        const int sales = Sql::scalar("select count(*) from r_mast").toInt();
        Db::close();
        // All 60 customers or none; a failure prints the sales count.
        QVERIFY2((customers == 0 && sales == 0) || (customers == 60 && sales > 0), qPrintable(QString::number(sales)));
        const QFileInfo info(empty.path());
        // No hidden file named with a dot plus the database's name may be left beside it.
        QCOMPARE(QDir(info.absolutePath()).entryList({"." + info.fileName() + "*"}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // Releases the shared database once the last test has run.
    void cleanupTestCase() { db_.reset(); }
};

QTEST_GUILESS_MAIN(TestCliConventions)
#include "tst_conventions.moc"
