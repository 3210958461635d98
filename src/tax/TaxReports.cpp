/*
 * Builds the queries of the tax book's period reports and runs the step that copies invoice links
 * onto the sales rows. The two helpers pick the table names from bookMode, so each report is
 * written once and reads either chain. invoiceTotals, issuedLines and salesRegister only return a
 * Query (SQL text plus the from and to binds) for the caller to run. journal runs its own grouped
 * queries and shapes the rows itself. copyLinksToSales writes inside a transaction and reports
 * counts.
 */
#include "tax/TaxReports.h"
#include "data/Routines.h"

#include <QHash>

namespace {

// Only bookMode 1 selects tax_mast; every other value, 0 and 2 included, gives jo_mast.
// invoiceTable splits on the same test, so the two helpers always name tables of one chain.
QString bookTable(int bookMode) { return bookMode == 1 ? QStringLiteral("tax_mast") : QStringLiteral("jo_mast"); }
QString invoiceTable(int bookMode) { return bookMode == 1 ? QStringLiteral("tax") : QStringLiteral("jo_tax"); }

} // namespace

namespace TaxReports {

// Inner join on cu.grcd: invoices whose grcd has no customer row drop out of the totals. Because
// of that join, count(ta.grcd) equals the number of invoice rows in each group.
Query invoiceTotals(int bookMode, const QString& from, const QString& to, const QString& level)
{
    return {
        QStringLiteral("select ta.grcd_name, ta.code_name, cu.daepyo, cu.uptae, cu.jongmok, cu.saupja,"
                       " count(ta.grcd) as scont, sum(ta.hap_kum) as shap_kum, sum(ta.hap_vatkum) as shap_vatkum"
                       " from %1 ta join customer cu on cu.grcd = ta.grcd"
                       " where ta.ilja >= ? and ta.ilja <= ?%2"
                       " group by ta.grcd_name, ta.code_name, cu.daepyo, cu.uptae, cu.jongmok, cu.saupja"
                       " order by ta.grcd_name, ta.code_name")
            .arg(invoiceTable(bookMode), LevelCondition(level, QStringLiteral("cu.kawn_sa"))),
        {from, to}};
}

Query issuedLines(int bookMode, const QString& from, const QString& to, const QString& level)
{
    // The period is tested on the invoice date tax_ilja, not the row date ilja, so the rows listed
    // are those invoiced in the period, wherever their own dates fall.
    return {QStringLiteral("select * from %1 where tax_ilja >= ? and tax_ilja <= ?%2"
                           " order by tax_ilja, tax_seq, ilja, seq")
                .arg(bookTable(bookMode), LevelCondition(level)),
            {from, to}};
}

QList<JournalLine> journal(int bookMode, int reportKind, const QString& from, const QString& to)
{
    const QString table = bookTable(bookMode);
    // Only kind 10 takes the spec order and drops class K. Any other kind, 11 included, gets the
    // class-descending order and keeps K.
    const bool bySpec = reportKind == 10;
    // One line can sum several book rows. For example, two rows of one invoice with the same
    // customer and spec, 3 and 4.5 m3, give a single line of 7.5.
    const Rows rows = Sql::select(
        QStringLiteral("select tax_ilja, tax_seq, kawn_sa, grcd_name, standard, sum(m3) as m3, sum(kum) as kum,"
                       " sum(vatkum) as vatkum from %1 where tax_ilja >= ? and tax_ilja <= ?%2"
                       " group by tax_ilja, tax_seq, kawn_sa, grcd_name, standard order by %3")
            .arg(table, bySpec ? QStringLiteral(" and ( kawn_sa <> 'K' )") : QString(),
                 bySpec ? QStringLiteral("standard, tax_ilja, tax_seq, grcd_name")
                        : QStringLiteral("kawn_sa desc, tax_seq, tax_ilja, grcd_name, standard")),
        {from, to});

    // The site of each invoice, for the public-works lines: one query.
    QHash<QString, QString> siteOf;
    // The second query runs only if some row has class K, and the loop stops at the first one.
    // Kind 10 filters K out, so it never makes that query.
    bool anyPublic = false;
    for (int i = 0; i < rows.size() && !anyPublic; ++i)
        anyPublic = rows.text(i, "kawn_sa") == QLatin1String("K");
    if (anyPublic) {
        // min(code_name) gives one site name per invoice even when its rows cover several sites.
        // It reads every invoice of the period, K or not, because the lookup below goes by key
        // only.
        const Rows sites = Sql::select(QStringLiteral("select tax_ilja, tax_seq, min(code_name) as code_name from %1"
                                                      " where tax_ilja >= ? and tax_ilja <= ? group by tax_ilja, tax_seq")
                                           .arg(table),
                                       {from, to});
        for (int i = 0; i < sites.size(); ++i)
            siteOf.insert(sites.text(i, "tax_ilja") + QLatin1Char('\n') + sites.text(i, "tax_seq"),
                          sites.text(i, "code_name"));
    }

    QList<JournalLine> lines;
    lines.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        JournalLine l;
        l.tax_ilja = rows.text(i, "tax_ilja");
        l.tax_seq = rows.text(i, "tax_seq");
        l.kawn_sa = rows.text(i, "kawn_sa");
        l.grcd_name = rows.text(i, "grcd_name");
        if (l.kawn_sa == QLatin1String("K"))
            l.grcd_name += QLatin1Char('(') + siteOf.value(l.tax_ilja + QLatin1Char('\n') + l.tax_seq)
                           + QLatin1Char(')');
        l.standard = rows.text(i, "standard");
        l.m3 = rows.number(i, "m3");
        l.kum = rows.number(i, "kum");
        l.vatkum = rows.number(i, "vatkum");
        lines << l;
    }
    return lines;
}

