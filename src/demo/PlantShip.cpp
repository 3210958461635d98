/*
 * Simulates a day of plant shipping for approved open orders: it writes truck loads into cholha,
 * then rewrites the plant-side r_suju columns of each order it touched. run reads the trucks and
 * orders and resumes each order from loads already written for the date. It then loops, picking
 * the order due first and the truck free first, writing one load and advancing both clocks, until
 * every order is finished or past its window. One generator seeded from the seed and the date
 * drives every random choice.
 */
#include "demo/PlantShip.h"
#include "data/Routines.h"
#include "data/Sql.h"

#include <QDate>
#include <QList>
#include <QRandomGenerator>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace {

// Times are minutes after midnight of the order day; values past kMidnight belong to the next
// morning, so kNightEnd of 27*60 is 03:00 the following day.
constexpr int kDayStart = 7 * 60;  // first loads leave at 07:00
constexpr int kDayEnd = 21 * 60;   // nothing leaves after 21:00
constexpr int kNightStart = 23 * 60 + 20; // a night pour starts at 23:20
constexpr int kNightEnd = 27 * 60;        // and ends by 03:00 the next morning
constexpr int kMidnight = 24 * 60;

struct Truck {
    QString code;
    double capacity = 0;
    int freeAt = 0; // minutes after midnight
};

struct OpenOrder {
    QString seq;
    double quantity = 0;
    double shipped = 0; // non-returned loads so far
    int loads = 0;      // every load so far, returned ones too
    int dist = 0;
    int nextAt = 0;
    QString firstTime;  // v_ftime as stored ("00:00" before the first load)
    QString lastTime;
    double stopAt = -1; // stop short once this much is shipped (never when negative)
    int endAt = kDayEnd; // no load leaves after this
    bool finished = false;
    bool touched = false;
};

int minutesOf(const QString& hhmm, int fallback)
{
    // Only the first five characters are parsed, so "08:30:15" gives 510; empty or unparsable text
    // gives the fallback.
    const QTime t = QTime::fromString(hhmm.left(5), QStringLiteral("HH:mm"));
    return t.isValid() ? t.hour() * 60 + t.minute() : fallback;
}

// Minutes after midnight of the order day; a time after the next midnight
// is written as the clock shows it.
QString clockText(int minutes, int seconds)
{
    // 1465 minutes becomes 25 and is written "00:25:ss"; the caller gives such loads the next
    // day's date.
    minutes %= kMidnight;
    return QStringLiteral("%1:%2:%3")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'));
}

// Rounds to two decimals, so a leftover such as 0.004 m3 counts as nothing and closes the order.
double centimetres(double m3) { return std::round(m3 * 100) / 100; }

} // namespace

