/*
 * Exercises TaxMove, which copies sales rows into the tax book (or, in book 2, invoiced tax rows
 * into jo_mast), saves and removes hand-entered rows, reassigns customers and proposes invoice
 * lines. Each test starts from TestDb and the office() masters, inserts rows with row(), and
 * checks both the result codes and the stored rows through Sql. The listing calls sourceRows and
 * targetRows supply the rows or keys passed to move(), changeCustomer() and propose(). Those calls
 * re-read the database, so rows deleted or invoiced since listing are passed over. The data-driven
 * proposals test encodes its rows as text to cover how specs and prices fold into one or four
 * invoice lines.
 */
#include "tax/TaxFixture.h"
#include "tax/TaxMove.h"

#include <QTest>

using namespace taxfixture;

namespace {

// Keys of the listed rows in list order, as the selection passed on to move() or changeCustomer().
QList<RowKey> keysOf(const QList<TaxRow>& rows)
{
    QList<RowKey> k;
    for (const TaxRow& r : rows)
        k << r.key();
    return k;
}

// Filter with the customer search on for one site's grcd and code, by default over the whole of
// March 2024.
TaxMove::Filter byCustomer(const Site& s, const QString& from = "2024-03-01", const QString& to = "2024-03-31")
{
    return {from, to, true, s.grcd, s.code};
}

// A hand-entered Daehan row of 6.25 m3 at 55555 with VAT mode v; computeHandAmounts fills kum
// 347218.75, vatkum 34721.875 and hap, and upper-cases the mode.
TaxRow handRow(const QString& ilja, const QString& seq)
{
    TaxRow r;
    r.ilja = ilja;
    r.seq = seq;
    r.grcd = Daehan.grcd;
    r.grcd_name = Daehan.grcdName;
    r.code = Daehan.code;
    r.code_name = Daehan.name;
    r.remi_code = "1002";
    r.kind = "레미콘";
    r.standard = "25-24-15";
    r.m3 = 6.25;
    r.danga = 55555;
    r.vat = "v";
    TaxMove::computeHandAmounts(r);
    return r;
}

} // namespace

class TestTaxMove : public QObject {
    Q_OBJECT
private slots:
    void searchesByPeriodAndCustomer()
    {
        TestDb db;
        office();
        row("r_mast", "2024-03-04", "01", Daehan, "25-21-15", 6, 70000);
        row("r_mast", "2024-03-04", "02", Minsu, "25-21-15", 6, 70000);
        row("r_mast", "2024-03-05", "01", Minsu2, "25-21-15", 6, 70000);
        row("r_mast", "2024-04-01", "01", Daehan, "25-21-15", 6, 70000);
        TaxMove move(1);
        // Without a customer search every March row counts, three in all, with the April row left
        // out.
        QCOMPARE(move.sourceRows({"2024-03-01", "2024-03-31"}).size(), 3);
        QCOMPARE(move.sourceRows(byCustomer(Daehan)).size(), 1);
        // Site 000 selects every site kept as a whole.
        const QList<TaxRow> whole = move.sourceRows(byCustomer({"T001", "", "000", "", "", ""}));
        QCOMPARE(whole.size(), 2);
        QCOMPARE(whole.at(1).code, QString("002"));
        // Only books 1 and 2 are accepted; other numbers throw DbError from the constructor.
        QVERIFY_THROWS_EXCEPTION(DbError, TaxMove(0));
        QVERIFY_THROWS_EXCEPTION(DbError, TaxMove(3));
    }

