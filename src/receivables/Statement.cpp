/*
 * Builds transaction statements by reading a holder's sales and deposits as two date-ordered
 * result sets. merge interleaves them day by day and keeps a running receivable that starts from
 * the carried balance. build does this for one holder and ofInvoice for the rows an invoice
 * covers, without balances. statementsOfAll reads the period once for all holders, splits the row
 * indexes by holder key and hands each Data to the sink. specSummary then groups a finished
 * statement's sale lines by spec and price.
 */
#include "receivables/Statement.h"
#include "data/Routines.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "masters/Company.h"
#include "receivables/Books.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <stdexcept>

namespace Statement {

namespace {

// The site code that stands for an integrated customer as a whole, both in requests and in holder
// keys.
const QString kIntegratedSite = QStringLiteral("000");

struct Kind {
    const char* column;
    const char* text;
};
// Deposit columns and their line texts; the array order is the order of the lines that one deposit
// row gives.
const Kind kDepositKinds[] = {{"hyun", "현 금"}, {"au", "어 음"}, {"gi", "기 타"}, {"hal", "할 인"}, {"dea", "대 체"}};

// saleLine reads exactly these names; statementsOfAll prefixes grcd and misu to them.
const char* const kSaleColumns = "ilja, code, code_name, kind, standard, m3, danga, kum, vatkum, hap";
const char* const kDepositColumns = "ilja, code, code_name, hyun, au, gi, hal, dea";

// Book 2 reads jo_mast; books 0 and 1 take their sales table from ReceivableBook.
QString salesTable(int book)
{
    return book == 2 ? QStringLiteral("jo_mast") : ReceivableBook::of(book).sales;
}

// Both the length and the parse are checked: "2024-2-3" fails the length and "2024-02-30" fails
// the calendar. In this fixed format text order equals date order, so the comparison here and the
// queries compare dates as strings.
void checkPeriod(const QString& from, const QString& to)
{
    for (const QString& d : {from, to})
        if (d.size() != 10 || !QDate::fromString(d, QStringLiteral("yyyy-MM-dd")).isValid())
            throw std::invalid_argument(("not a date YYYY-MM-DD: " + d).toStdString());
    if (to < from)
        throw std::invalid_argument("the period ends before it starts");
}

// misu is left for merge, which knows the running receivable.
Line saleLine(const Rows& r, int i)
{
    Line l;
    l.ilja = r.text(i, "ilja");
    l.product = r.text(i, "kind");
    l.standard = r.text(i, "standard");
    l.site = r.text(i, "code_name");
    l.siteCode = r.text(i, "code");
    l.m3 = r.number(i, "m3");
    l.danga = r.number(i, "danga");
    l.kum = r.number(i, "kum");
    l.vatkum = r.number(i, "vatkum");
    l.amount = r.number(i, "hap");
    return l;
}

// Merges a holder's sales and deposits (row indexes into the two results,
// each in date order) into its lines, carrying the receivable along.
void merge(Data& d, const Rows& sales, const QList<int>& saleRows, const Rows& deposits, const QList<int>& depositRows)
{
    // The running receivable is summed in long double and rounded to double only for each line.
    long double running = d.carried;
    int s = 0, p = 0;
    while (s < saleRows.size() || p < depositRows.size()) {
        // The day to emit is the earlier head of the two streams, or the only head left. String
        // min works because the dates are YYYY-MM-DD.
        const QString day = s >= saleRows.size()    ? deposits.text(depositRows[p], "ilja")
                            : p >= depositRows.size() ? sales.text(saleRows[s], "ilja")
                                                    : std::min(sales.text(saleRows[s], "ilja"),
                                                               deposits.text(depositRows[p], "ilja"));
        // On one day all sales come before the deposits. With 100 carried, a sale of 50 and a
        // deposit of 30 on the same day give misu 150, then 120. Each pass consumes at least one
        // row, so the loop ends.
        for (; s < saleRows.size() && sales.text(saleRows[s], "ilja") == day; ++s) {
            Line l = saleLine(sales, saleRows[s]);
            running += l.amount;
            l.misu = double(running);
            d.sales += l.amount;
            d.m3 += l.m3;
            d.kum += l.kum;
            d.vatkum += l.vatkum;
            ++d.saleLines;
            d.lines << l;
        }
        for (; p < depositRows.size() && deposits.text(depositRows[p], "ilja") == day; ++p) {
            const int i = depositRows[p];
            for (const Kind& k : kDepositKinds) {
                const double amount = deposits.number(i, QLatin1String(k.column));
                // Zero kinds give no line, so a deposit row whose kinds are all 0 adds nothing.
                if (amount == 0)
                    continue;
                Line l;
                l.deposit = true;
                l.ilja = day;
                l.product = QString::fromUtf8(k.text);
                l.site = deposits.text(i, "code_name");
                l.siteCode = deposits.text(i, "code");
                l.amount = amount;
                running -= amount;
                l.misu = double(running);
                d.deposits += amount;
                d.lines << l;
            }
        }
    }
}

// Every row index in order, for reads that hold a single holder.
QList<int> allRows(const Rows& r)
{
    QList<int> out;
    out.reserve(r.size());
    for (int i = 0; i < r.size(); ++i)
        out << i;
    return out;
}

// An index out of range, such as -1 for a customer that was not read, gives an empty buyer. The
// two address parts are joined without a separator.
Party buyerOf(const Rows& r, int i)
{
    if (i < 0 || i >= r.size())
        return {};
    return {r.text(i, "saupja"), r.text(i, "name"), r.text(i, "daepyo"),
            r.text(i, "address1") + r.text(i, "address2"), r.text(i, "uptae"), r.text(i, "jongmok")};
}

// Only the pair of level P and customer class T is withheld; an empty class never is.
bool guardedFor(const QString& level, const QString& kawnSa)
{
    return level == LevelP && kawnSa == QLatin1String("T");
}

const char* const kCustomerColumns = "grcd, saupja, name, kawn_sa, daepyo, address1, address2, uptae, jongmok";

} // namespace

Party supplier()
{
    const Company::Place p = Company::read();
    return {p.saupja, p.name, p.daepyo, p.address, p.uptae, p.jongmok};
}

Data build(const Request& r)
{
    // Both bounds empty means the whole history, while a single empty bound fails checkPeriod's
    // length check. For the history, from is empty and to is "9999-12-31", so the text range takes
    // every date.
    const bool history = r.from.isEmpty() && r.to.isEmpty();
    if (!history)
        checkPeriod(r.from, r.to);
    const QString from = history ? QString() : r.from;
    const QString to = history ? QStringLiteral("9999-12-31") : r.to;
    Data d;
    d.grcd = r.grcd;
    d.code = r.code;
    d.supplier = supplier();
    const Rows customer = Sql::select(
        QStringLiteral("select %1 from customer where grcd = ?").arg(QLatin1String(kCustomerColumns)), {r.grcd});
    d.buyer = buyerOf(customer, 0);
    d.customerName = customer.text(0, "name");
    d.kawnSa = customer.text(0, "kawn_sa");
    d.siteName = Sql::select(QStringLiteral("select name from r_hyunjang where grcd = ? and code = ?"), {r.grcd, r.code})
                     .text(0, "name");
    // A guarded statement returns before any sale or deposit is read, with the header blocks
    // filled and no figures.
    d.guarded = guardedFor(r.level, d.kawnSa);
    if (d.guarded)
        return d;

    const bool whole = r.code == kIntegratedSite;
    const QString table = salesTable(r.book);
    // For "000" the sales are the customer's rows marked misu 'G' across its sites, while the
    // deposits below are still the ones booked under code "000".
    const QString site = whole ? QStringLiteral("grcd = ? and misu = 'G'") : QStringLiteral("grcd = ? and code = ?");
    const Sql::Binds holder = whole ? Sql::Binds{r.grcd} : Sql::Binds{r.grcd, r.code};
    const Rows sales = Sql::select(QStringLiteral("select %1 from %2 where %3 and ilja >= ? and ilja <= ?")
                                           .arg(QLatin1String(kSaleColumns), table, site)
                                       + SitePlan(table, true) + QStringLiteral(" order by ilja, code, standard, seq"),
                                   holder + Sql::Binds{from, to});
    Rows deposits;
    // Book 2 reads no deposits and no balance, so carried stays 0 and each misu is just the
    // running sum of sales.
    if (r.book != 2) {
        const QString t = ReceivableBook::of(r.book).deposits;
        deposits = Sql::select(QStringLiteral("select %1 from %2 where grcd = ? and code = ? and ilja >= ? and ilja <= ?")
                                       .arg(QLatin1String(kDepositColumns), t)
                                   + SitePlan(t, true) + QStringLiteral(" order by ilja, jun"),
                               {r.grcd, r.code, from, to});
        // For the whole history the carried receivable is the first r_misu row by date; for a
        // period it is the book's balance before the first day.
        d.carried = history ? Sql::select(QStringLiteral("select kum from r_misu where grcd = ? and code = ? order by ilja"),
                                          {r.grcd, r.code})
                                  .number(0, "kum")
                            : BalanceBeforeDay(r.grcd, r.code, r.from, r.book);
    }
    merge(d, sales, allRows(sales), deposits, allRows(deposits));
    // For a period the closing is the book's balance at the last day, not a sum of the lines. For
    // the history it is the last line's receivable, or the carried one when nothing moved.
    if (r.book == 2)
        d.closing = 0;
    else if (history)
        d.closing = d.lines.isEmpty() ? d.carried : d.lines.last().misu;
    else
        d.closing = BalanceAtDay(r.grcd, r.code, r.to, r.book);
    return d;
}

Data ofInvoice(const QString& table, const QString& taxIlja, const QString& taxSeq, const Party& buyer)
{
    // Any other table is refused with std::invalid_argument before its name goes into the query.
    if (table != QLatin1String("tax_mast") && table != QLatin1String("jo_mast"))
        throw std::invalid_argument("invoices cover the rows of tax_mast or jo_mast");
    Data d;
    d.supplier = supplier();
    d.buyer = buyer;
    const Rows sales = Sql::select(QStringLiteral("select %1 from %2 where tax_ilja = ? and tax_seq = ?"
                                                  " order by ilja, code, standard, seq")
                                       .arg(QLatin1String(kSaleColumns), table),
                                   {taxIlja, taxSeq});
    // There are no deposits and nothing is carried, so each line's misu is the sum of the
    // invoice's sales up to that line.
    merge(d, sales, allRows(sales), Rows(), {});
    d.closing = 0;
    return d;
}

QList<SpecSum> specSummary(const Data& d)
{
    // Keyed by standard and exact unit price, so the QMap's values come out sorted by standard,
    // then by price; deposit lines are skipped.
    QMap<QPair<QString, double>, SpecSum> by;
    for (const Line& l : d.lines) {
        if (l.deposit)
            continue;
        SpecSum& s = by[{l.standard, l.danga}];
        s.standard = l.standard;
        s.danga = l.danga;
        s.m3 += l.m3;
        s.kum += l.kum;
        s.vatkum += l.vatkum;
        s.hap += l.amount;
    }
    return by.values();
}

int statementsOfAll(const QString& from, const QString& to, int book, const HolderFilter& filter, bool onlyActive,
                    const std::function<void(const Data&)>& sink)
{
    checkPeriod(from, to);
    // Book 2 has no deposits and no balances, so it is refused.
    if (book == 2)
        throw std::invalid_argument("the statements of every holder read the sales or the tax book");
    const ReceivableBook t = ReceivableBook::of(book);
    // The balances before the first day decide which holders are visited; the balances at the last
    // day give each holder's closing.
    const QList<HolderBalanceRow> before = HolderBalances(Cutoff::BeforeDay, from, book, filter);
    const QList<HolderBalanceRow> after = HolderBalances(Cutoff::AtDay, to, book, filter);

    Sql::Binds binds{from, to};
    // The filter's condition and binds follow the date binds, and the same text narrows both
    // period reads.
    const QString range = HolderRange(filter, binds);
    // The period's movements of every holder: one read per book table,
    // through the primary key's date range, then split by holder.
    const Rows sales = Sql::select(QStringLiteral("select grcd, misu, %1 from %2 where ilja >= ? and ilja <= ?")
                                           .arg(QLatin1String(kSaleColumns), t.sales)
                                       + range + QStringLiteral(" order by ilja, code, standard, seq"),
                                   binds);
    const Rows deposits = Sql::select(QStringLiteral("select grcd, %1 from %2 where ilja >= ? and ilja <= ?")
                                              .arg(QLatin1String(kDepositColumns), t.deposits)
                                          + range + QStringLiteral(" order by ilja, jun"),
                                      binds);
    QHash<QString, QList<int>> salesOf, depositsOf;
    for (int i = 0; i < sales.size(); ++i) {
        const QString grcd = sales.text(i, "grcd");
        const QString code = sales.text(i, "code");
        // A sale under a real site goes to that site's holder, and a sale marked misu 'G' also
        // goes to the customer's "000" holder, so it can appear in two statements. A sale booked
        // under "000" itself reaches only the "000" holder, and only when it is marked 'G'.
        if (code != kIntegratedSite)
            salesOf[HolderKey(grcd, code)] << i;
        if (sales.text(i, "misu") == QLatin1String("G"))
            salesOf[HolderKey(grcd, kIntegratedSite)] << i;
    }
    // Deposits go to the holder of their own code, "000" included.
    for (int i = 0; i < deposits.size(); ++i)
        depositsOf[HolderKey(deposits.text(i, "grcd"), deposits.text(i, "code"))] << i;

    // A holder missing from the closing balances falls back to its balance before the period.
    QHash<QString, double> closing;
    for (const HolderBalanceRow& h : after)
        closing.insert(HolderKey(h.grcd, h.code), h.balance);
    Sql::Binds customerBinds;
    const QString customersWanted = HolderRange(filter, customerBinds);
    // "1 = 1" lets the filter's conditions follow here just as they follow the date range.
    const Rows customers =
        Sql::select(QStringLiteral("select %1 from customer where 1 = 1").arg(QLatin1String(kCustomerColumns))
                        + customersWanted,
                    customerBinds);
    QHash<QString, int> customerRow;
    for (int i = 0; i < customers.size(); ++i)
        customerRow.insert(customers.text(i, "grcd"), i);
    const Party us = supplier();

    int made = 0;
    // Only holders with a balance row before the period are visited, in the order HolderBalances
    // returns them.
    for (const HolderBalanceRow& h : before) {
        const QString key = HolderKey(h.grcd, h.code);
        const QList<int> s = salesOf.value(key);
        const QList<int> p = depositsOf.value(key);
        const double end = closing.value(key, h.balance);
        const bool movement = !s.isEmpty() || !p.isEmpty();
        // With onlyActive a holder needs a sale or deposit in the period. Otherwise it is dropped
        // only when it has no movement and both balances are 0.
        if (onlyActive ? !movement : (!movement && h.balance == 0 && end == 0))
            continue;
        Data d;
        d.grcd = h.grcd;
        d.code = h.code;
        d.siteName = h.codeName;
        d.supplier = us;
        // A customer the filtered read did not return gives -1. That means an empty buyer, the
        // balance row's name and an empty class, which is never guarded.
        const int c = customerRow.value(h.grcd, -1);
        d.buyer = buyerOf(customers, c);
        d.customerName = c >= 0 ? customers.text(c, "name") : h.grcdName;
        d.kawnSa = c >= 0 ? customers.text(c, "kawn_sa") : QString();
        d.guarded = guardedFor(filter.level, d.kawnSa);
        // Guarded holders are neither handed to the sink nor counted.
        if (d.guarded)
            continue;
        d.carried = h.balance;
        merge(d, sales, s, deposits, p);
        // The closing is the book's balance at the last day. It is set after merge, so it is not
        // the sum of the lines.
        d.closing = end;
        sink(d);
        ++made;
    }
    return made;
}

} // namespace Statement
