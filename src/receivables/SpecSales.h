#pragma once
// Sales per product spec and the monthly cost inputs of production:
// - the cost inputs of a year (r_wonga, one row per month YYYY-MM);
// - one spec's year by month and customer class (the spec year table);
// - the period's sales per spec and product name by customer class;
// - the cooperative book's price transactions per spec with their
//   statistics (read by the report itself).
// Classes: 'K' 관수1, 'L' 관수2, 'S' 민수1, 'T' 민수2; the processing class P
// leaves 'T' out, Q and R keep all four. Each view is one grouped query.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace SpecSales {

// ------------------------------------------------------------- cost inputs

// The sixteen value columns of r_wonga in the grid's order.
const QStringList& costColumns();

struct CostMonth {
    QString month; // "01" … "12"
    std::array<double, 16> values{};
};
// The twelve months of a year; months without a row are all 0.
QList<CostMonth> costYear(int year);

enum class CostSave { Saved, Exists };
// Stores one month (YYYY-MM) in one transaction: inserted when it has no
// row; a month that has one (also one another station stored meanwhile) is
// updated only with `update`, else Exists is returned and nothing written.
CostSave saveCost(const QString& saup, const QString& month, const std::array<double, 16>& values, bool update);

// ---------------------------------------------------------- spec year table

inline const QStringList Classes = {QStringLiteral("K"), QStringLiteral("L"), QStringLiteral("S"), QStringLiteral("T")};
inline const QStringList ClassCaptions = {QStringLiteral("관 수1"), QStringLiteral("관 수2"), QStringLiteral("민 수1"),
                                          QStringLiteral("민 수2")};

struct Figures {
    double m3 = 0, kum = 0, vatkum = 0, hap = 0;
};

struct SpecMonth {
    QString month;                // "01" … "12"
    std::array<Figures, 4> byClass; // K, L, S, T
    double tot1 = 0, tot2 = 0, tot3 = 0, tot4 = 0; // quantity, amount, tax, amount + tax
};
// One standard's year from the sales book (0 r_mast, 1 tax_mast). With
// level P class T stays 0 and out of the totals.
QList<SpecMonth> specYear(const QString& standard, int year, int book, const QString& level);
// Whether the level shows class T.
bool showsT(const QString& level);

// ------------------------------------------------ sales by spec and class

struct SpecLine {
    QString standard, kind;
    std::array<Figures, 4> byClass;
};
// Per standard and product name sold in the months `from`..`to` (YYYY-MM),
// standards between fromStandard and toStandard (an empty bound is open),
// in standard order.
QList<SpecLine> byClass(const QString& from, const QString& to, const QString& fromStandard,
                        const QString& toStandard, int book, const QString& level);

} // namespace SpecSales
