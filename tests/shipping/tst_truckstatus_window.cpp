/*
 * Drives the truck status search window end to end on a test database with the shared office
 * fixture, finding its widgets by object name. Picking a truck searches at once in truck-only
 * mode. Changing tabs only switches the mode, while Enter or the search button runs the customer
 * or site search. The count, sum and average labels follow each result. Messages run scripted, so
 * the date refusal at the end can be read back instead of blocking the test.
 */
#include "ShippingFixture.h"
#include "shipping/ui/TFrm_FindCar.h"
#include "widgets/Field.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace ShippingFixture;

class TestTruckStatusWindow : public QObject {
    Q_OBJECT
private slots:
    // Scripted messages record what the window would show instead of opening boxes, so the shown
    // texts can be compared afterwards.
    void init() { Messages::startScript(); }
    void cleanup() { Messages::stopScript(); }

    void searchesByTruckCustomerAndSite()
    {
        TestDb db;
        office();
        TFrm_FindCar w;
        w.show();
        auto* first = w.findChild<Field*>("Dtp_First");
        auto* last = w.findChild<Field*>("Dtp_Last");
        auto* truck = w.findChild<QComboBox*>("FCar1");
        auto* customer = w.findChild<QLineEdit*>("FCar2");
        auto* site = w.findChild<QLineEdit*>("FCar3");
        auto* tabs = w.findChild<QTabWidget*>("PageControl1");
        auto* count = w.findChild<QLabel*>("lbl_count");
        auto* sum = w.findChild<QLabel*>("lbl_sum");
        auto* average = w.findChild<QLabel*>("lbl_average");
        QVERIFY(first && last && truck && customer && site && tabs && count && sum && average);
        QCOMPARE(first->date(), QDate::currentDate());
        // Three entries with none current, so no search has run before a truck is set below.
        QCOMPARE(truck->count(), 3);
        QCOMPARE(truck->currentText(), QString()); // nothing chosen yet
        QCOMPARE(count->text(), QString("0"));
        QCOMPARE(sum->text(), QString("0.00"));

        // Choosing a truck searches at once (mode 0).
        first->setValue(kDay);
        last->setValue(kNext);
        truck->setCurrentText(kTruck2);
        QCOMPARE(w.mode(), TFrm_FindCar::TruckOnly);
        QCOMPARE(w.grid()->rows()->size(), 4);
        QCOMPARE(w.grid()->rows()->text(3, "v_inout"), QString("시청"));
        QCOMPARE(count->text(), QString("4"));
        // The average is the sum over the count: 24.00 / 4 rows gives 6.00.
        QCOMPARE(sum->text(), QString("24.00"));
        QCOMPARE(average->text(), QString("6.00"));

        // A tab sets its mode without searching; Enter in its field searches.
        tabs->setCurrentIndex(1);
        QCOMPARE(w.mode(), TFrm_FindCar::BySite);
        tabs->setCurrentIndex(0);
        QCOMPARE(w.mode(), TFrm_FindCar::ByCustomer);
        // Switching tabs left the earlier truck result of four rows in place.
        QCOMPARE(w.grid()->rows()->size(), 4);
        customer->setText("대한");
        QTest::keyClick(customer, Qt::Key_Return);
        QCOMPARE(w.grid()->rows()->size(), 1);
        QCOMPARE(count->text(), QString("1"));
        // Emptied and Enter: back to the truck alone.
        customer->clear();
        QTest::keyClick(customer, Qt::Key_Return);
        QCOMPARE(w.mode(), TFrm_FindCar::TruckOnly);
        QCOMPARE(w.grid()->rows()->size(), 4);

        tabs->setCurrentIndex(1);
        QCOMPARE(w.mode(), TFrm_FindCar::BySite);
        site->setText("가산_");
        w.findChild<QPushButton*>("searchbtn")->click();
        QCOMPARE(w.grid()->rows()->size(), 2);

        // The load after midnight shows its own order's customer.
        truck->setCurrentText(kTruck1);
        first->setValue(kNext);
        w.search();
        QCOMPARE(w.grid()->rows()->size(), 1);
        QCOMPARE(w.grid()->rows()->text(0, "v_inout"), QString("대한건설"));

        // An impossible date is refused with a message.
        first->setValue("2024-02-30");
        w.search();
        QCOMPARE(Messages::shownTexts(), QStringList{"날짜를 확인하시오."});
        QCOMPARE(w.grid()->rows()->size(), 1);
    }
};

QTEST_MAIN(TestTruckStatusWindow)
#include "tst_truckstatus_window.moc"
