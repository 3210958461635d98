/*
 * Builds the tax-invoice test data in the open test database: the session identity, one company
 * row, three customers with their sites and three price specs. Through march() it adds a month of
 * sales in both books, linked to four invoices. row() derives the amounts of a book row from
 * quantity and unit price, so every stored total agrees with m3 and danga. count() reads a single
 * number from a query for assertions. Everything writes through the shared connection, so a TestDb
 * must be open first; march() calls office() itself.
 */
#pragma once
// A small office for the tax invoice tests: a public-works customer (class K,
// kept per site), a private one (S, per site) and a 민수2 customer (T, kept as
// a whole under site 000), three specs, and a helper that stores book rows.
#include "data/Session.h"
#include "data/Sql.h"
#include "support/TestDb.h"

#include <QString>

namespace taxfixture {

// One site as the tables store it: customer code and name, site code and name, then the kawn_sa
// and misu classes copied onto every row of the site.
struct Site {
    QString grcd, grcdName, code, name, kawnSa, misu;
};

inline const Site CityHall{"K001", "시청", "001", "시청앞현장", "K", "H"};
inline const Site CityHall2{"K001", "시청", "002", "구청현장", "K", "H"};
inline const Site Daehan{"A001", "대한건설", "001", "역삼현장", "S", "H"};
// Minsu and Minsu2 carry misu G, while the combined site 000 made in office() carries T.
inline const Site Minsu{"T001", "민수이건설", "001", "일산현장", "T", "G"};
inline const Site Minsu2{"T001", "민수이건설", "002", "파주현장", "T", "G"};

inline void office()
{
    // The session fields and the enrol row carry the same office code 01 and company.
    session().SessionSaup = "01";
    session().SessionUser = "김과장";
    session().SessionCompanyName = "한빛레미콘";
    session().SessionJapum = "레미콘";
    insertRow("enrol", {{"saup", "01"}, {"name", "한빛레미콘"}, {"japum", "레미콘"}, {"saupja", "111-22-33333"}});
    insertRow("customer", {{"grcd", "K001"}, {"cust_set", "K"}, {"cust_seq", "001"}, {"name", "시청"},
                           {"kawn_sa", "K"}, {"misu", "H"}, {"vat", "V"}, {"saupja", "123-45-67890"},
                           {"daepyo", "홍길동"}, {"address1", "서울시 중구 "}, {"address2", "세종대로 110"},
                           {"uptae", "공공행정"}, {"jongmok", "일반행정"}});
    insertRow("customer", {{"grcd", "A001"}, {"cust_set", "A"}, {"cust_seq", "001"}, {"name", "대한건설"},
                           {"kawn_sa", "S"}, {"misu", "H"}, {"vat", "V"}, {"saupja", "220-81-12345"},
                           {"daepyo", "김대한"}, {"address1", "서울시 강남구"}, {"uptae", "건설"}, {"jongmok", "토목"}});
    insertRow("customer", {{"grcd", "T001"}, {"cust_set", "T"}, {"cust_seq", "001"}, {"name", "민수이건설"},
                           {"kawn_sa", "T"}, {"misu", "G"}, {"vat", "V"}, {"saupja", "130-86-55555"},
                           {"daepyo", "이민수"}, {"uptae", "건설"}, {"jongmok", "건축"}});
    // Each site's grcode joins the customer and site codes, e.g. K001 + 001 gives K001001.
    for (const Site& s : {CityHall, CityHall2, Daehan, Minsu, Minsu2})
        insertRow("r_hyunjang", {{"grcd", s.grcd}, {"grcd_name", s.grcdName}, {"code", s.code}, {"name", s.name},
                                 {"grcode", s.grcd + s.code}, {"kawn_sa", s.kawnSa}, {"misu", s.misu},
                                 {"man_code", "003"}, {"man_name", "박대리"}});
    // The combined site 000 of T001, under which invoice 04 is kept for the whole customer.
    insertRow("r_hyunjang", {{"grcd", "T001"}, {"grcd_name", "민수이건설"}, {"code", "000"}, {"name", "현장통합"},
                             {"grcode", "T001000"}, {"kawn_sa", "T"}, {"misu", "T"}, {"man_code", "003"},
                             {"man_name", "박대리"}});
    // All three specs share one valid-from date and the same two unit prices, 60000 and 70000.
    for (const auto& [code, standard] : {std::pair{"1001", "25-21-15"}, std::pair{"1002", "25-24-15"},
                                         std::pair{"1003", "25-18-08"}})
        insertRow("r_size", {{"remi_code", code}, {"ilja", "2020-01-01"}, {"gubun", "0"}, {"kind", "레미콘"},
                             {"standard", standard}, {"kwan_danga", 60000}, {"sa_danga", 70000}});
}

// A book row of a site: kum = m3 × danga, vatkum = kum / 10.
inline void row(const QString& table, const QString& ilja, const QString& seq, const Site& s,
                const QString& standard, double m3, double danga, const QString& taxIlja = QString(),
                const QString& taxSeq = QString())
{
    // For 6 m3 at 60000: kum 360000, vatkum 36000, hap 396000. ul and yun take the first 7 and 4
    // characters of the date, 2024-03 and 2024.
    const double kum = m3 * danga;
    insertRow(table, {{"saup", "01"}, {"ilja", ilja}, {"ul", ilja.left(7)}, {"yun", ilja.left(4)}, {"seq", seq},
                      {"grcd", s.grcd}, {"grcd_name", s.grcdName}, {"code", s.code}, {"code_name", s.name},
                      {"remi_code", "1001"}, {"kind", "레미콘"}, {"standard", standard}, {"m3", m3}, {"danga", danga},
                      {"vat", "V"}, {"kum", kum}, {"vatkum", kum / 10}, {"hap", kum + kum / 10},
                      {"kawn_sa", s.kawnSa}, {"misu", s.misu}, {"man_code", "003"}, {"man_name", "박대리"},
                      {"yul", 80.0}, {"okno", "결재"},
                      {"tax_ilja", taxIlja.isNull() ? QVariant() : QVariant(taxIlja)},
                      {"tax_seq", taxSeq.isNull() ? QVariant() : QVariant(taxSeq)}});
}

// One month of sales (March 2024) over the three classes, moved into the tax
// book with a hand-made row 51, and four invoices of 2024-03-31:
//   01-01 시청/시청앞현장 (K): 03-04/01 6 m3 × 60,000 and 03-05/01 4 m3 × 62,000
//   01-02 시청/구청현장 (K): 03-05/02 3 m3 × 60,000
//   01-03 대한건설 (S): 03-04/02 5 m3 × 70,000 and the hand-made 03-05/51 1 m3 × 70,000
//   01-04 민수이건설/현장통합 (T): 03-06/02 7 m3 × 70,000 and 03-07/01 2 m3 × 70,000
// Not invoiced: 03-06/01 (대한건설, 0 m3) and 03-07/02 (대한건설, tax_ilja an
// empty text in both books). A sales row of April lies outside the month.
inline void march()
{
    office();
    struct Sale {
        const char* ilja;
        const char* seq;
        Site site;
        const char* standard;
        double m3, danga;
        const char* invoice; // tax_seq of the covering invoice, "" for none
    };
    // The quantities and prices here must add up to the kum of the matching invoice below.
    const QList<Sale> sales = {
        {"2024-03-04", "01", CityHall, "25-21-15", 6, 60000, "01-01"},
        {"2024-03-04", "02", Daehan, "25-21-15", 5, 70000, "01-03"},
        {"2024-03-05", "01", CityHall, "25-24-15", 4, 62000, "01-01"},
        {"2024-03-05", "02", CityHall2, "25-21-15", 3, 60000, "01-02"},
        {"2024-03-06", "01", Daehan, "25-21-15", 0, 70000, ""},
        {"2024-03-06", "02", Minsu, "25-21-15", 7, 70000, "01-04"},
        {"2024-03-07", "01", Minsu2, "25-24-15", 2, 70000, "01-04"},
        {"2024-03-07", "02", Daehan, "25-24-15", 1, 70000, ""},
    };
    // Each sale goes into both books. Only the tax book gets the invoice date and number, and a
    // sale without an invoice gets null there.
    for (const Sale& s : sales) {
        row("r_mast", s.ilja, s.seq, s.site, s.standard, s.m3, s.danga);
        const QString inv = QString::fromUtf8(s.invoice);
        row("tax_mast", s.ilja, s.seq, s.site, s.standard, s.m3, s.danga, inv.isEmpty() ? QString() : "2024-03-31",
            inv.isEmpty() ? QString() : inv);
    }
    // Seq 51 exists only in the tax book, so r_mast and tax_mast differ by this row.
    row("tax_mast", "2024-03-05", "51", Daehan, "25-24-15", 1, 70000, "2024-03-31", "01-03");
    row("r_mast", "2024-04-01", "01", Daehan, "25-21-15", 1, 70000);
    // Turns the null link of 03-07/02 into an empty text in both books while 03-06/01 stays null,
    // so the tests meet both kinds of missing link.
    Sql::exec("update r_mast set tax_ilja = '' where ilja = '2024-03-07' and seq = '02'");
    Sql::exec("update tax_mast set tax_ilja = '' where ilja = '2024-03-07' and seq = '02'");
    struct Inv {
        const char* ho;
        Site site;
        double kum;
    };
    // Invoice amounts are the sums of their sales: 01 is 6 × 60000 + 4 × 62000 = 608000, and 04 is
    // 7 × 70000 + 2 × 70000 = 630000. seq is 10-00 plus the number, e.g. 10-0001.
    for (const Inv& i : {Inv{"01", CityHall, 608000}, Inv{"02", CityHall2, 180000}, Inv{"03", Daehan, 420000},
                         Inv{"04", {"T001", "민수이건설", "000", "현장통합", "T", "T"}, 630000}})
        insertRow("tax", {{"ilja", "2024-03-31"}, {"kawn", "01"}, {"ho", i.ho}, {"seq", "10-00" + QString(i.ho)},
                          {"grcd", i.site.grcd}, {"grcd_name", i.site.grcdName}, {"code", i.site.code},
                          {"code_name", i.site.name}, {"japum_1", "25-21-15"}, {"kum_1", i.kum},
                          {"vatkum_1", i.kum / 10}, {"hap_kum", i.kum}, {"hap_vatkum", i.kum / 10},
                          {"hap", i.kum + i.kum / 10}, {"youngsu", "1"}, {"jungsang", "0"}});
}

// Reads the query's single value as an int, for row counts in assertions.
inline int count(const QString& sql, const Sql::Binds& binds = {}) { return Sql::scalar(sql, binds).toInt(); }

} // namespace taxfixture
