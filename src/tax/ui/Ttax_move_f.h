#pragma once
// 세금계산서 자료이동 (조합 자료이동): the source book's rows of a period above,
// the target book's rows below; moving rows down (chosen or all), hand entry,
// change and deletion of target rows, moving the found rows to another
// customer or site, and the invoice proposals handed to the invoice window.
// The chain comes from session().BookMode (1 tax book, 2 cooperative book).
#include "tax/TaxMove.h"
#include "widgets/EntryForm.h"

#include <optional>

class DataGrid;
class QGroupBox;
class QRadioButton;

class Ttax_move_f : public EntryForm {
    Q_OBJECT
public:
    explicit Ttax_move_f(QWidget* parent = nullptr);

    const TaxMove& move() const { return move_; }
    DataGrid* sourceGrid() const { return gridhord; }
    DataGrid* targetGrid() const { return gridhord1; }
    // The search in force (the last "조  회").
    const TaxMove::Filter& searched() const { return searched_; }

protected:
    void firstShow() override;

private:
    void buildGrids();
    void byCustomerChanged();
    void reloadTarget();
    TaxRow rowAt(int record) const;
    QList<TaxRow> targetRows() const;

    // Button handlers.
    void search();
    void clearAll();
    void moveChosen(bool all);
    void newRow();
    void editRow();
    void saveRow();
    void cancelRow();
    void removeRow();
    void propose(int lines);
    void showChangePanel();
    void changeConfirmed();

    // Enter in the fields and cells.
    bool customerEntered(const QString& code, const QString& name, const QString& next);
    bool siteEntered(const QString& customer, const QString& code, const QString& name, int kind);
    int dayEntered(int record);
    int customerCellEntered(int record);
    int siteCellEntered(int record);
    int specCellEntered(int record);
    int vatCellEntered(int record);
    int totalCellEntered(int record);
    int memoCellEntered(int record);

    TaxMove move_;
    TaxMove::Filter searched_;
    std::optional<RowKey> editing_; // the stored key of the row being changed
    int editedRecord_ = -1;         // the record of the lower grid being added or changed
    DataGrid* gridhord;
    DataGrid* gridhord1;
    QRadioButton* byDate_;
    QRadioButton* byCustomer_;
    QGroupBox* customerPanel_;
    QGroupBox* changePanel_;
};
