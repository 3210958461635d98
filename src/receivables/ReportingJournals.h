#pragma once
// The two reporting journals of one day from the sales book: the sales and
// deposits journal (판매 및 입금 일보), which lists every customer and site with
// business on the day, and the combined sales journal (판매 일지), a one-page
// summary; both close with the receivables and prepayments of every holder.
//
// Customer classes: "관수" (public works) is class K, "민수" every other
// class. Each journal is a handful of grouped queries: the day's business,
// sales and deposits once each, the day, month and year figures by class in
// one pass per book (DaySums), and every holder's balance at the day at once
// (HolderBalances).
#include "receivables/DaySums.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The receivables (미수, balances above 0) and prepayments (선수, balances of 0
// or less) at the end of a day of the holders kept by site or as a whole
// (r_hyunjang.misu H or T) that the processing class keeps.
struct ReceivableTotals {
    double publicReceivable = 0, privateReceivable = 0;
    double publicPrepaid = 0, privatePrepaid = 0;
    double receivable() const { return publicReceivable + privateReceivable; }
    double prepaid() const { return publicPrepaid + privatePrepaid; }
    double publicTotal() const { return publicReceivable + publicPrepaid; }
    double privateTotal() const { return privateReceivable + privatePrepaid; }
    double total() const { return receivable() + prepaid(); }
};

// A line of the sales and deposits journal: a sale, or a customer or site
// with deposits or a balance only.
struct SalesDepositLine {
    QString grcd, grcdName, code, codeName;
    bool sale = false; // the sale's figures below are filled
    QString remiCode, standard, kind;
    double m3 = 0, danga = 0, kum = 0, vatkum = 0, hap = 0, yul = 0;
    // The first line of a site (or of a customer kept as a whole) carries
    // the figures below; the site's later lines leave them empty.
    bool first = false;
    double hyun = 0, au = 0; // cash and bills received on the day
    double misukum = 0;      // receivable at the end of the day
    // Days from the journal's day to the due date of the first bill (by
    // deposit number) among the deposits this line carries; empty when the
    // line carries no bill amount or no bill has a due date.
    QString dueDays;
    double ipkum() const { return hyun + au; }
};

struct SalesDepositJournal {
    // The day's business, by customer, basis and site: for each site its
    // sales, the first of them (or a line of its own) carrying the day's
    // deposits and the receivable. The deposits and the receivable of a
    // customer kept as a whole (booked under "000") go with the first of its
    // sites listed, or with a line for the customer when none is.
    QList<SalesDepositLine> lines;
    // Sales and deposits by class: public (K; 0 for processing class R),
    // class L (0 for R), and the other classes the processing class keeps.
    DayMonthYear<SalesSums> publicSales, classLSales, otherSales;
    DayMonthYear<DepositSums> publicDeposits, classLDeposits, otherDeposits;
    ReceivableTotals receivables;
};

// `now` is the clock of the run: the days to a bill's due date count from the
// journal's day at now's time of day, rounded halves to even (a bill due in
// 30 days shows 30 in the morning and 29 late in the day). Reports progress
// on gauge 0. Throws DbError.
SalesDepositJournal ReadSalesDepositJournal(const QString& day, const QString& level,
                                            const QDateTime& now = QDateTime::currentDateTime());

struct CombinedJournal {
    // 관급: class K whatever the processing class; 사급: the other classes the
    // processing class keeps.
    DayMonthYear<SalesSums> publicSales, privateSales;
    DayMonthYear<DepositSums> publicDeposits, privateDeposits;
    ReceivableTotals receivables;
    // The deposit total of the combined journal: cash, bills, other and
    // transfers; discounts (hal) are left out.
    static long double depositTotal(const DepositSums& d) { return d.hyun + d.au + d.gi + d.dea; }
};

CombinedJournal ReadCombinedJournal(const QString& day, const QString& level);

// The due days of a bill as the journal prints them: `due` (YYYY-MM-DD)
// minus the journal's `day` at the clock's time of day, in whole days
// rounded halves to even; empty when `due` is not a date.
QString BillDueDays(const QString& due, const QString& day, const QDateTime& now);
