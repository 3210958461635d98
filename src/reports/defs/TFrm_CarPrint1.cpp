// Truck operation status (차량운행현황): every truck with loads in the day's
// month up to the day, its runs and quantity of the day and of the month.
#include "reports/defs/DayJournal.h"
#include "reports/engine/ReportRegistry.h"
#include "shipping/TruckOperation.h"

using DayJournal::Col;

namespace {

// Printed columns (190 mm wide, portrait).
const Col kNo{0, 12}, kTruck{13, 30}, kDriver{44, 26}, kDayLoads{71, 20}, kDayM3{92, 24}, kMonthLoads{117, 20},
    kMonthM3{138, 26}, kNote{165, 25};
// Detail rows are 6 tall, and their cells are kLine - 1 tall at y 0.5.
const double kLine = 6;
const QString kCount = QStringLiteral("#,##0");
const QString kQuantity = QStringLiteral("#,##0.0");

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("TFrm_CarPrint1");
    d.title = QStringLiteral("차량운행현황");
    d.landscape = false;
    const double w = d.contentWidth();

    ReportBand& head = d.band(BandKind::PageHeader, 36);
    // The title takes w - 82, so it ends 2 short of the 80-wide approval box at the right.
    head.text(QStringLiteral("[차량운행현황]"), QRectF(0, 6, w - 82, 10)).withFont(18, true).centre();
    head.approvalBox(QRectF(w - 80, 0, 80, 24), true);
    head.text(QStringLiteral("일자 : "), QRectF(0, 22, 14, 5));
    head.label(QStringLiteral("ilja1"), QRectF(14, 22, 60, 5));
    head.hline(0, 28.5, w);
    const auto title = [&](const Col& c, const QString& t) { head.text(t, c.at(29.5, 5)).centre(); };
    title(kNo, QStringLiteral("순번"));
    title(kTruck, QStringLiteral("차량번호"));
    title(kDriver, QStringLiteral("기 사 명"));
    title(kDayLoads, QStringLiteral("운행횟수"));
    title(kDayM3, QStringLiteral("수   량"));
    title(kMonthLoads, QStringLiteral("누계횟수"));
    title(kMonthM3, QStringLiteral("누계수량"));
    title(kNote, QStringLiteral("비   고"));
    head.hline(0, 35.5, w);

    ReportBand& row = d.band(BandKind::Detail, kLine);
    // Returns a pointer to the chained element so that a caller can add right() to the numeric
    // fields.
    const auto field = [&](const QString& column, const Col& c, const QString& mask, const QString& caption) {
        return &row.field(column, c.at(0.5, kLine - 1), mask).withCaption(caption);
    };
    row.lineNumber(kNo.at(0.5, kLine - 1)).centre();
    // These column names must match the ones MemTable t declares in build.
    field(QStringLiteral("o_carnum"), kTruck, QString(), QStringLiteral("차량번호"));
    field(QStringLiteral("name"), kDriver, QString(), QStringLiteral("기사명"));
    field(QStringLiteral("il_count"), kDayLoads, kCount, QStringLiteral("운행횟수"))->right();
    field(QStringLiteral("il_m3"), kDayM3, kQuantity, QStringLiteral("수량"))->right();
    field(QStringLiteral("ul_count"), kMonthLoads, kCount, QStringLiteral("누계횟수"))->right();
    field(QStringLiteral("ul_m3"), kMonthM3, kQuantity, QStringLiteral("누계수량"))->right();

    // The summary band is 2 + kLine = 8 tall: the totals sit at y 1 and are 5 tall, with the
    // closing rule at 7.
    ReportBand& sum = d.band(BandKind::Summary, 2 + kLine);
    // The caption spans the truck and driver widths, 30 + 26 = 56, so it starts at x 13 and ends
    // at 69, inside the driver column.
    sum.text(QStringLiteral("[ 총  합  계 ]"), QRectF(kTruck.x, 1, kTruck.w + kDriver.w, kLine - 1)).centre();
    const auto total = [&](const QString& column, const Col& c, const QString& mask) {
        // SumReset::Never totals each figure over all trucks.
        sum.sum(column, c.at(1, kLine - 1), mask, SumReset::Never).right();
    };
    total(QStringLiteral("il_count"), kDayLoads, kCount);
    total(QStringLiteral("il_m3"), kDayM3, kQuantity);
    total(QStringLiteral("ul_count"), kMonthLoads, kCount);
    total(QStringLiteral("ul_m3"), kMonthM3, kQuantity);
    sum.hline(0, 1 + kLine, w);

    d.addStandardPageFooter(true);
    return d;
}

ReportJob build(const ReportParams& p)
{
    // DayJournal::dayOf turns the date option into a QDate. The ISO form of that day is used both
    // for the query and for the header.
    const QDate day = DayJournal::dayOf(p.value(QStringLiteral("date")));
    // An in-memory table whose columns carry the names the detail fields read. Its two text
    // columns are declared with size 10.
    MemTable t;
    t.text(QStringLiteral("o_carnum"), 10)
        .text(QStringLiteral("name"), 10)
        .number(QStringLiteral("il_count"))
        .number(QStringLiteral("il_m3"))
        .number(QStringLiteral("ul_count"))
        .number(QStringLiteral("ul_m3"));
    // One table row per TruckOperationRow, copied field by field; the row order follows
    // ReadTruckOperation.
    for (const TruckOperationRow& r : ReadTruckOperation(day.toString(Qt::ISODate)))
        t.append({{QStringLiteral("o_carnum"), r.truck},
                  {QStringLiteral("name"), r.driver},
                  {QStringLiteral("il_count"), r.dayLoads},
                  {QStringLiteral("il_m3"), r.dayM3},
                  {QStringLiteral("ul_count"), r.monthLoads},
                  {QStringLiteral("ul_m3"), r.monthM3}});

    ReportJob job;
    job.def = definition();
    job.rows = t.rows();
    setStandardLabels(job.labels);
    job.labels.set(QStringLiteral("ilja1"), day.toString(Qt::ISODate));
    return job;
}

} // namespace

VARER_REPORT(RegisteredReport{QStringLiteral("truck-operation"), QStringLiteral("TFrm_CarPrint1"),
                              QStringLiteral("차량운행현황"), {DayJournal::dayOption()}, build});
