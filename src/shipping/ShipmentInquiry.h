#pragma once
// What the office reads of the plant's shipping while it goes on: the orders
// of a range of days with their planned, shipped and remaining quantity, the
// truck loads (cholha) of one order, and one day's loads by time for the
// time-slot journal. Only reads.
//
// A load belongs to the order of its order date (o_fdate) and number
// (o_scode); its shipment date o_date may be the next day for a load that
// left after midnight. A load whose o_return is not "회차" (NULL included) is
// a normal load.
#include "data/Sql.h"

#include <QString>
#include <QStringList>

namespace ShipmentInquiry {

// The grid's "구분" of an order: "생산" while the plant still produces for it
// (v_state "YES"), "마감" otherwise.
QString stateLabel(const QString& vState);

// The distinct values of the range for the filter boxes: order numbers,
// customer names, site names and spec codes, each sorted, empty ones left out.
struct Choices {
    QStringList numbers, customers, sites, specs;
};
Choices choices(const QString& from, const QString& to);

enum class Filter { None, Number, Customer, Site, Spec };

// The orders dated from `from` to `to` (inclusive) whose customer and site
// exist, with the site's staff member: columns ilja, seq, v_inout,
// v_station, gubun (the state label), remi_code, v_rule, order_m3,
// v_outorder, v_reorder, man_name, time_, memo, grcd, code. Without a filter by state,
// first-truck time, date, customer class and names; with one by date, class
// and names. Number: the order number equals the text; Customer, Site, Spec:
// the name or code contains the text, wildcards typed taken literally. An
// empty text filters nothing.
Rows orders(const QString& from, const QString& to, Filter filter = Filter::None, const QString& text = QString());

// The range's totals over every order of the range.
struct Totals {
    double planned = 0;   // sum of order_m3
    double shipped = 0;   // sum of v_outorder
    double remaining = 0; // sum of v_reorder
};
Totals totals(const QString& from, const QString& to);

// The spec name (standard) of the current version of a spec code, "" when unknown.
QString specStandard(const QString& remiCode);

// The loads of one order, latest first: o_date, o_otime, o_count, o_carnum,
// o_outorder, o_return.
Rows loads(const QString& ilja, const QString& seq);

// Every load of the orders of one day (o_fdate), latest first, with its
// order's names (empty when the order is gone): o_date, o_otime, v_inout,
// v_station, remi_code, v_rule, o_carnum, o_outorder, o_return.
Rows dayLoads(const QString& day);

// Totals of the listed loads without the returned ones.
struct LoadTotals {
    double shipped = 0;
    int loads = 0;
};
LoadTotals withoutReturned(const Rows& loads);

// True for a load marked "회차".
bool returned(const QString& oReturn);

} // namespace ShipmentInquiry
