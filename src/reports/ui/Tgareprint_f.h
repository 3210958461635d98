#pragma once
// The transaction statement window ("출 력"): a customer, its site ("000"
// for the customer as a whole), a period and the output choice print the
// statement of the session's ReportKind in the book of its BookMode:
//   1 with the receivable carried in (qr_gare_f1),
//   2 sales only (qr_gare_f2 + qr_gare_f5; on '용   지' qr_gare_f4),
//   3 the ledger statement (qr_gare_f3).
// '화   면' previews, '백   지' prints; the sales-only statement always
// opens the preview; the first variant has no pre-printed form, so its
// '용   지' cannot be chosen. "전체 출력" writes every holder's statement of
// the period into a folder. The fields keep their values between prints:
// they are reset on the window's first showing only.
#include <QDialog>
#include <functional>

class Field;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

class Tgareprint_f : public QDialog {
    Q_OBJECT
public:
    // Kind and book are the session's ReportKind and BookMode when the window is made.
    explicit Tgareprint_f(QWidget* parent = nullptr);

    int reportKind() const { return kind_; }
    int bookMode() const { return book_; }
    // Runs the statement as OK does; false when nothing was output.
    bool okbtnClick();
    // "전체 출력": every holder's statement of the period (the variant and
    // book of the window) as PDF files with index.csv into a chosen folder.
    // Returns the number written (0 when cancelled or failed).
    int allbtnClick();
    // Where "전체 출력" asks for the folder (tests answer it); empty: cancelled.
    static void setFolderChooser(std::function<QString(QWidget*)> chooser);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool customerEntered();
    bool siteEntered();

    int kind_;
    int book_;
    bool shown_ = false;
    QButtonGroup* listgubun_;
    QRadioButton* gubun_[3];
    Field* hy03_;
    QLabel* hy04_;
    QCheckBox* hyun_;
    Field* hy05_;
    QLabel* hy06_;
    Field* hy01_;
    Field* hy02_;
    Field* hy07_;
    QPushButton* ok_;
    QPushButton* all_;
    QPushButton* cancel_;
};

// The ledger statement (qr_gare_f3) of a receivable holder over its whole
// history ("처  음" to "  끝  "), in the preview: the ledger entries of the
// customer window (its site "000") and of the site window. The book is the
// tax book when the session's BookMode is 1, otherwise the sales book.
// False when nothing was shown (the error was).
bool PrintLedgerStatement(QWidget* parent, const QString& grcd, const QString& code, bool siteColumn);
