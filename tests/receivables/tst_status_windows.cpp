/*
 * GUI tests of the overall receivables status window (Thyun_misukum_f) and the per-holder ledger
 * window (Twonjang_f). Both read the figures that SiteStatistics::run stores for statsFixture::D.
 * init scripts the message boxes so they record their texts instead of blocking, and sets level Q.
 * cleanup clears the modal hook and export opener so they do not leak into the next test. The
 * status window lists, sorts, recomputes for a new day and, on double-click, opens the ledger
 * through the modal hook. The ledger's figures are checked against BalanceAtDay.
 */
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/Balance.h"
#include "receivables/CustomerStatus.h"
#include "receivables/SiteStatistics.h"
#include "receivables/StatisticsFixture.h"
#include "receivables/ui/Thyun_misukum_f.h"
#include "receivables/ui/Twonjang_f.h"
#include "reports/ui/GridExport.h"
#include "widgets/BarChart.h"
#include "widgets/Field.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/NumberMask.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives "grcd code" for each row in display order, so sorting and filtering can be compared as one
// list.
QStringList holders(const DataGrid* g)
{
    QStringList out;
    for (int r = 0; r < g->rows()->size(); ++r)
        out << g->rows()->text(r, "grcd") + ' ' + g->rows()->text(r, "code");
    return out;
}

QString label(QWidget* w, const char* name)
{
    auto* l = w->findChild<QLabel*>(name);
    // A missing label yields a marker text naming it, so the comparison fails with that name
    // instead of dereferencing null.
    return l ? l->text() : QStringLiteral("<missing %1>").arg(name);
}

// The background the grid paints for a record's first cell.
QColor rowColor(const DataGrid* g, int record)
{
    return g->rows()->data(g->rows()->indexOf(record, "grcd"), Qt::BackgroundRole).value<QColor>();
}

// Clicks the cell centre once and then double-clicks it, the way a user would.
void doubleClickRecord(DataGrid* g, int record, const QString& field)
{
    const QModelIndex index = g->rows()->indexOf(record, field);
    const QPoint at = g->visualRect(index).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
}

// Clicks an Excel button; true when a workbook was written and handed to the opener.
bool exportWrites(QPushButton* button)
{
    // The workbook goes into a temporary directory through VARER_EXPORT_DIR, and the opener is
    // replaced so the path is captured instead of launched. QFile::exists runs in the return
    // expression, before the directory's destructor deletes the file.
    QTemporaryDir dir;
    qputenv("VARER_EXPORT_DIR", dir.path().toUtf8());
    QString written;
    GridExport::setOpener([&](const QString& p) {
        written = p;
        return true;
    });
    button->click();
    // Restored right after the click so later exports in the same test use the normal directory
    // and opener.
    qunsetenv("VARER_EXPORT_DIR");
    GridExport::setOpener({});
    return !written.isEmpty() && QFile::exists(written);
}

// The ilja column holds both the dates and the row captions, such as the carried row and the
// monthly and cumulative totals.
QStringList firstCells(const DataGrid* g)
{
    QStringList out;
    for (int r = 0; r < g->rows()->size(); ++r)
        out << g->rows()->text(r, "ilja");
    return out;
}

