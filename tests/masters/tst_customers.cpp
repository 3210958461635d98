/*
 * Tests the Customers data layer directly against a test database, without any window. snapshot
 * dumps the tables as sorted text, so a test can show that a refused or failed save changed
 * nothing. seedOffice fills two customers, A001 and A002, with rows in many books, so renames,
 * basis changes and deletions of A001 can be checked against the neighbour A002. A change is made
 * in three steps: load or loadIntegratedSite, then ChangeStart::of to capture the state before the
 * edit, then update with the new customer, the panel and that start state. Failures are forced by
 * a trigger that raises a named exception and are expected as DbError.
 */
#include "data/Schema.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "masters/Customers.h"
#include "support/TestDb.h"

#include <QTest>

using namespace Customers;

namespace {

// Every row of every table as text, sorted, table by table; `except` leaves tables out.
QStringList snapshot(const QStringList& except = {})
{
    QStringList out;
    // Tables come from Schema::tableNames. varer_schema is always skipped, besides any listed in
    // except.
    for (const QString& t : Schema::tableNames()) {
        if (except.contains(t) || t == QLatin1String("varer_schema"))
            continue;
        const Rows r = Sql::select(QStringLiteral("select * from %1").arg(t));
        QStringList rows;
        for (const QVariantList& row : r.data) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << (v.isNull() ? QStringLiteral("<null>") : Sql::textOf(v));
            rows << cells.join(QLatin1Char('|'));
        }
        // Rows are sorted within each table so the result does not depend on the order the
        // database returns them; each line is prefixed with its table name.
        rows.sort();
        for (const QString& row : rows)
            out << t + QLatin1Char(':') + row;
    }
    return out;
}

// Builds a customer with fixed class S, vat V and date 2024-03-01; misu defaults to PerSite.
Customer customer(const QString& set, const QString& seq, const QString& name, const QString& misu = PerSite)
{
    Customer c;
    c.custSet = set;
    c.custSeq = seq;
    c.name = name;
    c.kawnSa = QStringLiteral("S");
    c.misu = misu;
    c.vat = QStringLiteral("V");
    c.ilja = QStringLiteral("2024-03-01");
    return c;
}

// A panel with a fixed telephone, builder 대한건설 and rate 95, so tests can find the rows it wrote by
// build and order_nul.
IntegratedSite staff(const QString& code, const QString& name)
{
    IntegratedSite s;
    s.manCode = code;
    s.manName = name;
    s.officeTel = QStringLiteral("02-123-4567");
    s.build = QStringLiteral("대한건설");
    s.orderNul = 95;
    return s;
}

// Like the window test's helper, but with optional bind values for the query's ? markers.
int count(const QString& sql, const Sql::Binds& binds = {}) { return Sql::scalar(sql, binds).toInt(); }

