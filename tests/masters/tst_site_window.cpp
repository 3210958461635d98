/*
 * Tests the site window THYUNJANG_F together with its contract-price panel and site menu, the
 * opening-balance window TMISU_F and the site list report. init gives each test a fresh TestDb and
 * seeds staff (589 with password 5890, 100 and 012). It adds five customers that differ in class
 * (kawn_sa) and basis (misu H per site, G integrated) and one site with one sale. It then scripts
 * Messages, shows the window and waits until it is active. cleanup clears the modal hook, deletes
 * the window, stops the script and deletes the database, in that order. The private helpers reach
 * fields and buttons by name and report which are enabled, so tests compare window states as
 * lists. Modal dialogs are driven through Kit::setModalHook.
 */
#include "data/Session.h"
#include "data/Sql.h"
#include "dialogs/CalendarDlg.h"
#include "masters/ui/THYUNJANG_F.h"
#include "masters/OpeningBalances.h"
#include "masters/ui/TMISU_F.h"
#include "reports/ui/ReportPreview.h"
#include "reports/engine/ReportRegistry.h"
#include "support/TestDb.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PickList.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

int count(const QString& sql) { return Sql::scalar(sql).toInt(); }
QString textAt(const QString& sql) { return Sql::scalar(sql).toString(); }

// cust_set is the first letter of grcd and cust_seq the rest, so "A002" gives "A" and "002".
void addCustomer(const QString& grcd, const QString& name, const QString& kawnSa, const QString& misu)
{
    insertRow("customer", {{"grcd", grcd}, {"cust_set", grcd.left(1)}, {"cust_seq", grcd.mid(1)}, {"name", name},
                           {"kawn_sa", kawnSa}, {"misu", misu}, {"vat", "V"}, {"tel", "02-555-0000"}});
    // An integrated customer (misu "G") also gets site 000, holding the telephone, staff 012,
    // builder and rate 97. The window shows these values for that customer.
    if (misu == "G")
        insertRow("r_hyunjang", {{"grcd", grcd}, {"code", "000"}, {"name", "현장통합"}, {"misu", "T"},
                                 {"kawn_sa", kawnSa}, {"man_code", "012"}, {"man_name", "김담당"},
                                 {"office_tel", "02-111-2222"}, {"build", "통합건설"}, {"order_nul", 97.0}});
}

// Picks `day` in the calendar the next time it opens.
void pickInCalendar(const QDate& day)
{
    // The hook fires on the next modal dialog, which must be the calendar. It selects the day and
    // emits activated, as a user choosing that day would. The hook stays until it is replaced or
    // cleared in cleanup.
    Kit::setModalHook([day](QDialog* d) {
        auto* cal = qobject_cast<TCalendarDlg*>(d);
        QVERIFY(cal);
        cal->calendar()->setSelectedDate(day);
        emit cal->calendar()->activated(day);
    });
}

} // namespace

class TestSiteWindow : public QObject {
    Q_OBJECT
    TestDb* db_ = nullptr;
    // Created in init and deleted in cleanup, so each test starts with a freshly shown window.
    THYUNJANG_F* w = nullptr;

