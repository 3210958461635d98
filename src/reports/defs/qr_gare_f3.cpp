// Ledger statement (레미콘 원장 명세서): the supplier and buyer, the
// receivable carried in, the period's sales and deposits day by day with the
// receivable after each line, and per month its sums ("월계") and the sums
// from the start ("누계").
#include "reports/defs/StatementPrint.h"

namespace {

// Column x and width in millimetres across the 277 mm landscape width. kSite runs from 224 to the
// right edge.
struct Col {
    double x, w;
};
// A4 landscape, 277 mm wide.
const Col kIlja{0, 20}, kCode{20, 12}, kJaepum{32, 22}, kStandard{54, 18}, kM3{72, 18}, kDanga{90, 16},
    kKum{106, 24}, kVat{130, 20}, kHap{150, 24}, kIpkum{174, 24}, kMisu{198, 26}, kSite{224, 53};
// A 4 mm tall cell, 1 mm narrower than its column, placed at y within the band (0.5 by default).
QRectF at(const Col& c, double y = 0.5) { return QRectF(c.x, y, c.w - 1, 4); }

// Draws the five summed amounts at height y with one reset mode. Each figure is named
// column+suffix, so the month row and the running row stay apart, e.g. kum and kum_total.
void sums(ReportBand& b, double y, SumReset reset, const QString& suffix)
{
    const auto one = [&](const QString& column, const Col& c, const QString& mask) {
        b.sum(column, at(c, y), mask, reset).right().figure = column + suffix;
    };
    one(QStringLiteral("m3"), kM3, QStringLiteral("#,##0.00"));
    one(QStringLiteral("kum"), kKum, QStringLiteral("#,##0"));
    one(QStringLiteral("vatkum"), kVat, QStringLiteral("#,##0"));
    one(QStringLiteral("mast_hap"), kHap, QStringLiteral("#,##0"));
    one(QStringLiteral("ipkum_hap"), kIpkum, QStringLiteral("#,##0"));
    // The receivable after the month's last line.
    b.field(QStringLiteral("misu"), at(kMisu, y), QStringLiteral("#,##0")).right();
}

ReportDefinition definition(bool siteColumn)
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_gare_f3");
    d.title = QStringLiteral("원장 명세서");
    d.landscape = true;
    d.rowRule = true;
    const double w = d.contentWidth();

    ReportBand& h = StatementPrint::pageHeader(d, QStringLiteral("[레 미 콘 원 장 명 세 서]"), 70);
    h.hline(0, 55, w);
    // Without the site column the title is blank, but the 53 mm space for it is still laid out.
    StatementPrint::columnTitles(
        h, 56,
        {{kIlja.x, kIlja.w, QStringLiteral("일  자")}, {kCode.x, kCode.w, QStringLiteral("코  드")},
         {kJaepum.x, kJaepum.w, QStringLiteral("제 품 명")}, {kStandard.x, kStandard.w, QStringLiteral("규  격")},
         {kM3.x, kM3.w, QStringLiteral("수  량")}, {kDanga.x, kDanga.w, QStringLiteral("단  가")},
         {kKum.x, kKum.w, QStringLiteral("금  액")}, {kVat.x, kVat.w, QStringLiteral("세  액")},
         {kHap.x, kHap.w, QStringLiteral("합  계")}, {kIpkum.x, kIpkum.w, QStringLiteral("입금액")},
         {kMisu.x, kMisu.w, QStringLiteral("미수금")},
         {kSite.x, kSite.w, siteColumn ? QStringLiteral("현  장") : QString()}});
    h.hline(0, 62, w);
    h.text(QStringLiteral("[이월미수]"), at(kJaepum, 63.5));
    // The carried-in receivable prints in the page header, under the column titles, in the 미수금
    // column with its label in the product column.
    h.label(QStringLiteral("junul_misu"), at(kMisu, 63.5)).right();

    // Rows are grouped on yunul. The 12 mm footer holds two rows, month sums at y 1 and running
    // sums at y 6.5, with a line at y 6 between them.
    ReportGroup& g = d.group(QStringLiteral("yunul"), 0, 12);
    g.footer.box(QRectF(0, 0.5, w, 11));
    g.footer.text(QStringLiteral("[월      계]"), at(kJaepum, 1)).centre();
    // AfterPrint starts each 월계 afresh after it prints, while Never keeps adding for 누계. For
    // example, months of 10 and 15 m3 print 월계 10 then 15 and 누계 10 then 25.
    sums(g.footer, 1, SumReset::AfterPrint, QString());
    g.footer.hline(0, 6, w);
    g.footer.text(QStringLiteral("[누      계]"), at(kJaepum, 6.5)).centre();
    sums(g.footer, 6.5, SumReset::Never, QStringLiteral("_total"));

    ReportBand& row = d.band(BandKind::Detail, 5);
    row.field(QStringLiteral("ilja"), at(kIlja)).withCaption(QStringLiteral("일자")).centre();
    row.field(QStringLiteral("remi_code"), at(kCode)).withCaption(QStringLiteral("코드"));
    row.field(QStringLiteral("jaepum"), at(kJaepum)).withCaption(QStringLiteral("제품명"));
    row.field(QStringLiteral("standard"), at(kStandard)).withCaption(QStringLiteral("규격"));
    row.field(QStringLiteral("m3"), at(kM3), QStringLiteral("#,##0.00")).withCaption(QStringLiteral("수량")).right();
    row.field(QStringLiteral("danga"), at(kDanga), QStringLiteral("#,##0")).withCaption(QStringLiteral("단가")).right();
    row.field(QStringLiteral("kum"), at(kKum), QStringLiteral("#,##0")).withCaption(QStringLiteral("금액")).right();
    row.field(QStringLiteral("vatkum"), at(kVat), QStringLiteral("#,##0")).withCaption(QStringLiteral("세액")).right();
    row.field(QStringLiteral("mast_hap"), at(kHap), QStringLiteral("#,##0")).withCaption(QStringLiteral("합계")).right();
    row.field(QStringLiteral("ipkum_hap"), at(kIpkum), QStringLiteral("#,##0"))
        .withCaption(QStringLiteral("입금액"))
        .right();
    row.field(QStringLiteral("misu"), at(kMisu), QStringLiteral("#,##0")).withCaption(QStringLiteral("미수금")).right();
    // The site field exists only when siteColumn is set, so the blank title has no values beneath
    // it.
    if (siteColumn)
        row.field(QStringLiteral("name"), at(kSite)).withCaption(QStringLiteral("현장"));

    d.addStandardPageFooter(true);
    return d;
}

ReportJob build(const ReportParams& p)
{
    return StatementPrint::job(3, StatementPrint::options(p));
}

} // namespace

ReportJob StatementPrint::ledgerJob(const Statement::Data& d, const Options& o)
{
    ReportJob job;
    job.def = definition(o.siteColumn);
    job.table = memhord(d);
    partyLabels(job.labels, d, o);
    // junul_misu is cleared first, so a guarded statement shows the carried receivable as blank.
    // Only an unguarded statement gets d.carried.
    job.labels.set(QStringLiteral("junul_misu"), QString());
    if (!d.guarded)
        job.labels.setNumber(QStringLiteral("junul_misu"), d.carried);
    return job;
}

VARER_REPORT(RegisteredReport{QStringLiteral("ledger-statement"), QStringLiteral("qr_gare_f3"),
                              QStringLiteral("원장 명세서"), StatementPrint::reportOptions(), build});
