/*
 * Exercises the shipment inquiry window TFrm_FindOandS and the time-slot window TF_CUSTLIST1
 * against the shipping fixture's orders and loads. The tests check the date-range listing padded
 * to 50 rows, the range and footer totals, the per-column filters and when they reset, and how the
 * chosen order drives the load grid. They also cover the timed reread that keeps filter and
 * choice, the timer stopping after a failed reread, the spreadsheet export through a replaceable
 * opener, and the child windows caught by the modal hook. cleanup clears the Messages script, the
 * modal hook and the export opener so that no capturing lambda outlives its test.
 */
#include "ShippingFixture.h"
#include "data/Db.h"
#include "data/Session.h"
#include "reports/ui/GridExport.h"
#include "shipping/ui/TF_CUSTLIST1.h"
#include "shipping/ui/TFrm_FindOandS.h"
#include "widgets/Field.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace ShippingFixture;

namespace {

// "date/number" of the listed orders (the empty rows that fill the grid left out).
QString listed(DataGrid* g)
{
    // Only rows with a seq are taken, as the last two characters of ilja, a slash, then seq: ilja
    // ending in "02" with seq "05" gives "02/05". Rows keep grid order and are joined by commas,
    // so a grid with no orders gives an empty string.
    QStringList out;
    for (int i = 0; i < g->rows()->size(); ++i)
        if (!g->rows()->text(i, "seq").isEmpty())
            out << g->rows()->text(i, "ilja").right(2) + "/" + g->rows()->text(i, "seq");
    return out.join(',');
}

} // namespace

class TestInquiryWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { Messages::startScript(); }
    void cleanup()
    {
        Messages::stopScript();
        Kit::setModalHook({});
        GridExport::setOpener({});
    }

    void listsFiltersAndLoads()
    {
        TestDb db;
        office();
        TFrm_FindOandS w;
        w.show();
        auto* first = w.findChild<Field*>("Dtp_First");
        auto* last = w.findChild<Field*>("Dtp_Last");
        auto* planned = w.findChild<QLabel*>("edt_planned");
        auto* shipped = w.findChild<QLabel*>("edt_shipped");
        auto* select = w.findChild<QLabel*>("Pnl_Select");
        auto* tabs = w.findChild<QTabWidget*>("PageControl1");
        QVERIFY(first && last && planned && shipped && select && tabs);
        // "원장" opens the statement window for the ledger statement of the sales book.
        QString opened;
        Kit::setModalHook([&](QDialog* d) {
            // The dialog's name plus the session's ReportKind and BookMode at the moment it opens
            // records which report and book were asked for: "Tgareprint_f" with 3 and 0.
            opened = d->objectName() + QString::number(session().ReportKind) + QString::number(session().BookMode);
            d->reject();
        });
        w.findChild<QPushButton*>("btn_ledger")->click();
        // Cleared at once so that this lambda does not handle the test's later dialogs.
        Kit::setModalHook({});
        QCOMPARE(opened, QString("Tgareprint_f30"));
        // The reread timer runs every 60,000 ms from the time the window opens.
        QCOMPARE(w.timer()->interval(), 60000);
        QVERIFY(w.timer()->isActive());

        // Today has no orders: 50 empty rows and zero totals.
        QCOMPARE(first->date(), QDate::currentDate());
        // The grid always has 50 rows; listed() ignores the empty ones.
        QCOMPARE(w.orderGrid()->rows()->size(), 50);
        QCOMPARE(listed(w.orderGrid()), QString());
        QCOMPARE(planned->text(), QString("0.00"));

        first->setValue(kDay);
        last->setValue(kNext);
        w.findChild<QPushButton*>("btn_all")->click();
        // Six orders over the two days, in the window's listing order rather than by day and
        // number.
        QCOMPARE(listed(w.orderGrid()), QString("02/02,03/05,02/03,02/04,02/05,02/01"));
        QCOMPARE(w.orderGrid()->rows()->size(), 50);
        QCOMPARE(w.orderGrid()->rows()->text(5, "gubun"), QString("마감"));
        QCOMPARE(planned->text(), QString("126.00")); // order 06 (no customer) counts in the range
        QCOMPARE(shipped->text(), QString("84.00"));
        // The footer sums only the listed rows, so it is below the range's planned total.
        QCOMPARE(w.orderGrid()->totalText("order_m3"), QString("108.00"));
        QCOMPARE(w.findChild<QComboBox*>("Cbo1")->count(), 4);

        // The first order is chosen; moving to the night order shows its loads, latest first.
        QCOMPARE(select->text(), QString("수주코드 : 02     날짜 : 2024-05-02를 선택"));
        QCOMPARE(w.loadGrid()->rows()->size(), 2);
        w.orderGrid()->setCurrentRecord(4);
        QCOMPARE(select->text(), QString("수주코드 : 05     날짜 : 2024-05-02를 선택"));
        QCOMPARE(w.loadGrid()->rows()->size(), 3);
        // Loads are latest first, so the night order's 00:50 load heads the list.
        QCOMPARE(w.loadGrid()->rows()->text(0, "o_otime"), QString("00:50:00"));
        // Choosing an empty padding row clears both the label and the load grid.
        w.orderGrid()->setCurrentRecord(20); // an empty row
        QCOMPARE(select->text(), QString());
        QCOMPARE(w.loadGrid()->rows()->size(), 0);

        // Customer: contains, on Enter; the range totals stay.
        tabs->setCurrentIndex(1);
        auto* customer = w.findChild<QComboBox*>("Cbo1");
        customer->setEditText("대한");
        // The customer filter applies on Enter and keeps every order whose name contains the text.
        QTest::keyClick(customer->lineEdit(), Qt::Key_Return);
        QCOMPARE(w.filter(), ShipmentInquiry::Filter::Customer);
        QCOMPARE(listed(w.orderGrid()), QString("02/04,02/01,02/05"));
        // planned stays the range total, while the footer follows the filter.
        QCOMPARE(planned->text(), QString("126.00"));
        QCOMPARE(w.orderGrid()->totalText("order_m3"), QString("54.00"));
        // An empty box filters nothing further.
        customer->setEditText("");
        QTest::keyClick(customer->lineEdit(), Qt::Key_Return);
        QCOMPARE(listed(w.orderGrid()), QString("02/04,02/01,02/05"));

        // The number filters as it is typed; the spec shows its name.
        w.findChild<QComboBox*>("Cbo0")->setEditText("05");
        QCOMPARE(listed(w.orderGrid()), QString("02/05,03/05"));
        auto* spec = w.findChild<QComboBox*>("Cbo3");
        spec->setEditText("1001");
        // Enter on spec code 1001 shows its standard in edt_standard and switches the filter to
        // Spec.
        QTest::keyClick(spec->lineEdit(), Qt::Key_Return);
        QCOMPARE(w.findChild<QLabel*>("edt_standard")->text(), QString("25-21-120"));
        QCOMPARE(w.filter(), ShipmentInquiry::Filter::Spec);

        // The next day: both dates move, the filter goes.
        first->setValue(kDay);
        last->setValue(kDay);
        // btn_next moves both dates one day forward, from kDay to kNext, clears the filter and
        // lists again.
        w.findChild<QPushButton*>("btn_next")->click();
        QCOMPARE(first->value(), kNext);
        QCOMPARE(w.filter(), ShipmentInquiry::Filter::None);
        QCOMPARE(listed(w.orderGrid()), QString("03/05"));
    }

    void rereadKeepsFilterAndChoice()
    {
        TestDb db;
        office();
        TFrm_FindOandS w;
        w.show();
        w.findChild<Field*>("Dtp_First")->setValue(kDay);
        w.findChild<Field*>("Dtp_Last")->setValue(kDay);
        // reloadAll lists the range without a click on btn_all.
        w.reloadAll();
        w.findChild<QComboBox*>("Cbo2")->setEditText("역삼");
        QTest::keyClick(w.findChild<QComboBox*>("Cbo2")->lineEdit(), Qt::Key_Return);
        QCOMPARE(listed(w.orderGrid()), QString("02/01,02/05"));
        w.orderGrid()->setCurrentRecord(1);

        // The plant ships another load of the chosen order and a new order arrives.
        load(kDay, "05", kTruck2, kNext, "01:10:00", 6, "", "004");
        order(kDay, "07", "A001", "대한건설", "001", "역삼현장", 12, "YES", "06:00");
        Sql::exec("update r_suju set v_outorder = 18 where ilja = ? and seq = '05'", {kDay});
        w.refresh();
        // The site filter, current record 1 (order 05), its four loads with the new 01:10 load
        // first, and the Cbo2 text all survive the reread.
        QCOMPARE(w.filter(), ShipmentInquiry::Filter::Site);
        QCOMPARE(listed(w.orderGrid()), QString("02/01,02/05,02/07"));
        QCOMPARE(w.orderGrid()->currentRecord(), 1);
        QCOMPARE(w.loadGrid()->rows()->size(), 4);
        QCOMPARE(w.loadGrid()->rows()->text(0, "o_otime"), QString("01:10:00"));
        QCOMPARE(w.findChild<QLabel*>("edt_planned")->text(), QString("126.00"));
        QCOMPARE(w.findChild<QComboBox*>("Cbo2")->currentText(), QString("역삼"));

        // A reread that fails says so once and stops; a reload by hand starts again.
        const QString path = db.path();
        // Closing the database makes the next reread fail.
        Db::close();
        w.refresh();
        // Exactly one message, and the timer is stopped, so the failure is not reported again.
        QCOMPARE(Messages::shown().size(), 1);
        QVERIFY(Messages::shownTexts().first().startsWith("출하 내역을 다시 읽지 못했습니다."));
        QVERIFY(!w.timer()->isActive());
        DbSettings s;
        s.database = path;
        Db::open(s);
        // btn_all restarts the timer on the database reopened at the same path, and adds no
        // message.
        w.findChild<QPushButton*>("btn_all")->click();
        QVERIFY(w.timer()->isActive());
        QCOMPARE(Messages::shown().size(), 1);
    }

    void exportsTheListedOrders()
    {
        TestDb db;
        office();
        QString written;
        // The opener records the written path and returns true as a successful open.
        GridExport::setOpener([&](const QString& path) {
            written = path;
            return true;
        });
        TFrm_FindOandS w;
        w.show();
        w.findChild<Field*>("Dtp_First")->setValue(kDay);
        w.findChild<Field*>("Dtp_Last")->setValue(kDay);
        w.reloadAll();
        w.findChild<QPushButton*>("btn_excel")->click();
        // The exported file must exist and have content; it is removed afterwards.
        QVERIFY(QFileInfo(written).size() > 0);
        QFile::remove(written);

        // The site button opens the site window; the time-slot button its window.
        QStringList opened;
        Kit::setModalHook([&](QDialog* d) {
            opened << d->objectName();
            d->reject();
        });
        w.findChild<QPushButton*>("btn_site")->click();
        w.findChild<QPushButton*>("btn_timeslot")->click();
        // The site window, then the time-slot window, in click order.
        QCOMPARE(opened, (QStringList{"THYUNJANG_F", "TF_CUSTLIST1"}));
    }

    void timeSlotWindow()
    {
        TestDb db;
        office();
        TF_CUSTLIST1 w;
        w.show();
        auto* day = w.findChild<Field*>("first_date");
        QCOMPARE(day->date(), QDate::currentDate());
        QCOMPARE(w.grid()->rows()->size(), 0);
        day->setValue(kDay);
        // Enter on the day loads the grid: 10 rows, the first dated kNext.
        QTest::keyClick(day, Qt::Key_Return);
        QCOMPARE(w.grid()->rows()->size(), 10);
        QCOMPARE(w.grid()->rows()->text(0, "o_date"), kNext);
        // Without the returned load; the load marked NULL counts.
        QCOMPARE(w.findChild<QLabel*>("lbl_shipped")->text(), QString("51.00"));
        // Ten rows are listed but nine loads are counted, the returned load left out.
        QCOMPARE(w.findChild<QLabel*>("lbl_loads")->text(), QString("9"));

        QStringList previews;
        Kit::setModalHook([&](QDialog* d) {
            previews << d->windowTitle();
            d->reject();
        });
        w.findChild<QPushButton*>("previewbtn")->click();
        QCOMPARE(previews.size(), 1);
        // One preview dialog and no message.
        QVERIFY(Messages::shown().isEmpty());
    }
};

QTEST_MAIN(TestInquiryWindow)
#include "tst_inquiry_window.moc"
