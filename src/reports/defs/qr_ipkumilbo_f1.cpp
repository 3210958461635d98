// Period deposit print (일자별 입금 현황): the book's deposits by day, the
// day's and the running sums under every day, and the public-works (관수)
// and private (민수) totals of the period.
#include "books/DepositBook.h"
#include "reports/defs/BookSearchPrint.h"
#include "reports/defs/qr_custipkum_f.h"
#include "reports/engine/ReportRegistry.h"

namespace {

using Col = BookSearchPrint::Column;
// The header receives this same column list, so the titles sit over the row fields below.
const Col kIlja{0, 11, "일자"}, kCustomer{12, 33, "거래처"}, kSite{46, 36, "현 장"}, kCash{83, 21, "현금"},
    kNote{105, 21, "어음"}, kDiscount{127, 17, "할인"}, kTotal{145, 22, "입금액"}, kNumber{168, 22, "어음번호"},
    kBank{191, 18, "은행명"}, kDue{210, 18, "만기일자"}, kMemo{229, 31, "메모"}, kMan{261, 16, "담당자"};
const double kLine = 5;

// A column's rectangle at height y, 1 mm shorter than the line, 0.5 mm down by default.
QRectF at(const Col& c, double y = 0.5) { return QRectF(c.x, y, c.w, kLine - 1); }

// Per-row value for the deposit total sum, read from the row's ipkum number.
double ipkum(const ReportRow& r) { return r.number("ipkum"); }

// Adds four sums under cash, bills, discount and total. Each is named column plus suffix, for
// example "hyun" for the day line and "hyun_running" for the running line.
void sums(ReportBand& b, double y, SumReset reset, const QString& figure)
{
    const auto one = [&](const char* column, const Col& c) -> ReportElement& {
        ReportElement& e = b.sum(column, at(c, y), "#,##0", reset).right();
        e.figure = QString::fromLatin1(column) + figure;
        return e;
    };
    one("hyun", kCash);
    one("au", kNote);
    one("hal", kDiscount);
    one("ipkum", kTotal).value = ipkum;
}

void figureLine(ReportBand& b, double y, const QString& title, const QString& cash, const QString& note,
                const QString& discount, const QString& total)
{
    b.text(title, QRectF(kSite.x, y, 36, kLine - 1));
    b.label(cash, at(kCash, y)).right();
    b.label(note, at(kNote, y)).right();
    b.label(discount, at(kDiscount, y)).right();
    b.label(total, at(kTotal, y)).right();
}

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_ipkumilbo_f1");
    d.title = QStringLiteral("일자별 입금 현황");
    d.landscape = true;
    const double w = d.contentWidth();
    BookSearchPrint::header(d, QStringLiteral("[일자별 입금 현황]"), QStringLiteral("기      간 :"), false,
                            {kIlja, kCustomer, kSite, kCash, kNote, kDiscount, kTotal, kNumber, kBank, kDue, kMemo,
                             kMan});

    ReportBand& row = d.band(BandKind::Detail, kLine);
    row.field("md", at(kIlja)).withCaption("일자");
    row.field("grcd_name", at(kCustomer)).withCaption("거래처");
    row.field("code_name", at(kSite)).withCaption("현장");
    row.field("hyun", at(kCash), "#,##0").withCaption("현금").right();
    row.field("au", at(kNote), "#,##0").withCaption("어음").right();
    row.field("hal", at(kDiscount), "#,##0").withCaption("할인").right();
    row.field("ipkum", at(kTotal), "#,##0").withCaption("입금액").right();
    row.field("card_num", at(kNumber)).withCaption("어음번호");
    row.field("bank", at(kBank)).withCaption("은행명");
    row.field("last_date", at(kDue)).withCaption("만기일자");
    row.field("memo", at(kMemo)).withCaption("메모");
    row.field("man_name", at(kMan)).withCaption("담당자");

