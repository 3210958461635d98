// What a clerk types is what is stored: the code cells of the sales and
// deposit grids with their pick lists, and every save that names a customer
// and a site (sales row, deposit, order, one-site year closing) refusing
// codes that are not registered.
#include "books/DepositBook.h"
#include "books/SalesBook.h"
#include "books/ui/Tipkum_f.h"
#include "books/ui/Tmast_f.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/YearClosing.h"
#include "shipping/Orders.h"
#include "support/TestDb.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The day the windows and saves in this file use.
const QString Day = "2024-03-05";

void office()
{
    session().SessionSaup = "01";
    session().SessionUser = "김과장";
    // The session level is set before any window is built.
    session().SessionLevel = LevelQ;
    insertRow("customer", {{"grcd", "A001"}, {"cust_set", "A"}, {"cust_seq", "001"}, {"name", "화성시청"},
                           {"kawn_sa", "S"}, {"misu", "H"}, {"vat", "V"}, {"julsa", "10"}});
    insertRow("customer", {{"grcd", "B001"}, {"cust_set", "B"}, {"cust_seq", "001"}, {"name", "대한건설"},
                           {"kawn_sa", "S"}, {"misu", "H"}, {"vat", "V"}, {"julsa", "10"}});
    // Each customer has a site 001 whose name is its code followed by a fixed suffix, which
    // typedOverAndSiteEsc compares against.
    for (const char* grcd : {"A001", "B001"})
        insertRow("r_hyunjang", {{"grcd", grcd}, {"code", "001"}, {"name", QString(grcd) + "현장"},
                                 {"grcode", QString(grcd) + "001"}, {"kawn_sa", "S"}, {"misu", "H"},
                                 {"man_code", "003"}, {"man_name", "박대리"}});
    // A price row for remi_code 1001, which the sales row and the orders name.
    insertRow("r_size", {{"remi_code", "1001"}, {"ilja", "2020-01-01"}, {"gubun", "0"}, {"kind", "레미콘"},
                         {"standard", "25-21-15"}, {"kwan_danga", 60000}, {"sa_danga", 70000}});
}

// What the test does in the pick list when it opens; counts the openings.
struct PickScript {
    // Counts only dialogs named TP_Formf; any other modal dialog is rejected at once without being
    // counted.
    int opened = 0;
    bool stayedOpen = false; // Enter left the list open (set by act)
    std::function<void(QWidget* grid)> act;
    PickScript()
    {
        // The hook runs for each modal dialog and only one is installed at a time. Tests therefore
        // let one PickScript's scope end before building the next, and the destructor removes the
        // hook.
        Kit::setModalHook([this](QDialog* d) {
            if (d->objectName() != QLatin1String("TP_Formf")) {
                d->reject();
                return;
            }
            ++opened;
            // Grd_pan is the list grid that act types into.
            QWidget* g = d->findChild<QWidget*>("Grd_pan");
            if (act)
                act(g);
            // If act left the list open, rejecting it ends the modal loop so the test can go on.
            if (d->isVisible())
                d->reject();
        });
    }
    ~PickScript() { Kit::setModalHook({}); }
};

// A day window (sales or deposit) on Day with a new row open.
struct DayWindow {
    // Both forms are DayBookForms, so the grid, state and button lookups below work for either
    // book.
    explicit DayWindow(bool sales)
    {
        // Book mode 0 puts the deposit window on r_ipkum.
        session().BookMode = 0;
        if (sales)
            w = std::make_unique<Tmast_f>();
        else
            w = std::make_unique<Tipkum_f>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Enter in the hy01 date field loads Day, and newbtn then opens a new row, whose record
        // number is kept for every later cell access.
        Field* date = w->findChild<Field*>("hy01");
        date->setValue(Day);
        date->setFocus();
        QTest::keyClick(date, Qt::Key_Return);
        QTest::mouseClick(w->findChild<QPushButton*>("newbtn"), Qt::LeftButton);
        record = w->grid()->currentRecord();
    }
    GridModel* rows() const { return w->grid()->rows(); }
    QString text(const char* field) const { return rows()->text(record, field); }

