// Summary by spec (규격별 집계표, ReportKind 10) and sales journal (매출장, 11)
// of the invoiced book rows of a period, summed per invoice, customer and
// spec. Public-works lines name the invoice's site after the customer.
#include "reports/defs/PeriodPrint.h"
#include "reports/defs/TaxPeriodReports.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportRegistry.h"
#include "tax/TaxReports.h"

namespace {

// A column's left edge and width, in millimetres.
struct Col {
    double x, w;
};
// Columns, millimetres from the left margin (190 mm wide).
const Col kIlja{0, 21}, kCustomer{22, 56}, kSpec{79, 24}, kM3{104, 18}, kDanga{123, 17}, kKum{141, 26},
    kVat{168, 22};
// Height of one detail line; cells built by at() are one millimetre shorter.
const double kLine = 5;

// The cell of a column at height y; for example, at(kKum, 1.5) is x 141, y 1.5, 26 by 4.
QRectF at(const Col& c, double y = 0.5) { return QRectF(c.x, y, c.w, kLine - 1); }

// Quantity, supply amount and VAT only; this layout has no total column.
void figures(ReportBand& b, double y, SumReset reset)
{
    b.sum(QStringLiteral("m3"), at(kM3, y), QStringLiteral("#,##0.00"), reset);
    b.sum(QStringLiteral("kum"), at(kKum, y), QStringLiteral("#,##0"), reset);
    b.sum(QStringLiteral("vatkum"), at(kVat, y), QStringLiteral("#,##0"), reset);
}

ReportDefinition definition(int reportKind)
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_taxgare_f1");
    // Any kind other than 10 gets the journal title; taxJournalJob admits only 10 and 11.
    d.title = reportKind == 10 ? QStringLiteral("규격별 집계표") : QStringLiteral("매출장");
    d.landscape = false;
    d.spreadsheetFilter = true;
    const double w = d.contentWidth();

    ReportBand& head = d.band(BandKind::PageHeader, 34);
    // The title comes from the title_text label that taxJournalJob sets, so one definition serves
    // both kinds.
    head.label(QStringLiteral("title_text"), QRectF(0, 0, w, 10)).withFont(18, true).centre();
    PeriodPrint::periodLine(head, 20, QStringLiteral("발행 일자:"));
    head.text(QStringLiteral("V.A.T 별도"), QRectF(w - 30, 20, 30, 5)).right();
    head.hline(0, 26.5, w);
    const auto title = [&](const Col& c, const QString& t) { head.text(t, QRectF(c.x, 27.5, c.w, 5)).centre(); };
    title(kIlja, QStringLiteral("일   자"));
    title(kCustomer, QStringLiteral("거  래  처"));
    title(kSpec, QStringLiteral("규   격"));
    title(kM3, QStringLiteral("수  량"));
    title(kDanga, QStringLiteral("단  가"));
    title(kKum, QStringLiteral("공급가액"));
    title(kVat, QStringLiteral("세    액"));
    head.hline(0, 33.5, w);

    // The journal groups by date and customer, the summary by spec.
    ReportGroup& g = d.group(QString(), 0, kLine + 2);
    // The summary breaks on the standard column. The journal breaks on the invoice date and
    // customer name joined by a space, so one customer invoiced on two dates gets two groups.
    if (reportKind == 10)
        g.column = QStringLiteral("standard");
    else
        g.key = [](const ReportRow& r) {
            return r.text(QStringLiteral("tax_ilja")) + QLatin1Char(' ') + r.text(QStringLiteral("grcd_name"));
        };
    // The footer rule covers only the summed columns, from quantity rightwards.
    g.footer.hline(kM3.x, 0.5, w - kM3.x);
    g.footer.text(QStringLiteral("[ 계 ]"), at(kSpec, 1.5)).centre();
    // Group sums restart after each footer; the summary's use Never and run over the whole report.
    figures(g.footer, 1.5, SumReset::AfterPrint);

    ReportBand& row = d.band(BandKind::Detail, kLine);
    // The journal prints the date and customer on the first line of each group only
    // (level 0); the summary by spec on every line (-1).
    const int firstLineLevel = reportKind == 11 ? 0 : -1;
    // With level 0, a journal group of three lines shows its date and customer on the first line
    // only. With -1, every line of the summary shows them.
    row.field(QStringLiteral("tax_ilja"), at(kIlja))
        .withCaption(QStringLiteral("일자"))
        .centre()
        .firstLineOnly(firstLineLevel);
    row.field(QStringLiteral("grcd_name"), at(kCustomer))
        .withCaption(QStringLiteral("거래처"))
        .firstLineOnly(firstLineLevel);
    row.field(QStringLiteral("standard"), at(kSpec)).withCaption(QStringLiteral("규격"));
    row.field(QStringLiteral("m3"), at(kM3), QStringLiteral("#,##0.00")).withCaption(QStringLiteral("수량"));
    row.field(QStringLiteral("danga"), at(kDanga), QStringLiteral("#,##0")).withCaption(QStringLiteral("단가"));
    row.field(QStringLiteral("kum"), at(kKum), QStringLiteral("#,##0")).withCaption(QStringLiteral("공급가액"));
    row.field(QStringLiteral("vatkum"), at(kVat), QStringLiteral("#,##0")).withCaption(QStringLiteral("세액"));

