// Transaction statement with the receivable carried in (레미콘 거래명세서,
// 전일미수): the supplier and buyer, the period's sales and deposits day by
// day, the receivable before the period and at its end.
#include "reports/defs/StatementPrint.h"

namespace {

struct Col {
    double x, w;
};
// A4 portrait, 190 mm wide.
const Col kIlja{0, 20}, kJaepum{20, 20}, kStandard{40, 18}, kM3{58, 18}, kDanga{76, 16}, kKum{92, 24},
    kVat{116, 20}, kHap{136, 24}, kSite{160, 30};
QRectF at(const Col& c, double y = 0.5) { return QRectF(c.x, y, c.w - 1, 4); }

ReportDefinition definition(bool siteColumn)
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_gare_f1");
    d.title = QStringLiteral("거래명세서");
    d.landscape = false;
    d.rowRule = true;
    const double w = d.contentWidth();

    ReportBand& h = StatementPrint::pageHeader(d, QStringLiteral("[레 미 콘 거 래 명 세 서]"), 76);
    h.text(QStringLiteral("아래와 같이 청구 합니다."), QRectF(2, 55, 60, 5));
    StatementPrint::amountLine(h, 2, 62, QStringLiteral("합 계 금 액 :"), QStringLiteral("tothap"));
    StatementPrint::amountLine(h, w / 2 + 2, 62, QStringLiteral("전 일 미 수 :"), QStringLiteral("misu"));
    h.hline(0, 69, w);
    StatementPrint::columnTitles(
        h, 70.5,
        {{kIlja.x, kIlja.w, QStringLiteral("일  자")}, {kJaepum.x, kJaepum.w, QStringLiteral("제품명")},
         {kStandard.x, kStandard.w, QStringLiteral("규  격")}, {kM3.x, kM3.w, QStringLiteral("수  량")},
         {kDanga.x, kDanga.w, QStringLiteral("단  가")}, {kKum.x, kKum.w, QStringLiteral("금  액")},
         {kVat.x, kVat.w, QStringLiteral("세  액")}, {kHap.x, kHap.w, QStringLiteral("합  계")},
         {kSite.x, kSite.w, siteColumn ? QStringLiteral("현   장") : QString()}});

    ReportBand& row = d.band(BandKind::Detail, 5);
    row.field(QStringLiteral("ilja"), at(kIlja)).withCaption(QStringLiteral("일자")).centre();
    row.field(QStringLiteral("jaepum"), at(kJaepum)).withCaption(QStringLiteral("제품명"));
    row.field(QStringLiteral("standard"), at(kStandard)).withCaption(QStringLiteral("규격"));
    row.field(QStringLiteral("m3"), at(kM3), QStringLiteral("#,##0.00")).withCaption(QStringLiteral("수량")).right();
    row.field(QStringLiteral("danga"), at(kDanga), QStringLiteral("#,##0")).withCaption(QStringLiteral("단가")).right();
    row.field(QStringLiteral("kum"), at(kKum), QStringLiteral("#,##0")).withCaption(QStringLiteral("금액")).right();
    row.field(QStringLiteral("vatkum"), at(kVat), QStringLiteral("#,##0")).withCaption(QStringLiteral("세액")).right();
    row.field(QStringLiteral("hap"), at(kHap), QStringLiteral("#,##0")).withCaption(QStringLiteral("합계")).right();
    if (siteColumn)
        row.field(QStringLiteral("name"), at(kSite)).withCaption(QStringLiteral("현장"));

    ReportBand& sum = d.band(BandKind::Summary, 7);
    sum.box(QRectF(0, 0.5, w, 6));
    sum.text(QStringLiteral("합    계"), at(kIlja, 1.5)).centre();
    sum.sum(QStringLiteral("m3"), at(kM3, 1.5), QStringLiteral("#,##0.00"), SumReset::Never).right();
    sum.sum(QStringLiteral("kum"), at(kKum, 1.5), QStringLiteral("#,##0"), SumReset::Never).right();
    sum.sum(QStringLiteral("vatkum"), at(kVat, 1.5), QStringLiteral("#,##0"), SumReset::Never).right();
    ReportElement& net = sum.sum(QStringLiteral("hap"), at(kHap, 1.5), QStringLiteral("#,##0"), SumReset::Never).right();
    net.value = [](const ReportRow& r) {
        return r.number(QStringLiteral("mast_hap")) - r.number(QStringLiteral("ipkum_hap"));
    };
    net.figure = QStringLiteral("net");

    d.addStandardPageFooter(true);
    return d;
}

ReportJob build(const ReportParams& p)
{
    return StatementPrint::job(1, StatementPrint::options(p));
}

} // namespace

ReportJob StatementPrint::carriedJob(const Statement::Data& d, const Options& o)
{
    ReportJob job;
    job.def = definition(o.siteColumn);
    job.table = memhord(d);
    partyLabels(job.labels, d, o);
    // A statement the user's class may not see shows no figures at all.
    job.labels.set(QStringLiteral("misu"), QString());
    job.labels.set(QStringLiteral("tothap"), QString());
    if (!d.guarded) {
        job.labels.setNumber(QStringLiteral("misu"), d.carried);
        job.labels.setNumber(QStringLiteral("tothap"), d.closing);
    }
    return job;
}

VARER_REPORT(RegisteredReport{QStringLiteral("statement"), QStringLiteral("qr_gare_f1"),
                              QStringLiteral("거래명세서 (전일미수)"), StatementPrint::reportOptions(), build});
