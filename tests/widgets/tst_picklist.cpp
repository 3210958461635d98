/*
 * Tests the code lookup pick list end to end against a seeded test database of customer and
 * car_code rows. Each test installs a modal hook through answerWith, which records what the dialog
 * showed and then drives its grid with simulated keys or clicks. The test then checks what
 * RunCodeLookup or LookupInto returned and what was left in the session's Lookup slots. init
 * resets the session before each test and cleanup clears the hook, so no test sees another test's
 * answer.
 */
#include "data/Session.h"
#include "data/Sql.h"
#include "support/TestDb.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PickList.h"

#include <QHeaderView>
#include <QTest>

// What the pick list looked like when it opened, and the keys the test
// "typed" into it.
struct Seen {
    // Counts how often the hook ran, so 0 proves a lookup decided without showing the list.
    int opened = 0;
    QDialog* dialog = nullptr;
    QString caption;
    QRect geometry;
    QStringList titles;
    QStringList firstColumn;
};

// Reads column 0 through the model for each row counted by g->rows(), so the result follows any
// sort the grid applied.
static QStringList firstColumn(const DataGrid* g)
{
    QStringList values;
    for (int r = 0; r < g->rows()->size(); ++r)
        values << g->model()->data(g->model()->index(r, 0)).toString();
    return values;
}

static void answerWith(Seen& seen, const std::function<void(DataGrid*)>& act)
{
    // The hook holds seen by reference, so that Seen must outlive every lookup run while this hook
    // is installed. Titles are cleared and the other fields overwritten, so a second opening in
    // one test keeps only its own view.
    Kit::setModalHook([&seen, act](QDialog* d) {
        ++seen.opened;
        seen.dialog = d;
        seen.caption = d->windowTitle();
        seen.geometry = d->geometry();
        // Relies on the dialog holding a DataGrid with the object name Grd_pan.
        auto* g = d->findChild<DataGrid*>("Grd_pan");
        seen.titles.clear();
        for (int c = 0; c < g->model()->columnCount(); ++c)
            seen.titles << g->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        seen.firstColumn = firstColumn(g);
        act(g);
        // Whatever act leaves open is rejected, so a lookup whose list stays open after Enter
        // still returns to the test.
        if (d->isVisible())
            d->reject(); // never leave a test hanging on an open dialog
    });
}

class TestPickList : public QObject {
    Q_OBJECT
    TestDb* db_ = nullptr;
private slots:
    // Runs once per run; the font is applied before any dialog is built, so the width checks
    // measure with it.
    void initTestCase()
    {
        Kit::useApplicationFont();
        db_ = new TestDb;
        // Two customer names share the key used in later tests and one does not. cust_set and
        // cust_seq split grcd, so "A001" gives "A" and "001". vat, kawn_sa and julsa come back as
        // LookupAux1, Aux2 and Aux3 (see titleClickResortsThenPickFillsSlots).
        for (const auto& [grcd, name, cls, vat] : {std::tuple{"A001", "대한건설", "K", "N"}, {"A002", "대한산업", "S", "V"},
                                                   {"B001", "가나상사", "T", "X"}})
            insertRow("customer", {{"grcd", grcd}, {"cust_set", QString(grcd).left(1)}, {"cust_seq", QString(grcd).mid(1)},
                                   {"name", name}, {"kawn_sa", cls}, {"vat", vat}, {"julsa", "10"}});
        // Truck rows; their scode values appear as the first column of the kind 4 list.
        insertRow("car_code", {{"code", "12-3456-7"}, {"scode", "3456"}, {"name", "홍길동"}});
        insertRow("car_code", {{"code", "98-7654-3"}, {"scode", "7654"}, {"name", "김기사"}});
    }
    void cleanupTestCase()
    {
        // The hook is cleared before the database goes away, so no late dialog reaches a deleted
        // test.
        Kit::setModalHook({});
        delete db_;
    }
    void init()
    {
        // A fresh Session per test keeps Lookup slots from leaking between tests.
        session() = Session{};
        // Starts collecting messages so that Messages::shown() can report them, as
        // databaseErrorShownSlotsKept checks.
        Messages::startScript();
    }
    void cleanup()
    {
        Kit::setModalHook({});
        Messages::stopScript();
    }

