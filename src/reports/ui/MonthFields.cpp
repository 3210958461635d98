/*
 * Builds the fields of the month-end selectors: year and month spin boxes that start at today's
 * date, a 70-pixel code line edit that sends its events to a given filter, and a sunken label for
 * the code's name. MonthKey joins a year field and a month field into YYYY-MM, padding the year
 * with zeros to four digits, so year 987 and month 3 give "0987-03".
 */
#include "reports/ui/MonthFields.h"
#include "data/Routines.h"
#include "widgets/Field.h"

#include <QFrame>
#include <QLabel>

#include <QDate>

YearSpin::YearSpin(const QString& name, QWidget* parent) : QSpinBox(parent)
{
    setObjectName(name);
    setRange(1, 9999);
    setValue(QDate::currentDate().year());
    setFixedWidth(70);
}

MonthSpin::MonthSpin(const QString& name, QWidget* parent) : QSpinBox(parent)
{
    setObjectName(name);
    setRange(1, 12);
    setValue(QDate::currentDate().month());
    setFixedWidth(50);
}

QString MonthSpin::monthText() const { return PadDigits(QString::number(value()), 2); }

// Overriding the display text makes the spin box itself show 3 as "03", not just monthText.
QString MonthSpin::textFromValue(int value) const { return PadDigits(QString::number(value), 2); }

QString MonthKey(const YearSpin* year, const MonthSpin* month)
{
    return QStringLiteral("%1-%2").arg(year->value(), 4, 10, QChar('0')).arg(month->monthText());
}

QLineEdit* SelectorCode(QWidget* parent, const QString& name, QObject* filter)
{
    auto* e = new LineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(70);
    e->installEventFilter(filter);
    return e;
}

QLabel* SelectorName(QWidget* parent, const QString& name, int minWidth)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(minWidth);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}
