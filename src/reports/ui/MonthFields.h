#pragma once
// The year and month spin fields of the month-end selectors: a year from 1
// to 9999, and a month from 1 to 12 always shown with two digits (PadDigits).
#include <QSpinBox>

class YearSpin : public QSpinBox {
    Q_OBJECT
public:
    explicit YearSpin(const QString& name, QWidget* parent = nullptr);
};

class MonthSpin : public QSpinBox {
    Q_OBJECT
public:
    explicit MonthSpin(const QString& name, QWidget* parent = nullptr);
    // The month with two digits, "01" … "12".
    QString monthText() const;
protected:
    QString textFromValue(int value) const override;
};

// The month key YYYY-MM of a year and a month field.
QString MonthKey(const YearSpin* year, const MonthSpin* month);