// An integrated customer A001 (site 000, ordinary site 001 kept under it, a
// per-site leftover 002) with a row in every book, and a neighbour A002 whose
// rows must never change.
void seedOffice()
{
    // Sites per customer: 000 (misu T), 001 kept under it (G), and 002 per site (H, staff 007).
    // A001's rows are dated 2024-03-02 and A002's 2024-03-03; cont_carry has no grcd, so its date
    // is what tells the two apart.
    session().SessionSaup = QStringLiteral("01");
    insertRow("youngup", {{"code", "100"}, {"man", "관급담당"}});
    insertRow("youngup", {{"code", "007"}, {"man", "박영업"}});
    for (const QString& g : {QStringLiteral("A001"), QStringLiteral("A002")}) {
        const QString name = g == "A001" ? QStringLiteral("한빛건설") : QStringLiteral("이웃상사");
        insertRow("customer", {{"grcd", g}, {"cust_set", "A"}, {"cust_seq", g.right(3)}, {"name", name},
                               {"kawn_sa", "S"}, {"misu", "G"}, {"vat", "V"}, {"address1", "서울"}});
        insertRow("r_hyunjang", {{"grcd", g}, {"code", "000"}, {"name", "현장통합"}, {"grcd_name", name},
                                 {"misu", "T"}, {"kawn_sa", "S"}, {"man_code", "100"}, {"man_name", "관급담당"}});
        insertRow("r_hyunjang", {{"grcd", g}, {"code", "001"}, {"name", "본관"}, {"grcd_name", name},
                                 {"misu", "G"}, {"kawn_sa", "S"}, {"man_code", "100"}});
        insertRow("r_hyunjang", {{"grcd", g}, {"code", "002"}, {"name", "별관"}, {"grcd_name", name},
                                 {"misu", "H"}, {"kawn_sa", "S"}, {"man_code", "007"}});
        const QString day = g == "A001" ? QStringLiteral("2024-03-02") : QStringLiteral("2024-03-03");
        // Each of these four books gets one row for site 001, with a total of 110000.
        for (const char* book : {"r_mast", "tax_mast", "jo_mast", "in_mast"})
            insertRow(book, {{"ilja", day}, {"seq", "01"}, {"grcd", g}, {"grcd_name", name}, {"code", "001"},
                             {"kawn_sa", "S"}, {"misu", "G"}, {"hap", 110000.0}});
        // Both deposit books get one row for site 000 (staff 100) and one for site 002 (staff
        // 007).
        for (const char* book : {"r_ipkum", "tax_ipkum"}) {
            insertRow(book, {{"ilja", day}, {"jun", "01"}, {"grcd", g}, {"grcd_name", name}, {"code", "000"},
                             {"kawn_sa", "S"}, {"misu", "T"}, {"man_code", "100"}, {"hyun", 50000.0}});
            insertRow(book, {{"ilja", day}, {"jun", "02"}, {"grcd", g}, {"grcd_name", name}, {"code", "002"},
                             {"kawn_sa", "S"}, {"misu", "H"}, {"man_code", "007"}, {"hyun", 1000.0}});
        }
        for (const char* t : {"tax", "jo_tax"})
            insertRow(t, {{"ilja", day}, {"seq", "24-0001"}, {"kawn", "01"}, {"ho", "01"}, {"grcd", g},
                          {"grcd_name", name}, {"code", "000"}});
        // Opening balances in r_misu exist for site 000 and site 002, so a basis change can be
        // seen to drop one and keep the other.
        insertRow("r_misu", {{"grcd", g}, {"code", "000"}, {"ilja", "2024-01"}, {"kum", 300000.0}});
        insertRow("r_misu", {{"grcd", g}, {"code", "002"}, {"ilja", "2024-01"}, {"kum", 7000.0}});
        insertRow("r_suju", {{"ilja", day}, {"seq", "01"}, {"grcd", g}, {"v_inout", name}, {"code", "001"}});
        insertRow("cont_carry", {{"ilja", day}, {"seq", "01"}, {"gubun", "A"}, {"danga", 9000.0}});
        insertRow("r_hyun_order", {{"grcd", g}, {"code", "001"}, {"standard", "25-24-150"}, {"demand1", "2024-01-01"}});
        insertRow("makam", {{"grcd", g}, {"code", "000"}, {"ilja", "2023-13"}, {"misu", 1.0}});
        insertRow("carprice", {{"ilja", day}, {"seq", "001"}, {"grcd", g}});
    }
}

// Captures a customer's state before a change. A missing customer stops the whole run with qFatal
// rather than failing one test.
ChangeStart startOf(const QString& grcd)
{
    ChangeStart start;
    if (!ChangeStart::of(grcd, start))
        qFatal("no customer %s", qPrintable(grcd));
    return start;
}

// Makes every later write of `table` (of the kind `event`) fail in the database.
void failOn(const QString& table, const QString& event)
{
    // Creates the exception the triggers raise; the trigger added later in
    // failureHalfWayLeavesEverythingAsItWas reuses it.
    Sql::exec(QStringLiteral("create exception test_refused 'refused for the test'"));
    // The trigger fires before each statement of that kind on the table, so every such write
    // fails.
    Sql::exec(QStringLiteral("create trigger test_refuse for %1 before %2 as begin exception test_refused; end")
                  .arg(table, event));
}

} // namespace

