// Price transactions by spec (규격별 거래 가격 현황) of the cooperative book:
// each spec on its own pages, its rows with the price including tax, its
// sums and its highest, average and lowest price.
#include "reports/defs/SpecPrint.h"
#include "reports/engine/ReportData.h"

namespace {

// Column left edges in millimetres. Each x plus its width in the next line gives the next column's
// x (0+24=24, 24+60=84, 84+24=108, 108+24=132, 132+30=162, 162+28=190), so the header titles and
// the row fields fall in the same columns.
const double xIlja = 0, xName = 24, xM3 = 84, xDanga = 108, xHap = 132, xMemo = 162;
const double wIlja = 24, wName = 60, wM3 = 24, wDanga = 24, wHap = 30, wMemo = 28;

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = "qr_geugouc_f";
    d.title = "규격별 거래 가격 현황";
    d.landscape = false;
    const double w = d.contentWidth();
    // The column title strip runs from 25 to 31.5 mm, which is the box drawn after the titles; the
    // lines above it hold the title, the period and the spec.
    ReportBand& head = d.band(BandKind::PageHeader, 36);
    head.text("규격별 거래 가격 현황", QRectF(0, 0, w, 10)).withFont(18, true).centre();
    // build fills "gigan" and "gigan1" with the first and last month of the range, printed on
    // either side of the ">>>>" arrow.
    head.label("gigan", QRectF(55, 12, 25, 5)).right();
    head.text(">>>>", QRectF(81, 12, 12, 5)).centre();
    head.label("gigan1", QRectF(94, 12, 25, 5));
    head.text("규 격:", QRectF(0, 19, 14, 5));
    head.field("standard", QRectF(14, 19, 40, 5)).withFont(11, true);
    head.text("(V.A.T: 포함/단위:m³ 원)", QRectF(w - 60, 19, 60, 5)).right();
    head.hline(0, 25, w);
    for (const auto& [x, cw, t] : QList<std::tuple<double, double, QString>>{
             {xIlja, wIlja, "거래 일자"}, {xName, wName, "거래처 명"}, {xM3, wM3, "수 량"},
             {xDanga, wDanga, "단 가"},   {xHap, wHap, "금 액"},       {xMemo, wMemo, "비 고"}})
        head.text(t, QRectF(x, 26, cw, 5)).centre();
    head.box(QRectF(0, 25, w, 6.5));

    // g.header.newPage puts each spec on its own page. The query orders by standard first, so all
    // rows of a spec arrive together, which grouping on this column relies on.
    ReportGroup& g = d.group("standard", 0, 19);
    g.header.newPage = true;
    ReportBand& row = d.band(BandKind::Detail, 5);
    // Text fields start 1 mm inside their column and numeric ones end 1 mm short of the next edge.
    // All sit 0.5 mm down in the 5 mm row.
    row.field("ilja", QRectF(xIlja + 1, 0.5, wIlja - 1, 4)).withCaption("거래 일자");
    row.field("grcd_name", QRectF(xName + 1, 0.5, wName - 1, 4)).withCaption("거래처 명");
    row.field("m3", QRectF(xM3, 0.5, wM3 - 1, 4), "#,##0.00").withCaption("수 량").right();
    // The query returns danga already multiplied by 1.1, so this column shows the unit price with
    // tax.
    row.field("danga", QRectF(xDanga, 0.5, wDanga - 1, 4), "#,##0").withCaption("단 가").right();
    row.field("hap", QRectF(xHap, 0.5, wHap - 1, 4), "#,###,##0").withCaption("금 액").right();
    row.field("memo", QRectF(xMemo + 1, 0.5, wMemo - 1, 4)).withCaption("비 고");
    row.box(QRectF(0, 0, w, 5));

