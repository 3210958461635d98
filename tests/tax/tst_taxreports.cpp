/*
 * Checks TaxReports against a database that each slot builds with its own TestDb and fills through
 * march() before querying, so the slots share no rows. The slots cover copying links from tax_mast
 * into r_mast for a date range, the two sales registers that split the month's r_mast rows between
 * them, the journal in two of its forms, and the issued-line and invoice-total queries.
 */
#include "tax/TaxFixture.h"
#include "tax/TaxReports.h"

#include <QSet>
#include <QTest>

using namespace taxfixture;

namespace {

// Builds the set of ilja/seq pairs of a result, joined by a slash, so two results compare
// regardless of row order. Duplicate pairs collapse into one entry, which is why the caller also
// compares the sizes.
QSet<QString> keys(const Rows& r)
{
    QSet<QString> k;
    for (int i = 0; i < r.size(); ++i)
        k << r.text(i, "ilja") + "/" + r.text(i, "seq");
    return k;
}

} // namespace

class TestTaxReports : public QObject {
    Q_OBJECT
private slots:
    void linksCopiedBackAndTheTwoRegisters()
    {
        TestDb db;
        march();
        const QString from = "2024-03-01", to = "2024-03-31";
        // The size of the issued register; -1 unless every sales row of the
        // month is in exactly one of the two.
        const auto covered = [&]() -> int {
            const Rows all = Sql::select("select ilja, seq from r_mast where ilja >= ? and ilja <= ?", {from, to});
            const Rows issued = TaxReports::salesRegister(true, from, to).select();
            const Rows open = TaxReports::salesRegister(false, from, to).select();
            // The size check catches a row listed in both registers, which the set union alone
            // would hide. The key check catches a row that is in neither, or one that does not
            // belong to the month.
            if (issued.size() + open.size() != all.size() || keys(issued) + keys(open) != keys(all))
                return -1;
            return issued.size();
        };
        // Before any copy, no sales row of the month is in the issued register, so all of them are
        // in the open one.
        QCOMPARE(covered(), 0);

        // The first copy over the month updates six r_mast rows and passes over one tax_mast row.
        // Afterwards exactly those six sit in the issued register.
        const TaxReports::LinkCopy first = TaxReports::copyLinksToSales(from, to);
        QCOMPARE(first.updated, 6);
        QCOMPARE(first.passedOver, 1); // the hand-made row 51 has no sales row
        QCOMPARE(covered(), 6);
        // The copied link carries tax_seq across as it stands in the tax book.
        QCOMPARE(Sql::scalar("select tax_seq from r_mast where ilja = '2024-03-07' and seq = '01'").toString(),
                 QString("01-04"));
        // Run again: the same state.
        const TaxReports::LinkCopy second = TaxReports::copyLinksToSales(from, to);
        // Every link already matches, so nothing is updated and all seven rows are passed over:
        // the six copied ones and row 51.
        QCOMPARE(second.updated, 0);
        QCOMPARE(second.passedOver, 7);
        QCOMPARE(covered(), 6);

        // A link that changed in the tax book is copied again; a row freed
        // there is not copied (its cancellation clears the copy itself).
        Sql::exec("update tax_mast set tax_seq = '01-09' where ilja = '2024-03-04' and seq = '02'");
        Sql::exec("update tax_mast set tax_ilja = null, tax_seq = null where ilja = '2024-03-06' and seq = '02'");
        const TaxReports::LinkCopy third = TaxReports::copyLinksToSales(from, to);
        // Of the seven rows, one changed link is updated and five are passed over. The freed row
        // is counted in neither, so the count drops from 7 to 5.
        QCOMPARE(third.updated, 1);
        QCOMPARE(third.passedOver, 5);
        QCOMPARE(Sql::scalar("select tax_seq from r_mast where ilja = '2024-03-04' and seq = '02'").toString(),
                 QString("01-09"));
        // Only the month: April's row stays.
        QVERIFY(Sql::scalar("select tax_ilja from r_mast where ilja = '2024-04-01'").isNull());
    }

    void journalNamesPublicWorksLinesWithTheirSite()
    {
        TestDb db;
        march();
        // Every line is checked in full: the expected list fixes the order, and it shows the K
        // lines with their site in parentheses after the name.
        const QList<TaxReports::JournalLine> j = TaxReports::journal(1, 11, "2024-03-01", "2024-03-31");
        QStringList got;
        for (const auto& l : j)
            got << QString("%1 %2 %3 %4 %5").arg(l.tax_seq, l.kawn_sa, l.grcd_name, l.standard).arg(l.m3);
        QCOMPARE(got, (QStringList{"01-04 T 민수이건설 25-21-15 7", "01-04 T 민수이건설 25-24-15 2",
                                   "01-03 S 대한건설 25-21-15 5", "01-03 S 대한건설 25-24-15 1",
                                   "01-01 K 시청(시청앞현장) 25-21-15 6", "01-01 K 시청(시청앞현장) 25-24-15 4",
                                   "01-02 K 시청(구청현장) 25-21-15 3"}));
        // The summary by spec leaves class K out and goes by spec.
        got.clear();
        for (const auto& l : TaxReports::journal(2, 10, "2024-03-01", "2024-03-31"))
            got << l.tax_seq;
        // The month has no lines for this form of the journal.
        QCOMPARE(got, QStringList());
        for (const auto& l : TaxReports::journal(1, 10, "2024-03-01", "2024-03-31"))
            got << l.standard + " " + l.tax_seq;
        // Lines come grouped by standard and, within one standard, in tax_seq order, so 01-03
        // comes before 01-04.
        QCOMPARE(got, (QStringList{"25-21-15 01-03", "25-21-15 01-04", "25-24-15 01-03", "25-24-15 01-04"}));
    }

    void issuedLinesAndTotalsFollowTheClass()
    {
        TestDb db;
        march();
        // With Q, issuedLines gives seven lines. P and R give 5 and 2, which add up to the 7 of Q.
        QCOMPARE(TaxReports::issuedLines(1, "2024-03-01", "2024-03-31", "Q").select().size(), 7);
        QCOMPARE(TaxReports::issuedLines(1, "2024-03-01", "2024-03-31", "P").select().size(), 5);
        QCOMPARE(TaxReports::issuedLines(1, "2024-03-01", "2024-03-31", "R").select().size(), 2);
        // invoiceTotals with P gives three rows. The first is checked for its name, shap_kum and
        // saupja, and the second for scont.
        const Rows totals = TaxReports::invoiceTotals(1, "2024-03-01", "2024-03-31", "P").select();
        QCOMPARE(totals.size(), 3);
        QCOMPARE(totals.text(0, "grcd_name"), QString("대한건설"));
        QCOMPARE(totals.number(0, "shap_kum"), 420000.0);
        QCOMPARE(totals.text(0, "saupja"), QString("220-81-12345"));
        QCOMPARE(totals.number(1, "scont"), 1.0);
    }
};

QTEST_GUILESS_MAIN(TestTaxReports)
#include "tst_taxreports.moc"