    // Groups by day. The subtotal resets after printing, so each day starts at zero. The running
    // line never resets, so it accumulates over the whole period.
    ReportGroup& g = d.group("ilja", 0, 2 * kLine + 1);
    g.footer.hline(0, 0.3, w);
    g.footer.text("[소  계]", QRectF(kSite.x, 0.5, 36, kLine - 1));
    sums(g.footer, 0.5, SumReset::AfterPrint, QString());
    g.footer.text("[누  계]", QRectF(kSite.x, 0.5 + kLine, 36, kLine - 1));
    sums(g.footer, 0.5 + kLine, SumReset::Never, QStringLiteral("_running"));

    // Three summary lines at 1, 6 and 11 mm; build fills their labels.
    ReportBand& sum = d.band(BandKind::Summary, 2 + 3 * kLine);
    sum.hline(0, 0.5, w);
    figureLine(sum, 1, "[관  수]", "kcost1", "kcost2", "kcost4", "khap");
    figureLine(sum, 1 + kLine, "[민  수]", "scost1", "scost2", "scost4", "shap");
    figureLine(sum, 1 + 2 * kLine, "[합  계]", "tot_cost1", "tot_cost2", "tot_cost4", "tot_hap");
    d.addStandardPageFooter(true);
    return d;
}

// hyun, au, gi, hal, dea, lee → cash, notes, discount, total without lee.
struct Figures {
    double cash, note, discount, total;
};
// Indices follow the existing comment. The total adds entries 0 to 4 and leaves out entry 5.
// QVector::value gives 0 past the end, so a short vector yields zeros. For example, {100, 50, 0,
// 10, 0, 7} gives cash 100, bills 50, discount 10 and total 160.
Figures figures(const QVector<double>& s)
{
    return {s.value(0), s.value(1), s.value(3), s.value(0) + s.value(1) + s.value(2) + s.value(3) + s.value(4)};
}
void setFigures(ReportLabels& l, const QString& cash, const QString& note, const QString& discount,
                const QString& total, const Figures& f)
{
    // "%.0n" prints each figure with grouping and no decimals.
    l.setNumber(cash, f.cash, "%.0n");
    l.setNumber(note, f.note, "%.0n");
    l.setNumber(discount, f.discount, "%.0n");
    l.setNumber(total, f.total, "%.0n");
}

ReportJob build(const ReportParams& p)
{
    // The book number from the parameters, checked against DepositBook::BookCount.
    const int book = BookSearchPrint::book(p, DepositBook::BookCount);
    return depositPeriodJob(BookSearchPrint::criteria(p, false), book);
}

} // namespace

// The row query and the class sums come from the same criteria and book, so the totals cover the
// same rows as the printed days.
ReportJob depositPeriodJob(const BookSearch::Criteria& c, int bookMode)
{
    const BookSearch search(BookSearch::Kind::Deposits, bookMode);
    const BookSearch::Query q = search.periodRows(c);
    const BookSearch::ClassSums s = search.classSums(c);
    ReportJob job = BookSearchPrint::periodJob(definition(), c);
    job.table = ReportTable::query(q.sql, q.binds);
    const Figures k = figures(s.publicWorks), p = figures(s.privateWorks);
    setFigures(job.labels, "kcost1", "kcost2", "kcost4", "khap", k);
    setFigures(job.labels, "scost1", "scost2", "scost4", "shap", p);
    // The total line adds the public and private figures field by field.
    setFigures(job.labels, "tot_cost1", "tot_cost2", "tot_cost4", "tot_hap",
               {k.cash + p.cash, k.note + p.note, k.discount + p.discount, k.total + p.total});
    return job;
}

// from and to are required; book is optional.
VARER_REPORT(RegisteredReport{
    QStringLiteral("deposit-period"), QStringLiteral("qr_ipkumilbo_f1"), QStringLiteral("일자별 입금 현황"),
    {{QStringLiteral("from"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("First day."), true},
     {QStringLiteral("to"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("Last day."), true},
     {QStringLiteral("book"), QStringLiteral("N"), QStringLiteral("Book: 0 deposits (default), 1 tax."), false}},
    build});