namespace PlantShip {

PlantShipResult run(const QString& date, quint32 seed, bool nightPour)
{
    const QDate day = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        throw DbError(QStringLiteral("날짜가 올바르지 않습니다: %1").arg(date));
    const QString nextDay = day.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    // Mixing the day into the seed gives each date its own sequence, while the same seed and date
    // repeat it.
    QRandomGenerator rng(seed * 2654435761u ^ quint32(day.toJulianDay()));
    PlantShipResult result;

    Transaction tx;
    const Rows truckRows = Sql::select(QStringLiteral("select code, m3 from car_code where m3 > 0 order by code"));
    QList<Truck> trucks;
    double biggestLoad = 0;
    for (int i = 0; i < truckRows.size(); ++i) {
        trucks << Truck{truckRows.text(i, "code"), truckRows.number(i, "m3"), kDayStart + int(rng.bounded(40))};
        biggestLoad = std::max(biggestLoad, trucks.last().capacity);
    }

    const Rows orderRows = Sql::select(
        QStringLiteral("select seq, order_m3, time_, dist, v_ftime from r_suju"
                       " where ilja = ? and v_okno = 'OK' and v_state = 'YES' order by seq"),
        {date});
    QList<OpenOrder> orders;
    for (int i = 0; i < orderRows.size(); ++i) {
        OpenOrder o;
        o.seq = orderRows.text(i, "seq");
        o.quantity = orderRows.number(i, "order_m3");
        o.dist = int(orderRows.number(i, "dist"));
        o.firstTime = orderRows.text(i, "v_ftime");
        // A missing or unparsable first-truck time, or one before 07:00, starts at 07:00.
        o.nextAt = std::max(kDayStart, minutesOf(orderRows.text(i, "time_"), kDayStart));
        // A run earlier in the day may have shipped part of the order already.
        const Rows before = Sql::select(
            QStringLiteral("select count(*) as n, max(o_otime) as last_time,"
                           " sum(case when coalesce(o_return, '') = ? then 0 else o_outorder end) as shipped"
                           " from cholha where o_fdate = ? and o_scode = ?"),
            {Returned, date, o.seq});
        // Returned loads count toward loads, and so toward o_count numbering, but not toward
        // shipped.
        o.loads = before.value(0, "n").toInt();
        o.shipped = before.number(0, "shipped");
        if (o.loads > 0) {
            // The last load so far, which may have left after midnight.
            const Rows last = Sql::select(QStringLiteral("select first 1 o_date, o_otime from cholha"
                                                         " where o_fdate = ? and o_scode = ?"
                                                         " order by o_date desc, o_otime desc"),
                                          {date, o.seq});
            o.lastTime = last.text(0, "o_otime").left(5);
            // A load dated after the order day left after midnight: 00:10 on the next day gives 10
            // + 1440 = 1450, so the next load waits until 1465.
            const int lastAt = minutesOf(o.lastTime, kDayStart) + (last.text(0, "o_date") > date ? kMidnight : 0);
            o.nextAt = std::max(o.nextAt, lastAt + 15);
        }
        if (centimetres(o.quantity - o.shipped) < 0.01)
            continue;
        // About one order in twelve with a remainder above two biggest loads stops short; 100 m3
        // unshipped stops once 40 to 84 m3 more has gone.
        if (rng.bounded(12) == 0 && o.quantity - o.shipped > 2 * biggestLoad)
            o.stopAt = o.shipped + (o.quantity - o.shipped) * (40 + rng.bounded(45)) / 100.0;
        orders << o;
    }
    // With nothing to ship the run commits and returns before the truck check, so an empty truck
    // list only throws when there is work.
    if (orders.isEmpty()) {
        tx.commit();
        return result;
    }
    if (nightPour) {
        // Picks the latest nextAt, with ties going to the greater seq text; its loads then run
        // from 23:20 up to 03:00.
        OpenOrder* night = &orders.first();
        for (OpenOrder& o : orders)
            if (o.nextAt > night->nextAt || (o.nextAt == night->nextAt && o.seq > night->seq))
                night = &o;
        night->nextAt = std::max(night->nextAt, kNightStart);
        night->endAt = kNightEnd;
        night->stopAt = -1; // a night pour is cast in one go
    }

    if (trucks.isEmpty())
        throw DbError(QStringLiteral("출하할 차량이 없습니다: 차량 코드(car_code)에 적재량이 있는 차량을 등록하십시오."));

    // Ticket numbers run through the day: yyMMdd followed by four digits.
    int ticket = Sql::scalar(QStringLiteral("select count(*) from cholha where o_date = ?"), {date}).toInt();
    const QString ticketPrefix = day.toString(QStringLiteral("yyMMdd"));

    for (;;) {
        // The order whose next truck is due first, then the truck back first.
        OpenOrder* order = nullptr;
        for (OpenOrder& o : orders)
            if (!o.finished && (!order || o.nextAt < order->nextAt))
                order = &o;
        if (!order)
            break;
        Truck* truck = &trucks.first();
        for (Truck& t : trucks)
            if (t.freeAt < truck->freeAt)
                truck = &t;
        // The load leaves at the later of two times: when the order is ready or when the truck is
        // back.
        const int departure = std::max(order->nextAt, truck->freeAt);
        // An order past its window is finished without a load, and its remainder stays open for a
        // later run; the loop then picks again.
        if (departure > order->endAt) {
            order->finished = true; // the rest waits for another day
            continue;
        }
        // The last load carries only the rounded remainder when that is below the truck's
        // capacity.
        const double quantity = std::min(truck->capacity, centimetres(order->quantity - order->shipped));
        const bool returned = rng.bounded(30) == 0;
        const QString time = clockText(departure, int(rng.bounded(60)));
        ++ticket;
        ++order->loads;
        const bool nextMorning = departure >= kMidnight;
        Sql::exec(QStringLiteral("insert into cholha (o_fdate, o_scode, o_date, o_otime, o_count, o_carnum, o_ccode,"
                                 " o_hogi, o_outorder, o_return) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {date, order->seq, nextMorning ? nextDay : date, time, PadDigits(QString::number(order->loads), 3), truck->code,
                   ticketPrefix + PadDigits(QString::number(ticket), 4), QString::number(1 + rng.bounded(2)),
                   quantity, returned ? Returned : QString()});
        ++result.loads;
        if (nextMorning)
            ++result.afterMidnight;
        if (returned)
            ++result.returned;
        else
            order->shipped += quantity;
        // v_ftime is set only by the order's first load ever, recognised by an empty or 00:00
        // stored value.
        if (!order->touched && (order->firstTime.isEmpty() || order->firstTime == QLatin1String("00:00")))
            order->firstTime = time.left(5);
        order->touched = true;
        order->lastTime = time.left(5);
        // The next truck follows 8 to 22 minutes later; the truck needs 40 + 4 per dist + 0 to 19
        // minutes, plus 30 after a return: departure 480 with dist 10 gives 560 to 579.
        order->nextAt = departure + 8 + int(rng.bounded(15));
        truck->freeAt = departure + 40 + 4 * order->dist + int(rng.bounded(20)) + (returned ? 30 : 0);
        // An order stops when its rounded remainder is gone or its stop-short mark is reached.
        if (centimetres(order->quantity - order->shipped) < 0.01
            || (order->stopAt >= 0 && order->shipped >= order->stopAt))
            order->finished = true;
    }

    for (const OpenOrder& o : orders) {
        if (!o.touched)
            continue;
        ++result.orders;
        // The shipped quantity is the sum the loads themselves give.
        const double shipped = Sql::scalar(
            QStringLiteral("select coalesce(sum(o_outorder), 0) from cholha"
                           " where o_fdate = ? and o_scode = ? and coalesce(o_return, '') <> ?"),
            {date, o.seq, Returned}).toDouble();
        const bool complete = centimetres(o.quantity - shipped) < 0.01;
        if (complete)
            ++result.closed;
        // v_reorder never goes negative; a complete order gets Closed, and the others stay YES so
        // a later run picks them up.
        Sql::exec(QStringLiteral("update r_suju set v_outorder = ?, v_reorder = ?, v_ftime = ?, v_ltime = ?,"
                                 " v_ccount = ?, v_state = ? where ilja = ? and seq = ?"),
                  {shipped, std::max(0.0, centimetres(o.quantity - shipped)), o.firstTime, o.lastTime, o.loads,
                   complete ? Closed : QStringLiteral("YES"), date, o.seq});
    }
    tx.commit();
    return result;
}

} // namespace PlantShip
