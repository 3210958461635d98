/*
 * Compares one customer's contracts with what was shipped up to a day. Contracts are grouped by
 * site and standard and set against summed sales. Standards that were shipped at a contracted site
 * without a contract of their own get extra lines. siteRange gives both queries the same site
 * bounds.
 */
#include "receivables/ContractShipment.h"

#include "data/Sql.h"

#include <QHash>
#include <QMap>
#include <QSet>

namespace ContractShipment {

namespace {

struct Sold {
    double m3 = 0, hap = 0;
    QString last, remiCode;
};

QString siteRange(const Query& q, const QString& column, Sql::Binds& binds)
{
    // An empty bound becomes "000" or "999", so an open range spans those codes inclusive.
    binds << (q.fromSite.isEmpty() ? QStringLiteral("000") : q.fromSite)
          << (q.toSite.isEmpty() ? QStringLiteral("999") : q.toSite);
    return QStringLiteral(" and %1 between ? and ?").arg(column);
}

} // namespace

QList<Line> lines(const Query& q)
{
    QList<Line> out;
    // Without a customer no query runs.
    if (q.customer.isEmpty())
        return out;
    const QString name = Sql::scalar(QStringLiteral("select name from customer where grcd = ?"), {q.customer}).toString();

    Sql::Binds cb{q.customer, q.day};
    const Rows contracts = Sql::select(
        QStringLiteral("select o.code, h.name as site_name, o.standard, o.amount, o.cost, o.delivery"
                       " from r_hyun_order o join r_hyunjang h on h.grcd = o.grcd and h.code = o.code"
                       " where o.grcd = ? and o.demand1 <= ?")
            + siteRange(q, QStringLiteral("o.code"), cb) + QStringLiteral(" order by o.code, o.standard, o.demand1"),
        cb);

    const QString book = q.book != 0 ? QStringLiteral("tax_mast") : QStringLiteral("r_mast");
    Sql::Binds sb{q.customer, q.day};
    const Rows sales = Sql::select(
        QStringLiteral("select code, standard, sum(m3) as m3, sum(hap) as hap, max(ilja) as last, max(remi_code) as remi"
                       " from %1 where grcd = ? and ilja <= ?")
                .arg(book)
            + siteRange(q, QStringLiteral("code"), sb) + QStringLiteral(" group by code, standard order by code, standard"),
        sb);
    // site → standard → figures, standards in order
    QHash<QString, QMap<QString, Sold>> sold;
    QSet<QString> soldStandards;
    for (int i = 0; i < sales.size(); ++i) {
        Sold s{sales.number(i, "m3"), sales.number(i, "hap"), sales.text(i, "last"), sales.text(i, "remi")};
        sold[sales.text(i, "code")].insert(sales.text(i, "standard"), s);
        soldStandards.insert(sales.text(i, "standard"));
    }

    // The spec code of a standard, where r_size names exactly one.
    QHash<QString, QString> codeOf;
    // r_size is read only when something was sold. A standard gets a code only when every r_size
    // row of it shares one remi_code, that is when min equals max.
    if (!soldStandards.isEmpty()) {
        const Rows sizes = Sql::select(QStringLiteral("select standard, min(remi_code) as lo, max(remi_code) as hi"
                                                      " from r_size group by standard"));
        for (int i = 0; i < sizes.size(); ++i)
            if (sizes.text(i, "lo") == sizes.text(i, "hi"))
                codeOf.insert(sizes.text(i, "standard"), sizes.text(i, "lo"));
    }

    int i = 0;
    // Contracts are ordered by code, standard and demand1, so each site and standard forms a
    // consecutive run. Each run's amounts are summed, and the price and delivery come from its
    // last row, the one with the latest demand1. Sales at a site with no contract rows produce no
    // line, because this loop walks contract sites only.
    while (i < contracts.size()) {
        const QString site = contracts.text(i, "code");
        const QString siteName = contracts.text(i, "site_name");
        const QMap<QString, Sold> siteSales = sold.value(site);
        QSet<QString> contracted;
        while (i < contracts.size() && contracts.text(i, "code") == site) {
            const QString standard = contracts.text(i, "standard");
            Line l{q.customer, name, site, siteName};
            l.standard = standard;
            long double amount = 0;
            for (; i < contracts.size() && contracts.text(i, "code") == site && contracts.text(i, "standard") == standard;
                 ++i) {
                amount += contracts.number(i, "amount");
                l.danga = contracts.number(i, "cost"); // the latest row's
                l.delivery = contracts.text(i, "delivery");
            }
            const Sold s = siteSales.value(standard);
            l.amount = double(amount);
            l.chulM3 = s.m3;
            l.chulKum = s.hap;
            l.choijong = s.last;
            // For example, a contract of 100 with 60 shipped for 3,000,000 at a latest price of
            // 50,000 gives miChul 40 and totKum 3,000,000 + 50,000 × 40 = 5,000,000.
            const long double mi = amount - (long double)s.m3;
            l.miChul = double(mi);
            l.totKum = double((long double)s.hap + (long double)l.danga * mi);
            contracted.insert(standard);
            out.append(l);
        }
        for (auto it = siteSales.begin(); it != siteSales.end(); ++it) {
            if (contracted.contains(it.key()))
                continue;
            Line l{q.customer, name, site, siteName};
            l.contracted = false;
            l.standard = it.key();
            // Without a single r_size code, the sales' own max(remi_code) is used.
            l.reCode = codeOf.value(it.key(), it->remiCode);
            l.chulM3 = it->m3;
            l.chulKum = it->hap;
            out.append(l);
        }
    }
    return out;
}

} // namespace ContractShipment
