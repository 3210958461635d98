#pragma once
// The customer overall status (거래처 종합 현황): every receivable holder
// with a balance or a trading figure in its site statistics, with its grade,
// as of the last statistics run (SiteStatistics).
#include "data/Sql.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace CustomerStatus {

inline const QString Normal = QStringLiteral("정상");
inline const QString Watch = QStringLiteral("관리");
inline const QString Bad = QStringLiteral("불량");

// The grade of a holder from its turnover days on the real balance
// (sil_receive): 0 and 1 … 120 정상, 121 … 180 관리, above 180 or below 0
// 불량. Empty for a value that is not a whole number (or is missing).
std::optional<QString> Grade(const QVariant& silReceive);

// The last collection as the list shows it: the date, or "수금없음".
QString LastCollectionText(const QString& lastSukumDate);

struct Listing {
    // One row per holder: every r_hyunjang column, daepyo, post, address1
    // and address2 of the customer, then `grade` (empty where the turnover
    // days are not a whole number), `address` (address1, two spaces,
    // address2) and `last_collection` (LastCollectionText). Ordered by
    // misu_kum, largest first.
    Rows rows;
    double total = 0;  // Σ misu_kum of the rows
    int ungraded = 0;  // rows whose turnover days are not a whole number
};

// The holders (misu not 'G') where misu_kum, jun_year_misu, year_maechul or
// sil_misukum is not 0, following the processing class (P, Q, R) on the
// site's kawn_sa.
Listing load(const QString& level);

// The message shown when rows could not be graded.
QString ungradedMessage(int count);

} // namespace CustomerStatus
