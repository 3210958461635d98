/*
 * Tests DailyClosing::run, which checks a password against staff 589, writes one r_mast sales row
 * per r_suju order of the day with a nonzero shipment, and asks through a callback before it
 * replaces rows already there. office, order and handRow build the data; close calls run with a
 * callback that counts questions and returns a fixed answer; sales flattens the day's rows so
 * states can be compared before and after. The tests cover amounts and pricing, reruns, refusals,
 * rollback on a bad VAT code, rows kept at high seq numbers, and the varer-cli commands.
 */
#include "data/Progress.h"
#include "data/Sql.h"
#include "shipping/DailyClosing.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QTest>

namespace {

const QString kDay = QStringLiteral("2024-05-02");

// Staff 589 with password "Ab9", a private and a public customer with one
// site each, spec 1001 priced 70,000 (private) since 2020 and spec 2002
// whose only price row starts after the day.
void office()
{
    insertRow("youngup", {{"code", "589"}, {"man", "출하마감"}, {"pass", "Ab9"}});
    insertRow("customer", {{"grcd", "A001"}, {"cust_set", "A"}, {"cust_seq", "001"}, {"name", "대한건설"},
                           {"kawn_sa", "S"}, {"misu", "H"}, {"vat", "V"}});
    insertRow("customer", {{"grcd", "K001"}, {"cust_set", "K"}, {"cust_seq", "001"}, {"name", "시청"},
                           {"kawn_sa", "K"}, {"misu", "G"}, {"vat", "N"}});
    insertRow("r_hyunjang", {{"grcd", "A001"}, {"code", "001"}, {"name", "역삼현장"}, {"kawn_sa", "S"},
                             {"misu", "H"}, {"man_code", "003"}, {"man_name", "박대리"}});
    insertRow("r_hyunjang", {{"grcd", "K001"}, {"code", "001"}, {"name", "시청사"}, {"kawn_sa", "K"},
                             {"misu", "T"}, {"man_code", "004"}, {"man_name", "이과장"}});
    // Three price rows for 1001: the one dated kDay itself is the one in force on kDay, so the
    // earlier 65,000 and the later 99,000 are not used.
    insertRow("r_size", {{"remi_code", "1001"}, {"ilja", "2020-01-01"}, {"sa_danga", 65000}, {"kwan_danga", 60000}});
    insertRow("r_size", {{"remi_code", "1001"}, {"ilja", "2024-05-02"}, {"sa_danga", 70000}, {"kwan_danga", 61000}});
    insertRow("r_size", {{"remi_code", "1001"}, {"ilja", "2024-05-03"}, {"sa_danga", 99000}, {"kwan_danga", 61000}});
    // Spec 2002's only price starts in June, so a May order has no list price.
    insertRow("r_size", {{"remi_code", "2002"}, {"ilja", "2024-06-01"}, {"sa_danga", 80000}, {"kwan_danga", 71000}});
}

// Each order gets names and a site taken from grcd, so the written row shows where every value
// came from; v_rule ends in the last two digits of remi.
void order(const QString& seq, const QString& grcd, const QString& remi, double shipped, double danga,
           const QString& vat)
{
    insertRow("r_suju", {{"saup", "01"}, {"ilja", kDay}, {"seq", seq}, {"grcd", grcd}, {"v_inout", grcd + "명"},
                         {"code", "001"}, {"v_station", grcd + "현장"}, {"remi_code", remi},
                         {"v_rule", "25-21-" + remi.right(2)}, {"kind", "레미콘"}, {"order_m3", 10.0},
                         {"danga", danga}, {"vat", vat}, {"v_okno", "OK"}, {"v_outorder", shipped},
                         {"v_state", "YES"}, {"time_", "08:00"}, {"dist", 10.0}});
}

// A row typed into r_mast by hand rather than by a closing; a null okno is left empty, while "결재"
// marks the day approved, as the refusals test uses it.
void handRow(const QString& seq, const QString& okno = QString())
{
    insertRow("r_mast", {{"ilja", kDay}, {"seq", seq}, {"grcd", "A001"}, {"code", "001"}, {"m3", 1.0},
                         {"danga", 1.0}, {"vat", "X"}, {"kum", 1.0}, {"vatkum", 0.0}, {"hap", 1.0},
                         {"okno", okno.isNull() ? QVariant() : QVariant(okno)}});
}

// The day's sales rows as comparable text.
QStringList sales()
{
    // Rows in seq order with every column joined by '|', so two calls can be compared as whole
    // lists.
    QStringList out;
    const Rows r = Sql::select("select * from r_mast where ilja = ? order by seq", {kDay});
    for (int i = 0; i < r.size(); ++i) {
        QStringList cols;
        for (const QString& c : r.columns)
            cols << r.text(i, c);
        out << cols.join('|');
    }
    return out;
}

// The defaults match staff 589's password and accept the replacement; asked, when given, counts
// how often the closing asked.
DailyClosing::Result close(const QString& password = "Ab9", bool replace = true, int* asked = nullptr)
{
    return DailyClosing::run(kDay, password, [=] {
        if (asked)
            ++*asked;
        return replace;
    });
}

// Records each progress call as text so the test can check how many calls there were and which
// ones came first and last.
struct Gauge : Progress {
    QStringList calls;
    void start(int g, int max) override { calls << QString("start %1 %2").arg(g).arg(max); }
    void step(int, int pos) override { calls << QString("step %1").arg(pos); }
    void finish(int g) override { calls << QString("finish %1").arg(g); }
};

} // namespace

