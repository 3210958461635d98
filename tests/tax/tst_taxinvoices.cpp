/*
 * Exercises TaxInvoices, which numbers, stores, reloads, moves, cancels and lists a book's
 * invoices, each test on a fresh TestDb with the office() masters loaded before any TaxInvoices is
 * made. Invoices come either from invoice(), made by hand with one line, or from proposed(), where
 * TaxMove builds them from a customer's March rows so that saving links those rows. linked() reads
 * the links back as text for comparison. OtherStation holds a second connection's transaction open
 * so that a concurrent save can be seen being refused.
 */
#include "tax/TaxFixture.h"
#include "tax/TaxInvoices.h"
#include "tax/TaxMove.h"

#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

using namespace taxfixture;
using S = TaxInvoices::SaveResult;

namespace {

// An invoice of a customer numbered by hand, without covered rows.
Invoice invoice(const QString& ilja, const QString& kawn, const QString& ho, const Site& s = Daehan)
{
    Invoice inv;
    inv.ilja = ilja;
    inv.kawn = kawn;
    inv.ho = ho;
    inv.grcd = s.grcd;
    inv.code = s.code;
    // One line of 6 m3 at 70000 gives the 420000 supply and 42000 VAT; with covered left empty,
    // saving such an invoice links no rows.
    inv.lines[0] = {"03/04", "25-21-15", "레미콘", 6, 70000, 420000, 42000};
    return inv;
}

// The proposal of the customer's rows of March, dated and numbered.
Invoice proposed(const Site& s, const QString& ilja, const QString& kawn, const QString& ho, int lines = 4)
{
    // Book 1 proposal over all of March 2024 with the customer search on. Date and number are
    // overwritten afterwards, so the proposal's own values never reach save().
    TaxMove move(1);
    const TaxMove::Filter f{"2024-03-01", "2024-03-31", true, s.grcd, s.code};
    Invoice inv = move.propose(f, move.targetRows(f), lines).invoice;
    inv.ilja = ilja;
    inv.kawn = kawn;
    inv.ho = ho;
    return inv;
}

// Lists each linked row of the table as seq@tax_ilja/tax_seq, by date then seq. Rows whose
// tax_ilja is null or empty fail the <> '' test and are left out, so an empty list means no row is
// linked.
QStringList linked(const QString& table = "tax_mast")
{
    QStringList l;
    const Rows r = Sql::select(QString("select seq, tax_ilja, tax_seq from %1 where tax_ilja <> '' order by ilja, seq")
                                   .arg(table));
    for (int i = 0; i < r.size(); ++i)
        l << r.text(i, "seq") + "@" + r.text(i, "tax_ilja") + "/" + r.text(i, "tax_seq");
    return l;
}

// Another station: its own connection saves invoice 01-01 of 2024-03-20 and
// keeps its transaction open until told, as a slow save would.
class OtherStation : public QThread {
public:
    explicit OtherStation(const QString& path) : path_(path) {}
    // Released exactly once on either path, after the insert or after a failed open, so the main
    // thread can wait on it without hanging.
    QSemaphore holding;
    // Text of the open or insert failure; empty while the station holds its row as intended.
    QString error;

protected:
    void run() override
    {
        {
            // A separately named connection, so its transaction is independent of the test's
            // default one. The inner block ends before removeDatabase so that no handle still uses
            // the connection.
            QSqlDatabase d = QSqlDatabase::addDatabase("QIBASE", "station2");
            d.setDatabaseName(path_);
            d.setUserName("SYSDBA");
            if (!d.open()) {
                error = d.lastError().text();
                holding.release();
                return;
            }
            d.transaction();
            QSqlQuery q(d);
            // Bumping the shared 'tax' counter row, or creating it when the update hit nothing,
            // leaves that row changed by an uncommitted transaction until the commit below.
            q.exec("update varer_lock set n = n + 1 where name = 'tax'");
            if (q.numRowsAffected() == 0)
                q.exec("insert into varer_lock (name, n) values ('tax', 1)");
            // Written straight to the table, bypassing TaxInvoices; until the commit, other
            // connections do not see this 01-01.
            if (!q.exec("insert into tax (ilja, kawn, ho, seq, grcd, code) values "
                        "('2024-03-20', '01', '01', '', 'K001', '001')"))
                error = q.lastError().text();
            q.clear();
            holding.release();
            // 1.5 s is the window in which the main thread's save meets the open transaction; the
            // test then waits up to 10 s for the thread to end.
            QThread::msleep(1500);
            d.commit();
            d.close();
        }
        QSqlDatabase::removeDatabase("station2");
    }

private:
    QString path_;
};

} // namespace

