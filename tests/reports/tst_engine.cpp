/*
 * Tests the report engine, which lays a ReportJob out into a ReportDocument at the fixed moment
 * At. A job is a definition of bands, groups and row rules, plus its rows or table and its labels.
 * Helpers build two kinds of job: numbered rows, and staff groups whose rows are numbered across
 * the whole report. Other helpers read the pages back as texts, as columns keyed by row number, or
 * as the rows that have a rule under them. The tests check paging, sums, rules and shading, the
 * text and CSV exports, painting against QPainter::drawText, the PDF against the preview through
 * the poppler tools, saved report files and ReportTable.
 */
#include "data/Config.h"
#include "reports/engine/ReportPaint.h"
#include "support/TestDb.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportLayout.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A fixed print moment, so that the footer's printing-date text can be compared word for word.
const QDateTime At(QDate(2024, 3, 5), QTime(9, 30, 0));

// Keeps only Text items, in the page's item order, so the comparisons below follow print order;
// lines, boxes, fills and pictures are skipped.
QStringList texts(const ReportDocument& d, int page)
{
    QStringList out;
    for (const ReportItem& i : d.pages.at(page).items)
        if (i.kind == ReportItem::Text)
            out << i.text;
    return out;
}

int countKind(const ReportDocument& d, int page, ReportItem::Kind kind)
{
    // Adding the bool counts each matching item as 1 and every other item as 0.
    int n = 0;
    for (const ReportItem& i : d.pages.at(page).items)
        n += i.kind == kind;
    return n;
}

// A portrait list of numbered rows: a 10 mm page header, 5 mm rows and the
// standard footer (14 mm) leave 253 mm, room for 50 rows a page.
ReportJob numberedRows(int count)
{
    ReportJob job;
    job.def.name = "numbered";
    job.def.title = "번호 목록";
    job.def.landscape = false;
    job.def.band(BandKind::PageHeader, 10).text("번호 목록", QRectF(0, 0, 100, 8));
    job.def.band(BandKind::Detail, 5).field("n", QRectF(0, 0, 20, 5));
    // Adds the footer the tests read back: the page number, the print time, the paper size and the
    // namel label.
    job.def.addStandardPageFooter();
    MemTable t;
    t.number("n");
    for (int i = 1; i <= count; ++i)
        t.append({{"n", i}});
    // This job hands over its rows through rows(), while staffList uses table(); layoutReport is
    // given both forms.
    job.rows = t.rows();
    job.labels.set("namel", "대성레미콘");
    return job;
}

// Row numbers that have the row rule under them.
QList<int> ruledRows(const ReportDocument& d)
{
    // A rule counts for a row when a text's bottom edge touches the line's top (within 1e-6 mm)
    // and shares its left edge. Only the row-number field starts there, so toInt reads a row
    // number. Results come page by page, in line order.
    QList<int> out;
    for (const ReportPage& p : d.pages)
        for (const ReportItem& line : p.items) {
            if (line.kind != ReportItem::Line)
                continue;
            for (const ReportItem& t : p.items)
                if (t.kind == ReportItem::Text && qAbs(t.rect.bottom() - line.rect.top()) < 1e-6
                    && t.rect.left() == line.rect.left())
                    out << t.text.toInt();
        }
    return out;
}

QList<int> steps(int first, int last, int step)
{
    // Gives the inclusive range, so steps(3, 30, 3) is 3, 6, …, 30: ten rows.
    QList<int> out;
    for (int i = first; i <= last; i += step)
        out << i;
    return out;
}


const double Margin = 10; // the definitions' left margin

// A portrait list: a 10 mm page header (the title and the staff name of the
// row that opens the page), 5 mm rows of number, staff code and amount, the
// standard footer (14 mm): 50 rows a page. One group per staff member, of
// the given sizes; rows are numbered 1, 2, ... over the whole report.
ReportJob staffList(const QList<int>& sizes)
{
    // The group on man has zero-height header and footer bands, so they take no space. Each row's
    // kum is 100 × n. For example, a single group of 60 rows sums to 100 × 1830 = 183,000.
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
    // One group per staff code. The test that sets header.newPage on groups[0] gets a new page for
    // each staff member.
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

// The text printed at column x (mm from the margin) on the line of row
// number n, over all pages; "" when the line shows nothing there.
QMap<int, QString> column(const ReportDocument& d, double x)
{
    // Row numbers come from the 20 mm wide field at the left margin, and the key is each line's
    // top. The staff-name header field is 60 mm wide, so it is not taken for a row number.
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
    // QMap iterates keys in ascending order, so the row numbers come out sorted.
    QList<int> out;
    const QMap<int, QString> c = column(d, x);
    for (auto it = c.begin(); it != c.end(); ++it)
        if (!it.value().isEmpty())
            out << it.key();
    return out;
}

bool sameItems(const ReportPage& a, const ReportPage& b)
{
    // Items are compared in order, field by field. The same items in another order count as
    // different pages.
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
    // Only standard output is returned. If the program fails to start or runs longer than a
    // minute, whatever was read by then (possibly nothing) comes back.
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A document of the given pages (each item on a page of its own).
class PagesSource : public ReportSource {
public:
    explicit PagesSource(QList<ReportPage> p) : pages_(std::move(p)) {}
    int pageCount() const override { return int(pages_.size()); }
    void pages(int from, int to, const std::function<bool(int, const ReportPage&)>& fn) const override
    {
        // Runs from from to to inclusive and stops early once the callback returns false.
        for (int i = from; i <= to && fn(i, pages_.at(i)); ++i) {}
    }
    // This source has pages only, so the row calls give nothing back.
    void row(int, int, QStringList*, QVariantList*) const override {}
    void rows(int, const std::function<void(const QStringList&, const QVariantList&)>&) const override {}
private:
    QList<ReportPage> pages_;
};

// Writes doc (made of pages) to the PDF at path, renders it with poppler and
// compares each page's ink with the preview's painting of it: "" when every
// page's ink lies within two pixels (at 96 dpi) of the preview's.
QString pdfAgainstPreview(ReportDocument& doc, const QList<ReportPage>& pages, const QString& path)
{
    // The document is attached to a source that holds exactly these pages before the PDF is
    // written from it.
    doc.attach(std::make_shared<PagesSource>(pages));
    ReportPaint::pdf(doc, path);
    // s converts millimetres to pixels at 96 dpi: 96 / 25.4 ≈ 3.78 pixels per millimetre.
    const double dpi = 96, s = dpi / 25.4;
    tool("pdftoppm", {"-r", QString::number(dpi), "-png", path, path + "-p"});
    // Ink is the bounding box of every pixel darker than grey 230, so light anti-aliasing at the
    // edges is ignored.
    auto inkOf = [](const QImage& img) {
        QRect ink;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 230)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    };
    // The page numbers in pdftoppm's file names are zero-padded to the width of the page count.
    // Eleven pages give two digits, so page 1 is "-p-01.png".
    const int digits = int(QString::number(pages.size()).size());
    for (int i = 0; i < pages.size(); ++i) {
        QImage printed(path + QString("-p-%1.png").arg(i + 1, digits, 10, QChar('0')));
        if (printed.isNull())
            return QString("page %1 not rendered").arg(i + 1);
        // The preview paints into an image the same size as the rendered page, so both ink boxes
        // share one pixel grid.
        QImage painted(printed.size(), QImage::Format_RGB32);
        painted.fill(Qt::white);
        {
            QPainter p(&painted);
            ReportPaint::page(p, doc, pages.at(i), s);
        }
        const QRect got = inkOf(printed), want = inkOf(painted);
        // A preview page with no ink fails as well. Otherwise each edge of the two ink boxes may
        // differ by at most two pixels.
        if (want.isEmpty() || qAbs(got.left() - want.left()) > 2 || qAbs(got.right() - want.right()) > 2
            || qAbs(got.top() - want.top()) > 2 || qAbs(got.bottom() - want.bottom()) > 2)
            return QString("page %1: pdf %2,%3 %4x%5, preview %6,%7 %8x%9")
                .arg(i + 1).arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())
                .arg(want.x()).arg(want.y()).arg(want.width()).arg(want.height());
    }
    return {};
}

