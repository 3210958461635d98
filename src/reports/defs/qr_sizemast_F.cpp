// Sales by concrete standard (규격별 판매 현황): per spec, kind and customer
// class the average unit price and the sums, with the spec's and the grand
// totals.
#include "books/SalesBook.h"
#include "data/Routines.h"
#include "data/Session.h"
#include "reports/defs/PeriodPrint.h"

using namespace PeriodPrint;

namespace {

// Each column is a left edge, a width and a heading, in millimetres from the left margin. The
// fields and sums below reuse these, so headings, details and totals line up. kKind has no heading
// and is not in the header's title list, so the kind column prints under a blank title.
const Column kStandard{0, 40, "규   격"}, kKind{41, 30, ""}, kClass{72, 22, "관/민"}, kM3{95, 30, "판 매 량"},
    kDanga{126, 26, "단   가"}, kKum{153, 40, "금액"}, kVatkum{194, 38, "세액"}, kHap{233, 44, "합계"};

// Adds the four summed figures at height y of whatever band it is given. The caller chooses the
// band and the reset, so one layout serves both the per-spec footer and the grand summary.
void sums(ReportBand& b, double y, SumReset reset)
{
    // Quantity keeps two decimals, while the money sums are whole numbers.
    b.sum("s_m3", cell(kM3, y, 4.5), "#,##0.00", reset).right();
    b.sum("s_kum", cell(kKum, y, 4.5), "#,##0", reset).right();
    b.sum("s_vatkum", cell(kVatkum, y, 4.5), "#,##0", reset).right();
    b.sum("s_hap", cell(kHap, y, 4.5), "#,##0", reset).right();
}

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = "qr_sizemast_F";
    d.title = "규격별 판매 현황";
    d.landscape = true;
    d.spreadsheetFilter = true;
    const double w = d.contentWidth();
    ReportBand& head = pageHeader(d, "[규격별 판매 현황]", 40);
    head.approvalBox(QRectF(w - 80, 0, 80, 24), true);
    japumLine(head, 20, "품      명 : ");
    periodLine(head, 26, "판매기간 : ");
    head.hline(0, 33, w);
    titles(head, 34, {kStandard, kClass, kM3, kDanga, kKum, kVatkum, kHap});
    head.hline(0, 39.5, w);

    ReportBand& row = d.band(BandKind::Detail, 5);
    row.field("standard", cell(kStandard)).withCaption("규격");
    row.field("kind", cell(kKind)).withCaption("종류");
    row.field("class_name", cell(kClass)).withCaption("관/민").centre();
    row.field("s_m3", cell(kM3), "#,##0.00").withCaption("판매량").right();
    // s_danga is avg(danga) per group, a plain mean of the line prices, not the amount divided by
    // the quantity.
    row.field("s_danga", cell(kDanga), "#,##0").withCaption("단가").right();
    row.field("s_kum", cell(kKum), "#,##0").withCaption("금액").right();
    row.field("s_vatkum", cell(kVatkum), "#,##0").withCaption("세액").right();
    row.field("s_hap", cell(kHap), "#,##0").withCaption("합계").right();

    // The query orders by standard first, so the rows of one spec arrive together and the group on
    // standard gets one footer per spec.
    ReportGroup& g = d.group("standard", 0, 6);
    // The footer caption is placed from the kind column's x, 40 mm wide.
    footerAndSummary(d, g, "[합    계]", "[총    합    계]", {kKind.x, 40}, sums);
    d.addStandardPageFooter(true);
    return d;
}

ReportJob build(const ReportParams& params)
{
    const Period p = period(params);
    const QString table = SalesBook::tableName(book(params, SalesBook::BookCount));
    // An empty or all-blank range means every spec.
    const QString spec = params.value("range").trimmed();
    // The placeholders and binds must stay in step. With a spec, " and remi_code = ?" follows the
    // two date placeholders and the spec is bound third; without one, only from and to are bound.
    // The level condition comes after and has no bind. In the SQL, kawn_sa codes 'K', 'S' and 'L'
    // each get a class name, and any other code falls to the fourth.
    return job(definition(), p,
        QStringLiteral("select standard, kind, kawn_sa,"
                       " trim(case kawn_sa when 'K' then '관수1' when 'S' then '민수1' when 'L' then '관수2'"
                       " else '민수2' end) as class_name,"
                       " avg(danga) as s_danga, sum(vatkum) as s_vatkum, sum(kum) as s_kum, sum(hap) as s_hap,"
                       " sum(m3) as s_m3 from %1 where ilja >= ? and ilja <= ?%2%3"
                       " group by standard, kind, kawn_sa order by standard, kind, kawn_sa")
            .arg(table, spec.isEmpty() ? QString() : QStringLiteral(" and remi_code = ?"),
                 LevelCondition(session().SessionLevel)),
        spec.isEmpty() ? Sql::Binds{p.from, p.to} : Sql::Binds{p.from, p.to, spec});
}

} // namespace

// Only from, to and the optional range and book options are accepted; the book option picks the
// table through SalesBook::tableName.
VARER_REPORT(RegisteredReport{"sales-by-spec",
                              "qr_sizemast_F",
                              "규격별 판매 현황",
                              {fromOption(), toOption(), {"range", "CODE", "Only this spec (remi_code).", false},
                               bookOption("Book: 0 sales (default), 1 tax, 2 cooperative, 3 purchases.")},
                              build});
