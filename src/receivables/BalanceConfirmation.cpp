/*
 * Builds balance confirmation lists. BalanceList first selects the candidate sites, then takes
 * balances at the day from either the single-holder or the set-based routine, and drops zero
 * balances. FirstDealingDay reads the earliest sales day for the letter.
 */
#include "receivables/BalanceConfirmation.h"
#include "data/Routines.h"
#include "data/Sql.h"
#include "receivables/Balance.h"

#include <QHash>
#include <QSqlQuery>

QList<ConfirmationRow> BalanceList(const QString& day, const QString& grcd, const QString& code, const QString& level)
{
    // The single-holder path is taken only when both grcd and code are non-blank. With either
    // missing, the post_yn listing is used instead.
    const bool one = !grcd.trimmed().isEmpty() && !code.trimmed().isEmpty();
    QString sql = QStringLiteral("select hy.grcd, hy.grcd_name, hy.code, hy.name from r_hyunjang hy"
                                 " join customer cu on cu.grcd = hy.grcd where hy.misu <> 'G'")
                  + LevelCondition(level, QStringLiteral("hy.kawn_sa"));
    Sql::Binds binds;
    if (one) {
        sql += QStringLiteral(" and hy.grcd = ? and hy.code = ?");
        binds << grcd.trimmed() << code.trimmed();
    } else {
        sql += QStringLiteral(" and cu.post_yn = 'Y'");
    }
    sql += QStringLiteral(" order by hy.grcd_name, hy.name");
    QList<ConfirmationRow> sites;
    Sql::forEach(sql, binds, [&](const QSqlQuery& q) {
        sites << ConfirmationRow{Sql::textOf(q.value(0)), Sql::textOf(q.value(1)), Sql::textOf(q.value(2)),
                                 Sql::textOf(q.value(3))};
    });
    if (sites.isEmpty())
        return {};

    QHash<QString, double> balance;
    if (one) {
        balance.insert(HolderKey(sites[0].grcd, sites[0].code), BalanceAtDay(sites[0].grcd, sites[0].code, day));
    } else {
        // This call uses book 0 (sales) and leaves the customer range open. The site listing above
        // has already narrowed the rows.
        for (const HolderBalanceRow& r : HolderBalances(Cutoff::AtDay, day, 0, {QString(), QString(), level}))
            balance.insert(HolderKey(r.grcd, r.code), r.balance);
    }
    QList<ConfirmationRow> out;
    for (ConfirmationRow& r : sites) {
        // A site missing from the map reads 0 and is therefore left out.
        r.kum = balance.value(HolderKey(r.grcd, r.code));
        if (r.kum != 0)
            out << r;
    }
    return out;
}

QString FirstDealingDay(const QString& grcd, const QString& code)
{
    // For "000" the earliest day covers every site of the customer. The query always reads r_mast,
    // the sales book.
    const bool whole = code == QLatin1String("000");
    return Sql::select(QStringLiteral("select min(ilja) as f from r_mast where grcd = ?%1")
                           .arg(whole ? QString() : QStringLiteral(" and code = ?")),
                       whole ? Sql::Binds{grcd} : Sql::Binds{grcd, code})
        .text(0, "f");
}
