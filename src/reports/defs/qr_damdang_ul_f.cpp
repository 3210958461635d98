// Staff targets and achievement of one month (담당자별 목표 및 달성현황).
#include "reports/defs/qr_damdang_ul_f.h"

#include "data/Session.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportRegistry.h"

#include <QRegularExpression>

namespace {

// One printed column: the row field it shows, its header title, its x and width in millimetres,
// and its number mask. The mask is empty for text columns, and those cells stay unaligned.
struct Col {
    QString field, title;
    double x, w;
    QString mask;
};
// Quantities keep two decimals, won amounts none, and percentages one.
const QString kQty = QStringLiteral("#,##0.00"), kWon = QStringLiteral("#,##0"), kPct = QStringLiteral("##0.0");
// Printed columns, millimetres from the left margin (277 mm wide).
const QList<Col> kCols = {
    {"man_code", "코  드", 0, 14, {}},        {"damdang", "담 당 자", 15, 30, {}},
    {"yem3", "수   량", 46, 24, kQty},       {"yepankum", "판매 금액", 71, 30, kWon},
    {"yekum", "수금 금액", 102, 30, kWon},   {"m3", "수   량", 133, 24, kQty},
    {"ul1", " % ", 158, 14, kPct},            {"pankum", "판매 금액", 173, 30, kWon},
    {"ul3", "% ", 204, 14, kPct},             {"kum", "수금 금액", 219, 30, kWon},
    {"ul2", "% ", 250, 14, kPct},
};
// Detail row height in millimetres. The cells, the row rule and the summary band take their
// heights from it.
const double kLine = 6;

// Finds a column by a linear search on field. An unknown name falls back to the first column
// (man_code, x 0) instead of failing.
const Col& col(const QString& field)
{
    for (const Col& c : kCols)
        if (c.field == field)
            return c;
    return kCols.first();
}

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_damdang_ul_f");
    d.title = QStringLiteral("담당자별 목표 및 달성현황");
    d.landscape = true;
    const double w = d.contentWidth();

    ReportBand& head = d.band(BandKind::PageHeader, 44);
    head.text(QStringLiteral("[담당자별 목표 및 달성현황]"), QRectF(0, 2, w, 10)).withFont(18, true).centre();
    head.approvalBox(QRectF(w - 80, 0, 80, 24));
    head.text(QStringLiteral("기       간 :"), QRectF(0, 26, 24, 5));
    head.label(QStringLiteral("period"), QRectF(25, 26, 60, 5));
    head.hline(0, 32, w);
    // Each group heading spans its columns. 목표 covers x 46 to 132 (yem3 to yekum) and 달성 covers
    // 133 to 264 (m3 to ul2), ending where ul2 ends at 250+14.
    head.text(QStringLiteral("목     표"), QRectF(46, 32.5, 86, 5)).centre();
    head.text(QStringLiteral("달    성"), QRectF(133, 32.5, 131, 5)).centre();
    head.hline(46, 37.5, w - 46);
    for (const Col& c : kCols)
        head.text(c.title, QRectF(c.x, c.field.startsWith("man") || c.field == "damdang" ? 34 : 38, c.w, 5)).centre();
    head.hline(0, 43.5, w);

    ReportBand& row = d.band(BandKind::Detail, kLine);
    for (const Col& c : kCols) {
        // Each cell is 1 mm narrower and shorter than its column so neighbours don't touch. The
        // caption is the title with its padding spaces trimmed.
        ReportElement& e = row.field(c.field, QRectF(c.x, 0.5, c.w - 1, kLine - 1), c.mask).withCaption(c.title.trimmed());
        if (!c.mask.isEmpty())
            e.right();
    }
    row.hline(0, kLine - 0.1, w); // each member underlined

    ReportBand& sum = d.band(BandKind::Summary, kLine + 2);
    sum.hline(0, 0.5, w);
    sum.text(QStringLiteral("[합      계]"), QRectF(0, 1, 45, kLine - 1)).centre();
    // Only quantities and amounts are totalled, and the ul1, ul2 and ul3 percentages get no total.
    // SumReset::Never keeps each total running over every row.
    for (const QString& f : {"yem3", "yepankum", "yekum", "m3", "pankum", "kum"}) {
        const Col& c = col(f);
        sum.sum(f, QRectF(c.x, 1, c.w - 1, kLine - 1), c.mask, SumReset::Never).right();
    }
    d.addStandardPageFooter(true);
    return d;
}

} // namespace

Rows staffTargetRows(const QList<Targets::StaffRow>& staff)
{
    Rows r;
    for (const Col& c : kCols)
        r.columns << c.field;
    for (const Targets::StaffRow& s : staff)
        r.data.append({s.code, s.name, s.f.yem3, s.f.yepankum, s.f.yekum, s.f.m3, s.f.ul1(), s.f.pankum, s.f.ul3(),
                       s.f.kum, s.f.ul2()});
    return r;
}

ReportJob staffTargetsJob(const QString& month, const Rows& rows)
{
    ReportJob job;
    job.def = definition();
    job.rows = rows;
    setStandardLabels(job.labels);
    // month is YYYY-MM, so left(4) gives the year and mid(5, 2) the month, printed as "YYYY /
    // MM월분".
    job.labels.set(QStringLiteral("period"), month.left(4) + QStringLiteral(" / ") + month.mid(5, 2) + QStringLiteral("월분"));
    return job;
}

namespace {

ReportJob build(const ReportParams& p)
{
    const QString month = p.value(QStringLiteral("month"));
    // The pattern accepts only four digits, a dash and a month from 01 to 12, so the slicing in
    // staffTargetsJob always finds its parts. Any other value throws a ReportError that quotes it.
    if (!QRegularExpression(QStringLiteral("^\\d{4}-(0[1-9]|1[0-2])$")).match(month).hasMatch())
        throw ReportError(QStringLiteral("월이 올바르지 않습니다 (YYYY-MM): %1").arg(month));
    // The session's SessionLevel is passed to Targets::staffMonth together with the month.
    return staffTargetsJob(month, staffTargetRows(Targets::staffMonth(month, session().SessionLevel)));
}

} // namespace

VARER_REPORT(RegisteredReport{
    QStringLiteral("staff-targets"), QStringLiteral("qr_damdang_ul_f"), QStringLiteral("담당자별 목표 및 달성현황"),
    {{QStringLiteral("month"), QStringLiteral("YYYY-MM"), QStringLiteral("The month of the targets."), true}},
    build});
