/*
 * Drives KitWindow, a small EntryForm subclass, through states, buttons, field typing, Enter and
 * page keys, the password panel, the status bar, state pictures, unit captions, button rules,
 * first-show reset, focus selection and the calendar button. init builds a fresh window and starts
 * the Messages script before every slot. cleanup deletes the window, stops the script and clears
 * the Config overrides, so each slot begins in Browse with an empty form. The staff rows and
 * session values are set once in initTestCase and shared by all slots. Rows that one slot saves,
 * such as codes 301 and 300, stay for the slots that follow.
 */
#include "data/Config.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "dialogs/CalendarDlg.h"
#include "support/TestDb.h"
#include "widgets/EntryForm.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PasswordPanel.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// A small staff window written the way real windows are: fields, buttons,
// states and handlers, everything else from the kit.
class KitWindow : public EntryForm {
public:
    // The fields are kept as members so slots can reach them directly. Lookup by name through
    // field() is tested separately in typing.
    Field *code, *name, *cls, *day, *month, *time, *truck, *amount, *manCode, *manName, *find;
    ListField* kind;
    QGroupBox* panel;
    DataGrid* grid;
    // Each onEnter handler and the save button append a tagged entry here. Slots read the last
    // entry to see which handler ran and with what value.
    QStringList log;
    // Returned by the code field's onEnter. A slot sets it false to make the check refuse, which
    // keeps the focus on code.
    bool codeOk = true;
    // Counts the firstShow calls. resetOnFirstShowOnly expects exactly one, even after hides,
    // re-shows and a modal child.
    int firstShows = 0;