    void moveIsAllOrNothing()
    {
        TestDb db;
        office();
        // Three Daehan sales rows that already carry an invoice link, to show that the link is not
        // copied.
        for (const char* seq : {"01", "02", "03"})
            row("r_mast", "2024-03-04", seq, Daehan, "25-21-15", 6, 70000, "2024-03-31", "09-09");
        TaxMove move(1);
        const QList<RowKey> chosen = keysOf(move.sourceRows(byCustomer(Daehan)));

        // Clean: the copy rule keeps the row, takes the session's saup and
        // leaves rate, approval and invoice link behind.
        TaxMove::MoveResult r = move.move({chosen.at(0), chosen.at(0)});
        QCOMPARE(r.moved, 1);
        QVERIFY(!r.duplicate);
        const Rows copied = Sql::select("select * from tax_mast");
        QCOMPARE(copied.size(), 1);
        QCOMPARE(copied.text(0, "saup"), QString("01"));
        QCOMPARE(copied.text(0, "ul"), QString("2024-03"));
        QCOMPARE(copied.text(0, "yun"), QString("2024"));
        // 6 × 70000 = 420000 plus 42000 VAT.
        QCOMPARE(copied.number(0, "hap"), 462000.0);
        QCOMPARE(copied.text(0, "kawn_sa"), QString("S"));
        QVERIFY(copied.value(0, "yul").isNull());
        QVERIFY(copied.value(0, "okno").isNull());
        QVERIFY(copied.value(0, "tax_ilja").isNull());

        // A duplicate half-way: named, and nothing of the others copied.
        Sql::exec("update tax_mast set grcd_name = '대한(옮김)'");
        // Key 01 sits between 02 and 03; the duplicate is found before anything is written, so 02
        // is not copied either.
        r = move.move({chosen.at(1), chosen.at(0), chosen.at(2)});
        QCOMPARE(r.moved, 0);
        QVERIFY(r.duplicate);
        QCOMPARE(r.duplicate->seq, QString("01"));
        QCOMPARE(count("select count(*) from tax_mast"), 1);
        // false gives the plain form and true the quoted form; both end with the same closing
        // line.
        QCOMPARE(TaxMove::duplicateMessage(*r.duplicate, false),
                 QString("A001 : 대한(옮김)\n001 : 역삼현장\n  자료가 이미 존재합니다."));
        QCOMPARE(TaxMove::duplicateMessage(*r.duplicate, true),
                 QString("   'A001' : '대한(옮김)' \n '001' : '역삼현장' \n  자료가 이미 존재합니다."));

        // A chosen row deleted meanwhile is passed over.
        Sql::exec("delete from r_mast where seq = '03'");
        // 03 no longer exists in r_mast, so only 02 is copied and the move is not refused.
        QCOMPARE(move.move({chosen.at(1), chosen.at(2)}).moved, 1);
    }

    void cooperativeChainTakesInvoicedTaxRowsOnly()
    {
        TestDb db;
        office();
        // Row 01 is invoiced; 02 has a null link and 03 empty strings, and both count as not
        // invoiced.
        row("tax_mast", "2024-03-04", "01", CityHall, "25-21-15", 6, 60000, "2024-03-10", "01-01");
        row("tax_mast", "2024-03-04", "02", CityHall, "25-21-15", 7, 60000);
        row("tax_mast", "2024-03-04", "03", CityHall, "25-21-15", 8, 60000, "", "");
        TaxMove move(2);
        const QList<TaxRow> source = move.sourceRows(byCustomer(CityHall));
        QCOMPARE(source.size(), 1);
        QCOMPARE(source.at(0).seq, QString("01"));
        // Rows not (or no longer) invoiced are not copied even when chosen.
        QCOMPARE(move.move({{"2024-03-04", "01"}, {"2024-03-04", "02"}}).moved, 1);
        const Rows jo = Sql::select("select * from jo_mast");
        QCOMPARE(jo.size(), 1);
        QVERIFY(jo.value(0, "tax_ilja").isNull());
        // Book 2's target list now holds the single copied row.
        QCOMPARE(move.targetRows(byCustomer(CityHall)).size(), 1);
    }

