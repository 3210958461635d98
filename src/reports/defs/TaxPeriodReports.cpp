/*
 * Validates the period and book options of the tax-book period reports and sends each report kind
 * to the builder that prints it. Kinds outside that set raise ReportError.
 */
#include "reports/defs/TaxPeriodReports.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportRegistry.h"

#include <QDate>

void checkTaxPeriod(const QString& from, const QString& to)
{
    // Both days are checked in turn, and the first bad one, an empty one included, is named in the
    // error.
    for (const QString& d : {from, to})
        if (d.size() != 10 || !QDate::fromString(d, QStringLiteral("yyyy-MM-dd")).isValid())
            throw ReportError(QStringLiteral("날짜가 올바르지 않습니다: %1").arg(d));
}

int taxBookOption(const ReportParams& params)
{
    // book defaults to 1 when absent, and anything but 1 or 2 raises ReportError.
    const QString book = params.value(QStringLiteral("book"), QStringLiteral("1"));
    if (book != QLatin1String("1") && book != QLatin1String("2"))
        throw ReportError(QStringLiteral("장부는 1(세금) 또는 2(조합)입니다."));
    return book.toInt();
}

bool isTaxPeriodReport(int reportKind)
{
    return QList<int>{5, 6, 10, 11, 12, 14}.contains(reportKind);
}

ReportJob taxPeriodJob(int reportKind, int bookMode, const QString& from, const QString& to)
{
    switch (reportKind) {
    case 5:
        return taxInvoiceTotalsJob(bookMode, from, to);
    case 6:
        return issuedStatementsJob(bookMode, from, to);
    case 10:
    case 11:
        return taxJournalJob(bookMode, reportKind, from, to);
    case 12:
    case 14:
        return salesRegisterJob(reportKind, from, to);
    default:
        throw ReportError(QStringLiteral("세금계산서 기간 출력이 아닙니다: %1").arg(reportKind));
    }
}
