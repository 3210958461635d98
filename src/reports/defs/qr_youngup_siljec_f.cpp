// Daily sales performance (일일영업실적현황), A4 portrait: every figure is a
// label of the title band, so the CSV export lists each printed figure by
// name. Names follow the window's boxes where the window shows the figure
// (P1, PM5, IPG12, ipm28, ...); the print's own figures are tk/ts/th
// (targets), yul_k/yul_m/yul_h (achievement), jun_* (carried into the
// month) and nu_* (month before the day).
#include "reports/defs/qr_youngup_siljec_f.h"

#include "data/Session.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportRegistry.h"

#include <QDate>

using namespace Performance;

namespace {

// Height of each table line, in millimetres.
const double kLine = 6.5;
// Formats passed to setNumber: two decimals for targets, %n for sold quantities, one decimal for
// percentages and none for won amounts.
const QString kQty = QStringLiteral("%.2n"), kQtyN = QStringLiteral("%n"), kPct = QStringLiteral("%.1n"),
              kWon = QStringLiteral("%.0n");

// A table: a caption column and figure columns of equal width under headings.
struct Table {
    // The band the table draws into; all text, labels and rules go onto it.
    ReportBand& b;
    // Top of the next line. head() and line() each move it down by kLine, so the caller reads it
    // afterwards to place what follows.
    double y;
    double captionWidth;
    QStringList headings;
    double width;

    // The space right of the caption is shared evenly by the headings. For example, the
    // receivables table gives (110 - 50) / 1 = 60 mm to its one column.
    double colWidth() const { return (width - captionWidth) / headings.size(); }
    // Draws a rule, the headings in one line and a second rule, leaving y under that rule for the
    // first data line.
    void head()
    {
        b.hline(0, y, width);
        for (int i = 0; i < headings.size(); ++i)
            b.text(headings.at(i), QRectF(captionWidth + i * colWidth(), y + 0.5, colWidth(), kLine - 1)).centre();
        y += kLine;
        b.hline(0, y, width);
    }
    // One line: caption (and an optional block caption before it) and labels.
    void line(const QString& block, const QString& caption, const QStringList& labels)
    {
        // The block caption prints only when it is non-empty, but the caption's placement tests
        // isNull. QString() starts the caption at x 1, across captionWidth - 2. An empty but
        // non-null "" leaves the block cell blank and starts the caption at 20, so the
        // continuation lines of a block line up under its first line.
        if (!block.isEmpty())
            b.text(block, QRectF(1, y + 0.5, 18, kLine - 1)).centre();
        b.text(caption, QRectF(block.isNull() ? 1 : 20, y + 0.5, captionWidth - (block.isNull() ? 2 : 21), kLine - 1))
            .centre();
        // An empty label name leaves its cell blank; every label is 2 mm narrower than its column
        // and right-aligned.
        for (int i = 0; i < labels.size(); ++i)
            if (!labels.at(i).isEmpty())
                b.label(labels.at(i), QRectF(captionWidth + i * colWidth(), y + 0.5, colWidth() - 2, kLine - 1))
                    .right();
        y += kLine;
    }
    // Closes with a rule under the last line and a frame from top down to y. top must be set
    // before head(), or the frame starts at 0.
    void close()
    {
        b.hline(0, y, width);
        b.box(QRectF(0, top, width, y - top));
    }
    // Left at 0 by the aggregate initialisers below, so each table sets it to its starting y
    // before head().
    double top = 0;
};

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_youngup_siljec_f");
    d.title = QStringLiteral("일일영업실적현황");
    d.landscape = false;
    const double w = d.contentWidth();

    // All four tables sit in this one 255 mm title band, which keeps the report to a single page.
    ReportBand& t = d.band(BandKind::Title, 255);
    t.text(QStringLiteral("  일 일 영 업 실 적 현 황"), QRectF(0, 4, w - 80, 12)).withFont(18, true).centre();
    t.approvalBox(QRectF(w - 80, 0, 80, 24));
    t.text(QStringLiteral("작업 일자:"), QRectF(0, 26, 22, 6));
    t.label(QStringLiteral("ilja1"), QRectF(23, 26, 50, 6));

    double y = 36;
    // Prints a section heading at y and leaves 8 mm below it for the table.
    auto section = [&](const QString& title) {
        t.text(title, QRectF(0, y, w, 7)).withFont(11, true);
        y += 8;
    };

    section(QStringLiteral("1. 판매수량 실적 대비"));
    Table q{t, y, 30, {"월 목 표 량", "금 일 실 적", "당 월 실 적", "년 총 실 적", "판 매 실 적(%)"}, w};
    q.top = y;
    q.head();
    q.line(QString(), QStringLiteral("관      수"), {"tk", "P1", "P5", "P9", "yul_k"});
    q.line(QString(), QStringLiteral("민      수"), {"ts", "PM1", "PM5", "PM9", "yul_m"});
    q.line(QString(), QStringLiteral("합      계"), {"th", "PH1", "PH5", "PH9", "yul_h"});
    q.close();
    // Continues 6 mm under the closed table.
    y = q.y + 6;

