/*
 * Reads and writes the staff table youngup and keeps the copies of a member's name in the books in
 * step with it. Codes are normalized to three digits before being checked or stored. insert turns
 * a duplicate-key race into the ordinary "code taken" message. update renames a member in youngup
 * and in every table of nameCopies inside one transaction, with a progress gauge over the tables.
 * remove refuses the two kept password rows.
 */
#include "masters/Staff.h"
#include "data/Progress.h"
#include "data/Routines.h"
#include "data/Session.h"

#include <QRegularExpression>

namespace Staff {

// The list is built once, on first call, and shared. update walks it in this order.
const QStringList& nameCopies()
{
    static const QStringList t = {QStringLiteral("r_hyunjang"), QStringLiteral("r_mast"),  QStringLiteral("tax_mast"),
                                  QStringLiteral("jo_mast"),    QStringLiteral("r_ipkum"), QStringLiteral("tax_ipkum")};
    return t;
}

bool isKept(const QString& code) { return code == ApprovalCode || code == CorrectionCode; }

Rows list() { return Sql::select(QStringLiteral("select code, man, man_status from youngup order by code")); }

// `out` is written only when the code is found; on false it keeps its previous contents.
bool read(const QString& code, Member* out)
{
    const Rows r = Sql::select(QStringLiteral("select code, man, pass, man_status from youngup where code = ?"), {code});
    if (r.isEmpty())
        return false;
    *out = {r.text(0, "code"), r.text(0, "man"), r.text(0, "pass"), r.text(0, "man_status")};
    return true;
}

bool exists(const QString& code) { return Sql::exists(QStringLiteral("select 1 from youngup where code = ?"), {code}); }

// Trims, then accepts one to three digits: " 7" gives "007", while "1234" or "7a" give "".
QString normalizeCode(const QString& typed)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    const QString t = typed.trimmed();
    return digits.match(t).hasMatch() ? PadDigits(t, 3) : QString();
}

// A negative number from proposeNumber means no code is free, and yields "". An empty `after` is
// passed as −1.
QString proposeCode(const QString& after)
{
    const int n = proposeNumber(QStringLiteral("youngup"), QStringLiteral("code"), 999,
                                after.isEmpty() ? -1 : after.toInt());
    return n < 0 ? QString() : PadDigits(QString::number(n), 3);
}

// Validation order: an empty code reports MsgIncomplete before a malformed one reports MsgBadCode.
// The duplicate check uses the normalized code, so "7" and "007" collide.
QString insert(const Member& m)
{
    const QString code = normalizeCode(m.code);
    if (m.code.trimmed().isEmpty())
        return MsgIncomplete;
    if (code.isEmpty())
        return MsgBadCode;
    if (m.man.trimmed().isEmpty())
        return MsgNameMissing;
    if (exists(code))
        return MsgCodeTaken;
    // If the insert fails because another station stored the same code in the meantime, the second
    // existence check turns that into MsgCodeTaken. Any other database failure is rethrown.
    try {
        Sql::exec(QStringLiteral("insert into youngup (saup, code, man, pass, man_status) values (?, ?, ?, ?, ?)"),
                  {session().SessionSaup, code, m.man, m.pass, m.status});
    } catch (const DbError&) {
        if (exists(code)) // registered by another station a moment ago
            return MsgCodeTaken;
        throw;
    }
    return {};
}

// The code is used as given, not normalized, so it must be the stored form, as read() returns it.
// If no row matches, MsgGone is returned before any book row is touched.
QString update(const Member& m, int* rewritten)
{
    if (m.man.trimmed().isEmpty())
        return MsgNameMissing;
    Transaction tx;
    if (Sql::exec(QStringLiteral("update youngup set man = ?, pass = ?, man_status = ? where code = ?"),
                  {m.man, m.pass, m.status, m.code})
        == 0)
        return MsgGone;
    // Only rows that still carry another name are written: a password
    // change rewrites nothing. A member of many years has a great many rows:
    // the first gauge follows the tables.
    struct Gauge {
        // The gauge's destructor finishes the progress even when an exec throws partway through
        // the tables.
        Gauge() { Progress::current().start(0, int(nameCopies().size())); }
        ~Gauge() { Progress::current().finish(0); }
    } gauge;
    int n = 0;
    for (int i = 0; i < nameCopies().size(); ++i) {
        // `is distinct from` also matches a NULL man_name, which a plain `<>` would skip. The
        // count therefore includes only rows whose name actually changed.
        n += Sql::exec(QStringLiteral("update %1 set man_name = ? where man_code = ? and man_name is distinct from ?")
                           .arg(nameCopies().at(i)),
                       {m.man, m.code, m.man});
        Progress::current().step(0, i + 1);
    }
    tx.commit();
    if (rewritten)
        *rewritten = n;
    return {};
}

// The kept rows are refused before any delete is attempted. A code with no row gives MsgGone.
QString remove(const QString& code)
{
    if (isKept(code))
        return MsgKeptRow;
    return Sql::exec(QStringLiteral("delete from youngup where code = ?"), {code}) == 0 ? MsgGone : QString();
}

} // namespace Staff
