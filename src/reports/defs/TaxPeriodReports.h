#pragma once
// The tax-book kinds of the period reports window (ReportKind 5, 6, 10, 11,
// 12 and 14): each builds a fresh run for a period, as the session's
// processing class sees it where the report follows the class. bookMode 1
// reads the tax chain, 2 the cooperative one. Kind 13 prints nothing: it is
// TaxReports::copyLinksToSales (tax/TaxReports.h). Throw ReportError for a
// bad date or kind, DbError when the database fails.
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportRegistry.h"

#include <QString>

ReportJob taxInvoiceTotalsJob(int bookMode, const QString& from, const QString& to);      // 5: qr_taxhap_f
ReportJob issuedStatementsJob(int bookMode, const QString& from, const QString& to);      // 6: qr_taxgare_f
ReportJob taxJournalJob(int bookMode, int reportKind, const QString& from, const QString& to); // 10, 11: qr_taxgare_f1
ReportJob salesRegisterJob(int reportKind, const QString& from, const QString& to);       // 12, 14: qr_mastilbo_f3

// True for the kinds above; taxPeriodJob builds any of them.
bool isTaxPeriodReport(int reportKind);
ReportJob taxPeriodJob(int reportKind, int bookMode, const QString& from, const QString& to);

// Shared by the definitions: checks both days (ReportError), and reads the
// --book option of varer-cli (1 or 2, default 1).
void checkTaxPeriod(const QString& from, const QString& to);
int taxBookOption(const ReportParams& params);
