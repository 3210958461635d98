/*
 * Drives the Tsuju_f order window through key presses, button clicks and grid signals, against a
 * database filled by office(). Messages are scripted, so message boxes only record their text and
 * take queued answers. init and cleanup give each slot a fresh database, fixture and window.
 * reopen() rebuilds the window after a test inserts rows. Typing ends with Return, which is what
 * triggers the window's lookups and focus moves. Kit::setModalHook runs test code inside pick
 * lists, previews and master windows, then closes them.
 */
#include "data/Session.h"
#include "data/Sql.h"
#include "reports/ui/ReportPreview.h"
#include "shipping/Orders.h"
#include "shipping/ui/Tsuju_f.h"
#include "support/TestDb.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Today's date, because the window fills HY01 with the current day and stored orders must fall on
// it.
const QString kDay = QDate::currentDate().toString("yyyy-MM-dd");

// A private customer (class S, VAT on top, prices cut to hundreds, grade F)
// and a public-works one under contract (class K, VAT included).
void office()
{
    // Session values the save stores or checks: saup 01 is saved with each order, and level Q is
    // the access level.
    session().SessionSaup = "01";
    session().SessionCompanyName = "대한레미콘";
    session().SessionLevel = LevelQ;
    // Private customer: class S, VAT V, julsa 10, rank F. The grade message and the cut to
    // hundreds come from these values.
    insertRow("customer", {{"grcd", "A001"}, {"cust_set", "A"}, {"cust_seq", "001"}, {"name", "대한건설"},
                           {"kawn_sa", "S"}, {"misu", "H"}, {"vat", "V"}, {"julsa", "10"}, {"rank", "F"}});
    // Public customer: class K, VAT N, julsa 0, rank A, which produces no grade message.
    insertRow("customer", {{"grcd", "K001"}, {"cust_set", "K"}, {"cust_seq", "001"}, {"name", "조달청"},
                           {"kawn_sa", "K"}, {"misu", "H"}, {"vat", "N"}, {"julsa", "0"}, {"rank", "A"}});
    insertRow("youngup", {{"code", "010"}, {"man", "김담당"}});
    insertRow("r_hyunjang", {{"grcd", "A001"}, {"code", "001"}, {"name", "역삼현장"}, {"misu", "H"},
                             {"man_code", "010"}, {"man_name", "김담당"}, {"ground_tel", "010-1234"},
                             {"order_nul", 100.0}, {"build", "대한시공"}});
    insertRow("r_hyunjang", {{"grcd", "K001"}, {"code", "001"}, {"name", "청사현장"}, {"misu", "H"},
                             {"order_nul", 100.0}, {"gover", "서울시"}});
    // Spec 1001 with public price 70,000 and private price 75,555. At site rate 100, the private
    // price cut to hundreds proposes 75,500.
    insertRow("r_size", {{"remi_code", "1001"}, {"ilja", "2024-01-01"}, {"gubun", "0"}, {"kind", "레미콘"},
                         {"standard", "25-21-15"}, {"kwan_danga", 70000}, {"sa_danga", 75555}});
    // The public site: opening balance 100,000, contract 100 m3 at 70,000,
    // 30 m3 already sold for 2,100,000.
    insertRow("r_misu", {{"grcd", "K001"}, {"code", "001"}, {"ilja", "2024-00"}, {"kum", 100000.0}});
    // 100 m3 at 70,000 gives a contract hap of 7,000,000.
    insertRow("r_hyun_order", {{"grcd", "K001"}, {"code", "001"}, {"standard", "25-21-15"}, {"kind", "레미콘"},
                               {"demand1", "2024-01-01"}, {"demand2", "9999-12-31"}, {"amount", 100.0},
                               {"cost", 70000.0}, {"order_num", "N-1"}});
    // 30 m3 already sold for 2,100,000, leaving 70 m3 and 4,900,000 unshipped.
    insertRow("r_mast", {{"ilja", "2024-02-01"}, {"seq", "01"}, {"grcd", "K001"}, {"code", "001"},
                         {"standard", "25-21-15"}, {"kind", "레미콘"}, {"remi_code", "1001"}, {"m3", 30.0},
                         {"kum", 1909091.0}, {"vatkum", 190909.0}, {"hap", 2100000.0}});
}

} // namespace

