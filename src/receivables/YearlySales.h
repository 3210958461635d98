#pragma once
// 거래처별 년 판매 및 입금액 현황: one receivable holder's year month by
// month — quantity, sales, deposits by kind and the balance after each
// month — from the sales book or the tax book.
//
// Every year, past ones included, is computed from the books with two
// grouped queries (sales and deposits by month): the closing table holds
// only the year-end row, which is shown as the year-end line when it exists.
// The running balance starts from the carried balance (CarriedBalance) and
// restarts from the holder's r_misu opening in the month of StartMonth.
// Deposits count hyun + au + gi + hal + dea; lee is shown but never paid.
// Site "000" takes the customer's sales on class-G sites.
#include <QList>
#include <QString>
#include <optional>

namespace YearlySales {

struct Line {
    QString ul; // "1" … "12", "13" for the year-end line
    double chul = 0, kum = 0, vatkum = 0, mast = 0, ipkum = 0, misu = 0;
    double hyun = 0, au = 0, hal = 0, gi = 0, dea = 0, lee = 0, hap = 0; // hap = ipkum
};

struct Year {
    double carried = 0;           // 전년이월
    QList<Line> months;           // always twelve
    std::optional<Line> yearEnd;  // the closing row of the year, when there is one
    Line totals;                  // misu unused; mast = kum + vatkum
};

// Throws DbError, or std::invalid_argument for a year outside 1 … 9999.
Year Read(const QString& grcd, const QString& code, int year, int book = 0);

} // namespace YearlySales
