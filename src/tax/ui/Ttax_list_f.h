#pragma once
// 세금계산서 조회: the invoices an invoice search found; "확 인" hands the
// chosen one back to the search (and so to the invoice window), "출   력"
// previews their summary table. One window serves the whole run.
#include "data/Sql.h"
#include "tax/TaxInvoices.h"

#include <QDialog>
#include <optional>

class DataGrid;

class Ttax_list_f : public QDialog {
    Q_OBJECT
public:
    explicit Ttax_list_f(QWidget* parent = nullptr);
    ~Ttax_list_f() override;
    // The window of the run (the one made at start-up); null before.
    static Ttax_list_f* instance();

    // Shows the rows (every column of the invoice table) modally; the key of
    // the invoice chosen with "확 인", empty after "닫 기" or on an empty list.
    std::optional<InvoiceKey> choose(const Rows& invoices);

    DataGrid* grid() const { return grid_; }

private:
    void confirm();
    void print();

    DataGrid* grid_;
    Rows rows_;
    std::optional<InvoiceKey> chosen_;
};
