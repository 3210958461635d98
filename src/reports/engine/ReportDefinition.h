#pragma once
// A report template: page setup, bands and the elements on them. Geometry is
// in millimetres; an element's rectangle is relative to its band's top-left
// corner, which sits on the left page margin.
#include <QColor>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QString>
#include <functional>

class ReportRow;

struct ReportFont {
    double size = 9;    // points
    bool bold = false;
    bool operator==(const ReportFont&) const = default;
};

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

enum class FooterDate { Shown, Hidden };

enum class SumReset {
    AfterPrint, // starts again after its band printed (group, page sums)
    Never       // runs on over the whole report
};

struct ReportElement {
    enum Kind {
        Text,       // fixed text
        Field,      // a column of the current row, through the mask
        Label,      // a label filled by code (ilja1, namel, iso_seq, ...)
        Sum,        // sum (or count) over the detail rows printed so far
        PrintedAt,  // text + the date and time of the run
        PageNumber, // text + the page number
        Picture,    // the approval box picture
        HLine,      // a line along the top of the rectangle
        Box         // a frame around the rectangle
    };
    Kind kind = Text;
    QString name;      // Field and Sum: column; Label: label name; Sum: its figure's name (see figure)
    QString text;      // Text: the text; PrintedAt, PageNumber: the text before the value
    QRectF rect;
    ReportFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QString mask;      // Field, Sum
    QString caption;   // Field: column title in exports (defaults to name)
    // Sum: what is added per row (defaults to the number in column `name`)
    std::function<double(const ReportRow&)> value;
    bool count = false;          // Sum: counts rows instead of adding
    SumReset reset = SumReset::AfterPrint;
    // Sum in a group footer or the summary band: name of the exported figure
    // (default: the column, or "count"); a group footer's figures are
    // exported as name@key, key being the group keys from the outermost
    // group down to the footer's own, joined by '/'.
    QString figure;
    // Sum: also starts again at the first row of each group at this level
    // (0 = outermost; -1: never). With SumReset::Never in the detail band it
    // numbers the lines of each group (see ReportBand::lineNumber).
    int resetAtGroup = -1;
    // Picture: printed on the first page only (of the document part). Also
    // on the first page of each group at this level when groupFirstPage >= 0
    // (a page that the group's header or first line opens).
    bool firstPageOnly = false;
    int groupFirstPage = -1;
    // Field in the detail band: printed only on the first line of each group
    // at this level (-1: on every line). The exports keep the value on every row.
    int firstLineOfGroup = -1;
    // Field in the detail band: printed only on lines whose key differs from
    // the key of the last line on which it printed (names that repeat line
    // after line); the remembered key starts empty at each run. The exports
    // keep the value on every row.
    std::function<QString(const ReportRow&)> repeatKey;
    // With firstLineOfGroup or repeatKey: printed again on the first line of
    // every page.
    bool againOnNewPage = false;

    // Chained setters for definitions that read like a table.
    ReportElement& withCaption(const QString& c) { caption = c; return *this; }
    ReportElement& right() { align = Qt::AlignRight | Qt::AlignVCenter; return *this; }
    ReportElement& centre() { align = Qt::AlignHCenter | Qt::AlignVCenter; return *this; }
    ReportElement& withFont(double size, bool bold = false) { font = {size, bold}; return *this; }
    ReportElement& firstLineOnly(int level = 0, bool onNewPage = false)
    {
        firstLineOfGroup = level;
        againOnNewPage = onNewPage;
        return *this;
    }
    // repeatKey over these columns: elements given the same columns print
    // together, when any of the columns changed.
    ReportElement& hideRepeats(const QStringList& columns, bool onNewPage = false);
};

struct ReportBand {
    BandKind kind = BandKind::Detail;
    double height = 5;
    QList<ReportElement> elements;
    bool newPage = false; // GroupHeader: every group after the first starts a page
    // A background drawn under the whole band (full content width): always,
    // or, when fillWhen is set, on the rows it accepts (detail rows of
    // subtotal lines, for instance). Pages and the exports are otherwise the same.
    QColor fill;
    std::function<bool(const ReportRow&)> fillWhen;