// Each test builds its own TestDb on the stack, so its database lives only for that test;
// labelsAndCodes needs none.
class TestCustomers : public QObject {
    Q_OBJECT
private slots:
    void labelsAndCodes()
    {
        // The four class labels come in a fixed order, and classCode and classLabel translate both
        // ways. basisCode maps 현장통합 to G, vatLabel maps X to 무시, and an unknown label gives an
        // empty code.
        QCOMPARE(classLabels(), QStringList({"관수1", "관수2", "민수1", "민수2"}));
        QCOMPARE(classCode("관수2"), QString("L"));
        QCOMPARE(classLabel("T"), QString("민수2"));
        QCOMPARE(basisCode("현장통합"), QString("G"));
        QCOMPARE(vatLabel("X"), QString("무시"));
        QCOMPARE(classCode("기타"), QString());
    }

    void nextNumberPerLetter()
    {
        TestDb db;
        // With no B rows the first number is 001. After that it is one past the highest number of
        // that letter, counted per letter: B007 gives 008 and C050 gives 051.
        QCOMPARE(nextSeq("B"), QString("001"));
        insertRow("customer", {{"grcd", "B001"}, {"cust_set", "B"}, {"cust_seq", "001"}});
        insertRow("customer", {{"grcd", "B007"}, {"cust_set", "B"}, {"cust_seq", "007"}});
        insertRow("customer", {{"grcd", "C050"}, {"cust_set", "C"}, {"cust_seq", "050"}});
        QCOMPARE(nextSeq("B"), QString("008"));
        QCOMPARE(nextSeq("C"), QString("051"));
        // Past 999 the lowest free number is proposed instead of wrapping to 000.
        insertRow("customer", {{"grcd", "B999"}, {"cust_set", "B"}, {"cust_seq", "999"}});
        QCOMPARE(nextSeq("B"), QString("002"));
    }

    void insertPerSiteAndIntegrated()
    {
        TestDb db;
        session().SessionSaup = "01";
        // The name mixes quotes, a percent sign and an underscore to check they are stored and
        // read back exactly.
        const QString odd = QStringLiteral("(주)'동해\" 50%_레미콘");
        // The seq 7 is padded to 007, making the code A007.
        Customer c = customer("A", "7", odd);
        c.julsa = "10";
        c.address1 = QStringLiteral("부산시 '해운대' 100%");
        // A per-site customer with an empty panel writes no site row; its saup comes from the
        // session.
        QCOMPARE(insert(c, {}), SaveResult::Saved);
        Customer back;
        QVERIFY(load("A007", back));
        QCOMPARE(back.custSeq, QString("007"));
        QCOMPARE(back.name, odd);
        QCOMPARE(back.address1, c.address1);
        QCOMPARE(back.julsa, QString("10"));
        QCOMPARE(Sql::select("select saup from customer where grcd = 'A007'").text(0, "saup"), QString("01"));
        QCOMPARE(count("select count(*) from r_hyunjang"), 0);
        // The name search finds it again, the typed % and _ taken literally.
        QCOMPARE(search("50%_").text(0, "grcd"), QString("A007"));
        QCOMPARE(search("'동해\"").size(), 1);
        QCOMPARE(search("0%").size(), 1);
        QCOMPARE(search("5_").size(), 0);
        // codeOfName gives the code that holds a name; given the customer's own code, it ignores
        // that row, so a customer never clashes with itself.
        QCOMPARE(codeOfName(odd), QString("A007"));
        QCOMPARE(codeOfName(odd, "A007"), QString());

        // An integrated customer gets site 000 named 현장통합 with misu T and a grcode of its code
        // plus 000. The site also gets the customer's name, the panel's staff and rate, and the
        // session saup.
        QCOMPARE(insert(customer("K", "001", "조달청", Integrated), staff("100", "관급담당")), SaveResult::Saved);
        const Rows site = Sql::select("select * from r_hyunjang where grcd = 'K001'");
        QCOMPARE(site.size(), 1);
        QCOMPARE(site.text(0, "code"), QString("000"));
        QCOMPARE(site.text(0, "name"), QString("현장통합"));
        QCOMPARE(site.text(0, "misu"), QString("T"));
        QCOMPARE(site.text(0, "grcode"), QString("K001000"));
        QCOMPARE(site.text(0, "grcd_name"), QString("조달청"));
        QCOMPARE(site.text(0, "man_name"), QString("관급담당"));
        QCOMPARE(site.number(0, "order_nul"), 95.0);
        QCOMPARE(site.text(0, "saup"), QString("01"));
    }

