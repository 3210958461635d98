/*
 * Exercises the tax-invoice windows through their buttons, fields and grid cells on the March
 * fixture. The tests move sales rows into the tax book, enter rows by hand, change a customer,
 * issue an invoice from the move window, look invoices up, print them and run the period reports.
 * Modal dialogs never block: a hook installed through Kit receives each dialog as it opens, acts
 * on it and closes it, and cleanup() removes the hook. Messages are scripted, so shown texts are
 * compared afterwards and answers to questions are queued in advance. Each test opens its own
 * TestDb and RunWindows, so no data or window state carries over.
 */
#include "dialogs/CalendarDlg.h"
#include "reports/ui/ReportPreview.h"
#include "tax/TaxFixture.h"
#include "tax/ui/Ttax_f.h"
#include "tax/ui/Ttax_list_f.h"
#include "tax/ui/Ttax_move_f.h"
#include "tax/ui/Ttax_prn_f.h"
#include "reports/ui/Tgiganprn_f.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PickList.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

using namespace taxfixture;

namespace {

// The three windows that live for the whole run, as start-up makes them.
struct RunWindows {
    // The hooks below recognise these windows by comparing the opened dialog with these members.
    RunWindows()
    {
        invoice = std::make_unique<Ttax_f>();
        list = std::make_unique<Ttax_list_f>();
        search = std::make_unique<Ttax_prn_f>();
    }
    std::unique_ptr<Ttax_f> invoice;
    std::unique_ptr<Ttax_list_f> list;
    std::unique_ptr<Ttax_prn_f> search;
};

// The template keyword is needed because W is a dependent type; the result is null when no button
// has that name.
template <class W> QPushButton* button(W* w, const char* name) { return w->template findChild<QPushButton*>(name); }
template <class W> void click(W* w, const char* name)
{
    QPushButton* b = button(w, name);
    // Fails with the button's name when it is missing or disabled. QVERIFY2 returns only from this
    // helper, so the calling test goes on after the failure is recorded.
    QVERIFY2(b && b->isEnabled(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}
template <class W> Field* fieldOf(W* w, const char* name) { return w->template findChild<Field*>(name); }

// Types into a field and presses Enter.
void enter(Field* f, const QString& text)
{
    f->setFocus();
    // Setting the value and then pressing Enter on the focused field runs whatever the window does
    // when a user confirms that field.
    f->setValue(text);
    QTest::keyClick(f, Qt::Key_Return);
}

// Types into a cell of the current record of a grid and presses Enter.
void typeCell(DataGrid* g, const QString& field, const QString& text)
{
    // Passing the field name moves the current cell to that column of the same record before the
    // editor opens.
    g->setCurrentRecord(g->currentRecord(), field);
    g->edit(g->currentIndex());
    QLineEdit* editor = nullptr;
    // The editor open on the current cell (not one still closing elsewhere).
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible() && e->geometry().intersects(g->visualRect(g->currentIndex())))
            editor = e;
    QVERIFY(editor);
    editor->setFocus();
    // Selecting all first makes the typed text replace the old cell value; with empty text, Enter
    // just confirms the cell.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// The move window of the chain, shown, after a search of March (by customer
// when a site is given).
std::unique_ptr<Ttax_move_f> moveWindow(int book, const Site* site = nullptr)
{
    // The book mode is set before the window is made; it is 1 in every test here.
    session().BookMode = book;
    auto w = std::make_unique<Ttax_move_f>();
    w->show();
    // If the window never shows, it is returned unsearched and the caller's checks fail.
    if (!QTest::qWaitForWindowExposed(w.get()))
        return w;
    fieldOf(w.get(), "hy01")->setValue("2024-03-01");
    fieldOf(w.get(), "hy02")->setValue("2024-03-31");
    // With a site, the customer radio is chosen, then the customer code and the site code are
    // entered, each confirmed with Enter.
    if (site) {
        w->findChild<QRadioButton*>("gubun1")->click();
        enter(fieldOf(w.get(), "cu01"), site->grcd);
        enter(fieldOf(w.get(), "cu03"), site->code);
    }
    click(w.get(), "fndbtn");
    return w;
}

QStringList linked()
{
    QStringList l;
    // Lists tax-book rows with a non-empty link as date/seq@invoice: 2024-03-04, seq 01, invoice
    // 01-05 gives 03-04/01@01-05. Null links fail the <> test in SQL and are left out too.
    const Rows r = Sql::select("select ilja, seq, tax_ilja, tax_seq from tax_mast where tax_ilja <> '' order by ilja, seq");
    for (int i = 0; i < r.size(); ++i)
        l << r.text(i, "ilja").mid(5) + "/" + r.text(i, "seq") + "@" + r.text(i, "tax_seq");
    return l;
}

} // namespace

class TestTaxWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Kit::useApplicationFont(); }
    void init()
    {
        // Each test starts with scripted messages and an empty record of shown texts.
        Messages::startScript();
        Messages::clearShown();
    }
    void cleanup()
    {
        // Clearing the hook keeps one test's dialog handling from reaching the next.
        Kit::setModalHook({});
        Messages::stopScript();
    }

