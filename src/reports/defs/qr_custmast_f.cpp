// Customer/spec sales print (거래처별·규격별 판매 현황): the sales search's
// listing, subtotal lines shaded grey.
#include "reports/defs/qr_custmast_f.h"
#include "books/SalesBook.h"
#include "reports/defs/BookSearchPrint.h"
#include "reports/engine/ReportRegistry.h"

namespace {

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_custmast_f");
    d.title = QStringLiteral("판매 현황");
    d.landscape = true;
    d.spreadsheetFilter = true;
    BookSearchPrint::header(d, QString(), QStringLiteral("판매기간 : "), true, BookSearchPrint::salesColumns());
    BookSearchPrint::salesDetail(d, "ilja", "cost");
    // The shade predicate runs for each detail row, so only rows whose code_name
    // BookSearch::isSubtotal accepts print on the grey (200, 200, 200) background, and ordinary
    // lines stay plain.
    d.band(BandKind::Detail, 5).shade(QColor(200, 200, 200), [](const ReportRow& r) {
        return BookSearch::isSubtotal(r.text("code_name"));
    });
    d.addStandardPageFooter(true);
    return d;
}

ReportJob build(const ReportParams& p)
{
    // The book index is read from the parameters with SalesBook::BookCount passed along, and it
    // reaches salesSearchJob as its bookMode.
    const int book = BookSearchPrint::book(p, SalesBook::BookCount);
    return salesSearchJob(BookSearchPrint::criteria(p, true), book);
}

} // namespace

ReportJob salesSearchJob(const BookSearch::Criteria& c, int bookMode)
{
    ReportJob job = BookSearchPrint::periodJob(definition(), c);
    job.table = BookSearchPrint::listing(BookSearch(BookSearch::Kind::Sales, bookMode), c);
    // The heading follows the listing's order: Customer and Spec each get their own title, and any
    // other order falls back to the by-period title.
    job.labels.set("title", c.order == BookSearch::Order::Customer ? QStringLiteral("[거래처별 판매 현황]")
                            : c.order == BookSearch::Order::Spec   ? QStringLiteral("[규격별 판매 현황]")
                                                                   : QStringLiteral("[기간별 판매 현황]"));
    return job;
}

VARER_REPORT(RegisteredReport{
    QStringLiteral("sales-search"), QStringLiteral("qr_custmast_f"), QStringLiteral("판매 현황 (조회)"),
    BookSearchPrint::options(true, QStringLiteral("Book: 0 sales (default), 1 tax, 2 cooperative, 3 purchases.")),
    build});
