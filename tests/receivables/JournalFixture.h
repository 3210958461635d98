#pragma once
// One day of an office for the daily and reporting journals, the day
// 2024-05-02 (StartMonth 2024-01, opening balances in r_misu):
//   A001 가나건설 class S, by site: site 001, opening 1,000,000; a sale of
//        660,000 on 03-10; on the day two sales (396,000 and 264,000, the
//        second with a stale site-name copy "옛현장") and one deposit of cash
//        100,000 and a bill of 200,000 due 06-01.
//   B001 다라산업 class S, kept as a whole: site 000 (opening 2,000,000), sites
//        001 and 002 (G) with a sale each on the day (528,000 and 132,000);
//        deposits under 000 on the day: cash 50,000, a bill of 100,000 without
//        a due date, a bill of 300,000 due 07-01 and one of 50,000 due 08-01;
//        the deposit rows carry a stale customer-name copy "가다산업".
//   C001 관급공사 class K, by site: site 001 with a sale of 330,000 on 05-01 and
//        385,000 on the day (spec 25-240-15); contracts 25-240-15 (100 ㎥, due
//        2024-06-30) and 25-210-12 (0 ㎥, used up); the 05-01 sale moved to the
//        tax book and invoiced. Site 002 with a contract 25-180-08 (20 ㎥) and
//        an invoiced tax-book sale of 3 ㎥ (200,000) but no sales.
//   D001 민수이 class T, by site: opening 300,000, a cash deposit of 100,000 on
//        05-01 and on the day cash 150,000 and other (gi) 50,000.
//   E001 선수상사 class L: opening -500,000 (prepaid), nothing else.
//   F001 통합상사 class S, kept as a whole: opening 100,000 on 000; on the
//        day only a deposit under 000 of cash 90,000 and a discount of 10,000.
//   G001 빈현장 class S: a site with nothing at all.
// Trucks: 11-1111-1 김기사 (two loads on the day, 6 and 4 ㎥, one of 6 on
// 05-01), 33-3333-3 박기사 (one load of 5 on 05-01), 22-2222-2 (a load in
// April only), a load of 8 ㎥ on the day by 99-9999-9, which the truck
// master lacks, and two loads on the day without a truck code.
#include "data/Session.h"
#include "data/Sql.h"
#include "support/TestDb.h"

