/*
 * Checks the customer statement reports and their batch export on the office built by
 * statementFixture. The CLI runs each qr_gare variant as CSV, and two local helpers split that CSV
 * into the rows before the first blank line and the name,value labels after it. classGuard covers
 * what a class P user gets for a class T customer. everyHolder writes every statement plus an
 * index.csv into a folder and checks one closing figure against the balance command. window drives
 * Tgareprint_f through Enter lookups, the paper radio buttons and the all-holders button,
 * recording previews through the modal hook.
 */
#include "receivables/StatementFixture.h"

#include "data/Session.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/Tgareprint_f.h"
#include "support/TestDb.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The `name,value` lines after the rows of a report's CSV.
QMap<QString, QString> labelsOf(const QString& csv)
{
    // Only the first comma splits name from value, so a quoted value like "1,400" keeps its inner
    // comma once the outer quotes are cut. A repeated name overwrites the earlier one.
    QMap<QString, QString> out;
    const int blank = csv.indexOf("\n\n");
    for (const QString& line : csv.mid(blank + 2).split('\n', Qt::SkipEmptyParts)) {
        const int comma = line.indexOf(',');
        QString v = line.mid(comma + 1);
        if (v.startsWith('"'))
            v = v.mid(1, v.size() - 2);
        out.insert(line.left(comma), v);
    }
    return out;
}

// Drops the first line as the header, so only data rows remain.
QStringList rowsOf(const QString& csv) { return csv.left(csv.indexOf("\n\n")).split('\n').mid(1); }

} // namespace

class TestStatementReports : public QObject {
    Q_OBJECT
private slots:
    void variants()
    {
        TestDb db;
        statementFixture::office();
        // All calls share April 2003 and CSV output; the period arguments are appended after each
        // command.
        const QStringList period = {"--from", "2003-04-01", "--to", "2003-04-30", "--format", "csv"};

        CliRun r = runCli(db, QStringList{"report", "qr_gare_f1", "--customer", "P001", "--site", "001"} + period);
        QCOMPARE(r.status, 0);
        QMap<QString, QString> l = labelsOf(r.out);
        // 1,400 carried in, 1,750 at closing, and net 350 as their difference. The same 1400 and
        // 1750 are the carried and closing columns for P001/001 in everyHolder's index.
        QCOMPARE(l["misu"], QString("1,400"));
        QCOMPARE(l["tothap"], QString("1,750"));
        QCOMPARE(l["net"], QString("350"));
        QCOMPARE(l["name1"], QString("테스트레미콘"));
        QCOMPARE(rowsOf(r.out).size(), 4);
        // Four rows, the third being the cash deposit of 2003-04-03.
        QVERIFY(rowsOf(r.out)[2].startsWith("2003-04-03,현 금,"));

        // The ledger statement of the tax book lists the tax-only dates.
        r = runCli(db, QStringList{"report", "qr_gare_f3", "--customer", "P001", "--site", "001", "--book", "1"} + period);
        QCOMPARE(r.status, 0);
        l = labelsOf(r.out);
        // In the tax book, 1,000 carried + 77 sales − 7 deposits gives the last row's 1,070, the
        // same as the tax index line in everyHolder.
        QCOMPARE(l["junul_misu"], QString("1,000"));
        QCOMPARE(l["mast_hap_total@2003-04"], QString("77"));
        QCOMPARE(l["ipkum_hap_total@2003-04"], QString("7"));
        QVERIFY(rowsOf(r.out).last().contains("\"1,070\""));

        // Sales only: the lines, then the spec summary in the same output, and
        // the site column for the customer as a whole.
        r = runCli(db, QStringList{"report", "qr_gare_f2", "--customer", "I001", "--site", "000"} + period);
        QCOMPARE(r.status, 0);
        // Site 000 stands for the customer as a whole, so rows name their site, here I001002현장.
        QVERIFY(r.out.contains("I001002현장"));
        QVERIFY(r.out.contains("hapl,100"));
        QVERIFY(r.out.contains("sum_hap"));
        QVERIFY(r.out.contains("농협 100-200"));

        r = runCli(db, QStringList{"report", "qr_gare_f4", "--customer", "P001", "--site", "001", "--print-date",
                                   "2003-05-02"} + period);
        QCOMPARE(r.status, 0);
        l = labelsOf(r.out);
        // The print date is split into year, month and day labels, which joined give back
        // 20030502.
        QCOMPARE(l["yun"] + l["ul"] + l["il"], QString("20030502"));
        QCOMPARE(rowsOf(r.out).size(), 2);
    }

