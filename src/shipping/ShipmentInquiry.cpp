/*
 * Builds the office's read-only views of shipping from r_suju, customer, r_hyunjang, r_size and
 * the plant's truck loads in cholha. choices and orders cover a range of days, where orders joins
 * the customer and site, adds one optional text filter and swaps the plant's state text for the
 * grid label. loads and dayLoads list the loads of one order or of one order date. withoutReturned
 * sums the loads that such a list returns, leaving out the ones that returned counts as returned.
 */
#include "shipping/ShipmentInquiry.h"

#include "data/CodeLookup.h"
#include "shipping/Shipments.h"

namespace ShipmentInquiry {

namespace {

// The column name is pasted into the SQL; choices only ever passes fixed names.
QStringList distinctTexts(const QString& column, const QString& from, const QString& to)
{
    QStringList out;
    const Rows r = Sql::select(QStringLiteral("select distinct %1 as v from r_suju where ilja between ? and ?"
                                              " and %1 is not null and %1 <> '' order by 1")
                                   .arg(column),
                               {from, to});
    for (int i = 0; i < r.size(); ++i)
        out << r.text(i, "v");
    return out;
}

} // namespace

QString stateLabel(const QString& vState)
{
    return vState == QLatin1String("YES") ? QStringLiteral("생산") : QStringLiteral("마감");
}

bool returned(const QString& oReturn) { return oReturn == Shipments::ReturnedLoad; }

Choices choices(const QString& from, const QString& to)
{
    // Four separate queries, one per filter box.
    return {distinctTexts(QStringLiteral("seq"), from, to), distinctTexts(QStringLiteral("v_inout"), from, to),
            distinctTexts(QStringLiteral("v_station"), from, to), distinctTexts(QStringLiteral("remi_code"), from, to)};
}

Rows orders(const QString& from, const QString& to, Filter filter, const QString& text)
{
    QString sql = QStringLiteral(
        "select su.ilja, su.seq, su.v_inout, su.v_station, su.v_state, su.remi_code, su.v_rule, su.order_m3,"
        " su.v_outorder, su.v_reorder, h.man_name, su.time_, su.memo, su.grcd, su.code"
        " from r_suju su join customer c on c.grcd = su.grcd"
        " join r_hyunjang h on h.grcd = su.grcd and h.code = su.code"
        " where su.ilja between ? and ?");
    Sql::Binds binds{from, to};
    // An empty text leaves the query unfiltered, while the ordering below still follows the chosen
    // filter.
    if (filter != Filter::None && !text.isEmpty()) {
        switch (filter) {
        case Filter::Number:
            sql += QStringLiteral(" and su.seq = ?");
            binds << text;
            break;
        case Filter::Customer:
            // The backslash is the LIKE escape character, which ContainsPattern's result is
            // matched with.
            sql += QStringLiteral(" and su.v_inout like ? escape '\\'");
            binds << ContainsPattern(text);
            break;
        case Filter::Site:
            sql += QStringLiteral(" and su.v_station like ? escape '\\'");
            binds << ContainsPattern(text);
            break;
        case Filter::Spec:
            sql += QStringLiteral(" and su.remi_code like ? escape '\\'");
            binds << ContainsPattern(text);
            break;
        case Filter::None:
            break;
        }
    }
    // Only the unfiltered list puts the state and first-truck time in front of the date.
    sql += filter == Filter::None
        ? QStringLiteral(" order by su.v_state, su.time_, su.ilja, c.kawn_sa, su.v_inout, su.v_station, su.seq")
        : QStringLiteral(" order by su.ilja, c.kawn_sa, su.v_inout, su.v_station, su.seq");
    Rows rows = Sql::select(sql, binds);

    // The state as the grid labels it, in place of the plant's text.
    const int state = rows.column(QStringLiteral("v_state"));
    // The column is renamed as well as relabelled, so callers read "gubun" and never "v_state".
    rows.columns[state] = QStringLiteral("gubun");
    for (QVariantList& row : rows.data)
        row[state] = stateLabel(Sql::textOf(row.at(state)));
    return rows;
}

Totals totals(const QString& from, const QString& to)
{
    // Covers every order of the range, including those whose customer or site is missing, which
    // orders leaves out.
    const Rows r = Sql::select(QStringLiteral("select sum(order_m3) as planned, sum(v_outorder) as shipped,"
                                              " sum(v_reorder) as remaining from r_suju where ilja between ? and ?"),
                               {from, to});
    return {r.number(0, "planned"), r.number(0, "shipped"), r.number(0, "remaining")};
}

QString specStandard(const QString& remiCode)
{
    // Of the spec's versions, the lowest gubun comes first and within it the latest date.
    return Sql::textOf(Sql::scalar(
        QStringLiteral("select first 1 standard from r_size where remi_code = ? order by gubun, ilja desc"), {remiCode}));
}

Rows loads(const QString& ilja, const QString& seq)
{
    return Sql::select(QStringLiteral("select o_date, o_otime, o_count, o_carnum, o_outorder, o_return from cholha"
                                      " where o_fdate = ? and o_scode = ? order by o_date desc, o_otime desc"),
                       {ilja, seq});
}

Rows dayLoads(const QString& day)
{
    // Left join, so a load keeps its row with empty names when its order has been deleted.
    return Sql::select(QStringLiteral(
                           "select ch.o_date, ch.o_otime, su.v_inout, su.v_station, su.remi_code, su.v_rule,"
                           " ch.o_carnum, ch.o_outorder, ch.o_return"
                           " from cholha ch left join r_suju su on su.ilja = ch.o_fdate and su.seq = ch.o_scode"
                           " where ch.o_fdate = ? order by ch.o_date desc, ch.o_otime desc, ch.o_carnum"),
                       {day});
}

LoadTotals withoutReturned(const Rows& loads)
{
    LoadTotals t;
    // Adds up in long double and converts to double once at the end.
    long double shipped = 0;
    for (int i = 0; i < loads.size(); ++i) {
        if (returned(loads.text(i, "o_return")))
            continue;
        shipped += loads.number(i, "o_outorder");
        ++t.loads;
    }
    t.shipped = double(shipped);
    return t;
}

} // namespace ShipmentInquiry
