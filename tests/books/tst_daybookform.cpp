#include "books/ui/Tipkum_f.h"
#include "books/ui/Tmast_f.h"
#include "data/Session.h"
#include "support/TestDb.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// What the sales and deposit windows have from their shared day-book window.

namespace {

const QString Day = "2024-03-05";

void sale(const QString& seq, double m3, double kum, double vatkum)
{
    insertRow("r_mast", {{"ilja", Day}, {"ul", Day.left(7)}, {"yun", Day.left(4)}, {"seq", seq}, {"grcd", "A001"},
                         {"code", "001"}, {"remi_code", "1001"}, {"m3", m3}, {"danga", 1}, {"vat", "V"},
                         {"kum", kum}, {"vatkum", vatkum}, {"hap", kum + vatkum}});
}

template <class W>
std::unique_ptr<W> opened(int book)
{
    session().BookMode = book;
    auto w = std::make_unique<W>();
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    Field* date = w->template findChild<Field*>("hy01");
    date->setValue(Day);
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Return);
    return w;
}

bool enabled(const QWidget* w, const char* button) { return w->findChild<QPushButton*>(button)->isEnabled(); }

} // namespace

class TestDayBookForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Kit::useApplicationFont(); }
    void init() { Messages::startScript(); }
    void cleanup()
    {
        Messages::stopScript();
        Kit::setModalHook({});
    }

    // The totals line shows whole won ("%.0n") and quantities with two
    // decimals ("%.2n"); the cells keep their own masks.
    void totalsInTheOfficeFormat()
    {
        TestDb db;
        sale("01", 1.25, 1000.5, 100.25);
        sale("02", 2, 2000.25, 200);
        auto w = opened<Tmast_f>(0);
        QVERIFY(w);
        DataGrid* g = w->grid();
        QCOMPARE(g->model()->data(g->rows()->indexOf(0, "kum")).toString(), QString("1,000.5"));
        QCOMPARE(g->totalText("m3"), QString("3.25"));
        QCOMPARE(g->totalText("kum"), QString("3,001"));
        QCOMPARE(g->totalText("vatkum"), QString("300"));
        QCOMPARE(g->totalText("hap"), QString("3,301")); // Σkum + Σvatkum = 3,301.0
    }

    // Coming back from the customer or site window keeps the day and the row
    // being typed; the window is set to today only when it first opens.
    void backFromAnotherWindowKeepsTheDay()
    {
        TestDb db;
        auto w = opened<Tipkum_f>(0);
        QVERIFY(w);
        QTest::mouseClick(w->findChild<QPushButton*>("newbtn"), Qt::LeftButton);
        w->grid()->rows()->setValue(0, "grcd", "A001");
        Kit::setModalHook([](QDialog* d) { d->reject(); });
        QTest::mouseClick(w->findChild<QPushButton*>("custbtn"), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton*>("sitebtn"), Qt::LeftButton);
        w->hide();
        w->show();
        QCOMPARE(w->day(), Day);
        QCOMPARE(w->phase(), DayBookForm::Phase::New);
        QCOMPARE(w->grid()->rows()->size(), 1);
        QCOMPARE(w->grid()->rows()->text(0, "grcd"), QString("A001"));
    }

    // The history tab is for reading, also after the day changes there.
    void historyTabStaysReadOnly()
    {
        TestDb db;
        sale("01", 1, 1, 0);
        auto w = opened<Tmast_f>(0);
        QVERIFY(w);
        auto* pages = w->findChild<QTabWidget*>("PageControl1");
        pages->setCurrentIndex(1);
        Field* date = w->findChild<Field*>("hy01");
        date->setFocus();
        QTest::keyClick(date, Qt::Key_Return);
        for (const char* b : {"newbtn", "edtbtn", "delbtn", "fndbtn"})
            QVERIFY2(!enabled(w.get(), b), b);
        QVERIFY(enabled(w.get(), "hlpbtn"));
        pages->setCurrentIndex(0);
        QVERIFY(enabled(w.get(), "newbtn") && enabled(w.get(), "edtbtn"));
    }
};

QTEST_MAIN(TestDayBookForm)
#include "tst_daybookform.moc"
