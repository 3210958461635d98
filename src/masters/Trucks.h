#pragma once
// Trucks (차량, car_code): the mixer trucks with their driver, capacity,
// haulage company and haulage fee class. The vehicle code is the key and is
// always complete in the mask 00-0000-0: the haulage closing reads its
// middle digits. The running values c_otime … c_state belong to the shipping
// side; they are set at registration and never changed here.
#include "data/Sql.h"
#include "masters/MasterCodes.h"

#include <QString>
#include <QStringList>

namespace Trucks {

inline const QString MsgCodeExists = QStringLiteral("이미 차량 코드가 존재합니다.");
using MasterCodes::MsgAskDelete;
using MasterCodes::MsgIncomplete;
inline const QString MsgCodeTaken = QStringLiteral("코드가 이미 존재합니다.");
inline const QString MsgBadCode = QStringLiteral("차량 코드는 00-0000-0 형식으로 모두 입력하시오.");
inline const QString MsgBadCapacity = QStringLiteral("적재량은 정수로 입력하시오.");
inline const QString MsgBadWeight = QStringLiteral("공차중량은 숫자로 입력하시오.");
inline const QString MsgNoCompany = QStringLiteral("등록되지 않은 운반회사 코드입니다.");
inline const QString MsgGone = QStringLiteral("다른 곳에서 삭제된 차량입니다. 목록을 다시 읽습니다.");

// The company code of a truck that belongs to no haulage company.
inline const QString NoCompany = QStringLiteral("00");
// Own / other: the stored texts, in the order the window offers them.
const QStringList& ownership();

struct Truck {
    QString code;     // 00-0000-0
    QString scode;    // four digits
    QString name;     // driver
    double m3 = 0;    // capacity, whole m3
    double wight = 0; // empty weight
    QString carco;    // haulage company, NoCompany for none
    QString company;  // 자사 / 지입 / 타사
    QString gubun;    // haulage fee class
    QString sudang;   // overtime allowance paid: "0" yes, "1" no
    QString cBool;    // printed in truck reports: "Y" / "N"
};

// True for a vehicle code filled completely: two digits, four, one.
bool isCompleteCode(const QString& code);
// The short number as stored: digits padded to four ("7" → "0007"); an
// empty number stays empty.
QString padNumber(const QString& typed);

// Grid rows: every truck (code, scode, name, m3, wight, carco, company,
// gubun, sudang, c_bool), ordered by the short number.
Rows list();
bool exists(const QString& code);
// One truck with its company's name (car_cust_name); false when gone.
bool read(const QString& code, Truck* out, QString* companyName = nullptr);
// The fee classes already used, for the window's choices.
QStringList feeClasses();

// Each returns "" on success, otherwise the message to show (nothing was
// written). Database failures throw DbError.
QString insert(const Truck& t);
// Rewrites every column but the code and the running values.
QString update(const Truck& t);
// Deletes the truck row only: its loads and haulage fees stay.
QString remove(const QString& code);

} // namespace Trucks
