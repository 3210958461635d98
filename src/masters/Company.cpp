/*
 * Reads and replaces the single company row in enrol, and lists, adds, edits and deletes ISO
 * document numbers. The ISO writers return a message for user-facing failures and rethrow other
 * database errors.
 */
#include "masters/Company.h"
#include "data/Session.h"

#include <QRegularExpression>

namespace Company {

Place read()
{
    const Rows r = Sql::select(QStringLiteral("select * from enrol"));
    const auto t = [&r](const char* column) { return r.text(0, QLatin1String(column)); };
    // The brace list follows Place's field order, so a new field needs its column here in the same
    // position.
    return {t("saup"),    t("name"), t("daepyo"), t("uptae"), t("jongmok"), t("saupja"),      t("gaeyak"),
            t("post"),    t("address"), t("tel"), t("fax"),   t("japum"),   t("bank_account")};
}

void save(const Place& p)
{
    Transaction tx;
    // Delete-then-insert inside the transaction leaves only this row once committed.
    Sql::exec(QStringLiteral("delete from enrol"));
    Sql::exec(QStringLiteral("insert into enrol (saup, name, daepyo, uptae, jongmok, saupja, gaeyak, post, address,"
                             " tel, fax, japum, bank_account) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {p.saup.toUpper(), p.name, p.daepyo, p.uptae, p.jongmok, p.saupja, p.gaeyak, p.post, p.address, p.tel,
               p.fax, p.japum, p.bankAccount});
    tx.commit();
    // Reloaded only after commit, so the session reads the stored row.
    session().loadCompany();
}

} // namespace Company

namespace IsoNumbers {

Rows list() { return Sql::select(QStringLiteral("select code, name, num from iso order by code")); }

bool parseCode(const QString& typed, int* code)
{
    // At most nine digits with an optional minus keeps the value within int, so " 42 " parses and
    // "1234567890" is refused.
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,9}$"));
    const QString t = typed.trimmed();
    if (!whole.match(t).hasMatch())
        return false;
    *code = t.toInt();
    return true;
}

QString insert(const Document& d)
{
    int code = 0;
    if (!parseCode(d.code, &code))
        return MsgBadCode;
    const auto taken = [code] { return Sql::exists(QStringLiteral("select 1 from iso where code = ?"), {code}); };
    if (taken())
        return MsgCodeTaken;
    try {
        Sql::exec(QStringLiteral("insert into iso (code, name, num) values (?, ?, ?)"), {code, d.name, d.num.toUpper()});
    } catch (const DbError&) {
        // A failed insert with the code now present means another insert got there first; any
        // other failure is rethrown.
        if (taken()) // stored by another station a moment ago
            return MsgCodeTaken;
        throw;
    }
    return {};
}

QString update(const Document& d)
{
    int code = 0;
    if (!parseCode(d.code, &code))
        return MsgBadCode;
    const int n = Sql::exec(QStringLiteral("update iso set name = ?, num = ? where code = ?"),
                            {d.name, d.num.toUpper(), code});
    // Zero affected rows means the code no longer exists.
    return n == 0 ? MsgGone : QString();
}

QString remove(int code)
{
    return Sql::exec(QStringLiteral("delete from iso where code = ?"), {code}) == 0 ? MsgGone : QString();
}

} // namespace IsoNumbers
