#pragma once
// The truck operation status (차량운행현황) of one day: every truck with loads
// in the day's month up to the day, its loads and quantity of the day and of
// the month so far, from the plant's load rows (cholha, by o_fdate).
#include <QList>
#include <QString>

struct TruckOperationRow {
    QString truck;  // o_carnum
    QString driver; // car_code.name; empty for a truck the truck master lacks
    int dayLoads = 0;
    double dayM3 = 0;
    int monthLoads = 0;
    double monthM3 = 0;
};

// One grouped query over the month's loads up to `day` (YYYY-MM-DD), by truck
// code. Throws DbError.
QList<TruckOperationRow> ReadTruckOperation(const QString& day);
