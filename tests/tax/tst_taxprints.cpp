/*
 * Tests the tax-book prints and the command-line tool against a scratch database. Each test opens
 * a TestDb and seeds it with fixture functions such as march() or office(), sometimes changing
 * rows with Sql::exec. It then builds a report job, lays it out and checks the printed rows, the
 * page items or the labels. Summary figures are read back from the CSV export, where the figures
 * helper takes the name,value lines after the first blank line. Some tests run the separate CLI
 * binary through QProcess on the same database path, so the test process and the CLI share only
 * that file.
 */
#include "data/Db.h"
#include "reports/defs/TaxPeriodReports.h"
#include "reports/defs/Tqr_tax_f2.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportLayout.h"
#include "tax/TaxFixture.h"
#include "tax/TaxInvoices.h"
#include "tax/TaxMove.h"

#include <QProcess>
#include <QTest>

using namespace taxfixture;

namespace {

// The "name,value" lines after the detail rows of a report's CSV.
QMap<QString, QString> figures(const QByteArray& csv)
{
    QMap<QString, QString> f;
    const QList<QByteArray> lines = csv.split('\n');
    // after turns true at the first empty line and stays true, so every later non-empty line is a
    // figure; the header and detail rows before it are skipped.
    bool after = false;
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromUtf8(raw);
        if (line.isEmpty()) {
            after = true;
            continue;
        }
        if (!after)
            continue;
        // The name is the text before the first comma and the value is everything after it; for
        // example hap,"1,361,800" gives name hap and value "1,361,800" in quotes.
        const int comma = int(line.indexOf(','));
        QString value = line.mid(comma + 1);
        // A quoted value loses its first and last character, so "1,361,800" becomes 1,361,800;
        // this assumes the closing quote is the line's last character.
        if (value.startsWith('"'))
            value = value.mid(1, value.size() - 2);
        // QMap::insert replaces, so a name that appears twice keeps its later value.
        f.insert(line.left(comma), value);
    }
    return f;
}

// The detail rows of a report as printed, one text per row.
QStringList detail(const ReportDocument& doc)
{
    QStringList rows;
    // Joins each row's cells with '|', the form journalLines compares against, for example
    // 2024-03-31|대한건설|25-24-15|1.00|70,000|70,000|7,000.
    for (int i = 0; i < doc.printedRows.size(); ++i)
        rows << doc.printedRows.at(i).join('|');
    return rows;
}

// Exit status and both output streams of one CLI run; status starts at -1 until cli fills it.
struct Run {
    int status = -1;
    QString out, err;
};

Run cli(const TestDb& db, const QStringList& args)
{
    QProcess p;
    // The --database option and the test database path come before each command's own arguments.
    p.start(cliPath(), QStringList{"--database", db.path()} + args);
    // Waits up to 120000 ms before reading the exit code and the standard output and error.
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// March plus a cooperative invoice over 시청앞현장's two rows, and the
// 0 m3 row of 대한건설 invoiced under its own spec.
void marchWithCooperative()
{
    march();
    // Gives the 2024-03-06/01 row invoice date 2024-03-31, number 01-03 and spec 25-30-15;
    // journalLines later prints it as 대한건설 25-30-15 0.00 with no unit price.
    Sql::exec("update tax_mast set tax_ilja = '2024-03-31', tax_seq = '01-03', standard = '25-30-15'"
              " where ilja = '2024-03-06' and seq = '01'");
    // Book 2 is the book that the rows labelled coop in periodReportFigures_data use.
    TaxMove move(2);
    const TaxMove::Filter f{"2024-03-01", "2024-03-31", true, "K001", "001"};
    QList<RowKey> keys;
    for (const TaxRow& r : move.sourceRows(f))
        keys << r.key();
    // Both selected rows must move. On failure QCOMPARE returns only from this helper, so the
    // calling test records the failure and keeps running.
    QCOMPARE(move.move(keys).moved, 2);
    Invoice inv = move.propose(f, move.targetRows(f), 4).invoice;
    inv.ilja = "2024-03-31";
    inv.kawn = "01";
    inv.ho = "01";
    // The saved invoice is the single coop invoice that the "5 coop Q" row expects (scont=1,
    // 608,000).
    QCOMPARE(TaxInvoices(2).save(inv), TaxInvoices::SaveResult::Saved);
}

} // namespace

