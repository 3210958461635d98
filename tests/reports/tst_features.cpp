// The engine's definition switches and element properties that templates
// build on, checked on laid-out pages and on the exports.
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportPaint.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDateTime At(QDate(2024, 3, 5), QTime(9, 30, 0));
const double Margin = 10; // the definitions' left margin

// A portrait list: a 10 mm page header (the title and the staff name of the
// row that opens the page), 5 mm rows of number, staff code and amount, the
// standard footer (14 mm): 50 rows a page. One group per staff member, of
// the given sizes; rows are numbered 1, 2, ... over the whole report.
ReportJob staffList(const QList<int>& sizes)
{
    ReportJob job;
    ReportDefinition& d = job.def;
    d.name = "staff";
    d.title = "담당자별 목록";
    d.landscape = false;
    ReportBand& head = d.band(BandKind::PageHeader, 10);
    head.text("담당자별 목록", QRectF(0, 0, 60, 5));
    head.field("man_name", QRectF(100, 0, 60, 5));
    ReportBand& row = d.band(BandKind::Detail, 5);
    row.field("n", QRectF(0, 0, 20, 5));
    row.field("man", QRectF(25, 0, 20, 5));
    row.field("kum", QRectF(50, 0, 30, 5), "#,##0");
    d.group("man", 0, 0);
    d.addStandardPageFooter();
    MemTable t;
    t.text("man", 10).text("man_name", 20).number("n").number("kum");
    int n = 0;
    for (int g = 0; g < sizes.size(); ++g)
        for (int k = 0; k < sizes.at(g); ++k) {
            ++n;
            t.append({{"man", QString("G%1").arg(g + 1)}, {"man_name", QString("담당%1").arg(g + 1)}, {"n", n},
                      {"kum", 100 * n}});
        }
    job.table = t.table();
    job.labels.set("namel", "대성레미콘");
    return job;
}

QStringList texts(const ReportPage& page)
{
    QStringList out;
    for (const ReportItem& i : page.items)
        if (i.kind == ReportItem::Text)
            out << i.text;
    return out;
}

int countKind(const ReportPage& page, ReportItem::Kind kind)
{
    int n = 0;
    for (const ReportItem& i : page.items)
        n += i.kind == kind;
    return n;
}

// The text printed at column x (mm from the margin) on the line of row
// number n, over all pages; "" when the line shows nothing there.
QMap<int, QString> column(const ReportDocument& d, double x)
{
    QMap<int, QString> out;
    for (const ReportPage& p : d.pages) {
        QMap<double, int> rowAt; // line top -> row number
        for (const ReportItem& i : p.items)
            if (i.kind == ReportItem::Text && qAbs(i.rect.left() - Margin) < 1e-6 && i.rect.width() == 20)
                rowAt.insert(i.rect.top(), i.text.toInt());
        for (auto it = rowAt.begin(); it != rowAt.end(); ++it)
            out.insert(it.value(), QString());
        for (const ReportItem& i : p.items)
            if (i.kind == ReportItem::Text && qAbs(i.rect.left() - Margin - x) < 1e-6 && rowAt.contains(i.rect.top()))
                out[rowAt.value(i.rect.top())] = i.text;
    }
    return out;
}

// Row numbers whose line shows a value at column x.
QList<int> shownAt(const ReportDocument& d, double x)
{
    QList<int> out;
    const QMap<int, QString> c = column(d, x);
    for (auto it = c.begin(); it != c.end(); ++it)
        if (!it.value().isEmpty())
            out << it.key();
    return out;
}

// Row numbers with a rule under them, and whether every rule is dashed.
QList<int> ruledRows(const ReportDocument& d, bool* dashed = nullptr)
{
    QList<int> out;
    bool allDashed = true;
    for (const ReportPage& p : d.pages)
        for (const ReportItem& line : p.items) {
            if (line.kind != ReportItem::Line)
                continue;
            for (const ReportItem& t : p.items)
                if (t.kind == ReportItem::Text && t.rect.width() == 20 && qAbs(t.rect.bottom() - line.rect.top()) < 1e-6
                    && t.rect.left() == line.rect.left()) {
                    out << t.text.toInt();
                    allDashed = allDashed && line.dashed;
                }
        }
    if (dashed)
        *dashed = allDashed;
    return out;
}

