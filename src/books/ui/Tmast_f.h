#pragma once
// 판매 관리: the sales rows of one day in the book that BookMode selects
// (sales, tax, cooperative or purchase book), entered and corrected in a
// two-line grid, with the history of changes and deletions, the day's
// approval and the daily sales journal. The day's flow is DayBookForm's;
// this is the sales row: its cells, lookups, numbering and amount rule.
#include "books/SalesBook.h"
#include "books/ui/DayBookForm.h"

class Tmast_f : public DayBookForm {
    Q_OBJECT
public:
    // The book is read from session().BookMode.
    explicit Tmast_f(QWidget* parent = nullptr);

    const SalesBook& book() const { return book_; }
    // 1 new row (and 수정 until the password), 2 changed row (and 삭제 until
    // the password), 3 deletion confirmed by password.
    int entryMode() const;

protected:
    void loadRows() override;
    void loadHistoryRows() override;
    QString approvalState(const QString& day) const override { return SalesBook::approvalState(day); }
    void setApproval(const QString& day, const QString& mark) override { SalesBook::setApproval(day, mark); }
    DayResult saveRow(int record, bool isNew, bool replaceExisting) override;
    DayResult removeRow(int record) override;
    QString message(DayResult result, bool deleting) const override;
    QString refusal(int record, bool deleting) const override;
    void remember(int record) override;
    void rowOpened() override { picked_ = {}; }

private:
    // What the last lookups of the row brought, for the price proposal.
    struct Picked {
        QString grcd, kawnSa, julsa; // customer
        QString code;                // site
        double orderNul = 100;
    };

    void buildGrids();
    SalesRow rowAt(int record) const;
    void putRow(DataGrid* grid, int record, const SalesRow& row);

    // Enter in the cells of the entry grid.
    int customerEntered(int record);
    int siteEntered(int record);
    int specEntered(int record);
    int amountsEntered(int record);
    int unitPriceEntered(int record);
    int totalEntered(int record);
    void refreshPicked(const SalesRow& row);

    SalesBook book_;
    Picked picked_;
    double rememberedM3_ = 0, rememberedDanga_ = 0;
};
