#pragma once
// The fields of the month-end selectors: year and month spin fields (a year
// from 1 to 9999, a month from 1 to 12 always shown with two digits,
// PadDigits), code fields and their name labels.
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

class QLabel;
class QLineEdit;
class QObject;

// A code field of a selector (Enter handled by `filter`) and the sunken
// label beside it that shows the code's name.
QLineEdit* SelectorCode(QWidget* parent, const QString& name, QObject* filter);
QLabel* SelectorName(QWidget* parent, const QString& name, int minWidth = 170);

// The month key YYYY-MM of a year and a month field.
QString MonthKey(const YearSpin* year, const MonthSpin* month);