int dashedLines(const ReportDocument& d)
{
    int n = 0;
    for (const ReportPage& p : d.pages)
        for (const ReportItem& i : p.items)
            n += i.kind == ReportItem::Line && i.dashed;
    return n;
}

} // namespace

class TestEngine : public QObject {
    Q_OBJECT
private slots:
    void rowRules_data()
    {
        QTest::addColumn<int>("reset");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("expected");
        // With reset 0 the third row of each run gets the rule: 3, 6, …, 30. With reset 1 the
        // counter starts at 1, so the run ends one row earlier: 2, 5, …, 29.
        QTest::newRow("reset 0, 30 rows") << 0 << 30 << steps(3, 30, 3);
        QTest::newRow("reset 1, 30 rows") << 1 << 30 << steps(2, 29, 3);
        // The counter starts again on page 2 (rows 51-60).
        QTest::newRow("reset 0, two pages") << 0 << 60 << steps(3, 48, 3) + QList<int>{53, 56, 59};
        // Page 1 ends at row 50, which is on the 2, 5, … series. Page 2 restarts the count at row
        // 51, so the rules fall at 52, 55 and 58.
        QTest::newRow("reset 1, two pages") << 1 << 60 << steps(2, 50, 3) + QList<int>{52, 55, 58};
    }
    void rowRules()
    {
        QFETCH(int, reset);
        QFETCH(int, rows);
        QFETCH(QList<int>, expected);
        ReportJob job = numberedRows(rows);
        job.def.rowRule = true;
        job.def.ruleReset = reset;
        job.def.find(BandKind::PageFooter); // the footer's own line is not under a row
        const ReportDocument d = layoutReport(job, At);
        QCOMPARE(ruledRows(d), expected);
    }

    void longReportPages()
    {
        const ReportDocument d = layoutReport(numberedRows(120), At);
        // At 50 rows a page, 120 rows make pages of 50, 50 and 20, so rows 51 to 100 fill the
        // second page.
        QCOMPARE(d.pageCount(), 3);
        // The page-header title is counted on the first page, where it must appear exactly once.
        QCOMPARE(texts(d, 0).count("번호 목록"), 1);
        QVERIFY(texts(d, 1).contains("51"));
        QVERIFY(texts(d, 1).contains("100"));
        QVERIFY(!texts(d, 1).contains("101"));
        QVERIFY(texts(d, 2).contains("페이지 : 3"));
        QVERIFY(texts(d, 2).contains("출력일자 : 2024-03-05 09:30:00"));
        QVERIFY(texts(d, 2).contains("A4.(210*297)"));
        QVERIFY(texts(d, 2).contains("대성레미콘"));
        QCOMPARE(d.printedRows.size(), 120);
        // A band taller than the page still ends (one band a page).
        ReportJob tall = numberedRows(3);
        // band(BandKind::Detail, 0) reaches the detail band numberedRows made. Its height is then
        // raised to 400 mm, more than a page. Three rows must still give exactly three pages, one
        // band each, and not loop.
        tall.def.band(BandKind::Detail, 0).height = 400;
        QCOMPARE(layoutReport(tall, At).pageCount(), 3);
    }

