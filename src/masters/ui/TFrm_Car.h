#pragma once
// The truck window (차량 관리): registers, changes, deletes and prints the
// trucks. The rules live in masters/Trucks.
#include "masters/Trucks.h"
#include "masters/ui/MasterListWindow.h"

class TFrm_Car : public MasterListWindow {
    Q_OBJECT
public:
    explicit TFrm_Car(QWidget* parent = nullptr);


protected:
    void browse() override;
    void showRow(int record) override;

private:
    void emptyFields();
    void reload();
    void loadFeeClasses();
    // The truck in the fields; false (message shown, field focused) when a
    // number is not one.
    bool typedTruck(Trucks::Truck* t);

    bool codeEntered();
    bool numberEntered();
    bool companyEntered();

    void startNew();
    void startChange();
    void remove();
    void save();
    void print();

};