class TestDailyClosing : public QObject {
    Q_OBJECT
private slots:
    void writesOneRowPerShippedOrder()
    {
        TestDb db;
        office();
        // seq, customer, spec, shipped, price, VAT; expected m3, kum, vatkum, hap, yul, kawn_sa
        struct Case {
            QString seq, grcd, remi;
            double shipped, danga;
            QString vat;
            double kum, vatkum, hap, yul;
        };
        // Worked example for 01: 6.25 × 55,555 = 347,218.75. With N, that amount is hap 347,219
        // and kum is about it divided by 1.1 (315,653). With V it is kum 347,219 with about a
        // tenth on top (34,721). yul 20 and 21 for 56,000 and 55,555 match the percent below the
        // day's 70,000: (70,000 − 56,000) / 70,000 = 20%.
        const QList<Case> cases{
            {"01", "A001", "1001", 6.25, 55555, "N", 315653, 31566, 347219, 21}, // list price of the day: 70,000
            {"02", "A001", "1001", 6.25, 55555, "V", 347219, 34721, 381940, 21},
            {"04", "A001", "1001", -1.0, 56000, "X", -56000, 0, -56000, 20},      // negative shipments are closed
            {"05", "K001", "1001", 0.5, 75555, "N", 34343, 3434, 37778, 100},     // public site
            {"06", "A001", "2002", 2, 70000, "V", 140000, 14000, 154000, 0},      // no price row in force
            {"07", "A001", "1001", 1, 70000, "X", 70000, 0, 70000, 0},           // at the list price
        };
        for (const Case& c : cases)
            order(c.seq, c.grcd, c.remi, c.shipped, c.danga, c.vat);
        order("03", "A001", "1001", 0, 55555, "V"); // nothing shipped
        Gauge gauge;
        // The gauge is a local object, so it is uninstalled right after run and is never left
        // installed once it is gone.
        Progress::install(&gauge);
        int asked = 0;
        const DailyClosing::Result r = close("Ab9", true, &asked);
        Progress::install(nullptr);
        QCOMPARE(asked, 0); // no sales rows yet: nothing to ask
        QCOMPARE(r.outcome, DailyClosing::Outcome::Closed);
        QCOMPARE(r.written, int(cases.size()));
        QCOMPARE(r.skipped, 1);
        // The maximum of 7 counts all seven orders, including unshipped 03; nine calls leave seven
        // between start and finish.
        QCOMPARE(gauge.calls.first(), QString("start 0 7"));
        QCOMPARE(gauge.calls.count(), 9);
        QCOMPARE(gauge.calls.last(), QString("finish 0"));

        for (const Case& c : cases) {
            const Rows s = Sql::select("select * from r_mast where ilja = ? and seq = ?", {kDay, c.seq});
            QVERIFY2(s.size() == 1, qPrintable(c.seq));
            QCOMPARE(s.number(0, "m3"), c.shipped);
            QCOMPARE(s.number(0, "danga"), c.danga);
            QCOMPARE(s.text(0, "vat"), c.vat);
            QCOMPARE(s.number(0, "kum"), c.kum);
            QCOMPARE(s.number(0, "vatkum"), c.vatkum);
            QCOMPARE(s.number(0, "hap"), c.hap);
            QCOMPARE(s.number(0, "yul"), c.yul);
        }
        // An order that shipped 0 writes nothing and is counted in skipped instead.
        QVERIFY(!Sql::exists("select 1 from r_mast where seq = '03'"));
        // Names and site values come from the order and the site row.
        const Rows s = Sql::select("select * from r_mast where ilja = ? and seq = '05'", {kDay});
        // grcd_name and code_name come from the order's v_inout and v_station. yun and ul are the
        // year and year-month of kDay. kawn_sa, misu and the manager come from the K001 site row,
        // so misu is T, not the customer's G.
        const QStringList expected{"01", "K001", "K001명", "001", "K001현장", "1001", "25-21-01", "2024", "2024-05",
                                   "", "레미콘", "K", "T", "004", "이과장", ""};
        QStringList got;
        for (const char* c : {"saup", "grcd", "grcd_name", "code", "code_name", "remi_code", "standard", "yun", "ul",
                              "memo", "kind", "kawn_sa", "misu", "man_code", "man_name", "okno"})
            got << s.text(0, c);
        QCOMPARE(got, expected);
        // memo is written as an empty string, not left null.
        QVERIFY(!s.value(0, "memo").isNull());
    }

