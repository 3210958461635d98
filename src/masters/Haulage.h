#pragma once
// The two small code tables of the haulage: the haulage companies
// (운반회사, car_cust: code and name) that trucks belong to, and the haulage
// price by distance (거리 단가, carry: distance class and price per load)
// that the haulage closing pays by. Both are a numeric code with one value,
// kept by the same rules: codes proposed from the numeric maximum, listed in
// numeric order, one statement per write, and a change or deletion of a
// row that another station deleted meanwhile is reported, never taken as done.
#include "data/Sql.h"
#include "masters/MasterCodes.h"

#include <QString>

class CodeTable {
public:
    struct Def {
        QString table;       // car_cust, carry
        QString valueColumn; // name, dis_kum
        int minimum;         // lowest code number
        int maximum;         // highest code number
        int padWidth;        // codes padded to this many digits; 0: written without leading zeros
        bool numericValue;   // the value is a price (a whole, non-negative number of won)
        bool withSaup;       // rows carry the business place
        QString msgBadCode, msgBadValue, msgGone;
    };

    explicit CodeTable(Def def) : def_(std::move(def)) {}
    const Def& def() const { return def_; }

    // The code as stored ("7" → "07" for companies, "05" → "5" for
    // distances); "" when the text is not a code of the table.
    QString normalizeCode(const QString& typed) const;
    // The code proposed for a new row ("" when every code is taken).
    QString proposeCode() const;
    // Every row (code and the value column), in numeric order of the code.
    Rows list() const;
    bool exists(const QString& code) const;

    // The value check of a save: "" when the typed value may be written
    // (returned in *value), otherwise the message.
    QString checkValue(const QString& typed, QVariant* value) const;

    // Each returns "" on success, otherwise the message to show (nothing
    // was written). Database failures throw DbError.
    QString insert(const QString& typedCode, const QString& typedValue) const;
    // Changes the value of the row of a stored code.
    QString update(const QString& code, const QString& typedValue) const;
    QString remove(const QString& code) const;

private:
    Def def_;
};

// car_cust: codes 01 … 99 (00 is a truck's "no company"), name required.
const CodeTable& haulageCompanies();
// carry: distances 0 … 999 km written without leading zeros, price required.
const CodeTable& distancePrices();