    void insertRefusesBadOrTakenCodes()
    {
        TestDb db;
        // A001 is taken, and every case must leave each table exactly as in this snapshot.
        insertRow("customer", {{"grcd", "A001"}, {"cust_set", "A"}, {"cust_seq", "001"}, {"name", "먼저온곳"}});
        const QStringList before = snapshot();
        const struct {
            const char* set;
            const char* seq;
            SaveResult result;
        } cases[] = {
            {"", "001", SaveResult::CodeMissing},  {"A", "", SaveResult::CodeMissing},
            {"a", "002", SaveResult::CodeMissing}, {"A", "0x2", SaveResult::CodeMissing},
            {"가", "002", SaveResult::CodeMissing},
            // Another station saved A001 a moment ago: never overwritten.
            {"A", "001", SaveResult::CodeTaken},   {"A", "1", SaveResult::CodeTaken},
        };
        for (const auto& tc : cases) {
            QCOMPARE(insert(customer(QString::fromUtf8(tc.set), tc.seq, "나중온곳", Integrated), {}), tc.result);
            QCOMPARE(snapshot(), before);
        }
    }

    void insertFailingHalfWayWritesNothing()
    {
        TestDb db;
        // A leftover site 000 of Z001 makes the second statement of the save fail.
        insertRow("r_hyunjang", {{"grcd", "Z001"}, {"code", "000"}, {"name", "남은행"}});
        const QStringList before = snapshot();
        QVERIFY_THROWS_EXCEPTION(DbError, insert(customer("Z", "001", "새거래처", Integrated), {}));
        QCOMPARE(snapshot(), before);
    }

    void renameRewritesEveryCopy()
    {
        TestDb db;
        seedOffice();
        const QStringList neighbour = snapshot();
        Customer c;
        QVERIFY(load("A001", c));
        IntegratedSite s;
        QVERIFY(loadIntegratedSite("A001", s));
        const ChangeStart start = startOf("A001");
        c.name = QStringLiteral("새빛'건설");
        c.kawnSa = "T";
        // The update renames A001 and changes its class to T.
        update(c, s, start);

        const QString n = c.name;
        // In each of these tables, every A001 row now carries the new name and class T.
        for (const char* t : {"r_hyunjang", "r_mast", "tax_mast", "jo_mast", "r_ipkum", "tax_ipkum"}) {
            QCOMPARE(count(QStringLiteral("select count(*) from %1 where grcd = 'A001' and grcd_name = ? and kawn_sa = 'T'")
                               .arg(t), {n}),
                     count(QStringLiteral("select count(*) from %1 where grcd = 'A001'").arg(t)));
        }
        QCOMPARE(count("select count(*) from tax where grcd_name = ?", {n}), 1);
        QCOMPARE(count("select count(*) from jo_tax where grcd_name = ?", {n}), 1);
        QCOMPARE(count("select count(*) from r_suju where v_inout = ?", {n}), 1);
        // The purchase book is not a copy of the customer.
        QCOMPARE(count("select count(*) from in_mast where grcd_name = ?", {n}), 0);
        // The neighbour A002 is untouched.
        auto ofA002 = [](const QStringList& rows) {
            QStringList out;
            for (const QString& r : rows)
                if (r.contains("A002"))
                    out << r;
            return out;
        };
        // Only lines mentioning A002 are compared, since A001's rows have changed.
        QCOMPARE(ofA002(snapshot()), ofA002(neighbour));
    }

    void addressChangeRewritesNothingElse()
    {
        TestDb db;
        seedOffice();
        // (The integrated sites are rewritten on every save, see below.)
        const QStringList before = snapshot({"customer", "r_hyunjang"});
        Customer c;
        load("A001", c);
        const ChangeStart start = startOf("A001");
        c.address1 = QStringLiteral("대구시 수성구");
        c.tel = "053-111-2222";
        // The panel passed is start.site, the integrated site as loaded before the change.
        update(c, start.site, start);
        QCOMPARE(snapshot({"customer", "r_hyunjang"}), before);
        Customer back;
        load("A001", back);
        QCOMPARE(back.address1, c.address1);
        QCOMPARE(back.tel, c.tel);
    }