    void moveChosenRowsAndAll()
    {
        TestDb db;
        march();
        // With the tax book emptied, the search of 시청앞현장 finds its two March sales, 03-04/01 and
        // 03-05/01.
        Sql::exec("delete from tax_mast");
        RunWindows run;
        auto w = moveWindow(1, &CityHall);
        QCOMPARE(w->windowTitle(), QString("세금계산서 자료이동"));
        QCOMPARE(w->sourceGrid()->rows()->size(), 2);
        QVERIFY(!w->findChild<QGroupBox*>("cust_pan")->isVisible());

        // Nothing chosen, then the second row alone.
        w->sourceGrid()->clearSelection();
        w->sourceGrid()->setCurrentIndex(QModelIndex());
        click(w.get(), "selbtn");
        QCOMPARE(Messages::shownTexts().value(0), QString("선택된 자료가 없습니다."));
        // Record 1 is the 03-05 sale, so only that row moves.
        w->sourceGrid()->setCurrentRecord(1);
        click(w.get(), "selbtn");
        QCOMPARE(w->targetGrid()->rows()->size(), 1);
        QCOMPARE(w->targetGrid()->rows()->text(0, "ilja"), QString("2024-03-05"));
        // All: the row moved before is named, nothing else is copied.
        Messages::clearShown();
        click(w.get(), "allbtn");
        // Moving all stops at the row already present, names its customer and site, and adds
        // nothing.
        QCOMPARE(Messages::shownTexts().value(0), QString("   'K001' : '시청' \n '001' : '시청앞현장' \n  자료가 이미 존재합니다."));
        QCOMPARE(count("select count(*) from tax_mast"), 1);
        Sql::exec("delete from tax_mast");
        // After the tax book is emptied again, both sales move.
        click(w.get(), "allbtn");
        QCOMPARE(w->targetGrid()->rows()->size(), 2);
    }

    void handEntryThroughTheCells()
    {
        TestDb db;
        march();
        RunWindows run;
        auto w = moveWindow(1, &Daehan);
        DataGrid* g = w->targetGrid();
        const int before = g->rows()->size();
        // New adds one row to the target grid, whatever the grid held after the search.
        click(w.get(), "newbtn");
        QCOMPARE(g->rows()->size(), before + 1);
        // Leaving ilja empty brings up the calendar. The hook picks March 5 and rejects any other
        // dialog.
        Kit::setModalHook([](QDialog* d) {
            if (auto* c = qobject_cast<TCalendarDlg*>(d))
                emit c->calendar()->activated(QDate(2024, 3, 5));
            else
                d->reject();
        });
        typeCell(g, "ilja", "");
        Kit::setModalHook({});
        const int r = g->currentRecord();
        QCOMPARE(g->rows()->text(r, "ilja"), QString("2024-03-05"));
        QCOMPARE(g->rows()->text(r, "seq"), QString("52")); // 51 is the hand-made row of the fixture
        // Each code typed fills its name from the fixture: A001 and 001 from the customer and site
        // tables, and spec 1002 from r_size.
        typeCell(g, "grcd", "A001");
        QCOMPARE(g->rows()->text(r, "grcd_name"), QString("대한건설"));
        typeCell(g, "code", "001");
        QCOMPARE(g->rows()->text(r, "code_name"), QString("역삼현장"));
        typeCell(g, "remi_code", "1002");
        QCOMPARE(g->rows()->text(r, "standard"), QString("25-24-15"));
        typeCell(g, "m3", "6.25");
        typeCell(g, "danga", "55555");
        typeCell(g, "vat", "v");
        // 6.25 × 55555 = 347218.75 and a tenth of it is 34721.875; their sum, 381940.625, is the
        // hap checked after saving.
        QCOMPARE(g->rows()->number(r, "vatkum"), 34721.875);
        click(w.get(), "savbtn");
        QCOMPARE(Messages::shownTexts(), QStringList());
        QCOMPARE(count("select count(*) from tax_mast where ilja = '2024-03-05' and seq = '52' and hap = 381940.625"), 1);

        // An invoiced row: the database decides, whatever the grid shows.
        w->targetGrid()->setCurrentRecord(0);
        const QString day = g->rows()->text(0, "ilja"), seq = g->rows()->text(0, "seq");
        QVERIFY(g->rows()->text(0, "tax_ilja").isEmpty());
        // The link is written straight to the database, so the grid still shows the row as not
        // invoiced when delete is pressed.
        Sql::exec("update tax_mast set tax_ilja = '2024-03-31', tax_seq = '01-09' where ilja = ? and seq = ?", {day, seq});
        click(w.get(), "delbtn");
        QCOMPARE(Messages::shownTexts().last(), QString("이미 세금계산서가 발행된 자료이므로\n 삭제할 수 없습니다."));
        QCOMPARE(count("select count(*) from tax_mast where ilja = '" + day + "' and seq = '" + seq + "'"), 1);
        // Deleting asks first; Cancel keeps the row.
        for (int i = 0; i < g->rows()->size(); ++i)
            if (g->rows()->text(i, "seq") == "52")
                g->setCurrentRecord(i);
        // The queued false answers the delete question with Cancel.
        Messages::queueAnswer(false);
        click(w.get(), "delbtn");
        QCOMPARE(count("select count(*) from tax_mast where seq = '52'"), 1);
    }

