/*
 * Reads and edits a site's contract series in r_hyun_order and derives its shipped, amount and
 * unshipped figures from the sales rows in r_mast. Both detail and summary start from
 * contractRows, which attaches to each stored row the quantity shipped in its validity. detail
 * then runs computeSeries over the rows in demand1 order, while summary groups them per (standard,
 * kind) and folds each group with summarize. The writers keep each spec's rows contiguous: addRow
 * closes the row before the new one on the day before it, and deleteRow hands the deleted row's
 * end to the row before it.
 */
#include "masters/SiteContracts.h"
#include "data/Session.h"

#include <QDate>

namespace SiteContracts {

namespace {

// The one day format, shared by isDay, dayBefore and so by every date the writers store.
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

// Copies the stored columns of result row i into a Line; the computed figures (chul, hap, chulkum,
// michul) stay zero for the caller to fill.
Line lineOf(const Rows& r, int i)
{
    Line l;
    l.standard = r.text(i, "standard");
    l.kind = r.text(i, "kind");
    l.orderNum = r.text(i, "order_num");
    l.demand1 = r.text(i, "demand1");
    l.demand2 = r.text(i, "demand2");
    l.amount = r.number(i, "amount");
    l.cost = r.number(i, "cost");
    l.delivery = r.text(i, "delivery");
    l.memo = r.text(i, "memo");
    return l;
}

// Checks in a fixed order, so a row with no spec and a malformed date reports Incomplete, not
// BadDate. The delivery date may be empty, but if it is given it must be a full day.
Result checkRow(const Line& row)
{
    if (row.standard.trimmed().isEmpty() || row.demand1.isEmpty())
        return Result::Incomplete;
    if (!isDay(row.demand1) || (!row.delivery.isEmpty() && !isDay(row.delivery)))
        return Result::BadDate;
    return Result::Saved;
}

} // namespace

// The length check rejects any text that parses as a date but is not exactly ten characters long.
bool isDay(const QString& text)
{
    return text.size() == 10 && QDate::fromString(text, kDayFormat).isValid();
}

// Validates the text the same way as isDay before stepping back. addDays handles month and year
// boundaries.
QString dayBefore(const QString& day)
{
    const QDate d = QDate::fromString(day, kDayFormat);
    return d.isValid() && day.size() == 10 ? d.addDays(-1).toString(kDayFormat) : QString();
}

// Both bounds are inclusive. With an empty `from` the lower bound is dropped, so every shipment up
// to `to` counts. The extra placeholder is appended in the same order as its bind.
double shipped(const QString& grcd, const QString& code, const QString& standard, const QString& from,
               const QString& to)
{
    QString sql = QStringLiteral("select sum(m3) from r_mast where grcd = ? and code = ? and standard = ? and ilja <= ?");
    Sql::Binds binds{grcd, code, standard, to};
    if (!from.isEmpty()) {
        sql += QStringLiteral(" and ilja >= ?");
        binds << from;
    }
    return Sql::scalar(sql, binds).toDouble();
}

// Only KS rows count. Among several prices dated on the same latest day, the lowest remi_code wins
// because of the secondary order.
std::optional<double> publicPrice(const QString& standard, const QString& day)
{
    const Rows r = Sql::select(QStringLiteral("select first 1 kwan_danga from r_size where standard = ? and ilja <= ?"
                                              " and rul_ks = 'KS' order by ilja desc, remi_code"),
                               {standard, day});
    if (r.isEmpty())
        return std::nullopt;
    return r.number(0, "kwan_danga");
}

// Each row gets its own shipped() query over demand1..demand2. Rows come back in demand1 order,
// which computeSeries relies on.
QList<Line> contractRows(const QString& grcd, const QString& code, const QString& standard)
{
    const Rows r = Sql::select(QStringLiteral("select * from r_hyun_order where grcd = ? and code = ? and standard = ?"
                                              " order by demand1"),
                               {grcd, code, standard});
    QList<Line> rows;
    for (int i = 0; i < r.size(); ++i) {
        Line l = lineOf(r, i);
        // The first row counts what was shipped before the contract began too.
        l.chul = shipped(grcd, code, standard, i == 0 ? QString() : l.demand1, l.demand2);
        rows << l;
    }
    return rows;
}

// Worked example. Row 0 has amount 100, cost 50 and chul 30, giving hap 5000, chulkum 1500 and
// carried 70. Row 1 has amount 0 and cost 55. Its cost differs, so hap = (55−50)×70 = 350, chul =
// 0 and chulkum = 0, and carried stays 70. The first row is never treated as a price change.
void computeSeries(QList<Line>& rows)
{
    // A price change shows the price difference on the quantity still
    // unshipped (and no shipments of its own); any other row its quantity
    // times its price. MICHUL carries the unshipped quantity forward.
    long double carried = 0;
    double reference = 0;
    for (int i = 0; i < rows.size(); ++i) {
        Line& l = rows[i];
        // The cost is compared with the previous row's cost and not with the first row's, so each
        // change is priced against the one before it.
        if (i > 0 && l.cost != reference) {
            l.hap = double(((long double)l.cost - reference) * carried);
            l.chul = 0;
        } else {
            l.hap = double((long double)l.amount * l.cost);
        }
        reference = l.cost;
        l.chulkum = double((long double)l.chul * l.cost);
        // A price-change row still adds its own amount to the carried quantity; only its shipments
        // are zeroed.
        carried = carried + l.amount - l.chul;
        l.michul = double(carried);
    }
}

QList<Line> detail(const QString& grcd, const QString& code, const QString& standard)
{
    QList<Line> rows = contractRows(grcd, code, standard);
    computeSeries(rows);
    return rows;
}

// Uses the rows as stored with their shipments, without computeSeries. An empty list gives a
// default Line with contracted true and every figure zero.
Line summarize(const QList<Line>& rows)
{
    Line s;
    if (rows.isEmpty())
        return s;
    const Line& first = rows.first();
    const Line& last = rows.last();
    s.standard = first.standard;
    // kind is the first non-empty kind among the rows, not necessarily the first row's.
    for (const Line& l : rows)
        if (s.kind.isEmpty())
            s.kind = l.kind;
    s.demand1 = first.demand1;
    // The summary line always shows the series as open-ended. Its order number, price and due date
    // are those of the last row.
    s.demand2 = OpenEnd;
    s.orderNum = last.orderNum;
    s.cost = last.cost;
    s.delivery = last.delivery;
    // The spec's whole quantity and everything shipped under it, both at
    // the last price.
    long double amount = 0, chul = 0;
    for (const Line& l : rows) {
        amount += l.amount;
        chul += l.chul;
    }
    // Worked example. Rows with amounts 100 and 20 and shipments 30 and 50 at a last cost of 55
    // give amount 120, chul 80, chulkum 4400, hap 6600 and michul 40. michul goes negative when
    // shipments exceed the contracted quantity.
    s.amount = double(amount);
    s.chul = double(chul);
    s.chulkum = double(chul * s.cost);
    s.hap = double(amount * s.cost);
    s.michul = double(amount - chul);
    return s;
}

// Contracted specs come first, one line per distinct (standard, kind), in standard then kind
// order. They are followed by the specs with no contract row at all.
QList<Line> summary(const QString& grcd, const QString& code)
{
    QList<Line> out;
    const Rows specs = Sql::select(QStringLiteral("select distinct standard, kind from r_hyun_order"
                                                  " where grcd = ? and code = ? order by standard, kind"),
                                   {grcd, code});
    for (int i = 0; i < specs.size(); ++i) {
        // Each row with the shipments of its own period.
        QList<Line> rows;
        // contractRows fetches every row of the standard, whatever its kind, and the kind filter
        // is applied here afterwards.
        for (const Line& l : contractRows(grcd, code, specs.text(i, "standard")))
            if (l.kind == specs.text(i, "kind"))
                rows << l;
        out << summarize(rows);
    }

    const Rows loose = Sql::select(
        QStringLiteral("select standard, kind, sum(m3) as chul, sum(hap) as chulkum from r_mast"
                       " where grcd = ? and code = ? and standard not in"
                       " (select o.standard from r_hyun_order o where o.grcd = ? and o.code = ?)"
                       " group by standard, kind order by standard, kind"),
        {grcd, code, grcd, code});
    // A line shipped without a contract has contracted false. Its amount, cost, hap and michul
    // stay zero, and chulkum is the summed sale amount rather than chul × cost.
    for (int i = 0; i < loose.size(); ++i) {
        Line l;
        l.contracted = false;
        l.standard = loose.text(i, "standard");
        l.kind = loose.text(i, "kind");
        l.chul = loose.number(i, "chul");
        l.chulkum = loose.number(i, "chulkum");
        out << l;
    }
    return out;
}

// The validation runs before the transaction opens. Every later early return leaves the
// transaction uncommitted.
Result addRow(const QString& grcd, const QString& code, const Line& row)
{
    if (const Result r = checkRow(row); r != Result::Saved)
        return r;
    Transaction tx;
    const Sql::Binds spec{grcd, code, row.standard};
    // A spec can hold only one row per demand1, since demand1 is what addRow, changeRow and
    // deleteRow use to pick a row.
    if (Sql::exists(QStringLiteral("select 1 from r_hyun_order where grcd = ? and code = ? and standard = ?"
                                   " and demand1 = ?"),
                    spec + Sql::Binds{row.demand1}))
        return Result::RowExists;
    // The row in force on the new date ends the day before it.
    const QString previous = Sql::scalar(QStringLiteral("select max(demand1) from r_hyun_order where grcd = ?"
                                                        " and code = ? and standard = ? and demand1 < ?"),
                                         spec + Sql::Binds{row.demand1})
                                 .toString();
    // The previous row is closed before the insert. With no earlier row, nothing is closed and the
    // new row becomes the first of the series.
    if (!previous.isEmpty())
        Sql::exec(QStringLiteral("update r_hyun_order set demand2 = ? where grcd = ? and code = ? and standard = ?"
                                 " and demand1 = ?"),
                  Sql::Binds{dayBefore(row.demand1)} + spec + Sql::Binds{previous});
    const QString next = Sql::scalar(QStringLiteral("select min(demand1) from r_hyun_order where grcd = ? and code = ?"
                                                    " and standard = ? and demand1 > ?"),
                                     spec + Sql::Binds{row.demand1})
                             .toString();
    // When a later row exists, the new row ends the day before it, so a row inserted between two
    // others fills exactly the gap. Otherwise it runs to OpenEnd.
    Sql::exec(QStringLiteral("insert into r_hyun_order (saup, demand1, demand2, grcd, code, standard, kind, order_num,"
                             " amount, cost, delivery, memo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {session().SessionSaup, row.demand1, next.isEmpty() ? OpenEnd : dayBefore(next), grcd, code,
               row.standard, row.kind, row.orderNum, row.amount, row.cost, row.delivery, row.memo});
    tx.commit();
    return Result::Saved;
}

// Only amount, cost, delivery, memo and order_num change; demand1, demand2 and kind stay as
// stored. A row whose standard or demand1 changed therefore finds nothing and throws.
Result changeRow(const QString& grcd, const QString& code, const Line& row)
{
    if (const Result r = checkRow(row); r != Result::Saved)
        return r;
    Transaction tx;
    const int n = Sql::exec(QStringLiteral("update r_hyun_order set amount = ?, cost = ?, delivery = ?, memo = ?,"
                                           " order_num = ? where grcd = ? and code = ? and standard = ? and demand1 = ?"),
                            {row.amount, row.cost, row.delivery, row.memo, row.orderNum, grcd, code, row.standard,
                             row.demand1});
    // The throw leaves the transaction uncommitted.
    if (n == 0)
        throw DbError(QStringLiteral("계약 자료(%1, %2)가 없습니다. 다른 곳에서 삭제되었습니다.")
                          .arg(row.standard, row.demand1));
    tx.commit();
    return Result::Saved;
}

// The deleted row's demand2 is read before the delete so that it can be handed on. When no row
// matches, nothing is changed and only the count is returned.
int deleteRow(const QString& grcd, const QString& code, const QString& standard, const QString& demand1)
{
    Transaction tx;
    const Sql::Binds spec{grcd, code, standard};
    const Rows gone = Sql::select(QStringLiteral("select demand2 from r_hyun_order where grcd = ? and code = ?"
                                                 " and standard = ? and demand1 = ?"),
                                  spec + Sql::Binds{demand1});
    if (!gone.isEmpty()) {
        Sql::exec(QStringLiteral("delete from r_hyun_order where grcd = ? and code = ? and standard = ? and demand1 = ?"),
                  spec + Sql::Binds{demand1});
        const QString previous = Sql::scalar(QStringLiteral("select max(demand1) from r_hyun_order where grcd = ?"
                                                            " and code = ? and standard = ? and demand1 < ?"),
                                             spec + Sql::Binds{demand1})
                                     .toString();
        // The row before takes over the deleted row's end, which may be OpenEnd. Deleting the
        // first row leaves no row to extend.
        if (!previous.isEmpty())
            Sql::exec(QStringLiteral("update r_hyun_order set demand2 = ? where grcd = ? and code = ? and standard = ?"
                                     " and demand1 = ?"),
                      Sql::Binds{gone.text(0, "demand2")} + spec + Sql::Binds{previous});
    }
    // The count runs inside the same transaction, so it already reflects the delete.
    const int left = Sql::scalar(QStringLiteral("select count(*) from r_hyun_order where grcd = ? and code = ?"
                                                " and standard = ?"),
                                 spec)
                         .toInt();
    tx.commit();
    return left;
}

// A single statement with no transaction of its own. Shipments in r_mast are untouched, so the
// spec may then show up among the uncontracted lines of summary.
void deleteSpec(const QString& grcd, const QString& code, const QString& standard)
{
    Sql::exec(QStringLiteral("delete from r_hyun_order where grcd = ? and code = ? and standard = ?"),
              {grcd, code, standard});
}

} // namespace SiteContracts
