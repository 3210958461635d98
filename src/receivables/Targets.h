#pragma once
// Sales targets against what was achieved, from the sales book:
// - staff targets by month (damdang, one row per month and member),
// - every staff member's target for one month,
// - the business place's targets for public (gubun 'K') and other ('S')
//   customers (yejung, two rows per month).
// Achieved for a month key YYYY-MM: quantity sum(m3) and sales sum(hap) of
// r_mast rows of that ul, collections hyun + au + gi + hal + dea of r_ipkum
// rows of that ul (lee is not collected money). Staff figures and the
// others' figures follow the processing class on the book rows' kawn_sa; an
// empty class counts as an ordinary private customer. Each view reads its
// targets, sales and collections with one grouped query each.
#include "data/Sql.h"

#include <QList>
#include <QString>

namespace Targets {

inline const QString MsgAskUpdate = QStringLiteral("수정하시겠습니까?");

struct Figures {
    double yem3 = 0, yepankum = 0, yekum = 0; // targets: quantity, sales, collections
    double m3 = 0, pankum = 0, kum = 0;       // achieved
    // achieved / target × 100, 0 for a 0 target
    double ul1() const;
    double ul3() const;
    double ul2() const;
};

double percent(double achieved, double target);

struct StaffMonth {
    QString month; // "01" … "12"
    Figures f;
};
// The twelve months of `year` for one staff member.
QList<StaffMonth> staffYear(const QString& staff, int year, const QString& level);
bool staffTargetExists(const QString& staff, const QString& month);
// Stores the targets of one month (YYYY-MM): inserts the row or updates it.
void saveStaffTarget(const QString& saup, const QString& staff, const QString& month, double m3, double kum,
                     double pankum);

struct StaffRow {
    QString code, name;
    Figures f;
};
// Every staff member coded up to "100" (codes as text), by code, for one
// month (YYYY-MM).
QList<StaffRow> staffMonth(const QString& month, const QString& level);

struct PlaceMonth {
    QString month; // "01" … "12"
    Figures k;     // public customers
    Figures s;     // all others
};
QList<PlaceMonth> placeYear(int year, const QString& level);
// Stores both lines of one month in one transaction; a missing line is
// inserted.
void savePlaceTargets(const QString& saup, const QString& month, const Figures& k, const Figures& s);

} // namespace Targets
