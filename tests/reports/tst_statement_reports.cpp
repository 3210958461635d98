#include "receivables/StatementFixture.h"

#include "support/TestDb.h"

#include <QTest>

namespace {

// The `name,value` lines after the rows of a report's CSV.
QMap<QString, QString> labelsOf(const QString& csv)
{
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

QStringList rowsOf(const QString& csv) { return csv.left(csv.indexOf("\n\n")).split('\n').mid(1); }

} // namespace

class TestStatementReports : public QObject {
    Q_OBJECT
private slots:
    void variants()
    {
        TestDb db;
        statementFixture::office();
        const QStringList period = {"--from", "2003-04-01", "--to", "2003-04-30", "--format", "csv"};

        CliRun r = runCli(db, QStringList{"report", "qr_gare_f1", "--customer", "P001", "--site", "001"} + period);
        QCOMPARE(r.status, 0);
        QMap<QString, QString> l = labelsOf(r.out);
        QCOMPARE(l["misu"], QString("1,400"));
        QCOMPARE(l["tothap"], QString("1,750"));
        QCOMPARE(l["net"], QString("350"));
        QCOMPARE(l["name1"], QString("테스트레미콘"));
        QCOMPARE(rowsOf(r.out).size(), 4);
        QVERIFY(rowsOf(r.out)[2].startsWith("2003-04-03,현 금,"));

        // The ledger statement of the tax book lists the tax-only dates.
        r = runCli(db, QStringList{"report", "qr_gare_f3", "--customer", "P001", "--site", "001", "--book", "1"} + period);
        QCOMPARE(r.status, 0);
        l = labelsOf(r.out);
        QCOMPARE(l["junul_misu"], QString("1,000"));
        QCOMPARE(l["mast_hap_total@2003-04"], QString("77"));
        QCOMPARE(l["ipkum_hap_total@2003-04"], QString("7"));
        QVERIFY(rowsOf(r.out).last().contains("\"1,070\""));

        // Sales only: the lines, then the spec summary in the same output, and
        // the site column for the customer as a whole.
        r = runCli(db, QStringList{"report", "qr_gare_f2", "--customer", "I001", "--site", "000"} + period);
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains("I001002현장"));
        QVERIFY(r.out.contains("hapl,100"));
        QVERIFY(r.out.contains("sum_hap"));
        QVERIFY(r.out.contains("농협 100-200"));

        r = runCli(db, QStringList{"report", "qr_gare_f4", "--customer", "P001", "--site", "001", "--print-date",
                                   "2003-05-02"} + period);
        QCOMPARE(r.status, 0);
        l = labelsOf(r.out);
        QCOMPARE(l["yun"] + l["ul"] + l["il"], QString("20030502"));
        QCOMPARE(rowsOf(r.out).size(), 2);
    }

    void classGuard()
    {
        TestDb db;
        statementFixture::office();
        const QStringList args = {"--customer", "I001", "--site", "000", "--from", "2003-04-01", "--to",
                                  "2003-04-30", "--format", "csv", "--level", "P"};
        for (const char* name : {"qr_gare_f1", "qr_gare_f3", "qr_gare_f2"}) {
            const CliRun r = runCli(db, QStringList{"report", name} + args);
            QCOMPARE(r.status, 0);
            const QMap<QString, QString> l = labelsOf(r.out);
            // Header blocks without lines, and no figure at all rather than a 0.
            QCOMPARE(l["name2"], QString("I001상사"));
            QVERIFY2(rowsOf(r.out).join("").isEmpty(), name);
            for (const char* figure : {"misu", "tothap", "junul_misu", "hapl"})
                QCOMPARE(l.value(figure), QString());
        }
        // On the pre-printed paper nothing at all.
        const CliRun r = runCli(db, QStringList{"report", "qr_gare_f4"} + args);
        QVERIFY(r.status != 0);
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStatementReports)
#include "tst_statement_reports.moc"
