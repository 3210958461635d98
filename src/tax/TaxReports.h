#pragma once
// The data of the tax book's period reports (ReportKind 5, 6, 10, 11, 12 and
// 14 of the period reports window) and the step that copies the invoice
// links of the tax book back onto the sales rows (ReportKind 13). Each report
// reads a few grouped queries, never one per row. BookMode 1 reads the tax
// chain (tax, tax_mast); any other value the cooperative one (jo_tax,
// jo_mast). Periods include both days.
#include "data/Sql.h"

#include <QList>
#include <QString>

namespace TaxReports {

// A report's select with its values, run by the report (streamed, whatever
// the size) or read at once with select().
struct Query {
    QString sql;
    Sql::Binds binds;
    Rows select() const { return Sql::select(sql, binds); }
};

// ReportKind 5: per customer and site the number of invoices (scont) and
// the sums of their supply amounts (shap_kum) and VAT (shap_vatkum), with
// the customer's daepyo, uptae, jongmok and saupja; by customer name.
// Follows the processing class on the customer's class.
Query invoiceTotals(int bookMode, const QString& from, const QString& to, const QString& level);

// ReportKind 6: every invoiced book row whose invoice date lies in the
// period, by invoice and date. Follows the processing class.
Query issuedLines(int bookMode, const QString& from, const QString& to, const QString& level);

// ReportKind 10 (summary by spec, no class K, by spec and date) and 11
// (sales journal, by class descending and invoice number): the invoiced
// book rows of the period summed per invoice, class, customer and spec.
// For class K the customer's name is followed by the invoice's site name in
// parentheses (the first of its site names in sort order).
struct JournalLine {
    QString tax_ilja, tax_seq, kawn_sa, grcd_name, standard;
    double m3 = 0, kum = 0, vatkum = 0;
};
QList<JournalLine> journal(int bookMode, int reportKind, const QString& from, const QString& to);

// ReportKind 12 (issued: tax_ilja filled) and 14 (not issued: tax_ilja null
// or empty): the sales rows of the period, by class descending, customer,
// site and date, with the day as month and day (iljal). The two registers
// hold every sales row exactly once.
Query salesRegister(bool issued, const QString& from, const QString& to);

// ReportKind 13: every sales row of the period whose tax-book row (same
// ilja and seq) is invoiced takes that row's tax_ilja and tax_seq, in one
// statement. `updated` counts the sales rows changed, `passedOver` the
// invoiced tax-book rows that changed nothing (their sales row carries the
// link already or there is no sales row with their key). Running it twice
// gives the same state.
struct LinkCopy {
    int updated = 0;
    int passedOver = 0;
};
LinkCopy copyLinksToSales(const QString& from, const QString& to);

} // namespace TaxReports