class TestTaxPrints : public QObject {
    Q_OBJECT
private slots:
    // Each row gives report kind, book, session level, the expected summary figures as name=value
    // and the number of detail rows.
    void periodReportFigures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("book");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QStringList>("expected"); // name=value of the summary figures
        QTest::addColumn<int>("rows");

        QTest::newRow("5 tax Q") << 5 << 1 << "Q" << QStringList{"scont=4", "shap_kum=1,838,000", "shap_vatkum=183,800"} << 4;
        // For kinds 5 and 6 the P and R rows add up to Q: 1,208,000 + 630,000 = 1,838,000 and
        // 120,800 + 63,000 = 183,800.
        QTest::newRow("5 tax P") << 5 << 1 << "P" << QStringList{"scont=3", "shap_kum=1,208,000", "shap_vatkum=120,800"} << 3;
        QTest::newRow("5 tax R") << 5 << 1 << "R" << QStringList{"scont=1", "shap_kum=630,000", "shap_vatkum=63,000"} << 1;
        QTest::newRow("5 coop Q") << 5 << 2 << "Q" << QStringList{"scont=1", "shap_kum=608,000", "shap_vatkum=60,800"} << 1;
        // Kind 6 also prints hap, supply plus VAT: 1,838,000 + 183,800 = 2,021,800, and 608,000 +
        // 60,800 = 668,800 for the coop book.
        QTest::newRow("6 tax Q") << 6 << 1 << "Q"
                                 << QStringList{"m3=28.00", "kum=1,838,000", "vatkum=183,800", "hap=2,021,800"} << 8;
        QTest::newRow("6 tax P") << 6 << 1 << "P"
                                 << QStringList{"m3=19.00", "kum=1,208,000", "vatkum=120,800", "hap=1,328,800"} << 6;
        QTest::newRow("6 tax R") << 6 << 1 << "R"
                                 << QStringList{"m3=9.00", "kum=630,000", "vatkum=63,000", "hap=693,000"} << 2;
        QTest::newRow("6 coop Q") << 6 << 2 << "Q"
                                  << QStringList{"m3=10.00", "kum=608,000", "vatkum=60,800", "hap=668,800"} << 2;
        QTest::newRow("10 tax") << 10 << 1 << "Q" << QStringList{"m3=15.00", "kum=1,050,000", "vatkum=105,000"} << 5;
        // The coop book has no rows for kind 10, yet the figures are still printed as zeros, not
        // left out.
        QTest::newRow("10 coop") << 10 << 2 << "Q" << QStringList{"m3=0.00", "kum=0", "vatkum=0"} << 0;
        QTest::newRow("11 tax") << 11 << 1 << "Q" << QStringList{"m3=28.00", "kum=1,838,000", "vatkum=183,800"} << 8;
        // For kind 11 the session level does not narrow the rows: P gives the same 8 rows and
        // totals as Q.
        QTest::newRow("11 tax, class P the same") << 11 << 1 << "P"
                                                  << QStringList{"m3=28.00", "kum=1,838,000", "vatkum=183,800"} << 8;
        QTest::newRow("11 coop") << 11 << 2 << "Q" << QStringList{"m3=10.00", "kum=608,000", "vatkum=60,800"} << 2;
    }

    void periodReportFigures()
    {
        QFETCH(int, kind);
        QFETCH(int, book);
        QFETCH(QString, level);
        QFETCH(QStringList, expected);
        QFETCH(int, rows);
        TestDb db;
        marchWithCooperative();
        // The level is set on the session before the job is built and laid out.
        session().SessionLevel = level;
        const ReportDocument doc = layoutReport(taxPeriodJob(kind, book, "2024-03-01", "2024-03-31"));
        QCOMPARE(doc.printedRows.size(), rows);
        const QMap<QString, QString> f = figures(ReportExport::csv(doc));
        for (const QString& e : expected)
            QCOMPARE(e.section('=', 0, 0) + "=" + f.value(e.section('=', 0, 0)), e);
        // ilja1 repeats the period's start date.
        QCOMPARE(f.value("ilja1"), QString("2024-03-01"));
        // An impossible end date, February 30, must make building the job throw ReportError.
        QVERIFY_THROWS_EXCEPTION(ReportError, taxPeriodJob(kind, book, "2024-03-01", "2024-02-30"));
    }

    void issuedStatementsPrintNamesWhenTheyChange()
    {
        TestDb db;
        march();
        // A second invoice of 시청앞현장 right after the first.
        Sql::exec("update tax_mast set tax_seq = '01-01', code = '001', code_name = '시청앞현장'"
                  " where ilja = '2024-03-05' and seq = '02'");
        const ReportDocument doc = layoutReport(issuedStatementsJob(1, "2024-03-01", "2024-03-31"));
        QCOMPARE(doc.pageCount(), 1);
        // The names as printed on the page, top to bottom.
        QStringList got;
        for (const ReportItem& i : doc.page(0).items)
            if (i.kind == ReportItem::Text && (i.text.endsWith("현장") || i.text.endsWith("건설") || i.text == "시청"))
                got << i.text;
        // Names are printed only when the customer and site pair changes. The two 시청앞현장 rows print
        // 시청 and 시청앞현장 once, while 민수이건설 is printed again with its second site.
        QCOMPARE(got, (QStringList{"시청", "시청앞현장", "대한건설", "역삼현장", "민수이건설", "일산현장", "민수이건설",
                                   "파주현장"}));
        // The data keeps every name.
        QCOMPARE(doc.printedRows.at(1).at(2), QString("시청앞현장"));
    }

    void journalLines()
    {
        TestDb db;
        marchWithCooperative();
        // A public-works site name too long for the customer column.
        Sql::exec("update tax_mast set code_name = '아주아주긴이름의구청앞도로확장공사현장' where tax_seq = '01-02'");
        const ReportDocument doc = layoutReport(taxJournalJob(1, 11, "2024-03-01", "2024-03-31"));
        // Customers appear in the order 민수이건설, 대한건설, 시청, each split by spec. The 0 m3 row has an
        // empty unit price but amounts of 0. The last row shows the long site name cut short after
        // 시청( with no closing parenthesis.
        QCOMPARE(detail(doc), (QStringList{
                                  "2024-03-31|민수이건설|25-21-15|7.00|70,000|490,000|49,000",
                                  "2024-03-31|민수이건설|25-24-15|2.00|70,000|140,000|14,000",
                                  "2024-03-31|대한건설|25-21-15|5.00|70,000|350,000|35,000",
                                  "2024-03-31|대한건설|25-24-15|1.00|70,000|70,000|7,000",
                                  "2024-03-31|대한건설|25-30-15|0.00||0|0",
                                  "2024-03-31|시청(시청앞현장)|25-21-15|6.00|60,000|360,000|36,000",
                                  "2024-03-31|시청(시청앞현장)|25-24-15|4.00|62,000|248,000|24,800",
                                  "2024-03-31|시청(아주아주긴이름의구청앞도|25-21-15|3.00|60,000|180,000|18,000",
                              }));
        QCOMPARE(figures(ReportExport::csv(doc)).value("title_text"), QString("  매   출   장  "));
        // On the page the journal shows date and customer on each invoice's first line only
        // (four groups, plus the period's end in the header); the summary by spec on every line.
        const auto onPage = [](const ReportDocument& d, const QString& text) {
            // Counts exact text matches on the first page only; items on later pages are not
            // counted.
            int n = 0;
            for (const ReportItem& i : d.page(0).items)
                n += i.kind == ReportItem::Text && i.text == text;
            return n;
        };
        QCOMPARE(onPage(doc, "2024-03-31"), 1 + 4);
        QCOMPARE(onPage(doc, "대한건설"), 1);
        const ReportDocument bySpec = layoutReport(taxJournalJob(1, 10, "2024-03-01", "2024-03-31"));
        // Kind 10 prints the date on every detail row, so the count is the header date plus one
        // per printed row.
        QCOMPARE(onPage(bySpec, "2024-03-31"), 1 + bySpec.printedRows.size());
    }

    void registersCoverTheMonthOnce()
    {
        TestDb db;
        march();
        // Builds a key from columns 0, 1, 3 and 4, for example "03-06 대한건설 25-21-15 0.00"; column
        // 2 is left out.
        const auto keys = [](const ReportDocument& d) {
            QStringList k;
            for (int i = 0; i < d.printedRows.size(); ++i) {
                const QStringList r = d.printedRows.at(i);
                k << r.at(0) + " " + r.at(1) + " " + r.at(3) + " " + r.at(4);
            }
            return k;
        };
        const ReportDocument before14 = layoutReport(salesRegisterJob(14, "2024-03-01", "2024-03-31"));
        // Before linking, the issued register (kind 12) is empty and all 8 rows of the month are
        // in kind 14.
        QCOMPARE(layoutReport(salesRegisterJob(12, "2024-03-01", "2024-03-31")).printedRows.size(), 0);
        QCOMPARE(before14.printedRows.size(), 8);

        // The first tax-links run updates 6 rows and passes over 1. The second updates none and
        // passes over 7 (6 + 1), so running it again changes nothing.
        QCOMPARE(cli(db, {"tax-links", "--from", "2024-03-01", "--to", "2024-03-31"}).out,
                 QString("updated 6, passed over 1\n"));
        QCOMPARE(cli(db, {"tax-links", "--from", "2024-03-01", "--to", "2024-03-31"}).out,
                 QString("updated 0, passed over 7\n"));
        const ReportDocument issued = layoutReport(salesRegisterJob(12, "2024-03-01", "2024-03-31"));
        const ReportDocument open = layoutReport(salesRegisterJob(14, "2024-03-01", "2024-03-31"));
        // The issued register grew by the rows the unissued one lost.
        QCOMPARE(issued.printedRows.size(), 6);
        QCOMPARE(open.printedRows.size(), 2);
        // Sorting both lists makes the comparison ignore order. The 6 issued and 2 open keys must
        // equal the 8 keys seen before linking, so no row is lost or counted twice.
        QStringList both = keys(issued) + keys(open);
        QStringList all = keys(before14);
        both.sort();
        all.sort();
        QCOMPARE(both, all);
        // By class descending, customer and site; the empty tax_ilja is unissued.
        QCOMPARE(keys(open), (QStringList{"03-06 대한건설 25-21-15 0.00", "03-07 대한건설 25-24-15 1.00"}));
        QCOMPARE(keys(issued).first(), QString("03-06 민수이건설 25-21-15 7.00"));
        QCOMPARE(keys(issued).last(), QString("03-05 시청 25-24-15 4.00"));
        QCOMPARE(issued.pageCount(), 3); // each class starts a page
        QCOMPARE(figures(ReportExport::csv(issued)).value("title_lab"), QString("[세금계산서 발행 대장]"));
    }

    void invoiceFormBoxes_data()
    {
        QTest::addColumn<double>("supply");
        QTest::addColumn<double>("vat");
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QString>("supplyBoxes"); // ten boxes, '.' for an empty one
        QTest::addColumn<QString>("vatBoxes");    // nine boxes
        QTest::addColumn<QString>("total");

        // blank is 11 minus the number of supply digits: 1234567 has 7 digits, leaving 3 empty
        // boxes and blank 4.
        QTest::newRow("round") << 1234567.0 << 123456.0 << "4" << "...1234567" << "...123456" << "1,358,023";
        // 361107.5 rounds to 361108 and 36110.75 to 36111. The total 397,219 is the sum of the
        // rounded amounts.
        QTest::newRow("fractional won rounded once, halves to even")
            << 361107.5 << 36110.75 << "5" << "....361108" << "....36111" << "397,219";
        // Half to even sends 2.5 to 2 and 0.5 to 0, so the total is 2 + 0 = 2.
        QTest::newRow("a half down to even") << 2.5 << 0.5 << "10" << ".........2" << "........0" << "2";
        // Ten supply digits fill every box, so blank is 1; the total is 9876543210 + 987654321 =
        // 10,864,197,531.
        QTest::newRow("ten digits") << 9876543210.0 << 987654321.0 << "1" << "9876543210" << "987654321"
                                    << "10,864,197,531";
        // Zero still prints a single 0 in the last box of each row, and blank is 10.
        QTest::newRow("zero") << 0.0 << 0.0 << "10" << ".........0" << "........0" << "0";
    }

    void invoiceFormBoxes()
    {
        QFETCH(double, supply);
        QFETCH(double, vat);
        QFETCH(QString, blank);
        QFETCH(QString, supplyBoxes);
        QFETCH(QString, vatBoxes);
        QFETCH(QString, total);
        TestDb db;
        office();
        Invoice inv;
        inv.ilja = "2024-03-31";
        inv.kawn = "01";
        inv.ho = "07";
        inv.seq = "12-3456";
        inv.grcd = "K001";
        inv.youngsu = "0";
        inv.lines[0] = {"03/04", "25-21-15", "레미콘", 6.5, 55555, supply, vat};
        inv.lines[2] = {"03/05", "", "", 1, 1, 1, 1}; // no product: prints nothing
        inv.hap_kum = supply;
        inv.hap_vatkum = vat;
        const ReportJob job = invoiceFormJob(inv);
        const ReportLabels& l = job.labels;
        QString s, v;
        // Concatenates the ten supply labels, with '.' for each empty box, to match the column
        // string.
        for (int i = 1; i <= 10; ++i)
            s += l.value(QString("supply%1").arg(i)).isEmpty() ? "." : l.value(QString("supply%1").arg(i));
        for (int i = 1; i <= 9; ++i)
            v += l.value(QString("vat%1").arg(i)).isEmpty() ? "." : l.value(QString("vat%1").arg(i));
        QCOMPARE(s, supplyBoxes);
        QCOMPARE(v, vatBoxes);
        QCOMPARE(l.value("blank"), blank);
        QCOMPARE(l.value("total"), total);
        QString reg;
        for (int i = 1; i <= 10; ++i)
            reg += l.value(QString("reg%1").arg(i));
        QCOMPARE(reg, QString("1234567890"));
        QCOMPARE(l.value("name2"), QString("시청"));
        QCOMPARE(l.value("address2"), QString("서울시 중구 세종대로 110"));
        QCOMPARE(l.value("yy") + l.value("mm") + l.value("dd"), QString("240331"));
        QCOMPARE(l.value("seq1") + "-" + l.value("seq2"), QString("12-3456"));
        // japum1 is the product name followed directly by the spec, with no separator.
        QCOMPARE(l.value("japum1"), QString("레미콘25-21-15"));
        // 6.5 m3 prints with two decimals, and 55555 gets a thousands separator.
        QCOMPARE(l.value("m31"), QString("6.50"));
        QCOMPARE(l.value("danga1"), QString("55,555"));
        QCOMPARE(l.value("md1"), QString("03/04"));
        // With no product on the third line, its labels are either absent or empty.
        QVERIFY(!l.has("japum3") || l.value("japum3").isEmpty());
        QVERIFY(!l.has("kum3") || l.value("kum3").isEmpty());
        // With youngsu set to "0", the receipt mark is ○ and the claim mark is empty.
        QCOMPARE(l.value("receipt_mark"), QString("○"));
        QCOMPARE(l.value("claim_mark"), QString());
        QCOMPARE(layoutReport(job).pageCount(), 1);
    }

    void invoiceFormRefusesWhatTheBoxesCannotHold()
    {
        TestDb db;
        office();
        Invoice inv;
        inv.grcd = "K001";
        // 12345678901 has 11 digits for ten supply boxes and 1234567890 has 10 digits for nine VAT
        // boxes. A negative supply or VAT must also throw.
        for (const auto& [supply, vat] : {std::pair{12345678901.0, 0.0}, std::pair{1.0, 1234567890.0},
                                          std::pair{-1.0, 0.0}, std::pair{100.0, -10.0}}) {
            inv.hap_kum = supply;
            inv.hap_vatkum = vat;
            QVERIFY_THROWS_EXCEPTION(ReportError, invoiceFormJob(inv));
        }
        // A taxpayer number typed without dashes still fills the ten boxes.
        Sql::exec("update customer set saupja = '2208112345' where grcd = 'K001'");
        inv.hap_kum = 10;
        inv.hap_vatkum = 1;
        const ReportJob job = invoiceFormJob(inv);
        // 2208112345 puts 8 in box 4 and 5 in box 10, one digit per box even without dashes.
        QCOMPARE(job.labels.value("reg4") + job.labels.value("reg10"), QString("85"));
    }

    void commandLine()
    {
        TestDb db;
        march();
        // Empties both tax tables so the CLI starts from the untouched March rows. The test's own
        // connection is closed before the CLI opens the file.
        Sql::exec("delete from tax_mast");
        Sql::exec("delete from tax");
        Db::close();
        // A month of one customer into the tax book, twice: the second move copies nothing.
        const QStringList move = {"tax-move", "--from", "2024-03-01", "--to", "2024-03-31", "--customer", "K001",
                                  "--site", "001"};
        QCOMPARE(cli(db, move).out, QString("2 rows moved into tax_mast\n"));
        // Running the same move again exits with status 1 and names the first row already in
        // tax_mast.
        Run r = cli(db, move);
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains("2024-03-04/01 is already in tax_mast"));
        // Without customer filters the whole month fails with status 1, but starting at 03-06
        // moves the other 4 rows.
        QCOMPARE(cli(db, {"tax-move", "--from", "2024-03-01", "--to", "2024-03-31"}).status, 1);
        QCOMPARE(cli(db, {"tax-move", "--from", "2024-03-06", "--to", "2024-03-31"}).out,
                 QString("4 rows moved into tax_mast\n"));
        // --customer without --site gives status 2, not the status 1 of a failed move.
        QCOMPARE(cli(db, {"tax-move", "--from", "2024-03-01", "--to", "2024-03-31", "--customer", "K001"}).status, 2);

        // A four-line and a one-line invoice, then the list and the form.
        const QStringList issue = {"invoice", "issue", "--date", "2024-03-31", "--from", "2024-03-01", "--to",
                                   "2024-03-31"};
        // Invoice numbers come back in issuing order, 01-01 then 01-02.
        QCOMPARE(cli(db, issue + QStringList{"--customer", "K001", "--site", "001", "--lines", "4"}).out,
                 QString("01-01\n"));
        QCOMPARE(cli(db, issue + QStringList{"--customer", "T001", "--site", "000", "--lines", "1", "--receipt"}).out,
                 QString("01-02\n"));
        r = cli(db, issue + QStringList{"--customer", "K001", "--site", "001"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains("이동할 자료가 없습니다."));
        QCOMPARE(cli(db, issue + QStringList{"--customer", "K001", "--site", "001", "--lines", "2"}).status, 2);
        r = cli(db, {"report", "tax-invoices", "--from", "2024-03-01", "--to", "2024-03-31", "--format", "csv"});
        // One line per invoice with supply, VAT and total. The grand total below is 668,800 +
        // 693,000 = 1,361,800.
        QVERIFY(r.out.startsWith("number,ilja,grcd_name,code_name,hap_kum,hap_vatkum,hap\n"
                                 "01-01,2024-03-31,시청,시청앞현장,\"608,000\",\"60,800\",\"668,800\"\n"
                                 "01-02,2024-03-31,민수이건설,현장통합,\"630,000\",\"63,000\",\"693,000\"\n"));
        QVERIFY(r.out.contains("hap,\"1,361,800\"\n"));
        r = cli(db, {"report", "Tqr_tax_f2", "--date", "2024-03-31", "--book", "1", "--number", "2", "--format", "csv"});
        QVERIFY(r.out.contains("receipt_mark,○\n"));
        QVERIFY(r.out.contains("japum1,레미콘25-21-15 외\n"));
        // Invoice 3 was never issued, so printing its form exits with status 1.
        r = cli(db, {"report", "Tqr_tax_f2", "--date", "2024-03-31", "--book", "1", "--number", "3"});
        QCOMPARE(r.status, 1);

        // Cancelling frees the rows, also their copies in the sales book.
        QCOMPARE(cli(db, {"tax-links", "--from", "2024-03-01", "--to", "2024-03-31"}).out,
                 QString("updated 4, passed over 0\n"));
        QCOMPARE(cli(db, {"invoice", "cancel", "--date", "2024-03-31", "--book", "1", "--number", "1"}).out,
                 QString("cancelled 01-01 of 2024-03-31: 2 tax-book rows and 2 sales rows freed\n"));
        // A second cancel of the same invoice exits with status 1.
        QCOMPARE(cli(db, {"invoice", "cancel", "--date", "2024-03-31", "--book", "1", "--number", "1"}).status, 1);
        r = cli(db, {"report", "qr_mastilbo_f3", "--kind", "12", "--from", "2024-03-01", "--to", "2024-03-31",
                     "--format", "csv"});
        // Two detail rows of 민수이건설 (the figures after the blank line name it too).
        QCOMPARE(r.out.section("\n\n", 0, 0).count("민수이건설"), 2);
        QVERIFY(r.out.contains("hap@T/민수이건설 일산현장,\"539,000\"\n"));
        // After 01-01 is cancelled, no 시청 text is left in this register.
        QVERIFY(!r.out.contains("시청"));
        // Both reports, called with kind 12 and book 3, must exit with status 1.
        QCOMPARE(cli(db, {"report", "qr_taxgare_f1", "--kind", "12", "--from", "2024-03-01", "--to", "2024-03-31",
                          "--format", "csv"})
                     .status,
                 1);
        QCOMPARE(cli(db, {"report", "qr_taxhap_f", "--book", "3", "--from", "2024-03-01", "--to", "2024-03-31",
                          "--format", "csv"})
                     .status,
                 1);
    }
};

// QTEST_MAIN provides main() and runs every private slot; each _data slot feeds the test of the
// same name.
QTEST_MAIN(TestTaxPrints)
#include "tst_taxprints.moc"
