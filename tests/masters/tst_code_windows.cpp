// The small master windows driven as a clerk would: trucks, staff, haulage
// companies, distance prices, the business place and the ISO numbers.
#include "data/Session.h"
#include "data/Sql.h"
#include "masters/Company.h"
#include "masters/ui/CodeTableWindow.h"
#include "masters/ui/TFrm_Car.h"
#include "masters/ui/TISO_F.h"
#include "masters/ui/Tenrol_f.h"
#include "masters/ui/Tyoung_f.h"
#include "support/TestDb.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PickList.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

// Shorthand for comparing one value, often several columns joined with || into one string.
QString text(const QString& sql, const Sql::Binds& binds = {}) { return Sql::scalar(sql, binds).toString(); }
int count(const QString& sql) { return Sql::scalar(sql).toInt(); }

// Shows a window and makes it the active one.
void open(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    // Waits until the window is really active, because the focus checks that follow read
    // QApplication::focusWidget.
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Fails the test with the button's name if the form has no such button or it is disabled, instead
// of clicking nothing.
void click(EntryForm* w, const char* button)
{
    QPushButton* b = w->button(QLatin1String(button));
    QVERIFY2(b && b->isEnabled(), button);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Return is the key the fields react to: it checks what was typed and moves the focus on.
void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

// Lists only the buttons the form knows by name, sorted, so the comparison does not depend on
// child order.
QStringList enabledButtons(const EntryForm* w)
{
    QStringList out;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (w->button(b->objectName()) && b->isEnabled())
            out << b->objectName();
    out.sort();
    return out;
}

// Picks the grid row whose `field` is `value`, as a click does.
void choose(DataGrid* grid, const QString& field, const QString& value)
{
    for (int r = 0; r < grid->rows()->size(); ++r)
        if (grid->rows()->text(r, field) == value) {
            grid->setCurrentRecord(r);
            // Emitting recordClicked after setting the current record runs the same handlers a
            // real click does, which fill the fields; if no row matches, QFAIL stops the test.
            emit grid->recordClicked(r);
            return;
        }
    QFAIL(qPrintable("no row " + value));
}

QStringList column(DataGrid* grid, const QString& field)
{
    QStringList out;
    for (int r = 0; r < grid->rows()->size(); ++r)
        out << grid->rows()->text(r, field);
    return out;
}

} // namespace

// init gives each test a fresh TestDb in db_ and cleanup deletes it, so no test sees another's
// rows.
class TestCodeWindows : public QObject {
    Q_OBJECT
    TestDb* db_ = nullptr;

private slots:
    void initTestCase() { Kit::useApplicationFont(); }

    // Members 111 and 589 exist in every test; their passwords are used by the staff window's
    // approval checks. After startScript the tests read the shown messages and queue answers to
    // questions.
    void init()
    {
        db_ = new TestDb;
        session().SessionSaup = "01";
        session().SessionCompanyName = "대성레미콘";
        insertRow("youngup", {{"code", "111"}, {"man", "결재"}, {"pass", "1111"}});
        insertRow("youngup", {{"code", "589"}, {"man", "정정"}, {"pass", "5890"}});
        Messages::startScript();
    }

    void cleanup()
    {
        // Clears any modal hook, so a hook set in one test does not reject the dialogs of the
        // next.
        Kit::setModalHook({});
        Messages::stopScript();
        delete db_;
    }

    void truckWindow()
    {
        insertRow("car_cust", {{"code", "01"}, {"name", "한빛운수"}});
        insertRow("car_cust", {{"code", "02"}, {"name", "대성물류"}});
        insertRow("car_code", {{"code", "72-4047-5"}, {"scode", "4047"}, {"name", "오민수"}, {"m3", 7},
                               {"carco", "01"}, {"company", "지입"}, {"gubun", "7루베"}, {"sudang", "1"},
                               {"c_bool", "N"}, {"c_otime", "03:10"}});
        TFrm_Car w;
        open(&w);
        // In browse mode with one truck only new, print and close are on.
        QCOMPARE(enabledButtons(&w), QStringList({"clsbtn", "newbtn", "prnbtn"}));
        QVERIFY(!w.field("ca2")->isEnabled());

        click(&w, "newbtn");
        QVERIFY(!w.grid()->isEnabled());
        QCOMPARE(w.field("ca5")->value(), QString("00"));
        QCOMPARE(w.list("ca7")->value(), QString("자사"));
        // A partly typed vehicle code or one that exists keeps the focus.
        QTest::keyClicks(w.field("ca1"), "7240");
        enter(w.field("ca1"));
        QCOMPARE(QApplication::focusWidget(), w.field("ca1"));
        w.field("ca1")->setValue("72-4047-5");
        enter(w.field("ca1"));
        // Both messages appear in order: one for the partial code "7240", one for the code that
        // already exists.
        QCOMPARE(Messages::shownTexts(), QStringList({Trucks::MsgBadCode, Trucks::MsgCodeExists}));
        Messages::clearShown();
        w.field("ca1")->setValue("12-3456-7");
        enter(w.field("ca1"));
        QCOMPARE(QApplication::focusWidget(), w.field("ca1_1"));
        QTest::keyClicks(w.field("ca1_1"), "7");
        enter(w.field("ca1_1"));
        // A single typed digit is padded to four: "7" becomes "0007", and this value is stored as
        // scode.
        QCOMPARE(w.field("ca1_1")->value(), QString("0007"));
        w.field("ca2")->setValue("김기사");
        w.field("ca3")->setValue("6");
        // A company that matches nothing opens the list; Esc leaves the field as typed.
        int lists = 0;
        // The hook stands in for the user: it checks that the company list opened, counts it and
        // closes it as Esc would.
        Kit::setModalHook([&lists](QDialog* d) {
            QVERIFY(qobject_cast<TP_Formf*>(d));
            ++lists;
            d->reject();
        });
        w.field("ca5")->setValue("9");
        w.field("ca5")->setFocus();
        enter(w.field("ca5"));
        QCOMPARE(lists, 1);
        // The window is activated again after the modal list before the focus is checked.
        QApplication::setActiveWindow(&w);
        QCOMPARE(QApplication::focusWidget(), w.field("ca5"));
        click(&w, "savbtn");
        // The unmatched company blocks the save with MsgNoCompany and the truck is not stored.
        QCOMPARE(Messages::shownTexts(), QStringList({Trucks::MsgNoCompany}));
        QVERIFY(!Trucks::exists("12-3456-7"));
        Messages::clearShown();
        w.field("ca5")->setValue("02");
        enter(w.field("ca5"));
        QCOMPARE(w.field("ca6")->value(), QString("대성물류"));
        QCOMPARE(QApplication::focusWidget(), w.list("ca7"));
        w.list("ca8")->setEditText("9루베");
        click(&w, "savbtn");
        QCOMPARE(Messages::shownTexts(), QStringList());
        // The stored row joined: the name, carco "02", scode "0007", the typed class "9루베" and the
        // default c_otime "00:00".
        QCOMPARE(text("select name || carco || scode || gubun || c_otime from car_code where code = '12-3456-7'"),
                 QString("김기사0200079루베00:00"));
        QCOMPARE(w.state(), EntryForm::Browse);
        QVERIFY(w.grid()->isEnabled());
        QCOMPARE(w.list("ca8")->findText("9루베") >= 0, true); // the new class is offered

        // A change keeps what the user did not touch; the running values stay.
        choose(w.grid(), "code", "72-4047-5");
        QCOMPARE(w.list("ca10")->value() + w.list("ca11")->value(), QString("NN"));
        QCOMPARE(w.field("ca6")->value(), QString("한빛운수"));
        click(&w, "edtbtn");
        QVERIFY(!w.field("ca1")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w.field("ca2"));
        w.field("ca2")->setValue("오정숙");
        click(&w, "savbtn");
        // The columns the edit did not touch keep their stored values: sudang 1, c_bool N, the
        // company and c_otime 03:10.
        QCOMPARE(text("select name || sudang || c_bool || company || c_otime from car_code where code = '72-4047-5'"),
                 QString("오정숙1N지입03:10"));

        // Another station deletes it meanwhile: the change says so.
        choose(w.grid(), "code", "72-4047-5");
        click(&w, "edtbtn");
        // Deleted directly in the database while the window is editing, so the save finds the row
        // gone and the grid reloads with only the other truck.
        Sql::exec("delete from car_code where code = '72-4047-5'");
        click(&w, "savbtn");
        QCOMPARE(Messages::shownTexts(), QStringList({Trucks::MsgGone}));
        QCOMPARE(column(w.grid(), "code"), QStringList({"12-3456-7"}));

        // Deleting asks first.
        Messages::clearShown();
        choose(w.grid(), "code", "12-3456-7");
        // The first question is answered no and the truck stays; the second prompt, with no answer
        // queued, goes ahead and deletes.
        Messages::queueAnswer(false);
        click(&w, "delbtn");
        QVERIFY(Trucks::exists("12-3456-7"));
        click(&w, "delbtn");
        QCOMPARE(Messages::shownTexts(), QStringList({"삭제하겠습니까?", "삭제하겠습니까?"}));
        QVERIFY(!Trucks::exists("12-3456-7"));

        // The list goes to the preview.
        QString shown;
        // Captures the title of the preview dialog instead of showing it.
        Kit::setModalHook([&shown](QDialog* d) {
            shown = d->windowTitle();
            d->reject();
        });
        click(&w, "prnbtn");
        QCOMPARE(shown, QString("차량 코드집"));
    }

    void staffWindow()
    {
        insertRow("youngup", {{"code", "003"}, {"man", "김영업"}, {"pass", "333"}, {"man_status", "정상"}});
        insertRow("youngup", {{"code", "005"}, {"man", "정대현"}, {"man_status", "퇴사"}});
        insertRow("r_mast", {{"ilja", "2024-03-02"}, {"seq", "01"}, {"man_code", "003"}, {"man_name", "김영업"}});
        insertRow("r_ipkum", {{"ilja", "2024-03-02"}, {"jun", "01"}, {"man_code", "003"}, {"man_name", "김영업"}});
        Tyoung_f w;
        open(&w);
        QCOMPARE(w.windowTitle(), QString("대성레미콘"));
        QCOMPARE(column(w.grid(), "code"), QStringList({"003", "005", "111", "589"}));
        const QModelIndex left = w.grid()->rows()->indexOf(1, "code");
        // Row 1 after sorting is member 005, whose status marks them as left; the row is painted
        // with leftColor.
        QCOMPARE(w.grid()->rows()->data(left, Qt::BackgroundRole).value<QColor>(), Tyoung_f::leftColor());
        QVERIFY(!w.button("jobbtn")->isEnabled());

        // A wrong approval password neither unlocks nor deletes.
        choose(w.grid(), "code", "003");
        QCOMPARE(w.field("Edit3")->value(), QString("333"));
        click(&w, "delbtn");
        // Member 589's password is not the approval password: the delete is refused and the form
        // stays in browse mode.
        QTest::keyClicks(w.findChild<QWidget*>("pass_edit"), "5890");
        enter(w.findChild<QWidget*>("pass_edit"));
        QCOMPARE(Messages::shownTexts(), QStringList({"암호가 틀렸습니다."}));
        QVERIFY(Staff::exists("003"));
        QCOMPARE(w.state(), EntryForm::Browse);

        // Rename with the approval password: the books follow.
        Messages::clearShown();
        click(&w, "edtbtn");
        // Member 111's password unlocks editing; the code field and grid stay locked while
        // editing.
        QTest::keyClicks(w.findChild<QWidget*>("pass_edit"), "1111");
        enter(w.findChild<QWidget*>("pass_edit"));
        QCOMPARE(w.state(), EntryForm::Edit);
        QVERIFY(!w.field("Edit1")->isEnabled() && !w.grid()->isEnabled());
        w.field("Edit2")->setValue("");
        click(&w, "savbtn");
        QCOMPARE(Messages::shownTexts(), QStringList({Staff::MsgNameMissing}));
        w.field("Edit2")->setValue("박영업");
        w.list("edit4")->setValue("퇴사");
        click(&w, "savbtn");
        // The rename is carried into man_name of both r_mast and r_ipkum.
        QCOMPARE(text("select man_name from r_mast") + text("select man_name from r_ipkum"), QString("박영업박영업"));
        QCOMPARE(text("select man_status from youngup where code = '003'"), QString("퇴사"));
        QCOMPARE(w.state(), EntryForm::Browse);

        // The proposal follows the member shown; 111 is never deleted.
        choose(w.grid(), "code", "003");
        click(&w, "newbtn");
        QCOMPARE(w.field("Edit1")->value(), QString("004"));
        // A new member starts with no status chosen; saved that way, man_status stays empty.
        QCOMPARE(w.list("edit4")->currentIndex(), -1);
        click(&w, "canbtn");
        choose(w.grid(), "code", "111");
        Messages::clearShown();
        click(&w, "delbtn");
        QCOMPARE(Messages::shownTexts(), QStringList({Staff::MsgKeptRow}));
        QVERIFY(Staff::exists("111"));

        // A new member: the code is padded and checked.
        click(&w, "canbtn");
        click(&w, "newbtn");
        QCOMPARE(w.field("Edit1")->value(), QString("590"));
        // "5" pads to "005", which already exists, so the field is emptied; "7" becomes the free
        // "007".
        w.field("Edit1")->setValue("5");
        enter(w.field("Edit1"));
        QCOMPARE(w.field("Edit1")->value(), QString(""));
        w.field("Edit1")->setValue("7");
        enter(w.field("Edit1"));
        QCOMPARE(w.field("Edit1")->value(), QString("007"));
        w.field("Edit2")->setValue("최영업");
        click(&w, "savbtn");
        QCOMPARE(text("select man || '|' || coalesce(man_status, '') from youngup where code = '007'"), QString("최영업|"));
    }

    void distanceWindow()
    {
        insertRow("carry", {{"code", "9"}, {"dis_kum", 46200.0}});
        insertRow("carry", {{"code", "10"}, {"dis_kum", 48000.0}});
        Tcarry_f w;
        open(&w);
        QCOMPARE(QApplication::focusWidget(), w.button("newbtn"));
        // Codes sort as numbers, 9 before 10, and a new code is proposed one past the highest, 11.
        QCOMPARE(column(w.grid(), "code"), QStringList({"9", "10"}));
        click(&w, "newbtn");
        QVERIFY(w.grid()->isEnabled());
        QCOMPARE(w.field("Edit1")->value(), QString("11"));
        // "09" is read as 9, which exists, so the field is emptied with a message; "05" is stored
        // as "5".
        w.field("Edit1")->setValue("09");
        enter(w.field("Edit1"));
        QCOMPARE(Messages::shownTexts(), QStringList({"이미 코드가 존재합니다."}));
        QCOMPARE(w.field("Edit1")->value(), QString());
        w.field("Edit1")->setValue("05");
        enter(w.field("Edit1"));
        QCOMPARE(w.field("Edit1")->value(), QString("5"));
        QCOMPARE(QApplication::focusWidget(), w.field("Edit2"));
        QTest::keyClicks(w.field("Edit2"), "39500");
        enter(w.field("Edit2"));
        // Return in the amount field moves to save, and after the save the focus returns to new.
        QCOMPARE(QApplication::focusWidget(), w.button("savbtn"));
        click(&w, "savbtn");
        QCOMPARE(column(w.grid(), "code"), QStringList({"5", "9", "10"}));
        QCOMPARE(Sql::scalar("select dis_kum from carry where code = '5'").toDouble(), 39500.0);
        QCOMPARE(QApplication::focusWidget(), w.button("newbtn"));

        choose(w.grid(), "code", "9");
        // Amounts are shown with a thousands separator and accepted typed that way.
        QCOMPARE(w.field("Edit2")->text(), QString("46,200"));
        click(&w, "edtbtn");
        w.field("Edit2")->setValue("47,000");
        click(&w, "savbtn");
        QCOMPARE(Sql::scalar("select dis_kum from carry where code = '9'").toDouble(), 47000.0);
    }

    void companyWindow()
    {
        insertRow("car_cust", {{"code", "01"}, {"name", "한빛운수"}});
        Tcar_cust w;
        open(&w);
        click(&w, "newbtn");
        QVERIFY(!w.grid()->isEnabled());
        // The next free code is proposed two digits wide, and a typed "7" is padded to "07".
        QCOMPARE(w.field("Edit1")->value(), QString("02"));
        w.field("Edit1")->setValue("7");
        enter(w.field("Edit1"));
        QCOMPARE(w.field("Edit1")->value(), QString("07"));
        w.field("Edit2")->setValue("대성물류");
        // Another station stores 07 first: the save says so and empties the fields.
        insertRow("car_cust", {{"code", "07"}, {"name", "세진운송"}});
        click(&w, "savbtn");
        QCOMPARE(Messages::shownTexts(), QStringList({MasterCodes::MsgCodeTaken}));
        QCOMPARE(w.field("Edit1")->value() + w.field("Edit2")->value(), QString());
        QCOMPARE(text("select name from car_cust where code = '07'"), QString("세진운송"));
        click(&w, "canbtn");

        // Deleted meanwhile: no success is pretended.
        Messages::clearShown();
        choose(w.grid(), "code", "01");
        Sql::exec("delete from car_cust where code = '01'");
        click(&w, "delbtn");
        // The question comes first, then the gone message from the haulage company definition; the
        // grid reloads without the deleted row.
        QCOMPARE(Messages::shownTexts(), QStringList({"삭제하겠습니까?", haulageCompanies().def().msgGone}));
        QCOMPARE(column(w.grid(), "code"), QStringList({"07"}));
    }

    void businessPlaceWindow()
    {
        insertRow("enrol", {{"saup", "01"}, {"name", "대성레미콘"}, {"japum", "레미콘"}, {"bank_account", "농협 1"}});
        insertRow("enrol", {{"saup", "02"}, {"name", "두번째 행"}});
        Tenrol_f w;
        open(&w);
        // The window shows the row of saup 01.
        QCOMPARE(w.field("hy02")->value() + w.field("hy13")->value(), QString("대성레미콘농협 1"));
        QCOMPARE(QApplication::focusWidget(), w.field("hy01"));
        w.field("hy01")->clear();
        QTest::keyClicks(w.field("hy01"), "hb");
        // Typed lower case appears in upper case, and Return moves on to hy12.
        QCOMPARE(w.field("hy01")->value(), QString("HB"));
        enter(w.field("hy01"));
        QCOMPARE(QApplication::focusWidget(), w.field("hy12"));
        w.field("hy02")->setValue("한빛레미콘");
        w.field("hy13")->setValue("국민 123-45");
        click(&w, "savbtn");
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // After the save only one enrol row is left, holding the new values and the untouched
        // japum.
        QCOMPARE(count("select count(*) from enrol"), 1);
        QCOMPARE(text("select saup || name || japum || bank_account from enrol"), QString("HB한빛레미콘레미콘국민 123-45"));
        QCOMPARE(session().SessionCompanyName, QString("한빛레미콘"));
    }

    void isoWindow()
    {
        insertRow("iso", {{"code", 1}, {"name", "출하 예정표"}, {"num", "HB-1"}});
        TISO_F w;
        open(&w);
        QCOMPARE(w.field("DBEdit3")->value(), QString("HB-1"));
        click(&w, "nav_insert");
        // "1.5" is refused as a bad code, then "1" as taken; "2" is stored with the number
        // upper-cased.
        w.field("DBEdit1")->setValue("1.5");
        w.field("DBEdit2")->setValue("일보");
        QTest::keyClicks(w.field("DBEdit3"), "qp-2");
        click(&w, "nav_post");
        w.field("DBEdit1")->setValue("1");
        click(&w, "nav_post");
        QCOMPARE(Messages::shownTexts(), QStringList({IsoNumbers::MsgBadCode, IsoNumbers::MsgCodeTaken}));
        w.field("DBEdit1")->setValue("2");
        click(&w, "nav_post");
        QCOMPARE(text("select num from iso where code = 2"), QString("QP-2"));
        // After the post the grid stands on the new record, the second row.
        QCOMPARE(w.grid()->currentRecord(), 1);

        click(&w, "nav_first");
        QCOMPARE(w.field("DBEdit1")->value(), QString("1"));
        click(&w, "nav_edit");
        QVERIFY(!w.field("DBEdit1")->isEnabled());
        w.field("DBEdit2")->setValue("레미콘 출하 예정표");
        click(&w, "nav_post");
        QCOMPARE(text("select name from iso where code = 1"), QString("레미콘 출하 예정표"));

        Messages::clearShown();
        click(&w, "nav_last");
        // The last row is the new one; after the question only code 1 is left.
        click(&w, "nav_delete");
        QCOMPARE(Messages::shownTexts(), QStringList({"삭제하겠습니까?"}));
        QCOMPARE(count("select count(*) from iso"), 1);
    }
};

// The windows need a full QApplication, unlike the guiless tests.
QTEST_MAIN(TestCodeWindows)
#include "tst_code_windows.moc"
