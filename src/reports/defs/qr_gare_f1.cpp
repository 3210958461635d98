// Transaction statement with the receivable carried in (레미콘 거래명세서,
// 전일미수): the supplier and buyer, the period's sales and deposits day by
// day, the receivable before the period and at its end.
#include "reports/defs/StatementPrint.h"

namespace {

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
    ReportElement& net = StatementPrint::portraitLines(d, h, 70.5, QStringLiteral("jaepum"), false, siteColumn);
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
