#pragma once
// The window every day book shares (sales entry Tmast_f, deposit entry
// Tipkum_f, and the windows of the tax book to come): the day field hy01 and
// the approval area over two tabs, the day's grid gridhord and the history
// grid gridhord1; the numbered button bar and its states; the red reason
// panel and the correction password before a change or a deletion; the
// approval password and choice; and the day's flow: load the day, a new
// row, change, delete, save, cancel, print the daily journal.
//
// A window derives from it, gives the two grids their columns and the cells
// their Enter handlers, and says what its book does with a row:
//
//   class Tipkum_f : public DayBookForm {
//       Tipkum_f() : DayBookForm({.name = "Tipkum_f", .caption = "입금 관리", …}) { columns… }
//       void loadRows() override;                       // the day into grid()
//       DayResult saveRow(int record, bool isNew, bool replace) override;
//       …
//   };
#include "books/DayBook.h"
#include "widgets/EntryForm.h"

class DataGrid;
class LineEdit;
class PasswordPanel;
class QComboBox;
class QFrame;
class QTabWidget;

class DayBookForm : public EntryForm {
    Q_OBJECT
public:
    // Where the window stands in the day's flow: a new row being typed, a
    // change or deletion waiting for its reason and password, a row being
    // changed, a deletion being confirmed.
    enum class Phase { Browse, New, ChangeAsked, Editing, DeleteAsked, Deleting };

    // The day shown (the date field's text).
    QString day() const;
    Phase phase() const { return phase_; }
    DataGrid* grid() const { return gridhord; }
    DataGrid* historyGrid() const { return gridhord1; }

protected:
    struct Shape {
        QString name, caption;         // "Tmast_f", "판매 관리"
        QString bookName;              // the status bar's book panel ("판매 장부")
        QString dayTab;                // the day grid's tab ("판매데이타")
        QString report;                // the daily journal of "&7.출력"
        int bookMode = 0;
        QString deletingText;          // status while a deletion is confirmed; empty: the kit's "삭제"
        QString deleteCancelledText;   // status once a deletion is cancelled
        QString firstField = QStringLiteral("grcd"); // where typing a row starts
        std::function<void()> search;  // "&4.조회"; without one it is never enabled
    };
    DayBookForm(const Shape& shape, QWidget* parent);

    // --- what the window's book does -----------------------------------------
    virtual void loadRows() = 0;        // the day's rows into grid() (emptied before)
    virtual void loadHistoryRows() = 0; // the day's history into historyGrid() (emptied before)
    virtual QString approvalState(const QString& day) const = 0;
    virtual void setApproval(const QString& day, const QString& mark) = 0;
    // Writes the grid row `record` (a new row, or a changed one); with
    // replaceExisting after the user agreed to replace a stored row.
    virtual DayResult saveRow(int record, bool isNew, bool replaceExisting) = 0;
    virtual DayResult removeRow(int record) = 0;
    virtual QString message(DayResult result, bool deleting) const = 0;
    // Why a row may not be changed (or deleted) at all, checked once the
    // password is accepted; empty when it may.
    virtual QString refusal(int /*record*/, bool /*deleting*/) const { return {}; }
    // The row's values as they are when the user picks it while browsing,
    // and after it is saved (a change's history shows them).
    virtual void remember(int record) = 0;
    // A new row or a change begins: forget what the last row's lookups brought.
    virtual void rowOpened() {}

    // The reason typed for the last change or deletion.
    const QString& why() const { return why_; }
    // Enter in the last cell of a row: the focus goes to "&5.저장".
    int toSaveButton();

    // Opening: today, the day's tab, the day and its history loaded, browsing.
    void firstShow() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildApprovalArea(QWidget* area);
    void buildReasonPanel();

    void loadDay();
    void loadHistory();
    void showApprovalState();
    void changeDay();
    void toBrowse();

    void newRow();
    void change();
    void remove();
    void showReason();
    void reasonEntered();
    void passwordAccepted();
    void deleteConfirmed();
    void save();
    void cancel();
    void print();
    void approve();
    void approvalChosen();

    Shape shape_;
    Phase phase_ = Phase::Browse;
    QString why_;

    Field* hy01 = nullptr;
    QTabWidget* pages = nullptr;
    DataGrid* gridhord = nullptr;
    DataGrid* gridhord1 = nullptr;
    QPushButton* ok_btn = nullptr;
    QFrame* ok_pan = nullptr;
    QComboBox* com_okno = nullptr;
    PasswordPanel* pass_pan1 = nullptr;
    QFrame* job_pan = nullptr;
    LineEdit* edt_job = nullptr;
};
