/*
 * Builds one holder's ledger by merging two date-ordered query results, sales from r_mast and
 * deposits from r_ipkum, one day at a time: each day's sales lines come first, then its deposit
 * lines, and each line moves the running receivable b, which starts at the opening balance. A
 * month's 월계 and 누계 pair is written when the next day falls in another month, and once more after
 * the loop. salesOf and salesBinds are shared by build, profile and specSummary, so the "000" rule
 * for sales lives in one place. cells lays each line kind onto the twelve columns that
 * columnTitles names.
 */
#include "receivables/CustomerLedger.h"
#include "receivables/Books.h"
#include "receivables/SiteStatistics.h"

#include <QDate>
#include <stdexcept>

namespace CustomerLedger {

namespace {

const QString kIntegratedSite = QStringLiteral("000");

// The holder's sales rows: its own, or for a site "000" the customer's class-G rows.
QString salesOf(const QString& code)
{
    return code == kIntegratedSite ? QStringLiteral("grcd = ? and misu = 'G'") : QStringLiteral("grcd = ? and code = ?");
}

// The binds must match salesOf's placeholders: one value for "000" and two otherwise, always grcd
// before code.
Sql::Binds salesBinds(const QString& grcd, const QString& code)
{
    return code == kIntegratedSite ? Sql::Binds{grcd} : Sql::Binds{grcd, code};
}

void checkDay(const QString& day)
{
    // The exact length and the format together keep day.left(7) the YYYY-MM month that build and
    // profile compare against.
    if (day.size() != 10 || !QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).isValid())
        throw std::invalid_argument(("not a date YYYY-MM-DD: " + day).toStdString());
}

// Holds no deposit figure, so a 월계 or 누계 row leaves 입금액 blank (see cells).
struct MonthSums {
    double m3 = 0, kum = 0, vatkum = 0, hap = 0;
    void add(const Line& l)
    {
        m3 += l.m3;
        kum += l.kum;
        vatkum += l.vatkum;
        hap += l.hap;
    }
};

// misu is the receivable when the month closes, that is, after the month's last line.
Line totalLine(LineKind kind, const MonthSums& s, double misu)
{
    Line l;
    l.kind = kind;
    l.ilja = kind == LineKind::MonthTotal ? QStringLiteral("월계") : QStringLiteral("누계");
    l.m3 = s.m3;
    l.kum = s.kum;
    l.vatkum = s.vatkum;
    l.hap = s.hap;
    l.misu = misu;
    return l;
}

// A stream of rows ordered by ilja, read as the merge needs them.
struct Stream {
    Rows rows;
    int at = 0;
    bool done() const { return at >= rows.size(); }
    QString day() const { return rows.text(at, "ilja"); }
};

} // namespace

