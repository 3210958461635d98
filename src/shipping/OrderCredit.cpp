/*
 * Builds a site's credit position for order entry and turns it into the question a save must ask.
 * of() finds the site's receivable holder, takes its balance, real balance and turnover from
 * SiteStatistics, and adds the holder's shipped but unsold orders priced by orderAmount. Only when
 * the customer has a credit limit does it also total what the whole customer owes. check() then
 * compares that position with the new order's amount and words the warning.
 */
#include "shipping/OrderCredit.h"
#include "books/AmountRule.h"
#include "data/Sql.h"
#include "receivables/Balance.h"
#include "receivables/CustomerStatus.h"
#include "receivables/SiteStatistics.h"

#include <QLocale>

namespace OrderCredit {

namespace {

const QString kIntegratedSite = QStringLiteral("000");

// Rounds to whole won with Korean digit grouping, so 1234567.4 becomes "1,234,567원".
QString won(double v) { return QLocale(QLocale::Korean).toString(v, 'f', 0) + QStringLiteral("원"); }

// Shipped, unclosed quantity and amount of the orders that `where` selects
// (on r_suju, alias s): orders whose shipped quantity has no sales row of the
// same day and number yet.
std::pair<double, double> unclosed(const QString& where, const Sql::Binds& binds, const QString& orderIlja,
                                   const QString& orderSeq)
{
    // The caller's where is placed before the fixed conditions, so its binds must match its own
    // placeholders in order.
    const Rows r = Sql::select(QStringLiteral("select s.ilja, s.seq, s.v_outorder, s.danga, s.vat from r_suju s where ")
                                   + where
                                   + QStringLiteral(" and s.v_outorder > 0 and not exists (select 1 from r_mast m"
                                                    " where m.ilja = s.ilja and m.seq = s.seq)"),
                               binds);
    long double m3 = 0, amount = 0;
    for (int i = 0; i < r.size(); ++i) {
        // The order being saved is skipped in memory by its day and number, so a stored copy of it
        // is not counted again alongside the amount passed to check().
        if (r.text(i, "ilja") == orderIlja && r.text(i, "seq") == orderSeq)
            continue;
        m3 += r.number(i, "v_outorder");
        amount += orderAmount(r.number(i, "v_outorder"), r.number(i, "danga"), r.text(i, "vat"));
    }
    return {double(m3), double(amount)};
}

} // namespace

double orderAmount(double m3, double danga, const QString& vat)
{
    // When the amount rule knows the VAT code, its total hap is used; otherwise the plain product
    // is used, e.g. 6 m³ at 50000 gives 300000.
    if (const auto a = AmountRule::closingAmounts(m3, danga, vat))
        return a->hap;
    return double((long double)m3 * danga);
}

std::optional<Position> of(const QString& grcd, const QString& code, const QString& day, const QString& orderIlja,
                           const QString& orderSeq)
{
    const Rows site = Sql::select(QStringLiteral("select misu from r_hyunjang where grcd = ? and code = ?"), {grcd, code});
    // No r_hyunjang row means no site, and the caller gets no position at all.
    if (site.isEmpty())
        return std::nullopt;
    Position p;
    // A site whose misu is "G" reports under the shared holder "000"; any other site is its own
    // holder.
    p.holderCode = site.text(0, "misu") == QLatin1String("G") ? kIntegratedSite : code;
    const SiteStatistics::Figures f = SiteStatistics::ofHolder(grcd, p.holderCode, day);
    p.balance = f.misuKum;
    p.realBalance = f.silMisukum;
    p.turnoverDays = f.silReceive;
    // The grade is looked up from the real turnover days; when that yields nothing the grade stays
    // empty, which check() does not treat as bad.
    p.grade = CustomerStatus::Grade(double(f.silReceive)).value_or(QString());

    // The holder's sites: the site itself, or every class-G site of the customer.
    const auto [m3, amount] =
        p.holderCode == kIntegratedSite
            ? unclosed(QStringLiteral("s.grcd = ? and s.code in (select code from r_hyunjang where grcd = ?"
                                      " and misu = 'G')"),
                       {grcd, grcd}, orderIlja, orderSeq)
            : unclosed(QStringLiteral("s.grcd = ? and s.code = ?"), {grcd, code}, orderIlja, orderSeq);
    p.unclosedM3 = m3;
    p.unclosedAmount = amount;

    const QVariant limit = Sql::scalar(QStringLiteral("select credit_limit from customer where grcd = ?"), {grcd});
    // Only a stored, non-null credit_limit sets the limit; otherwise the customer total below is
    // skipped and customerOwes stays 0.
    if (limit.isValid() && !limit.isNull())
        p.creditLimit = limit.toDouble();
    if (p.creditLimit) {
        // Starts from the unclosed amount of every site of the customer, then adds the day's
        // balance of each site whose misu is not G.
        long double owes = unclosed(QStringLiteral("s.grcd = ?"), {grcd}, orderIlja, orderSeq).second;
        const Rows holders = Sql::select(QStringLiteral("select code from r_hyunjang where grcd = ? and misu <> 'G'"),
                                         {grcd});
        for (int i = 0; i < holders.size(); ++i)
            owes += BalanceAtDay(grcd, holders.text(i, "code"), day);
        p.customerOwes = double(owes);
    }
    return p;
}

Warning check(const Position& p, double amount)
{
    Warning w;
    w.badGrade = p.grade == CustomerStatus::Bad;
    const long double owes = (long double)p.customerOwes + amount;
    // With a limit of 10,000,000, customerOwes of 9,500,000 and an order of 600,000, the total is
    // 10,100,000, so overLimit is set; a total exactly at the limit is not over.
    w.overLimit = p.creditLimit && owes > *p.creditLimit;
    QStringList lines;
    if (w.badGrade)
        lines << QStringLiteral("이 현장의 상태는 불량입니다. (실잔액 %1, 실회전 일수 %2일)")
                     .arg(won(p.realBalance))
                     .arg(p.turnoverDays);
    if (w.overLimit)
        lines << QStringLiteral("여신한도 %1을(를) 넘습니다. (거래처 잔액과 미마감 출하 %2, 이 수주 %3)")
                     .arg(won(*p.creditLimit), won(p.customerOwes), won(amount));
    // Only one closing question is added: the password when the grade is bad, even if the limit is
    // also exceeded, and otherwise the confirmation; with neither, text stays empty.
    if (w.badGrade)
        lines << QStringLiteral("저장하려면 수정 암호를 입력하시오.");
    else if (w.overLimit)
        lines << QStringLiteral("그래도 저장하시겠습니까?");
    w.text = lines.join(QLatin1Char('\n'));
    return w;
}

} // namespace OrderCredit