class TestTaxInvoices : public QObject {
    Q_OBJECT
private slots:
    void numbering()
    {
        TestDb db;
        office();
        TaxInvoices tax(1);
        QCOMPARE(tax.proposeNumber("2024").number(), QString("01-01"));
        // Numbers are given unpadded; save pads "3"/"12" to 03-12.
        Invoice december = invoice("2023-12-28", "3", "12");
        QCOMPARE(tax.save(december), S::Saved);
        Invoice january = invoice("2024-01-02", "01", "50");
        QCOMPARE(tax.save(january), S::Saved);
        // An invoice of December entered in January is numbered in its own year.
        QCOMPARE(tax.proposeNumber("2023").number(), QString("03-13"));
        // 50 is the last number of a book, so after 01-50 the next proposal opens book 02 at
        // number 01.
        QCOMPARE(tax.proposeNumber("2024").number(), QString("02-01"));
        QCOMPARE(tax.proposeNumber("2025").number(), QString("01-01"));
        // The cooperative book numbers on its own.
        QCOMPARE(TaxInvoices(2).proposeNumber("2024").number(), QString("01-01"));
        Invoice last = invoice("2024-01-03", "99", "50");
        QCOMPARE(tax.save(last), S::Saved);
        QCOMPARE(tax.proposeNumber("2024").number(), QString("-")); // the year's books are used up

        // Typed numbers are padded; impossible ones refused.
        Invoice typed = invoice("2024-02-01", "2", "7");
        QCOMPARE(tax.save(typed), S::Saved);
        QCOMPARE(typed.key().number(), QString("02-07"));
        QVERIFY(tax.find("2024", "2", "7"));
        QVERIFY(!tax.find("2023", "2", "7"));
        // Each is refused: 51 is past a book's 50, books 00 and 100 fall outside 01-99, and 0a is
        // not a number.
        for (const auto& [kawn, ho] : {std::pair{"02", "51"}, std::pair{"00", "01"}, std::pair{"100", "01"},
                                       std::pair{"0a", "01"}}) {
            Invoice bad = invoice("2024-02-01", kawn, ho);
            QCOMPARE(tax.save(bad), S::BadNumber);
        }
        Invoice noNumber = invoice("2024-02-01", "", "08");
        QCOMPARE(tax.save(noNumber), S::Incomplete);
        Invoice badDay = invoice("2024-02-30", "02", "08");
        QCOMPARE(tax.save(badDay), S::BadDate);

        // A number of the year is taken whatever the day; the same day asks.
        Invoice sameNumber = invoice("2024-02-03", "02", "07");
        QCOMPARE(tax.save(sameNumber), S::NumberTaken);
        Invoice sameDay = invoice("2024-02-01", "02", "07");
        QCOMPARE(tax.save(sameDay), S::Exists);
        // Only december, january, last and typed were stored; every refused save left the table as
        // it was.
        QCOMPARE(count("select count(*) from tax"), 4);
    }