Ledger build(const QString& grcd, const QString& code, const QString& day)
{
    checkDay(day);
    Ledger ledger;
    // r_misu is matched on the literal code, so a "000" holder reads the opening booked under
    // "000" itself.
    ledger.opening = Sql::select(QStringLiteral("select kum from r_misu where grcd = ? and code = ? order by ilja"),
                                 {grcd, code})
                         .number(0, "kum");
    double b = ledger.opening;
    Line first;
    first.kind = LineKind::Opening;
    first.ilja = QStringLiteral("이월미수");
    first.misu = b;
    ledger.lines << first;

    // Ordering by ilja first lets the stream merge by day; code, standard and seq only fix the
    // order within a day. The binds are the holder's, then day, following the placeholder order.
    Stream sales{Sql::select(QStringLiteral("select ilja, remi_code, kind, standard, m3, danga, kum, vatkum, hap,"
                                            " code_name from r_mast where %1 and ilja <= ?")
                                     .arg(salesOf(code))
                                 + SitePlan(QStringLiteral("r_mast"), true)
                                 + QStringLiteral(" order by ilja, code, standard, seq"),
                             salesBinds(grcd, code) + Sql::Binds{day})};
    // Unlike the sales, deposits always match the literal code, "000" included.
    Stream deposits{Sql::select(QStringLiteral("select ilja, hyun, au, gi, hal, dea, last_date, code_name from r_ipkum"
                                               " where grcd = ? and code = ? and ilja <= ?")
                                    + SitePlan(QStringLiteral("r_ipkum"), true)
                                    + QStringLiteral(" order by ilja, jun"),
                                {grcd, code, day})};

    MonthSums month, running;
    QString currentMonth;
    // Only the month sums are cleared; running keeps adding across months, so each 누계 covers
    // everything since the start.
    auto closeMonth = [&] {
        ledger.lines << totalLine(LineKind::MonthTotal, month, b) << totalLine(LineKind::RunningTotal, running, b);
        month = {};
    };
    while (!sales.done() || !deposits.done()) {
        // d is the earlier of the two next days. For example, if the next sale is on day A and the
        // next deposit on an earlier day B, then d is B, the sales loop adds nothing, and the
        // deposits of B are read.
        const QString d = sales.done() ? deposits.day()
                          : deposits.done() ? sales.day()
                                            : std::min(sales.day(), deposits.day());
        // The empty test stops the first day read from closing a month that never opened.
        if (!currentMonth.isEmpty() && d.left(7) != currentMonth)
            closeMonth();
        currentMonth = d.left(7);
        // Sales come before deposits on the same day. With an opening of 100, a sale with hap 50
        // and a cash deposit of 30 on one day, the lines show misu 150 and then 120.
        for (; !sales.done() && sales.day() == d; ++sales.at) {
            const Rows& r = sales.rows;
            const int i = sales.at;
            Line l;
            l.kind = LineKind::Sale;
            l.ilja = d;
            l.remiCode = r.text(i, "remi_code");
            l.product = r.text(i, "kind");
            l.standard = r.text(i, "standard");
            l.m3 = r.number(i, "m3");
            l.danga = r.number(i, "danga");
            l.kum = r.number(i, "kum");
            l.vatkum = r.number(i, "vatkum");
            l.hap = r.number(i, "hap");
            l.siteName = r.text(i, "code_name");
            // hap, the amount including tax, is what raises the receivable.
            b += l.hap;
            l.misu = b;
            month.add(l);
            running.add(l);
            ledger.m3 += l.m3;
            ledger.kum += l.kum;
            ledger.vatkum += l.vatkum;
            ledger.hap += l.hap;
            ledger.lines << l;
        }
        for (; !deposits.done() && deposits.day() == d; ++deposits.at) {
            const Rows& r = deposits.rows;
            const int i = deposits.at;
            // Each non-zero column gives its own line in this table's order. A row with hyun 10
            // and au 5 gives a cash line and then a note line, and b falls by 10 and then by 5.
            static const char* const kinds[][2] = {
                {"hyun", "현 금"}, {"au", "어 음"}, {"gi", "기 타"}, {"hal", "할 인"}, {"dea", "대 체"}};
            for (const auto& kind : kinds) {
                const double amount = r.number(i, QLatin1String(kind[0]));
                if (amount == 0)
                    continue;
                Line l;
                l.kind = LineKind::Deposit;
                l.ilja = d;
                l.product = QString::fromUtf8(kind[1]);
                if (qstrcmp(kind[0], "au") == 0)
                    l.standard = r.text(i, "last_date");
                l.deposit = amount;
                l.siteName = r.text(i, "code_name");
                // Deposits lower b and add to ledger.deposits but never to the month or running
                // sums.
                b -= amount;
                l.misu = b;
                ledger.deposits += amount;
                ledger.lines << l;
            }
        }
    }
    // This also runs when neither stream had rows, so an empty ledger still ends with zero 월계 and
    // 누계 rows carrying the opening as misu.
    closeMonth();
    ledger.balance = b;
    return ledger;
}