    void handEntryNumbersAndAmounts()
    {
        TestDb db;
        office();
        TaxMove move(1);
        // Ordinary rows 01 to 07 on 03-04; hand numbering does not count them.
        for (int i = 1; i <= 7; ++i)
            row("tax_mast", "2024-03-04", QString("0%1").arg(i), Daehan, "25-21-15", 1, 70000);
        // Hand rows start at 51, whether or not the day already has lower numbers.
        QCOMPARE(move.nextHandSeq("2024-03-04"), QString("51"));
        QCOMPARE(move.nextHandSeq("2024-03-05"), QString("51"));
        QCOMPARE(move.save(handRow("2024-03-04", "51"), std::nullopt), TaxMove::EditResult::Saved);
        QCOMPARE(move.nextHandSeq("2024-03-04"), QString("52"));
        row("tax_mast", "2024-03-06", "99", Daehan, "25-21-15", 1, 70000);
        // A day already holding 99 has no hand number left, shown as an empty string.
        QCOMPARE(move.nextHandSeq("2024-03-06"), QString());

        // V keeps the fractions of a won.
        const TaxRow v = handRow("2024-03-04", "52");
        QCOMPARE(v.vat, QString("V"));
        // 6.25 × 55555 = 347218.75; VAT at 10% keeps the fraction, 34721.875.
        QCOMPARE(v.kum, 347218.75);
        QCOMPARE(v.vatkum, 34721.875);
        QCOMPARE(v.hap, 381940.625);
        TaxRow n = v;
        n.vat = "n";
        TaxMove::computeHandAmounts(n);
        // With n the amount already includes VAT: hap keeps 347218.75, kum is hap / 1.1 rounded,
        // and vatkum the remainder, 31565.75.
        QCOMPARE(n.hap, 347218.75);
        QCOMPARE(n.kum, 315653.0); // Round(315653.409...)
        QCOMPARE(n.vatkum, 347218.75 - 315653.0);
        TaxRow x = v;
        x.vat = "X";
        x.kum = 1000;
        x.vatkum = 55;
        TaxMove::computeHandAmounts(x);
        // With X the typed kum and vatkum are kept, and hap is only their sum, 1000 + 55.
        QCOMPARE(x.hap, 1055.0);

        const Rows stored = Sql::select("select * from tax_mast where seq = '51'");
        // Stored values keep the fractions; a hand row is marked S in kawn_sa and H in misu, with
        // its month in ul.
        QCOMPARE(stored.number(0, "vatkum"), 34721.875);
        QCOMPARE(stored.text(0, "kawn_sa"), QString("S"));
        QCOMPARE(stored.text(0, "misu"), QString("H"));
        QCOMPARE(stored.text(0, "ul"), QString("2024-03"));
    }

