/*
 * Exercises the period reports end to end against a fresh TestDb. Small helpers insert sales, spec
 * versions, truck loads and orders. run() finds a report by name in the registry, builds it from
 * parameters and lays it out, and figure() reads one named total from the laid-out document. Most
 * tests call the report engine directly, while window() drives the Tgiganprn_f form through its
 * fields and OK button and records each preview through the modal hook. The session level is
 * shared state that run() overwrites on every call, so each assertion names the level it expects.
 */
#include "data/Routines.h"
#include "data/Session.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportRegistry.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/Tgiganprn_f.h"
#include "support/TestDb.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QTest>

namespace {

// The level is written to the shared session and stays set after the call; a run without a third
// argument goes back to LevelQ. An unknown report name throws ReportError, the same exception
// periodIsChecked expects for a bad period.
ReportDocument run(const QString& report, const ReportParams& p, const QString& level = LevelQ)
{
    session().SessionLevel = level;
    const RegisteredReport* r = findReport(report);
    if (!r)
        throw ReportError("no report " + report);
    return layoutReport(r->build(p));
}

// Returns the first pair whose name matches. A missing name yields "(none)", which equals no
// expected figure, so an absent total fails the comparison instead of passing as an empty string.
QString figure(const ReportPairs& pairs, const QString& name)
{
    for (const auto& [n, v] : pairs)
        if (n == name)
            return v;
    return "(none)";
}

void sale(const QString& ilja, const QString& seq, const QString& spec, const QString& kawnSa, double m3)
{
    // ul and yun are the month and year prefixes of the day: 2024-03-01 gives 2024-03 and 2024.
    // Amounts follow from m3 at a unit price of 100, so m3 = 2 gives kum 200, vatkum 20 and hap
    // 220.
    insertRow("r_mast", {{"ilja", ilja}, {"ul", ilja.left(7)}, {"yun", ilja.left(4)}, {"seq", seq}, {"grcd", "A001"},
                         {"grcd_name", "갑"}, {"code", "001"}, {"remi_code", spec}, {"standard", "S" + spec},
                         {"kind", "레미콘"}, {"m3", m3}, {"danga", 100}, {"kum", m3 * 100}, {"vatkum", m3 * 10},
                         {"hap", m3 * 110}, {"kawn_sa", kawnSa}});
}

void spec(const QString& code, const QString& ilja, const QString& gubun, double cement)
{
    // The same code can be inserted with several ilja dates to make dated versions; the materials
    // test treats cement_1 as a per-m3 amount multiplied by the sold volume.
    insertRow("r_size", {{"remi_code", code}, {"ilja", ilja}, {"gubun", gubun}, {"kind", "레미콘"},
                         {"standard", "S" + code}, {"cement_1", cement}});
}

void load(const QString& day, const QString& seq, const QString& car, double m3, const QString& time)
{
    // The day goes into both o_fdate and o_date, so none of these loads crosses midnight.
    insertRow("cholha", {{"o_fdate", day}, {"o_scode", seq}, {"o_date", day}, {"o_otime", time}, {"o_carnum", car},
                         {"o_outorder", m3}});
}

void order(const QString& day, const QString& seq, const QString& grcd, const QString& site)
{
    // v_inout is derived from the customer code to match the customer names inserted in
    // shipments(), and it turns up in site group keys such as "시청 - K현장".
    insertRow("r_suju", {{"ilja", day}, {"seq", seq}, {"grcd", grcd}, {"v_inout", grcd == "K001" ? "시청" : "건설"},
                         {"v_station", site}, {"v_rule", "25-21-15"}, {"kind", "레미콘"}});
}

} // namespace

