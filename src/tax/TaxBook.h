#pragma once
// The two chains of the tax invoice side, chosen by BookMode: 1 moves sales
// rows (r_mast) into the tax book (tax_mast) and issues invoices into `tax`;
// 2 moves invoiced tax-book rows into the cooperative book (jo_mast) and
// issues invoices into `jo_tax`. A book row is identified by (ilja, seq);
// tax_ilja and tax_seq link it to the invoice that covers it.
#include "data/Sql.h"

#include <QList>
#include <QString>

struct TaxChain {
    int bookMode;
    QString source;   // the book rows are moved from
    QString target;   // the book the invoices cover
    QString invoices; // the invoice table
    // BookMode 1 or 2; any other value throws DbError.
    static TaxChain of(int bookMode);
};

struct RowKey {
    QString ilja, seq;
    bool operator==(const RowKey&) const = default;
};

// One row of a book with the columns the tax side reads and writes.
struct TaxRow {
    QString ilja, seq;
    QString grcd, grcd_name, code, code_name;
    QString remi_code, kind, standard;
    double m3 = 0, danga = 0;
    QString vat;
    double kum = 0, vatkum = 0, hap = 0;
    QString man_code, man_name, misu, kawn_sa, memo;
    QString tax_ilja, tax_seq;

    RowKey key() const { return {ilja, seq}; }
    // A tax invoice covers the row: it is no longer changed, deleted or
    // moved to another customer, and the proposals pass it over.
    bool invoiced() const { return !tax_ilja.trimmed().isEmpty(); }

    static TaxRow from(const Rows& rows, int i);
    static QList<TaxRow> listFrom(const Rows& rows);
};

// "(tax_ilja is null or tax_ilja = '')", with an optional table alias.
QString NotInvoiced(const QString& alias = QString());
