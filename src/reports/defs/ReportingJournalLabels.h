#pragma once
// The receivable block both reporting journals end with: nine labels, in
// rows of three: prepayments (public, private, total), receivables (public,
// private, total) and both together (public, private, grand total).
#include "receivables/ReportingJournals.h"
#include "reports/engine/ReportData.h"

#include <QStringList>

namespace ReportingJournalLabels {

// kawn_sunsu, sa_sunsu, tot_sunsu, kawn_misu, sa_misu, tot_misu,
// tot_kawn_hap, tot_sa_hap, tot_misu_hap.
const QStringList& receivableNames();

// Fills the nine labels ("%.0n").
void setReceivables(ReportLabels& labels, const ReceivableTotals& t);

} // namespace ReportingJournalLabels
