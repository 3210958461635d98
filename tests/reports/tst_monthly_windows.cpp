// The month-end selector windows driven as a clerk would: captions and
// labels by kind, the code range and its flag, the months, and what each
// kind prints.
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/ReceivablesFixture.h"
#include "receivables/ui/Tjankum_f.h"
#include "reports/ui/MonthFields.h"
#include "widgets/Field.h"
#include "widgets/Grid.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/Tulprint_f.h"
#include "reports/ui/Tulprint_f1.h"
#include "support/TestDb.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Sets the start year and month (hy01, hy02) and the end year and month (hy10, hy03); findChild
// returns null if a name is missing, and the call then crashes.
void setMonths(QWidget& w, int y1, int m1, int y2, int m2)
{
    w.findChild<YearSpin*>("hy01")->setValue(y1);
    w.findChild<MonthSpin*>("hy02")->setValue(m1);
    w.findChild<YearSpin*>("hy10")->setValue(y2);
    w.findChild<MonthSpin*>("hy03")->setValue(m2);
}

// The label must match exactly, including spaces, hence the padded end labels compared below.
bool hasLabel(QWidget& w, const QString& text)
{
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->text() == text)
            return true;
    return false;
}

} // namespace

class TestMonthlyWindows : public QObject {
    Q_OBJECT
private slots:
    void salesAndDepositsWindow()
    {
        // Each test creates its own database and fixture, so the sale and the deposit added here
        // are seen only by this test.
        TestDb db;
        fixture::smallOffice();
        fixture::site("F001", "001", "H", "S");
        fixture::sale("r_mast", "2003-04-05", "F001", "001", "H", 300, 2);
        fixture::deposit("r_ipkum", "2003-04-06", "F001", "001", 300);
        // While scripted, messages are recorded for Messages::shownTexts() instead of being shown
        // and waiting for a click.
        Messages::startScript();
        QStringList shown;
        // Every modal dialog is rejected so the test never blocks; a preview first records its
        // title label and the row count of its first part.
        Kit::setModalHook([&](QDialog* d) {
            if (auto* p = qobject_cast<ReportPreview*>(d)) {
                QString title;
                // If several labels are named title, the last one is kept.
                for (const auto& [name, value] : p->document().labels)
                    if (name == "title")
                        title = value;
                shown << QString("%1:%2").arg(title).arg(p->document().parts.first().rowCount);
            }
            d->reject();
        });
        session().BookMode = 0;
        // Kinds 1 and 2 must each show their own start and end labels, the checkbox and the
        // current month as the default, and then print for the months set.
        for (const auto& [kind, start, end] :
             {std::tuple{1, "시작 거래처", " 끝  거래처"}, {2, "시작 담당자", " 끝  담당자"}}) {
            session().ReportKind = kind;
            Tulprint_f1 w;
            w.show();
            QCOMPARE(w.windowTitle(), QString("출 력"));
            QVERIFY(hasLabel(w, start));
            QVERIFY(hasLabel(w, end));
            QVERIFY(w.findChild<QCheckBox*>("CheckBox1")->isVisible());
            QCOMPARE(MonthKey(w.findChild<YearSpin*>("hy01"), w.findChild<MonthSpin*>("hy02")),
                     QDate::currentDate().toString("yyyy-MM"));
            QCOMPARE(w.findChild<MonthSpin*>("hy03")->text(), QDate::currentDate().toString("MM"));
            setMonths(w, 2003, 3, 2003, 4);
            w.findChild<QPushButton*>("okbtn")->click();
        }

        session().ReportKind = 1;
        Tulprint_f1 w;
        w.show();
        // A fresh window, printed three more times: with the checkbox, with a code range, and with
        // the months reversed.
        setMonths(w, 2003, 3, 2003, 4);
        // The box leaves out F001, sold and paid.
        w.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
        w.findChild<QPushButton*>("okbtn")->click();
        // "&All" fills the bounds and clears the range; a range set by Enter
        // in the end code narrows the list.
        w.findChild<QPushButton*>("All_btn")->click();
        // "All" writes these bounds into the code fields and turns the range off.
        QCOMPARE(w.findChild<QLineEdit*>("hy04")->text(), QString("처음"));
        QCOMPARE(w.findChild<QLineEdit*>("hy06")->text(), QString("끝"));
        QVERIFY(!w.rangeOn());
        w.findChild<QLineEdit*>("hy04")->setText("B001");
        // Enter in the start code fills its name label.
        QTest::keyClick(w.findChild<QLineEdit*>("hy04"), Qt::Key_Return);
        QCOMPARE(w.findChild<QLabel*>("hy05")->text(), QString("B001상사"));
        w.findChild<QLineEdit*>("hy06")->setText("C001");
        QTest::keyClick(w.findChild<QLineEdit*>("hy06"), Qt::Key_Return);
        // The range turns on only once the end code is confirmed with Enter.
        QVERIFY(w.rangeOn());
        w.findChild<QCheckBox*>("CheckBox1")->setChecked(false);
        w.findChild<QPushButton*>("okbtn")->click();
        // Months the wrong way round print nothing.
        setMonths(w, 2003, 5, 2003, 4);
        w.findChild<QPushButton*>("okbtn")->click();
        QCOMPARE(Messages::shownTexts(), QStringList{"시작월이 끝월보다 늦습니다."});

        // One entry per printed preview: kind 1 gives 4 rows, kind 2 gives 0, the checkbox leaves
        // 3 and the code range 1. The reversed months show only the message and add no entry.
        QCOMPARE(shown, (QStringList{"[거래처별 판매 및 입금 현황]:4", "[담당자별 판매 및 입금 현황]:0",
                                     "[거래처별 판매 및 입금 현황]:3", "[거래처별 판매 및 입금 현황]:1"}));

        // The cost calculation's kind: nothing on the window, nothing printed.
        session().ReportKind = 4;
        // Kind 4 hides the panel and is not among the kinds the window prints.
        Tulprint_f1 none;
        none.show();
        QVERIFY(!none.findChild<QWidget*>("Panel1")->isVisible());
        QVERIFY(!Tulprint_f1::kindNumbers().contains(4));
        // The hook and the script are cleared so later tests show dialogs and messages again.
        Kit::setModalHook({});
        Messages::stopScript();
    }

