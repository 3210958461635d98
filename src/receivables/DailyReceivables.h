#pragma once
// The daily receivables (일일 미수금 현황) of one day: every receivable holder
// (a site of a customer kept by site, or the site "000" of a customer kept as
// a whole) with the day's sales and deposits and its receivable before and
// after the day, from the sales book.
//
// Every holder's figures come from a handful of grouped queries: the
// set-based balances before the day and before the month (HolderBalances),
// the day's sales grouped by site, the day's deposits grouped by site, and
// the month's sales and deposits by class. The site "000" takes the day's
// sales booked on its customer's class-G sites and the deposits booked under
// "000", as its balance does.
#include <QList>
#include <QString>

struct DailyReceivableRow {
    QString grcd, grcdName; // the site row's copy of the customer name
    QString code, codeName; // the site name
    QString man;            // staff in charge (man_name)
    QString groundTel;
    QString kawnSa;
    double m3 = 0, kum = 0, vatkum = 0; // the day's sales
    double ipkum = 0;                   // the day's deposits, all five kinds
    double junmisu = 0;                 // receivable before the day
    double jankum = 0;                  // junmisu + kum + vatkum - ipkum
    double monthOpening = 0;            // receivable before the day's month
};

struct DailyReceivables {
    // The holders with a sale, a deposit or a receivable left, ordered by
    // class, customer name and site code.
    QList<DailyReceivableRow> rows;
    // The month up to the day, over every class the processing class keeps:
    // sales quantity, supply amount and tax, and deposits of all five kinds.
    double monthM3 = 0, monthKum = 0, monthVatkum = 0, monthIpkum = 0;
};

// The journal of `day` (YYYY-MM-DD) as a session of processing class `level`
// (P, Q, R) sees it. Reports its progress on gauge 0 of Progress::current(),
// which is finished however the run ends. Throws DbError.
DailyReceivables ReadDailyReceivables(const QString& day, const QString& level);
