// Shipments by customer and site, one line per load (거래처별 출하일지): each
// customer and site on a page of its own, a rule under every fifth load.
#include "reports/defs/PeriodPrint.h"

using namespace PeriodPrint;

namespace {

// Column x and width are in mm on the portrait page, and the last column ends at 190. The kind and
// date columns have no title and are not passed to titles().
const Column kCustomer{0, 40, "거래처 명"}, kSite{41, 48, "현장 명"}, kRule{90, 20, "규  격"}, kKind{111, 14, ""},
    kQty{126, 16, "수  량"}, kCar{143, 18, "차량 번호"}, kDate{162, 16, ""}, kTime{179, 11, "시    간"};

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = "TF_PrnID";
    d.title = "거래처별 출하일지";
    d.landscape = false;
    d.spreadsheetFilter = true;
    d.rowRule = true;
    // With ruleGroup 0 the count of five restarts with each customer and site, and ruleEachPage is
    // off.
    d.ruleEvery = 5;
    d.ruleEachPage = false;
    d.ruleGroup = 0;
    const double w = d.contentWidth();
    // The title takes the width less 82 mm, so the 80 mm approval box fits beside it.
    ReportBand& head = pageHeader(d, "[거래처별 출하일지]", 36, w - 82);
    head.approvalBox(QRectF(w - 80, 0, 80, 24));
    shipmentPeriod(head, 26);
    head.hline(0, 31, w);
    titles(head, 31, {kCustomer, kSite, kRule, kQty, kCar, kTime});
    head.hline(0, 35.8, w);

    ReportBand& row = d.band(BandKind::Detail, 5);
    row.field("v_inout", cell(kCustomer)).withCaption("거래처 명").firstLineOnly(0, true);
    row.field("v_station", cell(kSite)).withCaption("현장 명").firstLineOnly(0, true);
    row.field("v_rule", cell(kRule)).withCaption("규격");
    row.field("kind", cell(kKind)).withCaption("종류");
    row.field("o_outorder", cell(kQty), "#,##0.00").withCaption("수량").right();
    row.field("o_carnum", cell(kCar)).withCaption("차량 번호").centre();
    row.field("o_date", cell(kDate)).withCaption("일자");
    row.field("o_otime", cell(kTime)).withCaption("시간").centre();

    ReportGroup& g = d.group(QString(), 0, 6);
    // The key joins customer and site, and the query sorts by the same two fields. Each pair
    // therefore forms one contiguous group on a page of its own.
    g.key = [](const ReportRow& r) { return r.text("v_inout") + " - " + r.text("v_station"); };
    g.header.newPage = true;
    // Subtotals and totals show the summed quantity and the count of loads, followed by a unit
    // word.
    footerAndSummary(d, g, "[ 소     계 ]", "[ 누     계 ]", {kSite.x, 40}, [](ReportBand& b, double y, SumReset reset) {
        b.sum("o_outorder", cell(kQty, y, 4.5), "#,##0.00", reset).right().figure = "qty";
        b.count(cell(kCar, y, 4.5), "#,##0", reset).right();
        b.text("대", QRectF(kDate.x, y, 6, 4.5));
    });
    d.addStandardPageFooter(true);
    return d;
}

ReportJob build(const ReportParams& params)
{
    const Period p = period(params);
    // Loads are chosen by o_fdate within the inclusive period and joined to r_suju on o_fdate =
    // ilja and o_scode = seq.
    return job(definition(), p,
        "select se.o_otime, se.o_outorder, se.o_carnum, su.v_inout, se.o_date, su.v_station, su.v_rule, su.kind"
        " from cholha se join r_suju su on se.o_fdate = su.ilja and se.o_scode = su.seq"
        " where se.o_fdate >= ? and se.o_fdate <= ?"
        " order by su.v_inout, su.v_station, se.o_date, se.o_otime",
        {p.from, p.to});
}

} // namespace

VARER_REPORT(RegisteredReport{"shipments-by-site", "TF_PrnID", "거래처별 출하일지", {fromOption(), toOption()},
                              build});
