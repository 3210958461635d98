#pragma once
// The spec year table as a report (the window's print and varer-cli).
#include "receivables/SpecSales.h"
#include "reports/engine/ReportData.h"

ReportJob specYearJob(int year, const QString& code, const QString& standard,
                      const QList<SpecSales::SpecMonth>& months, const QString& level);
