/*
 * Reads and writes the truck table car_code. Every save first passes check(): required fields, the
 * complete vehicle code, a whole-number capacity, and a haulage company that is none or registered
 * in car_cust. insert and update write the short number padded and an empty company as NoCompany.
 * insert also sets the shipping-side running columns to fixed starting values that update never
 * touches. A duplicate-key failure on insert is turned into MsgCodeTaken when the code is found
 * afterwards.
 */
#include "masters/Trucks.h"
#include "data/Routines.h"
#include "data/Session.h"

#include <QRegularExpression>

namespace Trucks {

namespace {

// The checks every save makes; "" when the truck may be written.
QString check(const Truck& t)
{
    // Checks run in order and the first failure wins, so missing fields are reported before a
    // malformed code.
    if (t.code.trimmed().isEmpty() || t.name.trimmed().isEmpty())
        return MsgIncomplete;
    if (!isCompleteCode(t.code))
        return MsgBadCode;
    // Capacity must be non-negative, equal to Int(m3) and no larger than 2147483647, the largest
    // 32-bit int. Only such values reach the qint64 conversion in insert and update.
    if (t.m3 < 0 || t.m3 != Int(t.m3) || t.m3 > 2147483647.0)
        return MsgBadCapacity;
    // An empty company or NoCompany needs no lookup; any other code must exist in car_cust.
    if (!t.carco.isEmpty() && t.carco != NoCompany
        && !Sql::exists(QStringLiteral("select 1 from car_cust where code = ?"), {t.carco}))
        return MsgNoCompany;
    return {};
}

// Shared by insert and update so that an empty company is always stored as NoCompany, never as "".
QString companyCode(const Truck& t) { return t.carco.isEmpty() ? NoCompany : t.carco; }

} // namespace

const QStringList& ownership()
{
    static const QStringList l = {QStringLiteral("자사"), QStringLiteral("지입"), QStringLiteral("타사")};
    return l;
}

bool isCompleteCode(const QString& code)
{
    // Anchored at both ends: "12-3456-7" matches, while a partially filled "12-3456-" or a longer
    // text does not.
    static const QRegularExpression re(QStringLiteral("^[0-9]{2}-[0-9]{4}-[0-9]$"));
    return re.match(code).hasMatch();
}

QString padNumber(const QString& typed)
{
    const QString t = typed.trimmed();
    // Trimming happens first, so a blank short number is stored empty rather than padded.
    return t.isEmpty() ? t : PadDigits(t, 4);
}

Rows list()
{
    return Sql::select(QStringLiteral("select code, scode, name, m3, wight, carco, company, gubun, sudang, c_bool"
                                      " from car_code order by scode, code"));
}

bool exists(const QString& code)
{
    return Sql::exists(QStringLiteral("select 1 from car_code where code = ?"), {code});
}

// The left join keeps a truck whose company code has no car_cust row. companyName is optional and
// is filled only when a pointer is given.
bool read(const QString& code, Truck* out, QString* companyName)
{
    const Rows r = Sql::select(QStringLiteral("select t.*, c.name as car_cust_name from car_code t"
                                              " left join car_cust c on c.code = t.carco where t.code = ?"),
                               {code});
    if (r.isEmpty())
        return false;
    out->code = r.text(0, "code");
    out->scode = r.text(0, "scode");
    out->name = r.text(0, "name");
    out->m3 = r.number(0, "m3");
    out->wight = r.number(0, "wight");
    out->carco = r.text(0, "carco");
    out->company = r.text(0, "company");
    out->gubun = r.text(0, "gubun");
    out->sudang = r.text(0, "sudang");
    out->cBool = r.text(0, "c_bool");
    if (companyName)
        *companyName = r.text(0, "car_cust_name");
    return true;
}

QStringList feeClasses()
{
    QStringList out;
    // Empty classes are excluded, and each class appears once, in sorted order.
    const Rows r = Sql::select(QStringLiteral("select distinct gubun from car_code where gubun <> '' order by gubun"));
    for (int i = 0; i < r.size(); ++i)
        out << r.text(i, "gubun");
    return out;
}

QString insert(const Truck& t)
{
    if (const QString msg = check(t); !msg.isEmpty())
        return msg;
    if (exists(t.code))
        return MsgCodeTaken;
    // The existence check before the insert can race with another station. A DbError is therefore
    // reread as MsgCodeTaken if the code now exists, and rethrown otherwise.
    try {
        Sql::exec(QStringLiteral("insert into car_code (saup, code, scode, name, m3, wight, carco, company, gubun,"
                                 " sudang, c_bool, c_otime, c_msum, c_dsum, c_state)"
                                 " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '00:00', 0, 0, '0')"),
                  {session().SessionSaup, t.code, padNumber(t.scode), t.name, qint64(t.m3), t.wight, companyCode(t),
                   t.company, t.gubun, t.sudang, t.cBool});
    } catch (const DbError&) {
        // Another station registered the same truck a moment ago.
        if (exists(t.code))
            return MsgCodeTaken;
        throw;
    }
    return {};
}

// The same check as insert, but with no existence pre-check. A code that has vanished shows up as
// zero updated rows and yields MsgGone.
QString update(const Truck& t)
{
    if (const QString msg = check(t); !msg.isEmpty())
        return msg;
    const int n = Sql::exec(QStringLiteral("update car_code set name = ?, company = ?, m3 = ?, wight = ?, carco = ?,"
                                           " gubun = ?, scode = ?, sudang = ?, c_bool = ? where code = ?"),
                            {t.name, t.company, qint64(t.m3), t.wight, companyCode(t), t.gubun, padNumber(t.scode),
                             t.sudang, t.cBool, t.code});
    return n == 0 ? MsgGone : QString();
}

QString remove(const QString& code)
{
    // Zero deleted rows means another station removed the truck first.
    return Sql::exec(QStringLiteral("delete from car_code where code = ?"), {code}) == 0 ? MsgGone : QString();
}

} // namespace Trucks
