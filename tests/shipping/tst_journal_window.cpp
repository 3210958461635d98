// The journal window for the daily and reporting journals: caption and
// output choice by kind, the day, the preview, and a failing run.
#include "data/Progress.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/JournalFixture.h"
#include "reports/ui/ReportOutput.h"
#include "reports/ui/ReportPreview.h"
#include "shipping/ui/Tiljaprint_f.h"
#include "support/TestDb.h"
#include "widgets/Field.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// What the window's run tells the main window's gauges.
class Gauges final : public Progress {
public:
    // Counts open runs of gauge 0 only: start adds one, finish takes one away, and other gauges
    // and steps are ignored, so open is 0 once every start has its finish.
    void start(int gauge, int) override { open += gauge == 0; }
    void step(int, int) override {}
    void finish(int gauge) override { open -= gauge == 0; }
    int open = 0;
};

} // namespace

class TestJournalWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { Messages::startScript(); }
    void cleanup()
    {
        Messages::stopScript();
        Kit::setModalHook({});
    }

    // Kinds 1 to 6 with the expected caption and whether chul_gubun is visible; only kind 2 hides
    // it.
    void captionAndOutputByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("output");
        QTest::newRow("daily receivables") << 1 << "일일 미수금 현황" << true;
        QTest::newRow("shipment closing") << 2 << "출하 마감" << false;
        QTest::newRow("sales and deposits") << 3 << "출 력" << true;
        QTest::newRow("combined") << 4 << "출 력" << true;
        QTest::newRow("trucks") << 5 << "출 력" << true;
        QTest::newRow("procurement") << 6 << "출 력" << true;
    }

    void captionAndOutputByKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(bool, output);
        // The kind is set on the session before the window is built, and the test does not change
        // it afterwards.
        session().ReportKind = kind;
        Tiljaprint_f w;
        w.show();
        QCOMPARE(w.windowTitle(), caption);
        // isVisible can be true only because the window was shown just before.
        QCOMPARE(w.findChild<QWidget*>("chul_gubun")->isVisible(), output);
        QVERIFY(w.findChild<QPushButton*>("okbtn")->isEnabled());
        auto* day = w.findChild<Field*>("hy01");
        // The day defaults to today in yyyy-MM-dd form and starts with focus; Enter on it moves
        // focus to okbtn.
        QCOMPARE(day->value(), QDate::currentDate().toString("yyyy-MM-dd"));
        QCOMPARE(w.focusWidget(), day);
        QTest::keyClick(day, Qt::Key_Return);
        QCOMPARE(w.focusWidget(), w.findChild<QPushButton*>("okbtn"));
    }

    // Each kind maps to the report name and the number of printed rows expected in its preview;
    // kind 2 is not listed, and kind 4 prints no rows.
    void okPreviewsTheKindsReport_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("rows");
        QTest::newRow("1") << 1 << "qr_misu_f1" << 6;
        QTest::newRow("3") << 3 << "qr_ilmastipkum_f" << 7;
        QTest::newRow("4") << 4 << "qr_ilji_f" << 0;
        QTest::newRow("5") << 5 << "TFrm_CarPrint1" << 3;
        QTest::newRow("6") << 6 << "qr_kwanlist_f" << 2;
    }

    void okPreviewsTheKindsReport()
    {
        QFETCH(int, kind);
        QFETCH(QString, report);
        QFETCH(int, rows);
        TestDb db;
        journal::office();
        session().SessionLevel = LevelQ;
        session().ReportKind = kind;
        Gauges gauges;
        // The local Gauges is installed to watch the run and uninstalled before the comparisons,
        // so it is not left in place after the test.
        Progress::install(&gauges);
        QString shown;
        int printed = -1;
        Kit::setModalHook([&](QDialog* d) {
            // Only a ReportPreview is inspected; the comparison inside the lambda returns from the
            // lambda alone, and the failure is still recorded.
            if (auto* p = qobject_cast<ReportPreview*>(d)) {
                shown = p->document().name;
                printed = int(p->document().printedRows.size());
                QCOMPARE(gauges.open, 0); // the gauge is finished before the preview shows
            }
            // Every dialog is closed through its closeButton so that click() returns.
            d->findChild<QToolButton*>("closeButton")->click();
        });
        Tiljaprint_f w;
        w.show();
        w.findChild<Field*>("hy01")->setValue(journal::Day);
        w.findChild<QPushButton*>("okbtn")->click();
        Progress::install(nullptr);
        QCOMPARE(shown, report);
        QCOMPARE(printed, rows);
        QVERIFY(Messages::shownTexts().isEmpty());
    }

    void impossibleDayIsRefused()
    {
        // Runs without a TestDb; the hook counts dialogs, and none may open.
        session().ReportKind = 1;
        int opened = 0;
        Kit::setModalHook([&](QDialog*) { ++opened; });
        Tiljaprint_f w;
        w.show();
        w.findChild<Field*>("hy01")->setValue("2024-02-30");
        w.findChild<QPushButton*>("okbtn")->click();
        QCOMPARE(opened, 0);
        QCOMPARE(Messages::shownTexts(), QStringList{"일자를 확인하시오."});
    }

    // A failing run shows the database's message, opens no preview and leaves no gauge running.
    void failingRunEndsTheGauge()
    {
        TestDb db;
        journal::office();
        // Dropping r_ipkum makes kind 3's run fail in the database.
        Sql::exec("drop table r_ipkum");
        session().ReportKind = 3;
        Gauges gauges;
        Progress::install(&gauges);
        int opened = 0;
        Kit::setModalHook([&](QDialog*) { ++opened; });
        Tiljaprint_f w;
        w.show();
        w.findChild<Field*>("hy01")->setValue(journal::Day);
        w.findChild<QPushButton*>("okbtn")->click();
        Progress::install(nullptr);
        QCOMPARE(opened, 0);
        QCOMPARE(gauges.open, 0);
        // Exactly one message, of kind Error.
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown().first().kind, Messages::Kind::Error);
    }
};

QTEST_MAIN(TestJournalWindow)
#include "tst_journal_window.moc"
