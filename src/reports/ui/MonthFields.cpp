#include "reports/ui/MonthFields.h"
#include "data/Routines.h"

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

QString MonthSpin::textFromValue(int value) const { return PadDigits(QString::number(value), 2); }

QString MonthKey(const YearSpin* year, const MonthSpin* month)
{
    return QStringLiteral("%1-%2").arg(year->value(), 4, 10, QChar('0')).arg(month->monthText());
}