    void saveLinksExactlyTheProposedRows()
    {
        TestDb db;
        office();
        row("tax_mast", "2024-03-04", "01", Daehan, "25-21-15", 6, 70000);
        row("tax_mast", "2024-03-05", "01", Daehan, "25-24-15", 5, 72000);
        row("tax_mast", "2024-03-05", "02", Minsu, "25-24-15", 5, 72000);
        TaxInvoices tax(1);
        // Proposes the two Daehan rows, 6×70000 = 420000 and 5×72000 = 360000. The Minsu row of
        // the same day belongs to another customer and is left out.
        Invoice inv = proposed(Daehan, "2024-03-31", "1", "1");
        // A row of the customer stored after the proposal is not covered.
        row("tax_mast", "2024-03-06", "01", Daehan, "25-24-15", 1, 72000);
        // Totals come from the four lines, names from the masters.
        inv.hap = 1;
        inv.grcd_name = "엉뚱한 이름";
        QCOMPARE(tax.save(inv), S::Saved);
        // Both covered rows carry seq 01 on different days, hence two equal entries; the 03-06 row
        // stays unlinked.
        QCOMPARE(linked(), (QStringList{"01@2024-03-31/01-01", "01@2024-03-31/01-01"}));
        const std::optional<Invoice> stored = tax.load({"2024-03-31", "01", "01"});
        QVERIFY(stored);
        QCOMPARE(stored->grcd_name, QString("대한건설"));
        QCOMPARE(stored->code_name, QString("역삼현장"));
        // 780000 is 420000 + 360000 and 78000 its 10% VAT, replacing the hap of 1 set above.
        QCOMPARE(stored->hap_kum, 780000.0);
        QCOMPARE(stored->hap_vatkum, 78000.0);
        QCOMPARE(stored->hap, 858000.0);
        QCOMPARE(stored->lines[1].japum, QString("25-24-15"));
        QCOMPARE(stored->buyer.address, QString("서울시 강남구"));
        QCOMPARE(stored->bigo, QString("역삼현장"));
        QCOMPARE(stored->youngsu, QString("1"));

        // The next proposal offers only the later row.
        const Invoice next = proposed(Daehan, "2024-03-31", "01", "02");
        // Only 2024-03-06/01 is offered, because the two rows linked above are no longer open.
        QCOMPARE(next.covered, (QList<RowKey>{{"2024-03-06", "01"}}));

        // A covered row invoiced meanwhile: nothing is stored.
        Sql::exec("update tax_mast set tax_ilja = '2024-03-30', tax_seq = '05-05' where ilja = '2024-03-06'");
        Invoice stale = next;
        // One covered row already linked elsewhere refuses the whole save, so not even the tax row
        // is added.
        QCOMPARE(tax.save(stale), S::RowsTaken);
        QCOMPARE(count("select count(*) from tax"), 1);
        // A covered row of another customer is never linked.
        Invoice wrongBuyer = invoice("2024-03-31", "01", "03");
        wrongBuyer.covered = {{"2024-03-05", "02"}};
        QCOMPARE(tax.save(wrongBuyer), S::RowsTaken);
        QVERIFY(Sql::scalar("select tax_ilja from tax_mast where ilja = '2024-03-05' and seq = '02'").isNull());
        Invoice noSite = invoice("2024-03-31", "01", "03");
        noSite.code = "009";
        QCOMPARE(tax.save(noSite), S::UnknownSite);
    }