    section(QStringLiteral("2. 판매 금액"));
    Table a{t, y, 30, {"전 월 잔 액", "전일 누 계 액", "금 일 판 매 액", "당 월 판 매 액", "년 총 매 출 액"}, w};
    a.top = y;
    a.head();
    a.line(QString(), QStringLiteral("관      수"), {"jun_k", "nu_k", "P4", "P8", "P12"});
    a.line(QString(), QStringLiteral("민      수"), {"jun_m", "nu_m", "PM4", "PM8", "PM12"});
    a.line(QString(), QStringLiteral("합      계"), {"jun_h", "nu_h", "PH4", "PH8", "PH12"});
    a.close();
    y = a.y + 6;

    section(QStringLiteral("3. 입금 현황"));
    Table dep{t, y, 50, {"금 일 입 금 액", "당 월 입 금 액", "년 총 입 금 액"}, w};
    dep.top = y;
    dep.head();
    dep.line(QStringLiteral("관수"), QStringLiteral("현     금"), {"IPG1", "IPG2", "IPG3"});
    dep.line(QStringLiteral(""), QStringLiteral("기     타"), {"IPG5", "IPG6", "IPG7"});
    dep.line(QStringLiteral(""), QStringLiteral("합     계"), {"IPG9", "IPG10", "IPG11"});
    // A rule at the current y separates the 관수 lines from the 민수 lines inside one frame.
    t.hline(0, dep.y, w);
    dep.line(QStringLiteral("민수"), QStringLiteral("현     금"), {"IPM1", "IPM2", "IPM3"});
    dep.line(QStringLiteral(""), QStringLiteral("어     음"), {"IPM5", "IPM6", "IPM7"});
    dep.line(QStringLiteral(""), QStringLiteral("기     타"), {"IPM9", "IPM10", "IPM11"});
    dep.line(QStringLiteral(""), QStringLiteral("할     인"), {"IPM13", "IPM14", "IPM15"});
    dep.line(QStringLiteral(""), QStringLiteral("대     체"), {"IPM17", "IPM18", "IPM19"});
    dep.line(QStringLiteral(""), QStringLiteral("이     익"), {"IPM21", "IPM22", "IPM23"});
    dep.line(QStringLiteral(""), QStringLiteral("합     계"), {"ipm25", "ipm26", "ipm27"});
    // Another rule sets the grand total apart from the 민수 block.
    t.hline(0, dep.y, w);
    dep.line(QString(), QStringLiteral("총    합    계"), {"IPH1", "IPH2", "IPH3"});
    dep.close();
    y = dep.y + 6;

    section(QStringLiteral("4. 미수 현황"));
    // This table is 110 mm wide, not the full width: a 50 mm caption and one 60 mm amount column.
    Table m{t, y, 50, {"금    액"}, 110};
    m.top = y;
    m.head();
    m.line(QString(), QStringLiteral("관수 미수"), {"IPG12"});
    m.line(QString(), QStringLiteral("민수 미수"), {"ipm28"});
    m.line(QString(), QStringLiteral("총  합  계"), {"IPH4"});
    m.close();

    d.addStandardPageFooter(true);
    return d;
}

} // namespace