    // An integrated customer that stays integrated rewrites its integrated
    // sites on every save: a rate typed on one of them gives way to the
    // panel's, even when only the telephone changed.
    void stayingIntegratedRewritesItsSites()
    {
        TestDb db;
        seedOffice();
        // Site 001 gets a rate different from site 000's so the rewrite shows.
        Sql::exec("update r_hyunjang set order_nul = 100 where grcd = 'A001' and code = '000'");
        Sql::exec("update r_hyunjang set order_nul = 95 where grcd = 'A001' and code = '001'");
        Customer c;
        load("A001", c);
        const ChangeStart start = startOf("A001");
        // The start state takes the panel values from site 000.
        QCOMPARE(start.site.orderNul, 100.0);
        c.tel = "031-222-3333";
        update(c, start.site, start);
        // Site 001, kept under 000, takes 000's rate of 100. Site 002, per site, keeps its unset
        // rate, which reads as 0.
        QCOMPARE(Sql::scalar("select order_nul from r_hyunjang where grcd = 'A001' and code = '001'").toDouble(), 100.0);
        QCOMPARE(Sql::scalar("select order_nul from r_hyunjang where grcd = 'A001' and code = '002'").toDouble(), 0.0);
    }

    void basisChanges()
    {
        TestDb db;
        seedOffice();
        // Per site → integrated: the customer gets its site 000.
        insert(customer("B", "001", "단독현장"), {});
        insertRow("r_hyunjang", {{"grcd", "B001"}, {"code", "001"}, {"name", "1공구"}, {"misu", "H"}});
        Customer b;
        load("B001", b);
        const ChangeStart bStart = startOf("B001");
        b.misu = Integrated;
        // Going from per site to integrated drops nothing.
        QVERIFY(!dropsIntegratedSite(bStart, b));
        update(b, staff("007", "박영업"), bStart);
        // The customer is stored with misu G and gets a new site 000 with misu T.
        QCOMPARE(Sql::select("select misu from customer where grcd = 'B001'").text(0, "misu"), QString("G"));
        QCOMPARE(Sql::select("select man_code, misu from r_hyunjang where grcd = 'B001' and code = '000'").text(0, "misu"),
                 QString("T"));

        // Integrated → integrated with another staff member: site 000, the sites
        // kept under it and the deposits of 000 follow; the per-site leftover does not.
        Customer a;
        load("A001", a);
        ChangeStart aStart = startOf("A001");
        IntegratedSite s = staff("007", "박영업");
        // Same basis, new staff 007: sites 000 and 001 take the panel's staff, builder and rate
        // (two rows), while 002 gets no builder. The deposits of 000 get the new staff name in
        // both deposit books.
        update(a, s, aStart);
        QCOMPARE(count("select count(*) from r_hyunjang where grcd = 'A001' and man_code = '007' and build = '대한건설'"
                       " and order_nul = 95"), 2);
        QCOMPARE(count("select count(*) from r_hyunjang where grcd = 'A001' and code = '002' and build is null"), 1);
        for (const char* t : {"r_ipkum", "tax_ipkum"})
            QCOMPARE(Sql::select(QStringLiteral("select man_name from %1 where grcd = 'A001' and code = '000'").arg(t))
                         .text(0, "man_name"),
                     QString("박영업"));

        // Integrated → per site: site 000, its deposits and its opening balances go;
        // the sales keep misu G and the other sites' rows stay.
        aStart = startOf("A001");
        QCOMPARE(aStart.site.manCode, QString("007"));
        a.misu = PerSite;
        QVERIFY(dropsIntegratedSite(aStart, a));
        update(a, s, aStart);
        QCOMPARE(count("select count(*) from r_hyunjang where grcd = 'A001' and code = '000'"), 0);
        // Rows of site 000 leave the deposits and balances while those of 002 stay. r_mast keeps
        // its misu G row, and A002's site 000 remains.
        for (const char* t : {"r_ipkum", "tax_ipkum", "r_misu"}) {
            QCOMPARE(count(QStringLiteral("select count(*) from %1 where grcd = 'A001' and code = '000'").arg(t)), 0);
            QCOMPARE(count(QStringLiteral("select count(*) from %1 where grcd = 'A001' and code = '002'").arg(t)), 1);
        }
        QCOMPARE(count("select count(*) from r_mast where grcd = 'A001' and misu = 'G'"), 1);
        QCOMPARE(count("select count(*) from r_hyunjang where grcd = 'A002' and code = '000'"), 1);
    }