class TestPeriodReports : public QObject {
    Q_OBJECT
private slots:
    // Two specs on a day, a spec whose mix is not a sales mix (gubun 1),
    // and a spec with two dated versions (the current one counts, once).
    void materialsByDay()
    {
        TestDb db;
        // Spec 1001 has versions at 100 and 300, and the March 2024 sales use the 2024 one at 300.
        // Spec 3003 has gubun 1, so its 7 m3 sale drops out and 3 rows remain.
        spec("1001", "2020-01-01", "0", 100);
        spec("1001", "2024-01-01", "0", 300);
        spec("2002", "2020-01-01", "0", 10);
        spec("3003", "2020-01-01", "1", 1000);
        sale("2024-03-01", "01", "1001", "S", 2);
        sale("2024-03-01", "02", "2002", "T", 5);
        sale("2024-03-01", "03", "3003", "S", 7);
        sale("2024-03-02", "01", "1001", "S", 1);
        const ReportParams p{{"from", "2024-03-01"}, {"to", "2024-03-02"}};
        ReportDocument d = run("qr_size_f2", p);
        QCOMPARE(d.rowValues.size(), 3);
        // 7 = 2 m3 of 1001 + 5 m3 of 2002; 650 = 2 × 300 + 5 × 10, and the 03-02 running total
        // adds 1 × 300 to reach 950.
        QCOMPARE(figure(d.groupFigures, "sm3@2024-03-01"), QString("7"));
        QCOMPARE(figure(d.groupFigures, "scement_1@2024-03-01"), QString("650"));
        QCOMPARE(figure(d.groupFigures, "scement_1_running@2024-03-02"), QString("950"));
        // Class R sees only class T, class P everything else.
        d = run("qr_size_f2", p, LevelR);
        // Class R keeps only the T sale, 5 × 10 = 50; class P keeps the two S sales of 1001, 600 +
        // 300 = 900.
        QCOMPARE(figure(d.groupFigures, "scement_1_running@2024-03-01"), QString("50"));
        d = run("qr_size_f2", p, LevelP);
        QCOMPARE(figure(d.groupFigures, "scement_1_running@2024-03-02"), QString("900"));
    }

    void specSalesAndNotes()
    {
        TestDb db;
        sale("2024-03-01", "01", "1001", "K", 2);
        sale("2024-03-01", "02", "1001", "T", 4);
        sale("2024-03-02", "01", "2002", "S", 8);
        // The two 1001 sales (2 and 4 m3) share group S1001 at 6.00, and with 8 m3 of 2002 the
        // total is 14.00. A range of 2002 at class P leaves 8.00, and class R leaves only the 4 m3
        // T sale.
        ReportDocument d = run("qr_sizemast_F", {{"from", "2024-03-01"}, {"to", "2024-03-02"}});
        QCOMPARE(d.rowValues.size(), 3);
        QCOMPARE(d.rowValues[0][2].toString(), QString("관수1"));
        QCOMPARE(d.rowValues[1][2].toString(), QString("민수2"));
        QCOMPARE(figure(d.groupFigures, "s_m3@S1001"), QString("6.00"));
        QCOMPARE(figure(d.figures, "s_m3"), QString("14.00"));
        d = run("qr_sizemast_F", {{"from", "2024-03-01"}, {"to", "2024-03-02"}, {"range", "2002"}}, LevelP);
        QCOMPARE(figure(d.figures, "s_m3"), QString("8.00"));
        d = run("qr_sizemast_F", {{"from", "2024-03-01"}, {"to", "2024-03-02"}}, LevelR);
        QCOMPARE(figure(d.figures, "s_m3"), QString("4.00"));

        // Four deposits on one day, two with au 0, each carrying hyun 10 and lee 1; staff 001 owns
        // jun 01–02 and staff 002 owns jun 03–04.
        for (const auto& [jun, au, kawnSa, man] : {std::tuple{"01", 500.0, "S", "001"}, {"02", 0.0, "S", "001"},
                                                   {"03", 700.0, "T", "002"}, {"04", 0.0, "S", "002"}})
            insertRow("r_ipkum", {{"ilja", "2024-03-01"}, {"jun", jun}, {"grcd", "A001"}, {"au", au},
                                  {"hyun", 10}, {"lee", 1}, {"kawn_sa", kawnSa}, {"man_code", man}});
        d = run("qr_ipkumilbo_f2", {{"from", "2024-03-01"}, {"to", "2024-03-01"}});
        // Only the two rows with a non-zero au are listed, 500 + 700 = 1,200; class P drops the T
        // row and leaves 500.
        QCOMPARE(d.rowValues.size(), 2);
        QCOMPARE(figure(d.figures, "au"), QString("1,200"));
        QCOMPARE(figure(run("qr_ipkumilbo_f2", {{"from", "2024-03-01"}, {"to", "2024-03-01"}}, LevelP).figures, "au"),
                 QString("500"));

        // By staff: every member on pages of their own; lee stays out of
        // the deposit total; no class condition.
        d = run("qr_dam_ipkum_f", {{"from", "2024-03-01"}, {"to", "2024-03-01"}}, LevelP);
        QCOMPARE(d.pageCount(), 2);
        // Zero-au rows count here: staff 001 has 500 + 0 + 10 + 10 = 520, staff 002 has 700 + 20 =
        // 720, and the grand total is 1,240. lee sums to 2 per staff but is never added.
        QCOMPARE(figure(d.groupFigures, "total@001"), QString("520"));
        QCOMPARE(figure(d.groupFigures, "lee@002"), QString("2"));
        QCOMPARE(figure(d.figures, "total"), QString("1,240"));
        // Restricting to staff 002 leaves one page and its 720.
        d = run("qr_dam_ipkum_f", {{"from", "2024-03-01"}, {"to", "2024-03-01"}, {"staff", "002"}});
        QCOMPARE(d.pageCount(), 1);
        QCOMPARE(figure(d.figures, "total"), QString("720"));
    }

