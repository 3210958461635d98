/*
 * Drives the book search windows through their widgets against a small office database: two
 * customers share the name 대한건설, each with site 001, and sales and deposits fall on 2024-03-31 and
 * 2024-04-01. Tests set fields by object name, press Return through enter(), and catch each modal
 * dialog with Kit::setModalHook, reading it and then closing it. init and cleanup start and stop
 * the message script around every test, and cleanup clears the hook.
 */
#include "books/ui/BookListForm.h"
#include "books/ui/BookSearchForm.h"
#include "books/ui/Tmast_f.h"
#include "data/Session.h"
#include "reports/ui/GridExport.h"
#include "reports/ui/ReportOutput.h"
#include "reports/ui/ReportPreview.h"
#include "support/TestDb.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

void office()
{
    session().SessionSaup = "01";
    session().SessionCompanyName = "한빛레미콘";
    session().SessionLevel = LevelQ;
    session().BookMode = 0;
    for (const auto& [g, n] : {std::pair{"A001", "대한건설"}, {"B001", "대한건설"}}) {
        insertRow("customer", {{"grcd", g}, {"cust_set", QString(g).left(1)}, {"cust_seq", "001"}, {"name", n}, {"kawn_sa", "S"}, {"misu", "H"}});
        insertRow("r_hyunjang", {{"grcd", g}, {"grcd_name", n}, {"code", "001"}, {"name", "역삼현장"},
                                 {"grcode", QString(g) + "001"}, {"kawn_sa", "S"}, {"misu", "H"}});
    }
    int seq = 1;
    for (const QString g : {"A001", "B001", "A001"}) {
        // The date is chosen before seq is incremented in the same iteration, so the third row,
        // seq 3, lands on 2024-04-01 and the first two on 2024-03-31.
        const QString ilja = seq == 3 ? "2024-04-01" : "2024-03-31";
        insertRow("r_mast", {{"ilja", ilja}, {"ul", ilja.left(7)}, {"yun", "2024"}, {"seq", QString("0%1").arg(seq++)},
                             {"grcd", g}, {"grcd_name", "대한건설"}, {"code", "001"}, {"code_name", "역삼현장"},
                             {"remi_code", "1001"}, {"m3", 5}, {"kum", 500}, {"vatkum", 50}, {"hap", 550},
                             {"kawn_sa", "S"}});
        insertRow("r_ipkum", {{"ilja", ilja}, {"ul", ilja.left(7)}, {"yun", "2024"}, {"jun", QString("0%1").arg(seq)},
                              {"grcd", g}, {"grcd_name", "대한건설"}, {"code", "001"}, {"code_name", "역삼현장"},
                              {"hyun", 100}, {"lee", 1}, {"kawn_sa", "S"}, {"misu", "H"}});
    }
}

// The template keyword is needed because W is a dependent type; findChild returns null when no
// child has that name.
template <class W>
QLineEdit* edit(W* w, const char* name) { return w->template findChild<QLineEdit*>(name); }
// Presses Return on the field after setting it, so whatever the field does on Return runs, e.g.
// hy07 then hy09 turn the range on and fill hy10.
template <class W>
void enter(W* w, const char* name, const QString& text)
{
    QLineEdit* e = edit(w, name);
    e->setFocus();
    e->setText(text);
    QTest::keyClick(e, Qt::Key_Return);
}

} // namespace

class TestBookSearchWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Kit::useApplicationFont(); }
    void init()
    {
        Messages::startScript();
        Messages::clearShown();
    }
    // Each test's hook captures that test's locals by reference, so it must not outlive the test.
    void cleanup()
    {
        Kit::setModalHook({});
        Messages::stopScript();
    }

    void salesWindowOpensItsSearch()
    {
        TestDb db;
        office();
        Tmast_f w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QString opened;
        // Records which dialog the find button opens and rejects it.
        Kit::setModalHook([&](QDialog* d) {
            opened = d->objectName();
            d->reject();
        });
        auto* find = w.findChild<QPushButton*>("fndbtn");
        QVERIFY(find->isEnabled());
        find->click();
        QCOMPARE(opened, QString("Tmastfind_f"));
    }

    // By customer with a range typed up to a site: the listing on the screen
    // keeps the two customers of one name apart, colours its lines and goes
    // to a workbook; "&All" opens the range again.
    void searchesByCustomerOnTheScreen()
    {
        TestDb db;
        office();
        Tmastfind_f f(0);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // At first custpan is hidden; listgubun2 shows sizepan, and listgubun1 shows custpan and
        // hides sizepan.
        QVERIFY(!f.findChild<QFrame*>("custpan")->isVisible());
        f.findChild<QRadioButton*>("listgubun2")->click();
        QVERIFY(f.findChild<QFrame*>("sizepan")->isVisible());
        f.findChild<QRadioButton*>("listgubun1")->click();
        QVERIFY(f.findChild<QFrame*>("custpan")->isVisible() && !f.findChild<QFrame*>("sizepan")->isVisible());
        edit(&f, "hy01")->setText("2024-03-01");
        edit(&f, "hy02")->setText("2024-04-30");
        enter(&f, "hy07", "A001");
        enter(&f, "hy09", "001");
        QVERIFY(f.rangeOn());
        QCOMPARE(f.findChild<QLabel*>("hy10")->text(), QString("역삼현장"));

        QStringList labels;
        QColor siteColour;
        QString exported;
        // The opener receives the exported path instead of opening it; returning true reports
        // success.
        GridExport::setOpener([&](const QString& path) {
            exported = path;
            return true;
        });
        // The list is read while still open; row 2 is the site subtotal whose colour is checked,
        // and the export runs before accept.
        Kit::setModalHook([&](QDialog* d) {
            auto* list = qobject_cast<Tmastlist_f*>(d);
            QVERIFY(list);
            GridModel* rows = list->grid()->rows();
            for (int i = 0; i < rows->size(); ++i)
                labels << rows->text(i, "code_name");
            siteColour = rows->data(rows->index(2, 0), Qt::BackgroundRole).value<QColor>();
            list->findChild<QPushButton*>("excelbtn")->click();
            d->accept();
        });
        f.findChild<QPushButton*>("okbtn")->click();
        GridExport::setOpener({});
        // The range ends at A001's site 001, so only A001's two sales, 03-31 and 04-01, are
        // listed, and B001 of the same name stays out.
        QCOMPARE(labels, (QStringList{"역삼현장", "역삼현장", "현장계", "거래처계", "총합계"}));
        QCOMPARE(siteColour, QColor(149, 240, 153));
        QVERIFY(QFile::exists(exported));

        f.findChild<QPushButton*>("allbtn")->click();
        QVERIFY(!f.rangeOn());
        // 처음 and 999 are the placeholders that BookSearch treats as open bounds.
        QCOMPARE(edit(&f, "hy03")->text(), QString("처음"));
        QCOMPARE(edit(&f, "hy09")->text(), QString("999"));
    }

    // A figure wider than its column's default (a month of bank deposits
    // past a hundred million) widens the column: no amount is shown cut.
    void figuresAreNeverCut()
    {
        Rows listing;
        listing.columns = {"ilja", "grcd_name", "code_name", "cost1", "cost3", "cost4", "hap"};
        listing.data = {{"12-01", "우성건축", "현장통합", 0, 108500000.0, -360384.0, 108139616.0},
                        {QVariant(), QVariant(), "총합계", 0, 108500000.0, -360384.0, 108139616.0}};
        // The listing takes its rows directly, so this test needs no TestDb.
        Tipkumlist_f list("2026-12-01", "2026-12-31", listing);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        DataGrid* grid = list.grid();
        GridModel* rows = grid->rows();
        const QFontMetrics fm(grid->font());
        for (const char* field : {"cost3", "cost4", "hap"}) {
            const QModelIndex at = rows->indexOf(0, field);
            const QString shown = rows->data(at, Qt::DisplayRole).toString();
            QVERIFY2(fm.horizontalAdvance(shown) < grid->columnWidth(at.column()), field);
        }
        QCOMPARE(rows->data(rows->indexOf(0, "cost3"), Qt::DisplayRole).toString(), QString("108,500,000"));
    }

    void impossibleDateOpensNothing()
    {
        TestDb db;
        office();
        Tmastfind_f f(0);
        f.show();
        bool opened = false;
        Kit::setModalHook([&](QDialog* d) {
            opened = true;
            d->reject();
        });
        // 2024 is a leap year, so February ends on the 29th; 02-30 is refused with one message and
        // no dialog.
        edit(&f, "hy01")->setText("2024-02-30");
        f.findChild<QPushButton*>("okbtn")->click();
        QVERIFY(!opened);
        QCOMPARE(Messages::shownTexts().size(), 1);
    }

    // The deposit search's print by customer previews the customer print and
    // closes the search; by period it previews the period print.
    void depositPrints()
    {
        TestDb db;
        office();
        QStringList shown;
        // Every dialog is rejected, previews included; only previews record their document name.
        Kit::setModalHook([&](QDialog* d) {
            if (auto* p = qobject_cast<ReportPreview*>(d))
                shown << p->document().name;
            d->reject();
        });
        Tipkumfind_f f(0);
        f.show();
        // The deposit search offers no listgubun2, matching the command line's refusal of a
        // deposit customer report by spec.
        QVERIFY(!f.findChild<QRadioButton*>("listgubun2"));
        edit(&f, "hy01")->setText("2024-03-01");
        edit(&f, "hy02")->setText("2024-04-30");
        f.findChild<ReportOutputChoice*>("chul_gubun")->setIndex(1);
        f.findChild<QPushButton*>("okbtn")->click();
        // The period print leaves the search open; the customer print then closes it as accepted.
        QVERIFY(f.isVisible());
        f.findChild<QRadioButton*>("listgubun1")->click();
        f.findChild<QPushButton*>("okbtn")->click();
        QCOMPARE(shown, (QStringList{"qr_ipkumilbo_f1", "qr_custipkum_f"}));
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestBookSearchWindow)
#include "tst_booksearch_window.moc"
