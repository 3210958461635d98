/*
 * Numbers, finds, saves, cancels and lists tax invoices in the invoice table of the chain picked
 * at construction, and keeps the book rows' tax_ilja and tax_seq links in step with them. Reading
 * goes through invoiceFrom, which also looks up the buyer and records the stored key. Saving
 * checks the fields first, then serializes on the varer_lock row, checks the customer and site,
 * frees or moves the links of any replaced or renumbered invoice, inserts the rows and links the
 * covered book rows, all in one transaction. Cancelling frees the links and deletes the invoice in
 * the same way.
 */
#include "tax/TaxInvoices.h"
#include "data/Routines.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// Eight head columns, six columns for each of the four lines and six total columns make 38; insert
// binds its values in exactly this order, so the two lists must change together.
const QString kInvoiceColumns = [] {
    QString s = QStringLiteral("ilja, kawn, ho, seq, grcd, grcd_name, code, code_name");
    for (int i = 1; i <= 4; ++i)
        s += QStringLiteral(", ul_%1, japum_%1, m3_%1, danga_%1, kum_%1, vatkum_%1").arg(i);
    return s + QStringLiteral(", hap, youngsu, jungsang, hap_kum, hap_vatkum, bigo");
}();

bool isDay(const QString& text)
{
    // Both the length and the calendar are checked, so ten characters that name no real day, such
    // as a 30th of February, fail.
    return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

Invoice invoiceFrom(const Rows& r, int i)
{
    Invoice inv;
    inv.ilja = r.text(i, "ilja");
    inv.kawn = r.text(i, "kawn");
    inv.ho = r.text(i, "ho");
    inv.seq = r.text(i, "seq");
    inv.grcd = r.text(i, "grcd");
    inv.grcd_name = r.text(i, "grcd_name");
    inv.code = r.text(i, "code");
    inv.code_name = r.text(i, "code_name");
    for (int n = 0; n < 4; ++n) {
        const QString s = QString::number(n + 1);
        InvoiceLine& l = inv.lines[n];
        l.ul = r.text(i, "ul_" + s);
        l.japum = r.text(i, "japum_" + s);
        l.m3 = r.number(i, "m3_" + s);
        l.danga = r.number(i, "danga_" + s);
        l.kum = r.number(i, "kum_" + s);
        l.vatkum = r.number(i, "vatkum_" + s);
    }
    inv.hap = r.number(i, "hap");
    inv.youngsu = r.text(i, "youngsu");
    inv.jungsang = r.text(i, "jungsang");
    inv.hap_kum = r.number(i, "hap_kum");
    inv.hap_vatkum = r.number(i, "hap_vatkum");
    inv.bigo = r.text(i, "bigo");
    // Each invoice read makes one more query for its customer.
    inv.buyer = TaxInvoices::buyer(inv.grcd);
    // Keeping the stored key lets save tell a renumbered or redated invoice from a new one.
    inv.stored = inv.key();
    return inv;
}

} // namespace

void Invoice::sumLines()
{
    // The sums run in long double and are cut back to double once at the end.
    long double kum = 0, vat = 0;
    for (const InvoiceLine& l : lines) {
        kum += l.kum;
        vat += l.vatkum;
    }
    hap_kum = double(kum);
    hap_vatkum = double(vat);
    hap = double(kum + vat);
}

void Invoice::priceLine1()
{
    InvoiceLine& l = lines[0];
    const long double kum = (long double)l.m3 * l.danga;
    const long double vat = kum * 0.1L;
    l.kum = double(kum);
    l.vatkum = double(vat);
    hap_kum = l.kum;
    hap_vatkum = l.vatkum;
    hap = double(kum + vat);
}

QString InvoiceNumberText(const QString& typed, int max)
{
    // One or two digits only, so "007", "-1" and "1a" give empty text.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,2}$"));
    const QString t = typed.trimmed();
    if (!digits.match(t).hasMatch())
        return {};
    // "0" passes the pattern but fails the range, and with max 50 "51" fails too; "7" goes on to
    // PadDigits with width 2.
    const int n = t.toInt();
    if (n < 1 || n > max)
        return {};
    return PadDigits(QString::number(n), 2);
}

TaxInvoices::TaxInvoices(int bookMode) : chain_(TaxChain::of(bookMode)) {}

