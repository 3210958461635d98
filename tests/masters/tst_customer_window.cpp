/*
 * Drives the customer master window TCUSTOMER_F against a test database and checks what the user
 * sees and what ends up in the tables. Each test runs between init and cleanup. init builds a
 * TestDb, seeds two staff rows, customers B001 and B007, a site 000 of B007 and one deposit, then
 * opens and activates the window. cleanup deletes the window, stops the message script and drops
 * the database. Small helpers find fields, lists and buttons by object name, type a password into
 * the pop-up edit and select a grid row as a click does. Modal dialogs are caught through Kit's
 * modal hook, and answers to questions are queued with Messages::queueAnswer before the action
 * that asks them.
 */
#include "data/Session.h"
#include "data/Sql.h"
#include "masters/ui/TCUSTOMER_F.h"
#include "reports/ui/ReportPreview.h"
#include "support/TestDb.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Runs a one-value query and reads it as an int; the count(*) queries used here always give
// exactly one row.
int count(const QString& sql) { return Sql::scalar(sql).toInt(); }

} // namespace

// One window per test function, so no test sees the fields, state or grid rows left by another.
class TestCustomerWindow : public QObject {
    Q_OBJECT
    TestDb* db_ = nullptr;
    // The window under test: created in init and deleted in cleanup.
    TCUSTOMER_F* w = nullptr;

    // Looks a field up by object name through the window; the tests dereference the result
    // directly, so the name must exist on the form.
    Field* f(const char* name) const { return w->field(QLatin1String(name)); }
    ListField* l(const char* name) const { return w->list(QLatin1String(name)); }
    // Sends a real left click to the named button, so a disabled button ignores it just as it
    // would for a user.
    void click(const char* button) { QTest::mouseClick(w->button(QLatin1String(button)), Qt::LeftButton); }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Collects the enabled buttons among these seven in the fixed order of this list, so the
    // comparisons in the tests depend on that order.
    QStringList enabledButtons() const
    {
        QStringList out;
        for (const char* n : {"newbtn", "edtbtn", "delbtn", "prnbtn", "savbtn", "canbtn", "hyunbtn"})
            if (w->button(QLatin1String(n))->isEnabled())
                out << QLatin1String(n);
        return out;
    }
    // Shows the customer `grcd` as a grid click does.
    void select(const QString& grcd)
    {
        // Scans the grid rows by their grcd column; the first match is made the current record and
        // recordClicked is emitted for it, giving the window both the current row and the signal a
        // user click gives.
        for (int r = 0; r < w->grid()->rows()->size(); ++r)
            if (w->grid()->rows()->text(r, "grcd") == grcd) {
                w->grid()->setCurrentRecord(r);
                emit w->grid()->recordClicked(r);
                return;
            }
        QFAIL(qPrintable("no row " + grcd));
    }
    // Types into the pass_edit widget the window shows when it asks for a password, then confirms
    // with Return; the QVERIFY fails the test if no such edit is visible.
    void password(const QString& typed)
    {
        QWidget* edit = w->findChild<QWidget*>("pass_edit");
        QVERIFY(edit && edit->isVisible());
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    }

private slots:
    // Sets the application font once for the whole run, before any window is built.
    void initTestCase() { Kit::useApplicationFont(); }

