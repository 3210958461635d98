#pragma once
// 입금 관리: the deposits of one day in the deposit book that BookMode
// selects (0 deposits, 1 tax deposits), entered and corrected in a two-line
// grid with the six kinds of payment, with the history of changes and
// deletions, the day's approval and the daily deposit journal. The day's
// flow is DayBookForm's; this is the deposit row: its cells and lookups.
#include "books/DepositBook.h"
#include "books/ui/DayBookForm.h"

class Tipkum_f : public DayBookForm {
    Q_OBJECT
public:
    // The book is read from session().BookMode.
    explicit Tipkum_f(QWidget* parent = nullptr);

    const DepositBook& book() const { return book_; }
    // 0 after 삭제 until the password, 1 new row, 2 changed row, 3 deletion
    // confirmed by password.
    int entryMode() const;

protected:
    void loadRows() override;
    void loadHistoryRows() override;
    QString approvalState(const QString& day) const override { return DepositBook::approvalState(day); }
    void setApproval(const QString& day, const QString& mark) override { DepositBook::setApproval(day, mark); }
    DayResult saveRow(int record, bool isNew, bool replaceExisting) override;
    DayResult removeRow(int record) override;
    QString message(DayResult result, bool) const override { return DepositBook::message(result); }
    void remember(int record) override { remembered_ = rowAt(record).amounts; }

private:
    void buildGrids();
    DepositRow rowAt(int record) const;
    void putRow(DataGrid* grid, int record, const DepositRow& row);

    // Enter in the cells of the entry grid.
    int customerEntered(int record);
    int siteEntered(int record);
    int dueDateEntered(int record);

    DepositBook book_;
    DepositAmounts remembered_;
};