    void shipments()
    {
        TestDb db;
        insertRow("customer", {{"grcd", "K001"}, {"cust_set", "K"}, {"cust_seq", "001"}, {"name", "시청"},
                               {"kawn_sa", "K"}});
        insertRow("customer", {{"grcd", "A001"}, {"cust_set", "A"}, {"cust_seq", "001"}, {"name", "건설"},
                               {"kawn_sa", "S"}});
        insertRow("car_cust", {{"code", "01"}, {"name", "한빛운수"}});
        insertRow("car_code", {{"code", "11-1111"}, {"name", "김기사"}, {"carco", "01"}});
        insertRow("car_code", {{"code", "22-2222"}, {"name", "이기사"}}); // no haulage company
        order("2024-03-10", "01", "A001", "A현장");
        order("2024-03-15", "01", "K001", "K현장");
        order("2024-03-16", "01", "A001", "A현장");
        order("2024-03-21", "01", "A001", "A현장");
        load("2024-03-10", "01", "11-1111", 6, "08:00");
        load("2024-03-15", "01", "11-1111", 5, "09:00");
        load("2024-03-15", "01", "22-2222", 4, "10:00");
        load("2024-03-16", "01", "33-3333", 3, "11:00"); // a truck car_code does not know
        load("2024-03-21", "01", "11-1111", 100, "08:00");
        // The period 03-15 to 03-20 takes the 5 + 4 m3 loads for K001 and the 3 m3 load for A001;
        // the 03-10 and 03-21 loads fall outside.
        const ReportParams p{{"from", "2024-03-15"}, {"to", "2024-03-20"}};

        ReportDocument d = run("TF_PrnOut", p);
        // The il figures are the period itself: K 9, S 3, total 12. The ul figures also take the 6
        // m3 load of 03-10 (S 6, total 15) but leave out the 100 m3 of 03-21.
        QCOMPARE(figure(d.labels, "ilkawn_hap"), QString("9.00"));
        QCOMPARE(figure(d.labels, "ilsa_hap"), QString("3.00"));
        QCOMPARE(figure(d.labels, "il_tot"), QString("12.00"));
        QCOMPARE(figure(d.labels, "ulkawn_hap"), QString("9.00"));
        QCOMPARE(figure(d.labels, "ulsa_hap"), QString("6.00"));
        QCOMPARE(figure(d.labels, "ul_tot"), QString("15.00"));

        d = run("TF_PrnID", p);
        QCOMPARE(d.rowValues.size(), 3);
        QCOMPARE(d.pageCount(), 2); // each site on a page of its own
        // The K site has the two loads of 03-15, and its group key joins the name from order()
        // with the site.
        QCOMPARE(figure(d.groupFigures, "count@시청 - K현장"), QString("2"));
        QCOMPARE(figure(d.figures, "qty"), QString("12.00"));

        d = run("TFrm_CarPrint", p);
        QCOMPARE(d.rowValues.size(), 3);
        // Loads on a truck without a haulage company and on an unknown plate keep their own
        // groups, 4.00 and 3.00, and the total stays 12.00.
        QCOMPARE(figure(d.groupFigures, "s_sum@22-2222"), QString("4.00"));
        QCOMPARE(figure(d.groupFigures, "s_sum@33-3333"), QString("3.00"));
        QCOMPARE(figure(d.figures, "s_sum"), QString("12.00"));
    }

