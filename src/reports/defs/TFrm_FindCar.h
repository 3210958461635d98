#pragma once
// The truck status list of one query, as the window shows it. Throws DbError
// when the database fails.
#include "reports/engine/ReportData.h"
#include "shipping/TruckStatus.h"

ReportJob truckLoadsJob(const TruckStatus::Query& q);