Query salesRegister(bool issued, const QString& from, const QString& to)
{
    const QString condition =
        issued ? QStringLiteral("tax_ilja <> ''") : QStringLiteral("(tax_ilja is null or tax_ilja = '')");
    // The substring takes characters 6 to 10 of ilja: for a YYYY-MM-DD value that is MM-DD.
    return {QStringLiteral("select r.*, substring(r.ilja from 6 for 5) as iljal from r_mast r where %1"
                           " and ilja >= ? and ilja <= ? order by kawn_sa desc, grcd_name, code_name, ilja, seq")
                .arg(condition),
            {from, to}};
}

LinkCopy copyLinksToSales(const QString& from, const QString& to)
{
    LinkCopy c;
    // The count and the update run in one transaction, committed only after both have returned.
    Transaction tx;
    const int invoiced = Sql::scalar(QStringLiteral("select count(*) from tax_mast where ilja >= ? and ilja <= ?"
                                                    " and tax_ilja <> ''"),
                                     {from, to})
                             .toInt();
    // Both columns are read from the tax-book row with the same ilja and seq. The exists clause
    // limits the update to rows whose tax-book row is invoiced and differs in either column, and
    // is distinct from treats null as a value. A rerun therefore matches no rows and returns 0.
    c.updated = Sql::exec(
        QStringLiteral(
            "update r_mast r set"
            " tax_ilja = (select t.tax_ilja from tax_mast t where t.ilja = r.ilja and t.seq = r.seq),"
            " tax_seq = (select t.tax_seq from tax_mast t where t.ilja = r.ilja and t.seq = r.seq)"
            " where r.ilja >= ? and r.ilja <= ? and exists (select 1 from tax_mast t"
            " where t.ilja = r.ilja and t.seq = r.seq and t.tax_ilja <> ''"
            " and (r.tax_ilja is distinct from t.tax_ilja or r.tax_seq is distinct from t.tax_seq))"),
        {from, to});
    tx.commit();
    // For example, 10 invoiced tax-book rows in the period and 7 sales rows changed give 3 passed
    // over.
    c.passedOver = invoiced - c.updated;
    return c;
}

} // namespace TaxReports
