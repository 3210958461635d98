/*
 * Drives the two haulage-fee windows through their widgets against a fresh test database built by
 * the shipping fixture. The first test takes Tcar_carry_f from date entry, through moving trucks
 * between its two grids and typing a day rate, to the closing. It captures the fee-list dialog
 * through Kit's modal hook, then checks the stored carprice rows, the message texts, the re-run
 * question and a run that stops. The second test seeds fees with HaulageClosing::run and drives
 * Tcarry_list_f through search, edit, add, cancel and delete. The Messages script starts in init,
 * and both it and the modal hook are reset in cleanup, so each test starts with no queued answers
 * or dialog interceptor.
 */
#include "ShippingFixture.h"
#include "shipping/HaulageFees.h"
#include "shipping/ui/Tcar_carry_f.h"
#include "shipping/ui/Tcarry_list_f.h"
#include "widgets/Field.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace ShippingFixture;

namespace {

// Collects the car_num text of every grid row in order, summary rows included, so one comparison
// checks both which trucks are listed and in what order.
QStringList cars(const DataGrid* g)
{
    QStringList out;
    for (int r = 0; r < g->rows()->size(); ++r)
        out << g->rows()->text(r, "car_num");
    return out;
}

// Types into the current cell of an editable grid and presses Enter.
void typeCell(DataGrid* g, const QString& text)
{
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Delete); // opens nothing; the editor opens on the first character
    QTest::keyClicks(g, text.left(1));
    // The editor is found through application focus, so the grid must have opened one on the first
    // character; a failing QVERIFY returns only from this helper, and the calling test carries on
    // with the failure recorded.
    QWidget* editor = QApplication::focusWidget();
    auto* edit = qobject_cast<QLineEdit*>(editor);
    QVERIFY(edit);
    // Replacing the whole text overwrites the first character already typed, so it is not doubled.
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Counts every carprice row, the table both the closing and the fee list's save and delete change.
qint64 feeRows() { return Sql::scalar("select count(*) from carprice").toLongLong(); }

} // namespace

class TestHaulageWindows : public QObject {
    Q_OBJECT
private slots:
    // Starts the Messages script so that shown texts are recorded and queueAnswer can supply the
    // replies to questions.
    void init() { Messages::startScript(); }
    void cleanup()
    {
        // The hook is cleared first so that a lambda capturing the finished test's locals cannot
        // be called by a later dialog.
        Kit::setModalHook({});
        Messages::stopScript();
    }