    void changeOfADeletedCustomerFails()
    {
        TestDb db;
        Customer c = customer("D", "001", "사라진곳");
        // No customer D001 exists, so the update throws DbError and no site row is written.
        QVERIFY_THROWS_EXCEPTION(DbError, update(c, {}, {"사라진곳", "S", "H", {}}));
        QCOMPARE(count("select count(*) from r_hyunjang"), 0);
    }

    void deletionTakesThePartsTablesOnly()
    {
        TestDb db;
        seedOffice();
        // These four tables keep their rows when a customer is deleted, even A001's.
        const QStringList kept = {"jo_tax", "in_mast", "makam", "carprice"};
        // Snapshots only the given tables, by passing all the others as exclusions.
        auto rowsOf = [](const QStringList& tables) {
            QStringList out;
            for (const QString& t : Schema::tableNames())
                if (!tables.contains(t))
                    out << t;
            return snapshot(out);
        };
        const QStringList keptBefore = rowsOf(kept);
        deleteCustomer("A001");
        // Each of these loses every A001 row and keeps A002's.
        for (const char* t : {"r_hyun_order", "r_mast", "tax_mast", "jo_mast", "r_ipkum", "tax_ipkum", "tax",
                              "r_misu", "r_suju", "r_hyunjang", "customer"}) {
            QVERIFY2(count(QStringLiteral("select count(*) from %1 where grcd = 'A001'").arg(t)) == 0, t);
            QVERIFY(count(QStringLiteral("select count(*) from %1 where grcd = 'A002'").arg(t)) > 0);
        }
        QCOMPARE(rowsOf(kept), keptBefore);
        // The agreed haulage prices of its orders go with the orders.
        QCOMPARE(count("select count(*) from cont_carry"), 1);
        QCOMPARE(count("select count(*) from cont_carry where ilja = '2024-03-03'"), 1);
    }

    void failureHalfWayLeavesEverythingAsItWas()
    {
        TestDb db;
        seedOffice();
        // The orders are the last copies a rename rewrites.
        failOn("r_suju", "update");
        QStringList before = snapshot();
        Customer c;
        load("A001", c);
        IntegratedSite s;
        loadIntegratedSite("A001", s);
        const ChangeStart start = startOf("A001");
        c.name = QStringLiteral("바뀐이름");
        c.misu = PerSite;
        // try/catch is used here so the exception's message can be checked as well.
        try {
            update(c, s, start);
            QFAIL("the orders refused the rename");
        } catch (const DbError& e) {
            QVERIFY(e.message().contains("refused for the test"));
        }
        QCOMPARE(snapshot(), before);

        // The customer row is the last statement of a deletion.
        Sql::exec("create trigger test_keep_customer for customer before delete as begin exception test_refused; end");
        before = snapshot();
        QVERIFY_THROWS_EXCEPTION(DbError, deleteCustomer("A002"));
        QCOMPARE(snapshot(), before);
    }

    void lookups()
    {
        TestDb db;
        insertRow("zipcode", {{"post", "135-080"}, {"juso", "서울 강남구 역삼동"}});
        // An unknown post code gives an empty string.
        QCOMPARE(addressOfPost("135-080"), QString("서울 강남구 역삼동"));
        QCOMPARE(addressOfPost("999-999"), QString());
        insertRow("youngup", {{"code", "100"}, {"man", "관급담당"}});
        QCOMPARE(staffName("100"), QString("관급담당"));
        // An unknown staff code also gives an empty string.
        QCOMPARE(staffName("101"), QString());
    }
};

// No GUI is needed, so the test runs under QTEST_GUILESS_MAIN with a QCoreApplication.
QTEST_GUILESS_MAIN(TestCustomers)
#include "tst_customers.moc"
