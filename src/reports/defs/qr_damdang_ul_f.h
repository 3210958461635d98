#pragma once
// "[담당자별 목표 및 달성현황]": every staff member's target and achievement
// for one month (receivables/Targets), landscape, one line per member.
#include "receivables/Targets.h"
#include "reports/engine/ReportData.h"

// The rows as the window and the report show them: man_code, damdang,
// yem3, yepankum, yekum, m3, ul1, pankum, ul3, kum, ul2.
Rows staffTargetRows(const QList<Targets::StaffRow>& staff);
ReportJob staffTargetsJob(const QString& month, const Rows& rows);
