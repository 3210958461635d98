// The statement's summary by spec and unit price (규격별 집계), printed after
// the sales-only statement; its footer carries the company's bank account
// when the business place has one.
#include "masters/Company.h"
#include "reports/defs/StatementPrint.h"

namespace {

struct Col {
    double x, w;
};
// Six columns cover 0 to 190 mm of the portrait page, each starting where the one before ends.
const Col kStandard{0, 30}, kM3{30, 28}, kDanga{58, 24}, kKum{82, 36}, kVat{118, 32}, kHap{150, 40};
QRectF at(const Col& c, double y = 0.5) { return QRectF(c.x, y, c.w - 1, 4); }

ReportDefinition definition(const QString& bankAccount)
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_gare_f5");
    d.title = QStringLiteral("규격별 집계");
    d.landscape = false;
    const double w = d.contentWidth();

    ReportBand& h = d.band(BandKind::PageHeader, 20);
    h.text(QStringLiteral("[ 규격별 집계 ] "), QRectF(0, 1, w, 9)).withFont(14, true).centre();
    h.hline(0, 13, w);
    // Titles use the full column width and sit under the 14-point heading. The detail cells from
    // at() are 1 mm narrower.
    const auto title = [&](const Col& c, const QString& t) { h.text(t, QRectF(c.x, 14, c.w, 5)).centre(); };
    title(kStandard, QStringLiteral("규  격"));
    title(kM3, QStringLiteral("수  량"));
    title(kDanga, QStringLiteral("단  가"));
    title(kKum, QStringLiteral("금  액"));
    title(kVat, QStringLiteral("세  액"));
    title(kHap, QStringLiteral("합  계"));
    h.hline(0, 19.5, w);

    ReportBand& row = d.band(BandKind::Detail, 5);
    row.field(QStringLiteral("standard"), at(kStandard)).withCaption(QStringLiteral("규격")).centre();
    row.field(QStringLiteral("sum_m3"), at(kM3), QStringLiteral("#,##0.00")).withCaption(QStringLiteral("수량")).right();
    row.field(QStringLiteral("danga"), at(kDanga), QStringLiteral("#,##0")).withCaption(QStringLiteral("단가")).right();
    row.field(QStringLiteral("sum_kum"), at(kKum), QStringLiteral("#,##0")).withCaption(QStringLiteral("금액")).right();
    row.field(QStringLiteral("sum_vatkum"), at(kVat), QStringLiteral("#,##0"))
        .withCaption(QStringLiteral("세액"))
        .right();
    row.field(QStringLiteral("sum_hap"), at(kHap), QStringLiteral("#,##0")).withCaption(QStringLiteral("합계")).right();

    // The page-footer band is added only when there is an account. Without one the layout has no
    // page footer at all.
    if (!bankAccount.isEmpty()) {
        ReportBand& foot = d.band(BandKind::PageFooter, 8);
        foot.label(QStringLiteral("bank_account"), QRectF(0, 2, w, 5)).withFont(10, true);
    }
    return d;
}

ReportJob build(const ReportParams& p)
{
    const StatementPrint::Options o = StatementPrint::options(p, 3);
    // Used alone, the report rebuilds the statement data from the request. The sales-only
    // statement instead passes its own data straight to specSummaryJob.
    return StatementPrint::specSummaryJob(Statement::build(o.request));
}

} // namespace

ReportJob StatementPrint::specSummaryJob(const Statement::Data& d)
{
    // The company's bank account is read anew for each job and trimmed, so an account made only of
    // spaces counts as none and leaves out both the footer band and its label.
    const QString account = Company::read().bankAccount.trimmed();
    ReportJob job;
    job.def = definition(account);
    // The column order here must match the order of each row's values below: standard, danga, then
    // the four sums.
    ReportTable rows({QStringLiteral("standard"), QStringLiteral("danga"), QStringLiteral("sum_m3"),
                      QStringLiteral("sum_kum"), QStringLiteral("sum_vatkum"), QStringLiteral("sum_hap")});
    // One row per SpecSum, in the order Statement::specSummary returns them. Nothing is sorted or
    // filtered here.
    for (const Statement::SpecSum& s : Statement::specSummary(d))
        rows.append({s.standard, s.danga, s.m3, s.kum, s.vatkum, s.hap});
    job.table = rows;
    if (!account.isEmpty())
        job.labels.set(QStringLiteral("bank_account"), QStringLiteral("※ 계좌번호 : ") + account);
    return job;
}

VARER_REPORT(RegisteredReport{QStringLiteral("spec-summary-statement"), QStringLiteral("qr_gare_f5"),
                              QStringLiteral("규격별 집계 (거래명세서)"), StatementPrint::reportOptions(true),
                              build});