    // Each menu item's caption and code field; OK previews its report with
    // the code typed.
    void window()
    {
        TestDb db;
        // Messages are scripted so the test can count the texts shown instead of waiting on them.
        Messages::startScript();
        session().BookMode = 0;
        QStringList shown;
        // Every modal dialog is rejected at once, and previews are recorded as report name and
        // page count to show which report each kind opened.
        Kit::setModalHook([&](QDialog* d) {
            if (auto* p = qobject_cast<ReportPreview*>(d))
                shown << p->document().name + ":" + QString::number(p->document().pageCount());
            d->reject();
        });
        // Only kinds 3 and 4 show the code field, and their caption is also the expected tit_label
        // text; the other kinds hide it and leave the label empty.
        for (const auto& [kind, caption, code] :
             {std::tuple{1, "원재료사용현황", ""}, {2, "기간별 어음 입금 ", ""}, {3, "담당자별 입금 현황", "담당자"},
              {4, "규격별 출력", "규격"}, {7, "출 력", ""}, {8, "출 력", ""}, {9, "출 력", ""}}) {
            session().ReportKind = kind;
            Tgiganprn_f w;
            w.show();
            QCOMPARE(w.windowTitle(), QString(caption));
            QCOMPARE(w.findChild<QLineEdit*>("edt_rule")->isVisible(), QString(code) != "");
            QCOMPARE(w.findChild<QLabel*>("tit_label")->text(), QString(code));
            w.findChild<QLineEdit*>("hy01")->setText("2024-03-01");
            w.findChild<QLineEdit*>("hy02")->setText("2024-03-31");
            w.findChild<QPushButton*>("okbtn")->click();
            QVERIFY(w.isVisible()); // the window stays open
        }
        // On this empty database each report still lays out one page. Kinds 1–4 and 7–9 map in
        // order, so kind 7 gives TF_PrnID and kind 8 gives TF_PrnOut.
        QCOMPARE(shown, (QStringList{"qr_size_f2:1", "qr_ipkumilbo_f2:1", "qr_dam_ipkum_f:1", "qr_sizemast_F:1",
                                     "TF_PrnID:1", "TF_PrnOut:1", "TFrm_CarPrint:1"}));

        // An impossible date shows a message and prints nothing.
        session().ReportKind = 9;
        // This window is never shown; the date 2024-02-30 must be refused with exactly one message
        // and no new preview.
        Tgiganprn_f w;
        w.findChild<QLineEdit*>("hy01")->setText("2024-02-30");
        w.findChild<QPushButton*>("okbtn")->click();
        QCOMPARE(shown.size(), 7);
        QCOMPARE(Messages::shownTexts().size(), 1);
        // Clearing the hook and stopping the script keep later tests from inheriting them.
        Kit::setModalHook({});
        Messages::stopScript();
    }

    void periodIsChecked()
    {
        TestDb db;
        // Each of these reports rejects a reversed period and an impossible date by throwing
        // ReportError rather than returning an empty document.
        for (const QString& report : {"qr_size_f2", "TF_PrnOut", "qr_dam_ipkum_f"}) {
            QVERIFY_THROWS_EXCEPTION(ReportError, run(report, {{"from", "2024-03-20"}, {"to", "2024-03-15"}}));
            QVERIFY_THROWS_EXCEPTION(ReportError, run(report, {{"from", "2024-02-30"}, {"to", "2024-03-15"}}));
        }
        // Book 2 is refused for the deposit report even with a valid period.
        QVERIFY_THROWS_EXCEPTION(ReportError,
                                 run("qr_ipkumilbo_f2", {{"from", "2024-03-01"}, {"to", "2024-03-02"}, {"book", "2"}}));
    }
};

QTEST_MAIN(TestPeriodReports)
#include "tst_period_reports.moc"