// Checks the ledger the overall status opened for A001 001 at the fixture's day.
void checkLedger(Twonjang_f* l)
{
    QCOMPARE(l->windowTitle(), QString("A001상사 [A001001현장] 2024-02-05 현재"));
    QCOMPARE(label(l, "wNL_value"), FormatNumber(BalanceAtDay("A001", "001", statsFixture::D), "#,##0"));
    QCOMPARE(label(l, "wNL_value"), QString("830,000"));
    // The two balances differ by 250,000 (1,080,000 - 830,000), which is the lab_mido figure, the
    // note not yet due.
    QCOMPARE(label(l, "wNumL_value1"), QString("1,080,000"));
    QCOMPARE(label(l, "grcd_status"), QString("불량"));
    QCOMPARE(label(l, "lab_mido"), QString("250,000"));
    QCOMPARE(label(l, "oemae_misu"), QString("830,000"));
    DataGrid* g = l->ledgerGrid();
    const QStringList rows = firstCells(g);
    // The ledger opens with the carried row and ends with the month and cumulative totals; entries
    // dated after the day are left out.
    QCOMPARE(rows.first(), QString("이월미수"));
    QCOMPARE(rows.mid(rows.size() - 2), QStringList({"월계", "누계"}));
    QVERIFY(!rows.contains("2024-02-10")); // after the day
    QCOMPARE(g->rows()->number(g->rows()->size() - 1, "misu"), 830000.0);
    QCOMPARE(g->rows()->data(g->rows()->indexOf(g->rows()->size() - 1, "ilja"), Qt::BackgroundRole)
                 .value<QColor>(),
             QColor(Qt::green));
    QCOMPARE(g->rows()->data(g->rows()->indexOf(g->rows()->size() - 2, "ilja"), Qt::BackgroundRole)
                 .value<QColor>(),
             QColor(Qt::cyan));

    // A message box brings the window back: nothing is read twice.
    const int size = g->rows()->size();
    // A message box hides and reshows the window; the unchanged row count shows that showing the
    // window again does not reload the ledger.
    Messages::info(l, "확인");
    l->hide();
    l->show();
    QCOMPARE(g->rows()->size(), size);

    // The staff history, then the spec summary with its chart.
    l->pages()->setCurrentIndex(1);
    // Two staff rows: the earlier staff member from hyun_damdang, then the one now set on the site
    // in r_hyunjang.
    QCOMPARE(l->staffGrid()->rows()->size(), 2);
    QCOMPARE(l->staffGrid()->rows()->text(0, "man_name"), QString("김영업"));
    QCOMPARE(l->staffGrid()->rows()->text(1, "man_name"), QString("박영업"));
    QCOMPARE(l->staffGrid()->rows()->text(1, "ilja"), QString("2023-11-20"));
    l->pages()->setCurrentIndex(2);
    QCOMPARE(l->specGrid()->rows()->size(), 3); // by price, code and spec
    // One bar per spec row. Their values add up to the 12 m3 of all A001 sales, including the one
    // after the day.
    QCOMPARE(l->chart()->bars().size(), 3);
    double m3 = 0;
    for (const BarChart::Bar& b : l->chart()->bars())
        m3 += b.value;
    QCOMPARE(m3, 12.0); // every sale, also after the day

    QVERIFY(exportWrites(l->findChild<QPushButton*>("btn_excel")));
    QCOMPARE(g->rows()->size(), size);
}

} // namespace

class TestStatusWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Kit::useApplicationFont(); }
    void init()
    {
        Messages::startScript();
        session().SessionLevel = LevelQ;
    }
    void cleanup()
    {
        Messages::stopScript();
        Kit::setModalHook({});
        GridExport::setOpener({});
    }

    void overallStatusListsSortsAndRecomputes()
    {
        TestDb db;
        statsFixture::build();
        // Stores the statistics for the fixture day, which the window reads when it opens.
        SiteStatistics::run(statsFixture::D);
        // Stale figures on a class-G site never show.
        Sql::exec("update r_hyunjang set misu_kum = 999999 where grcd = 'B001' and code = '001'");

        Thyun_misukum_f w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        DataGrid* g = w.grid();
        // B001 appears only under site 000, so the stale figure written on its site 001 never
        // enters the list or the total.
        QCOMPARE(holders(g), QStringList({"A001 001", "B001 000", "C001 001", "E001 001"}));
        QCOMPARE(g->rows()->text(0, "grade"), QString("불량"));
        QCOMPARE(g->rows()->text(3, "grade"), QString("정상"));
        QCOMPARE(g->rows()->text(2, "last_collection"), QString("수금없음"));
        QCOMPARE(g->rows()->text(0, "address"), QString("경기도 화성시  1번지"));
        // The label and the grid footer show the same 945,500, and the label adds the won suffix.
        QCOMPARE(label(&w, "tot_kum"), FormatNumber(945500.0, "%.0n") + "원");
        QCOMPARE(g->totalText("misu_kum"), FormatNumber(945500.0, "%.0n"));
        // A001 holds a note not yet due: its balances differ and the row is lime.
        QCOMPARE(rowColor(g, 0), QColor(Qt::green));
        QVERIFY(rowColor(g, 3) != QColor(Qt::green));
        // The date of the statistics blinks in.
        QTRY_COMPARE_WITH_TIMEOUT(label(&w, "date_lab"), QString("마감일자 : 2024-02-05"), 3000);

        // Title clicks sort by the column, then the other way round.
        const int nameColumn = 3;
        // Column 3 is the site name. The first click sorts ascending, which keeps the fixture
        // order, and the second click reverses it.
        QCOMPARE(g->rows()->headerData(nameColumn, Qt::Horizontal, Qt::DisplayRole).toString(), QString("현장명"));
        g->horizontalHeader()->sectionClicked(nameColumn);
        QCOMPARE(holders(g), QStringList({"A001 001", "B001 000", "C001 001", "E001 001"}));
        g->horizontalHeader()->sectionClicked(nameColumn);
        QCOMPARE(holders(g), QStringList({"E001 001", "C001 001", "B001 000", "A001 001"}));

        // An impossible day is refused and changes nothing.
        auto* day = w.findChild<Field*>("edt_date");
        auto* search = w.findChild<QPushButton*>("sel_btn");
        // An invalid day shows exactly one message and leaves LedgerDate at the fixture day.
        day->setValue("2024-02-30");
        search->click();
        QCOMPARE(Messages::shownTexts().size(), 1);
        QCOMPARE(SiteStatistics::LedgerDate(), statsFixture::D);

        // Another day: the statistics are computed for it and the grid refilled.
        day->setDate(QDate(2024, 2, 10));
        search->click();
        QCOMPARE(SiteStatistics::LedgerDate(), QString("2024-02-10"));
        QCOMPARE(label(&w, "date_lab"), QString("마감일자 : 2024-02-10"));
        QCOMPARE(g->rows()->text(0, "grcd"), QString("A001"));
        QCOMPARE(g->rows()->number(0, "misu_kum"), BalanceAtDay("A001", "001", "2024-02-10"));
        QCOMPARE(g->rows()->number(0, "misu_kum"), 885000.0);

        QVERIFY(exportWrites(w.findChild<QPushButton*>("excel_btn")));
    }

    void processingClassHidesRows()
    {
        TestDb db;
        statsFixture::build();
        SiteStatistics::run(statsFixture::D);
        // Set after the statistics run but before the window opens, so only the listing is
        // filtered.
        session().SessionLevel = LevelP;
        Thyun_misukum_f w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // B001 is of class T (민수2): P does not see it.
        QCOMPARE(holders(w.grid()), QStringList({"A001 001", "C001 001", "E001 001"}));
        // B001's 120,000 drops out of the total: 945,500 - 120,000 = 825,500.
        QCOMPARE(label(&w, "tot_kum"), FormatNumber(945500.0 - 120000, "%.0n") + "원");
    }

    void failuresShowAMessageAndKeepTheGrid()
    {
        TestDb db;
        statsFixture::build();
        SiteStatistics::run(statsFixture::D);
        // Turnover days written by hand that are no whole number: listed, ungraded, said once.
        Sql::exec("update r_hyunjang set sil_receive = 120.5 where grcd = 'E001' and code = '001'");
        Thyun_misukum_f w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.grid()->rows()->size(), 4);
        QCOMPARE(w.grid()->rows()->text(3, "grade"), QString());
        QCOMPARE(Messages::shownTexts(), QStringList{CustomerStatus::ungradedMessage(1)});

        // A run the database refuses: the error is shown, the old day and grid stay.
        Messages::clearShown();
        // The check constraint makes the next statistics run fail for the fixture data, so the
        // test can see that the old day, label and rows stay.
        Sql::exec("alter table r_hyunjang add constraint no_big_days check (oemae_receive is null or oemae_receive < 900)");
        w.findChild<Field*>("edt_date")->setDate(QDate(2024, 2, 6));
        w.findChild<QPushButton*>("sel_btn")->click();
        QCOMPARE(Messages::shownTexts().size(), 1);
        QCOMPARE(SiteStatistics::LedgerDate(), statsFixture::D);
        QCOMPARE(label(&w, "date_lab"), QString("마감일자 : 2024-02-05"));
        QCOMPARE(w.grid()->rows()->size(), 4);
    }

    void doubleClickOpensTheLedgerOnce()
    {
        TestDb db;
        statsFixture::build();
        // An older staff entry plus a new current staff on the site give the ledger a two-row
        // staff history.
        insertRow("hyun_damdang", {{"grcd", "A001"}, {"code", "001"}, {"ilja", "2023-11-01"}, {"man_code", "001"},
                                   {"man_name", "김영업"}});
        Sql::exec("update r_hyunjang set man_code = '002', man_name = '박영업' where grcd = 'A001' and code = '001'");
        SiteStatistics::run(statsFixture::D);

        Thyun_misukum_f w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool opened = false;
        // The hook receives the dialog the window opens. The checks run inside it, and a failed
        // QCOMPARE only returns from checkLedger, so the reject below still runs.
        Kit::setModalHook([&](QDialog* d) {
            auto* l = qobject_cast<Twonjang_f*>(d);
            opened = l != nullptr;
            if (l)
                checkLedger(l);
            d->reject(); // closes also after a failed check
        });
        doubleClickRecord(w.grid(), 0, "name");
        QVERIFY(opened);
        // The double-click hands the chosen holder to the ledger through session().Ledger.
        QCOMPARE(session().Ledger.grcd, QString("A001"));
    }

    void ledgerOpenedForAHolderComputesItsFigures()
    {
        TestDb db;
        statsFixture::build();
        SiteStatistics::run(statsFixture::D);
        // Sets the hand-over directly, so the ledger opens for B001 000 without the status window.
        // Its two balances are both 120,000, so it has no pending note.
        session().Ledger = LedgerHandOver{.grcd = "B001", .code = "000"};
        Twonjang_f l;
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        QCOMPARE(label(&l, "grcd_name"), QString("B001상사"));
        QCOMPARE(label(&l, "wNL_value"), QString("120,000"));
        QCOMPARE(label(&l, "wNumL_value1"), QString("120,000"));
        QCOMPARE(label(&l, "grcd_status"), QString("불량"));
        QCOMPARE(l.ledger().balance, BalanceAtDay("B001", "000", statsFixture::D));

        // The header's lookups show another holder without reading its ledger.
        const int lines = l.ledgerGrid()->rows()->size();
        auto* grcd = l.findChild<Field*>("edt_grcd");
        grcd->setFocus();
        grcd->setValue("A001");
        QTest::keyClick(grcd, Qt::Key_Return);
        QCOMPARE(label(&l, "grcd_name"), QString("A001상사"));
        auto* code = l.findChild<Field*>("edt_code");
        QVERIFY(code->hasFocus());
        code->setValue("001");
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(label(&l, "code_name"), QString("A001001현장"));
        QCOMPARE(l.ledgerGrid()->rows()->size(), lines);
        QCOMPARE(label(&l, "wNL_value"), QString("120,000"));
    }
};

QTEST_MAIN(TestStatusWindows)
#include "tst_status_windows.moc"