    // Types into a code cell (nothing typed: Enter on the cell as it is).
    void enterCell(const QString& field, const QString& text) const
    {
        DataGrid* g = w->grid();
        g->setCurrentRecord(record, field);
        g->setFocus();
        // With nothing to type, Enter on the unedited cell is what opens the pick list in the
        // empty-cell cases.
        if (text.isEmpty()) {
            QTest::keyClick(g, Qt::Key_Return);
            return;
        }
        // Opening the editor moves focus to it, so the focus widget is the line editor that
        // receives the keys.
        g->edit(g->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // Selecting all makes the typed text replace any earlier code.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    std::unique_ptr<DayBookForm> w;
    int record = -1;
};

} // namespace

class TestEntryCodes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Kit::useApplicationFont(); }
    void init()
    {
        // Message boxes go through the script for each test and their record starts empty; cleanup
        // stops the script.
        Messages::startScript();
        Messages::clearShown();
    }
    void cleanup() { Messages::stopScript(); }

    // The customer cell of a new row in both books: what reaches the row.
    void customerCell_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<QString>("first");   // a code picked before ("" for none)
        QTest::addColumn<QString>("typed");   // typed into the cell ("" : Enter at once)
        QTest::addColumn<QString>("inList");  // typed into the pick list, then Enter
        QTest::addColumn<bool>("escape");     // Esc closes the list
        QTest::addColumn<int>("lists");       // pick lists opened by the typed code
        QTest::addColumn<QString>("grcd");
        QTest::addColumn<QString>("name");
        // Every case runs once for the sales book and once for the deposit book.
        for (const bool sales : {true, false}) {
            const QString book = sales ? "sales: " : "deposit: ";
            // A registered code fills the name without opening a list.
            QTest::newRow(qPrintable(book + "known code, no list"))
                << sales << "" << "A001" << "" << false << 0 << "A001" << "화성시청";
            // Enter on an empty cell opens the list. Z999 matches nothing, Enter leaves the list
            // open, Esc closes it, and nothing reaches the row.
            QTest::newRow(qPrintable(book + "Enter at once, Z999 typed in the list"))
                << sales << "" << "" << "Z999" << true << 1 << "" << "";
            QTest::newRow(qPrintable(book + "unknown code Z999, Enter in the list"))
                << sales << "" << "Z999" << "" << true << 1 << "" << "";
            // An unknown code typed after a good pick clears the cell instead of keeping B001.
            QTest::newRow(qPrintable(book + "unknown code Q777 after a pick, Esc"))
                << sales << "B001" << "Q777" << "" << true << 1 << "" << "";
            // Each '<' is a Backspace: four of them erase Z999, then B finds B001, and Enter picks
            // it and closes the list.
            QTest::newRow(qPrintable(book + "unknown code, then B typed in the list"))
                << sales << "" << "Z999" << "<<<<B" << false << 1 << "B001" << "대한건설";
        }
    }
    void customerCell()
    {
        QFETCH(bool, sales);
        QFETCH(QString, first);
        QFETCH(QString, typed);
        QFETCH(QString, inList);
        QFETCH(bool, escape);
        QFETCH(int, lists);
        QFETCH(QString, grcd);
        QFETCH(QString, name);
        TestDb db;
        office();
        DayWindow win(sales);
        if (!first.isEmpty()) {
            // This scope ends before pick is built, so the two hooks never overlap.
            PickScript none;
            win.enterCell("grcd", first);
            QCOMPARE(none.opened, 0);
        }
        PickScript pick;
        pick.act = [&](QWidget* g) {
            for (const QChar c : inList) {
                if (c == u'<')
                    QTest::keyClick(g, Qt::Key_Backspace);
                else
                    QTest::keyClicks(g, QString(c));
            }
            QTest::keyClick(g, Qt::Key_Return);
            // Records whether Enter closed the list, before any Esc.
            pick.stayedOpen = g->window()->isVisible();
            if (escape && g->window()->isVisible())
                QTest::keyClick(g, Qt::Key_Escape);
        };
        win.enterCell("grcd", typed);
        QCOMPARE(pick.opened, lists);
        // With no list opened, stayedOpen keeps its default and is not compared.
        if (lists > 0)
            QCOMPARE(pick.stayedOpen, escape); // Enter over an unknown code picks nothing
        QCOMPARE(win.text("grcd"), grcd);
        QCOMPARE(win.text("grcd_name"), name);
    }

    // Typing over a looked-up code without Enter takes its name away; Esc in
    // the site list clears the site code and name.
    void typedOverAndSiteEsc()
    {
        TestDb db;
        office();
        DayWindow win(true);
        {
            PickScript none;
            win.enterCell("grcd", "A001");
            win.enterCell("code", "001");
            QCOMPARE(none.opened, 0);
        }
        QCOMPARE(win.text("code_name"), QString("A001현장"));
        // The customer typed over, the editor closed without Enter.
        DataGrid* g = win.w->grid();
        // Writing straight to the model acts like an editor closed without Enter: the code changes
        // without a lookup.
        g->rows()->setData(g->rows()->indexOf(win.record, "grcd"), "B001", Qt::EditRole);
        QCOMPARE(win.text("grcd_name"), QString());
        PickScript esc;
        esc.act = [](QWidget* list) { QTest::keyClick(list, Qt::Key_Escape); };
        // 777 is not a site of B001, so the list opens and Esc in it empties both site cells.
        win.enterCell("code", "777");
        QCOMPARE(esc.opened, 1);
        QCOMPARE(win.text("code"), QString());
        QCOMPARE(win.text("code_name"), QString());
    }

    // A sales row whose customer was cancelled cannot be saved under a stale
    // name: the save names the code and nothing is written.
    void windowSaveRefusesUnknownCode()
    {
        TestDb db;
        office();
        DayWindow win(true);
        GridModel* m = win.rows();
        // The row is filled in the model, bypassing the cell lookups. 6 m3 at 70,000 gives
        // 420,000, plus 42,000 VAT, for 462,000.
        for (const auto& [f, v] : QList<QPair<QString, QVariant>>{
                 {"grcd", "Z999"}, {"grcd_name", "화성시청"}, {"code", "001"}, {"code_name", "현장"},
                 {"remi_code", "1001"}, {"seq", "01"}, {"m3", 6.0}, {"danga", 70000.0}, {"vat", "V"},
                 {"kum", 420000.0}, {"vatkum", 42000.0}, {"hap", 462000.0}})
            m->setValue(win.record, f, v);
        QTest::mouseClick(win.w->findChild<QPushButton*>("savbtn"), Qt::LeftButton);
        // Exactly one message, naming the unregistered code Z999.
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown().first().text, QString("등록되지 않은 거래처 코드입니다: Z999"));
        QCOMPARE(Sql::scalar("select count(*) from r_mast").toInt(), 0);
        QCOMPARE(win.w->state(), EntryForm::New); // still in the row to correct it
    }

    // Every save that names a holder refuses an unregistered customer or site.
    void savesRefuseUnknownHolders_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("grcd");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // Four kinds of save times three cases, each expecting its message and an empty table.
        for (const char* what : {"sales", "deposit", "order", "closing"}) {
            QTest::newRow(qPrintable(QString(what) + " unknown customer"))
                << what << "Z999" << "001" << "등록되지 않은 거래처 코드입니다: Z999";
            QTest::newRow(qPrintable(QString(what) + " unknown site"))
                << what << "A001" << "777" << "등록되지 않은 현장 코드입니다: A001 777";
            // Q777 is not registered, so the customer check answers even though site 001 exists
            // under other customers.
            QTest::newRow(qPrintable(QString(what) + " site of another customer"))
                << what << "Q777" << "001" << "등록되지 않은 거래처 코드입니다: Q777";
        }
    }
    void savesRefuseUnknownHolders()
    {
        QFETCH(QString, what);
        QFETCH(QString, grcd);
        QFETCH(QString, code);
        QFETCH(QString, message);
        TestDb db;
        office();
        QString text;
        QString table;
        if (what == "sales") {
            SalesRow r;
            r.ilja = Day;
            r.seq = "01";
            r.grcd = grcd;
            r.grcd_name = "화성시청";
            r.code = code;
            r.remi_code = "1001";
            r.m3 = 6;
            r.danga = 70000;
            r.kum = 420000;
            const SalesResult res = SalesBook(0).save(r, SalesBook::Entry::New, {});
            // Either result is accepted here; the formatted message decides which check fired.
            QVERIFY(res == SalesResult::UnknownCustomer || res == SalesResult::UnknownSite);
            text = DayBook::message(res, grcd, code);
            table = "r_mast";
        } else if (what == "deposit") {
            DepositRow d;
            d.ilja = Day;
            d.jun = "01";
            d.grcd = grcd;
            d.code = code;
            d.amounts.hyun = 100000;
            const DepositResult res = DepositBook(0).save(d, DepositBook::Entry::New, {});
            QVERIFY(res == DepositResult::UnknownCustomer || res == DepositResult::UnknownSite);
            text = DayBook::message(res, grcd, code);
            table = "r_ipkum";
        } else if (what == "order") {
            OrderRow o;
            o.ilja = Day;
            o.seq = "01";
            o.grcd = grcd;
            o.code = code;
            o.remi_code = "1001";
            o.vat = "V";
            o.order_m3 = 10;
            // The callback always answers yes.
            const Orders::SaveResult res = Orders::save(o, false, [] { return true; });
            QVERIFY(res == Orders::SaveResult::UnknownCustomer || res == Orders::SaveResult::UnknownSite);
            text = Orders::message(res, grcd, code);
            table = "r_suju";
        } else {
            try {
                // The constructor must throw with the message. If it does not, text stays empty
                // and the comparison fails.
                YearClosingOfSite(2024, grcd, code);
            } catch (const std::invalid_argument& e) {
                text = QString::fromStdString(e.what());
            }
            table = "makam";
        }
        QCOMPARE(text, message);
        // A refused save writes nothing to its table.
        QCOMPARE(Sql::scalar("select count(*) from " + table).toInt(), 0);
    }

    // An order needs a quantity above 0.
    void orderNeedsQuantity()
    {
        TestDb db;
        office();
        OrderRow o;
        o.ilja = Day;
        o.seq = "01";
        o.grcd = "A001";
        o.code = "001";
        o.remi_code = "1001";
        o.vat = "V";
        // Zero and negative quantities are both refused.
        for (const double m3 : {0.0, -5.0}) {
            o.order_m3 = m3;
            QCOMPARE(Orders::save(o, false, [] { return true; }), Orders::SaveResult::NoQuantity);
        }
        // Any quantity above zero, even a fraction, is inserted.
        o.order_m3 = 0.5;
        QCOMPARE(Orders::save(o, false, [] { return true; }), Orders::SaveResult::Inserted);
        QCOMPARE(Sql::scalar("select count(*) from r_suju").toInt(), 1);
    }
};

// The windows need a full application object.
QTEST_MAIN(TestEntryCodes)
#include "tst_entry_codes.moc"
