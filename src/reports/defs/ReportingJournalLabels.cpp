/*
 * Publishes the nine receivable figures of ReceivableTotals as report number labels under fixed
 * names.
 */
#include "reports/defs/ReportingJournalLabels.h"

namespace ReportingJournalLabels {

const QStringList& receivableNames()
{
    static const QStringList names = {
        QStringLiteral("kawn_sunsu"), QStringLiteral("sa_sunsu"),   QStringLiteral("tot_sunsu"),
        QStringLiteral("kawn_misu"),  QStringLiteral("sa_misu"),    QStringLiteral("tot_misu"),
        QStringLiteral("tot_kawn_hap"), QStringLiteral("tot_sa_hap"), QStringLiteral("tot_misu_hap"),
    };
    return names;
}

void setReceivables(ReportLabels& labels, const ReceivableTotals& t)
{
    // The order of these values must match receivableNames(), since the loop pairs them by index.
    // The totals come from the methods of ReceivableTotals.
    const double values[] = {t.publicPrepaid,     t.privatePrepaid,     t.prepaid(),
                             t.publicReceivable,  t.privateReceivable,  t.receivable(),
                             t.publicTotal(),     t.privateTotal(),     t.total()};
    for (int i = 0; i < 9; ++i)
        labels.setNumber(receivableNames().at(i), values[i]);
}

} // namespace ReportingJournalLabels
