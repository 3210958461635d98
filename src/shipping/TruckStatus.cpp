/*
 * Builds one truck's load query from a Query and sums its rows into totals; it also lists the
 * truck codes. loads adds one condition and one bind for each non-empty name or code filter, in a
 * fixed order, so the binds always line up with the placeholders. totals only reads the Rows that
 * loads returned.
 */
#include "shipping/TruckStatus.h"

#include "data/CodeLookup.h"

namespace TruckStatus {

Rows loads(const Query& q)
{
    // An empty truck makes no query but still returns the same six column names as a real result.
    if (q.truck.isEmpty()) {
        Rows none;
        none.columns = QStringList{"o_carnum", "o_date", "o_otime", "v_inout", "v_station", "o_outorder"};
        return none;
    }
    QString sql = QStringLiteral(
        "select ch.o_carnum, ch.o_date, ch.o_otime, su.v_inout, su.v_station, ch.o_outorder"
        " from cholha ch join r_suju su on su.ilja = ch.o_fdate and su.seq = ch.o_scode"
        " where ch.o_carnum = ? and ch.o_date between ? and ?");
    Sql::Binds binds{q.truck, q.from, q.to};
    if (!q.customerName.isEmpty()) {
        sql += QStringLiteral(" and su.v_inout like ? escape '\\'");
        binds << PrefixPattern(q.customerName);
    }
    if (!q.siteName.isEmpty()) {
        sql += QStringLiteral(" and su.v_station like ? escape '\\'");
        binds << PrefixPattern(q.siteName);
    }
    if (!q.customerCode.isEmpty()) {
        sql += QStringLiteral(" and su.grcd = ?");
        binds << q.customerCode;
    }
    if (!q.siteCode.isEmpty()) {
        sql += QStringLiteral(" and su.code = ?");
        binds << q.siteCode;
    }
    sql += QStringLiteral(" order by ch.o_date, ch.o_otime");
    return Sql::select(sql, binds);
}

Totals totals(const Rows& loads)
{
    Totals t;
    // The sum is kept in long double and converted once. For example, loads of 6.5, 6.0 and 5.5
    // give shipped 18.0 and average 6.0.
    long double sum = 0;
    for (int i = 0; i < loads.size(); ++i)
        sum += loads.number(i, "o_outorder");
    t.loads = loads.size();
    t.shipped = double(sum);
    t.average = t.loads > 0 ? double(sum / t.loads) : 0.0;
    return t;
}

QStringList trucks()
{
    QStringList out;
    const Rows r = Sql::select(QStringLiteral("select code from car_code order by code"));
    for (int i = 0; i < r.size(); ++i)
        out << r.text(i, "code");
    return out;
}

} // namespace TruckStatus
