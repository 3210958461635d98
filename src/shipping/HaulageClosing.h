#pragma once
// The haulage fee closing: what each truck earned for the loads (cholha) it
// carried in a period, one carprice row per load.
//
// Trucks of the distance list are paid load by load: by the distance price
// (carry) of the order's distance, or, for an order of distance 0, by the
// haulage price agreed for the order and the truck's class (cont_carry).
// Trucks of the day list share the amount typed for their class among their
// loads of the period: Round(amount ÷ loads) each, the first load carrying
// the rounding difference, so the shares add up to the amount.
//
// A load belongs to the order of its order date (o_fdate) and number; the
// period and carprice.ilja are its shipment date (o_date). carprice.seq is
// numbered within each day, in the order the loads are closed (the trucks in
// list order, each truck's loads by date and time).
//
// The run is one transaction: one joined read of the period's loads with
// their orders, one read each of the truck classes, the distance prices and
// the agreed prices of the loads' orders (matched in memory), the period's
// old rows deleted, then one prepared insert run per load. A distance-list load whose order is missing or whose
// distance is not a whole number stops the run with a message naming the
// load, and nothing is written.
#include "data/Sql.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace HaulageClosing {

// A truck of the lists: its loads and quantity in the period (returned loads included).
struct TruckLine {
    QString car;
    int loads = 0;
    double ton = 0;
};

// The period's trucks by vehicle code: the distance list as it opens.
QList<TruckLine> trucks(const QString& from, const QString& to);

// The fee classes (car_code.gubun), ascending: the columns of the day-rate grid.
QStringList truckClasses();

// A typed day amount: a number (thousands commas allowed); anything else is no amount.
std::optional<long double> amountOf(const QString& typed);

struct Options {
    QString from, to;
    QStringList distanceTrucks;       // paid by distance or contract, in this order
    QStringList dayTrucks;            // paid by the day, in this order
    QMap<QString, QString> dayAmounts; // fee class → the amount as typed
};

// A load that earned 0.
struct ZeroLoad {
    QString date;     // shipment date
    QString order;    // order date and number, "2024-05-02 03"
    QString truck;
    QString reason;   // "거리단가 없음 (12)", "계약단가 없음", "일당 금액 없음"
    QString text() const;
};

struct Result {
    bool declined = false;   // the period had fee rows and the user kept them
    int replaced = 0;        // old rows of the period deleted
    int byDistance = 0, byContract = 0, byDay = 0;
    double total = 0;        // sum of the fees written
    QList<ZeroLoad> zero;
    // Trucks that loaded in the period but were in neither list (they came
    // after the lists were read): closed by distance or contract after the
    // distance list.
    QStringList unlisted;
    // The fee list as the closing shows it: the rows written (car_num the
    // full code), a "합계" row after each truck with loads and the "총 합 계"
    // row (HaulageFees fields).
    Rows list;
    int loads() const { return byDistance + byContract + byDay; }
};

// Asked when the period already has fee rows; true replaces them.
using ConfirmReplace = std::function<bool()>;

// Runs the closing. Throws DbError (a load that stops the run, a truck in
// both lists, more than 999 loads on one day, a database failure); nothing
// is written then.
Result run(const Options& options, const ConfirmReplace& confirmReplace);

} // namespace HaulageClosing