InvoiceKey TaxInvoices::proposeNumber(const QString& year) const
{
    // The numbers are compared as numbers, so that an unpadded "9" typed
    // long ago does not count as later than "10".
    const Rows r = Sql::select(
        QStringLiteral("select kawn, ho from %1 where ilja starting with ?").arg(chain_.invoices), {year});
    int lastKawn = 0, lastHo = 0;
    for (int i = 0; i < r.size(); ++i) {
        bool okK = false, okH = false;
        const int k = r.text(i, "kawn").trimmed().toInt(&okK);
        const int h = r.text(i, "ho").trimmed().toInt(&okH);
        // Rows whose book or number is not a number are left out of the search for the last one.
        if (!okK || !okH)
            continue;
        if (k > lastKawn || (k == lastKawn && h > lastHo)) {
            lastKawn = k;
            lastHo = h;
        }
    }
    InvoiceKey next;
    // With no invoice in the year the proposal is 01-01; after 03-17 it is 03-18; after 03-50 it
    // is 04-01; after 99-50 an empty key comes back. The ilja of the proposal is always left
    // empty.
    if (lastKawn == 0) {
        next = {QString(), QStringLiteral("01"), QStringLiteral("01")};
    } else if (lastHo >= 50) {
        if (lastKawn >= 99)
            return {};
        next = {QString(), PadDigits(QString::number(lastKawn + 1), 2), QStringLiteral("01")};
    } else {
        next = {QString(), PadDigits(QString::number(lastKawn), 2), PadDigits(QString::number(lastHo + 1), 2)};
    }
    return next;
}

std::optional<Invoice> TaxInvoices::find(const QString& year, const QString& kawn, const QString& ho) const
{
    // Typed numbers are brought to the stored two-digit form; text out of range becomes empty
    // before it is bound.
    const Rows r = Sql::select(QStringLiteral("select * from %1 where ilja starting with ? and kawn = ? and ho = ?"
                                              " order by ilja, seq")
                                   .arg(chain_.invoices),
                               {year, InvoiceNumberText(kawn, 99), InvoiceNumberText(ho, 50)});
    if (r.isEmpty())
        return std::nullopt;
    return invoiceFrom(r, 0);
}

std::optional<Invoice> TaxInvoices::load(const InvoiceKey& key) const
{
    // Unlike find, this needs the exact day, not just the year.
    const Rows r = Sql::select(
        QStringLiteral("select * from %1 where ilja = ? and kawn = ? and ho = ? order by seq").arg(chain_.invoices),
        {key.ilja, key.kawn, key.ho});
    if (r.isEmpty())
        return std::nullopt;
    return invoiceFrom(r, 0);
}

InvoiceBuyer TaxInvoices::buyer(const QString& grcd)
{
    InvoiceBuyer b;
    const Rows r = Sql::select(QStringLiteral("select name, saupja, daepyo, address1, address2, uptae, jongmok"
                                              " from customer where grcd = ?"),
                               {grcd});
    if (r.isEmpty())
        return b;
    b.found = true;
    b.name = r.text(0, "name");
    b.saupja = r.text(0, "saupja");
    b.daepyo = r.text(0, "daepyo");
    // The two address columns are joined without a separator.
    b.address = r.text(0, "address1") + r.text(0, "address2");
    b.uptae = r.text(0, "uptae");
    b.jongmok = r.text(0, "jongmok");
    return b;
}

bool TaxInvoices::exists(const InvoiceKey& key) const
{
    return Sql::exists(QStringLiteral("select 1 from %1 where ilja = ? and kawn = ? and ho = ?").arg(chain_.invoices),
                       {key.ilja, key.kawn, key.ho});
}

void TaxInvoices::unlink(const InvoiceKey& key, Cancelled* counts)
{
    // Freeing a row sets both link columns to null; the count of rows changed goes into counts
    // only when counts is given.
    const int book = Sql::exec(
        QStringLiteral("update %1 set tax_ilja = null, tax_seq = null where tax_ilja = ? and tax_seq = ?")
            .arg(chain_.target),
        {key.ilja, key.number()});
    int sales = 0;
    // The tax-links step copies the tax book's links onto the sales rows.
    if (chain_.bookMode == 1)
        sales = Sql::exec(QStringLiteral("update r_mast set tax_ilja = null, tax_seq = null"
                                         " where tax_ilja = ? and tax_seq = ?"),
                          {key.ilja, key.number()});
    if (counts) {
        counts->unlinked += book;
        counts->salesUnlinked += sales;
    }
}