    ReportBand& f = g.footer;
    // The 17 mm box holds the sums line at 1.5 mm and the three statistics lines below it.
    f.box(QRectF(0, 0.5, w, 17));
    f.text("합  계", QRectF(xName, 1.5, wName, 4.5)).centre();
    f.sum("m3", QRectF(xM3, 1.5, wM3 - 1, 4.5), "#,##0.00").right();
    f.sum("hap", QRectF(xHap, 1.5, wHap - 1, 4.5), "#,##0").right();
    // The statistics ride on the group's first row only, so their sum over
    // the group is the figure itself.
    const QList<QPair<QString, QString>> stats = {
        {"max_danga", "최고단가"}, {"avg_danga", "평균단가"}, {"min_danga", "최저단가"}};
    for (int i = 0; i < stats.size(); ++i) {
        // The lines start at 6.5, 10.1 and 13.7 mm; the last ends at 17.3, inside the box that
        // ends at 17.5.
        const double y = 6.5 + i * 3.6;
        f.text(stats[i].second, QRectF(xName, y, wName, 3.6)).centre();
        f.sum(stats[i].first, QRectF(xDanga, y, wDanga - 1, 3.6), "#,##0").right();
    }
    return d;
}

ReportJob build(const ReportParams& p)
{
    const SpecPrint::Months m = SpecPrint::months(p);
    // "is distinct from" keeps rows whose kawn_sa is null, which a plain <> would drop. The first
    // two binds are the month bounds.
    QString where = QStringLiteral("kawn_sa is distinct from 'K' and ul between ? and ?");
    QVariantList binds{m.from, m.to};
    const QString from = p.value("from-code").trimmed(), to = p.value("to-code").trimmed();
    // Each non-empty code bound appends its condition and its bind together, so the placeholders
    // and the bound values stay in the same order.
    if (!from.isEmpty()) {
        where += QStringLiteral(" and remi_code >= ?");
        binds << from;
    }
    if (!to.isEmpty()) {
        where += QStringLiteral(" and remi_code <= ?");
        binds << to;
    }
    // One pass for the rows and one grouped pass for every spec's statistics.
    const QString sql = QStringLiteral(
        "select j.ilja, j.grcd_name, j.m3, j.danga * 1.1 as danga, j.hap, j.memo, j.standard,"
        " case when j.n = 1 then s.max_danga * 1.1 end as max_danga,"
        " case when j.n = 1 then (case when s.sum_m3 <> 0 then s.sum_hap / s.sum_m3 else 0 end) end as avg_danga,"
        " case when j.n = 1 then s.min_danga * 1.1 end as min_danga"
        " from (select ilja, seq, grcd_name, m3, danga, hap, memo, standard,"
        "        row_number() over (partition by standard order by ilja, seq) as n from jo_mast where %1) j"
        " join (select standard, max(danga) as max_danga, min(danga) as min_danga, sum(m3) as sum_m3,"
        "        sum(hap) as sum_hap from jo_mast where %1 group by standard) s"
        " on s.standard is not distinct from j.standard"
        " order by j.standard, j.ilja, j.seq").arg(where);
    ReportJob j;
    j.def = definition();
    // The where text is inserted twice (%1 in both subqueries), so the bind list is given twice.
    // With both code bounds set that is 4 + 4 = 8 values. row_number follows the outer ilja, seq
    // order, so n = 1 is the first printed row of each spec. The average is sum_hap / sum_m3, or 0
    // when the quantities sum to zero. The join uses "is not distinct from" so rows with a null
    // standard still meet their own null group.
    j.table = ReportTable::query(sql, binds + binds);
    setStandardLabels(j.labels);
    // Fills the period shown by the page header labels.
    j.labels.set("gigan", m.from);
    j.labels.set("gigan1", m.to);
    return j;
}

} // namespace

// Registered with the month options plus two optional spec code bounds; an empty bound adds no
// condition.
VARER_REPORT(RegisteredReport{"spec-prices",
                              "qr_geugouc_f",
                              "규격별 거래 가격 현황",
                              SpecPrint::monthOptions()
                                  + QList<ReportOption>{{"from-code", "CODE", "First spec code; empty: open.", false},
                                                        {"to-code", "CODE", "Last spec code; empty: open.", false}},
                              build});
