/*
 * Builds the procurement contract status at a day. It first reads one line per contracted spec of
 * each class-K site, with its orders merged, and indexes each line under a site-and-spec key. It
 * then fills shipped sums from the sales book and accepted sums from the tax book through
 * bookSums. Finally it drops lines with nothing shipped, accepted or left. The gauge advances once
 * after each of these three reads.
 */
#include "receivables/ProcurementContracts.h"
#include "data/Progress.h"
#include "data/Sql.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// The NUL separators keep different splits apart; for example, "A1"+"2" and "A"+"12" give
// different keys.
QString key(const QString& grcd, const QString& code, const QString& standard)
{
    return grcd + QChar(0) + code + QChar(0) + standard;
}

// Sums of a book by contracted site and spec, up to the day and in its
// month, read through each contracted public-works site's rows.
template <typename Fn>
void bookSums(const QString& table, const QString& condition, const QString& day, Fn take)
{
    // Only class-K sites with at least one r_hyun_order row are read. The month sums compare ul
    // with "YYYY-MM", so the binds are month, month, then day. Rows without a spec are skipped,
    // and sums whose key has no line are ignored by the callers.
    Sql::forEach(QStringLiteral("select m.grcd, m.code, m.standard, sum(m.m3), sum(m.hap), sum(iif(m.ul = ?, m.m3, 0)),"
                                " sum(iif(m.ul = ?, m.hap, 0))"
                                " from r_hyunjang hy join %1 m on m.grcd = hy.grcd and m.code = hy.code"
                                " where hy.kawn_sa = 'K' and m.ilja <= ?%2"
                                " and exists (select 1 from r_hyun_order ho where ho.grcd = hy.grcd and ho.code = hy.code)"
                                " group by m.grcd, m.code, m.standard")
                     .arg(table, condition),
                 {day.left(7), day.left(7), day}, [&](const QSqlQuery& q) {
                     if (q.value(2).isNull())
                         return;
                     take(key(Sql::textOf(q.value(0)), Sql::textOf(q.value(1)), Sql::textOf(q.value(2))),
                          q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble());
                 });
}

} // namespace

QList<ProcurementLine> ReadProcurementContracts(const QString& day)
{
    ProgressGauge gauge(3);
    QList<ProcurementLine> lines;
    QHash<QString, QList<int>> index; // site and spec -> its lines
    // Several order rows of one spec merge into one line: highest order number, total amount and
    // latest delivery.
    Sql::forEach(QStringLiteral("select hy.grcd, hy.code, hy.name, hy.build, hy.ground_tel, ho.standard,"
                                " max(ho.order_num), sum(ho.amount), max(ho.delivery)"
                                " from r_hyunjang hy join r_hyun_order ho on ho.grcd = hy.grcd and ho.code = hy.code"
                                " where hy.kawn_sa = 'K'"
                                " group by hy.grcd, hy.code, hy.name, hy.build, hy.ground_tel, ho.standard"
                                " order by hy.grcd, hy.code, hy.name, hy.build, hy.ground_tel, ho.standard"),
                 {}, [&](const QSqlQuery& q) {
                     ProcurementLine l;
                     l.grcd = Sql::textOf(q.value(0));
                     l.code = Sql::textOf(q.value(1));
                     l.name = Sql::textOf(q.value(2));
                     l.build = Sql::textOf(q.value(3));
                     l.groundTel = Sql::textOf(q.value(4));
                     l.standard = Sql::textOf(q.value(5));
                     l.orderNum = Sql::textOf(q.value(6));
                     l.amount = q.value(7).toDouble();
                     // Takes "MM-DD" from "YYYY-MM-DD", for example "2024-06-30" becomes "06-30".
                     l.delivery = Sql::textOf(q.value(8)).mid(5, 5);
                     // The size before appending is the new line's position.
                     index[key(l.grcd, l.code, l.standard)] << int(lines.size());
                     lines << l;
                 });
    gauge.step();

    bookSums(QStringLiteral("r_mast"), QString(), day,
             [&](const QString& k, double m3, double hap, double monthM3, double monthHap) {
                 for (int i : index.value(k)) {
                     lines[i].shippedM3 = m3;
                     lines[i].shippedHap = hap;
                     lines[i].monthShippedM3 = monthM3;
                     lines[i].monthShippedHap = monthHap;
                 }
             });
    gauge.step();
    // The conditions exclude rows whose tax date or sequence is empty or null, so only rows
    // covered by an invoice count. The month quantity is not used.
    bookSums(QStringLiteral("tax_mast"), QStringLiteral(" and m.tax_ilja <> '' and m.tax_seq <> ''"), day,
             [&](const QString& k, double m3, double hap, double, double monthHap) {
                 for (int i : index.value(k)) {
                     lines[i].acceptedM3 = m3;
                     lines[i].acceptedHap = hap;
                     lines[i].monthAcceptedHap = monthHap;
                 }
             });
    gauge.step();

    // A line is dropped only when nothing was shipped or accepted and its allocation minus
    // shipments is 0. For example, an allocation of 100 with no shipments stays, since 100 is
    // left.
    QList<ProcurementLine> kept;
    for (const ProcurementLine& l : lines)
        if (l.shippedM3 != 0 || l.acceptedM3 != 0 || l.left() != 0)
            kept << l;
    return kept;
}
