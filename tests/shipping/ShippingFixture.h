#pragma once
// A small office of orders and truck loads for the shipment inquiry, the
// truck status and the haulage closing:
//
// Day kDay (D) has orders 01 to 06, the next day kNext (D+1) order 05 of
// another customer. Order D/05 is poured at night: two of its loads leave
// after midnight (o_date D+1). Order D/06's customer does not exist.
//
// Trucks: 81-1234-1 and 82-1234-2 (class 6루베, same middle digits; the
// second has no haulage company), 83-5555-3 (class 8루베, 3 loads).
// Distance prices: 5 km 40,000, 12 km 52,000 (none for 37 km). Agreed
// prices: order D/02 (6루베 45,000, 8루베 50,000); D/03 has none.
//
//   order  customer        site          dist  loads (truck, o_date, time, m3, o_return)
//   D/01   A001 대한건설   001 역삼현장   12    81 D 08:10 6 NULL; 83 D 08:40 6 ''
//   D/02   B001 100%건설   001 가산_현장   0    82 D 09:00 6 회차; 82 D 10:10 6 ''
//   D/03   K001 시청       001 시청사      0    81 D 11:00 5 ''; 83 D 13:00 6 ''
//   D/04   A001 대한건설   002 (no name)  37    82 D 12:00 6 ''
//   D/05   A001 대한건설   001 역삼현장    5    81 D 23:40 6; 81 D+1 00:35 6; 83 D+1 00:50 4
//   D/06   Z001 (missing)  001 유령현장   12    (none)
//   D+1/05 K001 시청       001 시청사     12    82 D+1 09:00 6 ''
#include "data/Sql.h"
#include "support/TestDb.h"

#include <QString>
#include <QVariant>