    void changeOfCustomerOnlyAfterACustomerSearch()
    {
        TestDb db;
        march();
        RunWindows run;
        // A search by date only, without a customer.
        auto w = moveWindow(1);
        // 거래처 opens the customer panel, also when clicked again after a search.
        w->findChild<QRadioButton*>("gubun1")->click();
        QVERIFY(w->findChild<QGroupBox*>("cust_pan")->isVisible());
        w->findChild<QRadioButton*>("gubun0")->click();
        QVERIFY(!w->findChild<QGroupBox*>("cust_pan")->isVisible());
        // Changing the customer is refused until a search by customer has been made, and the
        // change panel stays hidden.
        click(w.get(), "chgbtn");
        QCOMPARE(Messages::shownTexts().value(0), QString("거래처로 조회후 다시 변경하시오."));
        QVERIFY(!w->findChild<QGroupBox*>("chg_pan")->isVisible());

        w = moveWindow(1, &CityHall2);
        click(w.get(), "chgbtn");
        QVERIFY(w->findChild<QGroupBox*>("chg_pan")->isVisible());
        // The target is customer K001, site 001; the only 구청현장 row is linked to invoice 01-02.
        enter(fieldOf(w.get(), "cu01_1"), "K001");
        enter(fieldOf(w.get(), "cu03_1"), "001");
        QTest::mouseClick(w->findChild<QPushButton*>("chg_ok"), Qt::LeftButton);
        // The only row of 구청현장 is invoiced: it stays.
        QCOMPARE(Sql::scalar("select code from tax_mast where ilja = '2024-03-05' and seq = '02'").toString(),
                 QString("002"));
        QVERIFY(!w->findChild<QGroupBox*>("chg_pan")->isVisible());
    }

    void proposalIssuedThroughTheInvoiceWindow()
    {
        TestDb db;
        march();
        // Unlinking K001's rows and deleting its invoices leaves the two sales of 시청앞현장 ready to
        // be invoiced.
        Sql::exec("update tax_mast set tax_ilja = null, tax_seq = null where grcd = 'K001'");
        Sql::exec("delete from tax where grcd = 'K001'");
        RunWindows run;
        auto w = moveWindow(1, &CityHall);
        QStringList seen;
        Kit::setModalHook([&](QDialog* d) {
            // The guard rejects the dialog on every way out of the hook, including the early
            // return for other dialogs.
            const auto close = qScopeGuard([d] { d->reject(); });
            auto* inv = qobject_cast<Ttax_f*>(d);
            if (!inv)
                return;
            QCOMPARE(inv->focusWidget(), button(inv, "prtbtn"));
            QVERIFY(!button(inv, "stmbtn")->isEnabled());
            // Dated in the invoices' year: numbered after its last invoice.
            enter(fieldOf(inv, "hy01"), "2024-03-31");
            // Reads the number, customer name and registration number, both specs, the site name
            // and the total: 608000 plus 60800 tax gives 668800.
            seen << fieldOf(inv, "hy02")->value() + "-" + fieldOf(inv, "hy03")->value()
                 << fieldOf(inv, "hy05")->value() << fieldOf(inv, "hy07")->value() << fieldOf(inv, "hy13")->value()
                 << fieldOf(inv, "hy19")->value() << fieldOf(inv, "hy41")->value()
                 << QString::number(fieldOf(inv, "hy36")->number());
            fieldOf(inv, "hy04")->setValue("12-3456");
            click(inv, "savbtn");
        });
        click(w.get(), "tax4btn");
        Kit::setModalHook({});
        QCOMPARE(seen, (QStringList{"01-05", "시청", "123-45-67890", "25-21-15", "25-24-15", "시청앞현장", "668800"}));
        // Both sales of 시청앞현장 are now linked to the new invoice 01-05.
        QCOMPARE(linked().filter("01-05"), (QStringList{"03-04/01@01-05", "03-05/01@01-05"}));
        // The lower grid shows them invoiced now; nothing is left to propose.
        QCOMPARE(w->targetGrid()->rows()->text(0, "tax_seq"), QString("01-05"));
        Messages::clearShown();
        // With every row of the search invoiced, the proposal has nothing to move.
        click(w.get(), "taxbtn");
        QCOMPARE(Messages::shownTexts().value(0), QString("이동할 자료가 없습니다."));
        // A search by date proposes nothing.
        w = moveWindow(1);
        click(w.get(), "taxbtn");
        QCOMPARE(Messages::shownTexts().last(), QString("거래처로 조회후 다시 이동하시오."));
    }