    // Fields are added in the order Enter walks them. beginSection and endSection put manCode and
    // manName inside the panel that enterRunsCheckThenMovesOn hides.
    KitWindow()
        : EntryForm("TKIT_F", "시험 창")
    {
        // Setting .key makes code part of the key, so it is disabled in Edit while name stays
        // enabled. Its onEnter reports codeOk, which decides whether Enter moves on.
        code = addField({.name = "kt01", .label = "코드", .kind = FieldKind::Code, .width = 3,
                         .onEnter = [this] { log << "code:" + code->value(); return codeOk; }, .key = true});
        name = addField({.name = "kt02", .label = "이름", .width = 10,
                         .onEnter = [this] { log << "name:" + name->value(); return true; }});
        // sameLine puts cls beside name, so PageDown from name reaches cls next.
        cls = addField({.name = "kt03", .kind = FieldKind::Upper, .width = 1, .sameLine = true});
        kind = addList({.name = "kt04", .label = "구분", .kind = FieldKind::List, .items = {"관수1", "민수1"},
                        .codes = {"K", "S"}});
        day = addField({.name = "kt05", .label = "일자", .kind = FieldKind::Date,
                        .onEnter = [this] { log << "day:" + day->value(); return true; }});
        month = addField({.name = "kt06", .kind = FieldKind::Month});
        // The unit text becomes a label named kt07_unit, placed after the field on the same line.
        time = addField({.name = "kt07", .kind = FieldKind::Time, .unit = "(시:분)"});
        // Masks::Truck takes only as many digits as it has places. Because of sameLine, truck
        // comes after time's unit on the same line.
        truck = addField({.name = "kt08", .kind = FieldKind::Mask, .mask = Masks::Truck, .sameLine = true});
        // value() keeps the raw number while the shown text is grouped, so setNumber(1234567)
        // reads back as 1,234,567 in text().
        amount = addField({.name = "kt09", .kind = FieldKind::Number, .width = 9, .mask = "#,##0", .unit = "원"});
        panel = beginSection("DamPAN");
        manCode = addField({.name = "kt20", .kind = FieldKind::Code, .width = 3});
        // Being read-only, manName is skipped by Enter, which goes from manCode straight to find.
        manName = addField({.name = "kt21", .width = 10, .readOnly = true});
        endSection();
        // Setting .free keeps find enabled in Browse, while every other field is locked.
        find = addField({.name = "find_edit", .free = true});

        // Each button names the states in which it is enabled. A trailing true, as on edtbtn,
        // delbtn and canbtn, means that in Browse the button also needs a row shown. canbtn is
        // still enabled in New with no row.
        addButton("newbtn", "&1.등록", Browse, [this] {
            clearFields();
            setState(New);
            code->setFocus();
        });
        addButton("edtbtn", "&2.수정", Browse, [this] {
            // The form reaches Edit only after the correction password is accepted.
            // changeNeedsPassword gets there by typing abc.
            askPassword(StaffPassword::Correction, [this] { setState(Edit); });
        }, true);
        addButton("delbtn", "&3.삭제", Browse, [this] { setState(Delete); }, true);
        addButton("savbtn", "&6.저장", New | Edit, [this] {
            // Inserts with no check of its own, so a duplicate code makes Sql::exec fail. The log
            // entry and the setState after it then never run, and the state stays at New.
            Sql::exec("insert into youngup (code, man) values (?, ?)", {code->value(), name->value()});
            log << "saved:" + name->value();
            setState(Browse);
        });
        addButton("canbtn", "&7.취소", Browse | New | Edit, [this] { setState(Browse); }, true);
        // The close button is enabled in every state, Delete included.
        addCloseButton("clsbtn", "&9.닫기");
        // Enabled only when code and name are both typed; and only with a row in the grid.
        addButton("chkbtn", "&5.확인", New | Edit, [] {});
        // The rule is re-checked as the fields are typed into or cleared, without any setState
        // call, as buttonRules shows.
        setButtonRule("chkbtn", [this] { return !code->value().isEmpty() && !name->value().isEmpty(); });
        grid = new DataGrid("kit_grid");
        grid->setColumns({{.field = "code", .title = "코드", .editable = true}});
        // The grid goes in at index 0, so it sits above the fields in the body.
        body()->insertWidget(0, grid);
        addButton("rmvbtn", "&4.빼기", Browse | New | Edit, [] {});
        setButtonRule("rmvbtn", [this] { return grid->currentRecord() >= 0; });
        // After this, rmvbtn's rule is re-checked whenever the grid is loaded, cleared or moved to
        // another record.
        followGrid(grid);
        // The window starts in Browse, where only free fields such as find accept input.
        setState(Browse);
    }

protected:
    // Runs on the first show only. Setting find here lets a slot tell a reset from a kept value.
    void firstShow() override
    {
        ++firstShows;
        find->setText("찾기");
    }
};

// Lists, in a fixed order, which of the six state buttons are enabled, so a data row can give its
// expected set as a plain list. chkbtn and rmvbtn are left out because their own rules add to the
// state.
static QStringList enabledButtons(const EntryForm& w)
{
    QStringList names;
    for (const char* n : {"newbtn", "edtbtn", "delbtn", "savbtn", "canbtn", "clsbtn"})
        if (w.button(n)->isEnabled())
            names << n;
    return names;
}

class TestEntryForm : public QObject {
    Q_OBJECT
    TestDb* db_ = nullptr;
    KitWindow* w = nullptr;