    void pickWithEnter()
    {
        Seen seen;
        answerWith(seen, [](DataGrid* g) {
            QTest::keyClick(g, Qt::Key_Down);
            QTest::keyClick(g, Qt::Key_Return);
        });
        session().LookupKey = "대한";
        // The key matches two names, so the list opens with just those. The expected QRect(500,
        // 146, 254, 356) shows the arguments after the kind are top, left, width, height. Down
        // moves to the second row, so Return picks A002, and its vat V lands in LookupAux1.
        QVERIFY(RunCodeLookup(1, 146, 500, 254, 356));
        QCOMPARE(seen.opened, 1);
        QCOMPARE(seen.caption, QString("거래코드조회"));
        QCOMPARE(seen.geometry, QRect(500, 146, 254, 356));
        // Searched by name, the list puts the name column first; with an empty key
        // (clickOnCellPicks) the code column comes first.
        QCOMPARE(seen.titles, (QStringList{"거래처명", "코  드", "관/사"}));
        QCOMPARE(seen.firstColumn, (QStringList{"대한건설", "대한산업"}));
        QCOMPARE(session().LookupKey, QString("A002"));
        QCOMPARE(session().LookupName, QString("대한산업"));
        QCOMPARE(session().LookupAux1, QString("V"));
        QVERIFY(!seen.dialog->isVisible());
    }

