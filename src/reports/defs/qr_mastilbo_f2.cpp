// Period sales print (판매 현황 by day): the book's rows of the period, a
// day's sums and the running sums under every day, and the public-works
// (관수) and private (민수) totals of the period.
#include "books/SalesBook.h"
#include "reports/defs/BookSearchPrint.h"
#include "reports/defs/qr_custmast_f.h"
#include "reports/engine/ReportRegistry.h"

namespace {

using Col = BookSearchPrint::Column;
// Where the sums go: the columns of the sales prints.
enum { kSite = 2, kM3 = 6, kKum = 9, kVatkum = 10, kHap = 11 };
// Indexes the sales columns shared with the other sales prints. The enum values above are
// positions in that list.
const Col& col(int i) { return BookSearchPrint::salesColumns()[i]; }
const double kLine = 5;

// A cell for column i at y, one unit shorter than a line.
QRectF at(int i, double y = 0.5) { return QRectF(col(i).x, y, col(i).w, kLine - 1); }

// Adds four sums with the given reset. Each sum's figure is its column name plus the suffix, for
// example "m3_running".
void sums(ReportBand& b, double y, SumReset reset, const QString& figure)
{
    const auto one = [&](const char* column, int c, const char* mask) {
        b.sum(column, at(c, y), mask, reset).right().figure = QString::fromLatin1(column) + figure;
    };
    one("m3", kM3, "#,##0.00");
    one("kum", kKum, "#,##0");
    one("vatkum", kVatkum, "#,##0");
    one("hap", kHap, "#,##0");
}

// The label names join the prefix and the measure, for example "kwanm3", "sahap" or "totkum".
// setFigures fills exactly these names.
void figureLine(ReportBand& b, double y, const QString& title, const QString& prefix)
{
    b.text(title, QRectF(col(kSite).x, y, 40, kLine - 1));
    for (const auto& [name, c] : {std::pair{"m3", int(kM3)}, {"kum", int(kKum)}, {"vatkum", int(kVatkum)}, {"hap", int(kHap)}})
        b.label(prefix + QString::fromLatin1(name), at(c, y)).right();
}

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_mastilbo_f2");
    d.title = QStringLiteral("기간별 판매 현황");
    d.landscape = true;
    const double w = d.contentWidth();
    BookSearchPrint::header(d, QStringLiteral("[거래처별 판매 현황]"), QStringLiteral("판매기간 : "), false, BookSearchPrint::salesColumns());
    BookSearchPrint::salesDetail(d, "md", "danga");

    // Groups rows by ilja. The footer's first line is the day's sums, cleared after each print.
    // The second line is never cleared, so it carries the running total up to that day.
    ReportGroup& g = d.group("ilja", 0, 2 * kLine + 1);
    g.footer.hline(0, 0.3, w);
    g.footer.text("소  계", QRectF(col(kSite).x, 0.5, 40, kLine - 1));
    sums(g.footer, 0.5, SumReset::AfterPrint, QString());
    g.footer.text("누  계", QRectF(col(kSite).x, 0.5 + kLine, 40, kLine - 1));
    sums(g.footer, 0.5 + kLine, SumReset::Never, QStringLiteral("_running"));

    ReportBand& sum = d.band(BandKind::Summary, 2 + 3 * kLine);
    sum.hline(0, 0.5, w);
    figureLine(sum, 1, "[관    수]", "kwan");
    figureLine(sum, 1 + kLine, "[민    수]", "sa");
    figureLine(sum, 1 + 2 * kLine, "[합  계]", "tot");
    d.addStandardPageFooter(true);
    return d;
}

// QVector::value returns 0 for a missing index, so a shorter vector prints zeros instead of
// failing. The order is m3, kum, vatkum, hap.
void setFigures(ReportLabels& l, const QString& prefix, const QVector<double>& f)
{
    l.setNumber(prefix + "m3", f.value(0), "%.2n");
    l.setNumber(prefix + "kum", f.value(1), "%.0n");
    l.setNumber(prefix + "vatkum", f.value(2), "%.0n");
    l.setNumber(prefix + "hap", f.value(3), "%.0n");
}

ReportJob build(const ReportParams& p)
{
    const int book = BookSearchPrint::book(p, SalesBook::BookCount);
    return salesPeriodJob(BookSearchPrint::criteria(p, true), book);
}

} // namespace

// Reads the period's rows and the class sums with the same criteria, then fills the summary
// labels. The totals are public works plus private works for each measure; for example, m3 of 10
// and 5 gives 15.
ReportJob salesPeriodJob(const BookSearch::Criteria& c, int bookMode)
{
    const BookSearch search(BookSearch::Kind::Sales, bookMode);
    const BookSearch::Query q = search.periodRows(c);
    const BookSearch::ClassSums s = search.classSums(c);
    ReportJob job = BookSearchPrint::periodJob(definition(), c);
    // The detail rows come straight from the search's SQL and bind values.
    job.table = ReportTable::query(q.sql, q.binds);
    QVector<double> total(4);
    for (int i = 0; i < 4; ++i)
        total[i] = s.publicWorks[i] + s.privateWorks[i];
    setFigures(job.labels, "kwan", s.publicWorks);
    setFigures(job.labels, "sa", s.privateWorks);
    setFigures(job.labels, "tot", total);
    return job;
}

VARER_REPORT(RegisteredReport{
    QStringLiteral("sales-period"), QStringLiteral("qr_mastilbo_f2"), QStringLiteral("기간별 판매 현황"),
    {{QStringLiteral("from"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("First day."), true},
     {QStringLiteral("to"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("Last day."), true},
     {QStringLiteral("book"), QStringLiteral("N"),
      QStringLiteral("Book: 0 sales (default), 1 tax, 2 cooperative, 3 purchases."), false}},
    build});
