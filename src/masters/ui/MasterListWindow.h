#pragma once
// The shape of the small master windows: a title panel over the list of
// every row on the left, the fields of one row on the right. A click on a
// row, or moving to it while browsing, shows it in the fields; the window
// reads its rows when it is first shown.
#include "data/Sql.h"
#include "widgets/EntryForm.h"

class DataGrid;

class MasterListWindow : public EntryForm {
    Q_OBJECT
public:
    DataGrid* grid() const { return grid_; }

protected:
    MasterListWindow(const QString& name, const QString& caption, const QString& title, const QString& gridName,
                     QWidget* parent);

    // Fills the list; moving the current row while doing so shows no row.
    void loadList(const Rows& rows);
    // Back to browsing: fields emptied and locked, the list read again.
    virtual void browse() = 0;
    // The first showing (browse() unless a window does more).
    virtual void activate() { browse(); }
    // A row chosen in the list while browsing.
    virtual void showRow(int record) = 0;

    // The end of a save that returned `msg`: saved (""), or the row went
    // meanwhile (`gone`, shown), the window browses again with the focus on
    // "&1.등록" and true is returned; any other message is shown and false
    // returned (the window stays as it is).
    bool saveEnded(const QString& msg, const QString& gone);
    // Deletes the row shown after "삭제하겠습니까?": `remove` returns ""
    // or the message to show; the window browses again.
    void askRemove(const std::function<QString()>& remove);

    void showEvent(QShowEvent* e) override;

private:
    DataGrid* grid_;
    bool loading_ = false;
    bool opened_ = false;
};
