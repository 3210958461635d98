// Shipments by truck (차량별 출하현황): every load of the period by truck,
// with the truck's loads and quantity. Trucks unknown to car_code and trucks
// without a haulage company are listed too.
#include "reports/defs/PeriodPrint.h"

using namespace PeriodPrint;

namespace {

// Offsets, widths and titles of the printed columns. The same values place the titles and the
// detail cells.
const Column kDate{0, 24, "출 하    일 자"}, kTime{25, 14, "시간"}, kCar{40, 24, "차량코드"}, kDriver{65, 26, "기 사 명"},
    kCompany{92, 40, "운반회사"}, kGubun{133, 24, "운반비"}, kQty{158, 22, "수   량"};

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = "TFrm_CarPrint";
    d.title = "차량별 출하현황";
    d.landscape = false;
    d.spreadsheetFilter = true;
    const double w = d.contentWidth();
    ReportBand& head = pageHeader(d, "[차량별 출하현황]", 36, w - 82);
    head.approvalBox(QRectF(w - 80, 0, 80, 24), true);
    shipmentPeriod(head, 26);
    head.hline(0, 31, w);
    titles(head, 31, {kDate, kTime, kCar, kDriver, kCompany, kGubun, kQty});
    head.hline(0, 35.8, w);

    ReportBand& row = d.band(BandKind::Detail, 5);
    row.field("o_date", cell(kDate)).withCaption("출하일자").centre();
    row.field("o_otime", cell(kTime)).withCaption("시간").centre();
    row.field("o_carnum", cell(kCar)).withCaption("차량코드").centre();
    row.field("name", cell(kDriver)).withCaption("기사명");
    row.field("name_1", cell(kCompany)).withCaption("운반회사");
    row.field("gubun", cell(kGubun)).withCaption("운반비");
    row.field("s_sum", cell(kQty), "#,##0.00").withCaption("수량").right();

    // One group per truck code. The query orders by o_carnum first, so each truck's loads arrive
    // together.
    ReportGroup& g = d.group("o_carnum", 0, 6);
    // The callback fills both the truck footer and the grand summary, and reset tells the two
    // apart. The count under the company column gives the loads, and the sum under the quantity
    // column gives the quantity.
    footerAndSummary(d, g, "[ 합  계 ]", "[ 총  합  계 ]", {kDriver.x, 30},
                     [](ReportBand& b, double y, SumReset reset) {
                         b.count(cell(kCompany, y, 4.5), "#,##0", reset).right();
                         b.sum("s_sum", cell(kQty, y, 4.5), "#,##0.00", reset).right();
                     });
    d.addStandardPageFooter(true);
    return d;
}

ReportJob build(const ReportParams& params)
{
    const Period p = period(params);
    // The left joins keep loads whose truck is missing from car_code, or whose company is missing
    // from car_cust; those rows come back without a driver or company name. Within a truck, the
    // loads run by date, then by time.
    return job(definition(), p,
        "select s.o_date, s.o_carnum, c.name, cu.name as name_1, c.gubun, s.o_outorder as s_sum, s.o_otime"
        " from cholha s left join car_code c on s.o_carnum = c.code left join car_cust cu on cu.code = c.carco"
        " where s.o_fdate >= ? and s.o_fdate <= ?"
        " order by s.o_carnum, s.o_date, s.o_otime",
        {p.from, p.to});
}

} // namespace

VARER_REPORT(RegisteredReport{"shipments-by-truck", "TFrm_CarPrint", "차량별 출하현황", {fromOption(), toOption()},
                              build});
