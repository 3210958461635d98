/*
 * Implements the tax data move over the two tables named by `chain_`: rows of `chain_.source` are
 * copied into `chain_.target`, where they are edited by hand, reassigned to another customer or
 * site, or grouped into the lines of an invoice proposal. `where` builds the shared period and
 * customer filter that both row lists use. Each writing method does its checks and writes inside
 * one `Transaction` and commits only at its end, so an early return skips the commit. Every insert
 * writes the columns in `kRowColumns` order, so that string and the value lists must change
 * together.
 */
#include "tax/TaxMove.h"
#include "data/Routines.h"
#include "data/Session.h"

#include <QDate>
#include <QSet>
#include <QRegularExpression>

namespace {

// The columns a target row is written with, in this order.
const QString kRowColumns = QStringLiteral(
    "saup, ilja, ul, yun, seq, grcd, grcd_name, code, code_name, kawn_sa, misu, man_code, man_name,"
    " remi_code, kind, standard, m3, danga, vat, kum, vatkum, hap, memo");

// Besides parsing, the text must be exactly ten characters, so a day typed without leading zeros
// is refused. QDate also rejects impossible days, such as month 13.
bool isDay(const QString& text)
{
    return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

struct SiteRow {
    bool found = false;
    QString name, misu, kawn_sa, man_code, man_name;
};

// Returns `found` false when no site row matches. When several rows match, the first one is used.
SiteRow siteRow(const QString& grcd, const QString& code)
{
    SiteRow s;
    const Rows r = Sql::select(
        QStringLiteral("select name, misu, kawn_sa, man_code, man_name from r_hyunjang where grcd = ? and code = ?"),
        {grcd, code});
    if (r.isEmpty())
        return s;
    s.found = true;
    s.name = r.text(0, "name");
    s.misu = r.text(0, "misu");
    s.kawn_sa = r.text(0, "kawn_sa");
    s.man_code = r.text(0, "man_code");
    s.man_name = r.text(0, "man_name");
    return s;
}

// Reads by the (ilja, seq) key in whichever table is named. Only the first matching row is
// returned.
std::optional<TaxRow> storedRow(const QString& table, const RowKey& key)
{
    const Rows r = Sql::select(QStringLiteral("select * from %1 where ilja = ? and seq = ?").arg(table),
                               {key.ilja, key.seq});
    if (r.isEmpty())
        return std::nullopt;
    return TaxRow::from(r, 0);
}

// A line of a proposal: the totals of some rows.
struct Totals {
    // The sums are kept in long double and narrowed to double only when they are written into a
    // line.
    long double m3 = 0, kum = 0, vatkum = 0;
    void add(const TaxRow& r)
    {
        m3 += r.m3;
        kum += r.kum;
        vatkum += r.vatkum;
    }
    void add(const Totals& t)
    {
        m3 += t.m3;
        kum += t.kum;
        vatkum += t.vatkum;
    }
    // Only the quantity and the amounts are written. The caller sets `danga`, because the right
    // unit price depends on how the rows were grouped.
    void into(InvoiceLine& l) const
    {
        l.m3 = double(m3);
        l.kum = double(kum);
        l.vatkum = double(vatkum);
    }
};

// Consecutive rows of one spec.
struct SpecGroup {
    // `danga` is the first row's unit price. `samePrice` turns false for good once any row of the
    // group has a different price.
    QString standard, kind;
    Totals totals;
    double danga = 0;
    bool samePrice = true;
};

} // namespace

TaxMove::TaxMove(int bookMode) : chain_(TaxChain::of(bookMode)) {}

// Binds are appended in the same order as their placeholders. For example, a customer search with
// code "000" gives "ilja >= ? and ilja <= ? and grcd = ? and misu = 'G'" with three binds and no
// code bind. A search without a customer binds only the two days.
QString TaxMove::where(const Filter& f, Sql::Binds& binds) const
{
    QString w = QStringLiteral("ilja >= ? and ilja <= ?");
    binds << f.from << f.to;
    if (f.byCustomer) {
        w += QStringLiteral(" and grcd = ?");
        binds << f.grcd;
        if (f.code == QLatin1String("000")) {
            w += QStringLiteral(" and misu = 'G'");
        } else {
            w += QStringLiteral(" and code = ?");
            binds << f.code;
        }
    }
    return w;
}

QList<TaxRow> TaxMove::sourceRows(const Filter& f) const
{
    Sql::Binds binds;
    QString sql = QStringLiteral("select * from %1 where %2").arg(chain_.source, where(f, binds));
    // In chain 2 a source row counts only when both tax_ilja and tax_seq are non-empty.
    if (chain_.bookMode == 2)
        sql += QStringLiteral(" and tax_ilja <> '' and tax_seq <> ''");
    return TaxRow::listFrom(Sql::select(sql + QStringLiteral(" order by ilja, seq"), binds));
}

QList<TaxRow> TaxMove::targetRows(const Filter& f) const
{
    Sql::Binds binds;
    const QString sql = QStringLiteral("select * from %1 where %2 order by tax_ilja, standard, ilja, seq")
                            .arg(chain_.target, where(f, binds));
    return TaxRow::listFrom(Sql::select(sql, binds));
}

TaxMove::MoveResult TaxMove::move(const QList<RowKey>& keys)
{
    // Repeated keys are dropped and first-seen order is kept, so a key listed twice is copied
    // once.
    QList<RowKey> chosen;
    for (const RowKey& k : keys)
        if (!chosen.contains(k))
            chosen << k;

    MoveResult result;
    if (chosen.isEmpty())
        return result;
    Transaction tx;
    // Every chosen row is checked before anything is copied: the target
    // book's keys over the chosen days are read at once.
    QString first = chosen.first().ilja, last = first;
    for (const RowKey& k : std::as_const(chosen)) {
        first = qMin(first, k.ilja);
        last = qMax(last, k.ilja);
    }
    QSet<QString> stored;
    Sql::forEach(QStringLiteral("select ilja, seq from %1 where ilja >= ? and ilja <= ?").arg(chain_.target),
                 {first, last}, [&](const QSqlQuery& q) {
                     // Each key is stored as "ilja\nseq" so it can be looked up as a single
                     // string.
                     stored.insert(Sql::textOf(q.value(0)) + QLatin1Char('\n') + Sql::textOf(q.value(1)));
                 });
    // The first chosen row, in chosen order, that the target already holds is re-read in full and
    // returned. The transaction is left uncommitted and nothing is inserted.
    for (const RowKey& k : std::as_const(chosen)) {
        if (stored.contains(k.ilja + QLatin1Char('\n') + k.seq)) {
            result.duplicate = storedRow(chain_.target, k);
            return result;
        }
    }
    // The first placeholder is saup. ul is the first seven characters of ilja (yyyy-MM) and yun is
    // the first four (yyyy).
    QString sql = QStringLiteral(
                      "insert into %1 (%2) select ?, ilja, substring(ilja from 1 for 7), substring(ilja from 1 for 4),"
                      " seq, grcd, grcd_name, code, code_name, kawn_sa, misu, man_code, man_name, remi_code, kind,"
                      " standard, m3, danga, vat, kum, vatkum, hap, memo from %3 where ilja = ? and seq = ?")
                      .arg(chain_.target, kRowColumns, chain_.source);
    if (chain_.bookMode == 2)
        sql += QStringLiteral(" and tax_ilja <> '' and tax_seq <> ''");
    Sql::Prepared copy(sql);
    // `moved` adds up what each exec returns. A key whose source row is missing, or in chain 2 no
    // longer linked, selects nothing to insert.
    for (const RowKey& k : std::as_const(chosen))
        result.moved += copy.exec({session().SessionSaup, k.ilja, k.seq});
    tx.commit();
    return result;
}

QString TaxMove::duplicateMessage(const TaxRow& e, bool all)
{
    if (all)
        return QStringLiteral("   '%1' : '%2' \n '%3' : '%4' \n  자료가 이미 존재합니다.")
            .arg(e.grcd, e.grcd_name, e.code, e.code_name);
    return QStringLiteral("%1 : %2\n%3 : %4\n  자료가 이미 존재합니다.").arg(e.grcd, e.grcd_name, e.code, e.code_name);
}

// Traced: a day with no rows, or a highest number of 30, gives "51"; 51 gives "52"; 98 gives "99";
// 99 or more gives empty.
QString TaxMove::nextHandSeq(const QString& ilja) const
{
    const int last = Sql::maxNumber(chain_.target, QStringLiteral("seq"), QStringLiteral("ilja = ?"), {ilja});
    if (last < 51)
        return QStringLiteral("51");
    if (last >= 99)
        return {};
    return PadDigits(QString::number(last + 1), 2);
}

// A letter other than N, V or X leaves every amount as it was. Example N: m3 2, danga 55000 gives
// hap 110000, kum Round(100000) = 100000, vatkum 10000. Example V: m3 2, danga 50000 gives kum
// 100000, vatkum 10000, hap 110000.
void TaxMove::computeHandAmounts(TaxRow& row)
{
    row.vat = row.vat.trimmed().toUpper();
    if (row.vat == QLatin1String("N")) {
        const long double hap = (long double)row.m3 * row.danga;
        const long double kum = Round(hap / 1.1L);
        row.hap = double(hap);
        row.kum = double(kum);
        row.vatkum = double(hap - kum);
    } else if (row.vat == QLatin1String("V")) {
        const long double kum = (long double)row.m3 * row.danga;
        const long double vat = kum * 0.1L;
        row.kum = double(kum);
        row.vatkum = double(vat);
        row.hap = double(kum + vat);
    } else if (row.vat == QLatin1String("X")) {
        row.hap = double((long double)row.kum + row.vatkum);
    }
}

// The field, date, number, customer and site checks run before any transaction is opened. Names,
// kawn_sa and misu are filled in only when they were left empty.
TaxMove::EditResult TaxMove::save(const TaxRow& input, const std::optional<RowKey>& original)
{
    TaxRow row = input;
    row.ilja = row.ilja.trimmed();
    row.seq = row.seq.trimmed();
    if (row.ilja.isEmpty() || row.seq.isEmpty() || row.grcd.isEmpty() || row.remi_code.isEmpty()
        || row.code.isEmpty())
        return EditResult::Incomplete;
    if (!isDay(row.ilja))
        return EditResult::BadDate;
    static const QRegularExpression twoDigits(QStringLiteral("^\\d\\d$"));
    if (!twoDigits.match(row.seq).hasMatch())
        return EditResult::BadSeq;
    const Rows customer = Sql::select(QStringLiteral("select name, kawn_sa from customer where grcd = ?"), {row.grcd});
    if (customer.isEmpty())
        return EditResult::UnknownCustomer;
    const SiteRow site = siteRow(row.grcd, row.code);
    if (!site.found)
        return EditResult::UnknownSite;
    if (row.grcd_name.isEmpty())
        row.grcd_name = customer.text(0, "name");
    if (row.code_name.isEmpty())
        row.code_name = site.name;
    if (row.kawn_sa.isEmpty())
        row.kawn_sa = site.kawn_sa.isEmpty() ? customer.text(0, "kawn_sa") : site.kawn_sa;
    if (row.misu.isEmpty())
        row.misu = site.misu;

    Transaction tx;
    // An edit needs the original row still stored and not invoiced. Both checks run inside the
    // transaction, just before the rows are rewritten.
    if (original) {
        const std::optional<TaxRow> stored = storedRow(chain_.target, *original);
        if (!stored)
            return EditResult::Gone;
        if (stored->invoiced())
            return EditResult::Invoiced;
    }
    // A key conflict is checked only for a new row or a changed key. An invoiced holder of the key
    // is reported as Invoiced rather than KeyTaken.
    if (!(original && *original == row.key())) {
        if (const std::optional<TaxRow> holder = storedRow(chain_.target, row.key()))
            return holder->invoiced() ? EditResult::Invoiced : EditResult::KeyTaken;
    }
    // The original row is deleted before the insert. An edit that keeps the same key therefore
    // replaces the row instead of colliding with it.
    if (original)
        Sql::exec(QStringLiteral("delete from %1 where ilja = ? and seq = ?").arg(chain_.target),
                  {original->ilja, original->seq});
    // There are 23 placeholders, one per `kRowColumns` column. ul and yun are derived from ilja as
    // in `move`.
    Sql::exec(QStringLiteral("insert into %1 (%2) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                  .arg(chain_.target, kRowColumns),
              {session().SessionSaup, row.ilja, row.ilja.left(7), row.ilja.left(4), row.seq, row.grcd, row.grcd_name,
               row.code, row.code_name, row.kawn_sa, row.misu, row.man_code, row.man_name, row.remi_code, row.kind,
               row.standard, row.m3, row.danga, row.vat, row.kum, row.vatkum, row.hap, row.memo});
    tx.commit();
    return EditResult::Saved;
}

TaxMove::EditResult TaxMove::remove(const RowKey& key)
{
    Transaction tx;
    const std::optional<TaxRow> stored = storedRow(chain_.target, key);
    if (!stored)
        return EditResult::Gone;
    if (stored->invoiced())
        return EditResult::Invoiced;
    Sql::exec(QStringLiteral("delete from %1 where ilja = ? and seq = ?").arg(chain_.target), {key.ilja, key.seq});
    tx.commit();
    return EditResult::Saved;
}

// Only Invoiced has a separate text for a deletion. Saved gives an empty message.
QString TaxMove::message(EditResult result, bool removing)
{
    switch (result) {
    case EditResult::Saved:
        return {};
    case EditResult::Invoiced:
        return removing ? QStringLiteral("이미 세금계산서가 발행된 자료이므로\n 삭제할 수 없습니다.")
                        : QStringLiteral("이미 세금계산서가 발행된 자료입니다.\n 다시 확인하고 수정하세요 ");
    case EditResult::Incomplete:
        return QStringLiteral("데이타를 모두 입력하시오");
    case EditResult::BadDate:
        return QStringLiteral("일자가 올바른 날짜가 아닙니다.");
    case EditResult::BadSeq:
        return QStringLiteral("순번은 두 자리 숫자입니다.");
    case EditResult::KeyTaken:
        return QStringLiteral("같은 일자, 순번의 자료가 이미 있습니다.");
    case EditResult::Gone:
        return QStringLiteral("다른 곳에서 삭제된 자료입니다.");
    case EditResult::UnknownCustomer:
        return QStringLiteral("등록된 거래처가 아닙니다.");
    case EditResult::UnknownSite:
        return QStringLiteral("등록된 현장이 아닙니다.");
    }
    return {};
}

// The code "000" is refused before any lookup. An empty grcd or code is treated as unknown.
TaxMove::Change TaxMove::changeCustomer(const Filter& searched, const QList<RowKey>& rows, const QString& grcd,
                                        const QString& code)
{
    Change c;
    if (!searched.byCustomer) {
        c.result = ChangeResult::NoCustomerSearch;
        return c;
    }
    if (code == QLatin1String("000")) {
        c.result = ChangeResult::IntegratedSite;
        return c;
    }
    const Rows customer = Sql::select(QStringLiteral("select name from customer where grcd = ?"), {grcd});
    if (grcd.isEmpty() || customer.isEmpty()) {
        c.result = ChangeResult::UnknownCustomer;
        return c;
    }
    const SiteRow site = siteRow(grcd, code);
    if (code.isEmpty() || !site.found) {
        c.result = ChangeResult::UnknownSite;
        return c;
    }
    Transaction tx;
    // The `NotInvoiced()` condition keeps invoiced rows from matching, so their update changes no
    // row.
    Sql::Prepared update(QStringLiteral("update %1 set grcd = ?, grcd_name = ?, code = ?, code_name = ?, misu = ?,"
                                        " kawn_sa = ?, man_code = ?, man_name = ? where ilja = ? and seq = ? and %2")
                             .arg(chain_.target, NotInvoiced()));
    for (const RowKey& k : rows)
        c.changed += update.exec({grcd, customer.text(0, "name"), code, site.name, site.misu, site.kawn_sa,
                                  site.man_code, site.man_name, k.ilja, k.seq});
    tx.commit();
    // Example: with five keys of which two are invoiced, changed is 3 and passedOver is 2.
    c.passedOver = int(rows.size()) - c.changed;
    return c;
}

QString TaxMove::message(ChangeResult result)
{
    switch (result) {
    case ChangeResult::Changed:
        return {};
    case ChangeResult::NoCustomerSearch:
        return QStringLiteral("거래처로 조회후 다시 변경하시오.");
    case ChangeResult::UnknownCustomer:
        return QStringLiteral("등록된 거래처가 아닙니다.");
    case ChangeResult::UnknownSite:
        return QStringLiteral("등록된 현장이 아닙니다.");
    case ChangeResult::IntegratedSite:
        return QStringLiteral("현장통합(000)으로는 변경할 수 없습니다.\n 현장을 선택하십시오.");
    }
    return {};
}

// Only listed rows that are not invoiced are totalled and put into `covered`. The invoice gets no
// date or number here.
TaxMove::Proposal TaxMove::propose(const Filter& searched, const QList<TaxRow>& listed, int lines) const
{
    Proposal p;
    if (!searched.byCustomer) {
        p.result = ProposalResult::NoCustomerSearch;
        return p;
    }
    QList<TaxRow> open;
    for (const TaxRow& r : listed)
        if (!r.invoiced())
            open << r;
    if (open.isEmpty()) {
        p.result = ProposalResult::NothingToMove;
        return p;
    }

    Invoice& inv = p.invoice;
    inv.buyer = TaxInvoices::buyer(searched.grcd);
    inv.grcd = searched.grcd;
    inv.grcd_name = inv.buyer.name;
    inv.code = searched.code;
    inv.code_name = siteRow(searched.grcd, searched.code).name;
    // The site name is copied into bigo unless the site is "현장통합".
    if (inv.code_name != QStringLiteral("현장통합"))
        inv.bigo = inv.code_name;
    for (const TaxRow& r : std::as_const(open))
        inv.covered << r.key();

    // A single line is used when lines is 1 or less. With one spec, danga is the average kum / m3;
    // for example, m3 10 and kum 500000 give 50000. With several specs, the first spec gets " 외"
    // and danga is 0.
    if (lines <= 1) {
        Totals t;
        bool oneSpec = true;
        for (const TaxRow& r : std::as_const(open)) {
            t.add(r);
            oneSpec = oneSpec && r.standard == open.first().standard;
        }
        InvoiceLine& l = inv.lines[0];
        t.into(l);
        if (oneSpec) {
            l.japum = open.first().standard;
            l.danga = t.m3 != 0 ? double(t.kum / t.m3) : 0;
        } else {
            l.japum = open.first().standard + QStringLiteral(" 외");
            l.kind = open.first().kind;
            l.danga = 0;
        }
    } else {
        // Groups are runs of consecutive rows with the same standard. A spec that reappears after
        // another spec starts a new group, so the listing order matters.
        QList<SpecGroup> groups;
        for (const TaxRow& r : std::as_const(open)) {
            if (groups.isEmpty() || groups.last().standard != r.standard) {
                SpecGroup g;
                g.standard = r.standard;
                g.kind = r.kind;
                g.danga = r.danga;
                groups << g;
            }
            SpecGroup& g = groups.last();
            g.totals.add(r);
            g.samePrice = g.samePrice && r.danga == g.danga;
        }
        for (int i = 0; i < qMin(4, int(groups.size())); ++i) {
            const SpecGroup& g = groups.at(i);
            InvoiceLine& l = inv.lines[i];
            l.japum = g.standard;
            l.kind = g.kind;
            g.totals.into(l);
            // A group whose rows had different prices shows danga 0.
            l.danga = g.samePrice ? g.danga : 0;
        }
        if (groups.size() > 4) {
            Totals rest;
            for (int i = 3; i < groups.size(); ++i)
                rest.add(groups.at(i).totals);
            InvoiceLine& l = inv.lines[3];
            l.japum = groups.at(3).standard + QStringLiteral("외");
            rest.into(l);
            l.danga = 0;
        }
    }
    // The invoice totals are recomputed from the finished lines.
    inv.sumLines();
    return p;
}

QString TaxMove::message(ProposalResult result)
{
    switch (result) {
    case ProposalResult::Proposed:
        return {};
    case ProposalResult::NoCustomerSearch:
        return QStringLiteral("거래처로 조회후 다시 이동하시오.");
    case ProposalResult::NothingToMove:
        return QStringLiteral("이동할 자료가 없습니다.");
    }
    return {};
}
