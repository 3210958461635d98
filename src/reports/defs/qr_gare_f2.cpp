// Transaction statement, sales only (레미콘 거래명세서, 판매내역만): the
// supplier and buyer, the period's sales and their total, followed in the
// same document by the summary by spec and price (qr_gare_f5).
#include "reports/defs/StatementPrint.h"

namespace {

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
    StatementPrint::portraitLines(d, h, 70.5, QStringLiteral("kind"), true, siteColumn);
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
