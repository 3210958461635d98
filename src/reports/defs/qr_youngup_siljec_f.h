#pragma once
// The one-page daily sales performance ("일 일 영 업 실 적 현 황") from the
// figures of one day (receivables/Performance): targets against sales,
// amounts, deposits and receivables, all as labels of the title band.
#include "receivables/Performance.h"
#include "reports/engine/ReportData.h"

ReportJob dailyPerformanceJob(const Performance::Figures& f);
