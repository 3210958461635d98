/*
 * Sets sales targets for staff and for the business place, and sets the achieved figures beside
 * them. Staff targets come from damdang, per staff and month, and place targets from yejung, per
 * month and side K or S. Achieved quantity and amount are summed from r_mast and collections from
 * r_ipkum, grouped by a key expression. Each view builds its rows first and fills targets, then
 * achieved figures, through a lookup or a slot that returns null for keys outside the view. The
 * save functions update first and insert when no row was touched, inside one transaction.
 */
#include "receivables/Targets.h"
#include "data/Routines.h"

#include <QHash>

namespace Targets {

// A zero target gives 0 instead of dividing by zero; 45 achieved against a target of 60 gives 75.
double percent(double achieved, double target) { return target == 0 ? 0 : achieved / target * 100; }
// Achievement rates: ul1 for quantity, ul3 for sales amount and ul2 for collections.
double Figures::ul1() const { return percent(m3, yem3); }
double Figures::ul3() const { return percent(pankum, yepankum); }
double Figures::ul2() const { return percent(kum, yekum); }

namespace {

// Each kind is coalesced so that a null kind counts as 0 instead of making the whole collected sum
// null.
const QString kCollected = QStringLiteral("coalesce(hyun, 0) + coalesce(au, 0) + coalesce(gi, 0) + coalesce(hal, 0)"
                                          " + coalesce(dea, 0)");

// The customer class is passed as coalesce(kawn_sa, ''), so a row without a class is judged as an
// empty class. The result is appended to the where clauses as it stands.
QString level(const QString& l) { return LevelCondition(l, QStringLiteral("coalesce(kawn_sa, '')")); }

QString monthKey(int year, int m) { return QStringLiteral("%1-%2").arg(year, 4, 10, QChar('0')).arg(m, 2, 10, QChar('0')); }

// Achieved figures grouped by `key` (an expression) over rows that `where`
// selects; fills `into` through `slot`.
void achieved(const QString& key, const QString& where, const Sql::Binds& binds,
              const std::function<Figures*(const QString& key)>& slot)
{
    // The same key, where clause and binds are used on r_mast and r_ipkum, so both tables must
    // carry every column they name. Sales give the quantity and pankum from hap; collections give
    // kum.
    const Rows s = Sql::select(QStringLiteral("select %1 as k, sum(m3) as m3, sum(hap) as hap from r_mast where %2"
                                              " group by 1")
                                   .arg(key, where),
                               binds);
    // Keys the slot maps to null, such as months outside the view or staff not listed, are
    // ignored. A key found in only one table fills only that table's figures.
    for (int i = 0; i < s.size(); ++i)
        if (Figures* f = slot(s.text(i, "k"))) {
            f->m3 = s.number(i, "m3");
            f->pankum = s.number(i, "hap");
        }
    const Rows d = Sql::select(
        QStringLiteral("select %1 as k, sum(%3) as kum from r_ipkum where %2 group by 1").arg(key, where, kCollected),
        binds);
    for (int i = 0; i < d.size(); ++i)
        if (Figures* f = slot(d.text(i, "k")))
            f->kum = d.number(i, "kum");
}

// Target columns land in the ye* fields and leave the achieved ones to achieved().
void setTargets(Figures* f, const Rows& r, int i)
{
    f->yem3 = r.number(i, "m3");
    f->yekum = r.number(i, "kum");
    f->yepankum = r.number(i, "pankum");
}

} // namespace

QList<StaffMonth> staffYear(const QString& staff, int year, const QString& lvl)
{
    QList<StaffMonth> out;
    QHash<QString, int> at;
    for (int m = 1; m <= 12; ++m) {
        at.insert(monthKey(year, m), m - 1);
        out.append({QStringLiteral("%1").arg(m, 2, 10, QChar('0')), {}});
    }
    const QString first = monthKey(year, 1), last = monthKey(year, 12);
    // Targets are keyed by damdang's month; achieved sales are grouped by ul, the sale month, for
    // the same staff and range.
    const Rows t = Sql::select(QStringLiteral("select ilja, m3, kum, pankum from damdang"
                                              " where man_code = ? and ilja between ? and ?"),
                               {staff, first, last});
    for (int i = 0; i < t.size(); ++i)
        if (at.contains(t.text(i, "ilja")))
            setTargets(&out[at.value(t.text(i, "ilja"))].f, t, i);
    achieved(QStringLiteral("ul"), QStringLiteral("man_code = ? and ul between ? and ?") + level(lvl), {staff, first, last},
             [&](const QString& k) { return at.contains(k) ? &out[at.value(k)].f : nullptr; });
    return out;
}

bool staffTargetExists(const QString& staff, const QString& month)
{
    return Sql::exists(QStringLiteral("select 1 from damdang where ilja = ? and man_code = ?"), {month, staff});
}

// The update runs first, and when it touches no row the target is inserted. Both run in one
// transaction, and saup is written only by the insert.
void saveStaffTarget(const QString& saup, const QString& staff, const QString& month, double m3, double kum,
                     double pankum)
{
    Transaction tx;
    if (Sql::exec(QStringLiteral("update damdang set m3 = ?, kum = ?, pankum = ? where ilja = ? and man_code = ?"),
                  {m3, kum, pankum, month, staff})
        == 0)
        Sql::exec(QStringLiteral("insert into damdang (saup, ilja, man_code, m3, kum, pankum) values (?, ?, ?, ?, ?, ?)"),
                  {saup, month, staff, m3, kum, pankum});
    tx.commit();
}

QList<StaffRow> staffMonth(const QString& month, const QString& lvl)
{
    QList<StaffRow> out;
    QHash<QString, int> at;
    // Codes compare as text, so "050" and "100" pass while "101" does not. This list fixes the
    // rows and their order, and targets or sales of other codes are dropped.
    const Rows staff = Sql::select(QStringLiteral("select code, man from youngup where code <= '100' order by code"));
    for (int i = 0; i < staff.size(); ++i) {
        at.insert(staff.text(i, "code"), i);
        out.append({staff.text(i, "code"), staff.text(i, "man"), {}});
    }
    const Rows t = Sql::select(QStringLiteral("select man_code, m3, kum, pankum from damdang where ilja = ?"), {month});
    for (int i = 0; i < t.size(); ++i)
        if (at.contains(t.text(i, "man_code")))
            setTargets(&out[at.value(t.text(i, "man_code"))].f, t, i);
    // One month's sales and collections, grouped by staff code.
    achieved(QStringLiteral("man_code"), QStringLiteral("ul = ?") + level(lvl), {month},
             [&](const QString& k) { return at.contains(k) ? &out[at.value(k)].f : nullptr; });
    return out;
}

QList<PlaceMonth> placeYear(int year, const QString& lvl)
{
    QList<PlaceMonth> out;
    QHash<QString, int> at;
    for (int m = 1; m <= 12; ++m) {
        at.insert(monthKey(year, m), m - 1);
        out.append({QStringLiteral("%1").arg(m, 2, 10, QChar('0')), {}, {}});
    }
    const QString first = monthKey(year, 1), last = monthKey(year, 12);
    const Rows t = Sql::select(QStringLiteral("select ilja, gubun, m3, kum, pankum from yejung"
                                              " where ilja between ? and ? and gubun in ('K', 'S')"),
                               {first, last});
    for (int i = 0; i < t.size(); ++i)
        if (at.contains(t.text(i, "ilja"))) {
            PlaceMonth& p = out[at.value(t.text(i, "ilja"))];
            // Target rows of gubun K fill the public side, and rows of S fill the other side.
            setTargets(t.text(i, "gubun") == QLatin1String("K") ? &p.k : &p.s, t, i);
        }
    // Key: the month and the side, K for public rows and S for the others.
    achieved(QStringLiteral("ul || case when kawn_sa = 'K' then 'K' else 'S' end"),
             QStringLiteral("ul between ? and ? and (kawn_sa = 'K' or (kawn_sa is distinct from 'K'%1))").arg(level(lvl)),
             {first, last}, [&](const QString& k) -> Figures* {
                 // Keys look like "2024-03K", where the first seven characters are the month and
                 // the rest is the side. The where clause takes class K rows whatever the level,
                 // and takes other rows, null class included through "is distinct from", only when
                 // they pass the level.
                 const QString month = k.left(7);
                 if (!at.contains(month))
                     return nullptr;
                 PlaceMonth& p = out[at.value(month)];
                 return k.mid(7) == QLatin1String("K") ? &p.k : &p.s;
             });
    return out;
}

void savePlaceTargets(const QString& saup, const QString& month, const Figures& k, const Figures& s)
{
    Transaction tx;
    // K goes first, then S, each updated or else inserted from the target fields only; the
    // achieved figures in k and s are never written.
    for (const auto& [gubun, f] : {std::pair<QString, const Figures*>{QStringLiteral("K"), &k},
                                   std::pair<QString, const Figures*>{QStringLiteral("S"), &s}}) {
        if (Sql::exec(QStringLiteral("update yejung set m3 = ?, kum = ?, pankum = ? where ilja = ? and gubun = ?"),
                      {f->yem3, f->yekum, f->yepankum, month, gubun})
            == 0)
            Sql::exec(QStringLiteral("insert into yejung (saup, ilja, gubun, m3, kum, pankum) values (?, ?, ?, ?, ?, ?)"),
                      {saup, month, gubun, f->yem3, f->yekum, f->yepankum});
    }
    tx.commit();
}

} // namespace Targets
