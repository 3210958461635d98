/*
 * Tests DataGrid and the number mask functions: formatting and parsing, title-click sorting,
 * totals lines, inserting records, selecting several records, records laid out over two or three
 * lines, column group bands, Enter handling and scrolling an appended record into view. A Rows
 * value holds the records. The grid's model shows each record as lines() model rows, so model row
 * = record × lines + line, and many checks convert between the two. Messages is scripted around
 * every slot so shown texts can be checked.
 */
#include "data/Sql.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/NumberMask.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

// The three records are in neither code order nor kum order, so any sort shows. The hidden field
// has no column, so the grid must keep it.
static Rows sample()
{
    Rows r;
    r.columns = {"code", "name", "m3", "kum", "hidden"};
    r.data = {{"002", "부산", 2.5, 1000.0, "x"}, {"001", "서울", 10.25, 250000.0, "y"}, {"003", "대구", 0.0, 31.0, "z"}};
    return r;
}

// Reads one field of every record in the order Rows now holds, which follows any sort.
static QStringList column(const DataGrid& g, const QString& field)
{
    QStringList values;
    for (int r = 0; r < g.rows()->size(); ++r)
        values << g.rows()->text(r, field);
    return values;
}

// Clicks 5 pixels into a header section, at mid height. sectionViewportPosition allows for any
// horizontal scroll.
static void clickTitle(DataGrid& g, int section)
{
    QHeaderView* h = g.horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(section) + 5, h->height() / 2));
}

class TestGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Kit::useApplicationFont(); }
    void init() { Messages::startScript(); }
    void cleanup() { Messages::stopScript(); }

    // #,##0 groups digits and rounds half away from zero, so 1234.5 gives 1,235, while #,### shows
    // zero as nothing. .00 forces decimals and .## allows them, so 2.499 rounds to 2.50 and drops
    // the trailing zero to 2.5. -0.4 rounds to 0 and loses its sign.
    void numberMasks_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped") << 1234567.0 << "#,##0" << "1,234,567";
        QTest::newRow("half rounds away from zero") << 1234.5 << "#,##0" << "1,235";
        QTest::newRow("zero shown") << 0.0 << "#,##0" << "0";
        QTest::newRow("zero hidden") << 0.0 << "#,###" << "";
        QTest::newRow("negative") << -98765.4 << "#,##0" << "-98,765";
        QTest::newRow("two decimals") << 1234.5 << "#,##0.00" << "1,234.50";
        QTest::newRow("two decimals zero") << 0.0 << "#,##0.00" << "0.00";
        QTest::newRow("optional decimals") << 1234.5 << "#,##0.##" << "1,234.5";
        QTest::newRow("optional decimals whole") << 12.0 << "#,##0.##" << "12";
        QTest::newRow("optional decimals rounded") << 2.499 << "#,##0.##" << "2.5";
        QTest::newRow("one decimal") << 93.25 << "#,##0.0" << "93.3";
        QTest::newRow("small negative rounds to zero") << -0.4 << "#,##0" << "0";
        QTest::newRow("no mask") << 2.5 << "" << "2.5";
        // The %n forms used for totals take the digit count after the point and default to two.
        // %0.n, a point with no digits, gives none.
        QTest::newRow("totals, no decimals") << 1234567.5 << "%.0n" << "1,234,568";
        QTest::newRow("totals, two decimals") << 1234.5 << "%.2n" << "1,234.50";
        QTest::newRow("totals, zero") << 0.0 << "%.0n" << "0";
        QTest::newRow("totals, default two") << -98765.432 << "%n" << "-98,765.43";
        QTest::newRow("totals, dot without digits") << 250000.4 << "%0.n" << "250,000";
    }
    void numberMasks()
    {
        QFETCH(double, value);
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QCOMPARE(FormatNumber(value, mask), text);
    }

    // Separators are accepted and an empty text is 0 with ok set. A stray letter clears ok.
    void parseNumber()
    {
        bool ok = false;
        QCOMPARE(ParseNumber("1,234.5", &ok), 1234.5);
        QVERIFY(ok);
        QCOMPARE(ParseNumber("", &ok), 0.0);
        QVERIFY(ok);
        ParseNumber("12a", &ok);
        QVERIFY(!ok);
    }

    void titleClickSortsAndTotals()
    {
        DataGrid g("g");
        // The column's field is KUM while the data's is kum, and totals and cells still find it,
        // so field names match regardless of case.
        g.setColumns({{.field = "code", .title = "코드"},
                      {.field = "name", .title = "이름"},
                      {.field = "m3", .title = "수량", .mask = "#,##0.00", .sum = true},
                      {.field = "KUM", .title = "금액", .mask = "#,##0", .sum = true}});
        g.setTotalsLine(true);
        g.resize(500, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.load(sample());
        QCOMPARE(g.rows()->text(1, "hidden"), QString("y")); // fields no column shows are kept
        QCOMPARE(g.model()->data(g.model()->index(1, 3)).toString(), QString("250,000"));
        // The m3 column's mask shows 10.25 with its two decimals.
        QCOMPARE(g.model()->data(g.model()->index(1, 2)).toString(), QString("10.25"));
        // The totals are 2.5 + 10.25 + 0 = 12.75 and 1000 + 250000 + 31 = 251,031. name has no
        // sum, so it gets no text.
        QCOMPARE(g.totalText("m3"), QString("12.75"));
        QCOMPARE(g.totalText("kum"), QString("251,031"));
        QCOMPARE(g.totalText("name"), QString());
        // setTotal replaces the sum with a function: 12.75 × 2 = 25.5, which the #,##0 mask shows
        // as 26.
        g.setTotal("kum", [&g] { return g.rows()->sum("m3") * 2; });
        QCOMPARE(g.totalText("kum"), QString("26"));

        // The first click sorts ascending, and a second click on the same title reverses it.
        clickTitle(g, 0);
        QCOMPARE(column(g, "code"), (QStringList{"001", "002", "003"}));
        clickTitle(g, 0);
        QCOMPARE(column(g, "code"), (QStringList{"003", "002", "001"}));
        clickTitle(g, 3); // numbers sort by value, not as text
        QCOMPARE(column(g, "kum"), (QStringList{"31", "1000", "250000"}));
        // After a sort, the first record is current.
        QCOMPARE(g.currentRecord(), 0);

        // Odd rows tinted, starting with the first.
        const auto background = [&g](int row) { return g.model()->data(g.model()->index(row, 0), Qt::BackgroundRole); };
        // Rows 0 and 2 get the tint and row 1 has no background.
        QCOMPARE(background(0).value<QColor>(), QColor(254, 252, 186));
        QVERIFY(!background(1).isValid());
        QCOMPARE(background(2).value<QColor>(), QColor(254, 252, 186));
        // A row colour function overrides the tint. Record 0 is now 003, whose hidden field is z.
        g.rows()->setRowColor([&g](int r) { return g.rows()->text(r, "hidden") == "z" ? QColor(Qt::yellow) : QColor(); });
        QCOMPARE(background(0).value<QColor>(), QColor(Qt::yellow));

        // The totals line follows the rows.
        g.rows()->remove(0);
        QCOMPARE(g.totalText("m3"), QString("12.75"));
        g.rows()->setValue(g.rows()->append(), "m3", 1.0);
        QCOMPARE(g.totalText("m3"), QString("13.75"));
        QWidget* totals = g.findChild<QWidget*>("g_totals");
        QVERIFY(totals && totals->isVisible());
        // The totals widget sits below the top of the rows area.
        QVERIFY(totals->geometry().top() > g.viewport()->geometry().top());
    }

    // The totals line takes the column's own totals mask, and its title.
    void totalsMaskAndTitle()
    {
        DataGrid g("g");
        g.setColumns({{.field = "code", .title = "코드"},
                      {.field = "m3", .title = "수량", .mask = "#,##0.##", .sum = true, .totalMask = "%.2n"},
                      {.field = "kum", .title = "금액", .mask = "#,##0.##", .sum = true, .totalMask = "%.0n"},
                      {.field = "hap", .title = "합계", .mask = "#,##0.##", .sum = true}});
        g.setTotalsLine(true, "합계");
        g.resize(400, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        Rows r;
        r.columns = {"code", "m3", "kum", "hap"};
        r.data = {{"001", 2.0, 1000.25, 1000.25}, {"002", 0.5, 2000.5, 2000.5}};
        g.load(r);
        QCOMPARE(g.model()->data(g.model()->index(0, 2)).toString(), QString("1,000.25")); // cells keep theirs
        // m3 is 2 + 0.5 with %.2n, giving 2.50. kum is 1000.25 + 2000.5 = 3000.75 with %.0n,
        // giving 3,001. hap has no totals mask, so it uses its cell mask and gives 3,000.75.
        QCOMPARE(g.totalText("m3"), QString("2.50"));
        QCOMPARE(g.totalText("kum"), QString("3,001"));
        QCOMPARE(g.totalText("hap"), QString("3,000.75"));
        // A total from a function goes through the totals mask as well: 0.4 with %.0n gives 0.
        g.setTotal("kum", [] { return 0.4; });
        QCOMPARE(g.totalText("kum"), QString("0"));
        QCOMPARE(g.totalsTitle(), QString("합계"));
        QVERIFY(g.findChild<QWidget*>("g_totals")->isVisible());
    }

    void insertAtAPosition()
    {
        // Two lines per record, with seq alone on the second, so the model has twice as many rows
        // as records.
        DataGrid g("g");
        g.setColumns({{.field = "code", .title = "코드"}, {.field = "name", .title = "이름"}},
                     {{.field = "seq", .title = "순번"}, {}});
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.load(sample());
        // insert returns the index it used. With four records the model now has 8 rows.
        QCOMPARE(g.rows()->insert(1), 1);
        g.rows()->setValue(1, "code", "new");
        QCOMPARE(column(g, "code"), (QStringList{"002", "new", "001", "003"}));
        QCOMPARE(g.rows()->text(2, "hidden"), QString("y")); // the records below keep their fields
        QCOMPARE(g.model()->rowCount(), 8);
        // Model row 2 is the first line of the inserted record. Its name cell spans both lines
        // because the second line has an empty place there.
        QCOMPARE(g.rowSpan(2, 1), 2);                         // the new record is laid out like the others
        QCOMPARE(g.rows()->insert(99), 4);                      // past the end: appended
        QCOMPARE(g.rows()->insert(0), 0);
        // Inserting at 99 appended at index 4, then inserting at 0 shifted everything down, giving
        // six records with two empty codes.
        QCOMPARE(column(g, "code"), (QStringList{"", "002", "new", "001", "003", ""}));
        // Row 10 is the first line of record 5, the appended record, laid out like the rest.
        QCOMPARE(g.rowSpan(10, 1), 2);
    }

    // Several records selected: Ctrl+click adds or drops whole records,
    // Shift+click selects a range; selectedRecords is in list order.
    void multiSelection()
    {
        DataGrid g("g");
        g.setColumns({{.field = "code", .title = "코드"}, {.field = "name", .title = "이름"}},
                     {{.field = "seq", .title = "순번"}, {.field = "kum", .title = "금액"}});
        g.resize(300, 400);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        Rows r;
        r.columns = {"code", "seq"};
        for (int i = 0; i < 6; ++i)
            r.data << QVariantList{QString("00%1").arg(i), QString("0%1").arg(i)};
        g.load(r);
        // One record at a time by default.
        const auto click = [&g](int viewRow, Qt::KeyboardModifiers mods = {}) {
            // Clicks the centre of column 0 on a model row. With two lines per record, row 7 is
            // the second line of record 3.
            QTest::mouseClick(g.viewport(), Qt::LeftButton, mods, g.visualRect(g.model()->index(viewRow, 0)).center());
        };
        click(7); // record 3, second line
        QCOMPARE(g.selectedRecords(), QList<int>{3});
        QVERIFY(g.selectionModel()->isSelected(g.model()->index(6, 1)));
        // Without multi-selection, a Ctrl+click still selects a single record, so 1 replaces 3.
        click(2, Qt::ControlModifier);
        QCOMPARE(g.selectedRecords(), QList<int>{1});

        g.setMultiSelection(true);
        click(8);                        // record 4
        click(3, Qt::ControlModifier);   // record 1, second line
        click(0, Qt::ControlModifier);   // record 0
        QCOMPARE(g.selectedRecords(), (QList<int>{0, 1, 4}));
        // Rows 2 and 3 are record 1's two lines, so a click on either line selects both.
        QVERIFY(g.selectionModel()->isSelected(g.model()->index(2, 0))); // every line of record 1
        QVERIFY(g.selectionModel()->isSelected(g.model()->index(9, 1)));
        click(9, Qt::ControlModifier);   // record 4 again: dropped whole
        QCOMPARE(g.selectedRecords(), (QList<int>{0, 1}));
        QVERIFY(!g.selectionModel()->isSelected(g.model()->index(8, 0)));

        click(4);                           // record 2
        click(10, Qt::ShiftModifier);       // through record 5
        QCOMPARE(g.selectedRecords(), (QList<int>{2, 3, 4, 5}));
        click(7, Qt::ShiftModifier);        // back to record 3: the range shrinks
        QCOMPARE(g.selectedRecords(), (QList<int>{2, 3}));
        // Two records × two lines × two columns gives 8 selected indexes.
        QCOMPARE(g.selectionModel()->selectedIndexes().size(), 2 * 2 * 2);
        g.setFocus();
        // Shift+Down extends the range by one whole record.
        QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(g.selectedRecords(), (QList<int>{2, 3, 4}));
        g.setCurrentRecord(5); // set by the program: that record alone
        QCOMPARE(g.selectedRecords(), QList<int>{5});
    }

    // Records of three lines: titles stacked, cells reaching down and across,
    // Enter walking line by line, a totals line per line.
    void threeLineRecords()
    {
        DataGrid g("g");
        // Three lines of four columns each. An empty {} or a field of "" is a place with no cell,
        // which a neighbour may span into.
        g.setLines({{{.field = "code", .title = "코드", .width = 60},
                     {.field = "name", .title = "거래처명", .width = 120},
                     {.field = "standard", .title = "규격", .width = 90},
                     {.field = "", .width = 70}},
                    {{},
                     {.field = "site", .title = "현장명", .editable = true},
                     {.field = "m3", .title = "수량", .mask = "#,##0.00", .editable = true, .sum = true},
                     {.field = "kum", .title = "금액", .mask = "#,##0", .editable = true, .sum = true}},
                    {{.field = "seq", .title = "순번", .editable = true},
                     {.field = "memo", .title = "메모", .editable = true},
                     {}, {}}});
        g.setTotalsLine(true);
        g.resize(500, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        Rows r;
        r.columns = {"code", "name", "standard", "site", "m3", "kum", "seq", "memo"};
        r.data = {{"001", "대한", "25-21-15", "역삼", 6.5, 361108.0, "01", "첫째"},
                  {"002", "한빛", "25-24-15", "서초", 1.0, 70000.0, "02", "둘째"}};
        g.load(r);
        QCOMPARE(g.rows()->lines(), 3);
        QCOMPARE(g.model()->rowCount(), 6);
        const auto title = [&g](int col) { return g.model()->headerData(col, Qt::Horizontal).toString(); };
        // A column's title stacks its lines' titles, one per line. An inner empty place keeps its
        // empty line, while trailing empty places are dropped, so column 2 has two parts, not
        // three.
        QCOMPARE(title(0), QString("코드\n\n순번"));
        QCOMPARE(title(1), QString("거래처명\n현장명\n메모"));
        QCOMPARE(title(2), QString("규격\n수량"));
        QCOMPARE(title(3), QString("\n금액"));
        // Row 5 is record 1's third line, memo in column 1. Row 4 is its second line, m3 in column
        // 2.
        QCOMPARE(g.model()->data(g.model()->index(5, 1)).toString(), QString("둘째"));
        QCOMPARE(g.model()->data(g.model()->index(4, 2)).toString(), QString("1.00"));
        QCOMPARE(g.rowSpan(0, 0), 2);    // code over the empty place under it
        QCOMPARE(g.rowSpan(1, 2), 2);    // m3 down over line 3
        QCOMPARE(g.columnSpan(0, 2), 2); // standard across the column that has only kum
        QCOMPARE(g.rowSpan(4, 3), 2);    // and the second record alike
        QCOMPARE(g.columnSpan(3, 2), 2);
        QCOMPARE(g.rows()->recordOf(5), 1);
        QCOMPARE(g.rows()->lineOf(5), 2);
        // setCurrentRecord with a field puts the current index on that field's cell, record 1's
        // memo at row 5, and selects every line of the record, starting at row 3.
        g.setCurrentRecord(1, "memo");
        QCOMPARE(g.currentIndex(), g.model()->index(5, 1));
        QVERIFY(g.selectionModel()->isSelected(g.model()->index(3, 0)));
        // 361108 + 70000 = 431,108.
        QCOMPARE(g.totalText("kum"), QString("431,108"));

        g.setEditable(true);
        g.setCurrentRecord(0, "site");
        g.setFocus();
        QStringList walked{g.currentField()};
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(&g, Qt::Key_Return);
            walked << g.currentField();
        }
        // Enter walks the editable cells line by line: site, m3 and kum on the second line, then
        // seq and memo on the third.
        QCOMPARE(walked, (QStringList{"site", "m3", "kum", "seq", "memo"}));
        QWidget* totals = g.findChild<QWidget*>("g_totals");
        // The totals line holds one text line per record line, each the font height plus 6 pixels.
        QCOMPARE(totals->height(), 3 * (totals->fontMetrics().height() + 6));
    }

    // Group titles in a band over the column titles; a click there does not sort.
    void columnGroups()
    {
        DataGrid g("g");
        g.setColumns({{.field = "ilja", .title = "일자", .width = 90},
                      {.field = "code", .title = "코드", .width = 60},
                      {.field = "name", .title = "이름", .width = 100},
                      {.field = "memo", .title = "메모", .width = 80}});
        g.resize(400, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.load(sample());
        QHeaderView* h = g.horizontalHeader();
        const int plain = h->height();
        // Each group gives a title and its first and last column. The second group spans columns 1
        // and 2, 60 + 100 = 160 pixels wide.
        g.setColumnGroups({{"일자", 0, 0}, {"거래처코드", 1, 2}});
        // QTRY is needed because the header takes its new height only after a relayout.
        QTRY_VERIFY(h->height() > plain);
        const QRect band = g.columnGroupRect(1);
        QCOMPARE(band.left(), h->sectionViewportPosition(1));
        QCOMPARE(band.width(), 160);
        QCOMPARE(band.top(), 0);
        QVERIFY(band.height() > 0 && band.height() < h->height());
        // A group index beyond the list gives a null rect.
        QVERIFY(g.columnGroupRect(5).isNull());
        QCOMPARE(g.viewport()->geometry().top(), h->geometry().bottom() + 1); // rows start under the titles

        QSignalSpy clicked(h, &QHeaderView::sectionClicked);
        // A click in the band emits no sectionClicked and leaves the order as loaded.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, band.center());
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(column(g, "code"), (QStringList{"002", "001", "003"}));
        // A click 4 pixels above the header's bottom, in the same column, is a title click and
        // sorts by code.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(band.left() + 5, h->height() - 4));
        QCOMPARE(column(g, "code"), (QStringList{"001", "002", "003"}));
        // A column in no group takes its title click over the whole height.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(3) + 5, 4));
        // The two counted clicks are the one under the band and the one on the ungrouped column.
        QCOMPARE(clicked.count(), 2);

        // The band is painted: the group title's pixels differ from a plain header's.
        const QImage withBand = h->grab().toImage();
        g.setColumnGroups({});
        QTRY_COMPARE(h->height(), plain);
        // The band makes the header taller, so its grab is taller than the plain header's.
        QVERIFY(withBand.height() > h->grab().toImage().height());
    }

    void titleClickHandlerReplacesSort()
    {
        DataGrid g("g");
        g.setColumns({{.field = "code", .title = "코드"}, {.field = "name", .title = "이름"}});
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.load(sample());
        QString clicked;
        // The handler receives the clicked column's field name, and no sort happens.
        g.setTitleClick([&](const QString& field) { clicked = field; });
        clickTitle(g, 1);
        QCOMPARE(clicked, QString("name"));
        QCOMPARE(column(g, "code"), (QStringList{"002", "001", "003"}));
    }

    void browseSelectsWholeRecords()
    {
        DataGrid g("g");
        g.setColumns({{.field = "code", .title = "코드"}, {.field = "name", .title = "이름"}});
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.load(sample());
        QSignalSpy activated(&g, &DataGrid::recordActivated);
        QSignalSpy clicked(&g, &DataGrid::recordClicked);
        QSignalSpy current(&g, &DataGrid::currentRecordChanged);
        g.setFocus();
        // Down moves one record and selects the whole row, both of its columns.
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(current.last().first().toInt(), 1);
        QCOMPARE(g.selectionModel()->selectedIndexes().size(), 2); // the whole row
        // Return emits recordActivated with the current record. A mouse click emits recordClicked
        // with the clicked record.
        QTest::keyClick(&g, Qt::Key_Return);
        QCOMPARE(activated.last().first().toInt(), 1);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(2, 1)).center());
        QCOMPARE(clicked.last().first().toInt(), 2);
        // A grid not set editable has no editable cells.
        QVERIFY(g.model()->flags(g.model()->index(0, 0)).testFlag(Qt::ItemIsEditable) == false);

        g.rows()->clear();
        // With no records, Return still emits recordActivated, with -1.
        QTest::keyClick(&g, Qt::Key_Return);
        QCOMPARE(activated.last().first().toInt(), -1);
    }

    void twoLineRows()
    {
        DataGrid g("g");
        // Line 2 under line 1: code/seq; name spans both lines; m3 and kum share
        // line 1's standard cell.
        g.setColumns({{.field = "code", .title = "코드"},
                      {.field = "name", .title = "현장명"},
                      {.field = "standard", .title = "규격"},
                      {}},
                     {{.field = "seq", .title = "순번"},
                      {},
                      {.field = "m3", .title = "수량", .mask = "#,##0.00"},
                      {.field = "kum", .title = "금액", .mask = "#,##0"}});
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        Rows r;
        r.columns = {"code", "seq", "name", "standard", "m3", "kum"};
        r.data = {{"001", "01", "서울", "25-210-12", 6.5, 361108.0}, {"002", "02", "부산", "25-240-15", 1.0, 70000.0}};
        g.load(r);
        QCOMPARE(g.model()->rowCount(), 4);
        // The first column's title stacks both lines, while name's has only one because the second
        // line has an empty place there.
        QCOMPARE(g.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("코드\n순번"));
        QCOMPARE(g.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("현장명"));
        QCOMPARE(g.model()->data(g.model()->index(3, 0)).toString(), QString("02"));
        // Row 2 is record 1's first line, and column 3 is empty there, so standard spans across
        // it.
        QCOMPARE(g.model()->data(g.model()->index(2, 3)).toString(), QString()); // line 1 has no cell there
        // Row 1 is record 0's second line, with m3 in column 2 shown as 6.50.
        QCOMPARE(g.model()->data(g.model()->index(1, 2)).toString(), QString("6.50"));
        QCOMPARE(g.rowSpan(0, 1), 2);
        QCOMPARE(g.columnSpan(2, 2), 2);
        // Both lines of a record tint alike and are selected together.
        QCOMPARE(g.model()->data(g.model()->index(1, 0), Qt::BackgroundRole),
                 g.model()->data(g.model()->index(0, 0), Qt::BackgroundRole));
        g.setCurrentRecord(1, "m3");
        // record 1's m3 is on its second line, model row 3, and both of its rows are selected.
        QCOMPARE(g.currentIndex().row(), 3);
        QVERIFY(g.selectionModel()->isSelected(g.model()->index(2, 0)));
        QVERIFY(g.selectionModel()->isSelected(g.model()->index(3, 3)));
        clickTitle(g, 2);
        // Ascending by standard, 25-210-12 sorts before 25-240-15, so the records keep their
        // loaded order.
        QCOMPARE(column(g, "code"), (QStringList{"001", "002"}));
    }

    // A record appended to a grid longer than its view comes into view with
    // every line, above the totals line, as the books' "new row" does.
    void appendedRecordScrollsFullyIntoView_data()
    {
        QTest::addColumn<bool>("twoLines");
        QTest::addColumn<bool>("totals");
        QTest::newRow("one line") << false << false;
        QTest::newRow("one line, totals") << false << true;
        QTest::newRow("two lines, totals") << true << true;
    }
    // Forty records overflow a view 200 pixels high, so the appended record starts out of sight.
    // Setting it current must scroll until every one of its lines lies inside the viewport, not
    // just the current cell.
    void appendedRecordScrollsFullyIntoView()
    {
        QFETCH(bool, twoLines);
        QFETCH(bool, totals);
        DataGrid g("g");
        if (twoLines)
            g.setColumns({{.field = "code", .title = "코드", .editable = true}}, {{.field = "name", .title = "이름"}});
        else
            g.setColumns({{.field = "code", .title = "코드", .editable = true}, {.field = "name", .title = "이름"}});
        g.setTotalsLine(totals);
        g.resize(300, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        Rows r;
        r.columns = {"code", "name"};
        for (int i = 0; i < 40; ++i)
            r.data.append({QString::number(i), QString("이름%1").arg(i)});
        g.load(r);
        g.setEditable(true);
        const int added = g.rows()->append();
        g.setCurrentRecord(added, "code");
        const QRect view = g.viewport()->rect();
        for (int line = 0; line < g.rows()->lines(); ++line) {
            // The model row of each line is record × lines + line.
            const QRect cell = g.visualRect(g.model()->index(added * g.rows()->lines() + line, 0));
            QVERIFY2(view.contains(cell), qPrintable(QString("line %1 at %2..%3, view to %4")
                                                         .arg(line).arg(cell.top()).arg(cell.bottom()).arg(view.bottom())));
        }
    }

    void editableCellsRunTheirEnterHandler()
    {
        DataGrid g("g");
        QList<int> calls;
        // code keeps 4 characters in upper case, and its handler's return value 2 moves Enter two
        // editable cells on. The m3 handler throws a DbError to show how a failure is handled.
        g.setColumns({{.field = "code", .title = "코드", .editable = true, .maxLength = 4, .upper = true,
                       .onEnter = [&](int row) { calls << row; return 2; }},
                      {.field = "name", .title = "이름", .editable = true},
                      {.field = "memo", .title = "메모"},
                      {.field = "m3", .title = "수량", .mask = "#,##0.00", .editable = true,
                       .onEnter = [&](int) -> int { throw DbError("lock conflict on no wait transaction"); }}});
        g.show();
        QApplication::setActiveWindow(&g);
        QVERIFY(QTest::qWaitForWindowActive(&g));
        g.setEditable(true);
        const int r = g.rows()->append();
        g.setCurrentRecord(r, "code");
        g.setFocus();

        // Typing opens the editor; Enter stores the text (upper case, cut at
        // the column's width), runs the handler and moves as it says.
        QTest::keyClicks(&g, "a");
        // The first typed key opened an editor inside the grid, which findChild finds.
        auto* editor = g.findChild<QLineEdit*>();
        QVERIFY(editor);
        QTest::keyClicks(editor, "bcdef");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(g.rows()->text(r, "code"), QString("ABCD"));
        QCOMPARE(calls, QList<int>{r});
        QCOMPARE(g.currentField(), QString("m3")); // two cells on: past name; memo is not editable

        QTest::keyClicks(&g, "1");
        QTest::keyClicks(QApplication::focusWidget(), ",234.5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The text is stored, with its separator read, even though the handler then throws.
        QCOMPARE(g.rows()->number(r, "m3"), 1234.5);
        QCOMPARE(g.currentField(), QString("m3")); // the handler failed: stay
        // The DbError's text is shown as it stands.
        QCOMPARE(Messages::shownTexts(), QStringList{"lock conflict on no wait transaction"});

        // Without a handler Enter moves one cell on, also without typing.
        g.setCurrentRecord(r, "name");
        // name has no handler, so Enter moves to the next editable cell without any typing,
        // skipping memo to reach m3.
        QTest::keyClick(&g, Qt::Key_Return);
        QCOMPARE(g.currentField(), QString("m3"));

        // setEnterOrder makes Enter follow the given list, so name leads to code.
        g.setEnterOrder({"name", "code"});
        g.setCurrentRecord(r, "name");
        QTest::keyClick(&g, Qt::Key_Return);
        QCOMPARE(g.currentField(), QString("code"));

        // Leaving the editable mode keeps a cell being typed into.
        g.setCurrentRecord(r, "name");
        QTest::keyClicks(&g, "x");
        QTest::keyClicks(QApplication::focusWidget(), "yz");
        // Leaving the editable mode stores the open editor's text and makes the cells read-only.
        g.setEditable(false);
        QCOMPARE(g.rows()->text(r, "name"), QString("xyz"));
        QVERIFY(!g.model()->flags(g.model()->index(0, 0)).testFlag(Qt::ItemIsEditable));
    }
};

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