    void editRefusalsAndKeyChanges()
    {
        TestDb db;
        office();
        TaxMove move(1);
        row("tax_mast", "2024-03-04", "01", Daehan, "25-21-15", 1, 70000);
        row("tax_mast", "2024-03-04", "02", Daehan, "25-21-15", 2, 70000);
        // Row 03 is invoiced as 2024-03-31/01-01; 01 and 02 are free.
        row("tax_mast", "2024-03-04", "03", Daehan, "25-21-15", 3, 70000, "2024-03-31", "01-01");
        using R = TaxMove::EditResult;

        // One refusal per case; original is the key being edited, or nullopt for a new row.
        struct Case {
            const char* what;
            TaxRow row;
            std::optional<RowKey> original;
            R expected;
        };
        TaxRow missingSpec = handRow("2024-03-04", "51");
        missingSpec.remi_code.clear();
        TaxRow badSite = handRow("2024-03-04", "51");
        badSite.code = "009";
        TaxRow badCustomer = handRow("2024-03-04", "51");
        badCustomer.grcd = "Z999";
        // Moving row 01 onto invoiced 03 is reported as Invoiced rather than KeyTaken, and editing
        // a key absent from the table gives Gone.
        const QList<Case> cases = {
            {"empty spec", missingSpec, std::nullopt, R::Incomplete},
            {"impossible date", handRow("2024-02-30", "51"), std::nullopt, R::BadDate},
            {"one-digit number", handRow("2024-03-04", "5"), std::nullopt, R::BadSeq},
            {"unknown site", badSite, std::nullopt, R::UnknownSite},
            {"unknown customer", badCustomer, std::nullopt, R::UnknownCustomer},
            {"new row on a stored key", handRow("2024-03-04", "02"), std::nullopt, R::KeyTaken},
            {"edit onto another row's key", handRow("2024-03-04", "02"), RowKey{"2024-03-04", "01"}, R::KeyTaken},
            {"edit onto an invoiced row's key", handRow("2024-03-04", "03"), RowKey{"2024-03-04", "01"},
             R::Invoiced},
            {"edit of an invoiced row", handRow("2024-03-04", "03"), RowKey{"2024-03-04", "03"}, R::Invoiced},
            {"edit of a deleted row", handRow("2024-03-04", "08"), RowKey{"2024-03-04", "08"}, R::Gone},
        };
        for (const Case& c : cases)
            QVERIFY2(move.save(c.row, c.original) == c.expected, c.what);
        // No refusal wrote anything: the three rows remain, and none has the hand row's 6.25 m3.
        QCOMPARE(count("select count(*) from tax_mast"), 3);
        QCOMPARE(count("select count(*) from tax_mast where m3 = 6.25"), 0);

        // A changed date and number move the row: the original key is gone.
        QCOMPARE(move.save(handRow("2024-03-05", "51"), RowKey{"2024-03-04", "01"}), R::Saved);
        QCOMPARE(count("select count(*) from tax_mast where ilja = '2024-03-04' and seq = '01'"), 0);
        QCOMPARE(count("select count(*) from tax_mast where ilja = '2024-03-05' and seq = '51' and m3 = 6.25"), 1);
        // Unchanged key: rewritten in place.
        TaxRow same = handRow("2024-03-04", "02");
        same.memo = "고침";
        // The key equals the original, so the row is updated instead of being refused as KeyTaken.
        QCOMPARE(move.save(same, RowKey{"2024-03-04", "02"}), R::Saved);
        QCOMPARE(Sql::scalar("select memo from tax_mast where seq = '02'").toString(), QString("고침"));

        // Deletion: the database decides whether the row is invoiced.
        QCOMPARE(move.remove({"2024-03-04", "03"}), R::Invoiced);
        QCOMPARE(TaxMove::message(R::Invoiced, true), QString("이미 세금계산서가 발행된 자료이므로\n 삭제할 수 없습니다."));
        // Row 02 is linked only through SQL, so remove() must read its current link rather than an
        // earlier listing.
        Sql::exec("update tax_mast set tax_ilja = '2024-03-31', tax_seq = '01-02' where seq = '02'");
        QCOMPARE(move.remove({"2024-03-04", "02"}), R::Invoiced);
        // Removing the moved row succeeds; removing it again finds no row.
        QCOMPARE(move.remove({"2024-03-05", "51"}), R::Saved);
        QCOMPARE(move.remove({"2024-03-05", "51"}), R::Gone);
        // Rows 02 and 03 remain, both invoiced.
        QCOMPARE(count("select count(*) from tax_mast"), 2);
    }