    void classGuard()
    {
        TestDb db;
        statementFixture::office();
        // Level P with customer I001, which window() treats as a class T customer.
        const QStringList args = {"--customer", "I001", "--site", "000", "--from", "2003-04-01", "--to",
                                  "2003-04-30", "--format", "csv", "--level", "P"};
        for (const char* name : {"qr_gare_f1", "qr_gare_f3", "qr_gare_f2"}) {
            const CliRun r = runCli(db, QStringList{"report", name} + args);
            QCOMPARE(r.status, 0);
            const QMap<QString, QString> l = labelsOf(r.out);
            // Header blocks without lines, and no figure at all rather than a 0.
            QCOMPARE(l["name2"], QString("I001상사"));
            QVERIFY2(rowsOf(r.out).join("").isEmpty(), name);
            // value() gives an empty string for an absent key, so a figure printed as 0 would fail
            // here.
            for (const char* figure : {"misu", "tothap", "junul_misu", "hapl"})
                QCOMPARE(l.value(figure), QString());
        }
        // On the pre-printed paper nothing at all.
        const CliRun r = runCli(db, QStringList{"report", "qr_gare_f4"} + args);
        // The pre-printed variant instead fails with a non-zero status and writes nothing.
        QVERIFY(r.status != 0);
        QVERIFY(r.out.isEmpty());
    }