void TaxInvoices::relink(const InvoiceKey& from, const InvoiceKey& to)
{
    const QString sql = QStringLiteral("update %1 set tax_ilja = ?, tax_seq = ? where tax_ilja = ? and tax_seq = ?");
    const Sql::Binds binds = {to.ilja, to.number(), from.ilja, from.number()};
    // The same binds serve both tables, and r_mast is moved only in chain 1, the same rule unlink
    // keeps.
    Sql::exec(sql.arg(chain_.target), binds);
    if (chain_.bookMode == 1)
        Sql::exec(sql.arg(QStringLiteral("r_mast")), binds);
}

void TaxInvoices::insert(const Invoice& inv)
{
    Sql::Binds values = {inv.ilja, inv.kawn, inv.ho, inv.seq, inv.grcd, inv.grcd_name, inv.code, inv.code_name};
    for (const InvoiceLine& l : inv.lines)
        values << l.ul << l.japum << l.m3 << l.danga << l.kum << l.vatkum;
    values << inv.hap << inv.youngsu << inv.jungsang << inv.hap_kum << inv.hap_vatkum << inv.bigo;
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    Sql::exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(chain_.invoices, kInvoiceColumns, marks.join(',')),
              values);
}

TaxInvoices::SaveResult TaxInvoices::save(Invoice& invoice, bool replace)
{
    // These three checks need no database and come before the transaction starts.
    if (invoice.ilja.trimmed().isEmpty() || invoice.kawn.trimmed().isEmpty() || invoice.ho.trimmed().isEmpty())
        return SaveResult::Incomplete;
    if (!isDay(invoice.ilja))
        return SaveResult::BadDate;
    // The work is done on a copy, so the caller's invoice changes only when the save succeeds.
    Invoice inv = invoice;
    inv.kawn = InvoiceNumberText(invoice.kawn, 99);
    inv.ho = InvoiceNumberText(invoice.ho, 50);
    if (inv.kawn.isEmpty() || inv.ho.isEmpty())
        return SaveResult::BadNumber;
    // The totals are always recomputed from the lines, whatever the caller put in them.
    inv.sumLines();
    const InvoiceKey key = inv.key();
    // The year is the first four characters of an ilja that isDay has already accepted.
    const QString year = inv.ilja.left(4);

    Transaction tx;
    // Invoice saves of one book take turns here: a station that saves while
    // another one's save is not yet committed waits for it and is refused,
    // so the later save never misses a number the earlier one stored.
    try {
        // An update that touches no row means this book has no lock row yet, so one is inserted
        // with n = 1. A database error while locking is reported as Busy.
        if (Sql::exec(QStringLiteral("update varer_lock set n = n + 1 where name = ?"), {chain_.invoices}) == 0)
            Sql::exec(QStringLiteral("insert into varer_lock (name, n) values (?, 1)"), {chain_.invoices});
    } catch (const DbError&) {
        return SaveResult::Busy;
    }

    // Every return from here to the commit leaves the transaction uncommitted.
    const Rows customer = Sql::select(QStringLiteral("select name from customer where grcd = ?"), {inv.grcd});
    if (inv.grcd.isEmpty() || customer.isEmpty())
        return SaveResult::UnknownCustomer;
    const Rows site =
        Sql::select(QStringLiteral("select name from r_hyunjang where grcd = ? and code = ?"), {inv.grcd, inv.code});
    if (inv.code.isEmpty() || site.isEmpty())
        return SaveResult::UnknownSite;
    inv.grcd_name = customer.text(0, "name");
    inv.code_name = site.text(0, "name");

    const std::optional<InvoiceKey> original = inv.stored;
    if (original && !exists(*original))
        return SaveResult::Gone;
    const bool sameAsOriginal = original && *original == key;
    const bool existsAlready = exists(key);
    // Exists lets the caller ask the user, as the message text does, and call again with replace
    // set.
    if (existsAlready && !replace)
        return SaveResult::Exists;
    // Another invoice of the year under this book and number (the one being
    // moved to another date does not count).
    const Rows holders = Sql::select(
        QStringLiteral("select distinct ilja from %1 where ilja starting with ? and kawn = ? and ho = ? and ilja <> ?")
            .arg(chain_.invoices),
        {year, inv.kawn, inv.ho, inv.ilja});
    // A holder on another day of the year blocks the number unless it is the invoice being moved;
    // moving 03-05 from one day to another is allowed, but a second 03-05 is not.
    for (int i = 0; i < holders.size(); ++i) {
        const InvoiceKey other{holders.text(i, "ilja"), inv.kawn, inv.ho};
        if (!(original && *original == other))
            return SaveResult::NumberTaken;
    }

    const QString deleteSql =
        QStringLiteral("delete from %1 where ilja = ? and kawn = ? and ho = ?").arg(chain_.invoices);
    // A replaced invoice at the target key has its links cleared and its rows deleted before the
    // new rows go in; when it is this invoice unchanged, its rows keep their links.
    if (existsAlready) {
        // The replaced invoice's rows are freed unless it is this invoice.
        if (!sameAsOriginal)
            unlink(key);
        Sql::exec(deleteSql, {key.ilja, key.kawn, key.ho});
    }
    // A redated or renumbered invoice carries its book rows' links over to the new key, and then
    // its old rows are deleted.
    if (original && !sameAsOriginal) {
        relink(*original, key);
        Sql::exec(deleteSql, {original->ilja, original->kawn, original->ho});
    }
    insert(inv);
    // A covered row is linked only if it is still free and belongs to the same customer; any count
    // other than one stops the save as RowsTaken.
    for (const RowKey& row : std::as_const(inv.covered)) {
        const int linked = Sql::exec(
            QStringLiteral("update %1 set tax_ilja = ?, tax_seq = ? where ilja = ? and seq = ? and grcd = ? and %2")
                .arg(chain_.target, NotInvoiced()),
            {key.ilja, key.number(), row.ilja, row.seq, inv.grcd});
        if (linked != 1)
            return SaveResult::RowsTaken;
    }
    tx.commit();

    // After the commit the caller gets the fresh buyer, the new stored key and an empty covered
    // list, so saving again does not link the rows twice.
    inv.buyer = buyer(inv.grcd);
    inv.stored = key;
    inv.covered.clear();
    invoice = inv;
    return SaveResult::Saved;
}

