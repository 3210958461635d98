/*
 * Reads and stores the monthly cost inputs of production in r_wonga, and sums a sales book by
 * month, spec, product name and customer class. Each read first builds its result skeleton, either
 * twelve zeroed months or one line per spec and name. It then places the grouped rows into that
 * skeleton by looking up the month key or the class's index in Classes. The cost grid and its
 * writes share costColumns, whose order decides which value lands in which column. The class views
 * share showsT, which decides whether class T is queried and shown.
 */
#include "receivables/SpecSales.h"

#include "data/Session.h"
#include "data/Sql.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace SpecSales {

namespace {

// Zero-padded month key as stored in ilja and ul: year 2024 and month 3 give "2024-03". The
// padding also makes the text range from "-01" to "-12" cover exactly that year.
QString month(int year, int m) { return QStringLiteral("%1-%2").arg(year, 4, 10, QChar('0')).arg(m, 2, 10, QChar('0')); }

// Any non-zero book reads tax_mast; only 0 reads r_mast.
QString bookTable(int book) { return book != 0 ? QStringLiteral("tax_mast") : QStringLiteral("r_mast"); }

// A literal SQL list for "in": class T is queried only when the level shows it.
QString classList(const QString& level)
{
    return showsT(level) ? QStringLiteral("('K', 'L', 'S', 'T')") : QStringLiteral("('K', 'L', 'S')");
}

Figures figures(const Rows& r, int i)
{
    return {r.number(i, "m3"), r.number(i, "kum"), r.number(i, "vatkum"), r.number(i, "hap")};
}

// The sums keep the column names, so figures() reads the grouped rows by the same names as the
// table.
const QString kSums = QStringLiteral("sum(m3) as m3, sum(kum) as kum, sum(vatkum) as vatkum, sum(hap) as hap");

} // namespace

// Index c of every value array is column c here. costYear, the update's set list and the insert's
// column and value lists all follow this order.
const QStringList& costColumns()
{
    static const QStringList c = {"cement_1", "cement_2", "cement_3", "sand_1",  "sand_2",  "gravel_1",
                                  "gravel_2", "gravel_3", "sand_3",   "ad_1",    "ad_2",    "ad_3",
                                  "water_1",  "water_2",  "nomu",     "kyungbi"};
    return c;
}

QList<CostMonth> costYear(int year)
{
    QList<CostMonth> out;
    QHash<QString, int> at;
    for (int m = 1; m <= 12; ++m) {
        at.insert(month(year, m), m - 1);
        out.append({QStringLiteral("%1").arg(m, 2, 10, QChar('0')), {}});
    }
    // Rows whose ilja is not one of the twelve padded keys are skipped below, and a month without
    // a row keeps its zeros. The 16 in the loop matches the column count.
    const Rows r = Sql::select(QStringLiteral("select ilja, %1 from r_wonga where ilja between ? and ?")
                                   .arg(costColumns().join(QStringLiteral(", "))),
                               {month(year, 1), month(year, 12)});
    for (int i = 0; i < r.size(); ++i)
        if (at.contains(r.text(i, "ilja")))
            for (int c = 0; c < 16; ++c)
                out[at.value(r.text(i, "ilja"))].values[size_t(c)] = r.number(i, costColumns().at(c));
    return out;
}

CostSave saveCost(const QString& saup, const QString& ym, const std::array<double, 16>& values, bool update)
{
    // Values are bound in costColumns order. The update appends ym after them for its where
    // clause, while the insert puts saup and ym first to match its column list.
    Sql::Binds v;
    for (double x : values)
        v << x;
    Transaction tx;
    if (Sql::exists(QStringLiteral("select 1 from r_wonga where ilja = ?"), {ym})) {
        if (!update)
            return CostSave::Exists;
        QStringList set;
        for (const QString& c : costColumns())
            set << c + QStringLiteral(" = ?");
        Sql::exec(QStringLiteral("update r_wonga set %1 where ilja = ?").arg(set.join(QStringLiteral(", "))),
                  v + Sql::Binds{ym});
    } else {
        try {
            // Two placeholders for saup and ilja plus sixteen for the values make eighteen binds.
            Sql::exec(QStringLiteral("insert into r_wonga (saup, ilja, %1) values (?, ?%2)")
                          .arg(costColumns().join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(16)),
                      Sql::Binds{saup, ym} + v);
        } catch (const DbError&) {
            // Another station stored the month since we looked: ask first.
            tx.rollback();
            // The rollback comes first so the check does not run inside the failed transaction. An
            // insert that failed while the month still has no row is rethrown.
            if (Sql::exists(QStringLiteral("select 1 from r_wonga where ilja = ?"), {ym}))
                return CostSave::Exists;
            throw;
        }
    }
    tx.commit();
    return CostSave::Saved;
}

