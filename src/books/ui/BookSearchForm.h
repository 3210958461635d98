#pragma once
// The search window of a day book ("조회", opened by "&4.조회"): the order
// of the listing (by period, by customer and site, by spec), the dates, the
// customer or spec range, and the output (the list window or the print).
// Tmastfind_f searches the sales book of BookMode, Tipkumfind_f the deposit
// book; both are this window with their own name.
#include "books/BookSearch.h"

#include <QDialog>

class LineEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReportOutputChoice;

class BookSearchForm : public QDialog {
    Q_OBJECT
public:
    BookSearchForm(BookSearch::Kind kind, int bookMode, QWidget* parent);

    BookSearch::Order order() const;
    // The criteria as typed; empty `from` when a date is not a valid day
    // or the dates are reversed (the user has been told).
    BookSearch::Criteria criteria();
    bool rangeOn() const { return rangeOn_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* edit(const QString& name, int width);
    QLabel* nameLabel(const QString& name);
    void orderChanged();
    void customerEntered(QLineEdit* code, QLabel* name, QLineEdit* next);
    void siteEntered(QLineEdit* customer, QLineEdit* site, QLabel* name);
    void specEntered(QLineEdit* code, QLabel* name, bool last);
    void rangeAll();
    void rangeClear();
    void run();

    BookSearch::Kind kind_;
    int bookMode_;
    bool rangeOn_ = false;
    QRadioButton* listgubun[3] = {};
    QLineEdit *hy01, *hy02;
    QLineEdit *hy03, *hy05, *hy07, *hy09, *hy11, *hy13;
    QLabel *hy04, *hy06, *hy08, *hy10, *hy12, *hy14;
    QFrame* custPanel;
    QFrame* specPanel;
    ReportOutputChoice* output;
    QPushButton* okbtn;
};

class Tmastfind_f : public BookSearchForm {
    Q_OBJECT
public:
    explicit Tmastfind_f(int bookMode, QWidget* parent = nullptr);
};

class Tipkumfind_f : public BookSearchForm {
    Q_OBJECT
public:
    explicit Tipkumfind_f(int bookMode, QWidget* parent = nullptr);
};