QList<int> steps(int first, int last, int step)
{
    QList<int> out;
    for (int i = first; i <= last; i += step)
        out << i;
    return out;
}

bool sameItems(const ReportPage& a, const ReportPage& b)
{
    if (a.landscape != b.landscape || a.items.size() != b.items.size())
        return false;
    for (int i = 0; i < a.items.size(); ++i) {
        const ReportItem &x = a.items.at(i), &y = b.items.at(i);
        if (x.kind != y.kind || x.font != y.font || x.align != y.align || x.rect != y.rect || x.text != y.text
            || x.dashed != y.dashed || x.color != y.color)
            return false;
    }
    return true;
}

QString tool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestFeatures : public QObject {
    Q_OBJECT
private slots:
    // The staff name in the page header is that of the row opening the
    // page, continuation pages included; the page footer's is that of the
    // last row on the page.
    void pageHeaderFieldsFollowTheRowOpeningThePage()
    {
        ReportJob job = staffList({60, 30});
        job.def.band(BandKind::PageFooter, 0).field("man_name", QRectF(100, 8, 40, 5));
        job.def.groups[0].header.newPage = true;
        ReportDocument d = layoutReport(job, At);
        QCOMPARE(d.pageCount(), 3);
        auto header = [&](int page) { return texts(d.page(page)).at(1); };
        QCOMPARE(header(0), QString("담당1"));
        QCOMPARE(header(1), QString("담당1"));
        QCOMPARE(header(2), QString("담당2"));

        // Without a page per group, page 2 opens with row 51 (staff 1) and
        // ends with row 90 (staff 2).
        job.def.groups[0].header.newPage = false;
        d = layoutReport(job, At);
        QCOMPARE(d.pageCount(), 2);
        QCOMPARE(header(1), QString("담당1"));
        QVERIFY(texts(d.page(1)).endsWith("담당2"));
        QVERIFY(texts(d.page(0)).endsWith("담당1"));
    }

    void rowRules_data()
    {
        QTest::addColumn<int>("every");
        QTest::addColumn<int>("reset");
        QTest::addColumn<bool>("eachPage");
        QTest::addColumn<int>("group");
        QTest::addColumn<QList<int>>("expected");
        // Groups of 7 and 60 rows; page 2 starts with row 51.
        QTest::newRow("every 3, on each page, not per group") << 3 << 0 << true << -1
                                                              << steps(3, 48, 3) + steps(53, 65, 3);
        // The deposits by staff member: reset to 1 on each page and at each staff member.
        QTest::newRow("every 3 from 1, each page and group") << 3 << 1 << true << 0
                                                             << QList<int>{2, 5} + steps(9, 48, 3) + steps(52, 67, 3);
        // The shipments by site: every fifth line of a group, across pages.
        QTest::newRow("every 5, per group only") << 5 << 0 << false << 0 << QList<int>{5} + steps(12, 67, 5);
    }
    void rowRules()
    {
        QFETCH(int, every);
        QFETCH(int, reset);
        QFETCH(bool, eachPage);
        QFETCH(int, group);
        QFETCH(QList<int>, expected);
        ReportJob job = staffList({7, 60});
        job.def.rowRule = true;
        job.def.ruleEvery = every;
        job.def.ruleReset = reset;
        job.def.ruleEachPage = eachPage;
        job.def.ruleGroup = group;
        job.def.ruleDashed = group >= 0;
        const ReportDocument d = layoutReport(job, At);
        QCOMPARE(d.pageCount(), 2);
        bool dashed = false;
        QCOMPARE(ruledRows(d, &dashed), expected);
        QCOMPARE(dashed, group >= 0);
    }

    // Names that print on a group's first line only, or only when they
    // change: the page shows them once, the exported rows keep them all.
    void valuesPrintedOnce_data()
    {
        QTest::addColumn<int>("mode"); // 0 first line of the group, 1 when changed
        QTest::addColumn<bool>("onNewPage");
        QTest::addColumn<QList<int>>("shown");
        // Invoices 1 (rows 1-2) and 2 (rows 3-4) of customer A, 3 (rows 5-57) of B; page 2 starts with row 51.
        QTest::newRow("first line of each invoice") << 0 << false << QList<int>{1, 3, 5};
        QTest::newRow("first line, again on a new page") << 0 << true << QList<int>{1, 3, 5, 51};
        QTest::newRow("when the customer changes") << 1 << false << QList<int>{1, 5};
        QTest::newRow("when changed, again on a new page") << 1 << true << QList<int>{1, 5, 51};
    }
    void valuesPrintedOnce()
    {
        QFETCH(int, mode);
        QFETCH(bool, onNewPage);
        QFETCH(QList<int>, shown);
        ReportJob job;
        job.def.name = "invoices";
        job.def.landscape = false;
        job.def.band(BandKind::PageHeader, 10);
        ReportBand& row = job.def.band(BandKind::Detail, 5);
        row.field("n", QRectF(0, 0, 20, 5));
        ReportElement& cust = row.field("cust", QRectF(25, 0, 30, 5));
        ReportElement& site = row.field("site", QRectF(60, 0, 30, 5));
        for (ReportElement* e : {&cust, &site}) {
            if (mode == 0)
                e->firstLineOnly(0, onNewPage);
            else
                e->hideRepeats({"cust", "site"}, onNewPage);
        }
        job.def.group("inv", 0, 0);
        job.def.addStandardPageFooter();
        MemTable t;
        t.number("n").text("inv", 4).text("cust", 20).text("site", 20);
        for (int n = 1; n <= 57; ++n)
            t.append({{"n", n}, {"inv", n <= 2 ? "1" : n <= 4 ? "2" : "3"}, {"cust", n <= 4 ? "가나건설" : "다라건설"},
                      {"site", "본사"}});
        job.table = t.table();
        const ReportDocument d = layoutReport(job, At);
        QCOMPARE(d.pageCount(), 2);
        QCOMPARE(shownAt(d, 25), shown);
        QCOMPARE(shownAt(d, 60), shown);
        QCOMPARE(d.printedRows.size(), 57);
        for (int i = 0; i < 57; ++i)
            QCOMPARE(d.printedRows.at(i).at(1), QString(i < 4 ? "가나건설" : "다라건설"));
        QVERIFY(ReportExport::csv(d).contains("4,가나건설,본사\n5,다라건설,본사\n"));
    }

    // Subtotal lines on a grey background, chosen by a predicate, and a
    // filled group header; the fill lies under the band's texts.
    void shading()
    {
        ReportJob job;
        job.def.name = "shaded";
        ReportBand& row = job.def.band(BandKind::Detail, 5);
        row.field("name", QRectF(0, 0, 40, 5));
        row.field("kum", QRectF(40, 0, 30, 5), "#,##0");
        row.shade(QColor(200, 200, 200), [](const ReportRow& r) { return r.text("name").startsWith("소"); });
        ReportGroup& g = job.def.group("grp", 6, 0);
        g.header.field("grp", QRectF(0, 0, 40, 6));
        g.header.shade(QColor(192, 192, 192));
        MemTable t;
        t.text("grp", 4).text("name", 20).number("kum");
        for (const QString& grp : {"1", "2"}) {
            t.append({{"grp", grp}, {"name", "가나건설"}, {"kum", 100}});
            t.append({{"grp", grp}, {"name", "소계"}, {"kum", 100}});
        }
        job.table = t.table();
        const ReportPage page = layoutReport(job, At).page(0);
        QList<QPair<QString, QRgb>> filled; // the text on each fill, and its colour
        for (const ReportItem& f : page.items) {
            if (f.kind != ReportItem::Fill)
                continue;
            QCOMPARE(f.rect.width(), 277.0);
            for (const ReportItem& t : page.items)
                if (t.kind == ReportItem::Text && t.rect.top() == f.rect.top() && t.rect.left() == Margin)
                    filled.append({t.text, f.color});
        }
        const QRgb grey = QColor(200, 200, 200).rgb(), silver = QColor(192, 192, 192).rgb();
        QCOMPARE(filled, (QList<QPair<QString, QRgb>>{{"1", silver}, {"소계", grey}, {"2", silver}, {"소계", grey}}));
        // The fill comes before the texts it lies under.
        QCOMPARE(page.items.first().kind, ReportItem::Fill);
    }

    // The approval box on the first page of each staff member, not on a
    // staff member's continuation page; line numbers start again per staff member.
    void approvalBoxPerGroupAndLineNumbers()
    {
        ReportJob job = staffList({60, 30, 10});
        job.def.groups[0].header.newPage = true;
        job.def.band(BandKind::PageHeader, 10).approvalBoxEachGroup(QRectF(150, 0, 40, 10));
        job.def.band(BandKind::Detail, 5).lineNumber(QRectF(90, 0, 15, 5), 0);
        const ReportDocument d = layoutReport(job, At);
        QCOMPARE(d.pageCount(), 4);
        QList<int> boxes;
        for (int p = 0; p < d.pageCount(); ++p)
            boxes << countKind(d.page(p), ReportItem::Picture);
        QCOMPARE(boxes, (QList<int>{1, 0, 1, 1}));
        const QMap<int, QString> numbers = column(d, 90);
        QCOMPARE(numbers.value(1), QString("1"));
        QCOMPARE(numbers.value(60), QString("60"));
        QCOMPARE(numbers.value(61), QString("1"));
        QCOMPARE(numbers.value(91), QString("1"));
        QCOMPARE(numbers.value(100), QString("10"));
    }

    void pageFooterWithoutPrintingDate()
    {
        ReportJob job = staffList({3});
        job.def.bands.removeIf([](const ReportBand& b) { return b.kind == BandKind::PageFooter; });
        job.def.addStandardPageFooter(true, FooterDate::Hidden);
        job.labels.set("iso_seq", "QP-701-05");
        const QStringList t = texts(layoutReport(job, At).page(0));
        QVERIFY(!t.join(' ').contains("출력일자"));
        QVERIFY(!t.join(' ').contains("2024-03-05"));
        for (const QString& s : {"페이지 : 1", "대성레미콘", "QP-701-05", "A4.(210*297)"})
            QVERIFY2(t.contains(s), qPrintable(s));
    }

    // Group footer figures are exported as name@key (the keys from the
    // outermost group down), in print order, after the labels and before
    // the summary figures.
    void groupFiguresInTheExports()
    {
        ReportJob job;
        job.def.name = "sums";
        job.def.title = "현장별 합계";
        ReportBand& row = job.def.band(BandKind::Detail, 5);
        row.field("grcd", QRectF(0, 0, 20, 5));
        row.field("code", QRectF(20, 0, 20, 5));
        row.field("kum", QRectF(40, 0, 30, 5), "#,##0");
        ReportGroup& customer = job.def.group("grcd", 0, 5);
        customer.footer.sum("kum", QRectF(40, 0, 30, 5), "#,##0");
        customer.footer.count(QRectF(80, 0, 20, 5)).figure = "lines";
        ReportGroup& site = job.def.group("code", 0, 5);
        site.footer.sum("kum", QRectF(40, 0, 30, 5), "#,##0");
        job.def.band(BandKind::Summary, 5).sum("kum", QRectF(40, 0, 30, 5), "#,##0", SumReset::Never).figure = "total";
        MemTable t;
        t.text("grcd", 4).text("code", 3).number("kum");
        t.append({{"grcd", "A001"}, {"code", "001"}, {"kum", 1000}});
        t.append({{"grcd", "A001"}, {"code", "001"}, {"kum", 250}});
        t.append({{"grcd", "A001"}, {"code", "002"}, {"kum", -50}});
        t.append({{"grcd", "B001"}, {"code", "001"}, {"kum", 500}});
        job.table = t.table();
        job.labels.set("namel", "대성레미콘");
        const ReportDocument d = layoutReport(job, At);
        QCOMPARE(QString::fromUtf8(ReportExport::csv(d)),
                 QString("grcd,code,kum\nA001,001,\"1,000\"\nA001,001,250\nA001,002,-50\nB001,001,500\n\n"
                         "namel,대성레미콘\n"
                         "kum@A001/001,\"1,250\"\nkum@A001/002,-50\nkum@A001,\"1,200\"\nlines@A001,3\n"
                         "kum@B001/001,500\nkum@B001,500\nlines@B001,1\n"
                         "total,\"1,700\"\n"));
        QVERIFY(QString::fromUtf8(ReportExport::text(d)).contains("\nkum@A001/002 : -50\n"));
        QCOMPARE(d.groupFigures.size(), 7);
        QCOMPARE(d.figures, (ReportPairs{{"total", "1,700"}}));
    }

    // Two definitions as one document: one page count, page numbers running
    // on, each part with its own orientation, title, rows and figures.
    void partsMakeOneDocument()
    {
        ReportJob statement = staffList({60});
        statement.def.name = "qr_statement";
        statement.def.band(BandKind::Summary, 5).sum("kum", QRectF(50, 0, 30, 5), "#,##0", SumReset::Never).figure =
            "total";
        ReportJob specs;
        specs.def.name = "qr_specs";
        specs.def.title = "규격별 집계";
        specs.def.landscape = true;
        specs.def.band(BandKind::Title, 10).text("[ 규격별 집계 ]", QRectF(0, 0, 80, 8));
        specs.def.band(BandKind::Detail, 5).field("standard", QRectF(0, 0, 40, 5));
        specs.def.addStandardPageFooter();
        MemTable t;
        t.text("standard", 20);
        t.append({{"standard", "25-240-15"}});
        specs.table = t.table();
        specs.labels.set("namel", "대성레미콘");
        statement.append(specs);

        const ReportDocument d = layoutReport(statement, At);
        QCOMPARE(d.pageCount(), 3);
        QCOMPARE(d.parts.size(), 2);
        QCOMPARE(d.parts.at(1).firstPage, 2);
        QCOMPARE(d.parts.at(1).pageCount, 1);
        QCOMPARE(d.page(1).landscape, false);
        QCOMPARE(d.page(2).landscape, true);
        QVERIFY(texts(d.page(2)).contains("[ 규격별 집계 ]"));
        QVERIFY(texts(d.page(2)).contains("페이지 : 3"));
        QVERIFY(!texts(d.page(1)).contains("[ 규격별 집계 ]"));
        QCOMPARE(d.printedRows.size(), 60);
        const QString csv = QString::fromUtf8(ReportExport::csv(d));
        QVERIFY(csv.startsWith("n,man,kum\n1,G1,100\n"));
        QVERIFY2(csv.endsWith("\ntotal,\"183,000\"\n\nstandard\n25-240-15\n\nnamel,대성레미콘\n"), qPrintable(csv));

        if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
            QSKIP("pdfinfo is not installed");
        QTemporaryDir dir;
        ReportPaint::pdf(d, dir.filePath("both.pdf"));
        const QString info = tool("pdfinfo", {"-f", "1", "-l", "3", dir.filePath("both.pdf")});
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+3")), qPrintable(info));
        QVERIFY(info.contains(QRegularExpression("Page\\s+2 size:\\s+595[.\\d]* x 84[12]")));
        QVERIFY(info.contains(QRegularExpression("Page\\s+3 size:\\s+84[12][.\\d]* x 595")));
    }

    // Any page laid out alone (as the preview asks for page N) is the page
    // the whole run lays out in sequence, and a saved report file gives the
    // same pages and rows back.
    void pagesLaidOutAloneMatchTheSequence()
    {
        ReportJob job = staffList({45, 70, 3, 130, 1});
        ReportDefinition& d = job.def;
        d.rowRule = true;
        d.ruleReset = 1;
        d.ruleGroup = 0;
        ReportGroup& g = d.groups[0];
        g.header.height = 6;
        g.header.field("man_name", QRectF(0, 0, 40, 6));
        g.header.shade(QColor(192, 192, 192));
        g.footer.height = 5;
        g.footer.sum("kum", QRectF(50, 0, 30, 5), "#,##0");
        d.band(BandKind::Detail, 5).sum("kum", QRectF(90, 0, 30, 5), "#,##0", SumReset::Never);
        d.band(BandKind::Detail, 5).elements[1].hideRepeats({"man"}, true);
        d.band(BandKind::Detail, 5).shade(QColor(200, 200, 200), [](const ReportRow& r) { return int(r.number("n")) % 7 == 0; });
        d.band(BandKind::PageFooter, 14).sum("kum", QRectF(150, 8, 30, 5), "#,##0"); // page sum
        d.band(BandKind::PageHeader, 10).approvalBoxEachGroup(QRectF(150, 0, 40, 10));
        const ReportDocument doc = layoutReport(job, At);
        QVERIFY(doc.pageCount() >= 6);
        QList<ReportPage> sequence;
        doc.forEachPage(0, doc.pageCount() - 1, [&](int index, const ReportPage& p) {
            [&] { QCOMPARE(index, int(sequence.size())); }();
            sequence << p;
            return true;
        });
        QCOMPARE(sequence.size(), doc.pageCount());
        for (int p = doc.pageCount() - 1; p >= 0; --p)
            QVERIFY2(sameItems(doc.page(p), sequence.at(p)), qPrintable(QString("page %1").arg(p + 1)));

        QTemporaryDir dir;
        doc.save(dir.filePath("r.vrp"));
        const ReportDocument back = ReportDocument::load(dir.filePath("r.vrp"));
        QCOMPARE(back.pageCount(), doc.pageCount());
        for (int p = 0; p < doc.pageCount(); ++p)
            QVERIFY(sameItems(back.page(p), sequence.at(p)));
        QCOMPARE(ReportExport::csv(back), ReportExport::csv(doc));
        QCOMPARE(back.rowValues.at(10), doc.rowValues.at(10));
        QCOMPARE(back.groupFigures, doc.groupFigures);
    }

    // A select streamed into the compact table reads back as the same
    // values as the same select read into rows; copies share until changed.
    void tableHoldsWhatTheQueryGave()
    {
        TestDb db;
        insertRow("customer", {{"grcd", "A001"}, {"cust_set", "A"}, {"cust_seq", "001"}, {"name", "가나건설"},
                               {"kawn_sa", "S"}});
        insertRow("customer", {{"grcd", "B001"}, {"cust_set", "B"}, {"cust_seq", "001"}, {"name", "가나건설"},
                               {"kawn_sa", "K"}, {"memo", ""}});
        const QString sql = "select grcd, name, memo, 1.5 as x, cast(7 as integer) as n, cast(null as double precision) "
                            "as nothing from customer order by grcd";
        const Rows rows = Sql::select(sql);
        const ReportTable t = ReportTable::query(sql);
        QCOMPARE(t.columns(), rows.columns);
        QCOMPARE(t.size(), 2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < rows.columns.size(); ++c) {
                const QVariant v = rows.data.at(r).at(c);
                QCOMPARE(t.isNull(r, c), v.isNull());
                QCOMPARE(t.text(r, c), Sql::textOf(v));
            }
        QCOMPARE(t.value(0, t.column("X")), QVariant(1.5));
        QCOMPARE(t.value(1, t.column("n")), QVariant(7.0));
        QCOMPARE(t.cell(0, 1), t.cell(1, 1)); // one name, kept once
        ReportTable copy = t;
        copy.append({"C001"});
        QCOMPARE(t.size(), 2);
        QCOMPARE(copy.size(), 3);
        QVERIFY(copy.isNull(2, 1));
        QCOMPARE(ReportTable::fromRows(rows).text(1, 1), QString("가나건설"));
        QVERIFY_THROWS_EXCEPTION(DbError, ReportTable::query("select nothing from nowhere"));
    }
};

QTEST_MAIN(TestFeatures)
#include "tst_features.moc"
