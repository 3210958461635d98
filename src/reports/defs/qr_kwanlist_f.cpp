// Public-procurement contracts (매출채권 현황, 조달계약): every contracted spec
// of every public-works site against what was shipped and accepted up to the
// day and in its month. No page footer.
#include "receivables/ProcurementContracts.h"
#include "reports/defs/DayJournal.h"
#include "reports/engine/ReportRegistry.h"

using DayJournal::Col;

namespace {

// Printed columns (277 mm wide).
const Col kOrder{0, 22}, kName{23, 38}, kMisu{62, 19}, kStandard{82, 16}, kAmount{99, 12}, kAccepted{112, 12},
    kUnaccepted{125, 12}, kShipped{138, 12}, kLeft{151, 12}, kDelivery{164, 11}, kMonthM3{176, 12},
    kMonthHap{189, 18}, kMonthAccepted{208, 18}, kBuild{227, 25}, kTel{253, 24};
// Each detail line is 5 tall. Every cell is placed at 0.5 with height kLine - 1, leaving half a
// unit above and below.
const double kLine = 5;
// One mask shared by every figure cell and by the summary sums.
const QString kMask = QStringLiteral("#,###");

// The title is a label that build fills. No page footer is added, which matches the file's
// description.
ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_kwanlist_f");
    d.title = QStringLiteral("매출채권 현황 (조달계약)");
    d.landscape = true;
    const double w = d.contentWidth();

    ReportBand& head = d.band(BandKind::PageHeader, 28);
    head.label(QStringLiteral("title"), QRectF(0, 0, w, 10)).withFont(16, true).centre();
    head.hline(0, 14, w);
    // An ordinary column title spans both header lines, from 15 to 27. The three month columns
    // instead share a 5-tall caption with a rule under it, and each has a 5-tall subtitle at 21.5.
    const auto title = [&](const Col& c, const QString& t) { head.text(t, c.at(15, 12)).centre(); };
    title(kOrder, QStringLiteral("지시번호"));
    title(kName, QStringLiteral("현 장 명"));
    title(kMisu, QStringLiteral("미수금액"));
    title(kStandard, QStringLiteral("규  격"));
    title(kAmount, QStringLiteral("배정량"));
    title(kAccepted, QStringLiteral("검수량"));
    title(kUnaccepted, QStringLiteral("미검수"));
    title(kShipped, QStringLiteral("출하량"));
    title(kLeft, QStringLiteral("잔  량"));
    title(kDelivery, QStringLiteral("납품기한"));
    // The caption's width runs from the start of the month-shipped column to the end of the
    // month-accepted column: 208 + 18 - 176 = 50.
    head.text(QStringLiteral("당월 출하, 검수 내역"), QRectF(kMonthM3.x, 15, kMonthAccepted.x + kMonthAccepted.w - kMonthM3.x, 5))
        .centre();
    head.hline(kMonthM3.x, 20.5, kMonthAccepted.x + kMonthAccepted.w - kMonthM3.x);
    head.text(QStringLiteral("출하량"), kMonthM3.at(21.5, 5)).centre();
    head.text(QStringLiteral("출하금액"), kMonthHap.at(21.5, 5)).centre();
    head.text(QStringLiteral("검수금액"), kMonthAccepted.at(21.5, 5)).centre();
    title(kBuild, QStringLiteral("시공자"));
    title(kTel, QStringLiteral("연  락  처"));
    head.hline(0, 27.5, w);

    ReportBand& row = d.band(BandKind::Detail, kLine);
    const auto text = [&](const QString& column, const Col& c, const QString& caption) {
        row.field(column, c.at(0.5, kLine - 1)).withCaption(caption).withFont(8);
    };
    // Figure cells differ from text cells only by the mask and by right alignment; both use font
    // 8.
    const auto figure = [&](const QString& column, const Col& c, const QString& caption) {
        row.field(column, c.at(0.5, kLine - 1), kMask).withCaption(caption).withFont(8).right();
    };
    text(QStringLiteral("order_num"), kOrder, QStringLiteral("지시번호"));
    text(QStringLiteral("name"), kName, QStringLiteral("현장명"));
    figure(QStringLiteral("misu_hap"), kMisu, QStringLiteral("미수금액"));
    text(QStringLiteral("standard"), kStandard, QStringLiteral("규격"));
    figure(QStringLiteral("amount"), kAmount, QStringLiteral("배정량"));
    figure(QStringLiteral("tot_gumm3"), kAccepted, QStringLiteral("검수량"));
    figure(QStringLiteral("migumsu"), kUnaccepted, QStringLiteral("미검수"));
    figure(QStringLiteral("chol_m3"), kShipped, QStringLiteral("출하량"));
    figure(QStringLiteral("jan_m3"), kLeft, QStringLiteral("잔량"));
    text(QStringLiteral("delivery"), kDelivery, QStringLiteral("납품기한"));
    figure(QStringLiteral("ul_cholm3"), kMonthM3, QStringLiteral("당월출하량"));
    figure(QStringLiteral("ul_cholhap"), kMonthHap, QStringLiteral("당월출하금액"));
    figure(QStringLiteral("ul_gumhap"), kMonthAccepted, QStringLiteral("당월검수금액"));
    text(QStringLiteral("build"), kBuild, QStringLiteral("시공자"));
    text(QStringLiteral("ground_tel"), kTel, QStringLiteral("연락처"));