    void reloadedInvoiceKeepsAndMovesItsLinks()
    {
        TestDb db;
        office();
        row("tax_mast", "2024-03-04", "01", CityHall, "25-21-15", 6, 60000);
        row("tax_mast", "2024-03-05", "01", CityHall, "25-21-15", 5, 60000);
        row("tax_mast", "2024-03-06", "01", Daehan, "25-21-15", 5, 70000);
        // Sales rows carrying the copied link (the tax-links step).
        row("r_mast", "2024-03-04", "01", CityHall, "25-21-15", 6, 60000);
        row("r_mast", "2024-03-05", "01", CityHall, "25-21-15", 5, 60000);
        TaxInvoices tax(1);
        // A single line for both CityHall rows, 11 m3 at 60000; the Daehan row of 03-06 is another
        // customer's.
        Invoice inv = proposed(CityHall, "2024-03-31", "01", "01", 1);
        QCOMPARE(tax.save(inv), S::Saved);
        // Links the sales copies by hand, so the later moves and frees can be checked in r_mast as
        // well.
        Sql::exec("update r_mast set tax_ilja = '2024-03-31', tax_seq = '01-01'");

        // Saved again as it is: the question, then its links stay.
        Invoice again = *tax.load({"2024-03-31", "01", "01"});
        again.bigo = "시청앞";
        // Saving onto the invoice's own stored key still answers Exists until the second argument
        // confirms the overwrite.
        QCOMPARE(tax.save(again), S::Exists);
        QCOMPARE(tax.save(again, true), S::Saved);
        QCOMPARE(linked().size(), 2);
        // Another date and number: the invoice moves with its links, in the
        // sales book too.
        again.ilja = "2024-04-01";
        again.ho = "02";
        // A free new key needs no confirmation; the old tax row is replaced rather than copied,
        // leaving one row.
        QCOMPARE(tax.save(again), S::Saved);
        QCOMPARE(count("select count(*) from tax"), 1);
        QCOMPARE(linked(), (QStringList{"01@2024-04-01/01-02", "01@2024-04-01/01-02"}));
        QCOMPARE(linked("r_mast"), (QStringList{"01@2024-04-01/01-02", "01@2024-04-01/01-02"}));

        // A new invoice replacing another one of the same day and number
        // frees the other one's rows first.
        Invoice other = proposed(Daehan, "2024-04-01", "01", "02");
        QCOMPARE(tax.save(other), S::Exists);
        QCOMPARE(tax.save(other, true), S::Saved);
        // Only the Daehan row links now; the two CityHall rows were unlinked before it was linked.
        QCOMPARE(linked(), (QStringList{"01@2024-04-01/01-02"}));
        QCOMPARE(Sql::scalar("select grcd from tax_mast where tax_ilja <> ''").toString(), QString("A001"));
        // The freed rows' sales copies lose their links too, and the Daehan row has no sales copy.
        QCOMPARE(linked("r_mast"), QStringList());

        // Cancelled meanwhile: a stale copy in a window is not stored again.
        Invoice stale = *tax.load({"2024-04-01", "01", "02"});
        QVERIFY(tax.cancel({"2024-04-01", "01", "02"}).found);
        // Gone rather than Saved: a reloaded invoice whose key was cancelled is not recreated.
        QCOMPARE(tax.save(stale), S::Gone);
    }

    void cancellationFreesEveryRow()
    {
        TestDb db;
        office();
        row("tax_mast", "2024-03-04", "01", Daehan, "25-21-15", 6, 70000);
        row("tax_mast", "2024-03-05", "01", Daehan, "25-21-15", 5, 70000);
        // These sales copies already point at 2024-03-31/01-01, the key about to be saved.
        row("r_mast", "2024-03-04", "01", Daehan, "25-21-15", 6, 70000, "2024-03-31", "01-01");
        row("r_mast", "2024-03-05", "01", Daehan, "25-21-15", 5, 70000, "2024-03-31", "01-01");
        // Same number 01-01 but in 2023 and for another customer, so cancelling must match the
        // full date and not just the number.
        row("tax_mast", "2024-03-06", "01", CityHall, "25-21-15", 5, 70000, "2023-03-31", "01-01");
        TaxInvoices tax(1);
        Invoice inv = proposed(Daehan, "2024-03-31", "01", "01");
        QCOMPARE(tax.save(inv), S::Saved);
        // The two newly linked rows plus the 2023 row.
        QCOMPARE(linked().size(), 3);

        const TaxInvoices::Cancelled c = tax.cancel({"2024-03-31", "01", "01"});
        QVERIFY(c.found);
        // unlinked counts tax_mast rows and salesUnlinked r_mast rows freed by this cancellation.
        QCOMPARE(c.unlinked, 2);
        QCOMPARE(c.salesUnlinked, 2);
        QCOMPARE(count("select count(*) from tax"), 0);
        QCOMPARE(linked(), (QStringList{"01@2023-03-31/01-01"})); // another year's invoice keeps its row
        QCOMPARE(linked("r_mast"), QStringList());
        QVERIFY(!tax.cancel({"2024-03-31", "01", "01"}).found);
        // Free again: the next proposal covers them.
        QCOMPARE(proposed(Daehan, "2024-04-01", "01", "01").covered.size(), 2);
    }

