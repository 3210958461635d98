// Transaction statement, sales only (레미콘 거래명세서, 판매내역만): the
// supplier and buyer, the period's sales and their total, followed in the
// same document by the summary by spec and price (qr_gare_f5).
#include "reports/defs/StatementPrint.h"

namespace {

struct Col {
    double x, w;
};
// A4 portrait, 190 mm wide.
const Col kIlja{0, 20}, kKind{20, 20}, kStandard{40, 18}, kM3{58, 18}, kDanga{76, 16}, kKum{92, 24}, kVat{116, 20},
    kHap{136, 24}, kSite{160, 30};
QRectF at(const Col& c, double y = 0.5) { return QRectF(c.x, y, c.w - 1, 4); }

ReportDefinition definition(bool siteColumn, bool period = true)
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_gare_f2");
    d.title = QStringLiteral("거래명세서");
    d.landscape = false;
    d.rowRule = true;
    const double w = d.contentWidth();

    ReportBand& h = StatementPrint::pageHeader(d, QStringLiteral("[레 미 콘 거 래 명 세 서]"), 76, period);
    h.text(QStringLiteral("아래와 같이 청구 합니다."), QRectF(2, 55, 60, 5));
    StatementPrint::amountLine(h, 2, 62, QStringLiteral("합 계 금 액 :"), QStringLiteral("hapl"));
    h.label(QStringLiteral("hyun_name"), QRectF(w / 2 + 2, 62, w / 2 - 4, 5));
    h.hline(0, 69, w);
    StatementPrint::columnTitles(
        h, 70.5,
        {{kIlja.x, kIlja.w, QStringLiteral("일  자")}, {kKind.x, kKind.w, QStringLiteral("제품명")},
         {kStandard.x, kStandard.w, QStringLiteral("규  격")}, {kM3.x, kM3.w, QStringLiteral("수  량")},
         {kDanga.x, kDanga.w, QStringLiteral("단  가")}, {kKum.x, kKum.w, QStringLiteral("금  액")},
         {kVat.x, kVat.w, QStringLiteral("세  액")}, {kHap.x, kHap.w, QStringLiteral("합  계")},
         {kSite.x, kSite.w, siteColumn ? QStringLiteral("현   장") : QString()}});

    ReportBand& row = d.band(BandKind::Detail, 5);
    row.field(QStringLiteral("ilja"), at(kIlja)).withCaption(QStringLiteral("일자")).centre();
    row.field(QStringLiteral("kind"), at(kKind)).withCaption(QStringLiteral("제품명"));
    row.field(QStringLiteral("standard"), at(kStandard)).withCaption(QStringLiteral("규격")).centre();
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
    sum.sum(QStringLiteral("hap"), at(kHap, 1.5), QStringLiteral("#,##0"), SumReset::Never).right();
    return d;
}

ReportJob build(const ReportParams& p)
{
    return StatementPrint::job(2, StatementPrint::options(p, 3));
}

} // namespace

ReportJob StatementPrint::salesJob(const Statement::Data& d, const Options& o)
{
    ReportJob job;
    // The site column shows for the customer as a whole (its lines come from several sites).
    job.def = definition(o.request.code == QLatin1String("000"));
    job.table = salesRows(d);
    partyLabels(job.labels, d, o);
    job.labels.set(QStringLiteral("hyun_name"), QStringLiteral("현장명 : ") + d.siteName);
    job.labels.set(QStringLiteral("hapl"), QString());
    if (!d.guarded)
        job.labels.setNumber(QStringLiteral("hapl"), d.sales);
    job.append(specSummaryJob(d));
    return job;
}

ReportJob StatementPrint::invoiceJob(const Statement::Data& d, const QString& remark)
{
    ReportJob job;
    const QString site = remark.trimmed();
    job.def = definition(site.isEmpty(), false);
    job.table = salesRows(d);
    Options o;
    partyLabels(job.labels, d, o);
    job.labels.set(QStringLiteral("hyun_name"), QStringLiteral("현장명 : ") + (site.isEmpty() ? QStringLiteral("현장통합") : site));
    job.labels.setNumber(QStringLiteral("hapl"), d.sales);
    job.append(specSummaryJob(d));
    return job;
}

VARER_REPORT(RegisteredReport{QStringLiteral("sales-statement"), QStringLiteral("qr_gare_f2"),
                              QStringLiteral("거래명세서 (판매내역만)"), StatementPrint::reportOptions(true),
                              build});