    void rerunReplacesOwnRowsAndKeepsHandRows()
    {
        TestDb db;
        office();
        order("01", "A001", "1001", 6, 60000, "V");
        order("02", "K001", "1001", 3, 60000, "N");
        handRow("55");
        int asked = 0;
        QCOMPARE(close("Ab9", true, &asked).written, 2);
        // The hand row 55 made the closing ask once.
        QCOMPARE(asked, 1); // row 55 was there
        const QStringList first = sales();
        QCOMPARE(first.size(), 3);

        // A correction of the order and a closing again: the own rows follow,
        // row 55 stays as typed.
        Sql::exec("update r_suju set v_outorder = 7 where seq = '01'");
        // A hand edit to a closing-written row is not kept: the rerun writes m3 3 again from the
        // order.
        Sql::exec("update r_mast set m3 = 99 where seq = '02'");
        const DailyClosing::Result again = close("Ab9", true, &asked);
        QCOMPARE(asked, 2);
        // Only the two rows the closing wrote are removed; row 55 stays and is compared unchanged
        // as the last sales line.
        QCOMPARE(again.removed, 2);
        QCOMPARE(again.written, 2);
        QCOMPARE(Sql::scalar("select m3 from r_mast where seq = '01'").toDouble(), 7.0);
        QCOMPARE(Sql::scalar("select m3 from r_mast where seq = '02'").toDouble(), 3.0);
        QCOMPARE(sales().last(), first.last());

        // Keeping the rows when asked changes nothing.
        Sql::exec("update r_suju set v_outorder = 1 where seq = '01'");
        const QStringList before = sales();
        // Declining leaves the old rows even though order 01 has since changed.
        QCOMPARE(close("Ab9", false).outcome, DailyClosing::Outcome::Declined);
        QCOMPARE(sales(), before);
    }

    void refusals()
    {
        TestDb db;
        office();
        order("01", "A001", "1001", 6, 60000, "V");
        // A wrong password (case counts) writes nothing.
        for (const QString& pw : {QString("ab9"), QString(""), QString("Ab9 ")})
            QCOMPARE(close(pw).outcome, DailyClosing::Outcome::WrongPassword);
        QVERIFY(sales().isEmpty());

        // An approved day is refused before the password is looked at.
        handRow("60", "결재");
        int asked = 0;
        for (const QString& pw : {QString("wrong"), QString("Ab9")})
            QCOMPARE(close(pw, true, &asked).outcome, DailyClosing::Outcome::Approved);
        QCOMPARE(asked, 0);
        QCOMPARE(sales().size(), 1);
        QCOMPARE(DailyClosing::message(DailyClosing::Outcome::Approved),
                 QString("결재가 완료된 자료입니다. 사장님 결재요망"));

        // Without a staff row 589 no password opens the closing.
        Sql::exec("delete from r_mast");
        Sql::exec("delete from youngup");
        // With no staff 589 row, even an empty password does not open the closing.
        QCOMPARE(close("").outcome, DailyClosing::Outcome::WrongPassword);
    }

    void failureHalfWayLeavesTheDayUntouched()
    {
        TestDb db;
        office();
        order("01", "A001", "1001", 6, 60000, "V");
        order("02", "A001", "1001", 2, 60000, "V");
        order("03", "A001", "1001", 2, 60000, "N");
        handRow("55");
        close();
        const QStringList before = sales();
        // This change would be written if the run were not undone as a whole.
        Sql::exec("update r_suju set v_outorder = 8 where seq = '01'");
        Sql::exec("update r_suju set vat = 'Z' where seq = '03'");
        try {
            close();
            QFAIL("a VAT code Z was closed");
        } catch (const DbError& e) {
            // The error names the failing order's seq and the day.
            QVERIFY2(e.message().contains("03") && e.message().contains(kDay), qPrintable(e.message()));
        }
        // The earlier removal and any rows written before seq 03 are undone: the day looks exactly
        // as before.
        QCOMPARE(sales(), before);
    }

