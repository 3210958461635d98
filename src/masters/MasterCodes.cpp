/*
 * Helpers for the master-code tables: proposing a free code number and ordering text codes
 * numerically.
 */
#include "masters/MasterCodes.h"
#include "data/Sql.h"

#include <QSet>

namespace MasterCodes {

// With max 42 and maximum 99, the result is 43. With max 99, the search wraps around and returns
// the lowest free number from 1. Values that do not parse are skipped.
int proposeNumber(const QString& table, const QString& column, int maximum, int after)
{
    const int start = after >= 0 ? after : Sql::maxNumber(table, column);
    if (after < 0 && start < maximum)
        return start + 1;
    QSet<int> taken;
    const Rows r = Sql::select(QStringLiteral("select %1 from %2").arg(column, table));
    for (int i = 0; i < r.size(); ++i) {
        bool ok = false;
        const int n = r.text(i, column).trimmed().toInt(&ok);
        if (ok)
            taken.insert(n);
    }
    for (int n = start + 1; n <= maximum; ++n)
        if (!taken.contains(n))
            return n;
    for (int n = 1; n <= qMin(start, maximum); ++n)
        if (!taken.contains(n))
            return n;
    return -1;
}

QString numericOrder(const QString& column)
{
    // Codes of one to nine digits sort as numbers; all others sort last by text.
    return QStringLiteral("case when trim(%1) similar to '[0-9]{1,9}' then cast(trim(%1) as bigint) end nulls last, %1")
        .arg(column);
}

} // namespace MasterCodes
