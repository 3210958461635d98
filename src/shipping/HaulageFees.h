#pragma once
// The haulage fee rows (carprice), one per truck load, as the fee list shows
// and edits them: the search of a period with a "합계" row per truck and a
// "총 합 계" row, the cell rules of an edited row, and adding, changing and
// deleting single rows.
//
// The list's rows carry the fields ilja, seq, car_num (the full vehicle
// code, carprice.car_num_1), grcd_name, code_name, grcd, code, ton,
// ton_dist, ton_danga, cont, cont_dist, cont_danga, ildang, il_danga,
// add_kum, carry_kum; a value the closing did not write is null.
#include "data/Sql.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace HaulageFees {

// car_num of the summary rows.
inline const QString TruckTotal = QStringLiteral("합계");
inline const QString GrandTotal = QStringLiteral("총 합 계");
bool isTotal(const QString& carNum);

// The list's fields, in order.
const QStringList& fields();
// An empty list with those fields.
Rows emptyList();
// Appends a row to a list; the values are in fields() order.
void append(Rows& list, const QVariantList& values);

// carprice.car_num of a vehicle code: characters 4 to 7 (the four middle
// digits of 00-0000-0).
QString middleDigits(const QString& vehicleCode);

// The fee rows of the period (ilja inclusive), all trucks or one (full code),
// by truck and day, in the list's fields.
Rows rows(const QString& from, const QString& to, const QString& truck = QString());
// The same rows with a "합계" row after each truck (one also when nothing
// was found) and the "총 합 계" row; both sum cont, ton, ton_dist, ildang,
// add_kum and carry_kum. Rows of two trucks that share the middle digits
// stay apart.
Rows search(const QString& from, const QString& to, const QString& truck = QString());

// The next number of a day: the highest number of the day + 1, 1 for a day without rows.
int nextSeq(const QString& ilja);

// The fee class (car_code.gubun) of a truck; empty when the truck does not exist.
std::optional<QString> truckClass(const QString& code);

// The distance price of a distance class (carry.dis_kum), 0 when there is
// none. A whole distance is looked up without leading zeros or decimals.
double distancePrice(const QString& distance);
// The distance class text of a typed or stored distance: a whole number
// without leading zeros ("012" and "12.0" give "12"); other text as given.
QString distanceClass(const QString& distance);

// The fee of a row: distance price + contract price + day share + extra
// amount, empty values counting 0, not rounded.
double fee(const QVariant& tonDanga, const QVariant& contDanga, const QVariant& ilDanga, const QVariant& addKum);

// One fee row as the list edits it. Null numbers are written as null.
struct Entry {
    QString ilja, seq, carNum, grcd, grcdName, code, codeName, contDist;
    QVariant ton, tonDist, tonDanga, cont, contDanga, ildang, ilDanga, addKum, carryKum;
};

enum class WriteResult {
    Written,
    Incomplete, // date, number or truck empty
    Exists,     // adding: the day already has a row of that number
    Changed,    // changing or deleting: the row of that day and number is not the truck's any more
};
QString message(WriteResult r);

// Adds a row under its date and number.
WriteResult add(const Entry& e);
// Changes the row of e's date and number, provided it is still e's truck.
WriteResult update(const Entry& e);
// Deletes the row of the date and number, provided it is still the truck's.
WriteResult remove(const QString& ilja, const QString& seq, const QString& truck);

} // namespace HaulageFees