    // Every holder's statement into a folder, with the index.
    void everyHolder()
    {
        TestDb db;
        statementFixture::office();
        QTemporaryDir dir;
        const QString out = dir.filePath("month");
        // The index shows closing = carried + sales − deposits: 500 + 100 − 30 = 570 for I001 and
        // 1400 + 500 − 150 = 1750 for P001. File names join grcd, code and name.
        CliRun r = runCli(db, {"statements", "--from", "2003-04-01", "--to", "2003-04-30", "--out", out});
        QCOMPARE(r.status, 0);
        QFile index(out + "/index.csv");
        QVERIFY(index.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(index.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines, (QStringList{"grcd,code,name,carried,sales,deposits,closing,pages,file",
                                     "I001,000,I001상사,500,100,30,570,1,I001-000-I001상사.pdf",
                                     "P001,001,P001001현장,1400,500,150,1750,1,P001-001-P001001현장.pdf",
                                     "Z001,001,Z001001현장,5,0,0,5,1,Z001-001-Z001001현장.pdf"}));
        for (const QString& line : lines.mid(1))
            QVERIFY(QFileInfo(out + "/" + line.section(',', 8)).size() > 1000);
        // The closing figure is the balance routine's.
        QCOMPARE(runCli(db, {"balance", "P001", "001", "--at-day", "2003-04-30"}).out, QString("1750\n"));

        // Only those with a movement, in a customer range, in the tax book, as ledger statements.
        const QString tax = dir.filePath("tax");
        // The filters leave only P001: I001 is below the P001-Z999 range, and Z001 has no movement
        // (sales and deposits 0).
        r = runCli(db, {"statements", "--from", "2003-04-01", "--to", "2003-04-30", "--out", tax, "--only-active",
                        "--customers", "P001-Z999", "--book", "1", "--variant", "3"});
        QCOMPARE(r.status, 0);
        QFile taxIndex(tax + "/index.csv");
        QVERIFY(taxIndex.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(taxIndex.readAll()).split('\n', Qt::SkipEmptyParts).mid(1),
                 QStringList{"P001,001,P001001현장,1000,77,7,1070,1,P001-001-P001001현장.pdf"});

        // A reversed period, a missing --out and variant 4 each end with status 2.
        for (const QStringList& bad : {QStringList{"statements", "--from", "2003-04-30", "--to", "2003-04-01", "--out", out},
                                       QStringList{"statements", "--from", "2003-04-01", "--to", "2003-04-30"},
                                       QStringList{"statements", "--from", "2003-04-01", "--to", "2003-04-30", "--out",
                                                   out, "--variant", "4"}})
            QCOMPARE(runCli(db, bad).status, 2);
    }

    // The window: lookups by Enter, the output matrix, values kept between prints.
    void window()
    {
        TestDb db;
        statementFixture::office();
        Messages::startScript();
        QStringList shown;
        Kit::setModalHook([&](QDialog* d) {
            if (auto* p = qobject_cast<ReportPreview*>(d))
                shown << p->document().name + ":" + QString::number(p->document().parts.size());
            d->reject();
        });
        session().BookMode = 0;
        session().SessionLevel = "P";
        // Enter after each code runs the lookup that fills the name labels hy04 and hy06.
        const auto fill = [](Tgareprint_f& w, const QString& grcd, const QString& code) {
            auto* hy03 = w.findChild<QLineEdit*>("hy03");
            hy03->setText(grcd);
            QTest::keyClick(hy03, Qt::Key_Return);
            auto* hy05 = w.findChild<QLineEdit*>("hy05");
            hy05->setText(code);
            QTest::keyClick(hy05, Qt::Key_Return);
            w.findChild<QLineEdit*>("hy01")->setText("2003-04-01");
            w.findChild<QLineEdit*>("hy02")->setText("2003-04-30");
        };

        session().ReportKind = 1;
        {
            Tgareprint_f w;
            w.show();
            // For kind 1 the third paper choice is disabled.
            QVERIFY(!w.findChild<QRadioButton*>("listgubun_2")->isEnabled());
            fill(w, "P001", "001");
            QCOMPARE(w.findChild<QLabel*>("hy04")->text(), QString("P001상사"));
            QCOMPARE(w.findChild<QLabel*>("hy06")->text(), QString("P001001현장"));
            QVERIFY(w.okbtnClick());
            // Shown again: the customer and the period stay.
            w.hide();
            w.show();
            QCOMPARE(w.findChild<QLineEdit*>("hy03")->text(), QString("P001"));
            QCOMPARE(w.findChild<QLineEdit*>("hy01")->text(), QString("2003-04-01"));
            QVERIFY(w.okbtnClick());
        }
        session().ReportKind = 2;
        {
            Tgareprint_f w;
            w.show();
            fill(w, "P001", "001");
            w.findChild<QRadioButton*>("listgubun_1")->setChecked(true); // blank paper: still the preview
            QVERIFY(w.okbtnClick());
            // The pre-printed choice opens qr_gare_f4.
            w.findChild<QRadioButton*>("listgubun_2")->setChecked(true);
            QVERIFY(w.okbtnClick());
            // Class P and a customer of class T: nothing on the form.
            fill(w, "I001", "000");
            // Refused with one message and no preview.
            QVERIFY(!w.okbtnClick());
            QCOMPARE(Messages::shownTexts().size(), 1);
            // An unknown site is refused.
            w.findChild<QLineEdit*>("hy05")->setText("009");
            w.findChild<QRadioButton*>("listgubun_0")->setChecked(true);
            QVERIFY(!w.okbtnClick());
        }
        session().ReportKind = 3;
        {
            Tgareprint_f w;
            w.show();
            fill(w, "I001", "000");
            QVERIFY(w.okbtnClick());
        }
        // Five previews: kind 1 twice, kind 2 on blank and on pre-printed paper, and kind 3 as the
        // ledger statement; refused attempts add nothing.
        QCOMPARE(shown, (QStringList{"qr_gare_f1:1", "qr_gare_f1:1", "qr_gare_f2:2", "qr_gare_f4:1", "qr_gare_f3:1"}));

        // "전체 출력" into a chosen folder: the holders the user's class may see.
        QTemporaryDir dir;
        // The folder chooser is replaced so no dialog opens. allbtnClick returns the number of
        // statements written, 2 here, with I001 left out for class P.
        Tgareprint_f::setFolderChooser([&](QWidget*) { return dir.path(); });
        {
            Tgareprint_f w;
            w.show();
            w.findChild<QLineEdit*>("hy01")->setText("2003-04-01");
            w.findChild<QLineEdit*>("hy02")->setText("2003-04-30");
            QCOMPARE(w.allbtnClick(), 2);
            QVERIFY(QFile::exists(dir.filePath("P001-001-P001001현장.pdf")));
            QVERIFY(QFile::exists(dir.filePath("index.csv")));
            QVERIFY(!QFile::exists(dir.filePath("I001-000-I001상사.pdf")));
        }
        Tgareprint_f::setFolderChooser({});
        Kit::setModalHook({});
        Messages::stopScript();
        // Resetting the level to Q and clearing the hooks keep later tests from inheriting class
        // P.
        session().SessionLevel = "Q";
    }
};

QTEST_MAIN(TestStatementReports)
#include "tst_statement_reports.moc"
