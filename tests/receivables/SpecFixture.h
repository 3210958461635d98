#pragma once
// A public-works customer with contracts and sales for the contract and spec
// reports. Day of the contract report: 2024-05-31.
//
// Site 001 of G001 (class K):
//  - 25-21-150 contracted in two periods (100 m³ at 60,000 from 2024-01-01,
//    50 m³ at 62,000 from 2024-03-01) and once more after the day (ignored);
//    sold 70 + 50 m³ (and 5 m³ after the day);
//  - 25-24-150 contracted only from 2024-08-01, sold 3 m³ in April: counts
//    as sold without a contract at the day;
//  - 25-18-80 (spec A003) and 25-18-8 (a near-miss name with no spec of
//    its own, code X9 on the sales rows) sold without a contract;
//  - 25-30-150 first sold after the day: not listed.
// Site 002: contract 10 m³ at 65,000, nothing sold. Site 003: sales only.
// G002 (class S) and G003 (class L), G004 (class T) buy 25-21-150 too, so
// all four classes appear in March 2024.
#include "data/Sql.h"
#include "support/TestDb.h"

namespace SpecFixture {

inline void sale(const QString& table, const QString& day, const QString& grcd, const QString& code,
                 const QString& kawnSa, const QString& remi, const QString& kind, const QString& standard, double m3,
                 double danga)
{
    const int n = Sql::scalar(QStringLiteral("select count(*) from %1 where ilja = ?").arg(table), {day}).toInt() + 1;
    const double kum = m3 * danga, vat = kum / 10;
    insertRow(table, {{"ilja", day}, {"ul", day.left(7)}, {"yun", day.left(4)},
                      {"seq", QString("%1").arg(n, 2, 10, QChar('0'))}, {"grcd", grcd}, {"grcd_name", "고객" + grcd},
                      {"code", code}, {"kawn_sa", kawnSa}, {"remi_code", remi}, {"kind", kind}, {"standard", standard},
                      {"m3", m3}, {"danga", danga}, {"kum", kum}, {"vatkum", vat}, {"hap", kum + vat},
                      {"memo", "메모"}});
}

inline void contract(const QString& code, const QString& standard, const QString& demand1, double amount,
                     double cost, const QString& delivery)
{
    insertRow("r_hyun_order", {{"grcd", "G001"}, {"code", code}, {"standard", standard}, {"demand1", demand1},
                               {"demand2", "9999-12-31"}, {"amount", amount}, {"cost", cost},
                               {"delivery", delivery}});
}

inline void spec(const QString& code, const QString& standard)
{
    insertRow("r_size", {{"remi_code", code}, {"ilja", "2020-01-01"}, {"gubun", "0"}, {"kind", "보통"},
                         {"standard", standard}, {"rul_ks", "KS"}});
}

inline void office()
{
    insertRow("customer", {{"grcd", "G001"}, {"cust_set", "G"}, {"cust_seq", "001"},
                           {"name", "서울특별시도시기반시설본부장"}, {"kawn_sa", "K"}});
    for (const auto& [code, name] : QList<QPair<QString, QString>>{
             {"001", "가나다라마바사아자차카타파하 현장"}, {"002", "둘째 현장"}, {"003", "셋째 현장"}})
        insertRow("r_hyunjang", {{"grcd", "G001"}, {"code", code}, {"name", name}, {"kawn_sa", "K"}});
    spec("A001", "25-21-150");
    spec("A003", "25-18-80");
    spec("A005", "25-24-150");
    spec("A007", "25-30-150");
    contract("001", "25-21-150", "2024-01-01", 100, 60000, "2024-02-28");
    contract("001", "25-21-150", "2024-03-01", 50, 62000, "2024-09-30");
    contract("001", "25-21-150", "2024-12-01", 999, 70000, "2025-03-31");
    contract("001", "25-24-150", "2024-08-01", 30, 64000, "2024-12-31");
    contract("002", "25-21-150", "2024-02-01", 10, 65000, "2024-04-30");

    sale("r_mast", "2024-02-10", "G001", "001", "K", "A001", "보통", "25-21-150", 70, 60000);
    sale("r_mast", "2024-03-15", "G001", "001", "K", "A001", "보통", "25-21-150", 50, 62000);
    sale("r_mast", "2024-06-03", "G001", "001", "K", "A001", "보통", "25-21-150", 5, 62000);
    sale("r_mast", "2024-04-02", "G001", "001", "K", "A005", "보통", "25-24-150", 3, 64000);
    sale("r_mast", "2024-04-03", "G001", "001", "K", "A003", "보통", "25-18-80", 2, 50000);
    sale("r_mast", "2024-04-04", "G001", "001", "K", "X9", "보통", "25-18-8", 1, 40000);
    sale("r_mast", "2024-07-01", "G001", "001", "K", "A007", "보통", "25-30-150", 4, 70000);
    sale("r_mast", "2024-03-20", "G001", "003", "K", "A001", "보통", "25-21-150", 9, 60000);
    // The other classes in March, one spec under two product names.
    sale("r_mast", "2024-03-21", "G003", "001", "L", "A001", "보통", "25-21-150", 8, 61000);
    sale("r_mast", "2024-03-22", "G002", "001", "S", "A001", "보통", "25-21-150", 6, 55000);
    sale("r_mast", "2024-03-22", "G002", "001", "S", "A001", "조강", "25-21-150", 4, 57000);
    sale("r_mast", "2024-03-23", "G004", "001", "T", "A001", "보통", "25-21-150", 2, 58000);
    // The tax book holds one sale of the customer's site 001.
    sale("tax_mast", "2024-03-10", "G001", "001", "K", "A001", "보통", "25-21-150", 11, 60000);
}

} // namespace SpecFixture
