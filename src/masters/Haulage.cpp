/*
 * Implements a numeric code table with one value column, configured by a Def: companies in
 * car_cust and distance prices in carry, each built once as a function-local static. Saves check
 * the typed code, then the value, then whether the code is free, and return a message without
 * writing when any check fails. Only database failures throw. Code numbering and numeric ordering
 * come from MasterCodes.
 */
#include "masters/Haulage.h"
#include "data/Routines.h"
#include "data/Session.h"
#include "masters/OpeningBalances.h"

#include <QRegularExpression>

using namespace MasterCodes;

QString CodeTable::normalizeCode(const QString& typed) const
{
    // At most nine ASCII digits after trimming, so the value always fits an int before the range
    // check.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString t = typed.trimmed();
    if (!digits.match(t).hasMatch())
        return {};
    const int n = t.toInt();
    if (n < def_.minimum || n > def_.maximum)
        return {};
    // For companies (1–99, width 2), "7" gives "07" and "100" gives an empty string. For distances
    // (width 0), "05" gives "5".
    return def_.padWidth > 0 ? PadDigits(QString::number(n), def_.padWidth) : QString::number(n);
}

QString CodeTable::proposeCode() const
{
    // proposeNumber returns -1 when every number up to the maximum is taken, which becomes an
    // empty string here.
    const int n = proposeNumber(def_.table, QStringLiteral("code"), def_.maximum);
    if (n < 0)
        return {};
    return def_.padWidth > 0 ? PadDigits(QString::number(n), def_.padWidth) : QString::number(n);
}

Rows CodeTable::list() const
{
    // Table and column names are inserted into the SQL text from the Def, not bound as parameters.
    return Sql::select(QStringLiteral("select code, %1 from %2 order by %3")
                           .arg(def_.valueColumn, def_.table, numericOrder(QStringLiteral("code"))));
}

bool CodeTable::exists(const QString& code) const
{
    return Sql::exists(QStringLiteral("select 1 from %1 where code = ?").arg(def_.table), {code});
}

// On a message *value is left unchanged; value must not be null. A text value is stored as typed,
// untrimmed.
QString CodeTable::checkValue(const QString& typed, QVariant* value) const
{
    if (typed.trimmed().isEmpty())
        return MsgIncomplete;
    if (!def_.numericValue) {
        *value = typed;
        return {};
    }
    double amount = 0;
    // A price must parse and must not be negative, so "-5" gives msgBadValue.
    if (!OpeningBalances::parseAmount(typed, &amount) || amount < 0)
        return def_.msgBadValue;
    *value = amount;
    return {};
}

QString CodeTable::insert(const QString& typedCode, const QString& typedValue) const
{
    // An empty code gives MsgIncomplete before the format check, so a blank field and a malformed
    // code show different messages.
    if (typedCode.trimmed().isEmpty())
        return MsgIncomplete;
    const QString code = normalizeCode(typedCode);
    if (code.isEmpty())
        return def_.msgBadCode;
    QVariant value;
    if (const QString msg = checkValue(typedValue, &value); !msg.isEmpty())
        return msg;
    if (exists(code))
        return MsgCodeTaken;
    try {
        if (def_.withSaup)
            Sql::exec(QStringLiteral("insert into %1 (saup, code, %2) values (?, ?, ?)").arg(def_.table, def_.valueColumn),
                      {session().SessionSaup, code, value});
        else
            Sql::exec(QStringLiteral("insert into %1 (code, %2) values (?, ?)").arg(def_.table, def_.valueColumn),
                      {code, value});
    } catch (const DbError&) {
        // If the insert fails and the code now exists, another writer took it between the check
        // and the insert.
        if (exists(code)) // registered by another station a moment ago
            return MsgCodeTaken;
        throw;
    }
    return {};
}

QString CodeTable::update(const QString& code, const QString& typedValue) const
{
    // code is expected to be the stored form, so it is not normalized.
    if (code.isEmpty())
        return MsgIncomplete;
    QVariant value;
    if (const QString msg = checkValue(typedValue, &value); !msg.isEmpty())
        return msg;
    const int n = Sql::exec(QStringLiteral("update %1 set %2 = ? where code = ?").arg(def_.table, def_.valueColumn),
                            {value, code});
    // No row changed means the row was deleted elsewhere, reported with msgGone.
    return n == 0 ? def_.msgGone : QString();
}

QString CodeTable::remove(const QString& code) const
{
    const int n = Sql::exec(QStringLiteral("delete from %1 where code = ?").arg(def_.table), {code});
    return n == 0 ? def_.msgGone : QString();
}

const CodeTable& haulageCompanies()
{
    // Companies: codes 1–99 padded to two digits, a text name, rows carrying saup. Their
    // msgBadValue is empty, and it is never returned because their value is not numeric.
    static const CodeTable t({QStringLiteral("car_cust"), QStringLiteral("name"), 1, 99, 2, false, true,
                              QStringLiteral("코드는 01부터 99까지의 숫자로 입력하시오."), QString(),
                              QStringLiteral("다른 곳에서 삭제된 운반회사입니다. 목록을 다시 읽습니다.")});
    return t;
}

const CodeTable& distancePrices()
{
    // Distances: codes 0–999 without padding, a numeric price, and no saup column.
    static const CodeTable t({QStringLiteral("carry"), QStringLiteral("dis_kum"), 0, 999, 0, true, false,
                              QStringLiteral("거리는 0부터 999까지의 숫자(km)로 입력하시오."),
                              QStringLiteral("단가는 숫자로 입력하시오."),
                              QStringLiteral("다른 곳에서 삭제된 거리 단가입니다. 목록을 다시 읽습니다.")});
    return t;
}