    void monthlyReceivablesWindow()
    {
        TestDb db;
        fixture::smallOffice();
        insertRow("youngup", {{"code", "101"}, {"man", "김영수"}});
        // Gives A001's site a salesperson, so the salesperson kind has something to list.
        Sql::exec("update r_hyunjang set man_code = '101', man_name = '김영수' where grcd = 'A001'");
        Messages::startScript();
        QStringList shown;
        Kit::setModalHook([&](QDialog* d) {
            // This hook records the template name instead of a title label.
            if (auto* p = qobject_cast<ReportPreview*>(d))
                shown << QString("%1:%2").arg(p->document().name).arg(p->document().parts.first().rowCount);
            d->reject();
        });
        for (const auto& [kind, caption, panel] :
             {std::tuple{1, "거래처별 월별 미수 현황", "cust_pan"}, {2, "담당자별 월별 미수 현황", "dam_pan"}}) {
            session().ReportKind = kind;
            Tulprint_f w;
            w.show();
            QCOMPARE(w.windowTitle(), QString(caption));
            QVERIFY(w.findChild<QWidget*>(panel)->isVisible());
            QCOMPARE(w.findChild<QWidget*>(kind == 1 ? "dam_pan" : "cust_pan")->isVisible(), false);
            w.findChild<YearSpin*>("hy01")->setValue(2003);
            w.findChild<MonthSpin*>("hy02")->setValue(4);
            QCOMPARE(w.findChild<MonthSpin*>("hy02")->text(), QString("04"));
            w.findChild<QPushButton*>("okbtn")->click();
        }
        session().ReportKind = 1;
        Tulprint_f w;
        w.show();
        w.findChild<YearSpin*>("hy01")->setValue(2003);
        w.findChild<MonthSpin*>("hy02")->setValue(4);
        // The "All" button is looked up inside the customer panel, which is the visible one for
        // kind 1.
        w.findChild<QWidget*>("cust_pan")->findChild<QPushButton*>("All_btn")->click();
        QCOMPARE(w.findChild<QLineEdit*>("hy05")->text(), QString("000"));
        QCOMPARE(w.findChild<QLineEdit*>("hy09")->text(), QString("999"));
        QVERIFY(!w.rangeOn());
        // B001 from its site 000 up to B001 with the end site left to the list.
        for (const char* f : {"hy03", "hy07"})
            w.findChild<QLineEdit*>(f)->setText("B001");
        w.findChild<QLineEdit*>("hy05")->setText("000");
        QTest::keyClick(w.findChild<QLineEdit*>("hy05"), Qt::Key_Return);
        QCOMPARE(w.findChild<QLabel*>("hy06")->text(), QString("B001000현장"));
        w.findChild<QLineEdit*>("hy09")->setText("000");
        QTest::keyClick(w.findChild<QLineEdit*>("hy09"), Qt::Key_Return);
        QVERIFY(w.rangeOn());
        w.findChild<QPushButton*>("okbtn")->click();
        // Kind 1 lists 3 rows, kind 2 one row and the single-customer range one row, all from the
        // same template.
        QCOMPARE(shown, (QStringList{"qr_misu_f2:3", "qr_misu_f2:1", "qr_misu_f2:1"}));
        Kit::setModalHook({});
        Messages::stopScript();
    }

