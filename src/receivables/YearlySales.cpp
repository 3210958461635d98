/*
 * Builds one receivable holder's year view. It runs one grouped query for sales and one for
 * deposits, puts each month's sums into twelve buckets, and then walks the months in order to
 * carry a rounded running balance. The balance starts from CarriedBalance and is reset from r_misu
 * in the session's start month. Year totals are summed alongside the monthly lines. The closing
 * table's YYYY-13 row, when present, is copied as a separate year-end line. lineOf turns a bucket
 * into a display Line, deriving the deposit total from the five paid kinds.
 */
#include "receivables/YearlySales.h"
#include "data/Routines.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/Balance.h"
#include "receivables/Books.h"

#include <array>
#include <stdexcept>

namespace YearlySales {

namespace {

const QString kIntegratedSite = QStringLiteral("000");

struct Sums {
    long double chul = 0, kum = 0, vatkum = 0, mast = 0;
    long double hyun = 0, au = 0, gi = 0, hal = 0, dea = 0, lee = 0;
};

// lee is excluded, so it is shown but never reduces the balance.
long double payments(const Sums& s) { return s.hyun + s.au + s.gi + s.hal + s.dea; }

Line lineOf(const QString& ul, const Sums& s)
{
    Line l;
    l.ul = ul;
    l.chul = double(s.chul);
    l.kum = double(s.kum);
    l.vatkum = double(s.vatkum);
    l.mast = double(s.mast);
    l.ipkum = double(payments(s));
    l.hyun = double(s.hyun);
    l.au = double(s.au);
    l.gi = double(s.gi);
    l.hal = double(s.hal);
    l.dea = double(s.dea);
    l.lee = double(s.lee);
    // hap repeats the deposit total on the line, not the sales total, which sits in mast.
    l.hap = l.ipkum;
    return l;
}

} // namespace

Year Read(const QString& grcd, const QString& code, int year, int book)
{
    if (year < 1 || year > 9999)
        throw std::invalid_argument(("year out of range: " + QString::number(year)).toStdString());
    const ReceivableBook t = ReceivableBook::of(book);
    const QString yun = YearText(year);
    const QString first = yun + QStringLiteral("-01"), last = yun + QStringLiteral("-12");

    std::array<Sums, 12> month{};
    // Takes the month from a "YYYY-MM" key. For example, "2024-03" gives "03", then 3, then bucket
    // 2. Text that is not a number there becomes 0, giving -1, which the range checks below drop.
    const auto index = [&](const QVariant& ul) { return ul.toString().mid(5, 2).toInt() - 1; };

    // A "000" site takes the customer's class-G sales instead of rows on its own code, and the
    // binds then omit code. Its deposits below are still read on the literal code "000".
    const bool integrated = code == kIntegratedSite;
    const Rows sales = Sql::select(
        QStringLiteral("select ul, sum(m3) as sm3, sum(kum) as skum, sum(vatkum) as svatkum, sum(hap) as shap"
                       " from %1 where grcd = ? and %2 and ul >= ? and ul <= ? group by ul")
                .arg(t.sales, integrated ? QStringLiteral("misu = 'G'") : QStringLiteral("code = ?"))
            + SitePlan(t.sales, true),
        integrated ? Sql::Binds{grcd, first, last} : Sql::Binds{grcd, code, first, last});
    for (int r = 0; r < sales.size(); ++r) {
        const int m = index(sales.value(r, "ul"));
        if (m < 0 || m > 11)
            continue;
        month[m].chul += sales.number(r, "sm3");
        month[m].kum += sales.number(r, "skum");
        month[m].vatkum += sales.number(r, "svatkum");
        month[m].mast += sales.number(r, "shap");
    }

    const Rows deposits = Sql::select(
        QStringLiteral("select ul, sum(hyun) as shyun, sum(au) as sau, sum(gi) as sgi, sum(hal) as shal,"
                       " sum(dea) as sdea, sum(lee) as slee from %1 where grcd = ? and code = ?"
                       " and ul >= ? and ul <= ? group by ul")
                .arg(t.deposits)
            + SitePlan(t.deposits, true),
        {grcd, code, first, last});
    for (int r = 0; r < deposits.size(); ++r) {
        const int m = index(deposits.value(r, "ul"));
        if (m < 0 || m > 11)
            continue;
        month[m].hyun += deposits.number(r, "shyun");
        month[m].au += deposits.number(r, "sau");
        month[m].gi += deposits.number(r, "sgi");
        month[m].hal += deposits.number(r, "shal");
        month[m].dea += deposits.number(r, "sdea");
        month[m].lee += deposits.number(r, "slee");
    }

    Year out;
    out.carried = CarriedBalance(grcd, code, yun, book);
    long double balance = out.carried;
    const QString start = session().StartMonth;
    Sums total;
    for (int m = 0; m < 12; ++m) {
        const Sums& s = month[m];
        // In the start month, the balance is replaced by the holder's earliest r_misu kum before
        // that month's movements are applied. Any earlier months keep their carried-based balance.
        if (start == yun + QStringLiteral("-%1").arg(m + 1, 2, 10, QChar('0')))
            balance = Sql::select(QStringLiteral("select kum from r_misu where grcd = ? and code = ? order by ilja"),
                                  {grcd, code})
                          .number(0, "kum");
        // Example: a balance of 1000, mast 500 and hyun 200 gives a new balance of 1300. Each
        // month's result is rounded before it feeds the next month.
        balance = Round(s.mast + balance - payments(s));
        Line l = lineOf(QString::number(m + 1), s);
        l.misu = double(balance);
        out.months << l;
        total.chul += s.chul;
        total.kum += s.kum;
        total.vatkum += s.vatkum;
        total.hyun += s.hyun;
        total.au += s.au;
        total.gi += s.gi;
        total.hal += s.hal;
        total.dea += s.dea;
        total.lee += s.lee;
    }
    // The total mast is kum + vatkum rather than the summed hap. The totals' misu stays 0.
    total.mast = total.kum + total.vatkum;
    out.totals = lineOf(QStringLiteral("합계"), total);

    const Rows end = Sql::select(
        QStringLiteral("select m3, kum, vatkum, hap, hyun, au, gi, hal, dea, lee, misu from %1"
                       " where grcd = ? and code = ? and ilja = ?")
            .arg(t.closing),
        {grcd, code, ClosingKey(year)});
    if (!end.isEmpty()) {
        Sums s;
        s.chul = end.number(0, "m3");
        s.kum = end.number(0, "kum");
        s.vatkum = end.number(0, "vatkum");
        s.mast = end.number(0, "hap");
        s.hyun = end.number(0, "hyun");
        s.au = end.number(0, "au");
        s.gi = end.number(0, "gi");
        s.hal = end.number(0, "hal");
        s.dea = end.number(0, "dea");
        s.lee = end.number(0, "lee");
        Line l = lineOf(QStringLiteral("13"), s);
        l.misu = end.number(0, "misu");
        out.yearEnd = l;
    }
    return out;
}

} // namespace YearlySales
