/*
 * Tests the database layer, with most slots starting from a TestDb, after which Sql, Schema and
 * insertRow calls go to that open database. The slots cover the schema's tables and column types,
 * exact text and LIKE patterns, key refusals and nested Transaction guards. They also cover
 * maxNumber, applying and refusing schema steps, opening failures, creating over existing files,
 * refusing or adopting foreign databases, and how engine errors are turned into messages. Each
 * slot is independent, and ones that close the database reopen it themselves through DbSettings.
 */
#include "data/CodeLookup.h"
#include "data/Db.h"
#include "data/Schema.h"
#include "data/Sql.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// Qt Test runs each private slot as one test; a slot ending in _data supplies the rows that the
// slot of the same name reads through QFETCH.
class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void everyTableExists()
    {
        TestDb db;
        // A fresh test database must already carry every schema step, so its stored version equals
        // the program's.
        QCOMPARE(Schema::databaseVersion(), Schema::programVersion());
        // Firebird keeps unquoted names in upper case in its system tables, hence toUpper on every
        // name looked up.
        for (const QString& t : Schema::tableNames())
            QVERIFY2(Sql::exists("select 1 from rdb$relations where rdb$relation_name = ?", {t.toUpper()}),
                     qPrintable(t));
        // Money is DOUBLE PRECISION (field type 27), the listed integer columns INTEGER (8).
        auto type = [](const QString& table, const QString& col) {
            // The column's type sits on its domain: rdb$relation_fields names that domain in
            // rdb$field_source, and rdb$fields holds its type code.
            return Sql::scalar("select f.rdb$field_type from rdb$relation_fields r join rdb$fields f"
                               " on f.rdb$field_name = r.rdb$field_source"
                               " where r.rdb$relation_name = ? and r.rdb$field_name = ?",
                               {table.toUpper(), col.toUpper()}).toInt();
        };
        QCOMPARE(type("r_mast", "hap"), 27);
        QCOMPARE(type("r_size", "kwan_danga"), 8);
        QCOMPARE(type("r_size", "cement_4"), 27);
        QCOMPARE(type("car_code", "m3"), 8);
        QCOMPARE(type("r_suju", "ondo"), 8);
    }

    void textRoundTripsExactly()
    {
        TestDb db;
        // The name mixes a single quote, a double quote, % and _, so a round trip shows binding
        // passes the text through verbatim.
        const QString name = QStringLiteral("(주)대한'레미콘\" 50% 할인_");
        insertRow("customer", {{"grcd", "A001"}, {"cust_set", "A"}, {"cust_seq", "001"}, {"name", name}});
        QCOMPARE(Sql::select("select name from customer where grcd = ?", {"A001"}).text(0, "name"), name);
        // A like search with the typed text bound as a parameter finds it, quotes and all.
        QCOMPARE(Sql::select("select grcd from customer where name like ?", {"%'레미콘\" 50%"}).size(), 1);
        // The like patterns take typed wildcards literally.
        QCOMPARE(Sql::select("select grcd from customer where name like ? escape '\\'", {PrefixPattern("(주)대한'")})
                     .size(), 1);
        // Nothing matches because the typed % is taken literally: the stored name continues with
        // 대한 after (주), not with a percent sign.
        QCOMPARE(Sql::select("select grcd from customer where name like ? escape '\\'", {PrefixPattern("(주)%")})
                     .size(), 0);
        // The literal "50%" occurs inside "50% 할인_", so one row is found.
        QCOMPARE(Sql::select("select grcd from customer where name like ? escape '\\'", {ContainsPattern("50%")})
                     .size(), 1);
        // No match: in the name, % is followed by a space, so a literal "0%_" never occurs, though
        // "0% " would match if _ were still a wildcard.
        QCOMPARE(Sql::select("select grcd from customer where name like ? escape '\\'", {ContainsPattern("0%_")})
                     .size(), 0);
    }

    void primaryKeysRefuseDuplicates()
    {
        TestDb db;
        // r_mast's key is (ilja, seq), so the same day and seq is refused even with other columns
        // left out.
        insertRow("r_mast", {{"ilja", "2024-01-02"}, {"seq", "01"}, {"hap", 1000.0}});
        QVERIFY_THROWS_EXCEPTION(DbError, insertRow("r_mast", {{"ilja", "2024-01-02"}, {"seq", "01"}}));
        insertRow("customer", {{"grcd", "A001"}, {"cust_set", "A"}, {"cust_seq", "001"}});
        // A different grcd does not help: cust_set with cust_seq alone is enough for the refusal.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 insertRow("customer", {{"grcd", "A002"}, {"cust_set", "A"}, {"cust_seq", "001"}}));
    }

    void transactionIsAllOrNothing()
    {
        TestDb db;
        // The throw leaves this block before commit, so the guard's destruction must undo the two
        // inserts that succeeded.
        try {
            Transaction tx;
            insertRow("r_mast", {{"ilja", "2024-01-02"}, {"seq", "01"}});
            insertRow("r_mast", {{"ilja", "2024-01-02"}, {"seq", "02"}});
            insertRow("r_mast", {{"ilja", "2024-01-02"}, {"seq", "01"}}); // fails
            tx.commit();
            QFAIL("the duplicate key must fail");
        } catch (const DbError& e) {
            QVERIFY(!e.message().isEmpty());
        }
        // Zero rows proves the first two inserts were undone along with the failed third.
        QCOMPARE(Sql::scalar("select count(*) from r_mast").toInt(), 0);

        {
            Transaction outer;
            insertRow("r_mast", {{"ilja", "2024-01-03"}, {"seq", "01"}});
            {
                Transaction inner; // joins the outer one
                insertRow("r_mast", {{"ilja", "2024-01-03"}, {"seq", "02"}});
                inner.commit();
            }
            outer.commit();
        }
        // The outer commit stores both rows, the inner one's included.
        QCOMPARE(Sql::scalar("select count(*) from r_mast").toInt(), 2);

        // An inner guard that gives up makes the whole operation fail.
        Transaction outer;
        insertRow("r_mast", {{"ilja", "2024-01-04"}, {"seq", "01"}});
        { Transaction inner; }
        // So the later outer commit throws instead of storing anything, and the row from before is
        // gone too.
        QVERIFY_THROWS_EXCEPTION(DbError, outer.commit());
        QCOMPARE(Sql::scalar("select count(*) from r_mast where ilja = '2024-01-04'").toInt(), 0);
    }

    // The "last number + 1" proposals read text numbers by value: "9" < "10",
    // a text that is not a number is passed over, an empty table gives 0.
    void maxNumberReadsTextNumbersByValue()
    {
        TestDb db;
        // An empty table gives 0, so the first proposal becomes 1.
        QCOMPARE(Sql::maxNumber("r_mast", "seq"), 0);
        // "A0" and "0x" are not numbers and are skipped; "9" and "10" compare by value, where text
        // order would put "9" last.
        for (const char* seq : {"01", "9", "10", "A0", "0x"})
            insertRow("r_mast", {{"ilja", "2024-01-02"}, {"seq", seq}});
        insertRow("r_mast", {{"ilja", "2024-01-03"}, {"seq", "77"}});
        // Only the 2024-01-02 rows count: numbers 1, 9 and 10, so the result is 10, not 77.
        QCOMPARE(Sql::maxNumber("r_mast", "seq", "ilja = ?", {"2024-01-02"}), 10);
        QCOMPARE(Sql::maxNumber("r_mast", "seq"), 77);
        // A condition matching no rows gives 0, as for an empty table.
        QCOMPARE(Sql::maxNumber("r_mast", "seq", "ilja = ?", {"2024-01-04"}), 0);
    }

    // A database of version 1 gets the later steps in place; a column or index
    // that is already there (added by hand) does not stop the step.
    void laterStepsApplyToAnOlderDatabase()
    {
        TestDb db;
        // Dropping the index and column and setting version 1 imitates a database made before the
        // later steps.
        Sql::exec("DROP INDEX r_mast_invoice");
        Sql::exec("ALTER TABLE customer DROP credit_limit");
        Sql::exec("UPDATE varer_schema SET version = 1");
        // A row from before the upgrade must survive and receive null in the column added later.
        insertRow("customer", {{"grcd", "A001"}, {"cust_set", "A"}, {"cust_seq", "001"}, {"name", "갑"}});
        Schema::ensureCurrent();
        QCOMPARE(Schema::databaseVersion(), Schema::programVersion());
        QVERIFY(Sql::exists("select 1 from rdb$indices where rdb$index_name = 'R_MAST_INVOICE'"));
        QVERIFY(Sql::exists("select 1 from customer where grcd = 'A001' and credit_limit is null"));
    }

    void nullAndEmptyText()
    {
        TestDb db;
        // An empty QString is stored as empty text, while an invalid QVariant becomes null.
        insertRow("r_mast", {{"ilja", "2024-01-02"}, {"seq", "01"}, {"memo", QString()}, {"tax_ilja", QVariant()}});
        QVERIFY(Sql::exists("select 1 from r_mast where memo = '' and tax_ilja is null"));
    }

    void upgradeKeepsRowsAndNewerIsRefused()
    {
        TestDb db;
        insertRow("youngup", {{"code", "001"}, {"man", "김영업"}, {"pass", "1234"}});
        QList<Schema::Step> steps = Schema::steps();
        const int v = Schema::programVersion();
        // A step that fails leaves the database where it was.
        QList<Schema::Step> broken = steps;
        // The first statement would succeed and the second fails, so this step tests that a step
        // is undone as a whole.
        broken << Schema::Step{v + 1, {"ALTER TABLE youngup ADD phone VARCHAR(20)", "ALTER TABLE no_such ADD x INTEGER"}};
        QVERIFY_THROWS_EXCEPTION(DbError, Schema::upgrade(broken));
        // The failed step left neither the new version nor the phone column.
        QCOMPARE(Schema::databaseVersion(), v);
        QVERIFY(!Sql::exists("select 1 from rdb$relation_fields where rdb$relation_name = 'YOUNGUP'"
                             " and rdb$field_name = 'PHONE'"));

        // Steps run in version order, so the update at v + 2 can already use the column added at v
        // + 1.
        steps << Schema::Step{v + 1, {"ALTER TABLE youngup ADD phone VARCHAR(20)"}}
              << Schema::Step{v + 2, {"UPDATE youngup SET phone = '-'"}};
        Schema::upgrade(steps);
        QCOMPARE(Schema::databaseVersion(), v + 2);
        const Rows r = Sql::select("select man, phone from youngup");
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.text(0, "man"), QString("김영업"));
        QCOMPARE(r.text(0, "phone"), QString("-"));

        // This program does not know the last two steps: the database is refused.
        const QString path = db.path();
        Db::close();
        DbSettings s;
        s.database = path;
        try {
            Db::open(s);
            QFAIL("a newer database must be refused");
        } catch (const DbError& e) {
            QVERIFY(e.message().contains("새 버전"));
        }
        // A refused open must leave no database open.
        QVERIFY(!Db::isOpen());
    }

    void missingLocationNamesIt()
    {
        DbSettings s;
        s.database = "/nonexistent/folder/zididir.fdb";
        try {
            Db::open(s);
            QFAIL("must fail");
        } catch (const DbError& e) {
            QVERIFY(e.message().contains(s.database));
        }
        s.database = "127.0.0.1/1:/no/such.fdb"; // nothing listens on port 1
        try {
            Db::open(s);
            QFAIL("must fail");
        } catch (const DbError& e) {
            QVERIFY(e.message().contains(s.database));
            // Nothing answers on port 1, so the server's reason follows the named location after a
            // line break.
            QVERIFY(e.message().contains('\n')); // the server's reason follows
        }
    }

    void createRefusesExistingFile()
    {
        TestDb db;
        DbSettings s;
        s.database = db.scratchPath("new.fdb");
        Db::create(s);
        QVERIFY(QFile::exists(s.database));
        // Creating over an existing file without the replace flag must throw.
        QVERIFY_THROWS_EXCEPTION(DbError, Db::create(s));
        Db::create(s, true); // replacing on request works

        // Only a varer database is replaced, never any other file.
        DbSettings other;
        other.database = db.scratchPath("letter.txt");
        QFile letter(other.database);
        QVERIFY(letter.open(QIODevice::WriteOnly));
        letter.write("Dear office,\n");
        letter.close();
        // Even with replace requested, a file that is not a varer database is refused and keeps
        // its bytes.
        QVERIFY_THROWS_EXCEPTION(DbError, Db::create(other, true));
        QVERIFY(letter.open(QIODevice::ReadOnly));
        QCOMPARE(letter.readAll(), QByteArray("Dear office,\n"));
        letter.close();

        // A creation that fails half-way (here while filling it) leaves the
        // database that was there as it was, and nothing beside it.
        Db::open(s);
        insertRow("youngup", {{"code", "001"}, {"man", "김영업"}, {"pass", "1"}});
        Db::close();
        // The callback fills the new database and then throws; creation must fail, leaving the old
        // file's row in place.
        QVERIFY_THROWS_EXCEPTION(DbError, Db::create(s, true, [] {
            insertRow("youngup", {{"code", "002"}, {"man", "새"}, {"pass", "1"}});
            throw DbError("filling failed");
        }));
        Db::open(s);
        QCOMPARE(Sql::select("select man from youngup").text(0, "man"), QString("김영업"));
        Db::close();
        const QFileInfo info(s.database);
        // Temporaries would sit beside the database as hidden files named after it, so none may
        // remain.
        QCOMPARE(QDir(info.absolutePath()).entryList({"." + info.fileName() + "*"}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // A database that is not varer's, or whose making stopped half-way, is
    // refused with one message naming it; the office's own database from
    // before varer is taken over only on request (adopt), keeping its rows.
    void foreignAndHalfMadeDatabasesAreRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("adoptable");
        QTest::newRow("no version mark") << "DROP TABLE varer_schema" << "varer의 데이터베이스가 아닙니다" << true;
        QTest::newRow("no version row") << "DELETE FROM varer_schema" << "만들다 만 데이터베이스" << true;
        QTest::newRow("version 0") << "UPDATE varer_schema SET version = 0" << "만들다 만 데이터베이스" << true;
        // Versions are written with their tables, so this one was damaged by hand: not even adopted.
        QTest::newRow("a table missing") << "DROP TABLE cholha" << "없는 표: cholha" << false;
    }
    void foreignAndHalfMadeDatabasesAreRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(bool, adoptable);
        TestDb db;
        insertRow("youngup", {{"code", "001"}, {"man", "김영업"}, {"pass", "1"}});
        // Each row applies its damage to a database that otherwise is complete and holds one
        // youngup row.
        Sql::exec(change);
        Db::close();
        DbSettings s;
        s.database = db.path();
        try {
            Db::open(s);
            QFAIL("opened");
        } catch (const DbError& e) {
            // The message must name both the reason from the data row and the database path.
            QVERIFY2(e.message().contains(message) && e.message().contains(s.database), qPrintable(e.message()));
        }
        QVERIFY(!Db::isOpen());

        if (!adoptable) {
            QVERIFY_THROWS_EXCEPTION(DbError, Db::adopt(s));
            QVERIFY(!Db::isOpen());
            return;
        }
        // Taking it over on request completes it and keeps its rows.
        Db::adopt(s);
        QCOMPARE(Schema::databaseVersion(), Schema::programVersion());
        QVERIFY(Schema::missingTables().isEmpty());
        QCOMPARE(Sql::select("select man from youngup").text(0, "man"), QString("김영업"));
        Db::close();
        // Opening normally now succeeds, which shows adopt left a complete varer database.
        Db::open(s);
    }

    // Engine messages in the office's words, the engine's text after them.
    void engineMessagesAreExplained()
    {
        TestDb db;
        insertRow("r_mast", {{"ilja", "2024-01-02"}, {"seq", "01"}});
        try {
            insertRow("r_mast", {{"ilja", "2024-01-02"}, {"seq", "01"}});
            QFAIL("duplicate stored");
        } catch (const DbError& e) {
            QVERIFY2(e.message().startsWith("같은 키의 자료가 이미 있습니다"), qPrintable(e.message()));
            // The engine's own text follows the office wording after a line break and stays
            // available through engineText.
            QVERIFY(e.message().contains("\nviolation of PRIMARY or UNIQUE KEY constraint"));
            QVERIFY(e.engineText().startsWith("violation of PRIMARY"));
        }
        try {
            // The value is longer than the ilja column, which must give the length message.
            insertRow("r_mast", {{"ilja", "2024-01-02-too-long"}, {"seq", "02"}});
            QFAIL("long value stored");
        } catch (const DbError& e) {
            QVERIFY2(e.message().startsWith("값이 칸의 길이보다 깁니다."), qPrintable(e.message()));
        }
        const QList<QPair<QString, QString>> cases = {
            {"deadlock update conflicts with concurrent update concurrent transaction number is 12",
             "다른 자리에서 같은 자료를 먼저 바꾸었습니다"},
            {"lock conflict on no wait transaction", "다른 자리에서 같은 자료를 먼저 바꾸었습니다"},
            {"I/O error during \"lock\" operation for file \"x.fdb\" Database already opened with engine instance, "
             "incompatible with current",
             "다른 프로그램이 이 데이터베이스를 혼자 쓰고 있습니다"},
            {"internal Firebird consistency check (index inconsistent (204), file: btr.cpp line: 4310)",
             "데이터베이스가 손상되었습니다"},
            {"Unable to complete network request to host \"plant\".", "데이터베이스 서버와 연결할 수 없습니다"},
            {"something new", "데이터베이스 오류입니다."},
        };
        for (const auto& [engine, line] : cases) {
            // For example, "lock conflict on no wait transaction" gives a message that starts with
            // the given context, ": " and the conflict wording, and ends with a line break and the
            // engine text; unknown text gets the general database-error wording.
            const DbError e = DbError::fromEngine(engine, "저장할 수 없습니다");
            QVERIFY2(e.message().startsWith("저장할 수 없습니다: " + line), qPrintable(e.message()));
            QVERIFY(e.message().endsWith("\n" + engine));
        }
    }
};


// Supplies main without creating a GUI application, so the tests run without a display.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