    void changeOfCustomerNeedsACustomerSearch()
    {
        TestDb db;
        office();
        TaxMove move(1);
        row("tax_mast", "2024-03-04", "01", Daehan, "25-21-15", 1, 70000);
        row("tax_mast", "2024-03-04", "02", Daehan, "25-21-15", 2, 70000, "2024-03-31", "01-01");
        row("tax_mast", "2024-03-04", "03", Minsu, "25-21-15", 3, 70000);
        const TaxMove::Filter byDate{"2024-03-01", "2024-03-31"};
        const QList<RowKey> all = keysOf(move.targetRows(byDate));
        using C = TaxMove::ChangeResult;
        // A selection made by date alone is refused, since changing customers needs a customer
        // search.
        QCOMPARE(move.changeCustomer(byDate, all, CityHall.grcd, CityHall.code).result, C::NoCustomerSearch);
        const QList<RowKey> daehan = keysOf(move.targetRows(byCustomer(Daehan)));
        // T001 with site 000 is the integrated site and is refused as a target.
        QCOMPARE(move.changeCustomer(byCustomer(Daehan), daehan, "T001", "000").result, C::IntegratedSite);
        QCOMPARE(move.changeCustomer(byCustomer(Daehan), daehan, "K001", "009").result, C::UnknownSite);
        QCOMPARE(move.changeCustomer(byCustomer(Daehan), daehan, "Z001", "001").result, C::UnknownCustomer);
        // None of the refusals changed any row's customer.
        QCOMPARE(count("select count(*) from tax_mast where grcd = 'K001'"), 0);

        // Daehan's selection holds 01 and the invoiced 02.
        const TaxMove::Change c = move.changeCustomer(byCustomer(Daehan), daehan, CityHall2.grcd, CityHall2.code);
        QCOMPARE(c.result, C::Changed);
        QCOMPARE(c.changed, 1);
        // The invoiced 02 is passed over rather than stopping the change.
        QCOMPARE(c.passedOver, 1);
        const Rows moved = Sql::select("select * from tax_mast where seq = '01'");
        // Names come from the masters of the new customer and site, and kawn_sa becomes K.
        QCOMPARE(moved.text(0, "grcd_name"), QString("시청"));
        QCOMPARE(moved.text(0, "code_name"), QString("구청현장"));
        QCOMPARE(moved.text(0, "kawn_sa"), QString("K"));
        // The invoiced row and the other customer's row stay.
        QCOMPARE(Sql::scalar("select grcd from tax_mast where seq = '02'").toString(), QString("A001"));
        QCOMPARE(Sql::scalar("select grcd from tax_mast where seq = '03'").toString(), QString("T001"));
    }

    void proposals_data()
    {
        QTest::addColumn<QStringList>("rows");     // standard:danga:m3 in list order; "*" marks an invoiced row
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("expected"); // japum|kind|m3|danga|kum per line
        QTest::addColumn<double>("total");

        // 100×1 + 130×2 = 360 over 3 m3 gives danga 120; a single spec leaves kind empty; the
        // total is 360 plus 10%.
        QTest::newRow("one line, one spec") << QStringList{"A:100:1", "A:130:2"} << 1
                                            << QStringList{"A||3|120|360"} << 396.0;
        // With mixed specs, japum is the first spec followed by " 외" and kind is 레미콘; danga is 0
        // because no single price fits.
        QTest::newRow("one line, several specs")
            << QStringList{"A:100:1", "B:100:2"} << 1 << QStringList{"A 외|레미콘|3|0|300"} << 330.0;
        // The invoiced B row is not covered, so the line is A alone at 100.
        QTest::newRow("one line, an invoiced row of another spec")
            << QStringList{"A:100:1", "A:100:2", "*B:100:1"} << 1 << QStringList{"A||3|100|300"} << 330.0;
        // The first three groups keep their own lines; D and E fold into the fourth as "D외" with
        // 400 + 2×500 = 1400 over 3 m3; 2200 + 220 VAT = 2420.
        QTest::newRow("four lines, six groups")
            << QStringList{"A:100:1", "A:100:2", "B:200:1", "C:300:1", "D:400:1", "E:500:2"} << 4
            << QStringList{"A|레미콘|3|100|300", "B|레미콘|1|200|200", "C|레미콘|1|300|300", "D외|레미콘|3|0|1400"}
            << 2420.0;
        // Four groups fit four lines exactly, so nothing is folded.
        QTest::newRow("four lines, exactly four groups")
            << QStringList{"A:100:1", "B:200:1", "C:300:1", "D:400:1"} << 4
            << QStringList{"A|레미콘|1|100|100", "B|레미콘|1|200|200", "C|레미콘|1|300|300", "D|레미콘|1|400|400"}
            << 1100.0;
        // Unlike the one-line case, one spec at two prices gets danga 0 here; kum is 100 + 2×120 =
        // 340.
        QTest::newRow("four lines, one spec at two prices")
            << QStringList{"A:100:1", "A:120:2"} << 4 << QStringList{"A|레미콘|3|0|340"} << 374.0;
    }

