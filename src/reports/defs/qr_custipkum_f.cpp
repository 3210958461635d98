// Customer deposit print (거래처별 입금 현황): the deposit search's listing,
// subtotal lines shaded grey. Its 입금액 is cash, notes, other, discount and
// transfer (cost1 … cost5), without lee.
#include "reports/defs/qr_custipkum_f.h"
#include "books/DepositBook.h"
#include "reports/defs/BookSearchPrint.h"
#include "reports/engine/ReportRegistry.h"

namespace {

using Col = BookSearchPrint::Column;
// Each column has an x, a width in millimetres and a caption. BookSearchPrint::header draws the
// captions from this list.
const Col kIlja{0, 11, "일자"}, kCustomer{12, 36, "거래처"}, kSite{49, 42, "현    장"}, kCash{92, 22, "현금"},
    kNote{115, 22, "어음"}, kDiscount{138, 18, "할인"}, kTotal{157, 24, "입금액"}, kNumber{182, 24, "어음번호"},
    kBank{207, 20, "은행명"}, kDue{228, 19, "만기일자"}, kMemo{248, 29, "메모"};
const double kLine = 5;

QRectF at(const Col& c) { return QRectF(c.x, 0.5, c.w, kLine - 1); }

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_custipkum_f");
    d.title = QStringLiteral("거래처별 입금 현황");
    d.landscape = true;
    d.spreadsheetFilter = true;
    BookSearchPrint::header(d, QString(), QStringLiteral("기      간 :"), true,
                            {kIlja, kCustomer, kSite, kCash, kNote, kDiscount, kTotal, kNumber, kBank, kDue, kMemo});

    ReportBand& row = d.band(BandKind::Detail, kLine);
    // A row is shaded grey when BookSearch::isSubtotal accepts its code_name.
    row.shade(QColor(200, 200, 200), [](const ReportRow& r) { return BookSearch::isSubtotal(r.text("code_name")); });
    row.field("ilja", at(kIlja)).withCaption("일자");
    row.field("grcd_name", at(kCustomer)).withCaption("거래처");
    row.field("code_name", at(kSite)).withCaption("현장");
    // Only cash, notes and discount get their own columns (cost1, cost2, cost4). cost3 and cost5
    // appear only inside ipkum.
    row.field("cost1", at(kCash), "#,##0").withCaption("현금").right();
    row.field("cost2", at(kNote), "#,##0").withCaption("어음").right();
    row.field("cost4", at(kDiscount), "#,##0").withCaption("할인").right();
    row.field("ipkum", at(kTotal), "#,##0").withCaption("입금액").right();
    row.field("card_num", at(kNumber)).withCaption("어음번호");
    row.field("bank", at(kBank)).withCaption("은행명");
    row.field("last_date", at(kDue)).withCaption("만기일자");
    row.field("memo", at(kMemo)).withCaption("메모");
    d.addStandardPageFooter(true);
    return d;
}

ReportJob build(const ReportParams& p)
{
    // The book number is read with BookSearchPrint::book, bounded by DepositBook::BookCount.
    const int book = BookSearchPrint::book(p, DepositBook::BookCount);
    return depositSearchJob(BookSearchPrint::criteria(p, false), book);
}

} // namespace

ReportJob depositSearchJob(const BookSearch::Criteria& c, int bookMode)
{
    const BookSearch search(BookSearch::Kind::Deposits, bookMode);
    QStringList columns = search.columns();
    // ipkum is summed from the five columns starting at cost1, so the search's cost1 to cost5 are
    // expected to be adjacent and in order.
    const int first = columns.indexOf("cost1");
    columns << "ipkum";
    ReportTable t(columns);
    search.run(c, [&](const QVariantList& line) {
        QVariantList v = line;
        double ipkum = 0;
        // For example, costs of 100, 0, 0, 20 and 30 give an ipkum of 150.
        for (int i = first; i < first + 5; ++i)
            ipkum += v[i].toDouble();
        v << ipkum;
        t.append(v);
    });
    // periodJob builds the job from the definition and the criteria, and its table is then
    // replaced by the one built here.
    ReportJob job = BookSearchPrint::periodJob(definition(), c);
    job.table = t;
    // The header title depends on the order: customer order prints the customer title, and any
    // other order prints the period title.
    job.labels.set("title", c.order == BookSearch::Order::Customer ? QStringLiteral("[거래처별 입금 현황]")
                                                                   : QStringLiteral("[기간별 입금 현황]"));
    return job;
}

// This registers the print as "deposit-search", with BookSearchPrint's search options and a book
// option.
VARER_REPORT(RegisteredReport{QStringLiteral("deposit-search"), QStringLiteral("qr_custipkum_f"),
                              QStringLiteral("거래처별 입금 현황 (조회)"),
                              BookSearchPrint::options(false, QStringLiteral("Book: 0 deposits (default), 1 tax.")),
                              build});
