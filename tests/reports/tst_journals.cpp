// The daily journals and the reporting journals as printed: every figure of
// the fixture day by processing class, read back from the CSV export.
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/Balance.h"
#include "receivables/JournalFixture.h"
#include "reports/defs/qr_ilmastipkum_f.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportRegistry.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QTest>

namespace {

// A report's CSV: the detail rows (quotes removed) and the name,value lines.
struct Csv {
    // Fields of the CSV's first line; column() looks a name up here to find its index in every
    // row.
    QStringList header;
    // The detail lines between the header and the first empty line, each split by fields(), so a
    // row can be shorter than the header.
    QList<QStringList> rows;
    // The name,value lines after the empty line; QMap::insert keeps only the last value when a
    // name repeats.
    QMap<QString, QString> values;

    // A missing name logs a warning and returns an empty string, so a comparison built from it
    // fails and shows which name was absent.
    QString value(const QString& name) const
    {
        if (!values.contains(name))
            qWarning("no value %s", qPrintable(name));
        return values.value(name);
    }
};

// Splits on commas outside quotes and drops the quote characters; a doubled quote inside a quoted
// field stands for one literal quote. Example: a,"b,""c""" gives a and then b,"c".
QStringList fields(const QString& line)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == '"') {
            if (quoted && i + 1 < line.size() && line.at(i + 1) == '"') {
                cur += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == ',' && !quoted) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last field is pushed after the loop, so an empty line gives one empty field and a
    // trailing comma gives an empty final field.
    out << cur;
    return out;
}

Csv parse(const QByteArray& bytes)
{
    Csv csv;
    const QStringList lines = QString::fromUtf8(bytes).split('\n');
    // The first empty line is the boundary between the detail rows and the named values.
    const int blank = int(lines.indexOf(QString()));
    csv.header = fields(lines.first());
    for (int i = 1; i < blank; ++i)
        csv.rows << fields(lines.at(i));
    for (int i = blank + 1; i < lines.size(); ++i)
        if (!lines.at(i).isEmpty()) {
            const QStringList f = fields(lines.at(i));
            csv.values.insert(f.at(0), f.value(1));
        }
    return csv;
}

// The session level is set before the build because the figures, and at some levels the rows,
// change with it (see the data rows below). The report is built for journal::Day, laid out,
// exported to CSV and parsed back.
Csv report(const QString& name, const QString& level)
{
    session().SessionLevel = level;
    return parse(ReportExport::csv(layoutReport(findReport(name)->build({{"date", journal::Day}}))));
}

// The sales and deposits journal at 10:00 on the journal's day.
Csv salesDeposits(const QString& level)
{
    // This journal is built by its own job, which takes a time of day as well as the journal's
    // day; the level is set first for the same reason as in report().
    session().SessionLevel = level;
    return parse(ReportExport::csv(
        layoutReport(salesDepositJournalJob(journal::Day, QDateTime(QDate(2024, 5, 2), QTime(10, 0))))));
}

// A name missing from the header gives index -1, and QStringList::value(-1) returns an empty
// string, so the column then holds one empty entry per row.
QStringList column(const Csv& csv, const QString& name)
{
    QStringList out;
    const int c = int(csv.header.indexOf(name));
    for (const QStringList& r : csv.rows)
        out << r.value(c);
    return out;
}

// "name=value ..." of the named values, for a compact comparison.
QString values(const Csv& csv, const QStringList& names)
{
    // The names come in the caller's order, so the result can be compared as one string against
    // the expected "name=value" list.
    QStringList out;
    for (const QString& n : names)
        out << n + "=" + csv.value(n);
    return out.join(' ');
}

// QList::value returns an empty list for an out-of-range index, so a missing row compares as an
// empty string rather than crashing; from skips leading columns.
QString row(const Csv& csv, int i, int from = 0) { return csv.rows.value(i).mid(from).join('|'); }

} // namespace