    // The window must be active, not just exposed, because the focus checks read
    // QApplication::focusWidget.
    void show()
    {
        w->show();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    static QWidget* focused() { return QApplication::focusWidget(); }

private slots:
    // The two staff rows carry the passwords the password slots type. The session company and user
    // are the texts the status bar shows.
    void initTestCase()
    {
        Kit::useApplicationFont();
        db_ = new TestDb;
        insertRow("youngup", {{"code", "589"}, {"man", "정정"}, {"pass", "abc"}});
        insertRow("youngup", {{"code", "111"}, {"man", "결재"}, {"pass", "xyz"}});
        session().SessionCompanyName = "대한레미콘";
        session().SessionUser = "홍길동";
    }
    void cleanupTestCase() { delete db_; }
    void init()
    {
        // The script is started before the window exists and stopped only after the window is
        // deleted, so every message of the slot falls inside it.
        Messages::startScript();
        w = new KitWindow;
        show();
    }
    void cleanup()
    {
        delete w;
        Messages::stopScript();
        // Config overrides such as picture_dir from sitePicturesReplaceOurs are cleared so they do
        // not reach later slots.
        Config::clearOverrides();
    }

    // Each row sets whether a row is shown and which state applies, then lists the enabled buttons
    // in enabledButtons' order. In Delete, only the close button remains, even with a row shown.
    void buttonsFollowState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("rowShown");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("browse, no row") << int(EntryForm::Browse) << false << QStringList{"newbtn", "clsbtn"};
        QTest::newRow("browse, row shown") << int(EntryForm::Browse) << true
                                           << QStringList{"newbtn", "edtbtn", "delbtn", "canbtn", "clsbtn"};
        QTest::newRow("new") << int(EntryForm::New) << false << QStringList{"savbtn", "canbtn", "clsbtn"};
        QTest::newRow("edit") << int(EntryForm::Edit) << true << QStringList{"savbtn", "canbtn", "clsbtn"};
        QTest::newRow("delete") << int(EntryForm::Delete) << true << QStringList{"clsbtn"};
    }
    void buttonsFollowState()
    {
        QFETCH(int, state);
        QFETCH(bool, rowShown);
        QFETCH(QStringList, enabled);
        w->setRowShown(rowShown);
        w->setState(EntryForm::State(state));
        QCOMPARE(enabledButtons(*w), enabled);
    }

    void fieldsLockedWhileBrowsing()
    {
        // The casts let one list hold both Field and ListField members.
        for (QWidget* f : {(QWidget*)w->code, (QWidget*)w->name, (QWidget*)w->kind, (QWidget*)w->day})
            QVERIFY(!f->isEnabled());
        QVERIFY(w->find->isEnabled());
        // In New, key fields and list fields open as well.
        w->setState(EntryForm::New);
        QVERIFY(w->code->isEnabled() && w->name->isEnabled() && w->kind->isEnabled());
        w->setState(EntryForm::Edit);
        QVERIFY(!w->code->isEnabled()); // part of the key
        QVERIFY(w->name->isEnabled());
        w->setState(EntryForm::Delete);
        QVERIFY(!w->name->isEnabled());
    }

    void buttonsAnswerAltDigitAndEnter()
    {
        QTest::keyClick(w, Qt::Key_1, Qt::AltModifier);
        QTRY_COMPARE(w->state(), EntryForm::New); // a shortcut clicks after a short animation
        // newbtn's handler puts the focus on code once the form is in New.
        QCOMPARE(focused(), w->code);
        w->code->setText("301");
        w->name->setText("엔터");
        w->button("savbtn")->setFocus();
        // Return on a focused button presses it, so the save handler logs the typed name.
        QTest::keyClick(w->button("savbtn"), Qt::Key_Return);
        QCOMPARE(w->log.last(), QString("saved:엔터"));
        // Enter in a field never presses the focused button of a moment ago.
        w->setState(EntryForm::New);
        w->name->setFocus();
        // Return in name runs name's onEnter, not savbtn's handler. The log therefore ends with
        // name:, not with a second saved:.
        QTest::keyClick(w->name, Qt::Key_Return);
        QCOMPARE(w->log.last(), QString("name:엔터"));
    }

