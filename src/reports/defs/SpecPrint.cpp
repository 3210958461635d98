/*
 * Checks the month range options of the spec reports and looks up the current standard of a spec
 * code.
 */
#include "reports/defs/SpecPrint.h"

#include "data/Sql.h"
#include "reports/engine/ReportError.h"

#include <QRegularExpression>

namespace SpecPrint {

Months months(const ReportParams& p)
{
    const Months m{p.value("from-month"), p.value("to-month")};
    // Months must be 01 to 12, so the zero-padded text compares like the months it names.
    static const QRegularExpression month(QStringLiteral("^\\d{4}-(0[1-9]|1[0-2])$"));
    if (!month.match(m.from).hasMatch() || !month.match(m.to).hasMatch())
        throw ReportError(QStringLiteral("기간(--from-month, --to-month)을 YYYY-MM으로 입력하시오."));
    if (m.from > m.to)
        throw ReportError(QStringLiteral("시작월이 종료월보다 늦습니다."));
    return m;
}

QList<ReportOption> monthOptions()
{
    return {{"from-month", "YYYY-MM", "First month.", true}, {"to-month", "YYYY-MM", "Last month.", true}};
}

QString standardOf(const QString& remiCode)
{
    // Rows come newest first by ilja, so row 0 is the latest standard; no row at all throws.
    const Rows r = Sql::select(QStringLiteral("select standard from r_size where remi_code = ? order by ilja desc"),
                               {remiCode});
    if (r.isEmpty())
        throw ReportError(QStringLiteral("규격 코드가 없습니다: %1").arg(remiCode));
    return r.text(0, "standard");
}

} // namespace SpecPrint
