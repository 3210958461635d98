#pragma once
// The ISO document numbers window (ISO 문서 양식 번호): the rows of iso in a
// grid with the current row in three fields and a record navigator. The
// rules live in masters/Company (IsoNumbers).
#include "widgets/EntryForm.h"

class DataGrid;

class TISO_F : public EntryForm {
    Q_OBJECT
public:
    explicit TISO_F(QWidget* parent = nullptr);

    DataGrid* grid() const { return xDBGrid1; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void reload(const QString& keepCode = {});
    void showCurrent();
    void go(int record);
    void post();
    void remove();

    DataGrid* xDBGrid1;
    bool loading_ = false;
    bool opened_ = false;
};