    void balanceWindow()
    {
        TestDb db;
        fixture::smallOffice();
        // Marks A001 and B001; the listing below expects exactly these two rows, with A001 first.
        Sql::exec("update customer set post_yn = 'Y' where grcd in ('A001', 'B001')");
        Messages::startScript();
        Tjankum_f w;
        w.show();
        QCOMPARE(w.windowTitle(), QString("잔액확인"));
        auto* grid = w.findChild<DataGrid*>("DBGrid1");
        // Nothing listed yet: 출력 does nothing.
        w.findChild<QPushButton*>("prnbtn")->click();
        QVERIFY(Messages::shownTexts().isEmpty());
        w.findChild<Field*>("hy01")->setValue("2003-04-30");
        w.findChild<QPushButton*>("findbtn")->click();
        QCOMPARE(grid->rows()->size(), 2);
        QCOMPARE(grid->rows()->text(0, "grcd"), QString("A001"));
        QCOMPARE(grid->rows()->number(1, "kum"), 600.0);
        // One holder through the lookups.
        w.findChild<QLineEdit*>("hy03")->setText("E001");
        QTest::keyClick(w.findChild<QLineEdit*>("hy03"), Qt::Key_Return);
        w.findChild<QLineEdit*>("hy05")->setText("001");
        QTest::keyClick(w.findChild<QLineEdit*>("hy05"), Qt::Key_Return);
        QCOMPARE(w.findChild<QLabel*>("hy06")->text(), QString("E001001현장"));
        w.findChild<QPushButton*>("findbtn")->click();
        QCOMPARE(grid->rows()->size(), 1);
        QCOMPARE(grid->rows()->number(0, "kum"), 77.0);
        // Printing goes straight to the printer; without one the clerk is told.
        w.findChild<QPushButton*>("prnbtn")->click();
        QCOMPARE(Messages::shownTexts(), QStringList{"설치된 프린터가 없습니다."});
        // The whole list after one confirmation; declined, nothing is printed.
        Messages::queueAnswer(false);
        w.findChild<QPushButton*>("allbtn")->click();
        QCOMPARE(Messages::shownTexts().size(), 2);
        // An impossible date lists nothing.
        w.findChild<Field*>("hy01")->setValue("2003-02-30");
        // A date that cannot exist shows the message and leaves the grid as it was, still holding
        // the one earlier row.
        w.findChild<QPushButton*>("findbtn")->click();
        QCOMPARE(Messages::shownTexts().last(), QString("일자를 바르게 입력하십시오."));
        QCOMPARE(grid->rows()->size(), 1);
        Messages::stopScript();
    }
};

QTEST_MAIN(TestMonthlyWindows)
#include "tst_monthly_windows.moc"
