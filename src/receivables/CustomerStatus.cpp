/*
 * Lists holders from r_hyunjang joined to their customer, then adds three computed cells to each
 * row. It counts the rows that got no grade and totals misu_kum.
 */
#include "receivables/CustomerStatus.h"
#include "data/Routines.h"

#include <cmath>

namespace CustomerStatus {

std::optional<QString> Grade(const QVariant& silReceive)
{
    if (silReceive.isNull() || !silReceive.isValid())
        return std::nullopt;
    bool ok = false;
    const double n = silReceive.toDouble(&ok);
    // Values such as 120.5, non-numeric text and infinities get no grade. Because only whole
    // numbers pass, the gap between 120 and 121 cannot occur. Examples: 150 gives Watch, while 181
    // and -3 give Bad.
    if (!ok || !std::isfinite(n) || n != std::trunc(n))
        return std::nullopt;
    if (n >= 0 && n <= 120)
        return Normal;
    if (n >= 121 && n <= 180)
        return Watch;
    return Bad;
}

QString LastCollectionText(const QString& lastSukumDate)
{
    return lastSukumDate.isEmpty() ? QStringLiteral("수금없음") : lastSukumDate;
}

Listing load(const QString& level)
{
    Listing out;
    out.rows = Sql::select(
        QStringLiteral("select rh.*, cu.daepyo, cu.post, cu.address1, cu.address2 from r_hyunjang rh"
                       " inner join customer cu on rh.grcd = cu.grcd"
                       " where (rh.misu_kum <> 0 or rh.jun_year_misu <> 0 or rh.year_maechul <> 0"
                       " or rh.sil_misukum <> 0) and rh.misu <> 'G'")
        + LevelCondition(level, QStringLiteral("rh.kawn_sa")) + QStringLiteral(" order by rh.misu_kum desc, rh.grcd, rh.code"));
    // The column names are added before the loop so they line up with the three values appended to
    // each row.
    out.rows.columns << QStringLiteral("grade") << QStringLiteral("address") << QStringLiteral("last_collection");
    // The sum is kept in long double across all rows and narrowed to double once, at the end.
    long double total = 0;
    for (int i = 0; i < out.rows.size(); ++i) {
        const std::optional<QString> grade = Grade(out.rows.value(i, QStringLiteral("sil_receive")));
        if (!grade)
            ++out.ungraded;
        out.rows.data[i] << grade.value_or(QString())
                         << out.rows.text(i, QStringLiteral("address1")) + QStringLiteral("  ")
                                + out.rows.text(i, QStringLiteral("address2"))
                         << LastCollectionText(out.rows.text(i, QStringLiteral("last_sukum_date")));
        total += out.rows.number(i, QStringLiteral("misu_kum"));
    }
    out.total = double(total);
    return out;
}

QString ungradedMessage(int count)
{
    return QStringLiteral("실회전 일수가 정수가 아닌 현장이 %1곳 있습니다.\n그 현장의 상태는 비워 두었습니다.").arg(count);
}

} // namespace CustomerStatus
