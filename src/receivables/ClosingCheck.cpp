/*
 * Detects whether year Y-1 was left unclosed in a book while earlier data exists. If so, it builds
 * the Korean warning line. BalanceWarningFor chains the two and returns empty when no warning
 * applies.
 */
#include "receivables/ClosingCheck.h"
#include "receivables/Books.h"
#include "data/Sql.h"

std::optional<int> UnclosedYearBefore(const QString& cutoff, int book)
{
    bool ok = false;
    const int year = cutoff.left(4).toInt(&ok);
    if (!ok || cutoff.size() < 4 || year <= StartYear())
        return std::nullopt; // the start year opens from r_misu; before it the books hold nothing
    const ReceivableBook t = ReceivableBook::of(book);
    const QString yun = YearText(year);
    // The first bind is the closing key of Y-1. The other four are the year text, so a closing key
    // such as "2023-13" or an r_misu day such as "2023-12-31" sorts before "2024" and counts as
    // earlier data. The whole query selects from rdb$database.
    const Rows r = Sql::select(
        QStringLiteral("select"
                       " case when exists (select 1 from %1 where ilja = ?) then 1 else 0 end as closed,"
                       " case when exists (select 1 from %2 where yun < ?)"
                       "        or exists (select 1 from %3 where yun < ?)"
                       "        or exists (select 1 from %1 where ilja < ?)"
                       "        or exists (select 1 from r_misu where ilja < ?) then 1 else 0 end as earlier"
                       " from rdb$database")
            .arg(t.closing, t.sales, t.deposits),
        {ClosingKey(year - 1), yun, yun, yun, yun});
    // A warning is needed only when the closing row of Y-1 is missing and something earlier
    // exists.
    if (r.number(0, "closed") != 0 || r.number(0, "earlier") == 0)
        return std::nullopt;
    return year - 1;
}

QString UnclosedYearWarning(int unclosedYear, int book)
{
    // The first arg call fills %1, used twice, and %2. The second arg call fills the remaining %3
    // with the following year.
    return QStringLiteral("경고: %1년%2이 마감되지 않아 %3년의 잔액에는 %1년까지의 미수가 들어 있지 않습니다. "
                          "%1년 년마감을 먼저 하십시오.")
        .arg(YearText(unclosedYear), book == 0 ? QString() : QStringLiteral("(세금 장부)"))
        .arg(YearText(unclosedYear + 1));
}

QString BalanceWarningFor(const QString& cutoff, int book)
{
    const std::optional<int> y = UnclosedYearBefore(cutoff, book);
    return y ? UnclosedYearWarning(*y, book) : QString();
}