    void enterRunsCheckThenMovesOn()
    {
        QTest::mouseClick(w->button("newbtn"), Qt::LeftButton);
        QTest::keyClicks(w->code, "12");
        w->codeOk = false;
        // onEnter runs even when it refuses, so the log already holds its entry.
        QTest::keyClick(w->code, Qt::Key_Return);
        QCOMPARE(w->log, QStringList{"code:12"});
        QCOMPARE(focused(), w->code); // the check refused
        w->codeOk = true;
        // Key_Enter, the keypad key, acts like Return.
        QTest::keyClick(w->code, Qt::Key_Enter);
        QCOMPARE(focused(), w->name);
        // PageDown moves to the next field, cls on the same line. PageUp goes back one field at a
        // time.
        QTest::keyClick(w->name, Qt::Key_PageDown);
        QCOMPARE(focused(), w->cls);
        QTest::keyClick(w->cls, Qt::Key_PageUp);
        QCOMPARE(focused(), w->name);
        QTest::keyClick(w->name, Qt::Key_PageUp);
        QCOMPARE(focused(), w->code);

        // A hidden panel is skipped, a read-only field always, and Enter wraps round.
        w->panel->hide();
        w->amount->setFocus();
        // With the panel hidden, the field after amount is find, so manCode and manName are passed
        // by.
        QTest::keyClick(w->amount, Qt::Key_Return);
        QCOMPARE(focused(), w->find);
        w->panel->show();
        w->amount->setFocus();
        QTest::keyClick(w->amount, Qt::Key_Return);
        // Once shown again, the panel's first field, manCode, follows amount.
        QCOMPARE(focused(), w->manCode);
        QTest::keyClick(w->manCode, Qt::Key_Return);
        // manName is read-only, so Enter on manCode skips it.
        QCOMPARE(focused(), w->find);
        QTest::keyClick(w->find, Qt::Key_Return);
        QCOMPARE(focused(), w->code);
    }