    Field* f(const char* name) const { return w->field(QLatin1String(name)); }
    QPushButton* b(const char* name) const { return w->button(QLatin1String(name)); }
    void click(const char* name) { QTest::mouseClick(b(name), Qt::LeftButton); }
    QStringList enabledFields() const
    {
        QStringList out;
        // The names are checked in this fixed order, so expected lists must follow it. A name with
        // no field is looked up as a list; hy20 is looked up this way.
        for (const char* n : {"hy03", "hy04", "HY05", "hy06", "hy07", "HY08", "hy09", "hy10", "hy11", "hy12", "hy13",
                              "hy14", "hy15", "hy20"}) {
            QWidget* x = w->field(QLatin1String(n)) ? static_cast<QWidget*>(w->field(QLatin1String(n)))
                                                    : static_cast<QWidget*>(w->list(QLatin1String(n)));
            if (x->isEnabled())
                out << QLatin1String(n);
        }
        return out;
    }
    QStringList enabledButtons() const
    {
        QStringList out;
        for (const char* n : {"newbtn", "edtbtn", "delbtn", "savbtn", "canbtn"})
            if (b(n)->isEnabled())
                out << QLatin1String(n);
        return out;
    }
    // Types into the password prompt the window shows for edit and delete, then confirms with
    // Return.
    void password(const QString& typed)
    {
        QWidget* edit = w->findChild<QWidget*>("pass_edit");
        QVERIFY(edit && edit->isVisible());
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Triggers a menu action found by its object name.
    void menu(QMenu* m, const char* action) { m->findChild<QAction*>(QLatin1String(action))->trigger(); }

private slots:
    void initTestCase() { Kit::useApplicationFont(); }

    void init()
    {
        db_ = new TestDb;
        session().SessionSaup = "01";
        session().SessionCompanyName = "대한레미콘";
        // Staff 589 owns the password 5890 used below to unlock edit and delete; 100 is the staff
        // that contract supply proposes.
        insertRow("youngup", {{"code", "589"}, {"man", "정정"}, {"pass", "5890"}});
        insertRow("youngup", {{"code", "100"}, {"man", "관급담당"}});
        insertRow("youngup", {{"code", "012"}, {"man", "김담당"}});
        addCustomer("A001", "부산건설", "S", "H");
        addCustomer("A002", "통합상사", "T", "G");
        addCustomer("K001", "조달청", "K", "H");
        addCustomer("K002", "조달통합", "K", "G");
        addCustomer("L001", "시청", "L", "H");
        insertRow("r_hyunjang", {{"grcd", "A001"}, {"code", "001"}, {"name", "해운대"}, {"misu", "H"},
                                 {"kawn_sa", "S"}, {"man_code", "012"}, {"man_name", "김담당"}});
        // One sale of 6 m3 on site A001/001 gives that site books, which the ledger and delete
        // tests rely on.
        insertRow("r_mast", {{"ilja", "2024-03-02"}, {"seq", "01"}, {"grcd", "A001"}, {"code", "001"},
                             {"code_name", "해운대"}, {"misu", "H"}, {"standard", "25-21-150"}, {"m3", 6.0}});
        Messages::startScript();
        w = new THYUNJANG_F;
        w->show();
        // The window must be active so that QApplication::focusWidget reports its focus.
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    void cleanup()
    {
        Kit::setModalHook({});
        delete w;
        Messages::stopScript();
        delete db_;
    }

    void openingAndChoosing()
    {
        // All five customers are listed. Page 0 is shown, no button or field is enabled, and focus
        // is in the name search.
        QCOMPARE(w->customerGrid()->rows()->size(), 5);
        QCOMPARE(w->pages()->currentIndex(), 0);
        QCOMPARE(enabledButtons(), QStringList());
        QCOMPARE(enabledFields(), QStringList());
        QVERIFY(!w->contractPanel()->isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("sel_name"));

        // Opening a customer returns true and switches to page 1.
        QVERIFY(w->openCustomer("A002"));
        QCOMPARE(w->pages()->currentIndex(), 1);
        // hy19 shows the class label of A002.
        QCOMPARE(f("hy19")->value(), QString("민수2"));
        QCOMPARE(w->list("hy20")->value(), QString("현장통합"));
        // The integrated customer's telephones, staff, rate and builder come from site 000.
        QCOMPARE(f("hy07")->value(), QString("김담당"));
        QCOMPARE(f("hy10")->value(), QString("97"));
        QCOMPARE(f("hy11")->value(), QString("통합건설"));
        QCOMPARE(w->siteGrid()->rows()->size(), 1);
        QCOMPARE(enabledButtons(), QStringList({"newbtn"}));

        // Site 000 can be viewed but neither saved nor deleted.
        QVERIFY(w->openSite("000"));
        QCOMPARE(w->list("hy20")->value(), QString("현장통합"));
        // Site 000 enables edit, delete and cancel, but the checks below show that both delete and
        // save are refused with their own messages and the site remains.
        QCOMPARE(enabledButtons(), QStringList({"newbtn", "edtbtn", "delbtn", "canbtn"}));
        click("delbtn");
        password("5890");
        QCOMPARE(Messages::shownTexts(), QStringList({Sites::MsgIntegratedDelete}));
        click("edtbtn");
        password("5890");
        click("savbtn");
        QCOMPARE(Messages::shownTexts().last(), Sites::MsgIntegratedSave);
        QVERIFY(Sites::exists("A002", "000"));
        click("canbtn");
        QCOMPARE(w->state(), EntryForm::Browse);
        // The site "000" of an integrated customer has no ledger of its own here.
        emit w->siteMenu()->aboutToShow();
        for (QAction* a : w->siteMenu()->actions())
            QVERIFY(!a->isEnabled());

        // The contract panel appears only for the classes K and L; class S hides it again.
        QVERIFY(w->openCustomer("K001"));
        QVERIFY(w->contractPanel()->isVisible());
        QVERIFY(w->openCustomer("L001"));
        QVERIFY(w->contractPanel()->isVisible());
        QVERIFY(w->openCustomer("A001"));
        QVERIFY(!w->contractPanel()->isVisible());

        // Opened from the customer window on its current customer.
        THYUNJANG_F other;
        QVERIFY(!other.openCustomer("Z999"));
        QVERIFY(other.openCustomer("A002"));
        other.show();
        QCOMPARE(other.field("hy02")->value(), QString("통합상사"));
        QCOMPARE(other.pages()->currentIndex(), 1);
    }

    // A site kept per site: its ledger statement over the whole history.
    void ledgerOfASite()
    {
        QVERIFY(w->openCustomer("A001"));
        QVERIFY(w->openSite("001"));
        emit w->siteMenu()->aboutToShow();
        for (QAction* a : w->siteMenu()->actions())
            QVERIFY(a->isEnabled());
        QStringList shown;
        // Records each preview's report name and the row count of its first part, then rejects the
        // dialog so no window stays open.
        Kit::setModalHook([&](QDialog* d) {
            if (auto* p = qobject_cast<ReportPreview*>(d))
                shown << p->document().name + ":" + QString::number(p->document().parts.first().rowCount);
            d->reject();
        });
        menu(w->siteMenu(), "ledger_memo");
        // The single sale of site 001 yields one row.
        QCOMPARE(shown, QStringList{"qr_gare_f3:1"});
    }

    void fieldSetsByBasisAndClass_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("fields");
        // Per-site customers share these nine fields plus the basis list hy20; only class K adds
        // hy12 to hy15. Integrated customers keep code, name and hy20, and add hy12 to hy15 for
        // class K or only hy14 for class T.
        const QString perSite = "hy03 hy04 HY05 hy06 hy07 HY08 hy09 hy10 hy11";
        QTest::newRow("per site, 관수1") << "K001" << perSite + " hy12 hy13 hy14 hy15 hy20";
        QTest::newRow("per site, 관수2") << "L001" << perSite + " hy20";
        QTest::newRow("per site, 민수1") << "A001" << perSite + " hy20";
        QTest::newRow("integrated, 관수1") << "K002" << "hy03 hy04 hy12 hy13 hy14 hy15 hy20";
        QTest::newRow("integrated, 민수2") << "A002" << "hy03 hy04 hy14 hy20";
    }
    void fieldSetsByBasisAndClass()
    {
        QFETCH(QString, customer);
        QFETCH(QString, fields);
        QVERIFY(w->openCustomer(customer));
        // New mode enables only save and cancel, disables the site grid and puts focus on the
        // code.
        click("newbtn");
        QCOMPARE(w->state(), EntryForm::New);
        QCOMPARE(enabledFields().join(' '), fields);
        QCOMPARE(enabledButtons(), QStringList({"savbtn", "canbtn"}));
        QVERIFY(!w->siteGrid()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f("hy03"));
        if (customer == "K001") {
            // Contract supply: rate 100 and the public desk.
            QCOMPARE(f("hy10")->value(), QString("100"));
            QCOMPARE(f("hy06")->value() + f("hy07")->value(), QString("100관급담당"));
        }
        if (customer == "A002") {
            // hy14 defaults to today in yyyy-MM-dd form.
            QCOMPARE(f("hy14")->value(), QDate::currentDate().toString("yyyy-MM-dd"));
            QCOMPARE(f("hy11")->value(), QString("통합건설")); // site 000's values stay
            // Switching the basis switches the set.
            w->list("hy20")->setFocus();
            // Choosing basis H and pressing Return gives the per-site set and moves focus on to
            // save.
            w->list("hy20")->setCode("H");
            QTest::keyClick(w->list("hy20"), Qt::Key_Return);
            QCOMPARE(enabledFields().join(' '), QString("hy03 hy04 HY05 hy06 hy07 HY08 hy09 hy10 hy11 hy20"));
            QCOMPARE(QApplication::focusWidget(), b("savbtn"));
        }
    }

    void registerChangeAndDeleteThroughTheWindow()
    {
        QVERIFY(w->openCustomer("A001"));
        click("newbtn");
        // The proposed code is the one after the existing 001.
        QCOMPARE(f("hy03")->value(), QString("002"));
        // Letters are discarded; a taken code is refused at Enter.
        f("hy03")->clear();
        QTest::keyClicks(f("hy03"), "1x");
        // The letter is dropped as it is typed.
        QCOMPARE(f("hy03")->value(), QString("1"));
        QTest::keyClick(f("hy03"), Qt::Key_Return);
        // Return on code 1 finds the stored 001, so it shows MsgCodeExists and clears the field.
        QCOMPARE(Messages::shownTexts(), QStringList({Sites::MsgCodeExists}));
        QCOMPARE(f("hy03")->value(), QString());
        QTest::keyClicks(f("hy03"), "7");
        QTest::keyClick(f("hy03"), Qt::Key_Return);
        // "7" is padded to 007 on Return, and focus moves on to the name.
        QCOMPARE(f("hy03")->value(), QString("007"));
        QCOMPARE(QApplication::focusWidget(), f("hy04"));
        f("hy04")->setValue("광안리");
        // No staff: refused, nothing written.
        click("savbtn");
        QCOMPARE(Messages::shownTexts().last(), Sites::MsgIncomplete);
        f("hy06")->setFocus();
        QTest::keyClicks(f("hy06"), "012");
        QTest::keyClick(f("hy06"), Qt::Key_Return);
        // Return on a staff code fills the staff name and moves focus to HY08.
        QCOMPARE(f("hy07")->value(), QString("김담당"));
        QCOMPARE(QApplication::focusWidget(), f("HY08"));
        click("savbtn");
        QCOMPARE(w->state(), EntryForm::Browse);
        // The customer supplies misu and kawn_sa, and grcode is grcd followed by the site code.
        QCOMPARE(textAt("select name || '|' || man_name || '|' || misu || '|' || kawn_sa || '|' || grcode"
                        " from r_hyunjang where grcd = 'A001' and code = '007'"),
                 QString("광안리|김담당|H|S|A001007"));
        QCOMPARE(w->siteGrid()->rows()->size(), 2);
        // The grid lists sites by code, so 001 comes before 007.
        QCOMPARE(w->siteGrid()->rows()->text(0, "code"), QString("001"));
        QCOMPARE(enabledButtons(), QStringList({"newbtn"}));

        // Renaming a site: wrong password first, then the books follow.
        QVERIFY(w->openSite("001"));
        click("edtbtn");
        password("1234");
        // A wrong password shows a message and leaves the window in Browse.
        QCOMPARE(Messages::shownTexts().last(), QString("암호가 틀렸습니다."));
        QCOMPARE(w->state(), EntryForm::Browse);
        click("edtbtn");
        password("5890");
        QCOMPARE(w->state(), EntryForm::Edit);
        // In Edit the code is locked and focus starts at the name.
        QVERIFY(!f("hy03")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f("hy04"));
        f("hy04")->setValue("해운대 2공구");
        click("savbtn");
        // The new name is copied into the sales rows of that site.
        QCOMPARE(textAt("select code_name from r_mast where code = '001'"), QString("해운대 2공구"));

        // Deleting: a site with sales asks the stronger question; Cancel keeps it.
        QVERIFY(w->openSite("001"));
        Messages::clearShown();
        Messages::queueAnswer(false);
        click("delbtn");
        password("5890");
        // A site with sales asks MsgAskDeleteBooks; the queued Cancel keeps the site.
        QCOMPARE(Messages::shownTexts(), QStringList({Sites::MsgAskDeleteBooks}));
        QVERIFY(Sites::exists("A001", "001"));
        Messages::clearShown();
        // With no answer queued, the outcome shows the question is taken as accepted. The site
        // goes, and its sales in r_mast go with it.
        click("delbtn");
        password("5890");
        QCOMPARE(Messages::shownTexts(), QStringList({Sites::MsgAskDeleteBooks}));
        QVERIFY(!Sites::exists("A001", "001"));
        QCOMPARE(count("select count(*) from r_mast"), 0);
        // A site without books asks the plain question.
        QVERIFY(w->openSite("007"));
        Messages::clearShown();
        click("delbtn");
        password("5890");
        // A site without books asks MsgAskDelete instead.
        QCOMPARE(Messages::shownTexts(), QStringList({Sites::MsgAskDelete}));
        QVERIFY(!Sites::exists("A001", "007"));
        QCOMPARE(w->siteGrid()->rows()->size(), 0);
        QCOMPARE(enabledButtons(), QStringList({"newbtn"}));
    }

    void contractPriceChangeThroughThePanel()
    {
        // Site 001 of contract customer K001, with staff 100.
        insertRow("r_hyunjang", {{"grcd", "K001"}, {"code", "001"}, {"name", "청사"}, {"misu", "H"},
                                 {"kawn_sa", "K"}, {"man_code", "100"}});
        // Public price of 52000 in force from 2003-07-01.
        insertRow("r_size", {{"remi_code", "0001"}, {"ilja", "2003-07-01"}, {"standard", "25-24-150"},
                             {"rul_ks", "KS"}, {"kwan_danga", 52000}, {"gubun", "0"}});
        // An open-ended contract (end 9999-12-31) for 1000 m3 at 50000.
        insertRow("r_hyun_order", {{"grcd", "K001"}, {"code", "001"}, {"standard", "25-24-150"}, {"kind", "레미콘"},
                                   {"demand1", "2003-03-01"}, {"demand2", "9999-12-31"}, {"amount", 1000.0},
                                   {"cost", 50000.0}});
        // One delivery of 300 m3 against that contract.
        insertRow("r_mast", {{"ilja", "2003-05-02"}, {"seq", "01"}, {"grcd", "K001"}, {"code", "001"},
                             {"standard", "25-24-150"}, {"m3", 300.0}});
        QVERIFY(w->openCustomer("K001"));
        QVERIFY(w->openSite("001"));
        GridModel* summary = w->summaryGrid()->rows();
        QCOMPARE(summary->size(), 1);
        // 1000 contracted minus 300 delivered leaves 700.
        QCOMPARE(summary->number(0, "michul"), 700.0);
        // hy17 is 1000 x 50000 and hy18 is the 300 delivered x 50000.
        QCOMPARE(f("hy17")->value(), QString("50,000,000"));
        QCOMPARE(f("hy18")->value(), QString("15,000,000"));

        // Clicking the summary row loads that contract's detail rows.
        emit w->summaryGrid()->recordClicked(0);
        GridModel* detail = w->detailGrid()->rows();
        QCOMPARE(detail->size(), 1);
        // Adding a detail row enters DetailAdded, with the cursor on the start date.
        menu(w->detailMenu(), "hord1_add");
        QCOMPARE(w->contractEdit(), THYUNJANG_F::ContractEdit::DetailAdded);
        QCOMPARE(detail->size(), 2);
        QCOMPARE(w->detailGrid()->currentField(), QString("demand1"));
        pickInCalendar(QDate(2003, 7, 1));
        // Return on the start date opens the calendar, and the hook picks 2003-07-01.
        QTest::keyClick(w->detailGrid(), Qt::Key_Return);
        // Makes the window active again after the modal calendar.
        QApplication::setActiveWindow(w);
        // The previous row shows closed the day before; the public price in force is proposed.
        QCOMPARE(detail->text(0, "demand2"), QString("2003-06-30"));
        QCOMPARE(detail->number(1, "cost"), 52000.0);
        // The new price minus the old, 2000, times the 700 still to deliver.
        QCOMPARE(detail->number(1, "hap"), 2000.0 * 700);
        QCOMPARE(textAt("select demand2 from r_hyun_order"), QString("9999-12-31")); // stored with the new row
        // Saving shows no message, stores the second row, writes the earlier row's new end date
        // and leaves DetailAdded.
        menu(w->detailMenu(), "hord1_save");
        QCOMPARE(Messages::shownTexts(), QStringList());
        QCOMPARE(count("select count(*) from r_hyun_order"), 2);
        QCOMPARE(textAt("select demand2 from r_hyun_order where demand1 = '2003-03-01'"), QString("2003-06-30"));
        QCOMPARE(w->contractEdit(), THYUNJANG_F::ContractEdit::None);
        QCOMPARE(detail->size(), 2);
        QCOMPARE(f("hy17")->value(), QString("52,000,000")); // the whole quantity at the new price
    }

    void openingBalanceWindow()
    {
        TMISU_F m;
        m.show();
        QApplication::setActiveWindow(&m);
        QVERIFY(QTest::qWaitForWindowActive(&m));
        // Sets customer, site and amount directly. The month is typed from position 0 through the
        // field's mask, so the mask's handling of the text is part of the test.
        auto fill = [&](const QString& grcd, const QString& code, const QString& month, const QString& amount) {
            m.field("hy01")->setValue(grcd);
            m.field("hy03")->setValue(code);
            m.field("hy05")->setFocus();
            m.field("hy05")->setCursorPosition(0);
            m.field("hy05")->clear();
            QTest::keyClicks(m.field("hy05"), month);
            m.field("hy06")->setValue(amount);
        };
        // The mask takes two month digits: 2003-5 is not a month.
        fill("A001", "001", "2003-5", "1000");
        QTest::mouseClick(m.button("savbtn"), Qt::LeftButton);
        QCOMPARE(Messages::shownTexts().last(), OpeningBalances::MsgBadMonth);
        // A non-numeric amount gives MsgBadAmount, and neither refusal writes a row.
        fill("A001", "001", "2003-05", "천원");
        QTest::mouseClick(m.button("savbtn"), Qt::LeftButton);
        QCOMPARE(Messages::shownTexts().last(), OpeningBalances::MsgBadAmount);
        QCOMPARE(count("select count(*) from r_misu"), 0);

        // The separator is accepted. After the save the grid shows the row and the fields are
        // cleared.
        fill("A001", "001", "2003-05", "1,000");
        QTest::mouseClick(m.button("savbtn"), Qt::LeftButton);
        QCOMPARE(m.grid()->rows()->size(), 1);
        QVERIFY(m.field("hy01")->value().isEmpty());
        // The site lookup of an integrated customer offers site 000.
        m.field("hy01")->setValue("A002");
        m.field("hy03")->clear();
        m.field("hy03")->setFocus();
        QStringList offered;
        // Expects the site pick list, records every code it offers and picks the current row with
        // Return.
        Kit::setModalHook([&offered](QDialog* d) {
            auto* pick = qobject_cast<TP_Formf*>(d);
            QVERIFY(pick);
            for (int r = 0; r < pick->grid()->rows()->size(); ++r)
                offered << pick->grid()->rows()->text(r, "code");
            QTest::keyClick(pick->grid(), Qt::Key_Return);
        });
        QTest::keyClick(m.field("hy03"), Qt::Key_Return);
        // The hook is cleared at once, so later dialogs are not caught by it.
        Kit::setModalHook({});
        QApplication::setActiveWindow(&m);
        QCOMPARE(offered, QStringList({"000"}));
        QCOMPARE(m.field("hy03")->value() + m.field("hy04")->value(), QString("000현장통합"));
        // Overwrite asks; OK replaces the amount.
        fill("A001", "001", "2003-05", "2500");
        Messages::clearShown();
        QTest::mouseClick(m.button("savbtn"), Qt::LeftButton);
        QCOMPARE(Messages::shownTexts(), QStringList({OpeningBalances::MsgAskOverwrite}));
        QCOMPARE(Sql::scalar("select kum from r_misu").toDouble(), 2500.0);
        // Delete takes the grid's current row whatever the fields show.
        fill("A002", "000", "2003-01", "1");
        // Row 0 is the A001 balance; it is deleted although the fields show A002, site 000.
        m.grid()->setCurrentRecord(0);
        QTest::mouseClick(m.button("delbtn"), Qt::LeftButton);
        QCOMPARE(count("select count(*) from r_misu"), 0);
    }

    void siteListReport()
    {
        // A second site for K001, carrying its customer name in grcd_name.
        insertRow("r_hyunjang", {{"grcd", "K001"}, {"code", "003"}, {"name", "청사"}, {"misu", "H"},
                                 {"kawn_sa", "K"}, {"grcd_name", "조달청"}});
        const RegisteredReport* r = findReport("qr_hyun_f1");
        QVERIFY(r);
        // With no parameters every site is listed. K001's site comes before A001's, and the two
        // 000 sites are left out.
        ReportJob all = r->build({});
        QStringList codes;
        for (int i = 0; i < all.rows.size(); ++i)
            codes << all.rows.text(i, "grcd") + all.rows.text(i, "code");
        QCOMPARE(codes, QStringList({"K001003", "A001001"})); // by class; the sites 000 are left out
        // The telephone comes from the customer row.
        QCOMPARE(all.rows.text(0, "tel"), QString("02-555-0000"));
        // The customer parameter keeps only A001's site, and the label namel carries the session
        // company name.
        ReportJob one = r->build({{"customer", "A001"}});
        QCOMPARE(one.rows.size(), 1);
        QCOMPARE(one.labels.value("namel"), QString("대한레미콘"));
    }
};

QTEST_MAIN(TestSiteWindow)
#include "tst_site_window.moc"