    void twoStationsNeverIssueOneNumberTwice()
    {
        TestDb db;
        office();
        row("tax_mast", "2024-03-04", "01", Daehan, "25-21-15", 6, 70000);
        OtherStation other(db.path());
        other.start();
        // Blocks until the other station has inserted its row or failed to connect, so the save
        // below runs while that transaction is still open.
        other.holding.acquire();
        QCOMPARE(other.error, QString());
        TaxInvoices tax(1);
        // Both stations proposed 01-01; this one saves while the other's save
        // is not yet committed: it waits for it and is refused.
        QCOMPARE(tax.proposeNumber("2024").number(), QString("01-01"));
        Invoice inv = proposed(Daehan, "2024-03-21", "01", "01");
        QCOMPARE(tax.save(inv), S::Busy);
        // Lets the other station commit and finish before counting.
        QVERIFY(other.wait(10000));
        // The one 01-01 row is the other station's; Busy stored nothing of this save and linked no
        // row.
        QCOMPARE(count("select count(*) from tax where kawn = '01' and ho = '01'"), 1);
        QCOMPARE(linked(), QStringList());
        // Trying again meets the stored number; the next proposal is free.
        QCOMPARE(tax.save(inv), S::NumberTaken);
        QCOMPARE(tax.proposeNumber("2024").number(), QString("01-02"));
        inv.ho = "02";
        QCOMPARE(tax.save(inv), S::Saved);
        QCOMPARE(linked(), (QStringList{"01@2024-03-21/01-02"}));
    }

    void lists()
    {
        TestDb db;
        office();
        TaxInvoices tax(1);
        for (auto [ilja, kawn, ho] : {std::tuple{"2023-12-20", "02", "01"}, std::tuple{"2024-01-05", "01", "01"},
                                      std::tuple{"2024-01-06", "01", "02"}}) {
            // Only the 2024-01-06 invoice is CityHall's; the other two belong to Daehan, A001/001.
            Invoice inv = invoice(ilja, kawn, ho, QString(ilja) == "2024-01-06" ? CityHall : Daehan);
            QCOMPARE(tax.save(inv), S::Saved);
        }
        // Renders each listed invoice as year:kawn-ho for order checks.
        const auto order = [](const Rows& r) {
            QStringList l;
            for (int i = 0; i < r.size(); ++i)
                l << r.text(i, "ilja").left(4) + ":" + r.text(i, "kawn") + "-" + r.text(i, "ho");
            return l;
        };
        using K = TaxInvoices::ListKind;
        // ByBook orders by book and number whatever the year, so 2023's 02-01 comes last.
        QCOMPARE(order(tax.list(K::ByBook, "2023-01-01", "2024-12-31")),
                 (QStringList{"2024:01-01", "2024:01-02", "2023:02-01"}));
        QCOMPARE(order(tax.list(K::ByDate, "2023-01-01", "2024-12-31")),
                 (QStringList{"2023:02-01", "2024:01-01", "2024:01-02"}));
        QCOMPARE(order(tax.list(K::ByCustomer, "2023-01-01", "2024-12-31", "A001", "001")),
                 (QStringList{"2023:02-01", "2024:01-01"}));
        // An empty site code matches no invoice rather than every site of the customer.
        QCOMPARE(tax.list(K::ByCustomer, "2023-01-01", "2024-12-31", "A001", "").size(), 0);
        QCOMPARE(tax.list(K::ByDate, "2024-01-06", "2024-01-06").size(), 1);
        // Book 2 sees none of book 1's invoices.
        QCOMPARE(TaxInvoices(2).list(K::ByDate, "2023-01-01", "2024-12-31").size(), 0);
    }

    void lineOneFromQuantityAndPrice()
    {
        Invoice inv;
        inv.lines[1].kum = 1000; // not counted
        inv.lines[0].m3 = 6.5;
        inv.lines[0].danga = 55555;
        inv.priceLine1();
        QCOMPARE(inv.lines[0].kum, 361107.5);
        QCOMPARE(inv.lines[0].vatkum, 36110.75);
        QCOMPARE(inv.hap, 397218.25);
        QCOMPARE(inv.hap_kum, 361107.5);
        inv.sumLines();
        QCOMPARE(inv.hap_kum, 362107.5);
    }
};

QTEST_GUILESS_MAIN(TestTaxInvoices)
#include "tst_taxinvoices.moc"
