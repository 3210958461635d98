/*
 * Shared building blocks of the period reports. period() and book() check the command-line values,
 * and job() makes a ReportJob whose ilja1 and ilja2 labels carry the period. The band helpers
 * place titles, header lines and matching footer and summary sums on a definition. The header
 * helpers refer to ilja1, ilja2 and japuml by label name, so they print only what the job's labels
 * hold under those names.
 */
#include "reports/defs/PeriodPrint.h"
#include "reports/engine/ReportError.h"

#include <QDate>

namespace PeriodPrint {

Period period(const ReportParams& p)
{
    const Period r{p.value("from"), p.value("to")};
    const auto valid = [](const QString& d) { return QDate::fromString(d, "yyyy-MM-dd").isValid(); };
    // Both dates are checked before the comparison, which is then done on the text. Zero-padded
    // yyyy-MM-dd strings sort like their dates, e.g. "2024-05-02" before "2024-11-01".
    if (!valid(r.from) || !valid(r.to))
        throw ReportError(QStringLiteral("기간(--from, --to)을 YYYY-MM-DD로 입력하시오."));
    if (r.from > r.to)
        throw ReportError(QStringLiteral("시작일자가 종료일자보다 늦습니다."));
    return r;
}

int book(const ReportParams& p, int books)
{
    bool ok = true;
    // A non-number or a value outside 0 … books-1 throws; with books 2, only 0 and 1 pass.
    const int b = p.value("book", "0").toInt(&ok);
    if (!ok || b < 0 || b >= books)
        throw ReportError(QStringLiteral("--book: 0 … %1").arg(books - 1));
    return b;
}

ReportOption fromOption() { return {"from", "YYYY-MM-DD", "First day.", true}; }
ReportOption toOption() { return {"to", "YYYY-MM-DD", "Last day.", true}; }
ReportOption bookOption(const QString& help) { return {"book", "N", help, false}; }

ReportJob job(ReportDefinition def, const Period& p)
{
    ReportJob j;
    j.def = std::move(def);
    setStandardLabels(j.labels);
    j.labels.set("ilja1", p.from);
    j.labels.set("ilja2", p.to);
    return j;
}

ReportJob job(ReportDefinition def, const Period& p, const QString& sql, const QVariantList& binds)
{
    // The query is bound with binds in order and becomes the job's table, while the labels come
    // from the two-argument overload.
    ReportJob j = job(std::move(def), p);
    j.table = ReportTable::query(sql, binds);
    return j;
}

void footerAndSummary(ReportDefinition& d, ReportGroup& g, const QString& footerTitle,
                      const QString& summaryTitle, QPair<double, double> titleAt,
                      const std::function<void(ReportBand&, double, SumReset)>& sums)
{
    const double w = d.contentWidth();
    g.footer.height = 6;
    g.footer.hline(0, 0.3, w);
    g.footer.text(footerTitle, QRectF(titleAt.first, 0.8, titleAt.second, 4.5));
    // The same callback places the sums twice. The group footer's sums restart after each group
    // prints; the summary's never restart, so they give the report total.
    sums(g.footer, 0.8, SumReset::AfterPrint);
    ReportBand& sum = d.band(BandKind::Summary, 7);
    sum.hline(0, 0.5, w);
    sum.text(summaryTitle, QRectF(titleAt.first, 1.5, titleAt.second, 4.5));
    sums(sum, 1.5, SumReset::Never);
}

QRectF cell(const Column& c, double y, double h) { return QRectF(c.x, y, c.w, h); }

void titles(ReportBand& b, double y, const QList<Column>& cols)
{
    for (const Column& c : cols)
        if (!c.title.isEmpty())
            b.text(c.title, QRectF(c.x, y, c.w, 5)).centre();
}

ReportBand& pageHeader(ReportDefinition& d, const QString& title, double height, double titleWidth)
{
    ReportBand& head = d.band(BandKind::PageHeader, height);
    // A titleWidth of zero or less takes the whole content width.
    head.text(title, QRectF(0, 0, titleWidth > 0 ? titleWidth : d.contentWidth(), 10)).withFont(18, true).centre();
    return head;
}

void periodLine(ReportBand& b, double y, const QString& caption)
{
    b.text(caption, QRectF(0, y, 22, 5));
    // Fixed positions in mm: the caption is 22 wide, and each following piece starts 1 mm after
    // the previous one ends.
    b.label("ilja1", QRectF(23, y, 22, 5));
    b.text("부터", QRectF(46, y, 10, 5));
    b.label("ilja2", QRectF(57, y, 22, 5));
    b.text("까지", QRectF(80, y, 10, 5));
}

void japumLine(ReportBand& b, double y, const QString& caption)
{
    b.text(caption, QRectF(0, y, 22, 5));
    b.label("japuml", QRectF(23, y, 70, 5));
}

void shipmentPeriod(ReportBand& b, double y)
{
    b.text("일자 : ", QRectF(0, y, 14, 5));
    b.label("ilja1", QRectF(15, y, 22, 5));
    b.text(">>", QRectF(38, y, 6, 5));
    b.label("ilja2", QRectF(45, y, 22, 5));
}

} // namespace PeriodPrint
