/*
 * Maintains the customer master: it converts the three code lists between stored codes and shown
 * labels, proposes and checks customer codes (a letter plus three digits), reads a customer and
 * its site 000, and writes registrations, changes and deletions. insert and update each write
 * inside one Transaction. update compares the customer against a ChangeStart read before editing
 * began. That comparison decides whether site 000 is rewritten, created or deleted, and whether
 * the name and class copies in other tables go through carryChange. deleteCustomer removes
 * dependent rows first and the customer row last.
 */
#include "masters/Customers.h"
#include "data/CodeLookup.h"
#include "data/Routines.h"
#include "data/Session.h"

#include <QSet>

namespace Customers {

namespace {

// A stored code with its shown label; both point at string literals, so the entries stay valid for
// the program's life.
struct CodeLabel {
    const char* code;
    const char* label;
};

// Built once on first call; the list order is the order in which the labels are offered.
const QList<CodeLabel>& classes()
{
    static const QList<CodeLabel> l = {{"K", "관수1"}, {"L", "관수2"}, {"S", "민수1"}, {"T", "민수2"}};
    return l;
}
const QList<CodeLabel>& bases()
{
    static const QList<CodeLabel> l = {{"H", "현장별"}, {"G", "현장통합"}};
    return l;
}
const QList<CodeLabel>& vats()
{
    static const QList<CodeLabel> l = {{"V", "별도"}, {"N", "포함"}, {"X", "무시"}};
    return l;
}

// Labels in list order, decoded from UTF-8 because the literals hold Korean text.
QStringList labelsOf(const QList<CodeLabel>& l)
{
    QStringList out;
    for (const auto& e : l)
        out << QString::fromUtf8(e.label);
    return out;
}
// Linear search by exact code, for example labelOf(vats(), "N") gives "포함"; an unknown code gives
// an empty string.
QString labelOf(const QList<CodeLabel>& l, const QString& code)
{
    for (const auto& e : l)
        if (code == QLatin1String(e.code))
            return QString::fromUtf8(e.label);
    return {};
}
// The inverse of labelOf by exact label match, so a label with surrounding spaces maps to no code.
QString codeOf(const QList<CodeLabel>& l, const QString& label)
{
    for (const auto& e : l)
        if (label == QString::fromUtf8(e.label))
            return QLatin1String(e.code);
    return {};
}

// The letter must be exactly one character from upper-case A to Z, so "a" fails. The number must
// be exactly three characters; isDigit also accepts non-ASCII digits, so the second test keeps
// only 0–9. "A" with "012" passes, while "012" with a fourth character fails.
bool validCode(const Customer& c)
{
    if (c.custSet.size() != 1 || c.custSet.at(0) < QLatin1Char('A') || c.custSet.at(0) > QLatin1Char('Z'))
        return false;
    if (c.custSeq.size() != 3)
        return false;
    for (QChar ch : c.custSeq)
        if (!ch.isDigit() || ch.unicode() > '9')
            return false;
    return true;
}

// A code counts as held when either the combined grcd column or the letter-and-number pair matches
// an existing row.
bool codeHeld(const Customer& c)
{
    return Sql::exists(QStringLiteral("select 1 from customer where grcd = ? or (cust_set = ? and cust_seq = ?)"),
                       {c.grcd(), c.custSet, c.custSeq});
}

// The order of these values must match the column lists in insert and in update (name through
// credit_limit); change them together. An empty creditLimit binds an empty QVariant, which load
// reads back as no limit.
Sql::Binds customerValues(const Customer& c)
{
    return {c.name, c.daepyo, c.saupja, c.uptae, c.jongmok, c.post, c.address1, c.address2, c.tel, c.fax,
            c.kawnSa, c.misu, c.vat, c.ilja, c.memo, c.postYn, c.rank, c.enable, c.julsa,
            c.creditLimit ? QVariant(*c.creditLimit) : QVariant()};
}

// Writes site 000 with the customer's name and class and the panel's staff, phones and memo. Its
// misu is written as 'T', which is not 'H', so updateIntegratedSites later includes it. grcode is
// grcd followed by "000", for example "A012000".
void insertIntegratedSite(const Customer& c, const IntegratedSite& s)
{
    Sql::exec(QStringLiteral(
                  "insert into r_hyunjang (saup, grcd, grcd_name, man_code, man_name, office_tel, kawn_sa,"
                  " ground_tel, build, order_nul, memo, code, name, misu, grcode)"
                  " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'T', ?)"),
              {session().SessionSaup, c.grcd(), c.name, s.manCode, s.manName, s.officeTel, c.kawnSa, s.groundTel,
               s.build, s.orderNul, s.memo, IntegratedSiteCode, IntegratedSiteName, c.grcd() + IntegratedSiteCode});
}

// Site 000 and every site kept under it (misu other than H).
void updateIntegratedSites(const Customer& c, const IntegratedSite& s)
{
    // Name and class come from the customer and every other value from the panel, so all matching
    // sites of the customer end up with the same staff, phones, build, order_nul and memo.
    Sql::exec(QStringLiteral(
                  "update r_hyunjang set man_code = ?, office_tel = ?, ground_tel = ?, build = ?, order_nul = ?,"
                  " grcd_name = ?, man_name = ?, kawn_sa = ?, memo = ? where grcd = ? and misu <> 'H'"),
              {s.manCode, s.officeTel, s.groundTel, s.build, s.orderNul, c.name, s.manName, c.kawnSa, s.memo,
               c.grcd()});
}

// The copies of the customer's name and class held outside customer.
void carryChange(const Customer& c, const IntegratedSite& s, bool droppedIntegrated)
{
    // Every site of the customer, integrated or not, takes the new name and class.
    const QString grcd = c.grcd();
    Sql::exec(QStringLiteral("update r_hyunjang set grcd_name = ?, kawn_sa = ? where grcd = ?"),
              {c.name, c.kawnSa, grcd});
    // After leaving integrated, the site-000 deposit and opening-balance rows are deleted,
    // matching the deletion of site 000 itself in update.
    if (droppedIntegrated) {
        for (const char* t : {"r_ipkum", "tax_ipkum", "r_misu"})
            Sql::exec(QStringLiteral("delete from %1 where grcd = ? and code = ?").arg(QLatin1String(t)),
                      {grcd, IntegratedSiteCode});
    }
    // Only an integrated customer passes its site-000 staff to the site-000 deposit rows; for
    // other customers the site argument is not read here.
    if (c.misu == Integrated) {
        for (const char* t : {"r_ipkum", "tax_ipkum"})
            Sql::exec(QStringLiteral("update %1 set man_code = ?, man_name = ? where grcd = ? and code = ?")
                          .arg(QLatin1String(t)),
                      {s.manCode, s.manName, grcd, IntegratedSiteCode});
    }
    // r_ipkum and tax_ipkum also appear here, so their name and class are set for every site, not
    // only site 000.
    for (const char* t : {"r_mast", "tax_mast", "jo_mast", "r_ipkum", "tax_ipkum"})
        Sql::exec(QStringLiteral("update %1 set grcd_name = ?, kawn_sa = ? where grcd = ?").arg(QLatin1String(t)),
                  {c.name, c.kawnSa, grcd});
    // These two tables receive only the name.
    for (const char* t : {"tax", "jo_tax"})
        Sql::exec(QStringLiteral("update %1 set grcd_name = ? where grcd = ?").arg(QLatin1String(t)),
                  {c.name, grcd});
    // Orders keep the customer's name in v_inout.
    Sql::exec(QStringLiteral("update r_suju set v_inout = ? where grcd = ?"), {c.name, grcd});
}

} // namespace

// These wrappers expose the three lists without their pairs; each lookup returns an empty string
// when nothing matches.
QStringList classLabels() { return labelsOf(classes()); }
QStringList basisLabels() { return labelsOf(bases()); }
QStringList vatLabels() { return labelsOf(vats()); }
QString classLabel(const QString& code) { return labelOf(classes(), code); }
QString classCode(const QString& label) { return codeOf(classes(), label); }
QString basisLabel(const QString& code) { return labelOf(bases(), code); }
QString basisCode(const QString& label) { return codeOf(bases(), label); }
QString vatLabel(const QString& code) { return labelOf(vats(), code); }
QString vatCode(const QString& label) { return codeOf(vats(), label); }

// Accepts lower case, but validCode rejects it, so a lower-case letter passes here yet fails
// insert unless it is converted first.
bool isCodeLetter(QChar c)
{
    // Compares the raw code unit with ASCII ranges, so letters outside A–Z and a–z, such as
    // Hangul, are refused.
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// Reads every number of the letter. A number that does not parse counts as 0 and does not change
// the result. With 001, 002 and 005 the highest is 5, giving "006"; with no rows it gives "001".
// When 999 is used, the scan gives the lowest gap, for example "003".
QString nextSeq(const QString& letter)
{
    const Rows r = Sql::select(QStringLiteral("select cust_seq from customer where cust_set = ?"), {letter});
    QSet<int> used;
    int highest = 0;
    for (int i = 0; i < r.size(); ++i) {
        const int n = r.text(i, "cust_seq").trimmed().toInt();
        used.insert(n);
        highest = qMax(highest, n);
    }
    if (highest < 999)
        return PadDigits(QString::number(highest + 1), 3);
    for (int n = 1; n <= 999; ++n)
        if (!used.contains(n))
            return PadDigits(QString::number(n), 3);
    return {};
}

// Checks only the grcd column, unlike codeHeld, which also checks the letter-and-number pair.
bool codeExists(const QString& grcd)
{
    return Sql::exists(QStringLiteral("select 1 from customer where grcd = ?"), {grcd});
}

// Orders by grcd so that, when several customers share the name, the lowest code is the one
// returned.
QString codeOfName(const QString& name, const QString& except)
{
    return Sql::select(QStringLiteral("select grcd from customer where name = ? and grcd <> ? order by grcd"),
                       {name, except})
        .text(0, "grcd");
}

// Ties in name are ordered by grcd, so the row order is the same on every call.
Rows list(Order order)
{
    return Sql::select(order == Order::ByCode ? QStringLiteral("select grcd, name from customer order by grcd")
                                              : QStringLiteral("select grcd, name from customer order by name, grcd"));
}

// The LIKE pattern uses backslash as its escape character, which is the escape form the
// ContainsPattern result is read with.
Rows search(const QString& text)
{
    if (text.isEmpty())
        return list(Order::ByName);
    return Sql::select(QStringLiteral("select grcd, name from customer where name like ? escape '\\' order by name, grcd"),
                       {ContainsPattern(text)});
}

// Leaves c untouched when no row matches.
bool load(const QString& grcd, Customer& c)
{
    const Rows r = Sql::select(QStringLiteral("select * from customer where grcd = ?"), {grcd});
    if (r.isEmpty())
        return false;
    c.custSet = r.text(0, "cust_set");
    // The number is trimmed, parsed and re-padded, so a stored "12" or "12 " loads as "012"; a
    // non-numeric value loads as "000".
    c.custSeq = PadDigits(QString::number(r.text(0, "cust_seq").trimmed().toInt()), 3);
    c.name = r.text(0, "name");
    c.daepyo = r.text(0, "daepyo");
    c.saupja = r.text(0, "saupja");
    c.uptae = r.text(0, "uptae");
    c.jongmok = r.text(0, "jongmok");
    c.post = r.text(0, "post");
    c.address1 = r.text(0, "address1");
    c.address2 = r.text(0, "address2");
    c.tel = r.text(0, "tel");
    c.fax = r.text(0, "fax");
    c.kawnSa = r.text(0, "kawn_sa");
    c.misu = r.text(0, "misu");
    c.vat = r.text(0, "vat");
    c.ilja = r.text(0, "ilja");
    c.memo = r.text(0, "memo");
    c.postYn = r.text(0, "post_yn");
    c.rank = r.text(0, "rank");
    c.enable = r.text(0, "enable");
    c.julsa = r.text(0, "julsa");
    const QVariant limit = r.value(0, "credit_limit");
    // A null or invalid credit_limit becomes no limit; any other value is read as a double.
    c.creditLimit = limit.isNull() || !limit.isValid() ? std::nullopt : std::optional<double>(limit.toDouble());
    return true;
}

// Leaves s untouched when there is no site 000.
bool loadIntegratedSite(const QString& grcd, IntegratedSite& s)
{
    const Rows r = Sql::select(QStringLiteral("select * from r_hyunjang where grcd = ? and code = ?"),
                               {grcd, IntegratedSiteCode});
    if (r.isEmpty())
        return false;
    s.manCode = r.text(0, "man_code");
    s.manName = r.text(0, "man_name");
    s.officeTel = r.text(0, "office_tel");
    s.groundTel = r.text(0, "ground_tel");
    s.build = r.text(0, "build");
    s.orderNul = r.number(0, "order_nul");
    s.memo = r.text(0, "memo");
    return true;
}

QString addressOfPost(const QString& post)
{
    return Sql::select(QStringLiteral("select juso from zipcode where post = ?"), {post}).text(0, "juso");
}

QString staffName(const QString& code)
{
    return Sql::select(QStringLiteral("select man from youngup where code = ?"), {code}).text(0, "man");
}

// c is taken by value, so the padding below does not change the caller's customer.
SaveResult insert(Customer c, const IntegratedSite& site)
{
    // An empty number is not padded, so validCode reports it as CodeMissing. A number such as "7"
    // becomes "007".
    if (!c.custSeq.isEmpty())
        c.custSeq = PadDigits(c.custSeq, 3);
    if (!validCode(c))
        return SaveResult::CodeMissing;
    try {
        Transaction tx;
        // This return happens before commit, so nothing of this registration is committed.
        if (codeHeld(c))
            return SaveResult::CodeTaken;
        // Bind order: saup, letter, number, the customerValues block, then grcd, matching the
        // column list below.
        Sql::Binds values{session().SessionSaup, c.custSet, c.custSeq};
        values << customerValues(c) << c.grcd();
        Sql::exec(QStringLiteral(
                      "insert into customer (saup, cust_set, cust_seq, name, daepyo, saupja, uptae, jongmok, post,"
                      " address1, address2, tel, fax, kawn_sa, misu, vat, ilja, memo, post_yn, rank, enable,"
                      " julsa, credit_limit, grcd)"
                      " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  values);
        // Site 000 is written in the same transaction, so the customer and its site 000 are
        // committed together.
        if (c.misu == Integrated)
            insertIntegratedSite(c, site);
        tx.commit();
    } catch (const DbError&) {
        // Another station may have registered the same code between our
        // check and our insert; the keys refused it.
        if (!Transaction::active() && codeHeld(c))
            return SaveResult::CodeTaken;
        throw;
    }
    return SaveResult::Saved;
}

// start is replaced as a whole. Its site stays default-constructed (orderNul 100) unless the
// customer is integrated. The result of loadIntegratedSite is ignored, so a missing site 000 also
// leaves the defaults.
bool ChangeStart::of(const QString& grcd, ChangeStart& start)
{
    Customer c;
    if (!load(grcd, c))
        return false;
    start = {c.name, c.kawnSa, c.misu, {}};
    if (c.misu == Integrated)
        loadIntegratedSite(grcd, start.site);
    return true;
}

// The same condition that makes update delete site 000 and its deposits and balances.
bool dropsIntegratedSite(const ChangeStart& start, const Customer& c)
{
    return start.misu == Integrated && c.misu != Integrated;
}

// The code is taken from c and never changes; only the row with that grcd is rewritten.
void update(const Customer& c, const IntegratedSite& site, const ChangeStart& start)
{
    const bool wasIntegrated = start.misu == Integrated;
    const bool isIntegrated = c.misu == Integrated;
    Transaction tx;
    Sql::Binds values = customerValues(c);
    values << c.grcd();
    const int n = Sql::exec(QStringLiteral(
                                "update customer set name = ?, daepyo = ?, saupja = ?, uptae = ?, jongmok = ?,"
                                " post = ?, address1 = ?, address2 = ?, tel = ?, fax = ?, kawn_sa = ?, misu = ?,"
                                " vat = ?, ilja = ?, memo = ?, post_yn = ?, rank = ?, enable = ?, julsa = ?,"
                                " credit_limit = ? where grcd = ?"),
                            values);
    // No row updated means the customer was deleted elsewhere; the throw comes before commit, so
    // nothing of this change is committed.
    if (n == 0)
        throw DbError(QStringLiteral("거래처 '%1'이(가) 없습니다. 다른 곳에서 삭제되었습니다.").arg(c.grcd()));

    // A customer that stays integrated rewrites its integrated sites on
    // every save, so that a site's own values (a rate typed in the site
    // window) give way to the customer's panel.
    if (wasIntegrated && isIntegrated)
        updateIntegratedSites(c, site);
    else if (!wasIntegrated && isIntegrated)
        insertIntegratedSite(c, site);
    else if (wasIntegrated && !isIntegrated)
        Sql::exec(QStringLiteral("delete from r_hyunjang where grcd = ? and code = ?"), {c.grcd(), IntegratedSiteCode});

    // Staff is compared only on the integrated side of each state. A per-site customer whose panel
    // staff changed therefore does not trigger carryChange on that account.
    const QString staffNow = isIntegrated ? site.manCode : QString();
    const QString staffThen = wasIntegrated ? start.site.manCode : QString();
    // For example, a per-site customer whose only change is a phone number skips carryChange
    // entirely.
    if (c.name != start.name || c.kawnSa != start.kawnSa || wasIntegrated != isIntegrated || staffNow != staffThen)
        carryChange(c, site, wasIntegrated && !isIntegrated);
    tx.commit();
}

// Order matters: the cont_carry deletion finds its rows through r_suju, so it must run before
// r_suju is deleted, and the customer row goes last.
void deleteCustomer(const QString& grcd)
{
    Transaction tx;
    for (const char* t : {"r_hyun_order", "r_mast", "tax_mast", "jo_mast", "r_ipkum", "tax_ipkum", "tax", "r_misu"})
        Sql::exec(QStringLiteral("delete from %1 where grcd = ?").arg(QLatin1String(t)), {grcd});
    // The agreed haulage prices belong to the orders deleted next.
    Sql::exec(QStringLiteral("delete from cont_carry where exists (select 1 from r_suju s where s.ilja = cont_carry.ilja"
                             " and s.seq = cont_carry.seq and s.grcd = ?)"),
              {grcd});
    for (const char* t : {"r_suju", "r_hyunjang", "customer"})
        Sql::exec(QStringLiteral("delete from %1 where grcd = ?").arg(QLatin1String(t)), {grcd});
    tx.commit();
}

} // namespace Customers