    // A caller's narrow width grows until every title and code shows whole.
    void narrowListGrowsToItsTitles()
    {
        Seen seen;
        QList<int> sections, needed;
        int viewWidth = 0;
        // For each column, needed is the widest of its title and every cell text in the grid's
        // fonts. Each section must be strictly wider than that, and all sections together must
        // still fit in the viewport.
        answerWith(seen, [&](DataGrid* g) {
            const QHeaderView* h = g->horizontalHeader();
            for (int c = 0; c < h->count(); ++c) {
                sections << h->sectionSize(c);
                int n = h->fontMetrics().horizontalAdvance(
                    g->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
                for (int r = 0; r < g->model()->rowCount(); ++r)
                    n = std::max(n, g->fontMetrics().horizontalAdvance(g->model()->data(g->model()->index(r, c)).toString()));
                needed << n;
            }
            viewWidth = g->viewport()->width();
        });
        session().LookupKey = "";
        RunCodeLookup(1, 10, 20, 90, 200);
        QCOMPARE(seen.opened, 1);
        QVERIFY(seen.geometry.width() > 90);
        int total = 0;
        for (int c = 0; c < sections.size(); ++c) {
            QVERIFY2(sections[c] > needed[c], qPrintable(QString("column %1: %2 for %3").arg(c).arg(sections[c]).arg(needed[c])));
            total += sections[c];
        }
        QVERIFY2(total <= viewWidth, qPrintable(QString("%1 wide in %2").arg(total).arg(viewWidth)));
    }

    void clickOnCellPicks()
    {
        Seen seen;
        answerWith(seen, [](DataGrid* g) {
            // With an empty key all three rows show in code order, so row 2 is B001. A single
            // click on its cell picks it without Enter.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(2, 1)).center());
        });
        session().LookupKey = "";
        QVERIFY(RunCodeLookup(1, 10, 20, 300, 200));
        QCOMPARE(seen.geometry, QRect(20, 10, 300, 200)); // placed where this caller asked
        QCOMPARE(seen.titles, (QStringList{"코  드", "거래처명", "관/사"}));
        QCOMPARE(session().LookupKey, QString("B001"));
    }

    // What Enter picks after the list opened for a key and the user typed
    // into it: an unknown code, or a typed key no row starts with, picks
    // nothing; a key that starts a code marks that row; arrows mark again.
    void typedKeyPicksOnlyWhatItNames_data()
    {
        // Each typed character is sent on its own, and '<' becomes Backspace. For example, "AZ<"
        // types A and Z, then removes Z; the remaining "A" starts A001. When down is true, Down is
        // pressed after typing.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QString>("picked"); // "" when nothing was picked
        QTest::newRow("new row, Enter at once, type unknown") << "" << "Z999" << false << "";
        QTest::newRow("unknown code, Enter") << "Z999" << "" << false << "";
        QTest::newRow("unknown code, then Q777") << "Q777" << "" << false << "";
        QTest::newRow("empty key, Enter") << "" << "" << false << "A001";
        QTest::newRow("empty key, type B") << "" << "B" << false << "B001";
        QTest::newRow("empty key, type a00 (any case)") << "" << "a00" << false << "A001";
        QTest::newRow("unknown code, then arrow down") << "Z999" << "" << true << "A001";
        QTest::newRow("typed unknown, backspaced to A") << "" << "AZ<" << false << "A001";
    }
    void typedKeyPicksOnlyWhatItNames()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(bool, down);
        QFETCH(QString, picked);
        Seen seen;
        bool stillOpen = false;
        QString title;
        answerWith(seen, [&](DataGrid* g) {
            for (const QChar c : typed) { // '<' is Backspace
                if (c == u'<')
                    QTest::keyClick(g, Qt::Key_Backspace);
                else
                    QTest::keyClicks(g, QString(c));
            }
            if (down)
                QTest::keyClick(g, Qt::Key_Down);
            // The caption is read before Return, while the typed text is still shown in it.
            title = seen.dialog->windowTitle();
            QTest::keyClick(g, Qt::Key_Return);
            stillOpen = seen.dialog->isVisible();
        });
        session().LookupKey = key;
        session().LookupName = "before";
        // RunCodeLookup returns true exactly when a row was picked. When nothing is picked, the
        // hook's reject closes the list and the slots must still hold key and "before".
        QCOMPARE(RunCodeLookup(1), !picked.isEmpty());
        QCOMPARE(seen.opened, 1);
        QCOMPARE(stillOpen, picked.isEmpty()); // Enter over no marked row leaves the list open
        if (picked.isEmpty()) {
            QCOMPARE(session().LookupKey, key);
            QCOMPARE(session().LookupName, QString("before"));
            QVERIFY(title.endsWith(key + typed)); // the caption shows the typed key
        } else {
            QCOMPARE(session().LookupKey, picked);
        }
    }

    void escKeepsSlots()
    {
        Seen seen;
        // Escape cancels: false is returned and all three preset slots stay as they were.
        answerWith(seen, [](DataGrid* g) { QTest::keyClick(g, Qt::Key_Escape); });
        session().LookupKey = "대한";
        session().LookupName = "before";
        session().LookupAux1 = "aux";
        QVERIFY(!RunCodeLookup(1));
        QCOMPARE(seen.opened, 1);
        QCOMPARE(session().LookupKey, QString("대한"));
        QCOMPARE(session().LookupName, QString("before"));
        QCOMPARE(session().LookupAux1, QString("aux"));
    }

    // A code field with its name: a pick fills both, Esc empties both (no
    // code of the mistyped text stays behind).
    void lookupIntoFillsOrEmptiesTheField()
    {
        QLineEdit code;
        QLabel name;
        Seen seen;
        answerWith(seen, [](DataGrid* g) {
            QTest::keyClick(g, Qt::Key_Down);
            QTest::keyClick(g, Qt::Key_Return);
        });
        // The padded key still opens the list, which the final count of 2 openings confirms.
        code.setText(" 대한 ");
        QVERIFY(LookupInto(&code, &name, 1));
        QCOMPARE(code.text(), QString("A002"));
        QCOMPARE(name.text(), QString("대한산업"));

        // The hook is replaced but reuses the same seen, so opened keeps counting across both
        // lookups.
        answerWith(seen, [](DataGrid* g) { QTest::keyClick(g, Qt::Key_Escape); });
        code.setText("대한");
        QVERIFY(!LookupInto(&code, &name, 1));
        QCOMPARE(code.text(), QString());
        QCOMPARE(name.text(), QString());
        QCOMPARE(seen.opened, 2);
    }