namespace ShippingFixture {

inline const QString kDay = QStringLiteral("2024-05-02");
inline const QString kNext = QStringLiteral("2024-05-03");
inline const QString kTruck1 = QStringLiteral("81-1234-1");
inline const QString kTruck2 = QStringLiteral("82-1234-2");
inline const QString kDayTruck = QStringLiteral("83-5555-3");

inline void order(const QString& ilja, const QString& seq, const QString& grcd, const QString& name,
                  const QString& code, const QVariant& station, double dist, const QString& state = "YES",
                  const QString& time = "08:00")
{
    insertRow("r_suju", {{"saup", "01"}, {"ilja", ilja}, {"seq", seq}, {"grcd", grcd}, {"v_inout", name},
                         {"code", code}, {"v_station", station}, {"dist", dist}, {"time_", time},
                         {"remi_code", "1001"}, {"v_rule", "25-21-120"}, {"kind", "레미콘"}, {"order_m3", 18.0},
                         {"danga", 70000.0}, {"vat", "V"}, {"v_okno", "OK"}, {"v_outorder", 12.0},
                         {"v_reorder", 6.0}, {"v_state", state}, {"memo", "메모" + seq}});
}

inline void load(const QString& fdate, const QString& seq, const QString& truck, const QString& date,
                 const QString& time, double m3, const QVariant& oReturn, const QString& count = "001")
{
    insertRow("cholha", {{"o_fdate", fdate}, {"o_scode", seq}, {"o_date", date}, {"o_otime", time},
                         {"o_count", count}, {"o_carnum", truck}, {"o_ccode", fdate.mid(2, 2) + seq + time.left(2)},
                         {"o_hogi", "1"}, {"o_outorder", m3}, {"o_return", oReturn}});
}

inline void office()
{
    insertRow("customer", {{"grcd", "A001"}, {"cust_set", "A"}, {"cust_seq", "001"}, {"name", "대한건설"},
                           {"kawn_sa", "S"}, {"misu", "H"}, {"vat", "V"}});
    insertRow("customer", {{"grcd", "B001"}, {"cust_set", "B"}, {"cust_seq", "001"}, {"name", "100%건설"},
                           {"kawn_sa", "S"}, {"misu", "H"}, {"vat", "V"}});
    insertRow("customer", {{"grcd", "K001"}, {"cust_set", "K"}, {"cust_seq", "001"}, {"name", "시청"},
                           {"kawn_sa", "K"}, {"misu", "H"}, {"vat", "N"}});
    insertRow("r_hyunjang", {{"grcd", "A001"}, {"code", "001"}, {"name", "역삼현장"}, {"man_name", "박대리"}});
    insertRow("r_hyunjang", {{"grcd", "A001"}, {"code", "002"}, {"name", "서초현장"}, {"man_name", "박대리"}});
    insertRow("r_hyunjang", {{"grcd", "B001"}, {"code", "001"}, {"name", "가산_현장"}, {"man_name", "김과장"}});
    insertRow("r_hyunjang", {{"grcd", "K001"}, {"code", "001"}, {"name", "시청사"}, {"man_name", "이과장"}});
    insertRow("r_size", {{"remi_code", "1001"}, {"ilja", "2020-01-01"}, {"gubun", "0"}, {"standard", "25-21-120"}});

    insertRow("car_cust", {{"code", "01"}, {"name", "한빛운수"}});
    insertRow("car_cust", {{"code", "02"}, {"name", "대성물류"}});
    insertRow("car_code", {{"code", kTruck1}, {"scode", "1234"}, {"m3", 6}, {"carco", "01"}, {"gubun", "6루베"}});
    insertRow("car_code", {{"code", kTruck2}, {"scode", "1234"}, {"m3", 6}, {"gubun", "6루베"}});
    insertRow("car_code", {{"code", kDayTruck}, {"scode", "5555"}, {"m3", 8}, {"carco", "02"}, {"gubun", "8루베"}});
    insertRow("carry", {{"code", "5"}, {"dis_kum", 40000.0}});
    insertRow("carry", {{"code", "12"}, {"dis_kum", 52000.0}});

    order(kDay, "01", "A001", "대한건설", "001", "역삼현장", 12, "마감", "08:00");
    order(kDay, "02", "B001", "100%건설", "001", "가산_현장", 0, "YES", "09:00");
    order(kDay, "03", "K001", "시청", "001", "시청사", 0, "YES", "11:00");
    order(kDay, "04", "A001", "대한건설", "002", QVariant(), 37, "YES", "12:00");
    order(kDay, "05", "A001", "대한건설", "001", "역삼현장", 5, "YES", "22:00");
    order(kDay, "06", "Z001", "없는건설", "001", "유령현장", 12, "YES", "07:00");
    order(kNext, "05", "K001", "시청", "001", "시청사", 12, "YES", "09:00");
    insertRow("cont_carry", {{"ilja", kDay}, {"seq", "02"}, {"gubun", "6루베"}, {"danga", 45000.0}});
    insertRow("cont_carry", {{"ilja", kDay}, {"seq", "02"}, {"gubun", "8루베"}, {"danga", 50000.0}});

    load(kDay, "01", kTruck1, kDay, "08:10:00", 6, QVariant());
    load(kDay, "01", kDayTruck, kDay, "08:40:00", 6, "", "002");
    load(kDay, "02", kTruck2, kDay, "09:00:00", 6, "회차");
    load(kDay, "02", kTruck2, kDay, "10:10:00", 6, "", "002");
    load(kDay, "03", kTruck1, kDay, "11:00:00", 5, "");
    load(kDay, "03", kDayTruck, kDay, "13:00:00", 6, "", "002");
    load(kDay, "04", kTruck2, kDay, "12:00:00", 6, "");
    load(kDay, "05", kTruck1, kDay, "23:40:00", 6, "");
    load(kDay, "05", kTruck1, kNext, "00:35:00", 6, "", "002");
    load(kDay, "05", kDayTruck, kNext, "00:50:00", 4, "", "003");
    load(kNext, "05", kTruck2, kNext, "09:00:00", 6, "");
}

} // namespace ShippingFixture