    ReportBand& shade(const QColor& colour, std::function<bool(const ReportRow&)> when = {})
    {
        fill = colour;
        fillWhen = std::move(when);
        return *this;
    }

    ReportElement& text(const QString& t, const QRectF& r);
    ReportElement& field(const QString& column, const QRectF& r, const QString& mask = QString());
    ReportElement& label(const QString& name, const QRectF& r);
    // Sum of a column (or of `value` when given) with a mask.
    ReportElement& sum(const QString& column, const QRectF& r, const QString& mask,
                       SumReset reset = SumReset::AfterPrint);
    ReportElement& count(const QRectF& r, const QString& mask = QStringLiteral("#,##0"),
                         SumReset reset = SumReset::AfterPrint);
    ReportElement& printedAt(const QString& before, const QRectF& r);
    ReportElement& pageNumber(const QString& before, const QRectF& r);
    // The approval box; in a page header it shows on the first page only
    // unless everyPage is set. In the title band it prints once anyway.
    ReportElement& approvalBox(const QRectF& r, bool everyPage = false);
    // The approval box on the first page and on the first page of each group
    // at that level (use with the group header's newPage).
    ReportElement& approvalBoxEachGroup(const QRectF& r, int level = 0);
    // The running line number (1, 2, ...) in the detail band, starting again
    // at each group at restartAtGroup (-1: over the whole report).
    ReportElement& lineNumber(const QRectF& r, int restartAtGroup = -1);
    ReportElement& hline(double x, double y, double width);
    ReportElement& box(const QRectF& r);
};

struct ReportGroup {
    // The group keys of a row are this group's key and those of the groups
    // around it; a group starts where any of them changes.
    // The break key: a column's text, or `key` when given.
    QString column;
    std::function<QString(const ReportRow&)> key;
    ReportBand header{BandKind::GroupHeader, 0, {}};
    ReportBand footer{BandKind::GroupFooter, 0, {}};
};

struct ReportDefinition {
    QString name;  // template name, e.g. qr_cust_f1
    QString title; // shown as the preview's caption and the export's title
    bool landscape = true;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    QString fontFamily = QStringLiteral("NanumGothic");
    // Export filters the template carries (the preview offers them).
    bool spreadsheetFilter = false;
    bool textFilter = false;
    // A rule under every ruleEvery-th detail row. The counter starts at
    // ruleReset (0: rules under rows 3, 6, ...; 1: under rows 2, 5, ...) at
    // the start of the report, on every page when ruleEachPage is set, and at
    // the first row of each group at level ruleGroup (>= 0). ruleDashed
    // draws a dashed rule.
    bool rowRule = false;
    int ruleReset = 0;
    int ruleEvery = 3;
    bool ruleEachPage = true;
    int ruleGroup = -1;
    bool ruleDashed = false;

    QList<ReportBand> bands;    // every band but the group bands
    QList<ReportGroup> groups;  // outermost first

    double paperWidth() const { return landscape ? 297 : 210; }
    double paperHeight() const { return landscape ? 210 : 297; }
    double contentWidth() const { return paperWidth() - marginLeft - marginRight; }

    // The band of that kind, made (with the given height) when missing.
    ReportBand& band(BandKind kind, double height);
    const ReportBand* find(BandKind kind) const;
    ReportGroup& group(const QString& column, double headerHeight, double footerHeight);

    // The common page footer: "출력일자 :" with date and time, "페이지 :" with
    // the page number, `namel` centred in a large bold font and, when
    // isoAndPaper is set, `iso_seq` under the date and "A4.(210*297)" under
    // the page number. FooterDate::Hidden leaves out the printing date.
    void addStandardPageFooter(bool isoAndPaper = true, FooterDate date = FooterDate::Shown);
};
