/*
 * Checks OrderCredit's credit position and warnings, and the order entry window Tsuju_f that
 * consults them before saving. office() builds the statistics fixture, gives every customer the
 * same flags, marks B001 as class G, and adds one spec and a user record holding the correction
 * password. position() calls OrderCredit::of and check directly on orders inserted with order(),
 * while orderWindow() enters orders through the window's fields and answers its questions through
 * the Messages script. The member w holds the window only during orderWindow, and the helpers f,
 * click, type and enter need it set.
 */
#include "data/Sql.h"
#include "receivables/StatisticsFixture.h"
#include "shipping/OrderCredit.h"
#include "shipping/ui/Tsuju_f.h"
#include "support/Keys.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

namespace {

// The fixture's statistics day, used for every new order.
const QString D = statsFixture::D;

void order(const QString& ilja, const QString& seq, const QString& grcd, const QString& code, double shipped,
           double danga = 50000, const QString& vat = "V")
{
    // order_m3 is always 5 m3 above the shipped amount, so each order stays open; vat defaults to
    // "V".
    insertRow("r_suju", {{"ilja", ilja}, {"seq", seq}, {"grcd", grcd}, {"code", code}, {"order_m3", shipped + 5},
                         {"v_outorder", shipped}, {"danga", danga}, {"vat", vat}});
}

// The statistics office, ready for orders: customers with a VAT code, a spec,
// the correction password.
void office()
{
    statsFixture::build();
    session().SessionSaup = "01";
    session().SessionLevel = LevelQ;
    // Every customer gets the same misu, vat, julsa and rank first, and B001 is then changed to
    // misu G.
    Sql::exec("update customer set misu = 'H', vat = 'V', julsa = '0', rank = 'A'");
    Sql::exec("update customer set misu = 'G' where grcd = 'B001'");
    // pass "5890" is the correction password typed later in orderWindow.
    insertRow("youngup", {{"code", "589"}, {"man", "정정"}, {"pass", "5890"}});
    insertRow("r_size", {{"remi_code", "1001"}, {"ilja", "2020-01-01"}, {"gubun", "0"}, {"kind", "레미콘"},
                         {"standard", "25-21-15"}, {"kwan_danga", 70000}, {"sa_danga", 60000}});
}

} // namespace

class TestOrderCredit : public QObject {
    Q_OBJECT
    Tsuju_f* w = nullptr;

    Field* f(const char* name) const { return w->field(QLatin1String(name)); }
    void click(const char* button) { QTest::mouseClick(w->button(QLatin1String(button)), Qt::LeftButton); }
    // Types the text into the named field and presses Enter through typeAndEnter.
    void type(const char* name, const QString& text) { typeAndEnter(f(name), text); }
    // A new order of the day D for a customer and site, quantity and price.
    void enter(const QString& seq, const QString& grcd, const QString& code, const QString& m3, const QString& danga)
    {
        click("newbtn");
        f("HY01")->setValue(D);
        type("HY02", seq);
        type("HY03", grcd);
        type("HY05", code);
        type("HY29", "1001");
        type("HY31", m3);
        // The price is set as text, without Enter.
        f("HY32")->setText(danga);
    }
    // Counts only the orders of day D.
    int orders() { return Sql::scalar("select count(*) from r_suju where ilja = ?", {D}).toInt(); }

private slots:
    void initTestCase() { Kit::useApplicationFont(); }