class TestJournals : public QObject {
    Q_OBJECT
private slots:
    // One database and one fixture serve every test in the class; the tests only change the
    // session level and read.
    void initTestCase() { db_ = new TestDb; journal::office(); }
    void cleanupTestCase() { delete db_; }

    void dailyReceivables_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("figures");
        const QString kwan = "관급공사|관급1현장|담당C|5.00|330,000|350,000|35,000|0|715,000|010-001-001";
        const QString sunsu = "선수상사|선수현장|담당E|0.00|-500,000|0|0|0|-500,000|010-001-001";
        const QString perSite = "가나건설|가나현장|담당A|10.00|1,660,000|600,000|60,000|300,000|2,020,000|010-001-001";
        const QString whole = "다라산업|다라산업|담당B|10.00|2,000,000|600,000|60,000|500,000|2,160,000|010-001-000";
        const QString depositOnly = "통합상사|통합상사|담당F|0.00|100,000|0|0|100,000|0|010-001-000";
        const QString minsu2 = "민수이|민수현장|담당D|0.00|200,000|0|0|200,000|0|010-001-001";
        // At Q the holders of both classes are listed; P drops the last one and R keeps only it.
        // The figures agree: il_misu 4,090,000 at P plus 200,000 at R gives 4,290,000 at Q, and
        // il_ipkum 900,000 plus 200,000 gives 1,100,000.
        QTest::newRow("Q") << "Q"
                           << QStringList{kwan, sunsu, perSite, whole, depositOnly, minsu2}
                           << "il_m3=25.00 il_misu=4,290,000 il_kum=1,550,000 il_vatkum=155,000 il_ipkum=1,100,000 "
                              "il_misujankum=4,895,000 ulm3l=30.00 ul_misu=4,060,000 ulkuml=1,850,000 "
                              "ulvatkuml=185,000 ulipkuml=1,200,000 ul_misujankum=4,895,000 sunsu=-500,000 "
                              "sunsujankum=-500,000";
        QTest::newRow("P hides class T")
            << "P" << QStringList{kwan, sunsu, perSite, whole, depositOnly}
            << "il_m3=25.00 il_misu=4,090,000 il_kum=1,550,000 il_vatkum=155,000 il_ipkum=900,000 "
               "il_misujankum=4,895,000 ulm3l=30.00 ul_misu=3,760,000 ulkuml=1,850,000 ulvatkuml=185,000 "
               "ulipkuml=900,000 ul_misujankum=4,895,000 sunsu=-500,000 sunsujankum=-500,000";
        QTest::newRow("R only class T")
            << "R" << QStringList{minsu2}
            << "il_m3=0.00 il_misu=200,000 il_kum=0 il_vatkum=0 il_ipkum=200,000 il_misujankum=0 ulm3l=0.00 "
               "ul_misu=300,000 ulkuml=0 ulvatkuml=0 ulipkuml=300,000 ul_misujankum=0 sunsu=0 sunsujankum=0";
    }

    // Holders with business or a balance; a prepaid one under [선수금계]; the
    // integrated customer once, as its site 000; G001 (nothing at all) not listed.
    void dailyReceivables()
    {
        QFETCH(QString, level);
        QFETCH(QStringList, rows);
        QFETCH(QString, figures);
        // At every level the rows are compared in order and in full, so an extra, missing or
        // reordered holder fails.
        const Csv csv = report("qr_misu_f1", level);
        QStringList got;
        for (int i = 0; i < csv.rows.size(); ++i)
            got << row(csv, i);
        QCOMPARE(got, rows);
        // Stripping "=..." from each space-separated token leaves the names; values() must then
        // rebuild the very same string. Example: "il_m3=25.00" becomes "il_m3", and the report
        // must print 25.00 for it.
        QCOMPARE(values(csv, figures.split(' ').replaceInStrings(QRegularExpression("=.*"), "")), figures);
        QCOMPARE(csv.value("iljal"), QString("2024년 5월 2일 목요일"));
        QCOMPARE(csv.value("namel"), QString("시험레미콘"));
    }

    // The balance column adds up to every holder's balance at the end of the day.
    void dailyBalancesAddUpToTheBalanceList()
    {
        const Csv csv = report("qr_misu_f1", "Q");
        // The printed amounts carry thousands separators, so commas are removed before conversion.
        // Example: "2,020,000" becomes 2020000.
        long double printed = 0, all = 0;
        for (const QString& v : column(csv, "jankum"))
            printed += QString(v).remove(',').toDouble();
        for (const HolderBalanceRow& r : HolderBalances(Cutoff::AtDay, journal::Day))
            all += r.balance;
        // The Q rows' balances are 715,000, -500,000, 2,020,000, 2,160,000, 0 and 0, which add up
        // to 4,395,000.
        QCOMPARE(double(printed), 4395000.0);
        // The printed total must also equal the sum over HolderBalances at the end of the day.
        QCOMPARE(double(printed), double(all));
    }

    void salesAndDeposits_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("figures");
        QTest::newRow("Q") << "Q"
                           << "il_kwan_m3=5.00 il_kwan_hap=385,000 il_kwan_hyun=0 il_kwan_ipkum=0 "
                              "il_minsu_m3=20.00 il_minsu_kum=1,200,000 il_minsu_vatkum=120,000 il_minsu_hap=1,320,000 "
                              "il_minsu_hyun=390,000 il_minsu_au=650,000 il_minsu_ipkum=1,100,000 "
                              "il_hap_m3=25.00 il_hap_kum=1,550,000 il_hap_vatkum=155,000 il_hap_hap=1,705,000 "
                              "il_hap_hyun=390,000 il_hap_au=650,000 il_hap_ipkum=1,040,000 "
                              "ul_kwan_m3=10.00 ul_kwan_hap=715,000 ul_minsu_hyun=490,000 ul_minsu_ipkum=1,200,000 "
                              "ul_hap_m3=30.00 ul_hap_kum=1,850,000 ul_hap_hap=2,035,000 ul_hap_ipkum=1,200,000 "
                              "yun_kwan_m3=10.00 yun_minsu_m3=30.00 yun_minsu_hap=1,980,000 yun_hap_m3=40.00 "
                              "yun_hap_kum=2,450,000 yun_hap_vatkum=245,000 yun_hap_hap=2,695,000 yun_hap_au=650,000 "
                              "kawn_sunsu=0 sa_sunsu=-500,000 tot_sunsu=-500,000 kawn_misu=715,000 sa_misu=4,180,000 "
                              "tot_misu=4,895,000 tot_kawn_hap=715,000 tot_sa_hap=3,680,000 tot_misu_hap=4,395,000";
        // Public and class L lines are 0; the private lines hold class T only.
        QTest::newRow("R") << "R"
                           << "il_kwan_m3=0.00 il_kwan_hap=0 il_minsu_m3=0.00 il_minsu_hyun=150,000 "
                              "il_minsu_ipkum=200,000 il_hap_m3=25.00 il_hap_hyun=390,000 ul_kwan_hap=0 "
                              "ul_minsu_hyun=250,000 ul_minsu_ipkum=300,000 ul_hap_ipkum=300,000 yun_hap_hap=0 "
                              "sa_sunsu=0 sa_misu=0 kawn_misu=0 tot_misu_hap=0";
    }

    // The lines do not follow the processing class; the figures do. The day's
    // total line is the printed lines' cash and bills, the class lines count
    // all five kinds of deposit.
    void salesAndDeposits()
    {
        QFETCH(QString, level);
        QFETCH(QString, figures);
        // The expected lines are the same at every level; only the named figures below differ.
        const Csv csv = salesDeposits(level);
        QStringList got;
        for (int i = 0; i < csv.rows.size(); ++i)
            got << row(csv, i);
        // A second line for the same site leaves the deposit and balance columns empty; a
        // deposit-only holder has empty sales columns.
        const QStringList expected = {
            "가나건설|가나현장|25-210-12|6.00|60,000|360,000|36,000|396,000|100,000|200,000|30|300,000|2,020,000",
            "가나건설|가나현장|25-180-08|4.00|60,000|240,000|24,000|264,000|||||",
            "다라산업|다라1공구|25-210-12|8.00|60,000|480,000|48,000|528,000|50,000|450,000|60|500,000|2,160,000",
            "다라산업|다라2공구|25-210-12|2.00|60,000|120,000|12,000|132,000|||||0",
            "관급공사|관급1현장|25-240-15|5.00|70,000|350,000|35,000|385,000|||||715,000",
            "민수이|민수현장|||||||150,000|||150,000|0",
            "통합상사||||||||90,000|||90,000|0",
        };
        QCOMPARE(got, expected);
        QCOMPARE(values(csv, figures.split(' ').replaceInStrings(QRegularExpression("=.*"), "")), figures);
        QCOMPARE(csv.value("ilja1"), QString("2024년 5월 2일 목요일"));
    }

    // The Q row's totals are the sum of the private and public lines: 1,320,000 plus 385,000 gives
    // tot_il_hap 1,705,000. At R the private sales are 0, so tot_il_hap is the public 385,000.
    void combinedJournal_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("figures");
        QTest::newRow("Q") << "Q"
                           << "sa_il_m3=20.00 sa_il_hap=1,320,000 sa_ul_m3=20.00 sa_yun_m3=30.00 sa_yun_hap=1,980,000 "
                              "kwan_il_m3=5.00 kwan_il_hap=385,000 kwan_ul_m3=10.00 kwan_yun_hap=715,000 "
                              "tot_il_m3=25.00 tot_il_hap=1,705,000 tot_ul_hap=2,035,000 tot_yun_m3=40.00 "
                              "tot_yun_hap=2,695,000 sa_il_hyun=390,000 sa_il_au=650,000 sa_il_ipkum=1,090,000 "
                              "sa_ul_hyun=490,000 sa_ul_ipkum=1,190,000 kwan_il_ipkum=0 tot_il_hyun=390,000 "
                              "tot_il_au=650,000 tot_il_ipkum=1,090,000 tot_yun_ipkum=1,190,000 "
                              "kawn_sunsu=0 sa_sunsu=-500,000 tot_misu=4,895,000 tot_misu_hap=4,395,000";
        // Public sales still shown; private figures and the totals of class T only.
        QTest::newRow("R") << "R"
                           << "kwan_il_m3=5.00 kwan_il_hap=385,000 sa_il_m3=0.00 sa_il_hap=0 tot_il_hap=385,000 "
                              "sa_il_hyun=150,000 sa_il_ipkum=200,000 sa_ul_ipkum=300,000 tot_il_hyun=150,000 "
                              "tot_il_ipkum=200,000 tot_misu_hap=0";
    }

    // One page of labels; discounts are left out of every deposit total.
    void combinedJournal()
    {
        QFETCH(QString, level);
        QFETCH(QString, figures);
        const Csv csv = report("qr_ilji_f", level);
        // This journal prints only named values, with no detail rows.
        QVERIFY(csv.rows.isEmpty());
        QCOMPARE(values(csv, figures.split(' ').replaceInStrings(QRegularExpression("=.*"), "")), figures);
    }

    // Trucks of the month up to the day: one without a load on the day, and
    // one the truck master lacks (empty driver); April's truck and the loads
    // without a truck code are not listed.
    void truckOperation()
    {
        const Csv csv = report("TFrm_CarPrint1", "Q");
        QCOMPARE(csv.rows.size(), 3);
        // The count and volume columns add up to the totals below: day counts 2, 0 and 1 give 3
        // and 10.0 plus 8.0 gives 18.0; the second pair gives 5 and 29.0.
        QCOMPARE(row(csv, 0), QString("11-1111-1|김기사|2|10.0|3|16.0"));
        QCOMPARE(row(csv, 1), QString("33-3333-3|박기사|0|0.0|1|5.0"));
        QCOMPARE(row(csv, 2), QString("99-9999-9||1|8.0|1|8.0"));
        QCOMPARE(values(csv, {"il_count", "il_m3", "ul_count", "ul_m3", "ilja1"}),
                 QString("il_count=3 il_m3=18.0 ul_count=5 ul_m3=29.0 ilja1=2024-05-02"));
    }

    // Shipped beyond the acceptance gives 미검수; accepted beyond the
    // shipments gives 0 there and a negative amount; a used-up line without
    // movements is dropped.
    void procurementContracts()
    {
        const Csv csv = report("qr_kwanlist_f", "Q");
        QCOMPARE(csv.rows.size(), 2);
        // Empty columns are fields the report leaves blank for that contract, and they are
        // compared as empty strings.
        QCOMPARE(row(csv, 0), QString("조달-1|관급1현장|385,000|25-240-15|100|5|5|10|90|06-30|10|715,000|330,000|"
                                      "관급공사시공|010-001-001"));
        QCOMPARE(row(csv, 1), QString("조달-3|관급2현장|-200,000|25-180-08|20|3|||20|09-15||||관급공사시공|010-001-002"));
        QCOMPARE(values(csv, {"misu_hap", "amount", "tot_gumm3", "migumsu", "chol_m3", "jan_m3", "ul_cholm3",
                              "ul_cholhap", "ul_gumhap"}),
                 QString("misu_hap=185,000 amount=120 tot_gumm3=8 migumsu=5 chol_m3=10 jan_m3=110 ul_cholm3=10 "
                         "ul_cholhap=715,000 ul_gumhap=330,000"));
        // The title is compared with its exact padding spaces.
        QCOMPARE(csv.value("title"), QString("  매  출  채  권  현  황  (조달계약)  "));
    }

    // Every journal by its template name from the command line.
    void commandLine()
    {
        // Every template is run through the separate executable at level P against the test's own
        // database file.
        for (const QString& name : {"qr_misu_f1", "TFrm_CarPrint1", "qr_kwanlist_f", "qr_ilmastipkum_f", "qr_ilji_f"}) {
            QProcess cli;
            cli.start(cliPath(), {"--database", db_->path(), "report", name, "--date", journal::Day, "--level", "P",
                                  "--format", "csv"});
            // A process that is still running after 60 seconds fails the test here.
            QVERIFY(cli.waitForFinished(60000));
            // Standard error becomes the failure message, so a crash or a usage error is shown.
            QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
            const Csv csv = parse(cli.readAllStandardOutput());
            // A report without namel passes through the default value; one that prints a different
            // name fails.
            QCOMPARE(csv.values.value("namel", "시험레미콘"), QString("시험레미콘"));
            if (name == "qr_ilji_f")
                QCOMPARE(csv.value("tot_il_hyun"), QString("240,000")); // class T's cash hidden
        }
        QProcess bad;
        // The date cannot exist, and no level or format is given; the command must fail and write
        // a single line to standard error.
        bad.start(cliPath(), {"--database", db_->path(), "report", "qr_ilji_f", "--date", "2024-02-30"});
        QVERIFY(bad.waitForFinished(60000));
        QVERIFY(bad.exitCode() != 0);
        QCOMPARE(QString::fromUtf8(bad.readAllStandardError()).count('\n'), 1);
    }

private:
    // Created in initTestCase and deleted in cleanupTestCase.
    TestDb* db_ = nullptr;
};

QTEST_MAIN(TestJournals)
#include "tst_journals.moc"
