// The yearly sales-and-deposits window driven as a clerk would: year,
// customer and site by Enter, the two grids and their totals, the spin's
// recompute, the book of the menu item, and 취소.
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/ReceivablesFixture.h"
#include "receivables/ui/Tmastipkum_f.h"
#include "support/TestDb.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace {

// Enters the customer code in hy01 and then the site code in hy03, each followed by Enter.
// Afterwards the window has filled its labels and grids and given focus back to the year spin, as
// fillsRecomputesAndCancels checks.
void choose(Tmastipkum_f& w, const QString& grcd, const QString& code)
{
    auto* hy01 = w.findChild<QLineEdit*>("hy01");
    hy01->setText(grcd);
    QTest::keyClick(hy01, Qt::Key_Return);
    auto* hy03 = w.findChild<QLineEdit*>("hy03");
    hy03->setText(code);
    QTest::keyClick(hy03, Qt::Key_Return);
}

} // namespace

class TestYearlySalesWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Kit::useApplicationFont(); }
    // Every test starts a message script here and stops it in cleanup. fillsRecomputesAndCancels
    // ends by checking through shownTexts that no message was shown.
    void init() { Messages::startScript(); }
    void cleanup()
    {
        Messages::stopScript();
        // taxBookItem switches the session to BookMode 1. Setting it back to 0 keeps that from
        // reaching the next test.
        session().BookMode = 0;
    }

    void fillsRecomputesAndCancels()
    {
        TestDb db;
        fixture::smallOffice();
        // Gives site B001/000 a staff code and name, so the hy05_1 and hy05 labels have values to
        // show once the site is chosen.
        Sql::exec("update r_hyunjang set man_code = '003', man_name = '김영업' where grcd = 'B001' and code = '000'");
        Tmastipkum_f w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.windowTitle(), QString("거래처별 년 판매 및 입금액 현황"));
        auto* yunl = w.findChild<QSpinBox*>("yunl");
        QCOMPARE(yunl->value(), QDate::currentDate().year());
        // The spin opens on the current year. It is set to 2003 before the site is chosen, so the
        // grids fill for the year whose figures the checks below expect.
        yunl->setValue(2003);
        choose(w, "B001", "000");
        QCOMPARE(w.findChild<QLabel*>("hy02")->text(), QString("B001상사"));
        QCOMPARE(w.findChild<QLabel*>("hy05_1")->text(), QString("003"));
        QCOMPARE(w.findChild<QLabel*>("hy05")->text(), QString("김영업"));
        QVERIFY(yunl->hasFocus());
        auto* g1 = w.findChild<DataGrid*>("DBGrid1");
        auto* g2 = w.findChild<DataGrid*>("DBGrid2");
        // Twelve months from the books, then the closing row.
        QCOMPARE(g1->rows()->size(), 13);
        QCOMPARE(g1->rows()->number(2, "misu"), 600.0);
        QCOMPARE(g1->rows()->number(11, "misu"), 580.0);
        // Index 12 is the closing row, marked 13 in its ul column, after the twelve months at
        // indexes 0 to 11.
        QCOMPARE(g1->rows()->text(12, "ul"), QString("13"));
        QCOMPARE(g1->totalText("mast"), QString("150"));
        QCOMPARE(g1->totalText("ipkum"), QString("70"));
        QCOMPARE(g2->rows()->number(4, "hyun"), 70.0);
        QCOMPARE(g2->totalText("hap"), QString("70"));
        QCOMPARE(w.findChild<QLabel*>("hy06")->text(), QString("0"));

        // The spin recomputes: 2004 carries the 2003 closing row in.
        yunl->setValue(2004);
        // For 2004, hy06 shows 580, the misu of the 2003 month-12 row checked above. The grid
        // drops to twelve rows, with no closing row.
        QCOMPARE(w.findChild<QLabel*>("hy06")->text(), QString("580"));
        QCOMPARE(g1->rows()->size(), 12);
        QCOMPARE(g1->rows()->number(0, "misu"), 600.0);

        // Tab 1 is made current first, so the cancel's return to tab 0 can be seen.
        w.findChild<QTabWidget*>()->setCurrentIndex(1);
        w.findChild<QPushButton*>("btn_cancel")->click();
        QCOMPARE(w.findChild<QTabWidget*>()->currentIndex(), 0);
        QCOMPARE(g1->rows()->size(), 0);
        QCOMPARE(g2->rows()->size(), 0);
        QCOMPARE(g1->totalText("mast"), QString("0"));
        QCOMPARE(g2->totalText("lee"), QString("0"));
        for (const char* name : {"hy01", "hy03"})
            QVERIFY(w.findChild<QLineEdit*>(name)->text().isEmpty());
        for (const char* name : {"hy02", "hy04", "hy05", "hy05_1"})
            QVERIFY(w.findChild<QLabel*>(name)->text().isEmpty());
        QCOMPARE(w.findChild<QLabel*>("hy06")->text(), QString("0"));
        QVERIFY(yunl->hasFocus());
        QVERIFY(Messages::shownTexts().isEmpty());
    }

    void taxBookItem()
    {
        TestDb db;
        fixture::smallOffice();
        // BookMode 1 changes the book the figures come from. For A001/001 the grid then has twelve
        // rows, with no closing row.
        session().BookMode = 1;
        Tmastipkum_f w;
        w.show();
        w.findChild<QSpinBox*>("yunl")->setValue(2003);
        choose(w, "A001", "001");
        auto* g1 = w.findChild<DataGrid*>("DBGrid1");
        QCOMPARE(g1->rows()->size(), 12);
        QCOMPARE(g1->rows()->number(2, "mast"), 7.0);
        QCOMPARE(g1->rows()->number(11, "misu"), 1007.0);
        QCOMPARE(w.findChild<DataGrid*>("DBGrid2")->totalText("lee"), QString("0"));
    }
};

QTEST_MAIN(TestYearlySalesWindow)
#include "tst_yearlysales_window.moc"