// Every level but P shows T, and an empty level counts as such a level.
bool showsT(const QString& level) { return level != LevelP; }

QList<SpecMonth> specYear(const QString& standard, int year, int book, const QString& level)
{
    QList<SpecMonth> out;
    QHash<QString, int> at;
    for (int m = 1; m <= 12; ++m) {
        at.insert(month(year, m), m - 1);
        out.append({QStringLiteral("%1").arg(m, 2, 10, QChar('0')), {}});
    }
    const Rows r = Sql::select(QStringLiteral("select ul, kawn_sa, %1 from %2 where ul between ? and ? and standard = ?"
                                              " and kawn_sa in %3 group by ul, kawn_sa")
                                   .arg(kSums, bookTable(book), classList(level)),
                               {month(year, 1), month(year, 12), standard});
    // Rows of a class not in Classes are dropped. With level P the query never returns T, so
    // byClass[3] stays zero.
    for (int i = 0; i < r.size(); ++i) {
        const int c = Classes.indexOf(r.text(i, "kawn_sa"));
        if (c >= 0 && at.contains(r.text(i, "ul")))
            out[at.value(r.text(i, "ul"))].byClass[size_t(c)] = figures(r, i);
    }
    for (SpecMonth& m : out) {
        // Totals over the four classes give quantity, amount, tax, and amount plus tax; hap is not
        // summed. Amounts 100 and 50 with tax 10 and 5 give tot2 150, tot3 15 and tot4 165.
        long double t1 = 0, t2 = 0, t3 = 0;
        for (const Figures& f : m.byClass) {
            t1 += f.m3;
            t2 += f.kum;
            t3 += f.vatkum;
        }
        m.tot1 = double(t1);
        m.tot2 = double(t2);
        m.tot3 = double(t3);
        m.tot4 = double(t2 + t3);
    }
    return out;
}

QList<SpecLine> byClass(const QString& from, const QString& to, const QString& fromStandard,
                        const QString& toStandard, int book, const QString& level)
{
    QString range;
    // The month bounds bind first, then each standard bound only when it is given, in the order
    // the conditions are appended.
    Sql::Binds binds{from, to};
    if (!fromStandard.isEmpty()) {
        range += QStringLiteral(" and standard >= ?");
        binds << fromStandard;
    }
    if (!toStandard.isEmpty()) {
        range += QStringLiteral(" and standard <= ?");
        binds << toStandard;
    }
    // Every spec and product name sold in the period is listed, also when
    // its rows are all of classes the level hides.
    const Rows r = Sql::select(QStringLiteral("select standard, kind, kawn_sa, %1 from %2 where ul between ? and ?%3"
                                              " group by standard, kind, kawn_sa")
                                   .arg(kSums, bookTable(book), range),
                               binds);
    // A handful of groups: ordered here rather than by a second sort of
    // the period's rows in the engine.
    QList<int> order(r.size());
    std::iota(order.begin(), order.end(), 0);
    // Standards compare as QString text, and names within a standard likewise, so the rows of one
    // standard and name become adjacent for grouping.
    std::sort(order.begin(), order.end(), [&r](int a, int b) {
        const int s = r.text(a, "standard").compare(r.text(b, "standard"));
        return s != 0 ? s < 0 : r.text(a, "kind") < r.text(b, "kind");
    });
    QList<SpecLine> out;
    const bool t = showsT(level);
    for (int i : order) {
        const QString standard = r.text(i, "standard"), kind = r.text(i, "kind");
        // A new line starts at each change of standard or name. A group whose rows are all hidden
        // or of an unknown class still gets its line, with zero figures.
        if (out.isEmpty() || out.last().standard != standard || out.last().kind != kind)
            out.append({standard, kind, {}});
        const int c = Classes.indexOf(r.text(i, "kawn_sa"));
        // Indexes 0 to 2 are K, L and S and are always shown; index 3, class T, is shown only when
        // the level shows it.
        if (c >= 0 && (c < 3 || t))
            out.last().byClass[size_t(c)] = figures(r, i);
    }
    return out;
}

} // namespace SpecSales
