/*
 * Turns command-line parameters into a BookSearch::Criteria and builds the shared parts of the
 * search prints. These parts are the option list, the listing table filled line by line from
 * BookSearch::run, the page header with title, period, product, approval box and column titles,
 * and the sales detail row. The detail row pairs each field with salesColumns() by position, so
 * the two lists must stay the same length and order. periodJob() wraps a finished definition with
 * the criteria's period.
 */
#include "reports/defs/BookSearchPrint.h"
#include "data/Session.h"
#include "reports/defs/PeriodPrint.h"
#include "reports/engine/ReportError.h"

namespace BookSearchPrint {

BookSearch::Criteria criteria(const ReportParams& p, bool withSpec)
{
    BookSearch::Criteria c;
    c.from = p.value(QStringLiteral("from"));
    c.to = p.value(QStringLiteral("to"));
    // Both days are required, and the order check compares strings, which matches calendar order
    // for the YYYY-MM-DD form the options ask for.
    if (c.from.isEmpty() || c.to.isEmpty())
        throw ReportError(QStringLiteral("기간(--from, --to)을 입력하시오."));
    if (c.from > c.to)
        throw ReportError(QStringLiteral("시작일자가 종료일자보다 늦습니다."));
    c.level = session().SessionLevel;
    // Defaults to period. The value spec counts only when withSpec is set; otherwise it falls
    // through to the error that lists the allowed values.
    const QString by = p.value(QStringLiteral("by"), QStringLiteral("period"));
    if (by == QLatin1String("period"))
        c.order = BookSearch::Order::Period;
    else if (by == QLatin1String("customer"))
        c.order = BookSearch::Order::Customer;
    else if (by == QLatin1String("spec") && withSpec)
        c.order = BookSearch::Order::Spec;
    else
        throw ReportError(withSpec ? QStringLiteral("--by: period, customer 또는 spec")
                                   : QStringLiteral("--by: period 또는 customer"));
    if (p.has(QStringLiteral("range"))) {
        const QString range = p.value(QStringLiteral("range"));
        // The range splits at the first dash and each side at its colon, so "A01:002-A05:" gives
        // customers A01 to A05, from site 002, with the to-site empty. A range in period order is
        // refused.
        const int dash = range.indexOf(QLatin1Char('-'));
        if (dash < 0 || c.order == BookSearch::Order::Period)
            throw ReportError(QStringLiteral("--range: 거래처별은 G:C-G:C, 규격별은 S-S"));
        const QString lo = range.left(dash), hi = range.mid(dash + 1);
        c.range.on = true;
        if (c.order == BookSearch::Order::Spec) {
            c.range.fromSpec = lo;
            c.range.toSpec = hi;
        } else {
            c.range.fromCustomer = lo.section(QLatin1Char(':'), 0, 0);
            c.range.fromSite = lo.section(QLatin1Char(':'), 1, 1);
            c.range.toCustomer = hi.section(QLatin1Char(':'), 0, 0);
            c.range.toSite = hi.section(QLatin1Char(':'), 1, 1);
        }
    }
    return c;
}

int book(const ReportParams& p, int books)
{
    bool ok = true;
    // A missing --book means 0, and text that is not a number fails toInt. With books = 2 only 0
    // and 1 pass, and the message reads "0 … 1".
    const int b = p.value(QStringLiteral("book"), QStringLiteral("0")).toInt(&ok);
    if (!ok || b < 0 || b >= books)
        throw ReportError(QStringLiteral("--book: 0 … %1").arg(books - 1));
    return b;
}

QList<ReportOption> options(bool withSpec, const QString& books)
{
    // Only from and to carry true, the two values criteria() refuses to do without. The books text
    // becomes the help of --book.
    return {{QStringLiteral("from"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("First day."), true},
            {QStringLiteral("to"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("Last day."), true},
            {QStringLiteral("by"), withSpec ? QStringLiteral("period|customer|spec") : QStringLiteral("period|customer"),
             QStringLiteral("Order of the listing (default period)."), false},
            {QStringLiteral("range"), withSpec ? QStringLiteral("G:C-G:C|S-S") : QStringLiteral("G:C-G:C"),
             QStringLiteral("Customer:site range (by customer) or spec range (by spec); a side may be empty."),
             false},
            {QStringLiteral("book"), QStringLiteral("N"), books, false}};
}

ReportTable listing(const BookSearch& search, const BookSearch::Criteria& c)
{
    ReportTable t(search.columns());
    // Rows land in the table in the order run() delivers them.
    search.run(c, [&](const QVariantList& line) { t.append(line); });
    return t;
}

void header(ReportDefinition& d, const QString& title, const QString& periodText, bool approvalEveryPage,
            const QList<Column>& cols, bool withJapum)
{
    const double w = d.contentWidth();
    ReportBand& head = d.band(BandKind::PageHeader, 40);
    // With no title the header prints the label `title`, so the caption is filled per job;
    // otherwise the given text is fixed.
    if (title.isEmpty())
        head.label(QStringLiteral("title"), QRectF(0, 0, w, 10)).withFont(18, true).centre();
    else
        head.text(title, QRectF(0, 0, w, 10)).withFont(18, true).centre();
    head.approvalBox(QRectF(w - 80, 0, 80, 24), approvalEveryPage);
    double y = 20;
    // The product line takes y 20 and pushes the period line to 26; without it the period sits at
    // 20.
    if (withJapum) {
        PeriodPrint::japumLine(head, y, QStringLiteral("품      명 : "));
        y += 6;
    }
    PeriodPrint::periodLine(head, y, periodText);
    head.hline(0, 32.5, w);
    // Columns with an empty title get no caption, such as the four unnamed sales columns, but
    // their place between the rules at 32.5 and 39.5 stays.
    for (const Column& c : cols)
        if (!c.title.isEmpty())
            head.text(c.title, QRectF(c.x, 33.5, c.w, 5)).centre();
    head.hline(0, 39.5, w);
}

const QList<Column>& salesColumns()
{
    // Built once; the last column ends at 249 + 28 = 277 in the band's units.
    static const QList<Column> cols = {
        {0, 11, "일자"},     {12, 36, "거래처"}, {49, 44, "현    장"}, {94, 10, ""},      {105, 14, ""},
        {120, 22, "규   격"}, {143, 17, "판 매 량"}, {161, 15, "단가"}, {177, 4, ""},       {182, 22, "금액"},
        {205, 19, "세액"},   {225, 23, "합계"},   {249, 28, "비 고"}};
    return cols;
}

void salesDetail(ReportDefinition& d, const QString& dayColumn, const QString& priceColumn)
{
    // Column, caption and mask, in the order of salesColumns().
    const QList<std::tuple<QString, QString, QString>> fields = {
        {dayColumn, "일자", ""},   {"grcd_name", "거래처", ""}, {"code_name", "현장", ""},
        {"remi_code", "코드", ""}, {"kind", "종류", ""},        {"standard", "규격", ""},
        {"m3", "수량", "#,##0.00"}, {priceColumn, "단가", "#,##0"}, {"vat", "구분", ""},
        {"kum", "금액", "#,##0"},  {"vatkum", "세액", "#,##0"}, {"hap", "합계", "#,##0"},
        {"memo", "비고", ""}};
    ReportBand& row = d.band(BandKind::Detail, 5);
    // The i-th field takes the x and width of the i-th entry of salesColumns(), in a 4-high cell
    // inside the 5-high row.
    for (int i = 0; i < fields.size(); ++i) {
        const auto& [column, caption, mask] = fields[i];
        const Column& c = salesColumns()[i];
        ReportElement& e = row.field(column, QRectF(c.x, 0.5, c.w, 4), mask).withCaption(caption);
        // Only masked, numeric fields are right-aligned.
        if (!mask.isEmpty())
            e.right();
    }
}

ReportJob periodJob(ReportDefinition def, const BookSearch::Criteria& c)
{
    return PeriodPrint::job(std::move(def), {c.from, c.to});
}

} // namespace BookSearchPrint