TaxInvoices::Cancelled TaxInvoices::cancel(const InvoiceKey& key)
{
    Cancelled c;
    Transaction tx;
    // A key that is not found returns with found false and all counts at zero.
    if (!exists(key))
        return c;
    c.found = true;
    unlink(key, &c);
    Sql::exec(QStringLiteral("delete from %1 where ilja = ? and kawn = ? and ho = ?").arg(chain_.invoices),
              {key.ilja, key.kawn, key.ho});
    tx.commit();
    return c;
}

Rows TaxInvoices::list(ListKind kind, const QString& from, const QString& to, const QString& grcd,
                       const QString& code) const
{
    QString sql = QStringLiteral("select * from %1 where ilja >= ? and ilja <= ?").arg(chain_.invoices);
    Sql::Binds binds = {from, to};
    if (kind == ListKind::ByCustomer) {
        sql += QStringLiteral(" and grcd = ? and code = ?");
        binds << grcd << code;
        // An empty customer or site adds a condition no row meets, so the list comes back empty
        // instead of matching blank codes.
        if (grcd.isEmpty() || code.isEmpty())
            sql += QStringLiteral(" and 1 = 0");
    }
    sql += kind == ListKind::ByBook ? QStringLiteral(" order by kawn, ho, ilja") : QStringLiteral(" order by ilja, kawn, ho");
    return Sql::select(sql, binds);
}

QString TaxInvoices::message(SaveResult result)
{
    switch (result) {
    case SaveResult::Saved:
        return {};
    case SaveResult::Incomplete:
        return QStringLiteral("일자나 책번호가 입력되지 않았습니다.");
    case SaveResult::BadDate:
        return QStringLiteral("작성일자가 올바른 날짜가 아닙니다.");
    case SaveResult::BadNumber:
        return QStringLiteral("책번호는 01~99 권, 01~50 호입니다.");
    case SaveResult::Exists:
        return QStringLiteral("자료가 이미 존재합니다.\n 갱신하시겠습니까?");
    case SaveResult::NumberTaken:
        return QStringLiteral("같은 해에 같은 권, 호의 세금계산서가 이미 있습니다.\n 책번호를 확인하십시오.");
    case SaveResult::UnknownCustomer:
        return QStringLiteral("등록된 거래처가 아닙니다.");
    case SaveResult::UnknownSite:
        return QStringLiteral("등록된 현장이 아닙니다.");
    case SaveResult::RowsTaken:
        return QStringLiteral("계산서에 묶을 자료가 그 사이에 바뀌었습니다.\n 자료 이동에서 다시 조회하십시오.");
    case SaveResult::Gone:
        return QStringLiteral("다른 곳에서 삭제된 세금계산서입니다.");
    case SaveResult::Busy:
        return QStringLiteral("다른 곳에서 세금계산서를 저장하는 중이었습니다.\n 다시 저장하십시오.");
    }
    // Reached only for a value outside the listed cases.
    return {};
}