    void menuLookupSearchListAndCancel()
    {
        TestDb db;
        march();
        RunWindows run;
        session().BookMode = 1;
        Ttax_f* inv = run.invoice.get();
        // From the menu: cleared and locked, the focus on 조회.
        Kit::setModalHook([&](QDialog* d) {
            const auto close = qScopeGuard([d] { d->reject(); });
            if (d != inv)
                return;
            QVERIFY(fieldOf(inv, "hy02")->value().isEmpty());
            QVERIFY(!fieldOf(inv, "hy05")->isEnabled());
            QCOMPARE(inv->focusWidget(), button(inv, "fndbtn"));
            QVERIFY(!button(inv, "delbtn")->isEnabled());
            // By number: the year of the date, the book and number typed.
            click(inv, "edtbtn");
            fieldOf(inv, "hy01")->setValue("2024-12-01");
            fieldOf(inv, "hy02")->setValue("1");
            enter(fieldOf(inv, "hy03"), "3");
        });
        Kit::execModal(inv);
        // The loaded invoice replaces the typed date, and hy04 shows its stored seq 10-0003.
        QCOMPARE(fieldOf(inv, "hy05")->value(), QString("대한건설"));
        QCOMPARE(fieldOf(inv, "hy01")->value(), QString("2024-03-31"));
        QCOMPARE(fieldOf(inv, "hy04")->value(), QString("10-0003"));
        // Its statement: the tax-book rows it covers, then their spec summary.
        QVERIFY(button(inv, "stmbtn")->isEnabled());
        QStringList statement;
        Kit::setModalHook([&](QDialog* d) {
            if (auto* p = qobject_cast<ReportPreview*>(d))
                statement << p->document().name << QString::number(p->document().parts.size())
                          << QString::number(p->document().parts.first().rowCount);
            d->reject();
        });
        click(inv, "stmbtn");
        // In the fixture these rows are 03-04/02 and the hand-made 03-05/51, so covered is 2 and
        // the first part lists them.
        const int covered =
            Sql::scalar("select count(*) from tax_mast where tax_ilja = '2024-03-31' and tax_seq = '01-03'").toInt();
        QVERIFY(covered > 0);
        QCOMPARE(statement, (QStringList{"qr_gare_f2", "2", QString::number(covered)}));

        // Through the search: the list by book, then 확 인 on the second invoice.
        Kit::setModalHook([&](QDialog* d) {
            // Dialogs closed by their own OK are already hidden, so only the ones still visible
            // are rejected.
            const auto close = qScopeGuard([d] {
                if (d->isVisible())
                    d->reject();
            });
            if (d == inv) {
                // Clicking 조회 opens the search window, which this same hook handles before the
                // click returns; the list follows from its OK.
                click(inv, "fndbtn");
                QCOMPARE(fieldOf(inv, "hy05")->value(), QString("시청"));
                QCOMPARE(fieldOf(inv, "hy06")->value(), QString("구청현장"));
                QVERIFY(button(inv, "delbtn")->isEnabled());
                // Yes is queued for the delete question, and the fields are empty after the
                // deletion.
                Messages::queueAnswer(true);
                click(inv, "delbtn");
                QVERIFY(fieldOf(inv, "hy05")->value().isEmpty());
                return;
            }
            if (d == run.search.get()) {
                QCOMPARE(d->windowTitle(), QString("세금계산서 조회"));
                QVERIFY(run.search->findChild<QRadioButton*>("kind1")->isChecked());
                fieldOf(d, "hy01")->setValue("2024-03-01");
                return click(d, "okbtn");
            }
            if (d == run.list.get()) {
                // All four March invoices are listed; record 1 is the second, 01-02 of 구청현장.
                QCOMPARE(run.list->grid()->rows()->size(), 4);
                run.list->grid()->setCurrentRecord(1);
                return click(d, "okbtn");
            }
        });
        Kit::execModal(inv);
        Kit::setModalHook({});
        QCOMPARE(Messages::shownTexts().value(0), QString("삭제하겠습니까?"));
        // Invoice 02 is gone, and no tax-book row still points at 01-02.
        QCOMPARE(count("select count(*) from tax where kawn = '01' and ho = '02'"), 0);
        QCOMPARE(count("select count(*) from tax_mast where tax_seq = '01-02'"), 0);
    }

