#pragma once
// The loads one truck carried over a period (truck shipment status), with
// the customer and site of each load's order, optionally narrowed to
// customers or sites whose name begins with a text. Only reads.
//
// A load joins its order on the order date (o_fdate) and number, so a load
// that left after midnight keeps its own order; the period is on the
// shipment date (o_date). A load whose order is gone is not listed.
#include "data/Sql.h"

#include <QString>
#include <QStringList>

namespace TruckStatus {

struct Query {
    QString truck;          // vehicle code; empty finds nothing
    QString from, to;       // shipment dates, inclusive
    QString customerName;   // beginning of the customer name; empty: every customer
    QString siteName;       // beginning of the site name; empty: every site
    QString customerCode;   // the order's customer code; empty: any
    QString siteCode;       // the order's site code; empty: any
};

// Columns o_carnum, o_date, o_otime, v_inout, v_station, o_outorder, by
// shipment date and time. Returned loads are listed like any other.
Rows loads(const Query& q);

struct Totals {
    int loads = 0;
    double shipped = 0;
    double average = 0; // 0 without loads
};
Totals totals(const Rows& loads);

// Every truck code, in order (the truck choice).
QStringList trucks();

} // namespace TruckStatus
