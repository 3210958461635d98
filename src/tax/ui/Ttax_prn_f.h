#pragma once
// 세금계산서 조회 (조합 세금계산서 조회): the invoice search of the invoice window:
// a period and a kind (by date, by book number, by customer and site), the
// list window over the result, and the invoice chosen there. The dialog keeps
// its kind between showings; dates, customer and site start afresh each time.
#include "tax/TaxInvoices.h"

#include <QDialog>
#include <optional>

class Field;
class QGroupBox;
class QLabel;
class QRadioButton;

class Ttax_prn_f : public QDialog {
    Q_OBJECT
public:
    explicit Ttax_prn_f(QWidget* parent = nullptr);
    ~Ttax_prn_f() override;
    // The dialog of the run (the one made at start-up); null before.
    static Ttax_prn_f* instance();

    // Shows the dialog for the book of session().BookMode; the invoice chosen
    // in the list window, empty after "&Cancel" or when none was chosen.
    std::optional<InvoiceKey> choose();

    TaxInvoices::ListKind kind() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void kindChanged();
    void customerEntered();
    void siteEntered();
    void search();

    Field* hy01;
    Field* hy02;
    Field* hy03;
    Field* hy04;
    QLabel* customerName_;
    QLabel* siteName_;
    QGroupBox* customerPanel_;
    QRadioButton* kinds_[3];
    std::optional<InvoiceKey> chosen_;
};