    // Each row types keys into an emptied field and expects value(). Code keeps digits only and
    // stops at its width of 3. The date and month masks skip letters and fill their separators, so
    // 20030501 becomes 2003-05-01. The truck mask keeps only its places' worth of ten digits,
    // giving 12-3456-7.
    void typing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("value");
        QTest::newRow("code ignores letters") << "kt01" << "1a2b" << "12";
        QTest::newRow("code width refused") << "kt01" << "12345" << "123";
        QTest::newRow("text width refused") << "kt02" << "abcdefghijkl" << "abcdefghij";
        QTest::newRow("upper case") << "kt03" << "b" << "B";
        QTest::newRow("upper width") << "kt03" << "bc" << "B";
        QTest::newRow("date") << "kt05" << "20030501" << "2003-05-01";
        QTest::newRow("date ignores letters") << "kt05" << "2003x0501" << "2003-05-01";
        QTest::newRow("month") << "kt06" << "200305" << "2003-05";
        QTest::newRow("time") << "kt07" << "0930" << "09:30";
        QTest::newRow("truck") << "kt08" << "1234567890" << "12-3456-7";
        // Number takes digits and the point, so 12a34.5 reads back as 1234.5 with no grouping in
        // value().
        QTest::newRow("number") << "kt09" << "12a34.5" << "1234.5";
    }
    void typing()
    {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, value);
        w->setState(EntryForm::New);
        Field* f = w->field(field);
        f->setFocus();
        // home(false) moves the cursor to the start without selecting, so masked fields fill from
        // their first place.
        f->home(false);
        QTest::keyClicks(f, keys);
        QCOMPARE(f->value(), value);
    }

    void fieldValues()
    {
        QCOMPARE(w->day->value(), QString()); // an untouched mask is empty
        // complete() is false while the mask's places are unfilled.
        QVERIFY(!w->day->complete());
        // 2004 is a leap year, so 29 February is a valid date here.
        w->day->setDate(QDate(2004, 2, 29));
        QCOMPARE(w->day->value(), QString("2004-02-29"));
        QCOMPARE(w->day->date(), QDate(2004, 2, 29));
        w->amount->setNumber(1234567);
        QCOMPARE(w->amount->text(), QString("1,234,567"));
        QCOMPARE(w->amount->number(), 1234567.0);
        // setCode chooses the item at the code's position, so S selects the second item.
        w->kind->setCode("S");
        QCOMPARE(w->kind->value(), QString("민수1"));
        QCOMPARE(w->kind->code(), QString("S"));
        // An unknown code leaves the choice as it was, so S remains.
        w->kind->setCode("Z");
        QCOMPARE(w->kind->code(), QString("S"));
        // clearFields returns a list to its first item, code K, and empties the number field to no
        // text at all.
        w->clearFields();
        QCOMPARE(w->kind->code(), QString("K"));
        QCOMPARE(w->amount->text(), QString());
    }

    // Hangul arrives as committed key text plus a preedit string. Enter must commit the preedit
    // before onEnter reads value(); otherwise the log would hold only the first syllable.
    void hangulTypedAndCommitted()
    {
        w->setState(EntryForm::New);
        w->name->setFocus();
        QTest::sendKeyEvent(QTest::Click, w->name, Qt::Key_unknown, QString("홍"), Qt::NoModifier);
        // "길" still being composed when Enter comes.
        QInputMethodEvent composing("길", {});
        QApplication::sendEvent(w->name, &composing);
        QTest::keyClick(w->name, Qt::Key_Return);
        QCOMPARE(w->log.last(), QString("name:홍길"));

        // The same before a button handler (typing on after what is there).
        w->name->setFocus();
        // end(false) puts the cursor after the existing text, so the next syllable is appended to
        // it.
        w->name->end(false);
        w->code->setText("300");
        QInputMethodEvent more("동", {});
        QApplication::sendEvent(w->name, &more);
        // A mouse click on savbtn also commits the pending preedit before the handler reads name.
        QTest::mouseClick(w->button("savbtn"), Qt::LeftButton);
        QCOMPARE(w->log.last(), QString("saved:홍길동"));
        // The committed text, not just the shown text, reaches the database row.
        QCOMPARE(Sql::scalar("select man from youngup where code = '300'").toString(), QString("홍길동"));
    }

    void databaseErrorShowsServerMessage()
    {
        w->setState(EntryForm::New);
        w->code->setText("589"); // already there
        w->name->setText("중복");
        QTest::mouseClick(w->button("savbtn"), Qt::LeftButton);
        // Exactly one error message is shown, and its text is the server's, naming the violated
        // key.
        const QList<Messages::Shown> shown = Messages::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, Messages::Kind::Error);
        QVERIFY2(shown.first().text.contains("PRIMARY", Qt::CaseInsensitive)
                     || shown.first().text.contains("unique", Qt::CaseInsensitive),
                 qPrintable(shown.first().text));
        QCOMPARE(w->state(), EntryForm::New); // the handler stopped there
    }

    // Passwords compare exactly, so case and a trailing blank both matter. Each staff row has its
    // own password, so staff 589 refuses 111's xyz. A staff code with no row refuses even an empty
    // entry.
    void password_data()
    {
        QTest::addColumn<QString>("staff");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("correction") << "589" << "abc" << true;
        QTest::newRow("case differs") << "589" << "ABC" << false;
        QTest::newRow("trailing blank") << "589" << "abc " << false;
        QTest::newRow("approval password for correction") << "589" << "xyz" << false;
        QTest::newRow("approval") << "111" << "xyz" << true;
        QTest::newRow("no such staff row") << "777" << "" << false;
    }
    void password()
    {
        QFETCH(QString, staff);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        bool ok = false, refused = false;
        // askPassword takes a staff code, an accept callback and a refuse callback. The ok and
        // refused checks below show that exactly one of them runs when Return is pressed.
        w->askPassword(staff, [&] { ok = true; }, [&] { refused = true; });
        PasswordPanel* panel = w->passwordPanel();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->objectName(), QString("pass_pan"));
        QCOMPARE(panel->edit()->echoMode(), QLineEdit::Password);
        QCOMPARE(focused(), panel->edit());
        QTest::keyClicks(panel->edit(), typed);
        QTest::keyClick(panel->edit(), Qt::Key_Return);
        QVERIFY(!panel->isVisible());
        QCOMPARE(ok, accepted);
        QCOMPARE(refused, !accepted);
        // A refusal shows one message, and an acceptance shows none.
        QCOMPARE(Messages::shownTexts(), accepted ? QStringList{} : QStringList{"암호가 틀렸습니다."});
    }

    void changeNeedsPassword()
    {
        // A shown row is needed, since in Browse edtbtn is enabled only with a row.
        w->setRowShown(true);
        QTest::mouseClick(w->button("edtbtn"), Qt::LeftButton);
        QTest::keyClicks(w->passwordPanel()->edit(), "abc");
        QTest::keyClick(w->passwordPanel()->edit(), Qt::Key_Return);
        QCOMPARE(w->state(), EntryForm::Edit);
    }

    void statusBar()
    {
        // The company and user labels take the session values set in initTestCase.
        QCOMPARE(w->findChild<QLabel*>("status_company")->text(), QString("대한레미콘"));
        QCOMPARE(w->findChild<QLabel*>("status_user")->text(), QString("홍길동"));
        QCOMPARE(w->statePanel()->text(), QString("조회및 등록"));
        w->setState(EntryForm::New);
        // In New, the state panel shows the state's picture, the same size that statePicture
        // returns. In Delete it shows text only, with a null pixmap.
        QCOMPARE(w->statePanel()->pixmap().size(), EntryForm::statePicture(EntryForm::New).size());
        QVERIFY(!w->statePanel()->pixmap().isNull());
        w->setState(EntryForm::Delete);
        QCOMPARE(w->statePanel()->text(), QString("삭제"));
        QVERIFY(w->statePanel()->pixmap().isNull());
        // setStatusText replaces whatever text the state put on the panel.
        w->setStatusText("도 움 말");
        QCOMPARE(w->statePanel()->text(), QString("도 움 말"));
    }

    void sitePicturesReplaceOurs()
    {
        // The built-in pictures are not empty and share one size, which the override below must
        // differ from.
        const QSize ours = EntryForm::statePicture(EntryForm::New).size();
        QVERIFY(!ours.isEmpty());
        QCOMPARE(EntryForm::statePicture(EntryForm::Edit).size(), ours);
        QTemporaryDir dir;
        // The size 33 by 11 cannot be confused with the built-in picture's size.
        QImage picture(33, 11, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(dir.filePath("수정.bmp"), "BMP"));
        Config::setOverride("picture_dir", dir.path());
        // With picture_dir pointing at the folder, the Edit picture is taken from the file named
        // for that state.
        QCOMPARE(EntryForm::statePicture(EntryForm::Edit).size(), QSize(33, 11));
        QCOMPARE(EntryForm::statePicture(EntryForm::New).size(), ours); // no 등록.bmp there
    }

    // A unit after its field on the same line, showing and hiding with it.
    void unitCaption()
    {
        // The unit label is named after its field plus _unit. unit() returns it, or null for a
        // field without a unit, such as kt02.
        QLabel* unit = w->findChild<QLabel*>("kt07_unit");
        QVERIFY(unit);
        QCOMPARE(w->unit("kt07"), unit);
        QCOMPARE(unit->text(), QString("(시:분)"));
        QCOMPARE(w->unit("kt09")->text(), QString("원"));
        QVERIFY(!w->unit("kt02"));
        // Maps each widget into the window's coordinates, so widgets under different parents
        // compare directly.
        const auto at = [this](QWidget* x) { return QRect(x->mapTo(w, QPoint(0, 0)), x->size()); };
        QVERIFY(at(unit).left() >= at(w->time).right());
        // The unit is centred on the field's line, to within 2 pixels.
        QVERIFY(std::abs(at(unit).center().y() - at(w->time).center().y()) <= 2);
        // The next field of the line comes after the unit.
        QVERIFY(at(w->truck).left() > at(unit).right());
        // The unit label follows its field's visibility both ways.
        w->time->hide();
        QVERIFY(!unit->isVisible());
        w->time->show();
        QVERIFY(unit->isVisible());
    }

    // Rules beyond the state: typed fields and a followed grid switch buttons.
    void buttonRules()
    {
        // chkbtn and rmvbtn have rules beyond the state, so enabledButtons leaves them out and
        // they are checked here.
        QPushButton* check = w->button("chkbtn");
        QPushButton* remove = w->button("rmvbtn");
        QVERIFY(!check->isEnabled());
        QVERIFY(!remove->isEnabled()); // the grid is empty
        w->setState(EntryForm::New);
        // The state allows chkbtn in New, but the rule still needs both fields.
        QVERIFY(!check->isEnabled());
        w->code->setFocus();
        QTest::keyClicks(w->code, "12");
        QVERIFY(!check->isEnabled());
        w->name->setFocus();
        QTest::keyClicks(w->name, "abc");
        QVERIFY(check->isEnabled());
        w->setState(EntryForm::Browse); // the state still comes first
        QVERIFY(!check->isEnabled());
        w->setState(EntryForm::Edit);
        // Edit keeps the fields typed in New, so the rule passes at once.
        QVERIFY(check->isEnabled());
        // Clearing name re-checks the rule immediately.
        w->name->clear();
        QVERIFY(!check->isEnabled());

        Rows r;
        r.columns = {"code"};
        r.data = {{"1"}, {"2"}};
        // Loading two rows gives the grid a current record, so the removal rule passes.
        w->grid->load(r);
        QVERIFY(remove->isEnabled());
        // Clearing the rows leaves no current record, which the rule needs.
        w->grid->rows()->clear();
        QVERIFY(!remove->isEnabled());
        w->grid->rows()->append();
        w->grid->setCurrentRecord(0);
        QVERIFY(remove->isEnabled());
    }

    // The window is reset when first shown only: back from a modal window,
    // or shown again, it keeps what was typed.
    void resetOnFirstShowOnly()
    {
        // The show() in init was the first show, so firstShow has run exactly once.
        QCOMPARE(w->firstShows, 1);
        QCOMPARE(w->find->value(), QString("찾기"));
        w->setState(EntryForm::New);
        w->name->setText("입력중");
        w->find->setText("다른 값");
        QDialog child(w);
        // The hook rejects the dialog at once, so execModal returns without a user. The hook is
        // then set back to empty.
        Kit::setModalHook([](QDialog* d) { d->reject(); });
        Kit::execModal(&child);
        Kit::setModalHook({});
        // Shown again, hidden and shown once more, the window must not run firstShow a second
        // time.
        show();
        w->hide();
        show();
        QCOMPARE(w->firstShows, 1);
        QCOMPARE(w->name->value(), QString("입력중"));
        QCOMPARE(w->find->value(), QString("다른 값"));
    }

    // Every field selects its whole contents when it gets the focus by Enter,
    // by the program or back from another window, so typing replaces them;
    // a mouse click only places the cursor.
    void focusSelectsTheWholeField()
    {
        w->setState(EntryForm::New);
        w->name->setText("홍길동");
        w->code->setFocus();
        QTest::keyClick(w->code, Qt::Key_Return);
        QCOMPARE(focused(), w->name);
        // name got the focus by Enter, so its whole text is selected.
        QCOMPARE(w->name->selectedText(), QString("홍길동"));
        QTest::keyClick(w->name, Qt::Key_PageDown);
        QCOMPARE(focused(), w->cls);

        // A masked date set by the program, then typed over.
        w->day->setDate(QDate(2024, 3, 5));
        w->day->setFocus();
        // A date set by the program is selected whole on focus, so the eight digits typed next
        // replace it.
        QCOMPARE(w->day->selectedText(), QString("2024-03-05"));
        QTest::keyClicks(w->day, "20240306");
        QCOMPARE(w->day->value(), QString("2024-03-06"));
        w->amount->setNumber(1500);
        w->amount->setFocus();
        QTest::keyClicks(w->amount, "7");
        // Typing 7 over the selected 1,500 leaves 7, not 15007.
        QCOMPARE(w->amount->number(), 7.0);
        // An editable ListField selects the whole text of its line edit on focus, like the line
        // fields do.
        ListField place({.name = "kt10", .kind = FieldKind::List, .items = {"서울", "부산"}, .editable = true}, w);
        place.show();
        place.setEditText("대구");
        place.setFocus();
        QCOMPARE(place.lineEdit()->selectedText(), QString("대구"));

        // A click places the cursor.
        w->code->setFocus();
        // A click 3 pixels in from the left places the cursor and selects nothing.
        QTest::mouseClick(w->name, Qt::LeftButton, {}, QPoint(3, w->name->height() / 2));
        QCOMPARE(focused(), w->name);
        QVERIFY(!w->name->hasSelectedText());

        // Back from a pick list or another window.
        w->name->deselect();
        QDialog pick(w);
        Kit::setModalHook([](QDialog* d) { d->reject(); });
        Kit::execModal(&pick);
        Kit::setModalHook({});
        show();
        // QTRY is needed because the selection comes back only after the event loop runs.
        QTRY_COMPARE(w->name->selectedText(), QString("홍길동"));

        // A grid's cell editor alike: opened on a cell it holds the cell
        // selected, and a key typed on the cell replaces it.
        w->grid->rows()->clear();
        // append returns the new record's index, and that index is used at once to set code.
        w->grid->rows()->setValue(w->grid->rows()->append(), "code", "A001");
        w->grid->setEditable(true);
        w->grid->setCurrentRecord(0, "code");
        w->grid->setFocus();
        // Opening the editor on the cell gives a LineEdit, a child of the viewport, that holds the
        // cell selected.
        w->grid->edit(w->grid->currentIndex());
        auto* editor = qobject_cast<LineEdit*>(focused());
        QVERIFY(editor && editor->parent() == w->grid->viewport());
        QCOMPARE(editor->selectedText(), QString("A001"));
        // Escape closes the editor without storing and returns the focus to the grid.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(focused(), w->grid);
        // Typing B on the cell opens the editor with B replacing A001. The editor now has the
        // focus, so 002 and Return go to it, storing B002.
        QTest::keyClicks(w->grid, "B");
        QTest::keyClicks(focused(), "002");
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(w->grid->rows()->text(0, "code"), QString("B002"));
    }

    void calendarButtonFillsDate()
    {
        w->setState(EntryForm::New);
        // The hook plays the user: it sets the year and month, selects a day, then presses Return
        // in the calendar's table view to accept.
        Kit::setModalHook([](QDialog* d) {
            auto* cal = qobject_cast<TCalendarDlg*>(d);
            QVERIFY(cal);
            cal->yearField()->setValue(2003);
            cal->monthField()->setValue(5);
            cal->calendar()->setSelectedDate(QDate(2003, 5, 17));
            QTest::keyClick(cal->calendar()->findChild<QTableView*>(), Qt::Key_Return);
        });
        // The date field carries one action, the calendar button, which the slot triggers as a
        // click would.
        const QList<QAction*> actions = w->day->actions();
        QCOMPARE(actions.size(), 1);
        actions.first()->trigger();
        Kit::setModalHook({});
        QCOMPARE(w->day->value(), QString("2003-05-17"));
        QCOMPARE(w->log.last(), QString("day:2003-05-17")); // the field's handler runs as for Enter
    }
};

QTEST_MAIN(TestEntryForm)
#include "tst_entryform.moc"