QStringList columnTitles()
{
    return {QStringLiteral("판매일자"), QStringLiteral("코드"), QStringLiteral("제품명"), QStringLiteral("규격"),
            QStringLiteral("수량"), QStringLiteral("단가"), QStringLiteral("금액"), QStringLiteral("세액"),
            QStringLiteral("합계"), QStringLiteral("입금액"), QStringLiteral("미수금"), QStringLiteral("현장명")};
}

// Each list has twelve entries in columnTitles order, and a default QVariant marks a blank cell.
QVariantList cells(const Line& l)
{
    const QVariant none;
    switch (l.kind) {
    case LineKind::Opening:
        return {l.ilja, none, none, none, none, none, none, none, none, none, l.misu, none};
    case LineKind::Sale:
        return {l.ilja, l.remiCode, l.product, l.standard, l.m3, l.danga, l.kum, l.vatkum, l.hap, none, l.misu, l.siteName};
    case LineKind::Deposit:
        return {l.ilja, none, l.product, l.standard, none, none, none, none, none, l.deposit, l.misu, l.siteName};
    case LineKind::MonthTotal:
    case LineKind::RunningTotal:
        return {l.ilja, none, none, none, l.m3, none, l.kum, l.vatkum, l.hap, none, l.misu, none};
    }
    // Only reached for a value outside the five kinds.
    return {};
}

Profile profile(const QString& grcd, const QString& code, const QString& day)
{
    checkDay(day);
    const QDate d = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    Profile p;
    p.lastMonth = d.addMonths(-1).toString(QStringLiteral("yyyy-MM"));
    const QString lastYear = YearText(d.year() - 1);
    const QString month = day.left(7);

    // Sums over the whole yun or ul value with no ilja limit, so month figures include rows after
    // day. The binds are value, then the holder's binds, in placeholder order.
    auto sales = [&](const QString& column, const QString& value) {
        return Sql::select(QStringLiteral("select sum(hap) as s from r_mast where %1 = ? and %2").arg(column, salesOf(code)),
                           Sql::Binds{value} + salesBinds(grcd, code))
            .number(0, "s");
    };
    // Uses the literal code, as the ledger's deposits do. coalesce lets a row with one NULL kind
    // still count its other kinds; lee is not included.
    auto collections = [&](const QString& column, const QString& value) {
        return Sql::select(QStringLiteral("select sum(coalesce(hyun, 0) + coalesce(au, 0) + coalesce(gi, 0) + coalesce(dea, 0)"
                                          " + coalesce(hal, 0)) as s from r_ipkum where %1 = ?"
                                          " and grcd = ? and code = ?")
                               .arg(column),
                           {value, grcd, code})
            .number(0, "s");
    };
    p.lastYearSales = sales(QStringLiteral("yun"), lastYear);
    p.lastYearCollections = collections(QStringLiteral("yun"), lastYear);
    p.monthSales = sales(QStringLiteral("ul"), month);
    p.monthCollections = collections(QStringLiteral("ul"), month);
    p.lastMonthSales = sales(QStringLiteral("ul"), p.lastMonth);
    p.lastMonthCollections = collections(QStringLiteral("ul"), p.lastMonth);
    return p;
}

Rows staffHistory(const QString& grcd, const QString& code)
{
    return Sql::select(QStringLiteral("select ilja, man_code, man_name from hyun_damdang where grcd = ? and code = ?"
                                      " order by ilja"),
                       {grcd, code});
}

// Has no date limit. Grouping by danga as well means one spec sold at two prices gives two rows.
Rows specSummary(const QString& grcd, const QString& code)
{
    return Sql::select(QStringLiteral("select remi_code, standard, danga, sum(m3) as sm3, sum(kum) as tkum,"
                                      " sum(vatkum) as tvatkum, sum(hap) as thap from r_mast where %1"
                                      " group by danga, remi_code, standard order by danga desc, remi_code, standard")
                           .arg(salesOf(code)),
                       salesBinds(grcd, code));
}

QString defaultDay()
{
    // An empty LedgerDate result falls back to today's date in the same YYYY-MM-DD form.
    const QString last = SiteStatistics::LedgerDate();
    return last.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) : last;
}

} // namespace CustomerLedger