    void printsTheInvoiceForm()
    {
        TestDb db;
        march();
        RunWindows run;
        session().BookMode = 1;
        Ttax_f* inv = run.invoice.get();
        ReportDocument shown;
        Kit::setModalHook([&](QDialog* d) {
            if (auto* p = qobject_cast<ReportPreview*>(d))
                shown = p->document();
            d->reject();
        });
        inv->show();
        // Loads invoice 01-01 of 2024-03-31 straight into the shown window, without the menu
        // lookup.
        inv->showInvoice(*TaxInvoices(1).load({"2024-03-31", "01", "01"}));
        click(inv, "prtbtn");
        Kit::setModalHook({});
        QCOMPARE(shown.name, QString("Tqr_tax_f2"));
        QStringList labels;
        // Only labels named supply… are kept, in the document's order, with a dot for each empty
        // one, so the positions of the blanks count along with the amount 608000.
        for (const auto& [name, value] : shown.labels)
            if (name.startsWith("supply"))
                labels << (value.isEmpty() ? "." : value);
        QCOMPARE(labels.join(""), QString("....608000"));
        inv->hide();
    }
    // The period reports window serves the tax side: its reports open with the
    // book and kind of the menu item, the two registers always preview, and
    // 미발행이동 copies the invoice links onto the sales rows, printing nothing.
    void periodReportsWindowTaxKinds()
    {
        TestDb db;
        march();
        QStringList shown;
        Kit::setModalHook([&](QDialog* d) {
            if (auto* p = qobject_cast<ReportPreview*>(d))
                shown << p->document().name;
            d->reject();
        });
        // Each run makes a fresh window with the given report kind and book, asks for March and
        // returns the title the window showed.
        const auto runKind = [&](int kind, int book) {
            session().ReportKind = kind;
            session().BookMode = book;
            Tgiganprn_f w;
            w.show();
            w.findChild<QLineEdit*>("hy01")->setText("2024-03-01");
            w.findChild<QLineEdit*>("hy02")->setText("2024-03-31");
            click(&w, "okbtn");
            return w.windowTitle();
        };
        QCOMPARE(runKind(5, 1), QString("세금계산서 합계표"));
        QCOMPARE(runKind(6, 2), QString("명세서 발행 내역"));
        QCOMPARE(runKind(10, 2), QString("출 력"));
        runKind(11, 1);
        runKind(14, 1);
        QCOMPARE(shown, (QStringList{"qr_taxhap_f", "qr_taxgare_f", "qr_taxgare_f1", "qr_taxgare_f1", "qr_mastilbo_f3"}));

        // The sales book was filled without invoice links, so 03-07/01 starts with a null tax_seq.
        QVERIFY(Sql::scalar("select tax_seq from r_mast where ilja = '2024-03-07' and seq = '01'").isNull());
        // Kind 13 copies the tax book's link 01-04 for that row onto the sale.
        runKind(13, 1);
        QCOMPARE(shown.size(), 5); // nothing printed
        QCOMPARE(Sql::scalar("select tax_seq from r_mast where ilja = '2024-03-07' and seq = '01'").toString(),
                 QString("01-04"));
        // Kind 12 previews qr_mastilbo_f3 again.
        runKind(12, 1);
        QCOMPARE(shown.last(), QString("qr_mastilbo_f3"));
        QVERIFY(Messages::shownTexts().isEmpty());
        // All seven kinds used here are among the kinds the window offers.
        for (int kind : {5, 6, 10, 11, 12, 13, 14})
            QVERIFY(Tgiganprn_f::kinds().contains(kind));
    }
};

QTEST_MAIN(TestTaxWindows)
#include "tst_tax_windows.moc"
