/*
 * Turns the --by and --range parameters of the month-end lists into values, supplies their help
 * entries, and builds the shared list definition and page header. by() and range() check their
 * input and throw ReportError. listDefinition() sets the layout flags, and listHeader() is then
 * called on that same definition to add the page header. The header's approval box depends on the
 * same By value, so both calls should get the same choice.
 */
#include "reports/defs/MonthlyPrint.h"
#include "reports/engine/ReportError.h"

namespace MonthlyPrint {

MonthlyReports::By by(const ReportParams& p)
{
    // A missing --by means customer, and any value other than the two words throws.
    const QString v = p.value(QStringLiteral("by"), QStringLiteral("customer"));
    if (v == QLatin1String("customer"))
        return MonthlyReports::By::Customer;
    if (v == QLatin1String("staff"))
        return MonthlyReports::By::Staff;
    throw ReportError(QStringLiteral("--by: customer 또는 staff"));
}

ReportOption byOption()
{
    return {QStringLiteral("by"), QStringLiteral("customer|staff"),
            QStringLiteral("List by customer (default) or by staff member, each on pages of its own."), false};
}

Range range(const ReportParams& p, bool withSites)
{
    Range r;
    if (!p.has(QStringLiteral("range")))
        return r;
    const QString v = p.value(QStringLiteral("range"));
    const int dash = v.indexOf(QLatin1Char('-'));
    // Exactly one dash is allowed: "A-B-C" or "AB" throws, while "-B" or "A-" leaves one side
    // empty.
    if (dash < 0 || v.indexOf(QLatin1Char('-'), dash + 1) >= 0)
        throw ReportError(withSites ? QStringLiteral("--range: G:C-G:C (거래처별) 또는 S-S (담당자별)")
                                    : QStringLiteral("--range: FROM-TO"));
    const QString lo = v.left(dash), hi = v.mid(dash + 1);
    r.on = true;
    // Each side is split at its first colon. With sites, "A01:001-B02" gives from A01, fromSite
    // 001, to B02 and an empty toSite.
    r.from = lo.section(QLatin1Char(':'), 0, 0).trimmed();
    r.to = hi.section(QLatin1Char(':'), 0, 0).trimmed();
    if (withSites) {
        r.fromSite = lo.section(QLatin1Char(':'), 1, 1).trimmed();
        r.toSite = hi.section(QLatin1Char(':'), 1, 1).trimmed();
    } else if (lo.contains(QLatin1Char(':')) || hi.contains(QLatin1Char(':'))) {
        throw ReportError(QStringLiteral("--range: 거래처 또는 담당자 코드만 (FROM-TO)"));
    }
    return r;
}

ReportOption rangeOption(bool withSites)
{
    return withSites ? ReportOption{QStringLiteral("range"), QStringLiteral("G:C-G:C|S-S"),
                                    QStringLiteral("Customer:site range (by customer, an empty start site is 000 and"
                                                   " an empty end site 999) or staff range (by staff)."),
                                    false}
                     : ReportOption{QStringLiteral("range"), QStringLiteral("FROM-TO"),
                                    QStringLiteral("Customer codes (by customer) or staff codes (by staff)."), false};
}

ReportDefinition listDefinition(const QString& name, const QString& title, MonthlyReports::By by)
{
    ReportDefinition d;
    d.name = name;
    d.title = title;
    d.landscape = true;
    d.spreadsheetFilter = true;
    d.rowRule = true;
    d.ruleEvery = 3;
    d.ruleReset = 1;
    // Only the staff listing ties the rule counter to group 0, so the counter restarts with each
    // staff member.
    if (by == MonthlyReports::By::Staff)
        d.ruleGroup = 0;
    return d;
}

ReportBand& listHeader(ReportDefinition& d, MonthlyReports::By by, double height)
{
    const double w = d.contentWidth();
    ReportBand& head = d.band(BandKind::PageHeader, height);
    // The box is 80 by 24 mm in the top right corner, and by staff it is repeated for each group
    // 0.
    if (by == MonthlyReports::By::Staff)
        head.approvalBoxEachGroup(QRectF(w - 80, 0, 80, 24), 0);
    else
        head.approvalBox(QRectF(w - 80, 0, 80, 24));
    return head;
}

} // namespace MonthlyPrint