// Turns the day's figures into named labels; the title band prints them and the export lists them
// under those names.
ReportJob dailyPerformanceJob(const Figures& f)
{
    ReportJob job;
    job.def = definition();
    ReportLabels& l = job.labels;
    setStandardLabels(l);
    l.set(QStringLiteral("ilja1"), f.date);

    // 1. quantities against the month's targets
    const double th = f.target[Public] + f.target[Other];
    // The combined target th is also the base of yul_h.
    l.setNumber(QStringLiteral("tk"), f.target[Public], kQty);
    l.setNumber(QStringLiteral("ts"), f.target[Other], kQty);
    l.setNumber(QStringLiteral("th"), th, kQty);
    // sideName is indexed by the side value itself, giving P1/P5/P9 for Public and PM1/PM5/PM9 for
    // Other, matching the quantity table.
    const QString sideName[2] = {QStringLiteral("P"), QStringLiteral("PM")};
    for (int side : {Public, Other}) {
        l.setNumber(sideName[side] + "1", f.sales[side][Day].m3, kQtyN);
        l.setNumber(sideName[side] + "5", f.sales[side][Month].m3, kQtyN);
        l.setNumber(sideName[side] + "9", f.sales[side][Year].m3, kQtyN);
    }
    l.setNumber(QStringLiteral("PH1"), f.salesTotal(Day).m3, kQtyN);
    l.setNumber(QStringLiteral("PH5"), f.salesTotal(Month).m3, kQtyN);
    l.setNumber(QStringLiteral("PH9"), f.salesTotal(Year).m3, kQtyN);
    // Achievement compares the month's quantity with the month's target, per side and for both
    // sides together.
    l.setNumber(QStringLiteral("yul_k"), Figures::percent(f.sales[Public][Month].m3, f.target[Public]), kPct);
    l.setNumber(QStringLiteral("yul_m"), Figures::percent(f.sales[Other][Month].m3, f.target[Other]), kPct);
    l.setNumber(QStringLiteral("yul_h"), Figures::percent(f.salesTotal(Month).m3, th), kPct);

    // 2. amounts
    const QString jun[3] = {QStringLiteral("jun_k"), QStringLiteral("jun_m"), QStringLiteral("jun_h")};
    const QString nu[3] = {QStringLiteral("nu_k"), QStringLiteral("nu_m"), QStringLiteral("nu_h")};
    const QString amountName[3] = {QStringLiteral("P"), QStringLiteral("PM"), QStringLiteral("PH")};
    // Rows 0 and 1 index f.sales and f.carried directly as the two sides; row 2 uses the totals,
    // so the 합계 line is built the same way.
    for (int row = 0; row < 3; ++row) {
        const Sales day = row < 2 ? f.sales[row][Day] : f.salesTotal(Day);
        const Sales month = row < 2 ? f.sales[row][Month] : f.salesTotal(Month);
        const Sales year = row < 2 ? f.sales[row][Year] : f.salesTotal(Year);
        const double carried = row < 2 ? f.carried[row] : f.carried[Public] + f.carried[Other];
        l.setNumber(jun[row], carried, kWon);
        // The amount sold earlier in the month is the month's total less today's. For example,
        // 5,000,000 for the month with 800,000 today gives 4,200,000.
        l.setNumber(nu[row], month.hap - day.hap, kWon);
        l.setNumber(amountName[row] + "4", day.hap, kWon);
        l.setNumber(amountName[row] + "8", month.hap, kWon);
        l.setNumber(amountName[row] + "12", year.hap, kWon);
    }

    // 3. deposits
    const char* period[3] = {"1", "2", "3"};
    // Each label number is its block's base plus p, so the day, month and year of one deposit kind
    // fill the three columns of its line, as in IPG1, IPG2 and IPG3 for cash.
    for (int p = Day; p <= Year; ++p) {
        const Deposits& g = f.deposits[Public][p];
        const Deposits& o = f.deposits[Other][p];
        l.setNumber(QStringLiteral("IPG%1").arg(1 + p), g.hyun, kWon);
        // For 관수, everything except cash is printed as one 기타 figure, while 민수 lists each kind on
        // its own line.
        l.setNumber(QStringLiteral("IPG%1").arg(5 + p), g.others(), kWon);
        l.setNumber(QStringLiteral("IPG%1").arg(9 + p), g.total(), kWon);
        l.setNumber(QStringLiteral("IPM%1").arg(1 + p), o.hyun, kWon);
        l.setNumber(QStringLiteral("IPM%1").arg(5 + p), o.au, kWon);
        l.setNumber(QStringLiteral("IPM%1").arg(9 + p), o.gi, kWon);
        l.setNumber(QStringLiteral("IPM%1").arg(13 + p), o.hal, kWon);
        l.setNumber(QStringLiteral("IPM%1").arg(17 + p), o.dea, kWon);
        l.setNumber(QStringLiteral("IPM%1").arg(21 + p), o.lee, kWon);
        l.setNumber(QStringLiteral("ipm%1").arg(25 + p), o.total(), kWon);
        // The total line uses the period array, not an offset, for its three labels.
        l.setNumber(QStringLiteral("IPH") + period[p], f.depositTotal(Period(p)), kWon);
    }

    // 4. receivables at the end of the day
    l.setNumber(QStringLiteral("IPG12"), f.receivable[Public], kWon);
    // ipm28 is lower case, as the definition names it.
    l.setNumber(QStringLiteral("ipm28"), f.receivable[Other], kWon);
    // The receivables total is the sum of the two sides at the end of the day.
    l.setNumber(QStringLiteral("IPH4"), f.receivable[Public] + f.receivable[Other], kWon);
    return job;
}

namespace {

ReportJob build(const ReportParams& p)
{
    // The date must match yyyy-MM-dd exactly; a one-digit month or day fails the check.
    const QString date = p.value(QStringLiteral("date"));
    if (!QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid())
        throw ReportError(QStringLiteral("날짜가 올바르지 않습니다: %1").arg(date));
    // Figures are computed for the session's level before the job is built.
    return dailyPerformanceJob(compute(date, session().SessionLevel));
}

} // namespace

// The date is the only option, and it is required.
VARER_REPORT(RegisteredReport{
    QStringLiteral("daily-performance"), QStringLiteral("qr_youngup_siljec_f"), QStringLiteral("일일영업실적현황"),
    {{QStringLiteral("date"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("The day of the figures."), true}},
    build});