    void closingMovesTrucksAndShowsTheFeeList()
    {
        TestDb db;
        office();
        Tcar_carry_f w;
        w.show();
        QApplication::setActiveWindow(&w);
        // The window must be active for the key clicks and for the focus check after the rate
        // entry.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* from = w.findChild<Field*>("DateEdit1");
        auto* to = w.findChild<Field*>("DateEdit2");
        auto* left = w.findChild<DataGrid*>("gridhord1");
        auto* right = w.findChild<DataGrid*>("gridhord2");
        auto* rates = w.findChild<QTableWidget*>("carry_grid");
        QVERIFY(from && to && left && right && rates);
        // Both dates start at today.
        QCOMPARE(from->date(), QDate::currentDate());
        QCOMPARE(left->rows()->size(), 0); // no loads today

        // The day-rate grid: one column per truck class.
        QCOMPARE(rates->columnCount(), 3);
        QCOMPARE(rates->item(0, 0)->text(), QString("일당운반비"));
        QCOMPARE(rates->item(0, 1)->text(), QString("6루베"));
        QCOMPARE(rates->item(0, 2)->text(), QString("8루베"));

        // Enter on each date reloads the left grid; after both, it lists the range kDay to kNext.
        from->setValue(kDay);
        QTest::keyClick(from, Qt::Key_Return);
        to->setValue(kNext);
        QTest::keyClick(to, Qt::Key_Return);
        QCOMPARE(cars(left), (QStringList{kTruck1, kTruck2, kDayTruck}));
        QCOMPARE(left->rows()->number(0, "cont"), 4.0);
        QCOMPARE(left->rows()->number(1, "ton"), 24.0); // the returned load counts

        // Moves: single, selected (none, then two), all.
        left->setCurrentRecord(2);
        w.findChild<QPushButton*>("btnOneRight")->click();
        QCOMPARE(cars(right), QStringList{kDayTruck});
        // With no selection, btnSelectedRight moves nothing, so the left grid keeps both distance
        // trucks.
        left->clearSelection();
        w.findChild<QPushButton*>("btnSelectedRight")->click();
        QCOMPARE(cars(left), (QStringList{kTruck1, kTruck2}));
        left->selectAll();
        w.findChild<QPushButton*>("btnSelectedRight")->click();
        // Moved trucks are appended after the one already on the right.
        QCOMPARE(cars(right), (QStringList{kDayTruck, kTruck1, kTruck2}));
        QCOMPARE(left->rows()->size(), 0);
        // btnAllLeft returns every truck, keeping the day truck first.
        w.findChild<QPushButton*>("btnAllLeft")->click();
        QCOMPARE(cars(left), (QStringList{kDayTruck, kTruck1, kTruck2}));
        // Setting a current record on the now-empty right grid adds nothing to it.
        right->setCurrentRecord(0);
        QCOMPARE(right->rows()->size(), 0);
        left->setCurrentRecord(0);
        w.findChild<QPushButton*>("btnOneRight")->click();
        QCOMPARE(cars(right), QStringList{kDayTruck});
        // The day truck shows 3 in cont, and it has three rows in the fee list after the closing.
        QCOMPARE(right->rows()->number(0, "cont"), 3.0);

        // The amount of 8루베, typed and Entered: the focus moves to the closing button.
        rates->setFocus();
        // Row 0 holds the captions, so row 1, column 2 is the 8루베 amount cell.
        rates->setCurrentCell(1, 2);
        rates->editItem(rates->item(1, 2));
        auto* editor = rates->findChild<QLineEdit*>("carry_grid_editor");
        QVERIFY(editor);
        editor->setText("100,000");
        QTest::keyClick(editor, Qt::Key_Return);
        // The cell keeps the thousands separator as typed.
        QCOMPARE(rates->item(1, 2)->text(), QString("100,000"));
        QCOMPARE(QApplication::focusWidget(), w.findChild<QPushButton*>("btnClosing"));

        // The closing: the fee list opens with the run's rows; zero fees are named.
        QStringList listed;
        QColor totalColour;
        // The hook runs when the modal fee list opens; it reads the grid named gridhord and then
        // rejects the dialog so that click() returns.
        Kit::setModalHook([&](QDialog* d) {
            auto* grid = d->findChild<DataGrid*>("gridhord");
            if (grid) {
                listed = cars(grid);
                // The colour comes from the index that indexOf gives for row 4 and car_num; in the
                // expected list, row 4 is the first "합계".
                totalColour = grid->rows()->data(grid->rows()->indexOf(4, "car_num"), Qt::BackgroundRole).value<QColor>();
            }
            d->reject();
        });
        w.findChild<QPushButton*>("btnClosing")->click();
        // Fifteen rows: four loads for each distance truck and three for the day truck, each group
        // closed by "합계", with "총 합 계" last.
        QCOMPARE(listed, (QStringList{kTruck1, kTruck1, kTruck1, kTruck1, "합계", kTruck2, kTruck2, kTruck2, kTruck2,
                                      "합계", kDayTruck, kDayTruck, kDayTruck, "합계", "총 합 계"}));
        QCOMPARE(totalColour, QColor(192, 192, 192));
        // 11 = 4 + 4 + 3 load rows; the summary rows are not stored.
        QCOMPARE(feeRows(), 11);
        // The day rate of 100,000 is split over the day truck's three rows. 100,000 / 3 leaves a
        // remainder of 1, which falls on the first row in ilja, seq order: 33,334 + 33,333 +
        // 33,333 = 100,000.
        QCOMPARE(Sql::select("select il_danga from carprice where car_num_1 = ? order by ilja, seq", {kDayTruck})
                     .data,
                 (QList<QVariantList>{{33334.0}, {33333.0}, {33333.0}}));
        // A single message covers the whole run and names the two zero-fee loads; one of them has
        // no distance price at distance 37.
        QCOMPARE(Messages::shownTexts().size(), 1);
        QVERIFY(Messages::shownTexts().at(0).contains("운반비가 0원인 출하 2건"));
        QVERIFY(Messages::shownTexts().at(0).contains("82-1234-2: 거리단가 없음 (거리 37)"));

        // Again: asked; Cancel keeps the first result, OK replaces it (day truck back to distance).
        Messages::clearShown();
        // false answers the re-run question with Cancel.
        Messages::queueAnswer(false);
        listed.clear();
        w.findChild<QPushButton*>("btnClosing")->click();
        QCOMPARE(Messages::shownTexts(), QStringList{"갱신하시겠습니까?"});
        QVERIFY(listed.isEmpty());
        // The three day-rate rows of the first run remain, so nothing was replaced.
        QCOMPARE(Sql::scalar("select count(*) from carprice where ildang = 1").toInt(), 3);
        // A date accepted again: every truck back in the left list.
        QTest::keyClick(to, Qt::Key_Return);
        QCOMPARE(right->rows()->size(), 0);
        QCOMPARE(left->rows()->size(), 3);
        Messages::queueAnswer(true);
        w.findChild<QPushButton*>("btnClosing")->click();
        // With no truck on the right, the re-run stores the same 11 rows, none of them by day
        // rate.
        QCOMPARE(feeRows(), 11);
        QCOMPARE(Sql::scalar("select count(*) from carprice where ildang = 1").toInt(), 0);

        // A load whose order is missing stops the run: nothing replaced, no list.
        load(kDay, "09", kTruck1, kDay, "15:00:00", 6, "");
        Messages::clearShown();
        listed.clear();
        QTest::keyClick(to, Qt::Key_Return);
        w.findChild<QPushButton*>("btnClosing")->click();
        QVERIFY(listed.isEmpty());
        QCOMPARE(feeRows(), 11);
        // The last message must name load 09; on failure, every shown text is printed joined by
        // '|'.
        QVERIFY2(!Messages::shownTexts().isEmpty() && Messages::shownTexts().last().contains("09"),
                 qPrintable(Messages::shownTexts().join('|')));
    }

