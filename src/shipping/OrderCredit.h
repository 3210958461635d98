#pragma once
// The credit position of a site when an order is entered: the receivable of
// the site's holder (the site itself, or site "000" for a site of an
// integrated customer) at the order day, its real balance and grade as the
// site statistics define them, and what the plant shipped on the holder's
// orders that the daily closing has not yet turned into sales. Saving an
// order asks once when the holder is graded 불량 (the correction password)
// or when the customer's credit limit is exceeded (a confirmation).
//
// The credit limit (customer.credit_limit, empty: none) is the customer's:
// it is compared with what the whole customer owes, i.e. the balance of
// every receivable holder of the customer plus its shipped, unclosed
// quantities, plus the order being saved.
#include <QString>
#include <optional>

namespace OrderCredit {

struct Position {
    QString holderCode;        // the receivable holder's site code
    double balance = 0;        // 잔액 at the order day
    double realBalance = 0;    // 실잔액: notes not yet due excluded
    int turnoverDays = 0;      // on the real balance
    QString grade;             // 정상, 관리 or 불량
    double unclosedM3 = 0;     // shipped on the holder's orders, not yet closed
    double unclosedAmount = 0; // the same priced by the closing's amount rule
    std::optional<double> creditLimit; // the customer's, when set
    // What the customer owes: every holder's balance plus every site's
    // shipped, unclosed amount (the order being saved left out).
    double customerOwes = 0;
};

// The position of a customer's site at the order day. The order (ilja, seq)
// being saved, if stored already, is left out of the unclosed shipments.
// Empty when the site does not exist.
std::optional<Position> of(const QString& grcd, const QString& code, const QString& day,
                           const QString& orderIlja = QString(), const QString& orderSeq = QString());

// The amount of an order: quantity at unit price by the closing's amount
// rule (quantity × price for an unknown VAT code).
double orderAmount(double m3, double danga, const QString& vat);

struct Warning {
    bool badGrade = false;  // ask the correction password
    bool overLimit = false; // ask a confirmation
    QString text;           // the question, "" when there is nothing to ask
};

// What saving an order of `amount` asks, if anything.
Warning check(const Position& p, double amount);

} // namespace OrderCredit
