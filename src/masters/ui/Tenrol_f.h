#pragma once
// The business place window (회사등록): shows the company row and replaces
// it. The rules live in masters/Company.
#include "widgets/EntryForm.h"

class Tenrol_f : public EntryForm {
    Q_OBJECT
public:
    explicit Tenrol_f(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showCompany();
    void save();

    bool opened_ = false;
};