class TestSujuWindow : public QObject {
    Q_OBJECT
    TestDb* db_ = nullptr;
    // The window under test. It is deleted and recreated in reopen and deleted in cleanup.
    Tsuju_f* w = nullptr;

    Field* f(const char* name) const { return w->field(QLatin1String(name)); }
    void click(const char* button) { QTest::mouseClick(w->button(QLatin1String(button)), Qt::LeftButton); }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Clears the field first, so the typed text replaces its contents. Return then runs the
    // field's lookup.
    void type(const char* name, const QString& text)
    {
        Field* field = f(name);
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Fixed name order, so the comparisons can list the expected buttons in that order.
    QStringList enabledButtons() const
    {
        QStringList out;
        for (const char* n : {"newbtn", "edtbtn", "findbtn", "delbtn", "savbtn", "canbtn", "clsbtn", "prnbtn"})
            if (w->button(QLatin1String(n))->isEnabled())
                out << QLatin1String(n);
        return out;
    }
    // Emits the day grid's recordClicked for the row whose SEQ matches, just as a mouse click
    // would. The test fails if the number is not listed.
    void clickOrder(const QString& seq)
    {
        GridModel* rows = w->dayGrid()->rows();
        for (int r = 0; r < rows->size(); ++r)
            if (rows->text(r, "SEQ") == seq) {
                emit w->dayGrid()->recordClicked(r);
                return;
            }
        QFAIL(qPrintable("no order " + seq));
    }
    // Includes v_hon 0.8 and cement, so loads and updates can be seen keeping values the window
    // does not retype.
    void storedOrder(const QString& seq, const QString& grcd = "A001")
    {
        insertRow("r_suju", {{"ilja", kDay}, {"seq", seq}, {"grcd", grcd}, {"v_inout", "대한건설"}, {"code", "001"},
                             {"v_station", "역삼현장"}, {"remi_code", "1001"}, {"v_rule", "25-21-15"},
                             {"order_m3", 10.0}, {"danga", 60000.0}, {"vat", "V"}, {"v_outorder", 0.0},
                             {"v_hon", "0.8"}, {"cement", "포틀랜드1종"}});
    }
    // A new window reads the current tables. Waiting for it to be active keeps the focus checks
    // meaningful.
    void reopen()
    {
        delete w;
        w = new Tsuju_f;
        w->show();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

private slots:
    void initTestCase() { Kit::useApplicationFont(); }

    // Database first, then fixture and scripted messages, and the window last, so its lists see
    // the fixture rows.
    void init()
    {
        db_ = new TestDb;
        office();
        Messages::startScript();
        reopen();
    }

    void cleanup()
    {
        // The window goes before the database it reads.
        delete w;
        w = nullptr;
        Messages::stopScript();
        delete db_;
    }

    void keyFieldsAndStates()
    {
        QCOMPARE(f("HY01")->value(), kDay);
        // In browse mode with no order loaded, only new, close and print are enabled, and the key
        // fields stay locked except the date.
        QCOMPARE(enabledButtons(), QStringList({"newbtn", "clsbtn", "prnbtn"}));
        QVERIFY(!f("HY03")->isEnabled());
        QVERIFY(f("HY01")->isEnabled());
        QCOMPARE(w->pages()->currentWidget(), static_cast<QWidget*>(w->dayGrid()));

        // New mode sets the default cement, the admixture and time 00:00, then focuses the date.
        click("newbtn");
        QCOMPARE(enabledButtons(), QStringList({"savbtn", "canbtn", "clsbtn"}));
        QCOMPARE(w->list("hy20")->value(), QString("포틀랜드1종"));
        QCOMPARE(w->list("hy22")->value(), QString("AE감수제표준형"));
        QCOMPARE(f("HY24")->value(), QString("00:00"));
        QCOMPARE(focused(), f("HY01"));

        // A day without orders proposes 01; the number moves on from the highest.
        QTest::keyClick(f("HY01"), Qt::Key_Return);
        QCOMPARE(f("HY02")->value(), QString("01"));
        QCOMPARE(focused(), f("HY02"));
        storedOrder("07");
        f("HY01")->setFocus();
        QTest::keyClick(f("HY01"), Qt::Key_Return);
        QCOMPARE(f("HY02")->value(), QString("08"));
        QCOMPARE(w->dayGrid()->rows()->size(), 1);

        // "7" is padded and loads order 07 with its customer and site.
        type("HY02", "7");
        QCOMPARE(f("HY02")->value(), QString("07"));
        QCOMPARE(f("HY06")->value(), QString("역삼현장"));
        QCOMPARE(f("HY08")->value(), QString("김담당"));
        QCOMPARE(f("HY07")->value(), QString("민수1"));
        QCOMPARE(f("E_hon")->value(), QString("0.8"));
        // An unknown number in new mode just moves on.
        type("HY02", "42");
        QCOMPARE(f("HY02")->value(), QString("42"));
        QCOMPARE(focused(), f("HY03"));

        // Cancel returns to browse mode, empties the number and locks the customer code again.
        click("canbtn");
        QCOMPARE(w->state(), EntryForm::Browse);
        QCOMPARE(f("HY02")->value(), QString());
        QVERIFY(!f("HY03")->isEnabled());
    }

    // A private order typed field by field: grade F message, site details,
    // the proposed price (75,555 at rate 100 cut to hundreds), then saved.
    void privateOrderThroughTheKeys()
    {
        // A cement used on an older day appears in the hy20 list once the window is rebuilt.
        insertRow("r_suju", {{"ilja", "2023-01-01"}, {"seq", "01"}, {"cement", "조강"}});
        reopen();
        QVERIFY(w->list("hy20")->findText("조강") >= 0);
        click("newbtn");
        QTest::keyClick(f("HY01"), Qt::Key_Return);
        // The code is typed in lower case. The lookup still finds A001, and the save stores A001.
        type("HY03", "a001");
        QCOMPARE(Messages::shownTexts(), QStringList({"이 거래처의 등급은 F입니다."}));
        QCOMPARE(f("hy04")->value(), QString("대한건설"));
        // VAT V shows as 별도 in HY13, and rank F fills HY15.
        QCOMPARE(f("HY13")->value(), QString("별도"));
        QCOMPARE(f("hy36")->value(), QString("V"));
        QCOMPARE(f("HY15")->value(), QString("F"));
        QCOMPARE(focused(), f("HY05"));
        // The site lookup fills the phone and builder, moves focus to the time, and switches to
        // page 1 for a private customer.
        type("HY05", "001");
        QCOMPARE(f("HY06")->value(), QString("역삼현장"));
        QCOMPARE(f("HY11")->value(), QString("010-1234"));
        QCOMPARE(f("HY16")->value(), QString("대한시공"));
        QCOMPARE(f("HY10")->value(), QString("현장별"));
        QCOMPARE(focused(), f("HY24"));
        QCOMPARE(w->pages()->currentIndex(), 1);
        // Choosing the spec proposes 75,500 and moves on to the quantity.
        type("HY29", "1001");
        QCOMPARE(f("HY30")->value(), QString("25-21-15"));
        QCOMPARE(f("HY32")->number(), 75500.0);
        QCOMPARE(focused(), f("HY31"));
        type("HY31", "12.5");
        f("HY24")->setValue("08:30");
        // 7.8 is stored as dist 7 once saved.
        type("HY25", "7.8");
        QCOMPARE(focused(), static_cast<QWidget*>(w->list("hy37")));
        // Return on the VAT code moves focus to the save button.
        f("hy36")->setFocus();
        QTest::keyClick(f("hy36"), Qt::Key_Return);
        QCOMPARE(focused(), static_cast<QWidget*>(w->button("savbtn")));
        click("savbtn");

        Rows r = Sql::select("select * from r_suju where ilja = ?", {kDay});
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.text(0, "seq"), QString("01"));
        QCOMPARE(r.text(0, "grcd"), QString("A001"));
        QCOMPARE(r.text(0, "v_station"), QString("역삼현장"));
        QCOMPARE(r.number(0, "order_m3"), 12.5);
        // A new order's remaining quantity equals its 12.5 ordered.
        QCOMPARE(r.number(0, "v_reorder"), 12.5);
        QCOMPARE(r.number(0, "danga"), 75500.0);
        QCOMPARE(r.number(0, "dist"), 7.0);
        QCOMPARE(r.text(0, "time_"), QString("08:30"));
        QCOMPARE(r.text(0, "cement"), QString("포틀랜드1종"));
        QCOMPARE(r.text(0, "v_okno"), QString("OK"));
        QCOMPARE(r.text(0, "saup"), QString("01"));
        QCOMPARE(w->state(), EntryForm::Browse);
        QCOMPARE(w->dayGrid()->rows()->size(), 1);
        // After the save the window is back in browse mode, with the new order in the day grid and
        // the entry fields emptied.
        QCOMPARE(f("HY03")->value(), QString());
    }

    // What is typed into the field a lookup moved to replaces its contents;
    // Esc in a pick list takes back the code and what it had brought; the
    // save refuses an unknown customer or site and a quantity of 0.
    void typingAfterLookupsAndUnknownCodes()
    {
        click("newbtn");
        QTest::keyClick(f("HY01"), Qt::Key_Return);
        type("HY03", "A001");
        Messages::clearShown();
        type("HY05", "001");
        QCOMPARE(focused(), f("HY24"));
        // The keys go to whatever has focus, with nothing cleared first. "0930" typed over "00:00"
        // reads 09:30.
        QTest::keyClicks(focused(), "0930"); // over "00:00", nothing cleared first
        QCOMPARE(f("HY24")->value(), QString("09:30"));
        // The spec through the pick list (the key finds several), then the quantity.
        insertRow("r_size", {{"remi_code", "1002"}, {"ilja", "2024-01-01"}, {"gubun", "0"}, {"kind", "레미콘"},
                             {"standard", "25-24-15"}, {"kwan_danga", 72000}, {"sa_danga", 77000}});
        // The hook runs when the pick list opens. It types 1002 into the list's grid and confirms.
        Kit::setModalHook([](QDialog* d) {
            QWidget* g = d->findChild<QWidget*>("Grd_pan");
            QTest::keyClicks(g, "1002");
            QTest::keyClick(g, Qt::Key_Return);
        });
        // "25-" matches both specs, so a pick list opens instead of a direct fill.
        type("HY29", "25-");
        Kit::setModalHook({});
        QCOMPARE(f("HY29")->value(), QString("1002"));
        // Polls because focus reaches the quantity only after the pick dialog has closed.
        QTRY_COMPARE(focused(), f("HY31"));
        QTest::keyClicks(focused(), "30"); // over the 0 the new order holds

        QCOMPARE(f("HY31")->number(), 30.0);

        // Esc in the site list: the site and its details go.
        Kit::setModalHook([](QDialog* d) { QTest::keyClick(d->findChild<QWidget*>("Grd_pan"), Qt::Key_Escape); });
        type("HY05", "777");
        QCOMPARE(f("HY05")->value(), QString());
        QCOMPARE(f("HY06")->value(), QString());
        QCOMPARE(f("HY08")->value(), QString());
        // Esc in the customer list after an unknown code: nothing of 대한건설 stays.
        type("HY03", "Z999");
        Kit::setModalHook({});
        QCOMPARE(f("HY03")->value(), QString());
        QCOMPARE(f("hy04")->value(), QString());
        QCOMPARE(f("HY13")->value(), QString());

        // Codes typed without Enter are checked by the save.
        Messages::clearShown();
        // setValue skips the Return lookups, so only the save can catch these codes. Each refusal
        // below shows one message and stores nothing.
        f("HY03")->setValue("Z999");
        f("HY05")->setValue("001");
        f("hy36")->setValue("V");
        click("savbtn");
        QCOMPARE(Messages::shownTexts(), QStringList({"등록되지 않은 거래처 코드입니다: Z999"}));
        f("HY03")->setValue("A001");
        f("HY05")->setValue("777");
        click("savbtn");
        QCOMPARE(Messages::shownTexts().last(), QString("등록되지 않은 현장 코드입니다: A001 777"));
        f("HY05")->setValue("001");
        // A quantity of 0 is refused even with a known customer and site.
        f("HY31")->setNumber(0);
        click("savbtn");
        QCOMPARE(Messages::shownTexts().last(), QString("수주량을 입력하시오."));
        QCOMPARE(Sql::scalar("select count(*) from r_suju").toInt(), 0);
    }

    // A public-works order: the contract tab and money boxes, the site's
    // only contracted spec without typing, the quantity check.
    void publicOrderAgainstTheContract()
    {
        click("newbtn");
        QTest::keyClick(f("HY01"), Qt::Key_Return);
        // Class K with VAT N is shown as 관수1.
        type("HY03", "K001");
        QCOMPARE(f("HY07")->value(), QString("관수1"));
        QCOMPARE(f("hy36")->value(), QString("N"));
        // For a public customer the site lookup stays on page 0, the contract tab, and lists one
        // spec with 70 m3 left.
        type("HY05", "001");
        QCOMPARE(w->pages()->currentIndex(), 0);
        QCOMPARE(w->summaryGrid()->rows()->size(), 1);
        QCOMPARE(w->summaryGrid()->rows()->number(0, "MICHUL"), 70.0);
        // Rule A: opening balance + contract hap; shipped; hap − shipped.
        QCOMPARE(f("HY33")->number(), 100000.0 + 7000000.0);
        QCOMPARE(f("HY34")->number(), 2100000.0);
        QCOMPARE(f("HY35")->number(), 4900000.0);
        // Clicking the summary row fills the detail grid for that spec.
        emit w->summaryGrid()->recordClicked(0);
        QCOMPARE(w->detailGrid()->rows()->size(), 1);
        QCOMPARE(w->detailGrid()->totalText("hap"), QString("7,000,000"));

        // An empty spec is filled with the site's only contracted spec, 1001, at 70,000.
        type("HY29", "");
        QCOMPARE(f("HY29")->value(), QString("1001"));
        QCOMPARE(f("HY32")->number(), 70000.0);
        // Rule C: the contract alone.
        QCOMPARE(f("HY33")->number(), 7000000.0);
        QCOMPARE(f("HY35")->number(), 4900000.0);

        // 80 × 70,000 = 5,600,000 exceeds the 4,900,000 left, so an information box is shown and
        // the quantity becomes 4,900,000 / 70,000 = 70. Focus stays on the quantity.
        type("HY31", "80");
        QCOMPARE(Messages::shown().last().title, QString("정보메세지"));
        QCOMPARE(Messages::shown().last().text, QString("미출하금액을 초과하여 수량이 변경됩니다.\n다시 확인 하시오"));
        QCOMPARE(f("HY31")->number(), 70.0);
        QCOMPARE(focused(), f("HY31"));
        click("savbtn");
        QCOMPARE(Sql::scalar("select vat from r_suju where grcd = 'K001'").toString(), QString("N"));

        // Clicked in the day's grid: rule B, contract tab rebuilt.
        clickOrder("01");
        QCOMPARE(f("HY03")->value(), QString("K001"));
        QCOMPARE(f("HY33")->number(), 7100000.0);
        QCOMPARE(f("HY35")->number(), 5000000.0);
        QCOMPARE(w->summaryGrid()->rows()->size(), 1);
        QCOMPARE(w->detailGrid()->rows()->size(), 0);
    }

    void missingKeysAndUpdateAfterTheQuestion()
    {
        click("newbtn");
        QTest::keyClick(f("HY01"), Qt::Key_Return);
        click("savbtn");
        // Every missing key is named in one message, and the window stays in new mode.
        QCOMPARE(Messages::shownTexts(), QStringList({"일자,순번,거래처코드,현장코드,규격코드,부가세구분을 등록하시오."}));
        QCOMPARE(w->state(), EntryForm::New);
        click("canbtn");

        storedOrder("03");
        // 8 m3 shipped and the plant state RUN, both of which the update must keep.
        Sql::exec("update r_suju set v_outorder = 8, v_state = 'RUN'");
        reopen();
        clickOrder("03");
        QCOMPARE(enabledButtons(), QStringList({"newbtn", "edtbtn", "delbtn", "clsbtn", "prnbtn"}));
        click("edtbtn");
        // In edit mode the number is locked and the quantity can be changed.
        QVERIFY(!f("HY02")->isEnabled());
        QVERIFY(f("HY31")->isEnabled());
        f("HY31")->setNumber(5);

        Messages::clearShown();
        // Answering no keeps edit mode and the typed 5, and the stored 10 is untouched.
        Messages::queueAnswer(false);
        click("savbtn");
        QCOMPARE(Messages::shownTexts(), QStringList({"자료가 이미 존재합니다.\n 갱신하시겠습니까?"}));
        QCOMPARE(w->state(), EntryForm::Edit);
        QCOMPARE(f("HY31")->number(), 5.0);
        QCOMPARE(Sql::scalar("select order_m3 from r_suju").toDouble(), 10.0);

        Messages::queueAnswer(true);
        click("savbtn");
        Rows r = Sql::select("select * from r_suju");
        QCOMPARE(r.number(0, "order_m3"), 5.0);
        // 5 − 8 is below zero, so the remaining quantity is 0.
        QCOMPARE(r.number(0, "v_reorder"), 0.0); // 8 already shipped
        QCOMPARE(r.number(0, "v_outorder"), 8.0);
        QCOMPARE(r.text(0, "v_state"), QString("RUN"));
        QCOMPARE(r.text(0, "v_hon"), QString("0.8"));
        QCOMPARE(w->state(), EntryForm::Browse);
    }

    // A customer without a known VAT code leaves the order's code empty; a
    // number listed in the day's grid is replaced after the question, one
    // another station stored since then is refused; 계약금액 takes the
    // site's first opening month only.
    void vatOverwriteAndContractAmount()
    {
        // An empty customer VAT leaves hy36 empty, so the save counts the VAT code as a missing
        // key.
        Sql::exec("update customer set vat = '' where grcd = 'A001'");
        storedOrder("03");
        reopen();
        click("newbtn");
        QTest::keyClick(f("HY01"), Qt::Key_Return);
        // 03 is in the day grid the window read, so saving over it asks first. A yes replaces the
        // quantity with 4.
        type("HY02", "3");
        type("HY03", "A001");
        QCOMPARE(f("hy36")->value(), QString()); // never "X"
        type("HY05", "001");
        type("HY29", "1001");
        type("HY31", "4");
        Messages::clearShown();
        click("savbtn");
        QCOMPARE(Messages::shownTexts(), QStringList({"일자,순번,거래처코드,현장코드,규격코드,부가세구분을 등록하시오."}));
        f("hy36")->setValue("V");
        Messages::clearShown();
        Messages::queueAnswer(true);
        click("savbtn");
        QCOMPARE(Messages::shownTexts(), QStringList({"자료가 이미 존재합니다.\n 갱신하시겠습니까?"}));
        QCOMPARE(Sql::scalar("select order_m3 from r_suju where seq = '03'").toDouble(), 4.0);

        // Order 05 appears from another station after the day was read.
        click("newbtn");
        QTest::keyClick(f("HY01"), Qt::Key_Return);
        type("HY02", "5");
        type("HY03", "A001");
        type("HY05", "001");
        type("HY29", "1001");
        type("HY31", "6");
        f("hy36")->setValue("V");
        // Written after the window read the day, this row makes the save refuse with one message
        // instead of the question. Order 05 keeps its 10.
        storedOrder("05");
        Messages::clearShown();
        click("savbtn");
        QCOMPARE(Messages::shownTexts().size(), 1);
        QVERIFY(Messages::shownTexts().first().startsWith("다른 곳에서 같은 순번의 수주가"));
        QCOMPARE(Sql::scalar("select order_m3 from r_suju where seq = '05'").toDouble(), 10.0);
        click("canbtn");

        // Opening months 2024-00 (100,000, the fixture's) and a later 2024-06.
        insertRow("r_misu", {{"grcd", "K001"}, {"code", "001"}, {"ilja", "2024-06"}, {"kum", 55555.0}});
        // Only the 2024-00 opening balance is counted. The later 55,555 is left out.
        QCOMPARE(Orders::moneyOnSitePick("K001", "001", Orders::contractSummary("K001", "001")).contract,
                 100000.0 + 7000000.0);
    }

    void deleteWithHaulagePrices()
    {
        storedOrder("04");
        storedOrder("05");
        insertRow("cont_carry", {{"ilja", kDay}, {"seq", "04"}, {"gubun", "A"}, {"danga", 5000.0}});
        insertRow("cont_carry", {{"ilja", kDay}, {"seq", "05"}, {"gubun", "A"}, {"danga", 5000.0}});
        reopen();
        clickOrder("04");
        // Declining keeps both orders, and the state panel text returns to browse.
        Messages::queueAnswer(false);
        click("delbtn");
        QCOMPARE(Messages::shownTexts(), QStringList({"삭제하겠습니까?"}));
        QCOMPARE(w->statePanel()->text(), QString("조회및 등록"));
        QCOMPARE(Sql::scalar("select count(*) from r_suju").toInt(), 2);

        // Accepting removes order 04 and its haulage price. Order 05 and its price stay, the grid
        // is refreshed and the fields are cleared.
        Messages::queueAnswer(true);
        click("delbtn");
        QCOMPARE(Sql::scalar("select list(seq) from r_suju").toString(), QString("05"));
        QCOMPARE(Sql::scalar("select list(seq) from cont_carry").toString(), QString("05"));
        QCOMPARE(w->dayGrid()->rows()->size(), 1);
        QCOMPARE(f("HY03")->value(), QString());
    }

    void printsTheDaysScheduleAndOpensTheMasters()
    {
        storedOrder("01");
        storedOrder("02", "K001");
        session().IsoCode = 0;
        ReportDocument shown;
        // Copies the preview's document and then rejects the dialog, so the test does not block.
        Kit::setModalHook([&](QDialog* d) {
            if (auto* p = qobject_cast<ReportPreview*>(d))
                shown = p->document();
            d->reject();
        });
        click("prnbtn");
        Kit::setModalHook({});
        // Printing sets IsoCode, and the schedule lists both of today's orders.
        QCOMPARE(session().IsoCode, 1);
        QCOMPARE(shown.name, QString("qr_suju_f1"));
        QCOMPARE(shown.printedRows.size(), 2);

        // The customer and site windows open over it.
        QStringList opened;
        // Records the object name of each modal window opened, and closes it.
        Kit::setModalHook([&](QDialog* d) {
            opened << d->objectName();
            d->reject();
        });
        click("custbtn");
        click("hyunbtn");
        Kit::setModalHook({});
        QCOMPARE(opened, QStringList({"TCUSTOMER_F", "THYUNJANG_F"}));
    }
};

// A full QApplication, since the tests build and focus real widgets.
QTEST_MAIN(TestSujuWindow)
#include "tst_suju_window.moc"
