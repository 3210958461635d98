/*
 * Drives the year-closing window Tmakam_f and the menu entry RunYearClosing with keys, mouse
 * clicks and scripted dialogs, then checks the messages shown and the makam rows left behind.
 * Messages runs a script for each test: queueAnswer supplies the next yes/no reply and shownTexts
 * records what was displayed. Kit::setModalHook catches the next modal dialog, so input boxes and
 * pick lists are answered without a user. cleanup stops the script and clears the hook so that no
 * queued answer or hook carries into the next test.
 */
#include "data/Sql.h"
#include "receivables/ReceivablesFixture.h"
#include "receivables/YearClosing.h"
#include "receivables/ui/Tmakam_f.h"
#include "receivables/ui/YearClosingCommand.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Inserts only the codes that are missing, so calling it again adds no duplicates. cust_set takes
// the first letter and cust_seq the rest, e.g. A001 gives A and 001.
void customers()
{
    for (const char* grcd : {"A001", "B001", "C001", "D001", "E001"})
        if (!Sql::exists("select 1 from customer where grcd = ?", {grcd}))
            insertRow("customer", {{"grcd", grcd}, {"cust_set", QString(grcd).left(1)}, {"cust_seq", QString(grcd).mid(1)},
                               {"name", QString(grcd) + "상사"}});
}

// key is the closing row's ilja value; the 2003 closing is stored under 2003-13.
double makamMisu(const QString& grcd, const QString& code, const QString& key)
{
    return Sql::scalar("select misu from makam where grcd = ? and code = ? and ilja = ?", {grcd, code, key}).toDouble();
}

// Types text into a widget with the keyboard and presses Enter.
void typeAndEnter(QWidget* w, const QString& text)
{
    // Focus comes first so that the keys go through the widget's own handling. A line edit is
    // cleared so the typed text replaces what was there instead of adding to it.
    w->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->clear();
    QTest::keyClicks(w, text);
    // Return is the key that moves the window's focus on and starts the lookups, as the checks
    // after each call show.
    QTest::keyClick(w, Qt::Key_Return);
}

// Answers the year box with `text` (or Cancel when it is null).
void answerYear(const QString& text)
{
    // Before answering, the hook checks that the dialog is the year input box with its expected
    // title and prompt.
    Kit::setModalHook([text](QDialog* d) {
        auto* box = qobject_cast<QInputDialog*>(d);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QString("레미콘 연말 마감"));
        QCOMPARE(box->labelText(), QString("마감년도를 입력하시오   (예:1999)"));
        // Only a null string cancels. QString() rejects, while an empty but non-null string would
        // be accepted as the text.
        if (text.isNull()) {
            box->reject();
            return;
        }
        box->setTextValue(text);
        box->accept();
    });
}

} // namespace

class TestClosingWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Kit::useApplicationFont(); }
    void init() { Messages::startScript(); }
    // Stopping the script and clearing the hook keeps a queued answer or a dialog hook from
    // reaching the next test.
    void cleanup()
    {
        Messages::stopScript();
        Kit::setModalHook({});
    }

    void closingWindowClosesOneSite()
    {
        TestDb db;
        fixture::smallOffice(); // with the customers A001 … E001 ("A001상사")
        Tmakam_f w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QString("마   감"));
        auto* year = w.findChild<QSpinBox*>("edt_ilja");
        // The window opens on 2002; the test moves it to 2003, the year the fixture has already
        // closed.
        QCOMPARE(year->value(), 2002);
        year->setValue(2003);
        year->setFocus();
        QTest::keyClick(year, Qt::Key_Return);
        // Return walks focus from year to customer to site to the find button. Each lookup fills
        // the label beside its field.
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("edt_cust"));
        typeAndEnter(w.findChild<QWidget*>("edt_cust"), "A001");
        QCOMPARE(w.findChild<QLabel*>("lab_cust")->text(), QString("A001상사"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("edt_hyun"));
        typeAndEnter(w.findChild<QWidget*>("edt_hyun"), "001");
        QCOMPARE(w.findChild<QLabel*>("lab_hyun")->text(), QString("A001001현장"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("btn_find"));

        auto click = [&](const char* name) { QTest::mouseClick(w.findChild<QPushButton*>(name), Qt::LeftButton); };
        click("btn_find");
        GridModel* rows = w.grid()->rows();
        // Before any recalculation, the grid shows the existing 2003 closing row of A001 001 with
        // misu 100.5.
        QCOMPARE(rows->size(), 1);
        QCOMPARE(rows->text(0, "ilja"), QString("2003-13"));
        QCOMPARE(rows->number(0, "misu"), 100.5);

        // Cancel at the re-closing question changes nothing.
        Messages::queueAnswer(false);
        click("btn_makam");
        QCOMPARE(Messages::shownTexts(), QStringList({"2003년도는  이미 마감되었습니다.\n 갱신하시겠습니까?"}));
        // Declining the question leaves the stored 100.5 in place.
        QCOMPARE(makamMisu("A001", "001", "2003-13"), 100.5);

        Messages::clearShown();
        Messages::queueAnswer(true);
        click("btn_makam");
        QCOMPARE(Messages::shownTexts(), QStringList({"2003년도는  이미 마감되었습니다.\n 갱신하시겠습니까?",
                                                      "마감이 종료되었습니다."}));
        QCOMPARE(rows->size(), 1);
        // The re-close replaces 100.5 with the recomputed 1384 and refreshes the grid without
        // adding a row.
        QCOMPARE(rows->number(0, "misu"), 1384.0);
        QCOMPARE(rows->number(0, "lee"), 5999.0);
        // hap is read through the view's model, where it comes back as display text.
        QCOMPARE(w.grid()->model()->data(w.grid()->rows()->indexOf(0, "hap")).toString(), QString("500"));
        QCOMPARE(makamMisu("B001", "000", "2003-13"), 580.0); // other holders untouched
        // The screenshot goes to the temp directory; nothing checks it.
        w.grab().save(QDir::temp().filePath("Tmakam_f.png"));

        // Without a site nothing is closed.
        Messages::clearShown();
        auto* site = w.findChild<QLineEdit*>("edt_hyun");
        site->clear();
        click("btn_makam");
        // With the site empty, the close stops at the fill-in-everything message before any
        // lookup.
        QCOMPARE(Messages::shownTexts(), QStringList({"데이타를 모두 입력하시오."}));

        // Esc in a pick list takes back the code and its name; a holder
        // typed without a lookup is refused when it is not registered.
        Kit::setModalHook([](QDialog* d) { QTest::keyClick(d->findChild<QWidget*>("Grd_pan"), Qt::Key_Escape); });
        // Z999 is not registered, so Return opens a pick list. The hook escapes it, which leaves
        // both the code and its label empty.
        typeAndEnter(w.findChild<QWidget*>("edt_cust"), "Z999");
        Kit::setModalHook({});
        QCOMPARE(w.findChild<QLineEdit*>("edt_cust")->text(), QString());
        QCOMPARE(w.findChild<QLabel*>("lab_cust")->text(), QString());
        Messages::clearShown();
        // Setting the text directly skips the lookup, so the close itself has to check the
        // customer and then the site against the registered codes.
        w.findChild<QLineEdit*>("edt_cust")->setText("Z999");
        site->setText("001");
        click("btn_makam");
        QCOMPARE(Messages::shownTexts(), QStringList({"등록되지 않은 거래처 코드입니다: Z999"}));
        w.findChild<QLineEdit*>("edt_cust")->setText("A001");
        site->setText("777");
        click("btn_makam");
        QCOMPARE(Messages::shownTexts().last(), QString("등록되지 않은 현장 코드입니다: A001 777"));
        // Neither refused close wrote a makam row.
        QVERIFY(!Sql::exists("select 1 from makam where grcd in ('Z999') or code = '777'"));
    }

    void wholeYearFromTheMenu()
    {
        TestDb db;
        fixture::smallOffice();
        RememberedClosingYear().clear();

        answerYear(QString());
        // The second argument picks the book: 0 writes makam, 1 the tax book, as the counts at the
        // end show.
        RunYearClosing(nullptr, 0);
        QCOMPARE(Messages::shownTexts(), QStringList({"마감 작업이 취소되었습니다."}));

        // Not a number: refused before anything is touched.
        Messages::clearShown();
        answerYear("2O03");
        RunYearClosing(nullptr, 0);
        QCOMPARE(Messages::shownTexts(), QStringList({"마감년도를 숫자로 입력하시오."}));
        // Refused input leaves the stored 100.5.
        QCOMPARE(makamMisu("A001", "001", "2003-13"), 100.5);

        // Already closed: Cancel leaves it, OK closes again.
        Messages::clearShown();
        answerYear("2003");
        Messages::queueAnswer(false);
        RunYearClosing(nullptr, 0);
        QCOMPARE(Messages::shownTexts(), QStringList({"2003년도는  이미 마감되었습니다.\n 갱신하시겠습니까?"}));
        QCOMPARE(makamMisu("A001", "001", "2003-13"), 100.5);
        // The typed year is remembered even when the re-close is declined.
        QCOMPARE(RememberedClosingYear(), QString("2003"));

        Messages::clearShown();
        Kit::setModalHook([](QDialog* d) {
            auto* box = qobject_cast<QInputDialog*>(d);
            QCOMPARE(box->textValue(), QString("2003")); // the year typed last time
            box->accept();
        });
        Messages::queueAnswer(true);
        RunYearClosing(nullptr, 0);
        QCOMPARE(Messages::shownTexts(), QStringList({"2003년도는  이미 마감되었습니다.\n 갱신하시겠습니까?",
                                                      "마감이 종료되었습니다."}));
        // Accepting the remembered year and answering yes recomputes the row to 1384.
        QCOMPARE(makamMisu("A001", "001", "2003-13"), 1384.0);

        // The tax book: no question the first time, rows into tax_makam only.
        Messages::clearShown();
        answerYear("2003");
        RunYearClosing(nullptr, 1);
        QCOMPARE(Messages::shownTexts(), QStringList({"마감이 종료되었습니다."}));
        // The tax book is now closed for 2003 while makam keeps its 4 rows.
        QVERIFY(YearClosed(2003, 1));
        QCOMPARE(Sql::scalar("select count(*) from makam").toInt(), 4);
    }
};

QTEST_MAIN(TestClosingWindows)
#include "tst_closing_windows.moc"
