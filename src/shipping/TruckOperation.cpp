#include "shipping/TruckOperation.h"
#include "data/Sql.h"

#include <QSqlQuery>

QList<TruckOperationRow> ReadTruckOperation(const QString& day)
{
    QList<TruckOperationRow> out;
    // Every truck code the loads carry, also one the truck master lacks (its
    // driver stays empty); a load without a truck code belongs to no truck.
    Sql::forEach(QStringLiteral("select s.o_carnum, min(c.name), sum(iif(s.o_fdate = ?, 1, 0)),"
                                " sum(iif(s.o_fdate = ?, s.o_outorder, 0)), count(*), sum(s.o_outorder)"
                                " from cholha s left join car_code c on c.code = s.o_carnum"
                                " where s.o_fdate starting with ? and s.o_fdate <= ? and s.o_carnum <> ''"
                                " group by s.o_carnum order by s.o_carnum"),
                 {day, day, day.left(7), day}, [&](const QSqlQuery& q) {
                     TruckOperationRow r;
                     r.truck = Sql::textOf(q.value(0));
                     r.driver = Sql::textOf(q.value(1));
                     r.dayLoads = q.value(2).toInt();
                     r.dayM3 = q.value(3).toDouble();
                     r.monthLoads = q.value(4).toInt();
                     r.monthM3 = q.value(5).toDouble();
                     out << r;
                 });
    return out;
}
