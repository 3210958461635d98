/*
 * Looks up customers, sites, product specs, trucks, haulage companies and staff in the database.
 * Each kind has a fixed select list. search() builds a where clause from the session's LookupKey
 * and auxiliary slots, and read() appends that clause and an order before passing the binds to
 * Sql::select. When exactly one row comes back, fillSlots copies its columns into the session's
 * lookup slots. Otherwise rows_ and columns_ hold the pick list, and pick() fills the slots from
 * it later. Typed text reaches the query only as a bound value or an escaped like pattern, and
 * resort() accepts only fields already listed in columns_.
 */
#include "data/CodeLookup.h"
#include "data/Session.h"

#include <stdexcept>

namespace {

// Appended directly after a column name, so the column, the like and its single placeholder form
// one condition. The doubled backslash is C++ escaping, so SQL receives escape '\'.
const QString kLike = QStringLiteral(" like ? escape '\\'");

// Turns a brace list into a QList, so each case can assign columns_ in one expression.
QList<LookupColumn> cols(std::initializer_list<LookupColumn> list) { return QList<LookupColumn>(list); }

// Shared titles and result fields. The customer and spec constants are combined in different
// orders below, name first for a name search and code first for a code search.
const LookupColumn kCustName{QStringLiteral("거래처명"), QStringLiteral("name")};
const LookupColumn kCustCode{QStringLiteral("코  드"), QStringLiteral("grcd")};
const LookupColumn kCustClass{QStringLiteral("관/사"), QStringLiteral("kawn_sa")};
const LookupColumn kSiteCode{QStringLiteral("코드"), QStringLiteral("code")};
const LookupColumn kSiteName{QStringLiteral("현장명"), QStringLiteral("name")};
const LookupColumn kSpecCode{QStringLiteral("코드"), QStringLiteral("remi_code")};
const LookupColumn kSpecKind{QStringLiteral("제품명"), QStringLiteral("kind")};
const LookupColumn kSpecStandard{QStringLiteral("규격"), QStringLiteral("standard")};

// These pairs share a table and a slot layout; canResort() and resort() treat each pair as one.
bool isCustomer(int kind) { return kind == CodeLookup::Customer || kind == CodeLookup::SupplyCustomer; }
bool isSite(int kind) { return kind == CodeLookup::Site || kind == CodeLookup::ReceivableSite; }

// Puts a backslash before each backslash, percent and underscore so they match literally under
// escape '\'. For example, a_b%c becomes a\_b\%c. The backslash itself has to be escaped as well,
// or a typed backslash would escape the character after it.
QString likeEscaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

// Example: 50% becomes %50\%%, which matches any text containing 50%. An empty text gives %%,
// which matches every row.
QString ContainsPattern(const QString& text) { return u'%' + likeEscaped(text) + u'%'; }

// Example: A_ becomes A\_%, which matches texts that start with A_.
QString PrefixPattern(const QString& text) { return likeEscaped(text) + u'%'; }

CodeLookup::CodeLookup(int kind)
    : kind_(kind)
{
    // Unknown kinds are rejected here, so later switches see only the listed kinds. The default
    // branches of caption() and selectList() therefore serve only Staff.
    switch (kind) {
    case Customer: case SupplyCustomer: case Site: case ReceivableSite: case Spec: case KsSpec:
    case SiteSpec: case Truck: case HaulageCompany: case Staff:
        break;
    default:
        throw std::invalid_argument("unknown lookup kind " + std::to_string(kind));
    }
}

bool CodeLookup::isNameSearch(const QString& key)
{
    // The first character decides. Examples: 123 and K01 are codes. abc, with a lower-case first
    // letter, is a name. AB-12 is a name because its third character is a hyphen. Only ASCII
    // digits and upper-case Latin letters count as a code start.
    if (key.isEmpty())
        return false;
    const QChar first = key.at(0);
    const bool codeStart = (first >= u'0' && first <= u'9') || (first >= u'A' && first <= u'Z');
    return !codeStart || (key.size() > 2 && key.at(2) == u'-');
}

QString CodeLookup::caption() const
{
    switch (kind_) {
    case Customer: case SupplyCustomer: return QStringLiteral("거래코드조회");
    case Site: case ReceivableSite: return QStringLiteral("현장코드조회");
    case Spec: case KsSpec: case SiteSpec: return QStringLiteral("제품규격조회");
    case Truck: return QStringLiteral("차량코드조회");
    case HaulageCompany: return QStringLiteral("운반회사조회");
    default: return QStringLiteral("담당자 조회");
    }
}

QString CodeLookup::selectList() const
{
    // Each list must contain every field that the kind's fillSlots case and columns_ read by name.
    // SiteSpec joins contract lines to specs by standard, keeping gubun '0' specs, and distinct
    // collapses repeated contract lines for the same spec.
    switch (kind_) {
    case Customer: return QStringLiteral("select grcd, name, kawn_sa, vat, rank, julsa from customer");
    case SupplyCustomer: return QStringLiteral("select grcd, name, kawn_sa, vat, julsa from customer");
    case Site: return QStringLiteral("select grcd, code, name, man_code, man_name, misu from r_hyunjang");
    case ReceivableSite: return QStringLiteral("select code, name, man_code, misu, man_name from r_hyunjang");
    case Spec: return QStringLiteral("select remi_code, standard, kind, kwan_danga, sa_danga from r_size");
    case KsSpec: return QStringLiteral("select distinct remi_code, standard, rul_ks, kind from r_size");
    case SiteSpec:
        return QStringLiteral("select distinct s.remi_code, s.standard, s.kind, s.kwan_danga, s.sa_danga "
                              "from r_hyun_order o join r_size s on s.standard = o.standard and s.gubun = '0'");
    case Truck: return QStringLiteral("select code, name, scode from car_code");
    case HaulageCompany: return QStringLiteral("select code, name from car_cust");
    default: return QStringLiteral("select code, man from youngup");
    }
}

Rows CodeLookup::read(const QString& where, const QString& order, const Sql::Binds& binds) const
{
    // The where and order arguments are always program text; user values travel only in binds,
    // whose order must follow the placeholders in where.
    QString sql = selectList();
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order;
    return Sql::select(sql, binds);
}

bool CodeLookup::search()
{
    const Session& s = session();
    const QString key = s.LookupKey;
    // Code searches look for the exact key and fall back to the kind's full list. Name searches
    // use a contains pattern and, when showFound is set, show their own hits. columns_ is set
    // before the result is known, so the pick list and resort() see the matching columns either
    // way.
    const bool byName = isNameSearch(key);
    Rows found;
    // The list shown when the search does not find exactly one row; a name
    // search of most kinds shows what it found instead.
    std::function<Rows()> fullList;
    bool showFound = false;

    switch (kind_) {
    case Customer:
    case SupplyCustomer: {
        const QString supply = kind_ == SupplyCustomer ? QStringLiteral(" and kawn_sa in ('K', 'L')") : QString();
        if (byName) {
            // A code search admits classes K and L, but a name search of SupplyCustomer admits
            // only K.
            const QString onlyK = kind_ == SupplyCustomer ? QStringLiteral(" and kawn_sa = 'K'") : QString();
            found = read(QStringLiteral("name") + kLike + onlyK, QStringLiteral("name"), {ContainsPattern(key)});
            columns_ = cols({kCustName, kCustCode, kCustClass});
            showFound = true;
        } else {
            found = read(QStringLiteral("grcd = ?") + supply, QStringLiteral("grcd"), {key});
            columns_ = cols({kCustCode, kCustName, kCustClass});
            const QString where = kind_ == SupplyCustomer ? QStringLiteral("kawn_sa in ('K', 'L')") : QString();
            // The full list is built lazily: this lambda runs only when the exact search does not
            // return a single row.
            fullList = [this, where] { return read(where, QStringLiteral("grcd"), {}); };
        }
        break;
    }
    case Site:
    case ReceivableSite: {
        const QString carrying = kind_ == ReceivableSite ? QStringLiteral(" and (misu = 'T' or misu = 'H')") : QString();
        // The customer code in LookupAux1 restricts every site query, including the fallback list.
        const QString customer = s.LookupAux1;
        columns_ = cols({kSiteCode, kSiteName});
        if (byName) {
            found = read(QStringLiteral("grcd = ? and name") + kLike + carrying, QStringLiteral("name"),
                         {customer, ContainsPattern(key)});
            showFound = true;
        } else {
            found = read(QStringLiteral("grcd = ? and code = ?") + carrying, QStringLiteral("code desc"), {customer, key});
            // The integrated site 000 never shows in the plain site list; the
            // receivable list keeps it (its misu is T).
            const QString where = QStringLiteral("grcd = ?")
                + (kind_ == Site ? QStringLiteral(" and code <> '000'") : carrying);
            fullList = [this, where, customer] { return read(where, QStringLiteral("code desc"), {customer}); };
        }
        break;
    }
    case Spec: {
        columns_ = cols({kSpecCode, kSpecKind, kSpecStandard});
        if (byName) {
            found = read(QStringLiteral("gubun = '0' and standard") + kLike, QStringLiteral("standard"),
                         {ContainsPattern(key)});
            showFound = true;
        } else {
            // Only gubun '0' rows are searched here; resort() for Spec reads without that filter.
            found = read(QStringLiteral("gubun = '0' and remi_code = ?"), QStringLiteral("remi_code"), {key});
            fullList = [this] { return read(QStringLiteral("gubun = '0'"), QStringLiteral("remi_code"), {}); };
        }
        break;
    }
    case KsSpec:
        // KsSpec ignores the name/code split: the key is always matched inside standard among KS
        // rows. An empty key gives %%, which lists every KS row.
        columns_ = cols({kSpecCode, kSpecStandard, {QStringLiteral("KS구분"), QStringLiteral("rul_ks")}});
        found = read(QStringLiteral("standard") + kLike + QStringLiteral(" and rul_ks = 'KS'"), QStringLiteral("standard"),
                     {ContainsPattern(key)});
        showFound = true;
        break;
    case SiteSpec: {
        columns_ = cols({kSpecCode, kSpecKind, kSpecStandard});
        const QString site = QStringLiteral("o.grcd = ? and o.code = ?");
        const Sql::Binds siteBinds{s.LookupCustomer, s.LookupSite};
        // fullList is assigned before found because an empty key calls it directly. The bind order
        // is grcd and code, then remi_code when a key is given.
        fullList = [this, site, siteBinds] { return read(site, QStringLiteral("s.remi_code"), siteBinds); };
        // Callers pass an empty key to offer the site's contracted specs: a
        // site with a single contracted spec needs no pick list.
        found = key.isEmpty() ? fullList()
                              : read(site + QStringLiteral(" and s.remi_code = ?"), QStringLiteral("s.remi_code"),
                                     siteBinds + Sql::Binds{key});
        break;
    }
    case Truck:
        // Trucks always go through the pick list.
        columns_ = cols({{QStringLiteral("코드"), QStringLiteral("scode")},
                         {QStringLiteral("차량번호"), QStringLiteral("code")},
                         {QStringLiteral("기사명"), QStringLiteral("name")}});
        // The key is never used as a filter: it only chooses the order, by name for a name-like
        // key and by code otherwise. The slots are left untouched.
        rows_ = read({}, byName ? QStringLiteral("name") : QStringLiteral("code"), {});
        return false;
    case HaulageCompany:
    case Staff: {
        const bool staff = kind_ == Staff;
        const LookupColumn name = staff ? LookupColumn{QStringLiteral("담당자명"), QStringLiteral("man")}
                                        : LookupColumn{QStringLiteral("회사명"), QStringLiteral("name")};
        const LookupColumn code{QStringLiteral("코  드"), QStringLiteral("code")};
        if (byName) {
            // Name searches here use exact equality, not like. A miss or a duplicate shows the
            // full list ordered by that name field.
            found = read(name.field + QStringLiteral(" = ?"), {}, {key});
            columns_ = cols({name, code});
            fullList = [this, name] { return read({}, name.field, {}); };
        } else {
            found = read(QStringLiteral("code = ?"), {}, {key});
            columns_ = cols({code, name});
            // Between compares strings, so only codes sorting from 001 to 100 appear in the staff
            // list.
            const QString where = staff ? QStringLiteral("code between '001' and '100'") : QString();
            fullList = [this, where] { return read(where, QStringLiteral("code"), {}); };
        }
        break;
    }
    }

    // Zero or several rows lead to the pick list: the found rows when showFound is set, otherwise
    // fullList. Every branch that leaves showFound false assigns fullList, so the call below
    // always has a target.
    if (found.size() == 1) {
        rows_ = found;
        fillSlots(rows_, 0);
        return true;
    }
    rows_ = showFound ? found : fullList();
    return false;
}

void CodeLookup::fillSlots(const Rows& rows, int row) const
{
    // Only the slots this kind uses are written; the others keep their earlier values. For sites,
    // LookupAux1 held the customer code on input and is overwritten with man_code. For trucks,
    // LookupKey gets scode and LookupName gets the code column.
    Session& s = session();
    const auto t = [&](const char* field) { return rows.text(row, QLatin1String(field)); };
    switch (kind_) {
    case Customer:
    case SupplyCustomer:
        s.LookupKey = t("grcd");
        s.LookupName = t("name");
        s.LookupAux1 = t("vat");
        s.LookupAux2 = t("kawn_sa");
        s.LookupAux3 = t("julsa");
        break;
    case Site:
    case ReceivableSite:
        s.LookupKey = t("code");
        s.LookupName = t("name");
        s.LookupAux1 = t("man_code");
        s.LookupAux2 = t("misu");
        break;
    case Spec:
    case SiteSpec:
        s.LookupKey = t("remi_code");
        s.LookupName = t("standard");
        s.LookupAux2 = t("kind");
        s.LookupPublicPrice = rows.number(row, QStringLiteral("kwan_danga"));
        s.LookupPrivatePrice = rows.number(row, QStringLiteral("sa_danga"));
        break;
    case KsSpec:
        s.LookupKey = t("remi_code");
        s.LookupName = t("standard");
        s.LookupAux2 = t("kind");
        s.LookupAux3 = t("rul_ks");
        break;
    case Truck:
        s.LookupKey = t("scode");
        s.LookupName = t("code");
        s.LookupAux1 = t("name");
        break;
    case HaulageCompany:
        s.LookupKey = t("code");
        s.LookupName = t("name");
        break;
    case Staff:
        s.LookupKey = t("code");
        s.LookupName = t("man");
        break;
    }
}

void CodeLookup::pick(int row)
{
    // Out-of-range rows, including -1 and any row of an empty list, are ignored and leave the
    // slots as they were.
    if (row >= 0 && row < rows_.size())
        fillSlots(rows_, row);
}

bool CodeLookup::canResort() const { return isCustomer(kind_) || isSite(kind_) || kind_ == Spec || kind_ == KsSpec; }

void CodeLookup::resort(const QString& field)
{
    if (!canResort())
        return;
    // Only a column of the list can name the order: nothing typed reaches the SQL text.
    bool known = false;
    for (const LookupColumn& c : std::as_const(columns_))
        known = known || c.field == field;
    if (!known)
        return;
    // Customers are re-read with no where clause, and sites with only the customer condition from
    // LookupAux1.
    if (isCustomer(kind_)) {
        rows_ = read({}, field, {});
    } else if (isSite(kind_)) {
        rows_ = read(QStringLiteral("grcd = ?"), field, {session().LookupAux1});
    } else {
        // Every version of every product spec.
        const QString list = kind_ == KsSpec ? QStringLiteral("select remi_code, standard, rul_ks, kind from r_size")
                                             : selectList();
        rows_ = Sql::select(list + QStringLiteral(" order by ") + field);
    }
}