    ReportBand& sum = d.band(BandKind::Summary, kLine + 2);
    sum.hline(0, 0.5, w);
    // The grand-total caption starts at the customer column and is 60 mm wide, wider than a single
    // column cell.
    sum.text(QStringLiteral("[ 총   합   계 ]"), QRectF(kCustomer.x, 1.5, 60, kLine - 1)).centre();
    figures(sum, 1.5, SumReset::Never);
    sum.hline(0, kLine + 1.5, w);
    return d;
}

ReportJob build(const ReportParams& p)
{
    bool ok = false;
    // kind defaults to "11". Text that is not a number leaves ok false and passes 0, which
    // taxJournalJob rejects with its error.
    const int kind = p.value(QStringLiteral("kind"), QStringLiteral("11")).toInt(&ok);
    return taxJournalJob(taxBookOption(p), ok ? kind : 0, p.value(QStringLiteral("from")), p.value(QStringLiteral("to")));
}

} // namespace

ReportJob taxJournalJob(int bookMode, int reportKind, const QString& from, const QString& to)
{
    // Only the two kinds with a layout are accepted; the message names both.
    if (reportKind != 10 && reportKind != 11)
        throw ReportError(QStringLiteral("qr_taxgare_f1: 10(규격별 집계표) 또는 11(매출장)입니다."));
    // The period is checked before any row is read.
    checkTaxPeriod(from, to);
    ReportJob job;
    job.def = definition(reportKind);
    // The in-memory table holds the columns the detail band prints, plus kawn_sa, which the layout
    // never shows.
    MemTable memhord;
    memhord.text(QStringLiteral("tax_ilja"), 10)
        .text(QStringLiteral("grcd_name"), 30)
        .text(QStringLiteral("standard"), 20)
        .number(QStringLiteral("m3"))
        .number(QStringLiteral("danga"))
        .number(QStringLiteral("kum"))
        .number(QStringLiteral("vatkum"))
        .text(QStringLiteral("kawn_sa"), 1);
    // One row per line that TaxReports::journal returns, in its order. The unit price is derived
    // as kum / m3: for example, an amount of 1,200,000 over 15 m3 gives 80,000. A line with zero
    // quantity gets a null price instead of a division by zero.
    for (const TaxReports::JournalLine& l : TaxReports::journal(bookMode, reportKind, from, to))
        memhord.append({{QStringLiteral("tax_ilja"), l.tax_ilja},
                        {QStringLiteral("grcd_name"), l.grcd_name},
                        {QStringLiteral("standard"), l.standard},
                        {QStringLiteral("m3"), l.m3},
                        // The unit price stays empty for a line without quantity.
                        {QStringLiteral("danga"), l.m3 != 0 ? QVariant(l.kum / l.m3) : QVariant()},
                        {QStringLiteral("kum"), l.kum},
                        {QStringLiteral("vatkum"), l.vatkum},
                        {QStringLiteral("kawn_sa"), l.kawn_sa}});
    // The report reads this table instead of a database query.
    job.table = memhord.table();
    setStandardLabels(job.labels);
    // The padding spaces are part of the printed title.
    job.labels.set(QStringLiteral("title_text"),
                   reportKind == 10 ? QStringLiteral("  규 격 별 집 계 표  ") : QStringLiteral("  매   출   장  "));
    // ilja1 and ilja2 carry the period as given.
    job.labels.set(QStringLiteral("ilja1"), from);
    job.labels.set(QStringLiteral("ilja2"), to);
    return job;
}

// The kind option's help covers two reports, since the accepted values depend on which one runs.
VARER_REPORT(RegisteredReport{
    QStringLiteral("tax-journal"), QStringLiteral("qr_taxgare_f1"), QStringLiteral("규격별 집계표 / 매출장"),
    {{QStringLiteral("from"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("First invoice date."), true},
     {QStringLiteral("to"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("Last invoice date."), true},
     {QStringLiteral("book"), QStringLiteral("N"), QStringLiteral("1 tax book (default), 2 cooperative book."), false},
     {QStringLiteral("kind"), QStringLiteral("N"),
      QStringLiteral("qr_taxgare_f1: 11 sales journal (default), 10 summary by spec; "
                     "qr_mastilbo_f3: 14 without invoice (default), 12 with invoice."),
      false}},
    build});
