#pragma once
// The staff window (담당자 관리): registers staff members and, after the
// approval password, changes their name, password and working status or
// deletes them. The rules live in masters/Staff.
#include "masters/Staff.h"
#include "masters/ui/MasterListWindow.h"

class Tyoung_f : public MasterListWindow {
    Q_OBJECT
public:
    explicit Tyoung_f(QWidget* parent = nullptr);

    // The highlight of a member who has left ("퇴사").
    static QColor leftColor();

protected:
    void browse() override;
    void showRow(int record) override;

private:
    void emptyFields();
    void reload();
    Staff::Member typedMember() const;

    bool codeEntered();

    void startNew();
    void askChange();
    void askDelete();
    void save();

};
