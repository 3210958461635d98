#pragma once
// The search of a sales or deposit book over a date range: the rows in one of
// three orders (by period, by customer and site, by spec) with subtotal lines
// between them, as the search windows show them and the search prints print
// them. Lines are streamed to a sink one at a time, so a ten-year listing is
// never held twice: the caller keeps it as compactly as it likes.
//
// Every query follows the processing class given (P hides class T, R shows
// only class T), the month and year lines included. The month and year lines
// of a period listing come from one grouped query, read before the rows.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <functional>

class BookSearch {
public:
    enum class Kind { Sales, Deposits };
    enum class Order { Period, Customer, Spec };

    // The labels of the subtotal lines, carried in code_name.
    static inline const QString Day = QStringLiteral("일계");
    static inline const QString Running = QStringLiteral("소계");
    static inline const QString Month = QStringLiteral("월계");
    static inline const QString Year = QStringLiteral("년계");
    static inline const QString Site = QStringLiteral("현장계");
    static inline const QString Customer = QStringLiteral("거래처계");
    static inline const QString SpecTotal = QStringLiteral("규격계");
    static inline const QString Grand = QStringLiteral("총합계");
    static bool isSubtotal(const QString& codeName);

    // The customer range: an empty (or "처음") start is open, an empty (or
    // "끝") end customer is open; an empty end site takes every site of the
    // end customer. The spec range likewise ("처음", "끝").
    struct Range {
        bool on = false;
        QString fromCustomer, fromSite, toCustomer, toSite;
        QString fromSpec, toSpec;
    };
    struct Criteria {
        QString from, to; // YYYY-MM-DD
        Order order = Order::Period;
        Range range;
        QString level = QStringLiteral("Q"); // processing class
    };

    // Sales books by BookMode 0–3 (r_mast, tax_mast, jo_mast, in_mast),
    // deposit books 0–1 (r_ipkum, tax_ipkum). Another mode throws DbError.
    BookSearch(Kind kind, int bookMode);
    Kind kind() const { return kind_; }
    const QString& table() const { return table_; }

    // The listing's columns, in the order a line's values come:
    // sales: ilja seq grcd grcd_name code code_name remi_code kind standard
    //        m3 cost vat kum vatkum hap memo
    // deposits: ilja jun grcd grcd_name code code_name cost1 … cost6 hap
    //        card_num last_date bank memo
    // ilja is MM-DD; numbers are doubles; a subtotal line has its label in
    // code_name, its sums in the amount columns and nothing else.
    QStringList columns() const;
    // The amount columns that subtotal lines sum.
    QStringList amountColumns() const;

    // Runs the search; `line` gets every line in order. Throws DbError
    // (nothing has been sent then only if the first query fails). Deposits
    // have no spec order (treated as by period).
    void run(const Criteria& c, const std::function<void(const QVariantList&)>& line) const;

    // --- the period prints (read from the book, not from the listing) -------
    // Every column of the book for the dates (plus md, the day as MM-DD), as
    // the class sees them, by day, class and customer name; deposits also
    // ipkum, the amount without lee.
    struct Query {
        QString sql;
        QVariantList binds;
    };
    Query periodRows(const Criteria& c) const;
    // Sums over the dates for public works (class K) and every other class,
    // both as the class sees them (R sees no public works): sales m3, kum,
    // vatkum, hap; deposits hyun, au, gi, hal, dea, lee.
    struct ClassSums {
        QVector<double> publicWorks, privateWorks;
    };
    ClassSums classSums(const Criteria& c) const;

private:
    Kind kind_;
    QString table_;
};
