/*
 * Answers whether a customer code, and a site code under that customer, exist as rows, and turns
 * the answer into a message.
 */
#include "data/KnownCodes.h"
#include "data/Sql.h"

namespace KnownCodes {

bool customerExists(const QString& grcd)
{
    return Sql::exists(QStringLiteral("select 1 from customer where grcd = ?"), {grcd});
}

Unknown holder(const QString& grcd, const QString& code)
{
    // The customer is tested first, so a code missing both ways reports Customer. The site is
    // looked up only under that grcd.
    if (!customerExists(grcd))
        return Unknown::Customer;
    if (!Sql::exists(QStringLiteral("select 1 from r_hyunjang where grcd = ? and code = ?"), {grcd, code}))
        return Unknown::Site;
    return Unknown::None;
}

QString message(Unknown unknown, const QString& grcd, const QString& code)
{
    switch (unknown) {
    case Unknown::Customer:
        return QStringLiteral("등록되지 않은 거래처 코드입니다: %1").arg(grcd);
    case Unknown::Site:
        return QStringLiteral("등록되지 않은 현장 코드입니다: %1 %2").arg(grcd, code);
    case Unknown::None:
        break;
    }
    // None yields an empty string.
    return {};
}

} // namespace KnownCodes
