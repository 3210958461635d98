#pragma once
// The customer ledger (거래처 원장) of one receivable holder up to a day:
// the opening row "이월미수", then every day's sales and deposits in date
// order with the running receivable after each line, and a "월계" (month's
// sums) and "누계" (running sums) row after each month; besides, the trading
// profile, the staff history and the summary by product spec.
//
// Site "000" stands for an integrated customer as a whole: its sales are the
// customer's rows on class-G sites (misu 'G'), its deposits those booked
// under "000". The opening is the holder's earliest r_misu balance (0
// without one). Each deposit row gives one ledger line per non-zero kind, in
// the order cash, note (with its due date as 규격), other, discount,
// transfer; lee is never shown and never reduces the receivable. Month and
// running sums add the sales lines only. Sums and the receivable are plain
// doubles (whole won), never rounded.
//
// The sales and the deposits are read as two streams ordered by date and
// merged, so a holder with years of history costs two queries.
#include "data/Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace CustomerLedger {

enum class LineKind { Opening, Sale, Deposit, MonthTotal, RunningTotal };

struct Line {
    LineKind kind = LineKind::Sale;
    QString ilja;     // 판매일자; "이월미수", "월계", "누계" on the rows of that kind
    QString remiCode; // 코드
    QString product;  // 제품명: the product, or the deposit kind's label
    QString standard; // 규격: the spec, or a note's due date
    double m3 = 0, danga = 0, kum = 0, vatkum = 0, hap = 0;
    double deposit = 0; // 입금액
    double misu = 0;    // 미수금: the receivable after the line
    QString siteName;   // 현장명
};

struct Ledger {
    QList<Line> lines;
    double opening = 0;
    double balance = 0; // the receivable after the last line (외상 매출 잔액)
    // The footer 합계: the sales lines' quantity and amounts and the deposit
    // lines' amounts (month and running rows are sums of these already).
    double m3 = 0, kum = 0, vatkum = 0, hap = 0, deposits = 0;
};

// The ledger up to `day` (YYYY-MM-DD, inclusive).
Ledger build(const QString& grcd, const QString& code, const QString& day);

// The twelve columns of the ledger grid: 판매일자, 코드, 제품명, 규격, 수량,
// 단가, 금액, 세액, 합계, 입금액, 미수금, 현장명; and a line's cells in that
// order (numbers as doubles, an invalid QVariant where the line leaves the
// cell blank).
QStringList columnTitles();
QVariantList cells(const Line& line);

// The figures of the trading profile tab for the holder at `day`: sales and
// collections of the year before, of the day's month and of the month
// before it (December of the year before for January).
struct Profile {
    double lastYearSales = 0, lastYearCollections = 0;
    double monthSales = 0, monthCollections = 0;
    double lastMonthSales = 0, lastMonthCollections = 0;
    QString lastMonth; // YYYY-MM of the month before
};
Profile profile(const QString& grcd, const QString& code, const QString& day);

// The staff history of a site (hyun_damdang): ilja, man_code, man_name by ilja.
Rows staffHistory(const QString& grcd, const QString& code);

// Sales of the holder by product spec and unit price, all years, highest
// price first: remi_code, standard, danga, sm3, tkum, tvatkum, thap.
Rows specSummary(const QString& grcd, const QString& code);

// The day a ledger is shown for when no day is given: the day of the last
// site statistics run, or today when they never ran.
QString defaultDay();

} // namespace CustomerLedger
