#pragma once
// The window of a small code table (a code and one value above a list of
// every row): the haulage companies Tcar_cust and the distance prices
// Tcarry_f. The rules live in masters/Haulage (CodeTable).
#include "masters/Haulage.h"
#include "masters/ui/MasterListWindow.h"

class CodeTableWindow : public MasterListWindow {
    Q_OBJECT
public:
    struct Look {
        QString name, caption, title;   // class name, window caption, title panel
        QString codeLabel, valueLabel;  // field captions
        QString codeTitle, valueTitle;  // grid titles
        int valueWidth;                 // characters of the value field
        bool gridWhileWriting;          // the list stays usable while registering or changing
        bool focusNewOnOpen;            // the focus starts on "&1.등록" (else on the list)
    };

    CodeTableWindow(const CodeTable& table, const Look& look, QWidget* parent = nullptr);

protected:
    void activate() override;
    void browse() override;
    void showRow(int record) override;

private:
    void reload();
    void emptyFields();
    void showValue(const QVariant& v);
    bool codeEntered();

    void startNew();
    void startChange();
    void remove();
    void save();

    const CodeTable& table_;
    Look look_;
};

// 운반회사코드: the haulage companies (car_cust).
class Tcar_cust : public CodeTableWindow {
    Q_OBJECT
public:
    explicit Tcar_cust(QWidget* parent = nullptr);
};

// 거리 단가: the haulage price by distance (carry).
class Tcarry_f : public CodeTableWindow {
    Q_OBJECT
public:
    explicit Tcarry_f(QWidget* parent = nullptr);
};
