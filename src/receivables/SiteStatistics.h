#pragma once
// The site statistics: for a day D, figures of every receivable holder
// (r_hyunjang rows whose misu is not 'G') kept in that row's statistics
// columns together with job_date = D. The customer overall status lists
// them and the customer ledger starts from them.
//
//   misu_kum         the balance at D (BalanceAtDay, sales book)
//   jun_year_misu    the balance at the end of the year before D's year as
//                    the books carry it into D's year (CarriedBalance: the
//                    year before's closing row; 0 in the year of StartMonth),
//                    so that after that year misu_kum = jun_year_misu +
//                    year_maechul − year_sukum
//   mido_au          notes (au) received up to D whose due date last_date is
//                    after D: not yet money
//   sil_misukum      misu_kum + mido_au
//   year_maechul     Σ hap of D's year up to D
//   year_sukum       Σ (hyun + au + gi + hal + dea) of D's year up to D
//   first_sale_date  the first sale (on or before D), "" when none
//   last_sale_date   the last sale up to D, "" when none
//   last_sukum_date  the last collection up to D (a deposit row with a
//                    non-zero hyun, au, gi, hal or dea; lee alone is not
//                    one), "" when none
//   pan_bu, sukum_bu days from the last sale / last collection to D (0 when none)
//   oemae_receive    turnover days of misu_kum: Round(balance ÷ (S ÷ 365)),
//   sil_receive      and of sil_misukum, where S = Σ hap of the 365 days up
//                    to D (D−364 … D); 0 when the balance is ≤ 0, 999 when
//                    there is a balance but S is not positive.
// Like the balances, a site "000" takes its customer's sales on class-G
// sites (book rows with misu 'G') and the deposits booked under "000".
#include <QList>
#include <QString>

namespace SiteStatistics {

struct Figures {
    QString grcd, code;
    double misuKum = 0, silMisukum = 0, junYearMisu = 0;
    double yearMaechul = 0, yearSukum = 0, midoAu = 0;
    QString firstSaleDate, lastSaleDate, lastSukumDate;
    int panBu = 0, sukumBu = 0;
    int oemaeReceive = 0, silReceive = 0;

    bool operator==(const Figures&) const = default;
};

// Turnover days of a balance against the sales of the 365 days up to the day.
int TurnoverDays(long double balance, long double sales365);

// The figures of every holder for day D (YYYY-MM-DD), ordered by grcd and
// code, with a handful of grouped queries whatever the number of holders.
// Throws std::invalid_argument for a day that is not a date, DbError.
QList<Figures> ofEveryHolder(const QString& day);

// The figures of one holder, with a few small queries of its own.
Figures ofHolder(const QString& grcd, const QString& code, const QString& day);

// Computes every holder's figures for D and writes them with job_date = D,
// all in one transaction. Progress: gauge 0 steps through the queries,
// gauge 1 through the holders written. Returns the number of holders.
int run(const QString& day);

// The day of the last statistics run: the greatest non-empty job_date; ""
// when the statistics never ran.
QString LedgerDate();

} // namespace SiteStatistics