namespace journal {

inline const QString Day = QStringLiteral("2024-05-02");

inline void customer(const QString& grcd, const QString& name, const QString& kawnSa, const QString& misu)
{
    insertRow("customer", {{"grcd", grcd}, {"cust_set", grcd.left(1)}, {"cust_seq", grcd.mid(1)}, {"name", name},
                           {"kawn_sa", kawnSa}, {"misu", misu}});
}

inline void site(const QString& grcd, const QString& grcdName, const QString& code, const QString& name,
                 const QString& kawnSa, const QString& misu)
{
    insertRow("r_hyunjang", {{"grcd", grcd}, {"grcd_name", grcdName}, {"code", code}, {"name", name},
                             {"kawn_sa", kawnSa}, {"misu", misu}, {"man_name", "담당" + grcd.left(1)},
                             {"ground_tel", "010-" + grcd.mid(1) + "-" + code}, {"build", grcdName + "시공"}});
}

inline int nextNumber(const QString& table, const QString& day)
{
    return Sql::scalar(QString("select count(*) from %1 where ilja = ?").arg(table), {day}).toInt() + 1;
}

struct Sale {
    QString day, grcd, grcdName, code, codeName, kawnSa, misu, standard;
    double m3 = 0, kum = 0, vatkum = 0;
};

inline void sale(const Sale& s, const QString& table = QStringLiteral("r_mast"), const QString& taxIlja = QString())
{
    const double danga = s.m3 != 0 ? s.kum / s.m3 : 0;
    insertRow(table, {{"ilja", s.day}, {"ul", s.day.left(7)}, {"yun", s.day.left(4)},
                      {"seq", QString("%1").arg(nextNumber(table, s.day), 2, 10, QChar('0'))}, {"grcd", s.grcd},
                      {"grcd_name", s.grcdName}, {"code", s.code}, {"code_name", s.codeName}, {"kawn_sa", s.kawnSa},
                      {"misu", s.misu}, {"remi_code", "R" + s.standard.left(3)}, {"standard", s.standard},
                      {"kind", "보통"}, {"m3", s.m3}, {"danga", danga}, {"vat", "V"}, {"kum", s.kum},
                      {"vatkum", s.vatkum}, {"hap", s.kum + s.vatkum}, {"yul", 100.0},
                      {"tax_ilja", taxIlja.isEmpty() ? QVariant() : QVariant(taxIlja)},
                      {"tax_seq", taxIlja.isEmpty() ? QVariant() : QVariant("0000001")}});
}

struct Deposit {
    QString grcd, grcdName, code, codeName, kawnSa, misu;
    double hyun = 0, au = 0, gi = 0, hal = 0;
    QString lastDate;
    QString day = Day;
};

inline void deposit(const Deposit& d)
{
    insertRow("r_ipkum", {{"ilja", d.day}, {"ul", d.day.left(7)}, {"yun", d.day.left(4)},
                          {"jun", QString("%1").arg(nextNumber("r_ipkum", d.day), 2, 10, QChar('0'))},
                          {"grcd", d.grcd}, {"grcd_name", d.grcdName}, {"code", d.code}, {"code_name", d.codeName},
                          {"kawn_sa", d.kawnSa}, {"misu", d.misu}, {"hyun", d.hyun}, {"au", d.au}, {"gi", d.gi},
                          {"hal", d.hal}, {"dea", 0.0}, {"lee", 0.0},
                          {"last_date", d.lastDate.isEmpty() ? QVariant() : QVariant(d.lastDate)}});
}

inline void opening(const QString& grcd, const QString& code, double kum)
{
    insertRow("r_misu", {{"grcd", grcd}, {"code", code}, {"ilja", "2024-01"}, {"kum", kum}});
}

inline void load(const QString& day, const QVariant& truck, double m3)
{
    insertRow("cholha", {{"o_fdate", day}, {"o_scode", "01"}, {"o_date", day}, {"o_carnum", truck}, {"o_outorder", m3}});
}

inline void contract(const QString& grcd, const QString& code, const QString& standard, double amount,
                     const QString& orderNum, const QString& delivery)
{
    insertRow("r_hyun_order", {{"grcd", grcd}, {"code", code}, {"standard", standard}, {"demand1", "2024-01-01"},
                               {"order_num", orderNum}, {"amount", amount}, {"delivery", delivery}});
}

inline void office()
{
    insertRow("enrol", {{"saup", "01"}, {"name", "시험레미콘"}, {"japum", "레미콘"}});
    customer("A001", "가나건설", "S", "H");
    customer("B001", "다라산업", "S", "G");
    customer("C001", "관급공사", "K", "H");
    customer("D001", "민수이", "T", "H");
    customer("E001", "선수상사", "L", "H");
    customer("F001", "통합상사", "S", "G");
    customer("G001", "빈현장", "S", "H");
    site("A001", "가나건설", "001", "가나현장", "S", "H");
    site("B001", "다라산업", "000", "다라산업", "S", "T");
    site("B001", "다라산업", "001", "다라1공구", "S", "G");
    site("B001", "다라산업", "002", "다라2공구", "S", "G");
    site("C001", "관급공사", "001", "관급1현장", "K", "H");
    site("C001", "관급공사", "002", "관급2현장", "K", "H");
    site("D001", "민수이", "001", "민수현장", "T", "H");
    site("E001", "선수상사", "001", "선수현장", "L", "H");
    site("F001", "통합상사", "000", "통합상사", "S", "T");
    site("F001", "통합상사", "001", "통합현장", "S", "G");
    site("G001", "빈현장", "001", "빈현장1", "S", "H");

    opening("A001", "001", 1000000);
    opening("B001", "000", 2000000);
    opening("D001", "001", 300000);
    opening("E001", "001", -500000);
    opening("F001", "000", 100000);

    const QString std1 = QStringLiteral("25-240-15");
    sale({"2024-03-10", "A001", "가나건설", "001", "가나현장", "S", "H", "25-210-12", 10, 600000, 60000});
    sale({"2024-05-01", "C001", "관급공사", "001", "관급1현장", "K", "H", std1, 5, 300000, 30000});
    sale({Day, "A001", "가나건설", "001", "가나현장", "S", "H", "25-210-12", 6, 360000, 36000});
    sale({Day, "A001", "가나건설", "001", "옛현장", "S", "H", "25-180-08", 4, 240000, 24000});
    sale({Day, "B001", "다라산업", "001", "다라1공구", "S", "G", "25-210-12", 8, 480000, 48000});
    sale({Day, "B001", "다라산업", "002", "다라2공구", "S", "G", "25-210-12", 2, 120000, 12000});
    sale({Day, "C001", "관급공사", "001", "관급1현장", "K", "H", std1, 5, 350000, 35000});
    sale({"2024-05-01", "C001", "관급공사", "001", "관급1현장", "K", "H", std1, 5, 300000, 30000}, "tax_mast",
         "2024-05-01");
    sale({"2024-04-20", "C001", "관급공사", "002", "관급2현장", "K", "H", "25-180-08", 3, 181818, 18182}, "tax_mast",
         "2024-04-30");

    deposit({"D001", "민수이", "001", "민수현장", "T", "H", 100000, 0, 0, 0, {}, "2024-05-01"});
    deposit({"A001", "가나건설", "001", "가나현장", "S", "H", 100000, 200000, 0, 0, "2024-06-01"});
    deposit({"B001", "가다산업", "000", "다라산업", "S", "T", 50000, 0, 0, 0, {}});
    deposit({"B001", "가다산업", "000", "다라산업", "S", "T", 0, 100000, 0, 0, {}});
    deposit({"B001", "가다산업", "000", "다라산업", "S", "T", 0, 300000, 0, 0, "2024-07-01"});
    deposit({"B001", "가다산업", "000", "다라산업", "S", "T", 0, 50000, 0, 0, "2024-08-01"});
    deposit({"D001", "민수이", "001", "민수현장", "T", "H", 150000, 0, 50000, 0, {}});
    deposit({"F001", "통합상사", "000", "통합상사", "S", "T", 90000, 0, 0, 10000, {}});

    contract("C001", "001", std1, 100, "조달-1", "2024-06-30");
    contract("C001", "001", "25-210-12", 0, "조달-2", "2024-05-31");
    contract("C001", "002", "25-180-08", 20, "조달-3", "2024-09-15");

    insertRow("car_code", {{"code", "11-1111-1"}, {"name", "김기사"}});
    insertRow("car_code", {{"code", "22-2222-2"}, {"name", "이기사"}});
    insertRow("car_code", {{"code", "33-3333-3"}, {"name", "박기사"}});
    load("2024-04-30", "22-2222-2", 6);
    load("2024-05-01", "11-1111-1", 6);
    load("2024-05-01", "33-3333-3", 5);
    load(Day, "11-1111-1", 6);
    load(Day, "11-1111-1", 4);
    load(Day, "99-9999-9", 8);
    load(Day, QVariant(), 7); // no truck recorded
    load(Day, "", 3);

    session().loadCompany();
}

} // namespace journal
