/*
 * Helpers for the one-day journals: the required --date option, a strict yyyy-MM-dd parse that
 * throws ReportError on anything else, and the long date format.
 */
#include "reports/defs/DayJournal.h"
#include "reports/engine/ReportError.h"

#include <QLocale>

namespace DayJournal {

ReportOption dayOption()
{
    return {QStringLiteral("date"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("The day of the journal."), true};
}

QDate dayOf(const QString& text)
{
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        throw ReportError(QStringLiteral("날짜가 올바르지 않습니다: %1").arg(text));
    return day;
}

QString longDate(const QDate& day)
{
    // The Korean locale is fixed here, so the printed date does not follow the system locale.
    return QLocale(QLocale::Korean, QLocale::SouthKorea).toString(day, QLocale::LongFormat);
}

} // namespace DayJournal