    void highNumbersAreClosedOnce()
    {
        TestDb db;
        office();
        order("01", "A001", "1001", 6, 60000, "V");
        order("51", "A001", "1001", 2, 60000, "V");
        order("55", "A001", "1001", 3, 60000, "V");
        // Hand row 55 takes the seq of order 55, so that order is not written and 55 is reported
        // as kept.
        handRow("55");
        DailyClosing::Result r = close();
        QCOMPARE(r.written, 2);
        QCOMPARE(r.kept, QStringList{"55"});
        QCOMPARE(Sql::scalar("select m3 from r_mast where seq = '51'").toDouble(), 2.0);
        QCOMPARE(Sql::scalar("select m3 from r_mast where seq = '55'").toDouble(), 1.0); // the hand row

        // On the rerun, the row written for order 51 is kept like a hand row instead of being
        // replaced, so only 01 is written again and the count stays 3.
        r = close();
        QCOMPARE(r.written, 1);
        QCOMPARE(r.kept, (QStringList{"51", "55"}));
        QCOMPARE(Sql::scalar("select count(*) from r_mast").toInt(), 3);
    }

    // Orders shipped by the plant stand-in, closed through varer-cli.
    void closesPlantShipmentsFromTheCommandLine()
    {
        TestDb db;
        office();
        insertRow("car_code", {{"code", "81-1001-1"}, {"scode", "1001"}, {"m3", 6}, {"gubun", "6루베"}});
        insertRow("car_code", {{"code", "81-1002-2"}, {"scode", "1002"}, {"m3", 8}, {"gubun", "8루베"}});
        order("01", "A001", "1001", 0, 60000, "V");
        order("02", "K001", "1001", 0, 61000, "N");
        order("03", "A001", "2002", 0, 70000, "X");
        // Every order starts unshipped; these columns are prepared for the plant-ship command.
        Sql::exec("update r_suju set v_reorder = order_m3, v_ftime = '00:00', v_ltime = '00:00', v_ccount = 0");

        // Runs varer-cli against the test database and waits up to two minutes; exit code 0
        // returns stdout, anything else returns stderr.
        const auto cli = [&](const QStringList& args) {
            QProcess p;
            p.start(cliPath(), QStringList{"--database", db.path()} + args);
            p.waitForFinished(120000);
            // Results come on stdout, refusals on stderr.
            return std::make_pair(p.exitCode(), QString::fromUtf8(p.exitCode() == 0 ? p.readAllStandardOutput()
                                                                                    : p.readAllStandardError()));
        };
        QCOMPARE(cli({"plant-ship", kDay}).first, 0);
        const int shipped = Sql::scalar("select count(*) from r_suju where v_outorder <> 0").toInt();
        QVERIFY(shipped > 0);

        auto [status, out] = cli({"close-day", kDay, "--password", "Ab9"});
        QCOMPARE(status, 0);
        QVERIFY2(out.startsWith(QString("%1 sales rows written").arg(shipped)), qPrintable(out));
        // Each written row's m3 equals its order's shipped amount, and the count matches the
        // orders plant-ship shipped.
        QCOMPARE(Sql::scalar("select count(*) from r_mast s join r_suju o on o.ilja = s.ilja and o.seq = s.seq "
                             "where s.m3 = o.v_outorder")
                     .toInt(),
                 shipped);

        // Again without --yes: nothing replaced, and it says so.
        Sql::exec("update r_mast set m3 = 0");
        std::tie(status, out) = cli({"close-day", kDay, "--password", "Ab9"});
        // Exit code 1 when rows exist and --yes is missing.
        QCOMPARE(status, 1);
        QVERIFY2(out.contains("nothing replaced"), qPrintable(out));
        QCOMPARE(Sql::scalar("select sum(m3) from r_mast").toDouble(), 0.0);
        std::tie(status, out) = cli({"close-day", kDay, "--password", "Ab9", "--yes"});
        QCOMPARE(status, 0);
        QVERIFY(Sql::scalar("select sum(m3) from r_mast").toDouble() > 0);
        // A wrong password is refused on stderr with the tool's name in front, even with --yes.
        QCOMPARE(cli({"close-day", kDay, "--password", "nope", "--yes"}).second,
                 QString("varer-cli: 암호가 틀렸습니다.\n"));
    }
};

QTEST_GUILESS_MAIN(TestDailyClosing)
#include "tst_dailyclosing.moc"
