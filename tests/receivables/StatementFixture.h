#pragma once
// One month (2003-04) of statements, StartMonth 2003-03:
//   P001 per-site customer, class S, site 001 (H): opening 1,000; a sale of
//        400 on 03-20; on 04-03 two sales (spec 25-24-120 300, 25-21-120 200)
//        and one deposit of 100 cash and 50 by note. Tax book: a sale of 77
//        on 04-10 and a deposit of 7 on 04-20, dates without sales-book rows.
//   I001 integrated customer, class T: site 000 (T) with opening 500, sites
//        001 and 002 (G) with sales 60 (002) and 40 (001) on 04-05, a
//        transfer of 30 booked on 000 on 04-06.
//   Z001 per-site, site 001 (H): opening 5 and nothing else.
#include "receivables/ReceivablesFixture.h"

namespace statementFixture {

inline void sale(const QString& table, const QString& day, const QString& grcd, const QString& code,
                 const QString& misu, const QString& standard, double hap)
{
    insertRow(table, {{"ilja", day}, {"ul", day.left(7)}, {"yun", day.left(4)},
                      {"seq", QString("%1").arg(fixture::nextNumber(table, day), 2, 10, QChar('0'))},
                      {"grcd", grcd}, {"code", code}, {"code_name", grcd + code + "현장"}, {"misu", misu},
                      {"kind", "레미콘"}, {"standard", standard}, {"m3", 1.5}, {"danga", hap / 1.5},
                      {"kum", hap - 10}, {"vatkum", 10.0}, {"hap", hap}});
}

inline void office()
{
    fixture::site("P001", "001", "H", "S");
    fixture::site("I001", "000", "T", "T");
    fixture::site("I001", "001", "G", "T");
    fixture::site("I001", "002", "G", "T");
    fixture::site("Z001", "001", "H", "S");
    fixture::opening("P001", "001", "2003-03", 1000);
    fixture::opening("I001", "000", "2003-03", 500);
    fixture::opening("Z001", "001", "2003-03", 5);
    insertRow("enrol", {{"saup", "01"}, {"name", "테스트레미콘"}, {"saupja", "111-22-33333"},
                        {"bank_account", "농협 100-200"}});

    sale("r_mast", "2003-03-20", "P001", "001", "H", "25-24-120", 400);
    sale("r_mast", "2003-04-03", "P001", "001", "H", "25-24-120", 300);
    sale("r_mast", "2003-04-03", "P001", "001", "H", "25-21-120", 200);
    fixture::deposit("r_ipkum", "2003-04-03", "P001", "001", 100, 50);
    sale("tax_mast", "2003-04-10", "P001", "001", "H", "25-24-120", 77);
    fixture::deposit("tax_ipkum", "2003-04-20", "P001", "001", 0, 0, 7);

    sale("r_mast", "2003-04-05", "I001", "002", "G", "25-21-120", 60);
    sale("r_mast", "2003-04-05", "I001", "001", "G", "25-24-120", 40);
    fixture::deposit("r_ipkum", "2003-04-06", "I001", "000", 0, 0, 0, 0, 30);
    session().loadCompany();
}

} // namespace statementFixture