    // An exact code is a single match, so the slots are filled and the dialog never opens.
    void oneMatchNeedsNoList()
    {
        Seen seen;
        answerWith(seen, [](DataGrid*) {});
        session().LookupKey = "A001";
        QVERIFY(RunCodeLookup(1));
        QCOMPARE(seen.opened, 0);
        QCOMPARE(session().LookupName, QString("대한건설"));
    }

    void oneWindowForTheRun()
    {
        Seen seen;
        QList<QDialog*> dialogs;
        answerWith(seen, [&](DataGrid* g) {
            dialogs << seen.dialog;
            QTest::keyClick(g, Qt::Key_Escape);
        });
        session().LookupKey = "";
        RunCodeLookup(1);
        session().LookupKey = "";
        RunCodeLookup(4);
        QCOMPARE(dialogs.size(), 2);
        QCOMPARE(dialogs.at(0), dialogs.at(1));
        QCOMPARE(dialogs.at(0), &TP_Formf::instance());
        QCOMPARE(seen.caption, QString("차량코드조회")); // the second call set its own caption
    }

    void titleClickResortsThenPickFillsSlots()
    {
        Seen seen;
        QStringList afterSort;
        answerWith(seen, [&](DataGrid* g) {
            QHeaderView* h = g->horizontalHeader();
            // With an empty key section 1 is the name column. Clicking it reorders the rows by
            // name, and Return without an arrow then picks the new first row, B001, filling all
            // five slots.
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
            afterSort = firstColumn(g);
            QTest::keyClick(g, Qt::Key_Return);
        });
        session().LookupKey = "";
        QVERIFY(RunCodeLookup(1));
        QCOMPARE(seen.firstColumn, (QStringList{"A001", "A002", "B001"}));
        QCOMPARE(afterSort, (QStringList{"B001", "A001", "A002"})); // by name
        const Session& s = session();
        QCOMPARE((QStringList{s.LookupKey, s.LookupName, s.LookupAux1, s.LookupAux2, s.LookupAux3}),
                 (QStringList{"B001", "가나상사", "X", "T", "10"}));
    }

    void titleClickIgnoredForTrucks()
    {
        Seen seen;
        QStringList afterClick;
        answerWith(seen, [&](DataGrid* g) {
            QHeaderView* h = g->horizontalHeader();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 5, 5));
            afterClick = firstColumn(g);
            QTest::keyClick(g, Qt::Key_Escape);
        });
        session().LookupKey = "";
        QVERIFY(!RunCodeLookup(4));
        QCOMPARE(seen.firstColumn, (QStringList{"3456", "7654"}));
        QCOMPARE(afterClick, seen.firstColumn);
    }

    void databaseErrorShownSlotsKept()
    {
        Seen seen;
        answerWith(seen, [](DataGrid*) {});
        session().LookupKey = "A001";
        session().LookupName = "before";
        // Dropping car_cust makes the kind 5 query fail. Exactly one error naming that table must
        // be shown, no list may open, and the slots must keep their values.
        Sql::exec("drop table car_cust");
        QVERIFY(!RunCodeLookup(5));
        QCOMPARE(seen.opened, 0);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown().first().kind, Messages::Kind::Error);
        QVERIFY(Messages::shown().first().text.contains("CAR_CUST", Qt::CaseInsensitive));
        QCOMPARE(session().LookupName, QString("before"));
    }
};

// Generates main for the test class; the moc include is needed because Q_OBJECT is declared in
// this .cpp file.
QTEST_MAIN(TestPickList)
#include "tst_picklist.moc"