    void feeListSearchesAndEdits()
    {
        TestDb db;
        office();
        HaulageClosing::Options o;
        o.from = kDay;
        o.to = kNext;
        o.distanceTrucks = {kTruck1, kTruck2, kDayTruck};
        // The closing runs directly with all three trucks paid by distance, and its confirm
        // callback always answers yes.
        HaulageClosing::run(o, [] { return true; });

        Tcarry_list_f w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* grid = w.findChild<DataGrid*>("gridhord");
        auto* add = w.findChild<QPushButton*>("btnAdd");
        auto* change = w.findChild<QPushButton*>("btnChange");
        auto* remove = w.findChild<QPushButton*>("btnDelete");
        auto* save = w.findChild<QPushButton*>("btnSave");
        QVERIFY(grid && add && change && remove && save);
        // Before any search, only btnSearch is enabled.
        QVERIFY(!add->isEnabled() && !change->isEnabled() && !remove->isEnabled() && !save->isEnabled());
        QVERIFY(w.findChild<QPushButton*>("btnSearch")->isEnabled());

        // All trucks: two trucks with the same middle digits keep their own totals.
        w.findChild<QPushButton*>("btnSearch")->click();
        auto* hy01 = w.findChild<Field*>("hy01");
        auto* hy02 = w.findChild<Field*>("hy02");
        auto* truck = w.findChild<QComboBox*>("edt_carnum");
        QCOMPARE(hy01->date(), QDate::currentDate());
        QCOMPARE(truck->count(), 3);
        hy01->setValue(kDay);
        hy02->setValue(kNext);
        w.findChild<QPushButton*>("btnOk")->click();
        // One "합계" per truck: the two trucks with the same middle digits are not merged.
        QCOMPARE(cars(grid).count("합계"), 3);
        // Editing buttons stay off unless a single truck was searched.
        QVERIFY(!add->isEnabled()); // not one truck

        // One truck: its loads, "합계", "총 합 계"; editing enabled.
        w.findChild<QPushButton*>("btnSearch")->click();
        hy01->setValue(kDay);
        hy02->setValue(kNext);
        truck->setCurrentText(kTruck1);
        QTest::keyClick(truck, Qt::Key_Return); // Enter on the truck searches
        QCOMPARE(cars(grid), (QStringList{kTruck1, kTruck1, kTruck1, kTruck1, "합계", "총 합 계"}));
        QVERIFY(add->isEnabled() && change->isEnabled() && remove->isEnabled());

        // Summary rows refuse every edit.
        grid->setCurrentRecord(4);
        change->click();
        remove->click();
        add->click();
        QCOMPARE(Messages::shownTexts(), (QStringList{"<<<합계 부분이나 총합계 부분은 수정이 안됨>>>",
                                                      "<<<합계 부분이나 총합계 부분은 삭제가 안됨>>>",
                                                      "<<<합계 부분이나 총합계 부분에서는 등록이 안됨>>>"}));
        Messages::clearShown();

        // An extra amount of 5,000 on the load paid 52,000 by distance.
        grid->setCurrentRecord(0);
        const QString seq = grid->rows()->text(0, "seq");
        QCOMPARE(grid->rows()->number(0, "carry_kum"), 52000.0);
        // Change first warns that the date, number and truck cannot be changed, then enters
        // editing: save on, add off.
        change->click();
        QCOMPARE(Messages::shownTexts(), QStringList{"<<<일자, 순번, 차량번호는 수정이 안됨>>>"});
        QVERIFY(save->isEnabled() && !add->isEnabled());
        grid->setCurrentRecord(0, "add_kum");
        typeCell(grid, "5000");
        // carry_kum follows add_kum at once: 52,000 + 5,000 = 57,000.
        QCOMPARE(grid->rows()->number(0, "carry_kum"), 57000.0);
        save->click();
        QCOMPARE(Sql::scalar("select add_kum from carprice where ilja = ? and seq = ?", {kDay, seq}).toDouble(), 5000.0);
        QCOMPARE(Sql::scalar("select carry_kum from carprice where ilja = ? and seq = ?", {kDay, seq}).toDouble(),
                 57000.0);
        QVERIFY(!save->isEnabled() && add->isEnabled());
        // The save searches again, and the "합계" row at index 4 sums the truck's extra amounts to
        // 5,000.
        QCOMPARE(grid->rows()->number(4, "add_kum"), 5000.0); // searched again: the truck's total

        // Adding: the next number of the day, the fee by the distance price.
        const int before = int(feeRows());
        grid->setCurrentRecord(0);
        // Add puts a new row at index 0 for the searched truck, with the cursor on ilja.
        add->click();
        QCOMPARE(grid->rows()->text(0, "car_num"), kTruck1);
        QCOMPARE(grid->currentField(), QString("ilja"));
        // An impossible date is refused with a message, and the cell can be typed again.
        typeCell(grid, "2024-02-30"); // no such day
        QCOMPARE(Messages::shownTexts().last(), QString("일자를 확인하시오."));
        typeCell(grid, kDay);
        // The number given is the day's next one, 9.
        QCOMPARE(grid->rows()->text(0, "seq"), QString("9"));
        grid->setCurrentRecord(0, "ton_dist");
        // Distance 12 looks up a ton_danga of 52,000; with no extra amount, carry_kum equals it.
        typeCell(grid, "12");
        QCOMPARE(grid->rows()->number(0, "ton_danga"), 52000.0);
        QCOMPARE(grid->rows()->number(0, "carry_kum"), 52000.0);
        save->click();
        QCOMPARE(int(feeRows()), before + 1);
        // The new row is stored under car_num "1234".
        QCOMPARE(Sql::scalar("select car_num from carprice where ilja = ? and seq = '9'", {kDay}).toString(),
                 QString("1234"));

        // Cancel of an add leaves nothing.
        add->click();
        w.findChild<QPushButton*>("btnCancel")->click();
        QCOMPARE(int(feeRows()), before + 1);
        // No blank truck row is left in the grid after the cancel.
        QVERIFY(!cars(grid).contains(QString()));

        // Deleting asks; the row stays listed until the next search.
        grid->setCurrentRecord(0);
        const QString gone = grid->rows()->text(0, "seq");
        const int shownRows = grid->rows()->size();
        Messages::clearShown();
        Messages::queueAnswer(true);
        // After the yes answer the stored row is deleted, but the grid keeps its rows until the
        // next search.
        remove->click();
        QCOMPARE(Messages::shownTexts(), QStringList{"삭제하겠습니까?"});
        QCOMPARE(int(feeRows()), before);
        // ilja is read from row 0, which is still listed.
        QVERIFY(!Sql::exists("select 1 from carprice where ilja = ? and seq = ?", {grid->rows()->text(0, "ilja"), gone}));
        QCOMPARE(grid->rows()->size(), shownRows);
    }
};

QTEST_MAIN(TestHaulageWindows)
#include "tst_haulage_windows.moc"