    void init()
    {
        // Each test gets its own TestDb; the session's SessionSaup and company name are set before
        // any row is written or the window opens.
        db_ = new TestDb;
        session().SessionSaup = "01";
        session().SessionCompanyName = "대한레미콘";
        // Staff 589 holds the password 5890 that the edit and delete guards below expect; staff
        // 100 is the one site 000 of B007 refers to.
        insertRow("youngup", {{"code", "589"}, {"man", "정정"}, {"pass", "5890"}});
        insertRow("youngup", {{"code", "100"}, {"man", "관급담당"}});
        // B001 is kept per site (misu H) and B007 as a whole (misu G), with a site 000 and a
        // deposit under B007, so the tests can compare the two bases.
        insertRow("customer", {{"grcd", "B001"}, {"cust_set", "B"}, {"cust_seq", "001"}, {"name", "부산건설"},
                               {"kawn_sa", "S"}, {"misu", "H"}, {"vat", "V"}});
        insertRow("customer", {{"grcd", "B007"}, {"cust_set", "B"}, {"cust_seq", "007"}, {"name", "백두산업"},
                               {"kawn_sa", "K"}, {"misu", "G"}, {"vat", "N"}});
        insertRow("r_hyunjang", {{"grcd", "B007"}, {"code", "000"}, {"name", "현장통합"}, {"misu", "T"},
                                 {"man_code", "100"}, {"man_name", "관급담당"}, {"order_nul", 100.0}});
        insertRow("r_ipkum", {{"ilja", "2024-03-02"}, {"jun", "01"}, {"grcd", "B007"}, {"code", "000"}});
        // Message scripting starts before the window is built and stops only after it is deleted
        // in cleanup.
        Messages::startScript();
        w = new TCUSTOMER_F;
        w->show();
        // Waiting for activation makes the focus checks through focused() meaningful; if the
        // window never activates, the QVERIFY ends init and the test.
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    void cleanup()
    {
        // Teardown runs in the reverse order of init: the window goes first, then the message
        // script, then the database.
        delete w;
        Messages::stopScript();
        delete db_;
    }

    void siteButtonOpensTheSiteWindow()
    {
        // The hook records the object name of the dialog the button opens and rejects it so the
        // test does not block. It is cleared right after the click so later dialogs are not
        // intercepted.
        select("B007");
        QString opened;
        Kit::setModalHook([&](QDialog* d) {
            opened = d->objectName();
            d->reject();
        });
        click("hyunbtn");
        Kit::setModalHook({});
        QCOMPARE(opened, QString("THYUNJANG_F"));
    }

    void openingShowsFirstRow()
    {
        // The grid lists both seeded customers, and the fields show the first one, B001, split
        // into its letter CU01 and its number CU02.
        QCOMPARE(w->grid()->rows()->size(), 2);
        QCOMPARE(f("CU01")->value() + f("CU02")->value(), QString("B001"));
        // In browse state savbtn is the only one of the seven that is disabled, and the name CU03
        // stays locked until an edit starts.
        QCOMPARE(enabledButtons(), QStringList({"newbtn", "edtbtn", "delbtn", "prnbtn", "canbtn", "hyunbtn"}));
        QVERIFY(!f("CU03")->isEnabled());
        // DamPAN is hidden for B001 and visible for B007. B007's class K is shown as 관수1, and its
        // staff name comes from its site 000.
        QVERIFY(!w->findChild<QGroupBox*>("DamPAN")->isVisible());
        select("B007");
        QVERIFY(w->findChild<QGroupBox*>("DamPAN")->isVisible());
        QCOMPARE(l("CU12")->value(), QString("관수1"));
        QCOMPARE(f("CU21")->value(), QString("관급담당"));
        // The ledger entries serve a customer kept as a whole (B007) only and
        // preview its ledger statement over the whole history.
        QStringList shown;
        // Collects the ilja1 and junul_misu labels of any report preview that opens, prefixed by
        // the report name, and rejects every dialog.
        Kit::setModalHook([&](QDialog* d) {
            if (auto* p = qobject_cast<ReportPreview*>(d))
                for (const auto& [name, value] : p->document().labels)
                    if (name == "ilja1" || name == "junul_misu")
                        shown << p->document().name + " " + name + "=" + value;
            d->reject();
        });
        // aboutToShow is emitted by hand so the menu sets the enabled state of its actions without
        // being shown; for B007 every action is enabled.
        emit w->gridMenu()->aboutToShow();
        for (QAction* a : w->gridMenu()->actions())
            QVERIFY(a->isEnabled());
        w->gridMenu()->findChild<QAction*>("ledger_site")->trigger();
        Kit::setModalHook({});
        // Report qr_gare_f3 is expected with its start label 처  음 and a carried balance of 0.
        QCOMPARE(shown, (QStringList{"qr_gare_f3 ilja1=처  음", "qr_gare_f3 junul_misu=0"}));
        // For B001, kept per site, every menu action comes out disabled.
        select("B001");
        emit w->gridMenu()->aboutToShow();
        for (QAction* a : w->gridMenu()->actions())
            QVERIFY(!a->isEnabled());
    }

    // The credit limit: a number in won, empty for none; a negative or
    // unreadable one is refused before anything is written.
    void creditLimit()
    {
        select("B001");
        QCOMPARE(f("cu29")->value(), QString());
        // Each change goes through the edit guard: edtbtn, password 5890, then the typed text into
        // cu29, then save.
        auto change = [&](const QString& typed) {
            click("edtbtn");
            password("5890");
            f("cu29")->setText(typed);
            click("savbtn");
        };
        // Reads B001's stored credit_limit straight from the table, not through the window.
        auto stored = [] { return Sql::scalar("select credit_limit from customer where grcd = 'B001'"); };
        // Separators are accepted on input: 50,000,000 is stored as 50000000 and shown with
        // separators again after reselecting.
        change("50,000,000");
        QCOMPARE(stored().toDouble(), 50000000.0);
        select("B001");
        QCOMPARE(f("cu29")->value(), QString("50,000,000"));
        // Both -1 and a bare minus get the same message. The window stays in Edit and the stored
        // 50000000 is kept; canbtn and a reselect return to browsing before the next case.
        for (const QString& bad : {QString("-1"), QString("-")}) {
            change(bad);
            QCOMPARE(Messages::shownTexts().last(), QString("여신한도는 0원 이상으로 입력하시오. (비우면 한도 없음)"));
            QCOMPARE(w->state(), EntryForm::Edit);
            QCOMPARE(stored().toDouble(), 50000000.0);
            click("canbtn");
            select("B001");
        }
        // An empty field stores NULL, meaning no limit, rather than 0.
        change("");
        QVERIFY(stored().isNull());
    }

    void codeEntryKeys()
    {
        // New disables the grid and puts the focus in the letter field CU01.
        click("newbtn");
        QCOMPARE(w->state(), EntryForm::New);
        QVERIFY(!w->grid()->isEnabled());
        QCOMPARE(focused(), f("CU01"));

        // Enter in the empty letter field, then a key that is no letter.
        QTest::keyClick(f("CU01"), Qt::Key_Return);
        // Enter on an empty CU01 gives two messages in this order: first the code is asked for,
        // then a letter.
        QCOMPARE(Messages::shownTexts(), QStringList({"코드를 입력하시오", "영문으로 입력하시오"}));
        Messages::clearShown();
        // A digit is refused with the letter message and is not typed in.
        QTest::keyClick(f("CU01"), '3');
        QCOMPARE(Messages::shownTexts(), QStringList({"영문으로 입력하시오"}));
        QCOMPARE(f("CU01")->value(), QString());
        Messages::clearShown();

        // A lower-case letter: upper case, next number of that letter, on to the number.
        QTest::keyClick(f("CU01"), 'b');
        QCOMPARE(f("CU01")->value(), QString("B"));
        QCOMPARE(f("CU02")->value(), QString("008"));
        QCOMPARE(focused(), f("CU02"));
        // Typing q over it proposes 001, as no Q customer exists.
        QTest::keyClick(f("CU01"), 'q');
        QCOMPARE(f("CU02")->value(), QString("001"));

        // Backspace and letters in the number are wrong keys and are discarded.
        f("CU02")->setFocus();
        QTest::keyClick(f("CU02"), Qt::Key_Backspace);
        QTest::keyClick(f("CU02"), 'x');
        QCOMPARE(Messages::shownTexts(),
                 QStringList({"코드 등록이 잘못되었습니다.", "코드 등록이 잘못되었습니다."}));
        QCOMPARE(f("CU02")->value(), QString("001"));
        Messages::clearShown();

        // An empty number, then a taken one, keep the focus; a free one is padded and moves on.
        f("CU01")->setValue("B");
        f("CU02")->clear();
        QTest::keyClick(f("CU02"), Qt::Key_Return);
        QTest::keyClicks(f("CU02"), "7");
        QTest::keyClick(f("CU02"), Qt::Key_Return);
        QCOMPARE(Messages::shownTexts(), QStringList({"코드 등록이 잘못되었습니다.", "이미 코드가 존재합니다."}));
        QCOMPARE(f("CU02")->value(), QString());
        QCOMPARE(focused(), f("CU02"));
        // 9 is free: it is padded to 009 and the focus moves on to the name CU03.
        QTest::keyClicks(f("CU02"), "9");
        QTest::keyClick(f("CU02"), Qt::Key_Return);
        QCOMPARE(f("CU02")->value(), QString("009"));
        QCOMPARE(focused(), f("CU03"));

        // A name already registered is pointed out but not refused.
        Messages::clearShown();
        // An existing name gives a warning with the code that uses it, B001, and the focus still
        // moves on to CU04.
        f("CU03")->setText("부산건설");
        QTest::keyClick(f("CU03"), Qt::Key_Return);
        QCOMPARE(Messages::shownTexts(), QStringList({"이미 등록된 거래처 입니다.\n거래처 코드는 'B001'입니다."}));
        QCOMPARE(focused(), f("CU04"));
    }

    void registerPublicCustomerWithSite()
    {
        click("newbtn");
        // k sets the letter K; no K customer exists, so the code saved below is K001.
        QTest::keyClick(f("CU01"), 'k');
        // The name holds single quotes, to check they are stored and searched as typed.
        f("CU03")->setText("조달청 '서울'");
        // A typed class code becomes its label; a public class keeps its receivable as a whole.
        l("CU12")->setFocus();
        // The key l picks class L, shown as 관수2. The basis switches to 현장통합 and CU14 to 포함, DamPAN
        // appears, and cu25 is preset to 100.
        QTest::keyClick(l("CU12"), 'l');
        QCOMPARE(l("CU12")->value(), QString("관수2"));
        QCOMPARE(l("CU13")->value(), QString("현장통합"));
        QCOMPARE(l("CU14")->value(), QString("포함"));
        QVERIFY(w->findChild<QGroupBox*>("DamPAN")->isVisible());
        QCOMPARE(f("cu25")->number(), 100.0);
        // Arrows: a private class switches to per site, a public one back.
        QTest::keyClick(l("CU12"), Qt::Key_Down);
        QCOMPARE(l("CU12")->value(), QString("민수1"));
        QCOMPARE(l("CU13")->value(), QString("현장별"));
        QVERIFY(!w->findChild<QGroupBox*>("DamPAN")->isVisible());
        QTest::keyClick(l("CU12"), Qt::Key_Up);
        QTest::keyClick(l("CU12"), Qt::Key_Up);
        QCOMPARE(l("CU12")->value(), QString("관수1"));
        QCOMPARE(l("CU13")->value(), QString("현장통합"));
        // Enter on the basis of a 관수1 customer: the public desk 100 looks after it.
        l("CU13")->setFocus();
        // Enter on CU13 fills in staff code 100 and its name from youngup.
        QTest::keyClick(l("CU13"), Qt::Key_Return);
        QCOMPARE(f("CU20")->value(), QString("100"));
        QCOMPARE(f("CU21")->value(), QString("관급담당"));
        f("CU22")->setText("02-1234-5678");

        // The save shows no message and returns to Browse. It writes the customer and one site row
        // whose man_code and office_tel come from CU20 and CU22.
        click("savbtn");
        QCOMPARE(Messages::shownTexts(), QStringList());
        QCOMPARE(w->state(), EntryForm::Browse);
        QCOMPARE(Sql::select("select name, kawn_sa, misu, vat from customer where grcd = 'K001'").text(0, "name"),
                 QString("조달청 '서울'"));
        const Rows site = Sql::select("select * from r_hyunjang where grcd = 'K001'");
        QCOMPARE(site.size(), 1);
        QCOMPARE(site.text(0, "man_code"), QString("100"));
        QCOMPARE(site.text(0, "office_tel"), QString("02-1234-5678"));
        // The grid now lists three customers.
        QCOMPARE(w->grid()->rows()->size(), 3);

        // The name search finds it again.
        auto* find = w->findChild<QLineEdit*>("find_edit");
        // A search for the quoted part of the name leaves only K001 in the grid.
        find->setText("'서울'");
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(w->grid()->rows()->size(), 1);
        QCOMPARE(w->grid()->rows()->text(0, "grcd"), QString("K001"));
    }

    void codeTakenMeanwhileIsNeverOverwritten()
    {
        click("newbtn");
        QTest::keyClick(f("CU01"), 'b');
        // 008 is proposed from the table as it stands before the other station's row is added.
        QCOMPARE(f("CU02")->value(), QString("008"));
        f("CU03")->setText("늦게온곳");
        // Another station registers B008 before this one saves.
        insertRow("customer", {{"grcd", "B008"}, {"cust_set", "B"}, {"cust_seq", "008"}, {"name", "먼저온곳"}});
        // The save is refused and the state stays New; the code fields are emptied, the name is
        // kept, and the other row's name is left unchanged.
        click("savbtn");
        QCOMPARE(Messages::shownTexts(), QStringList({"코드가 이미 존재합니다.\n 다시 입력하시오."}));
        QCOMPARE(w->state(), EntryForm::New);
        QCOMPARE(f("CU01")->value() + f("CU02")->value(), QString());
        QCOMPARE(f("CU03")->value(), QString("늦게온곳"));
        QCOMPARE(Sql::select("select name from customer where grcd = 'B008'").text(0, "name"), QString("먼저온곳"));
        // Proposing again reads the table anew and gives 009.
        QTest::keyClick(f("CU01"), 'b');
        QCOMPARE(f("CU02")->value(), QString("009"));
    }

    void passwordGuardsChange()
    {
        select("B007");
        click("edtbtn");
        // A wrong password gives one message and leaves the window in Browse with the fields
        // locked.
        password("wrong");
        QCOMPARE(Messages::shownTexts(), QStringList({"암호가 틀렸습니다."}));
        QCOMPARE(w->state(), EntryForm::Browse);
        QVERIFY(!f("CU03")->isEnabled());

        click("edtbtn");
        // With 5890 the window enters Edit. The code fields stay locked, the name and staff fields
        // open, the focus is on CU03, only save and cancel are enabled, and the grid stays usable.
        password("5890");
        QCOMPARE(w->state(), EntryForm::Edit);
        QVERIFY(!f("CU01")->isEnabled() && !f("CU02")->isEnabled());
        QVERIFY(f("CU03")->isEnabled() && f("CU20")->isEnabled());
        QCOMPARE(focused(), f("CU03"));
        QCOMPARE(enabledButtons(), QStringList({"savbtn", "canbtn"}));
        QVERIFY(w->grid()->isEnabled());

        // Per site: asked first; Cancel writes nothing and keeps the change going.
        f("CU03")->setText("백두개발");
        l("CU13")->setFocus();
        // h switches the basis to per site and hides DamPAN.
        QTest::keyClick(l("CU13"), 'h');
        QVERIFY(!w->findChild<QGroupBox*>("DamPAN")->isVisible());
        Messages::clearShown();
        // The queued false answers the deletion question, whose text names site 000. The save
        // stops in Edit, and neither the site row nor the new name is written.
        Messages::queueAnswer(false);
        click("savbtn");
        QCOMPARE(Messages::shownTexts(), QStringList({"000 : 현장통합 코드로 입금된 자료가 모두 삭제됩니다. \n 삭제하겠습니까?"}));
        QCOMPARE(w->state(), EntryForm::Edit);
        QCOMPARE(count("select count(*) from r_hyunjang where grcd = 'B007'"), 1);
        QCOMPARE(count("select count(*) from customer where name = '백두개발'"), 0);

        // A database failure shows its message and keeps the typed values.
        Sql::exec("create exception test_refused 'refused for the test'");
        Sql::exec("create trigger test_refuse for r_ipkum before delete as begin exception test_refused; end");
        Messages::clearShown();
        click("savbtn");
        // Two messages are shown: the question again, then an Error carrying the exception text.
        // The window stays in Edit with the typed name, and no customer is renamed.
        QCOMPARE(Messages::shown().size(), 2);
        QCOMPARE(Messages::shown().at(1).kind, Messages::Kind::Error);
        QVERIFY(Messages::shown().at(1).text.contains("refused for the test"));
        QCOMPARE(w->state(), EntryForm::Edit);
        QCOMPARE(f("CU03")->value(), QString("백두개발"));
        QCOMPARE(count("select count(*) from customer where name = '백두개발'"), 0);
        Sql::exec("drop trigger test_refuse");

        // With the trigger dropped, the same save goes through. It stores the name with misu H and
        // removes site 000 and every r_ipkum row, the only one being B007's deposit.
        click("savbtn");
        QCOMPARE(w->state(), EntryForm::Browse);
        QCOMPARE(count("select count(*) from customer where name = '백두개발' and misu = 'H'"), 1);
        QCOMPARE(count("select count(*) from r_hyunjang where grcd = 'B007'"), 0);
        QCOMPARE(count("select count(*) from r_ipkum"), 0);
    }

    void passwordAndConfirmationGuardDeletion()
    {
        select("B007");
        click("delbtn");
        // The answer is queued before the password is typed, because the confirmation is asked as
        // soon as the password is accepted.
        Messages::queueAnswer(false);
        password("5890");
        // Cancel: nothing deleted, back to browsing the row.
        QCOMPARE(Messages::shownTexts(), QStringList({"판매 및 입금등 모든자료가 삭제됩니다. \n 삭제하겠습니까?"}));
        QCOMPARE(count("select count(*) from customer where grcd = 'B007'"), 1);
        // statePanel shows the browse caption again.
        QCOMPARE(w->statePanel()->text(), QString("조회및 등록"));

        click("delbtn");
        // This time the deletion goes through: B007, its site row and its grid row are gone.
        password("5890");
        QCOMPARE(count("select count(*) from customer where grcd = 'B007'"), 0);
        QCOMPARE(count("select count(*) from r_hyunjang"), 0);
        QCOMPARE(w->grid()->rows()->size(), 1);
        // With only B001 left, just newbtn and hyunbtn are enabled.
        QCOMPARE(enabledButtons(), QStringList({"newbtn", "hyunbtn"}));
    }
};

// QTEST_MAIN builds a QApplication, which the window tests need.
QTEST_MAIN(TestCustomerWindow)
#include "tst_customer_window.moc"
