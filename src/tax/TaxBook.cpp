/*
 * Builds the two book chains, reads book rows into TaxRow values one column at a time, and writes
 * the SQL condition that picks the rows no invoice covers yet.
 */
#include "tax/TaxBook.h"

TaxChain TaxChain::of(int bookMode)
{
    switch (bookMode) {
    // The braces fill bookMode, source, target and invoices in the order the struct declares them.
    case 1:
        return {1, QStringLiteral("r_mast"), QStringLiteral("tax_mast"), QStringLiteral("tax")};
    case 2:
        return {2, QStringLiteral("tax_mast"), QStringLiteral("jo_mast"), QStringLiteral("jo_tax")};
    default:
        throw DbError(QStringLiteral("세금계산서 장부는 1(세금) 또는 2(조합)입니다: %1").arg(bookMode));
    }
}

TaxRow TaxRow::from(const Rows& r, int i)
{
    // A column left out here keeps its default, which is empty text or zero.
    TaxRow t;
    t.ilja = r.text(i, "ilja");
    t.seq = r.text(i, "seq");
    t.grcd = r.text(i, "grcd");
    t.grcd_name = r.text(i, "grcd_name");
    t.code = r.text(i, "code");
    t.code_name = r.text(i, "code_name");
    t.remi_code = r.text(i, "remi_code");
    t.kind = r.text(i, "kind");
    t.standard = r.text(i, "standard");
    t.m3 = r.number(i, "m3");
    t.danga = r.number(i, "danga");
    t.vat = r.text(i, "vat");
    t.kum = r.number(i, "kum");
    t.vatkum = r.number(i, "vatkum");
    t.hap = r.number(i, "hap");
    t.man_code = r.text(i, "man_code");
    t.man_name = r.text(i, "man_name");
    t.misu = r.text(i, "misu");
    t.kawn_sa = r.text(i, "kawn_sa");
    t.memo = r.text(i, "memo");
    t.tax_ilja = r.text(i, "tax_ilja");
    t.tax_seq = r.text(i, "tax_seq");
    return t;
}

QList<TaxRow> TaxRow::listFrom(const Rows& rows)
{
    QList<TaxRow> list;
    // Reserving first means the loop below never has to grow the list.
    list.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        list << from(rows, i);
    return list;
}

QString NotInvoiced(const QString& alias)
{
    // With alias "r" the result is "(r.tax_ilja is null or r.tax_ilja = '')"; arg fills both %1
    // marks with the same column.
    const QString c = alias.isEmpty() ? QStringLiteral("tax_ilja") : alias + QStringLiteral(".tax_ilja");
    return QStringLiteral("(%1 is null or %1 = '')").arg(c);
}
