#pragma once
// The transaction statement (거래명세서) of one receivable holder for a
// period: the supplier (the business place) and the buyer (the customer),
// the receivable carried in, every sale and deposit of the period in date
// order with the receivable after each line, and the receivable at the end.
// The three printed variants (with the receivable carried in, sales only,
// the ledger statement) and the ledger pop-ups all take their lines from
// here.
//
// Site "000" stands for an integrated customer as a whole: its sales are the
// customer's rows marked misu 'G', its deposits those booked under "000".
// Each deposit row gives one line per non-zero kind, in the order cash,
// note, other, discount, transfer ("현 금", "어 음", "기 타", "할 인",
// "대 체"); lee never reduces the receivable.
//
// Book 0 reads r_mast and r_ipkum, book 1 tax_mast and tax_ipkum (dates and
// lines from the same book, so its closing equals the tax book's balance);
// book 2 reads the sales of jo_mast only (no deposits, no balances).
//
// The sales and the deposits are read as two streams ordered by date and
// merged: a holder costs two queries plus its two balances whatever the
// length of the period. statementsOfAll does the same for every holder with
// two period queries and the set-based balances.
#include "receivables/Balance.h"

#include <QList>
#include <QString>
#include <functional>

namespace Statement {

struct Party {
    QString saupja, name, daepyo, address, uptae, jongmok;
};

struct Line {
    bool deposit = false;
    QString ilja;
    QString product;  // the sale's kind, or the deposit kind's text
    QString standard;
    QString site;     // the site name (code_name)
    QString siteCode;
    double m3 = 0, danga = 0, kum = 0, vatkum = 0;
    double amount = 0; // the sale's hap, or the deposit amount
    double misu = 0;   // the receivable after the line
};

struct Request {
    QString grcd;
    QString code; // a site code, or "000" for the customer as a whole
    // YYYY-MM-DD, inclusive. Both empty: the whole history, carried in
    // from the holder's earliest opening balance (r_misu; 0 without one).
    QString from, to;
    int book = 0;
    QString level; // processing class of the user (P, Q, R); empty: none
};

struct Data {
    QString grcd, code;
    QString customerName, siteName, kawnSa;
    Party supplier, buyer;
    // The user's class may not see this customer (class P, customer class
    // T): no lines and no figures; the header blocks are still there.
    bool guarded = false;
    double carried = 0; // the receivable before the first day
    double closing = 0; // carried + sales - deposits
    double sales = 0, deposits = 0;
    double m3 = 0, kum = 0, vatkum = 0;
    int saleLines = 0;
    QList<Line> lines;
    bool hasMovement() const { return !lines.isEmpty(); }
};

// The business place as the supplier block.
Party supplier();

// One holder's statement. Throws std::invalid_argument for a malformed
// date or a period that ends before it starts, DbError from the database.
Data build(const Request& r);

// The statement of a tax invoice: the rows of `table` (tax_mast or jo_mast)
// the invoice covers (tax_ilja = its date, tax_seq = its "book-number"), in
// order of date and site; no deposits and no balances. The buyer is the
// invoice's, given by the caller.
Data ofInvoice(const QString& table, const QString& taxIlja, const QString& taxSeq, const Party& buyer);

// The sales of a statement by spec and unit price (the spec summary), in
// order of spec and price.
struct SpecSum {
    QString standard;
    double danga = 0, m3 = 0, kum = 0, vatkum = 0, hap = 0;
};
QList<SpecSum> specSummary(const Data& d);

// Every receivable holder the filter keeps that has a movement in the
// period or a balance (carried in or at the end; with onlyActive, a
// movement), in order of customer and site, each handed to `sink` as it is
// made. The user's class (filter.level) leaves out what it may not see.
// Returns the number of statements handed out.
int statementsOfAll(const QString& from, const QString& to, int book, const HolderFilter& filter,
                    bool onlyActive, const std::function<void(const Data&)>& sink);

} // namespace Statement