    ReportBand& sum = d.band(BandKind::Summary, 2 + kLine);
    sum.hline(0, 0.5, w);
    sum.text(QStringLiteral("미수금"), kOrder.at(1, kLine - 1)).centre();
    // Only the nine figure columns are summed, each over the whole report. The text columns get no
    // sum.
    for (const auto& [column, c] : {std::pair{"misu_hap", kMisu}, {"amount", kAmount}, {"tot_gumm3", kAccepted},
                                    {"migumsu", kUnaccepted}, {"chol_m3", kShipped}, {"jan_m3", kLeft},
                                    {"ul_cholm3", kMonthM3}, {"ul_cholhap", kMonthHap}, {"ul_gumhap", kMonthAccepted}})
        sum.sum(QLatin1String(column), c.at(1, kLine - 1), kMask, SumReset::Never).withFont(8).right();
    // The closing rule at 1 + kLine = 6 falls inside the band's height of 7.
    sum.hline(0, 1 + kLine, w);
    return d;
}

ReportJob build(const ReportParams& p)
{
    // The parsed day is turned back into an ISO date string for ReadProcurementContracts.
    const QDate day = DayJournal::dayOf(p.value(QStringLiteral("date")));
    MemTable t;
    // The text widths bound the stored order number, site name, spec, builder, phone and delivery
    // text. Amount and every shipped or accepted figure are numbers.
    t.text(QStringLiteral("order_num"), 30)
        .text(QStringLiteral("name"), 40)
        .text(QStringLiteral("standard"), 10)
        .text(QStringLiteral("build"), 30)
        .text(QStringLiteral("ground_tel"), 35)
        .number(QStringLiteral("amount"))
        .text(QStringLiteral("delivery"), 10);
    for (const char* n : {"chol_m3", "tot_gumm3", "migumsu", "jan_m3", "misu_hap", "ul_cholm3", "ul_cholhap",
                          "ul_gumhap"})
        t.number(QLatin1String(n));
    for (const ProcurementLine& l : ReadProcurementContracts(day.toString(Qt::ISODate)))
        t.append({{QStringLiteral("order_num"), l.orderNum},
                  {QStringLiteral("name"), l.name},
                  {QStringLiteral("standard"), l.standard},
                  {QStringLiteral("build"), l.build},
                  {QStringLiteral("ground_tel"), l.groundTel},
                  {QStringLiteral("amount"), l.amount},
                  {QStringLiteral("delivery"), l.delivery},
                  {QStringLiteral("chol_m3"), l.shippedM3},
                  {QStringLiteral("tot_gumm3"), l.acceptedM3},
                  {QStringLiteral("migumsu"), l.unaccepted()},
                  {QStringLiteral("jan_m3"), l.left()},
                  {QStringLiteral("misu_hap"), l.unacceptedAmount()},
                  {QStringLiteral("ul_cholm3"), l.monthShippedM3},
                  {QStringLiteral("ul_cholhap"), l.monthShippedHap},
                  {QStringLiteral("ul_gumhap"), l.monthAcceptedHap}});

    ReportJob job;
    job.def = definition();
    // The job receives the table's rows directly. Apart from the title, no standard labels are
    // set.
    job.rows = t.rows();
    job.labels.set(QStringLiteral("title"), QStringLiteral("  매  출  채  권  현  황  (조달계약)  "));
    return job;
}

} // namespace

VARER_REPORT(RegisteredReport{QStringLiteral("procurement-contracts"), QStringLiteral("qr_kwanlist_f"),
                              QStringLiteral("매출채권 현황 (조달계약)"), {DayJournal::dayOption()}, build});
