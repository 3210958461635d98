#pragma once
// The sales and deposits journal of a day as the session's processing class
// sees it; `now` is the clock the bill due days count with. Throws
// ReportError for a bad date, DbError when the database fails.
#include "reports/engine/ReportData.h"

#include <QDateTime>
#include <QString>

ReportJob salesDepositJournalJob(const QString& day, const QDateTime& now);