    void groupsAndSums()
    {
        ReportJob job;
        ReportDefinition& d = job.def;
        d.name = "sums";
        d.landscape = false;
        ReportBand& detail = d.band(BandKind::Detail, 5);
        detail.field("grcd", QRectF(0, 0, 20, 5));
        detail.field("kum", QRectF(20, 0, 30, 5), "#,##0");
        // SumReset::Never makes a running total that carries across groups.
        detail.sum("kum", QRectF(50, 0, 30, 5), "#,##0", SumReset::Never); // running total
        ReportGroup& g = d.group("grcd", 5, 5);
        // The header's grcd field still prints the group key: the first text on the page is
        // "A001".
        g.header.field("grcd", QRectF(0, 0, 30, 5)).text = QString();
        g.header.text("거래처", QRectF(40, 0, 30, 5));
        // The group footer's sum and count restart for each grcd. The summary sum and the
        // page-footer sum cover the whole run.
        g.footer.sum("kum", QRectF(20, 0, 30, 5), "#,##0");
        g.footer.count(QRectF(60, 0, 20, 5));
        ReportBand& sum = d.band(BandKind::Summary, 5);
        sum.sum("kum", QRectF(20, 0, 30, 5), "#,##0", SumReset::Never).figure = "total";
        d.band(BandKind::PageFooter, 5).sum("kum", QRectF(20, 0, 30, 5), "#,##0"); // page sum
        MemTable t;
        t.text("grcd", 4).number("kum");
        t.append({{"grcd", "A001"}, {"kum", 1000}});
        t.append({{"grcd", "A001"}, {"kum", -250.5}});
        t.append({{"grcd", "B001"}, {"kum", 500}});
        job.rows = t.rows();

        ReportDocument doc = layoutReport(job, At);
        QCOMPARE(doc.pageCount(), 1);
        // Worked values: 1000 − 250.5 = 749.5, printed "750". The −250.5 row prints as "-251", and
        // the A001 footer shows 750 with a count of 2. B001 adds 500, so the running total reaches
        // 1,249.5, printed "1,250". The summary and the page sum show the same value.
        QCOMPARE(texts(doc, 0),
                 (QStringList{"A001", "거래처", "A001", "1,000", "1,000", "A001", "-251", "750", "750", "2",
                              "B001", "거래처", "B001", "500", "1,250", "500", "1", "1,250", "1,250"}));
        // Only the summary sum named "total" becomes a figure; the page-footer sum is not listed.
        QCOMPARE(doc.figures, (QList<QPair<QString, QString>>{{"total", "1,250"}}));

        // Each group on its own page: the page sums follow the pages.
        g.header.newPage = true;
        doc = layoutReport(job, At);
        QCOMPARE(doc.pageCount(), 2);
        // Page sums are per page: 749.5 prints "750" on page 1, and 500 on page 2. The running
        // total of 1,250 appears only on page 2.
        QCOMPARE(texts(doc, 0).last(), QString("750"));
        QCOMPARE(texts(doc, 1).last(), QString("500"));
        QVERIFY(texts(doc, 1).contains("1,250"));
    }

    void textExport()
    {
        ReportJob job;
        job.def.title = "목록";
        ReportBand& detail = job.def.band(BandKind::Detail, 5);
        detail.field("name", QRectF(0, 0, 40, 5)).withCaption("거래처");
        detail.field("kum", QRectF(40, 0, 30, 5), "#,##0").withCaption("금액");
        job.def.band(BandKind::Summary, 5).sum("kum", QRectF(40, 0, 30, 5), "#,##0", SumReset::Never).figure =
            "total";
        MemTable t;
        t.text("name", 20).number("kum");
        t.append({{"name", "가나건설"}, {"kum", 1234567}});
        t.append({{"name", "AB"}, {"kum", -5}});
        job.rows = t.rows();
        job.labels.set("namel", "대성레미콘");
        // The export is the title and a blank line, then the captions and one line per row, with
        // the amounts aligned right. A blank line follows, then the labels, then the figures. The
        // total is 1,234,567 − 5 = 1,234,562.
        QCOMPARE(QString::fromUtf8(ReportExport::text(layoutReport(job, At))),
                 QString("목록\n\n"
                         "거래처         금액\n"
                         "가나건설  1,234,567\n"
                         "AB               -5\n"
                         "\nnamel : 대성레미콘\ntotal : 1,234,562\n"));
    }

    void emptyReportPrintsHeadersZeroSumsAndFooter()
    {
        // A job with zero rows still lays out one page.
        ReportJob job = numberedRows(0);
        job.def.band(BandKind::ColumnHeader, 6).text("번호", QRectF(0, 0, 20, 5));
        job.def.band(BandKind::Summary, 6).sum("n", QRectF(0, 0, 20, 5), "#,##0", SumReset::Never).figure = "total";
        job.def.group("n", 5, 5).footer.text("소계", QRectF(0, 0, 20, 5));
        const ReportDocument d = layoutReport(job, At);
        QCOMPARE(d.pageCount(), 1);
        // With no rows the group footer's "소계" never prints, but the column header, the zero
        // summary sum and the whole footer do.
        QCOMPARE(texts(d, 0), (QStringList{"번호 목록", "번호", "0", "출력일자 : 2024-03-05 09:30:00", "대성레미콘",
                                           "페이지 : 1", "A4.(210*297)"}));
        // The CSV still holds the column line "n", then a blank line, the label and the zero
        // figure.
        QCOMPARE(QString::fromUtf8(ReportExport::csv(d)), QString("n\n\nnamel,대성레미콘\ntotal,0\n"));
    }

    void textIsCutToItsField()
    {
        ReportJob job;
        job.def.name = "cut";
        job.def.band(BandKind::Detail, 5).field("name", QRectF(0, 0, 12, 5));
        MemTable t;
        // The table cuts a stored value to 16 bytes at two per syllable, so the eleven-syllable
        // name keeps its first eight.
        t.text("name", 16); // at most 16 bytes: eight syllables
        const QString full = "대한민국레미콘주식회사";
        t.append({{"name", full}});
        QCOMPARE(t.rows().text(0, "name"), QString("대한민국레미콘주"));
        job.rows = t.rows();
        const ReportDocument d = layoutReport(job, At);
        const QString printed = d.printedRows.at(0).at(0);
        // The printed text is the longest prefix that fits the 12 mm field. It fits within 12 mm,
        // and the next syllable would push it past 12 mm.
        QVERIFY2(!printed.isEmpty() && printed.size() < 8, qPrintable(printed));
        QVERIFY(full.startsWith(printed));
        QVERIFY(reportTextWidth(d.fontFamily, ReportFont{}, printed) <= 12);
        QVERIFY(reportTextWidth(d.fontFamily, ReportFont{}, full.left(printed.size() + 1)) > 12);
        // The export keeps the whole value.
        QCOMPARE(d.rowValues.at(0).at(0).toString(), QString("대한민국레미콘주"));
    }

