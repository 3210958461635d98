#pragma once
// The haulage fee list ([차량 운반비 현황]) over given fee rows (the
// HaulageFees list fields, without summary rows): a silver "합계" line per
// truck and a silver "총 합 계" line, for the period printed in the header.
#include "data/Sql.h"
#include "reports/engine/ReportData.h"

ReportJob haulageFeesJob(const Rows& feeRows, const QString& from, const QString& to);