    void proposals()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, lines);
        QFETCH(QStringList, expected);
        QFETCH(double, total);
        TestDb db;
        office();
        TaxMove move(1);
        int seq = 0;
        // Rows get seq 01, 02, ... in list order; a "*" row is linked to 2024-03-02/01-01, so it
        // is listed but cannot be covered.
        for (QString s : rows) {
            const bool invoiced = s.startsWith('*');
            s.remove('*');
            row("tax_mast", "2024-03-04", QString("%1").arg(++seq, 2, 10, QChar('0')), Daehan, s.section(':', 0, 0),
                s.section(':', 2).toDouble(), s.section(':', 1, 1).toDouble(), invoiced ? "2024-03-02" : QString(),
                invoiced ? "01-01" : QString());
        }
        const TaxMove::Filter f = byCustomer(Daehan);
        const QList<TaxRow> listed = move.targetRows(f);
        // Invoiced rows are listed too; propose() leaves them out itself.
        QCOMPARE(listed.size(), rows.size());
        const TaxMove::Proposal p = move.propose(f, listed, lines);
        QCOMPARE(p.result, TaxMove::ProposalResult::Proposed);
        // All four lines are checked, so lines beyond the expected ones must stay empty.
        for (int i = 0; i < 4; ++i) {
            const InvoiceLine& l = p.invoice.lines[i];
            const QString got = l.japum.isEmpty() ? QString()
                                                  : QString("%1|%2|%3|%4|%5").arg(l.japum, l.kind).arg(l.m3)
                                                        .arg(l.danga).arg(l.kum);
            QCOMPARE(got, i < expected.size() ? expected.at(i) : QString());
        }
        QCOMPARE(p.invoice.hap, total);
        // hap must equal supply plus VAT exactly.
        QCOMPARE(p.invoice.hap_kum + p.invoice.hap_vatkum, total);
        int open = 0;
        for (const TaxRow& r : listed)
            open += r.invoiced() ? 0 : 1;
        // covered holds exactly the listed rows not yet invoiced.
        QCOMPARE(p.invoice.covered.size(), open);
        QCOMPARE(p.invoice.grcd, QString("A001"));
        QCOMPARE(p.invoice.buyer.saupja, QString("220-81-12345"));
        QCOMPARE(p.invoice.bigo, QString("역삼현장"));
    }

    void proposalRefusalsAndTheIntegratedSite()
    {
        TestDb db;
        office();
        TaxMove move(1);
        const TaxMove::Filter byDate{"2024-03-01", "2024-03-31"};
        using P = TaxMove::ProposalResult;
        // Without a customer search the proposal is refused, even with no rows given.
        QCOMPARE(move.propose(byDate, {}, 1).result, P::NoCustomerSearch);
        QCOMPARE(move.propose(byCustomer(Daehan), {}, 1).result, P::NothingToMove);
        row("tax_mast", "2024-03-04", "01", Daehan, "A", 1, 100, "2024-03-05", "01-01");
        // A selection of only invoiced rows has nothing to propose either.
        QCOMPARE(move.propose(byCustomer(Daehan), move.targetRows(byCustomer(Daehan)), 4).result, P::NothingToMove);

        row("tax_mast", "2024-03-04", "02", Minsu, "A", 1, 100);
        row("tax_mast", "2024-03-04", "03", Minsu2, "A", 1, 100);
        const TaxMove::Filter whole{"2024-03-01", "2024-03-31", true, "T001", "000"};
        // The integrated site T001/000 covers both sites' rows; code_name becomes the integrated
        // name, while bigo and the buyer address stay empty.
        const TaxMove::Proposal p = move.propose(whole, move.targetRows(whole), 1);
        QCOMPARE(p.invoice.covered.size(), 2);
        QCOMPARE(p.invoice.code_name, QString("현장통합"));
        QCOMPARE(p.invoice.bigo, QString());
        QCOMPARE(p.invoice.buyer.address, QString());
        QCOMPARE(TaxMove::message(P::NoCustomerSearch), QString("거래처로 조회후 다시 이동하시오."));
    }
};

QTEST_GUILESS_MAIN(TestTaxMove)
#include "tst_taxmove.moc"
