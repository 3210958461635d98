#pragma once
// "일일영업실적표": the day's sales and deposits of public and other
// customers (day, month, year) and the receivables at the end of the day,
// on two tabs; "출   력" previews the one-page report of the figures shown.
#include "receivables/Performance.h"

#include <QDialog>
#include <QHash>

class Field;
class QLineEdit;
class QPushButton;

class Tilyoungupsiljec_f : public QDialog {
    Q_OBJECT
public:
    explicit Tilyoungupsiljec_f(QWidget* parent = nullptr);

    // The figures on screen (empty date before the first computation).
    const Performance::Figures& figures() const { return figures_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void compute();
    void display(const Performance::Figures& f);
    void print();
    QLineEdit* box(const QString& name);

    Field* edt_date;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QHash<QString, QLineEdit*> boxes_;
    Performance::Figures figures_;
};
