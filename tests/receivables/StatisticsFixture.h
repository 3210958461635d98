/*
 * Builds the receivables office described above in the open test database, using helpers that each
 * write one book row with its derived columns filled in. The helpers number a row from the rows
 * already in that book for the same day, so rows must be written in the order their day numbers
 * should follow. build inserts the customers first, then the sites, openings, sales and deposits.
 * It then calls session().loadCompany() and closes 2023, after every row above has been written.
 */
#pragma once
// A small office for the site statistics, the overall status and the ledger;
// StartMonth 2023-11, 2023 closed, the statistics day D = 2024-02-05.
//   A001 001 (H, class S): opening 1,000,000 (2023-11); sales 300,000
//        (2023-11-20, 5 m3), 220,000 (2024-01-31, 4 m3), 110,000
//        (2024-02-01, 2 m3) and 55,000 after D (2024-02-10); deposits
//        gi 400,000 (2023-12-15), a note of 50,000 due 2024-02-01
//        (2024-01-10), cash 100,000 + a note of 250,000 due 2024-04-30 +
//        lee 7,000 (2024-02-03).
//   B001 000 (T, class T) with class-G sites 001 and 002: sales 100,000
//        (2024-01-05 on 001) and 50,000 (2024-02-02 on 002); cash 30,000 on
//        000 (2024-01-20).
//   C001 001 (H, class K): opening 500 only.
//   D001 001 (H, class S): nothing at all.
//   E001 001 (H, class S): paid in advance: sale 10,000 (2024-01-15), gi
//        15,000 (2024-01-16).
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/ReceivablesFixture.h"
#include "receivables/YearClosing.h"

namespace statsFixture {

// The statistics day. A001's sale of 2024-02-10 is the only movement after it, and A001's two
// notes fall due on each side of it: 2024-02-01 before, 2024-04-30 after.
inline const QString D = QStringLiteral("2024-02-05");

inline void deposit(const QString& day, const QString& grcd, const QString& code,
                    const QList<QPair<QString, QVariant>>& amounts)
{
    // The fixed columns: a deposit on 2024-02-03 gets ul 2024-02, yun 2024 and jun 01, or jun 02
    // if r_ipkum already holds one row of that day.
    QList<QPair<QString, QVariant>> v = {{"ilja", day}, {"ul", day.left(7)}, {"yun", day.left(4)},
                                         {"jun", QString("%1").arg(fixture::nextNumber("r_ipkum", day), 2, 10, QChar('0'))},
                                         {"grcd", grcd}, {"code", code}, {"code_name", grcd + code + "현장"}};
    // All six amount columns are always written, as 0 unless amounts names them; if a name is
    // given twice, the later value wins.
    for (const char* k : {"hyun", "au", "gi", "hal", "dea", "lee"}) {
        double a = 0;
        for (const auto& [name, value] : amounts)
            if (name == QLatin1String(k))
                a = value.toDouble();
        v << qMakePair(QString(k), QVariant(a));
    }
    // last_date, the due day of a note, is added only when given, so the cash-only and gi-only
    // deposits carry none.
    for (const auto& [name, value] : amounts)
        if (name == QLatin1String("last_date"))
            v << qMakePair(name, value);
    insertRow("r_ipkum", v);
}

// danga is hap / m3, so m3 must not be 0: 220,000 over 4 m3 gives 55,000. Every sale row gets
// kawn_sa S and remi_code 1001, whatever the customer's own class.
inline void sale(const QString& day, const QString& grcd, const QString& code, const QString& misu, double hap,
                 double m3, const QString& standard = QStringLiteral("25-210-15"))
{
    insertRow("r_mast", {{"ilja", day}, {"ul", day.left(7)}, {"yun", day.left(4)},
                         {"seq", QString("%1").arg(fixture::nextNumber("r_mast", day), 2, 10, QChar('0'))},
                         {"grcd", grcd}, {"code", code}, {"code_name", grcd + code + "현장"}, {"misu", misu},
                         {"kawn_sa", "S"}, {"remi_code", "1001"}, {"kind", "레미콘"}, {"standard", standard},
                         {"m3", m3}, {"danga", hap / m3}, {"kum", hap}, {"vatkum", 0.0}, {"hap", hap}});
}

// Writes the customer row with daepyo and address columns. It has to run before fixture::site,
// which inserts its bare customer row only when none exists yet for the grcd.
inline void customer(const QString& grcd, const QString& kawnSa)
{
    insertRow("customer", {{"grcd", grcd}, {"cust_set", grcd.left(1)}, {"cust_seq", grcd.mid(1)},
                           {"name", grcd + "상사"}, {"kawn_sa", kawnSa}, {"daepyo", "대표" + grcd},
                           {"address1", "경기도 화성시"}, {"address2", "1번지"}, {"post", "445-011"}});
}

inline void build()
{
    for (const auto& [grcd, kawnSa] : QList<QPair<QString, QString>>{
             {"A001", "S"}, {"B001", "T"}, {"C001", "K"}, {"D001", "S"}, {"E001", "S"}})
        customer(grcd, kawnSa);
    fixture::site("A001", "001", "H", "S");
    fixture::site("B001", "000", "T", "T");
    fixture::site("B001", "001", "G", "T");
    fixture::site("B001", "002", "G", "T");
    fixture::site("C001", "001", "H", "K");
    fixture::site("D001", "001", "H", "S");
    fixture::site("E001", "001", "H", "S");

    fixture::opening("A001", "001", "2023-11", 1000000);
    fixture::opening("C001", "001", "2023-11", 500);

    sale("2023-11-20", "A001", "001", "H", 300000, 5);
    sale("2024-01-31", "A001", "001", "H", 220000, 4);
    sale("2024-02-01", "A001", "001", "H", 110000, 2, "25-240-15");
    sale("2024-02-10", "A001", "001", "H", 55000, 1);
    deposit("2023-12-15", "A001", "001", {{"gi", 400000}});
    deposit("2024-01-10", "A001", "001", {{"au", 50000}, {"last_date", "2024-02-01"}});
    deposit("2024-02-03", "A001", "001", {{"hyun", 100000}, {"au", 250000}, {"lee", 7000}, {"last_date", "2024-04-30"}});

    sale("2024-01-05", "B001", "001", "G", 100000, 2);
    sale("2024-02-02", "B001", "002", "G", 50000, 1);
    deposit("2024-01-20", "B001", "000", {{"hyun", 30000}});

    sale("2024-01-15", "E001", "001", "H", 10000, 1);
    deposit("2024-01-16", "E001", "001", {{"gi", 15000}});

    session().loadCompany();
    YearClosing(2023);
}

} // namespace statsFixture
