#pragma once
// Balance confirmations (잔액확인): the list of receivable holders with their
// balance at a day (sales book), and what the confirmation letter of one of
// them states.
#include <QList>
#include <QString>

struct ConfirmationRow {
    QString grcd, grcdName, code, codeName;
    double kum = 0; // balance at the end of the day
};

// With a customer and a site: that holder alone. Otherwise every holder of a
// customer marked for mail (customer.post_yn 'Y'); a customer without a site
// counts as neither. Only balances other than 0, ordered by customer name
// and site name, in the processing class `level` (P, Q, R). The balances come
// from the set-based form (one handful of grouped queries). Throws DbError.
QList<ConfirmationRow> BalanceList(const QString& day, const QString& grcd, const QString& code,
                                   const QString& level);

// The first day of the dealings the letter names: the earliest sale of the
// customer (and of the site, unless it is "000"); empty without any.
QString FirstDealingDay(const QString& grcd, const QString& code);
