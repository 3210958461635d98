/*
 * Drives the shipping closing window, Tiljaprint_f, through its password panel, with message boxes
 * answered from a script, and checks what each attempt shows and what it leaves in r_mast. init
 * and cleanup wrap each test in Messages::startScript and stopScript; shownTexts, clearShown and
 * queueAnswer work against that script. The first test uses one window for a wrong password, a
 * declined replacement, an accepted replacement and an approved day, in that order. The second
 * test checks that ReportKind 9 leaves the OK button disabled.
 */
#include "data/Session.h"
#include "data/Sql.h"
#include "shipping/ui/Tiljaprint_f.h"
#include "support/TestDb.h"
#include "widgets/Field.h"
#include "widgets/Messages.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kDay = QStringLiteral("2024-05-02");

// Adds one r_suju order on kDay with the given seq and shipped amount in v_outorder; every other
// column is fixed.
void order(const QString& seq, double shipped)
{
    insertRow("r_suju", {{"ilja", kDay}, {"seq", seq}, {"grcd", "A001"}, {"code", "001"}, {"remi_code", "1001"},
                         {"order_m3", 10.0}, {"danga", 60000.0}, {"vat", "V"}, {"v_outorder", shipped}});
}

} // namespace

class TestClosingWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { Messages::startScript(); }
    void cleanup() { Messages::stopScript(); }

    void closesTheDayWithThePassword()
    {
        TestDb db;
        insertRow("youngup", {{"code", "589"}, {"pass", "589"}});
        order("01", 6);
        order("02", 0);
        // This existing r_mast row makes the closing ask before it replaces anything.
        insertRow("r_mast", {{"ilja", kDay}, {"seq", "55"}, {"m3", 1.0}});
        // ReportKind is read when the window is built, so it is set before construction; the
        // second test shows that 9 disables OK.
        session().ReportKind = 2;
        Tiljaprint_f w;
        w.show();
        QCOMPARE(w.windowTitle(), QString("출하 마감"));
        auto* day = w.findChild<Field*>("hy01");
        auto* pan = w.findChild<QFrame*>("pass_pan");
        auto* pass = w.findChild<QLineEdit*>("pass_edit");
        QVERIFY(day && pan && pass);
        // The password panel only appears once OK is clicked.
        QVERIFY(pan->isHidden());
        day->setValue(kDay);

        // A wrong password: panel hidden, message, nothing written.
        w.findChild<QPushButton*>("okbtn")->click();
        QVERIFY(pan->isVisible());
        // "58" is only a prefix of the stored password "589", so it must be refused.
        QTest::keyClicks(pass, "58");
        QTest::keyClick(pass, Qt::Key_Return);
        QVERIFY(pan->isHidden());
        QCOMPARE(Messages::shownTexts(), QStringList{"암호가 틀렸습니다."});
        // Still 1: only the prepared row 55 exists, so the wrong password wrote nothing.
        QCOMPARE(Sql::scalar("select count(*) from r_mast").toInt(), 1);

        // The right one: the question about the existing rows, Cancel keeps them.
        Messages::clearShown();
        w.findChild<QPushButton*>("okbtn")->click();
        // The field is empty again after the failed attempt, so the typed text does not build up
        // across tries.
        QVERIFY(pass->text().isEmpty());
        QTest::keyClicks(pass, "589");
        // The queued false answers the coming replacement question with Cancel.
        Messages::queueAnswer(false);
        QTest::keyClick(pass, Qt::Key_Return);
        QCOMPARE(Messages::shownTexts(), QStringList{"자료가 이미 존재합니다.\n 갱신하시겠습니까?"});
        QCOMPARE(Sql::scalar("select count(*) from r_mast").toInt(), 1);

        w.findChild<QPushButton*>("okbtn")->click();
        QTest::keyClicks(pass, "589");
        Messages::queueAnswer(true);
        QTest::keyClick(pass, Qt::Key_Return);
        // Row 55 plus one row for order 01; order 02 shipped 0 and gets no row.
        QCOMPARE(Sql::scalar("select count(*) from r_mast").toInt(), 2);
        // m3 takes the order's shipped amount, 6.
        QCOMPARE(Sql::scalar("select m3 from r_mast where seq = '01'").toDouble(), 6.0);

        // Once approved, only the approval message.
        Sql::exec("update r_mast set okno = '결재'");
        Messages::clearShown();
        w.findChild<QPushButton*>("okbtn")->click();
        // Any text will do: on an approved day only the approval message appears, with no password
        // message.
        QTest::keyClicks(pass, "x");
        QTest::keyClick(pass, Qt::Key_Return);
        QCOMPARE(Messages::shownTexts(), QStringList{"결재가 완료된 자료입니다. 사장님 결재요망"});
    }

    void unknownKindsOfferNoOk()
    {
        session().ReportKind = 9;
        Tiljaprint_f w;
        QVERIFY(!w.findChild<QPushButton*>("okbtn")->isEnabled());
        // With OK disabled, the label holds some explanation for the user.
        QVERIFY(!w.findChild<QLabel*>("result_label")->text().isEmpty());
    }
};

QTEST_MAIN(TestClosingWindow)
#include "tst_closing_window.moc"