    void approvalBox()
    {
        ReportJob job = numberedRows(120);
        // band(BandKind::PageHeader, 0) reaches the header numberedRows made, and the box goes
        // into it. By default the box prints on the first page only, which gives 1, 0, 0 over the
        // three pages.
        ReportElement& box = job.def.band(BandKind::PageHeader, 0).approvalBox(QRectF(100, 0, 60, 10));
        ReportDocument d = layoutReport(job, At);
        QCOMPARE(countKind(d, 0, ReportItem::Picture), 1);
        QCOMPARE(countKind(d, 1, ReportItem::Picture), 0);
        QCOMPARE(countKind(d, 2, ReportItem::Picture), 0);
        QVERIFY(d.pictures.at(0).isNull()); // no site picture: the painter draws the standard box

        box.firstPageOnly = false;
        d = layoutReport(job, At);
        QCOMPARE(countKind(d, 2, ReportItem::Picture), 1);

        // A site picture in the configured folder replaces the shipped one.
        QTemporaryDir dir;
        // The override points the picture folder at a temporary directory. Writing the file there
        // changes the picture the layout loads.
        Config::setOverride("picture_dir", dir.path());
        QImage site(40, 12, QImage::Format_RGB32);
        site.fill(Qt::red);
        QVERIFY(site.save(dir.filePath("결재.bmp"), "BMP"));
        d = layoutReport(job, At);
        QCOMPARE(d.pictures.at(0).size(), QSize(40, 12));
        // One that cannot be read ends the run.
        QFile bad(dir.filePath("결재.bmp"));
        QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write("not a picture");
        bad.close();
        QVERIFY_THROWS_EXCEPTION(ReportError, layoutReport(job, At));
        // Overrides are cleared so the picture folder does not carry over into later tests.
        Config::clearOverrides();
    }

    // The standard approval box at the preview's smallest and largest zoom
    // and at the printer's resolution: every title whole inside its cell, in
    // a font as large as the title row allows.
    void approvalTitlesFitTheirCells_data()
    {
        QTest::addColumn<QSizeF>("box"); // millimetres
        QTest::addColumn<double>("scale"); // device pixels per millimetre
        QTest::newRow("schedule, preview 50%") << QSizeF(60, 16) << 96 / 25.4 / 2;
        QTest::newRow("schedule, preview 100%") << QSizeF(60, 16) << 96 / 25.4;
        QTest::newRow("schedule, 600 dpi") << QSizeF(60, 16) << 600 / 25.4;
        QTest::newRow("flat box, preview 100%") << QSizeF(60, 10) << 96 / 25.4;
    }
    void approvalTitlesFitTheirCells()
    {
        QFETCH(QSizeF, box);
        QFETCH(double, scale);
        // The box is placed 2 px inside the image, and the image has 4 px to spare, so every cell
        // lies within the painted area. For example, 60 × 16 mm at 96 dpi is about 226.8 × 60.5
        // px.
        const QRectF r(2, 2, box.width() * scale, box.height() * scale);
        QImage page(int(r.right()) + 4, int(r.bottom()) + 4, QImage::Format_RGB32);
        const QString family = ReportDefinition{}.fontFamily;
        const QFont font = ReportPaint::approvalFont(family, r, &page);
        const QFontMetricsF m(font, &page);
        const QList<ReportPaint::ApprovalCell> cells = ReportPaint::approvalCells(r);
        // approvalCells splits the box into six cells, each with a title.
        QCOMPARE(cells.size(), 6);
        for (const ReportPaint::ApprovalCell& c : cells) {
            QVERIFY(r.contains(c.rect));
            QVERIFY2(m.horizontalAdvance(c.title) <= c.rect.width() && m.height() <= c.rect.height(),
                     qPrintable(QString("%1: %2x%3 in %4x%5").arg(c.title).arg(m.horizontalAdvance(c.title))
                                    .arg(m.height()).arg(c.rect.width()).arg(c.rect.height())));
        }
        // Keeps the font from shrinking too far: its line height must be at least 60% of the last
        // cell's height.
        QVERIFY2(m.height() >= cells.last().rect.height() * 0.6, qPrintable(QString::number(font.pixelSize())));

        // Painted, the box leaves ink in every title cell.
        page.fill(Qt::white);
        QPainter painter(&page);
        ReportPaint::approvalBox(painter, r, family);
        painter.end();
        for (const ReportPaint::ApprovalCell& c : cells) {
            // Each cell is shrunk by 2 px on every side, so the box's own borders do not count as
            // ink for a title.
            const QRect inner = c.rect.adjusted(2, 2, -2, -2).toRect();
            bool ink = false;
            for (int y = inner.top(); y <= inner.bottom() && !ink; ++y)
                for (int x = inner.left(); x <= inner.right() && !ink; ++x)
                    ink = page.pixel(x, y) != qRgb(255, 255, 255);
            QVERIFY2(ink, qPrintable(c.title));
        }
    }

