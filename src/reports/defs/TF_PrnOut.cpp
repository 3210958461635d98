// Shipments by customer and site, summed (거래처별 출하 현황): per site, spec
// and memo the loads and quantity, then the public-works and private totals
// of the period and of the first date's month up to that date.
#include "data/Sql.h"
#include "reports/defs/PeriodPrint.h"

using namespace PeriodPrint;

namespace {

// Each column is an x offset, a width and a title. kKind has no title and is not passed to
// titles(), so its values print under no heading, between the spec and quantity columns.
const Column kNo{0, 10, "No."}, kCustomer{11, 40, "거래처"}, kSite{52, 46, "현 장 명"}, kRule{99, 18, "규  격"},
    kKind{118, 12, ""}, kQty{131, 18, "출하량"}, kCount{150, 14, "차량대수"}, kMemo{165, 25, "메  모"};

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = "TF_PrnOut";
    d.title = "거래처별 출하 현황";
    d.landscape = false;
    d.spreadsheetFilter = true;
    const double w = d.contentWidth();
    // The title is w - 82 wide, so it stops 2 short of the approval box, which takes the last 80
    // at the right.
    ReportBand& head = pageHeader(d, "[거래처별 출하 현황]", 36, w - 82);
    head.approvalBox(QRectF(w - 80, 0, 80, 24));
    shipmentPeriod(head, 26);
    head.hline(0, 31, w);
    titles(head, 31, {kNo, kCustomer, kSite, kRule, kQty, kCount, kMemo});
    head.hline(0, 35.8, w);

    ReportBand& row = d.band(BandKind::Detail, 5);
    row.lineNumber(cell(kNo)).centre();
    row.field("v_inout", cell(kCustomer)).withCaption("거래처");
    row.field("v_station", cell(kSite)).withCaption("현장명");
    row.field("v_rule", cell(kRule)).withCaption("규격");
    row.field("kind", cell(kKind)).withCaption("종류");
    row.field("out_", cell(kQty), "#,##0.00").withCaption("출하량").right();
    row.field("out_count", cell(kCount), "#,##0").withCaption("차량대수").right();
    row.field("memo", cell(kMemo)).withCaption("메모");

    ReportBand& sum = d.band(BandKind::Summary, 14);
    sum.hline(0, 0.5, w);
    double y = 1.5;
    // Two summary lines, six apart. The day line at y 1.5 reads the labels prefixed il, and the
    // month line at 7.5 reads those prefixed ul. Each label name built here must match one that
    // build sets.
    for (const auto& [title, prefix] : {std::pair{"[ 일     계 ]", "il"}, {"[ 월     계 ]", "ul"}}) {
        sum.text(title, QRectF(kCustomer.x, y, 30, 4.5));
        sum.text("관 수 :", QRectF(kSite.x, y, 14, 4.5));
        sum.label(QString(prefix) + "kawn_hap", QRectF(kSite.x + 14, y, 26, 4.5)).right();
        sum.text("민 수 :", QRectF(kRule.x, y, 14, 4.5));
        sum.label(QString(prefix) + "sa_hap", QRectF(kRule.x + 12, y, 20, 4.5)).right(); // clear of "합  계"
        sum.text("합  계 :", QRectF(kQty.x + 2, y, 14, 4.5));
        sum.label(QString(prefix) + "_tot", QRectF(kCount.x, y, 26, 4.5)).right();
        y += 6;
    }
    d.addStandardPageFooter(true);
    return d;
}

// Each shipment is matched to its order by the order's date and sequence. The left join keeps
// orders with no customer row, and their class is then null.
const QString kJoin = " from cholha se join r_suju su on se.o_fdate = su.ilja and se.o_scode = su.seq"
                      " left join customer cu on su.grcd = cu.grcd";

ReportJob build(const ReportParams& params)
{
    const Period p = period(params);
    ReportJob j = job(definition(), p);
    // Grouping starts with the customer class, so public-works rows and the others sort into
    // separate blocks. out_count counts the joined loads of each group that have a site name, and
    // out_ sums their quantity.
    j.table = ReportTable::query(
        "select su.v_inout, su.v_station, su.v_rule, su.kind, su.memo, count(su.v_station) as out_count,"
        " sum(se.o_outorder) as out_" + kJoin +
            " where se.o_fdate >= ? and se.o_fdate <= ?"
            " group by cu.kawn_sa, su.v_inout, su.v_station, su.v_rule, su.kind, su.memo"
            " order by cu.kawn_sa, su.v_inout, su.v_station, su.v_rule, su.kind, su.memo",
        {p.from, p.to});
    // The period, and the first date's month up to the first date; public
    // works (class K) and every other class (or none).
    const QString monthStart = p.from.left(7) + "-01";
    // Sums the quantity over the same join for one date range and one customer class. Each call
    // runs its own query, so four queries run in all.
    const auto total = [&](const QString& from, const QString& to, bool publicWorks) {
        return Sql::scalar("select sum(se.o_outorder)" + kJoin + " where se.o_fdate >= ? and se.o_fdate <= ? and " +
                               (publicWorks ? "cu.kawn_sa = 'K'" : "(cu.kawn_sa <> 'K' or cu.kawn_sa is null)"),
                           {from, to})
            .toDouble();
    };
    const double ilK = total(p.from, p.to, true), ilS = total(p.from, p.to, false);
    // monthStart keeps the year and month of the first date and adds -01, so YYYY-MM-15 gives
    // YYYY-MM-01. The month sums run from there up to the first date, not the last, so loads of
    // the first date count in both lines.
    const double ulK = total(monthStart, p.from, true), ulS = total(monthStart, p.from, false);
    j.labels.setNumber("ilkawn_hap", ilK, "%.2n");
    j.labels.setNumber("ilsa_hap", ilS, "%.2n");
    // The two class clauses split every row, and the private clause also takes a null class, so
    // each total covers its whole range.
    j.labels.setNumber("il_tot", ilK + ilS, "%.2n");
    j.labels.setNumber("ulkawn_hap", ulK, "%.2n");
    j.labels.setNumber("ulsa_hap", ulS, "%.2n");
    j.labels.setNumber("ul_tot", ulK + ulS, "%.2n");
    return j;
}

} // namespace

VARER_REPORT(RegisteredReport{"shipments-summary", "TF_PrnOut", "거래처별 출하 현황", {fromOption(), toOption()},
                              build});