    void position()
    {
        TestDb db;
        office();
        // 3 m3 × 50,000 = 150,000, plus 10% VAT = 165,000.
        order(D, "01", "A001", "001", 3);            // shipped, not closed: 3 m3, 165,000 with VAT
        order("2024-02-01", "01", "A001", "001", 2); // closed: its sales row 01 exists
        order(D, "02", "A001", "001", 0);            // nothing shipped yet
        order(D, "03", "B001", "001", 1, 40000, "X"); // a class-G site: its holder is 000

        std::optional<OrderCredit::Position> p = OrderCredit::of("A001", "001", D);
        QVERIFY(p);
        QCOMPARE(p->holderCode, QString("001"));
        QCOMPARE(p->balance, 830000.0);
        QCOMPARE(p->realBalance, 1080000.0);
        QCOMPARE(p->turnoverDays, 626);
        QCOMPARE(p->grade, QString("불량"));
        QCOMPARE(p->unclosedM3, 3.0);
        QCOMPARE(p->unclosedAmount, 165000.0);
        // No credit_limit is set, so the optional is empty.
        QVERIFY(!p->creditLimit);
        // The order being saved is left out of what is shipped and unclosed.
        QCOMPARE(OrderCredit::of("A001", "001", D, D, "01")->unclosedM3, 0.0);

        // B001 is class G, so the holder is 000; its unclosed amount is 1 m3 × 40,000 with vat
        // "X", so no tax is added.
        p = OrderCredit::of("B001", "002", D);
        QCOMPARE(p->holderCode, QString("000"));
        QCOMPARE(p->balance, 120000.0);
        QCOMPARE(p->grade, QString("불량"));
        QCOMPARE(p->unclosedAmount, 40000.0);
        // No position exists for site 009.
        QVERIFY(!OrderCredit::of("A001", "009", D));

        // The limit is the customer's: every holder's balance and unclosed shipments count.
        Sql::exec("update customer set credit_limit = 10000 where grcd = 'E001'");
        // 0.1 m3 × 50,000 = 5,000, with no VAT under "X".
        order(D, "04", "E001", "001", 0.1, 50000, "X"); // 5,000 shipped, unclosed
        p = OrderCredit::of("E001", "001", D);
        QCOMPARE(p->grade, QString("정상"));
        QCOMPARE(*p->creditLimit, 10000.0);
        // A balance of -5,000 plus 5,000 unclosed gives 0 owed.
        QCOMPARE(p->customerOwes, -5000.0 + 5000.0);
        // With 0 owed, an order of 10,000 reaches the limit exactly and passes, while 10,001 goes
        // over.
        QVERIFY(!OrderCredit::check(*p, 10000).overLimit); // up to the limit
        const OrderCredit::Warning over = OrderCredit::check(*p, 10001);
        QVERIFY(over.overLimit && !over.badGrade);
        QCOMPARE(over.text, QString("여신한도 10,000원을(를) 넘습니다. (거래처 잔액과 미마감 출하 0원, 이 수주 10,001원)\n"
                                    "그래도 저장하시겠습니까?"));
        const OrderCredit::Warning bad = OrderCredit::check(*OrderCredit::of("A001", "001", D), 1);
        QVERIFY(bad.badGrade && !bad.overLimit);
        QCOMPARE(bad.text, QString("이 현장의 상태는 불량입니다. (실잔액 1,080,000원, 실회전 일수 626일)\n"
                                   "저장하려면 수정 암호를 입력하시오."));
        // "V" adds 10%: 10 × 60,000 = 600,000, giving 660,000; any other code adds no tax.
        QCOMPARE(OrderCredit::orderAmount(10, 60000, "V"), 660000.0);
        QCOMPARE(OrderCredit::orderAmount(10, 60000, "?"), 600000.0);
    }

    // The window shows the position and asks before an order of a bad site
    // or beyond the limit is saved.
    void orderWindow()
    {
        TestDb db;
        office();
        Sql::exec("update customer set credit_limit = 10000 where grcd = 'E001'");
        Messages::startScript();
        w = new Tsuju_f;
        w->show();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));

        enter("01", "A001", "001", "2", "60000");
        // The window shows the same A001/001 position that OrderCredit::of returns, formatted with
        // separators.
        QCOMPARE(f("cred_misu")->value(), QString("830,000"));
        QCOMPARE(f("cred_sil")->value(), QString("1,080,000"));
        QCOMPARE(f("cred_grade")->value(), QString("불량"));
        QCOMPARE(f("cred_unm3")->value(), QString("0.00"));
        QCOMPARE(f("cred_limit")->value(), QString("없음"));

        // 불량: the warning, then the correction password; a wrong one saves nothing.
        Messages::clearShown();
        click("savbtn");
        QCOMPARE(Messages::shownTexts().size(), 1);
        QVERIFY(Messages::shownTexts().first().startsWith("이 현장의 상태는 불량입니다."));
        // The password field appears in the window after the bad-grade warning.
        auto* pass = w->findChild<QLineEdit*>("pass_edit");
        QVERIFY(pass && pass->isVisible());
        QTest::keyClicks(pass, "wrong");
        QTest::keyClick(pass, Qt::Key_Return);
        QCOMPARE(Messages::shownTexts().last(), QString("암호가 틀렸습니다."));
        QCOMPARE(orders(), 0);
        // A wrong password leaves the window in New with nothing saved.
        QCOMPARE(w->state(), EntryForm::New);
        click("savbtn");
        QTest::keyClicks(pass, "5890");
        QTest::keyClick(pass, Qt::Key_Return);
        QCOMPARE(orders(), 1);
        QCOMPARE(w->state(), EntryForm::Browse);

        // Beyond the customer's limit: one confirmation; Cancel keeps the order unsaved.
        enter("02", "E001", "001", "1", "30000");
        QCOMPARE(f("cred_grade")->value(), QString("정상"));
        QCOMPARE(f("cred_limit")->value(), QString("10,000"));
        Messages::clearShown();
        // false answers the limit question with Cancel.
        Messages::queueAnswer(false);
        click("savbtn");
        QCOMPARE(Messages::shownTexts().size(), 1);
        QVERIFY(Messages::shownTexts().first().startsWith("여신한도 10,000원을(를) 넘습니다."));
        QCOMPARE(orders(), 1);
        QCOMPARE(w->state(), EntryForm::New);
        Messages::queueAnswer(true);
        click("savbtn");
        QCOMPARE(orders(), 2);

        // Within the limit nothing is asked.
        Messages::clearShown();
        // 0.1 m3 at 30,000 stays within the limit, so nothing is asked.
        enter("03", "E001", "001", "0.1", "30000");
        click("savbtn");
        QCOMPARE(Messages::shownTexts(), QStringList());
        QCOMPARE(orders(), 3);
        // w is deleted and reset so that the helpers cannot reach a freed window.
        delete w;
        w = nullptr;
        Messages::stopScript();
    }
};

QTEST_MAIN(TestOrderCredit)
#include "tst_ordercredit.moc"