    // Texts are shaped once and drawn from kept glyphs: each lands where
    // QPainter::drawText would put it, whatever its alignment, also when the
    // same text was drawn before in another place or a text has spaces.
    void textsLandWhereDrawTextPutsThem()
    {
        const double s = 96 / 25.4;
        ReportDocument doc;
        doc.fontFamily = ReportDefinition{}.fontFamily;
        doc.fonts = {ReportFont{9, false}, ReportFont{14, true}};
        struct Case {
            int font;
            int align;
            QRectF rect; // millimetres
            QString text;
        };
        const QList<Case> cases = {
            {0, Qt::AlignLeft | Qt::AlignVCenter, {10, 10, 40, 5}, "1,234,567"},
            {0, Qt::AlignRight | Qt::AlignVCenter, {10, 20, 40, 5}, "1,234,567"},
            {0, Qt::AlignHCenter | Qt::AlignVCenter, {10, 30, 40, 5}, "1,234,567"},
            {1, Qt::AlignHCenter | Qt::AlignTop, {60, 10, 80, 9}, "[기간별판매현황]"},
            {1, Qt::AlignRight | Qt::AlignBottom, {60, 25, 80, 9}, "현장계"},
            {0, Qt::AlignLeft | Qt::AlignVCenter, {60, 40, 60, 5}, "(주)한국 토건  2공장"},
            {0, Qt::AlignRight | Qt::AlignVCenter, {60, 50, 60, 5}, "(주)한국 토건  2공장"},
        };
        // Only pixels darker than grey 160 count. This threshold is stricter than the 230 used
        // against the PDF.
        auto inkOf = [](const QImage& img) {
            QRect ink;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qGray(img.pixel(x, y)) < 160)
                        ink |= QRect(x, y, 1, 1);
            return ink;
        };
        const QSize size(int(150 * s), int(60 * s));
        for (int i = 0; i < cases.size(); ++i) {
            const Case& c = cases.at(i);
            ReportItem item;
            item.kind = ReportItem::Text;
            item.font = quint8(c.font);
            item.align = quint16(c.align);
            item.rect = c.rect;
            item.text = c.text;
            ReportPage page;
            page.items = {item};
            // Each case is painted on a fresh image, so ink from earlier cases cannot widen the
            // box.
            QImage painted(size, QImage::Format_RGB32);
            painted.fill(Qt::white);
            {
                QPainter p(&painted);
                ReportPaint::page(p, doc, page, s);
            }
            QImage expected(size, QImage::Format_RGB32);
            expected.fill(Qt::white);
            {
                QPainter p(&expected);
                QFont f(doc.fontFamily);
                // The same pixel size is used for the expected drawing. For example, 9 pt is 9 ×
                // 25.4 / 72 = 3.175 mm, which is 12 px at 96 dpi; 14 pt gives 18.67 px, rounded to
                // 19.
                f.setPixelSize(int(std::lround(doc.fonts.at(c.font).size * 25.4 / 72.0 * s)));
                f.setBold(doc.fonts.at(c.font).bold);
                p.setFont(f);
                const QRectF r(c.rect.x() * s, c.rect.y() * s, c.rect.width() * s, c.rect.height() * s);
                // TextDontClip lets the wide texts run past their rect, as the engine's drawing
                // must. TextSingleLine keeps the doubled space in one line.
                p.drawText(r, c.align | Qt::TextSingleLine | Qt::TextDontClip, c.text);
            }
            const QRect got = inkOf(painted), want = inkOf(expected);
            QVERIFY2(!got.isEmpty(), qPrintable(c.text));
            const QString what = QString("%1 (case %2): %3,%4 %5x%6, drawText %7,%8 %9x%10")
                                     .arg(c.text).arg(i).arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())
                                     .arg(want.x()).arg(want.y()).arg(want.width()).arg(want.height());
            // Each edge of the painted ink may differ from drawText's by at most one pixel.
            QVERIFY2(qAbs(got.left() - want.left()) <= 1 && qAbs(got.right() - want.right()) <= 1
                         && qAbs(got.top() - want.top()) <= 1 && qAbs(got.bottom() - want.bottom()) <= 1,
                     qPrintable(what));
        }
    }

    // The PDF shows each page as the preview paints it: texts of every
    // alignment (one with spaces, one in bold), a dashed rule, a box, a fill
    // and a picture land in the same place, and the texts read back as
    // they were printed.
    void pdfShowsWhatThePreviewPaints()
    {
        // The test skips when either poppler tool is missing, because both the rendering and the
        // text read-back need them.
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty()
            || QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("poppler-utils are not installed");
        ReportDocument doc;
        doc.title = "미리보기와 같은 PDF";
        doc.fontFamily = ReportDefinition{}.fontFamily;
        doc.fonts = {ReportFont{9, false}, ReportFont{14, true}};
        QImage stamp(30, 20, QImage::Format_ARGB32);
        stamp.fill(QColor(200, 0, 0));
        // Picture items pick their image from pictures by their font field. The stamp is entry 0,
        // and entry 1 is the null image that gives the standard approval box.
        doc.pictures = {stamp, QImage()};
        auto text = [](int font, int align, const QRectF& r, const QString& t) {
            ReportItem i;
            i.kind = ReportItem::Text;
            i.font = quint8(font);
            i.align = quint16(align);
            i.rect = r;
            i.text = t;
            return i;
        };
        auto shape = [](ReportItem::Kind kind, const QRectF& r) {
            ReportItem i;
            i.kind = kind;
            i.rect = r;
            return i;
        };
        ReportItem dashed = shape(ReportItem::Line, QRectF(20, 150, 200, 0));
        dashed.dashed = true;
        ReportItem fill = shape(ReportItem::Fill, QRectF(30, 30, 50, 8));
        fill.color = qRgb(192, 192, 192);
        ReportItem box = shape(ReportItem::Box, QRectF(120, 60, 70, 30));
        ReportItem picture = shape(ReportItem::Picture, QRectF(200, 20, 30, 20));
        ReportItem approval = shape(ReportItem::Picture, QRectF(100, 120, 80, 24));
        approval.font = 1; // the null picture: the standard approval box
        const QList<ReportItem> items = {
            text(0, Qt::AlignLeft | Qt::AlignVCenter, {10, 10, 40, 5}, "1,234,567"),
            text(0, Qt::AlignRight | Qt::AlignVCenter, {10, 20, 40, 5}, "1,234,567"),
            text(1, Qt::AlignHCenter | Qt::AlignTop, {60, 10, 80, 9}, "[기간별판매현황]"),
            text(1, Qt::AlignRight | Qt::AlignBottom, {60, 25, 80, 9}, "현장계"),
            text(0, Qt::AlignLeft | Qt::AlignVCenter, {60, 40, 60, 5}, "(주)한국 토건  2공장"),
            text(0, Qt::AlignRight | Qt::AlignVCenter, {60, 50, 60, 5}, "경기도 건설본부 권선동 제방 보강공사"),
            dashed, fill, box, picture, approval};
        QList<ReportPage> pages;
        // Each item goes on a page of its own, so a misplaced item shows up in its own page's ink
        // box. Eleven pages give two-digit file names.
        for (const ReportItem& item : items) {
            ReportPage page;
            page.items = {item};
            pages << page;
        }
        QTemporaryDir dir;
        const QString compared = pdfAgainstPreview(doc, pages, dir.filePath("same.pdf"));
        QVERIFY2(compared.isEmpty(), qPrintable(compared));
        // Spaces are gaps on the page: the reader decides where it sees one.
        auto bare = [](QString t) { return t.remove(QRegularExpression("\\s")); };
        const QString read = bare(tool("pdftotext", {dir.filePath("same.pdf"), "-"}));
        for (const ReportItem& item : items)
            if (item.kind == ReportItem::Text)
                QVERIFY2(read.contains(bare(item.text)), qPrintable(item.text + " not in: " + read));
        // The approval box's titles, read with the spaces removed, must come out of the PDF as
        // text.
        QVERIFY(read.contains("담당과장부장사장"));
        const QString fonts = tool("pdffonts", {dir.filePath("same.pdf")});
        // The bold face must be embedded as a subset (the "+" in the name) CID TrueType font with
        // Identity-H encoding. The three "yes" columns are pdffonts' emb, sub and uni.
        QVERIFY2(fonts.contains(QRegularExpression("\\+NanumGothic-Bold\\s+CID TrueType\\s+Identity-H\\s+yes yes yes")),
                 qPrintable(fonts));
    }

    // Glyphs made of other glyphs (an accent over a letter) keep their parts
    // in the PDF's cut-down font.
    void pdfKeepsGlyphsMadeOfParts()
    {
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QSKIP("poppler-utils are not installed");
        if (!QFontDatabase::hasFamily("DejaVu Sans"))
            QSKIP("DejaVu Sans is not installed");
        ReportDocument doc;
        doc.fontFamily = "DejaVu Sans";
        // A 40 pt size makes the accents large enough that a missing part moves the ink box by
        // more than two pixels.
        doc.fonts = {ReportFont{40, false}};
        QList<ReportPage> pages;
        for (const QString& text : {QString("Åå"), QString("ÇéÑ")}) {
            ReportItem item;
            item.kind = ReportItem::Text;
            item.rect = QRectF(20, 20, 100, 30);
            item.text = text;
            ReportPage page;
            page.items = {item};
            pages << page;
        }
        QTemporaryDir dir;
        const QString compared = pdfAgainstPreview(doc, pages, dir.filePath("parts.pdf"));
        QVERIFY2(compared.isEmpty(), qPrintable(compared));
    }

    void missingColumnEndsTheRun()
    {
        ReportJob job = numberedRows(2);
        // band(BandKind::Detail, 5) reaches the existing detail band and adds a field for kum, a
        // column the job's rows lack.
        job.def.band(BandKind::Detail, 5).field("kum", QRectF(30, 0, 20, 5), "#,##0");
        try {
            layoutReport(job, At);
            // QFAIL runs only if layoutReport returned without throwing.
            QFAIL("no error");
        } catch (const ReportError& e) {
            // The error names the missing column.
            QVERIFY(e.message().contains("kum"));
        }
    }

    // Laying the same job out twice gives the same pages: no counter, sum,
    // flag or row survives a run.
    void secondRunStartsFresh()
    {
        ReportJob job = numberedRows(70);
        job.def.rowRule = true;
        job.def.band(BandKind::Summary, 5).sum("n", QRectF(0, 0, 30, 5), "#,##0", SumReset::Never);
        // A row rule, a running summary and an approval box each keep state while the layout runs,
        // so a second run would show any of it that survived.
        job.def.band(BandKind::PageHeader, 10).approvalBox(QRectF(100, 0, 60, 10));
        const ReportDocument first = layoutReport(job, At);
        const ReportDocument second = layoutReport(job, At);
        QCOMPARE(ReportExport::csv(second), ReportExport::csv(first));
        QCOMPARE(second.pageCount(), first.pageCount());
        for (int p = 0; p < first.pageCount(); ++p) {
            QCOMPARE(texts(second, p), texts(first, p));
            QCOMPARE(countKind(second, p, ReportItem::Line), countKind(first, p, ReportItem::Line));
            QCOMPARE(countKind(second, p, ReportItem::Picture), countKind(first, p, ReportItem::Picture));
        }
        // The running sum over rows 1 to 70 is 70 × 71 / 2 = 2485.
        QCOMPARE(first.figures.last().second, QString("2,485"));
    }

    void reportFileRoundTrip()
    {
        ReportJob job = numberedRows(60);
        job.def.band(BandKind::PageHeader, 10).approvalBox(QRectF(100, 0, 60, 10));
        const ReportDocument d = layoutReport(job, At);
        QTemporaryDir dir;
        const QString path = dir.filePath("list.vrp");
        // 60 rows make two pages, so page 2 is compared after the file is loaded back.
        d.save(path);
        const ReportDocument back = ReportDocument::load(path);
        QCOMPARE(back.pageCount(), 2);
        QCOMPARE(back.title, d.title);
        QCOMPARE(back.printedAt, d.printedAt);
        QCOMPARE(texts(back, 1), texts(d, 1));
        QCOMPARE(back.pictures.at(0).size(), d.pictures.at(0).size());
        QCOMPARE(ReportExport::csv(back), ReportExport::csv(d));

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Cutting the file to half its size must make load throw ReportError. So must a path that
        // does not exist.
        f.resize(f.size() / 2);
        f.close();
        QVERIFY_THROWS_EXCEPTION(ReportError, ReportDocument::load(path));
        QVERIFY_THROWS_EXCEPTION(ReportError, ReportDocument::load(dir.filePath("none.vrp")));
    }
    // The staff name in the page header is that of the row opening the
    // page, continuation pages included; the page footer's is that of the
    // last row on the page.
    void pageHeaderFieldsFollowTheRowOpeningThePage()
    {
        ReportJob job = staffList({60, 30});
        // Adds the staff name to the existing standard footer; as the page's last text item,
        // endsWith can read it.
        job.def.band(BandKind::PageFooter, 0).field("man_name", QRectF(100, 8, 40, 5));
        job.def.groups[0].header.newPage = true;
        ReportDocument d = layoutReport(job, At);
        QCOMPARE(d.pageCount(), 3);
        // Text 0 on a page is the header title, and text 1 is its man_name field.
        auto header = [&](int page) { return texts(d, page).at(1); };
        // With a page per group, rows 1–50 fill page 1, rows 51–60 fill page 2 (still staff 1),
        // and staff 2's rows 61–90 start page 3.
        QCOMPARE(header(0), QString("담당1"));
        QCOMPARE(header(1), QString("담당1"));
        QCOMPARE(header(2), QString("담당2"));

        // Without a page per group, page 2 opens with row 51 (staff 1) and
        // ends with row 90 (staff 2).
        job.def.groups[0].header.newPage = false;
        d = layoutReport(job, At);
        QCOMPARE(d.pageCount(), 2);
        QCOMPARE(header(1), QString("담당1"));
        QVERIFY(texts(d, 1).endsWith("담당2"));
        QVERIFY(texts(d, 0).endsWith("담당1"));
    }

    void rowRulesPerGroup_data()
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
    void rowRulesPerGroup()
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
        QCOMPARE(ruledRows(d), expected);
        // The rules of the per-group cases are dashed and no other line is, so the dashed count
        // equals the number of expected rules.
        QCOMPARE(dashedLines(d), group >= 0 ? int(expected.size()) : 0);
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
            // Mode 0 shows the field on the first line of group 0 (the invoice). Mode 1 shows the
            // field whenever the pair of customer and site changes. onNewPage makes a page's first
            // line show it again.
            if (mode == 0)
                e->firstLineOnly(0, onNewPage);
            else
                e->hideRepeats({"cust", "site"}, onNewPage);
        }
        job.def.group("inv", 0, 0);
        job.def.addStandardPageFooter();
        MemTable t;
        t.number("n").text("inv", 4).text("cust", 20).text("site", 20);
        // Rows 1–2 are invoice 1 and rows 3–4 invoice 2, both for the first customer. Rows 5–57
        // are invoice 3 for the second. The site is the same throughout.
        for (int n = 1; n <= 57; ++n)
            t.append({{"n", n}, {"inv", n <= 2 ? "1" : n <= 4 ? "2" : "3"}, {"cust", n <= 4 ? "가나건설" : "다라건설"},
                      {"site", "본사"}});
        job.table = t.table();
        const ReportDocument d = layoutReport(job, At);
        QCOMPARE(d.pageCount(), 2);
        QCOMPARE(shownAt(d, 25), shown);
        QCOMPARE(shownAt(d, 60), shown);
        // The printed rows keep every customer name, even where the page left the field blank.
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
        // Only rows whose name starts with "소" are shaded, so the "가나건설" lines get no fill.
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
        // Four rows in two groups fit on one page.
        const ReportPage page = layoutReport(job, At).page(0);
        QList<QPair<QString, QRgb>> filled; // the text on each fill, and its colour
        for (const ReportItem& f : page.items) {
            if (f.kind != ReportItem::Fill)
                continue;
            // 277 mm matches the width of a landscape A4 page less two 10 mm margins (297 − 2 ×
            // 10).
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
        // With a page per group, 60, 30 and 10 rows give pages of rows 1–50, 51–60, 61–90 and
        // 91–100.
        ReportJob job = staffList({60, 30, 10});
        job.def.groups[0].header.newPage = true;
        job.def.band(BandKind::PageHeader, 10).approvalBoxEachGroup(QRectF(150, 0, 40, 10));
        // band(BandKind::Detail, 5) reaches the existing detail band. A line number is added at x
        // = 90, restarting with group 0, so row 61 is 1 again and row 100 is staff 3's tenth line.
        job.def.band(BandKind::Detail, 5).lineNumber(QRectF(90, 0, 15, 5), 0);
        const ReportDocument d = layoutReport(job, At);
        QCOMPARE(d.pageCount(), 4);
        QList<int> boxes;
        for (int p = 0; p < d.pageCount(); ++p)
            boxes << countKind(d, p, ReportItem::Picture);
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
        // The standard footer is removed first, so the footer added next is the only page footer.
        job.def.bands.removeIf([](const ReportBand& b) { return b.kind == BandKind::PageFooter; });
        job.def.addStandardPageFooter(true, FooterDate::Hidden);
        // The iso_seq label is added; the footer must print it even with the date hidden.
        job.labels.set("iso_seq", "QP-701-05");
        const QStringList t = texts(layoutReport(job, At), 0);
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
        // Two groups are nested, customer outside and site inside. Only the row's own fields are
        // in the detail band.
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
        // Sums per site: A001/001 = 1000 + 250 = 1,250, and A001/002 = −50. The customer sum is
        // A001 = 1,200 over 3 lines. The figures follow print order, so a customer's site figures
        // come before its own. Amounts that contain a comma are quoted.
        QCOMPARE(QString::fromUtf8(ReportExport::csv(d)),
                 QString("grcd,code,kum\nA001,001,\"1,000\"\nA001,001,250\nA001,002,-50\nB001,001,500\n\n"
                         "namel,대성레미콘\n"
                         "kum@A001/001,\"1,250\"\nkum@A001/002,-50\nkum@A001,\"1,200\"\nlines@A001,3\n"
                         "kum@B001/001,500\nkum@B001,500\nlines@B001,1\n"
                         "total,\"1,700\"\n"));
        QVERIFY(QString::fromUtf8(ReportExport::text(d)).contains("\nkum@A001/002 : -50\n"));
        // Seven group figures: three site sums, two customer sums and two line counts.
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
        // The specs job is appended as a second part of the statement job. Each part keeps its own
        // definition, table and labels.
        statement.append(specs);

        const ReportDocument d = layoutReport(statement, At);
        QCOMPARE(d.pageCount(), 3);
        QCOMPARE(d.parts.size(), 2);
        // firstPage counts from zero. The statement's 60 rows take pages 0 and 1, so specs starts
        // at page 2, the third page.
        QCOMPARE(d.parts.at(1).firstPage, 2);
        QCOMPARE(d.parts.at(1).pageCount, 1);
        QCOMPARE(d.page(1).landscape, false);
        QCOMPARE(d.page(2).landscape, true);
        QVERIFY(texts(d, 2).contains("[ 규격별 집계 ]"));
        QVERIFY(texts(d, 2).contains("페이지 : 3"));
        QVERIFY(!texts(d, 1).contains("[ 규격별 집계 ]"));
        QCOMPARE(d.printedRows.size(), 60);
        const QString csv = QString::fromUtf8(ReportExport::csv(d));
        QVERIFY(csv.startsWith("n,man,kum\n1,G1,100\n"));
        // The statement's total is 100 × (1 + … + 60) = 183,000. The CSV then continues with the
        // specs part's columns, its row and its label.
        QVERIFY2(csv.endsWith("\ntotal,\"183,000\"\n\nstandard\n25-240-15\n\nnamel,대성레미콘\n"), qPrintable(csv));

        // Only the PDF check needs pdfinfo; the layout checks above have already run.
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
            QSKIP("pdfinfo is not installed");
        QTemporaryDir dir;
        ReportPaint::pdf(d, dir.filePath("both.pdf"));
        const QString info = tool("pdfinfo", {"-f", "1", "-l", "3", dir.filePath("both.pdf")});
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+3")), qPrintable(info));
        // In points, A4 portrait is about 595 × 842 (210 mm and 297 mm). The regex allows 841 or
        // 842. The landscape page swaps the two.
        QVERIFY(info.contains(QRegularExpression("Page\\s+2 size:\\s+595[.\\d]* x 84[12]")));
        QVERIFY(info.contains(QRegularExpression("Page\\s+3 size:\\s+84[12][.\\d]* x 595")));
    }

    // Any page laid out alone (as the preview asks for page N) is the page
    // the whole run lays out in sequence, and a saved report file gives the
    // same pages and rows back.
    void pagesLaidOutAloneMatchTheSequence()
    {
        // 249 rows in five groups of very different sizes, including one-row groups, give at least
        // six pages.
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
        // band(BandKind::Detail, 5) reaches staffList's detail band, whose element 1 is the man
        // field.
        d.band(BandKind::Detail, 5).elements[1].hideRepeats({"man"}, true);
        d.band(BandKind::Detail, 5).shade(QColor(200, 200, 200), [](const ReportRow& r) { return int(r.number("n")) % 7 == 0; });
        d.band(BandKind::PageFooter, 14).sum("kum", QRectF(150, 8, 30, 5), "#,##0"); // page sum
        d.band(BandKind::PageHeader, 10).approvalBoxEachGroup(QRectF(150, 0, 40, 10));
        const ReportDocument doc = layoutReport(job, At);
        QVERIFY(doc.pageCount() >= 6);
        QList<ReportPage> sequence;
        doc.forEachPage(0, doc.pageCount() - 1, [&](int index, const ReportPage& p) {
            // QCOMPARE returns from its enclosing function when it fails. The inner void lambda
            // gives it a function to return from, since the page callback must return a bool.
            [&] { QCOMPARE(index, int(sequence.size())); }();
            sequence << p;
            return true;
        });
        QCOMPARE(sequence.size(), doc.pageCount());
        // Pages are asked for from the last to the first, so each is laid out alone, out of
        // sequence, and must still match the page the sequence gave.
        for (int p = doc.pageCount() - 1; p >= 0; --p)
            QVERIFY2(sameItems(doc.page(p), sequence.at(p)), qPrintable(QString("page %1").arg(p + 1)));

        QTemporaryDir dir;
        doc.save(dir.filePath("r.vrp"));
        const ReportDocument back = ReportDocument::load(dir.filePath("r.vrp"));
        QCOMPARE(back.pageCount(), doc.pageCount());
        for (int p = 0; p < doc.pageCount(); ++p)
            QVERIFY(sameItems(back.page(p), sequence.at(p)));
        QCOMPARE(ReportExport::csv(back), ReportExport::csv(doc));
        // The loaded file keeps each row's values and the group figures as well as the pages.
        QCOMPARE(back.rowValues.at(10), doc.rowValues.at(10));
        QCOMPARE(back.groupFigures, doc.groupFigures);
    }

    // A select streamed into the compact table reads back as the same
    // values as the same select read into rows; copies share until changed.
    void tableHoldsWhatTheQueryGave()
    {
        TestDb db;
        // The first customer gets no memo, so it reads back null. The second gets an empty memo,
        // so both ways of reading must tell null from empty.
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
        // The column is looked up as "X" although the select names it x. The integer 7 reads back
        // as the double 7.0.
        QCOMPARE(t.value(0, t.column("X")), QVariant(1.5));
        QCOMPARE(t.value(1, t.column("n")), QVariant(7.0));
        // Both rows hold the same name, and the table returns the same cell for both.
        QCOMPARE(t.cell(0, 1), t.cell(1, 1)); // one name, kept once
        ReportTable copy = t;
        // The copy gets a third row with only grcd set, leaving the other columns null. The
        // original still has two rows.
        copy.append({"C001"});
        QCOMPARE(t.size(), 2);
        QCOMPARE(copy.size(), 3);
        QVERIFY(copy.isNull(2, 1));
        QCOMPARE(ReportTable::fromRows(rows).text(1, 1), QString("가나건설"));
        QVERIFY_THROWS_EXCEPTION(DbError, ReportTable::query("select nothing from nowhere"));
        // A parameter that matches nothing gives no rows, yet the columns are still those of the
        // select.
        const ReportTable none = ReportTable::query(QString(sql).replace("order by", "where grcd = ? order by"), {"Z999"});
        QCOMPARE(none.size(), 0);
        QCOMPARE(none.columns(), rows.columns);
    }
};

QTEST_MAIN(TestEngine)
#include "tst_engine.moc"
