#pragma once
// Whether the customer and site a row names are registered: every save of a
// sales row, a deposit, an order or a one-site closing asks this first, so
// that a mistyped or cancelled code never reaches the books. The message
// names the code the user typed.
#include <QString>

namespace KnownCodes {

enum class Unknown {
    None,     // both are registered
    Customer, // no customer row with that code
    Site,     // the customer has no site with that code
};

// Looks the customer up, then the site of that customer.
Unknown holder(const QString& grcd, const QString& code);
bool customerExists(const QString& grcd);

// "등록되지 않은 거래처 코드입니다: Z999", "등록되지 않은 현장 코드입니다: A001 777";
// "" for None.
QString message(Unknown unknown, const QString& grcd, const QString& code);

} // namespace KnownCodes
