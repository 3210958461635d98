/*
 * Stores and reads sales rows for one of four sales tables, with the day's numbering, approval,
 * history and write flow handled by a DayBook built from tables(). rowFrom turns query rows into
 * SalesRow values. insertValues lays out the 24 bound values in kInsertColumns order for both the
 * live insert and the history archive, using either the row's m3 and danga or the remembered ones.
 * save and remove first refuse rows covered by a tax invoice, then pass DayBook lambdas that
 * recheck the stored row, archive it and insert. The amount helpers send a grid row through
 * AmountRule and back.
 */
#include "books/SalesBook.h"
#include "data/Session.h"
#include "data/Sql.h"

#include <cmath>

namespace {

// Indexed by book mode; tableName rejects any index outside 0 to BookCount - 1.
const char* const kTables[SalesBook::BookCount] = {"r_mast", "tax_mast", "jo_mast", "in_mast"};

// The 24 columns a stored row is written with, in this order.
const QString kInsertColumns = QStringLiteral(
    "saup, ilja, ul, yun, grcd, grcd_name, code, code_name, seq, remi_code, kind, standard,"
    " m3, danga, vat, kum, vatkum, hap, man_code, man_name, misu, kawn_sa, yul, memo");

// yul stays empty unless it is asked for and is not null in the query row. tax_ilja and tax_seq
// are always read, since taxLocked depends on them.
SalesRow rowFrom(const Rows& r, int i, bool withYul, bool withHistory)
{
    SalesRow s;
    s.ilja = r.text(i, "ilja");
    s.seq = r.text(i, "seq");
    s.grcd = r.text(i, "grcd");
    s.grcd_name = r.text(i, "grcd_name");
    s.code = r.text(i, "code");
    s.code_name = r.text(i, "code_name");
    s.remi_code = r.text(i, "remi_code");
    s.kind = r.text(i, "kind");
    s.standard = r.text(i, "standard");
    s.m3 = r.number(i, "m3");
    s.danga = r.number(i, "danga");
    s.vat = r.text(i, "vat");
    s.kum = r.number(i, "kum");
    s.vatkum = r.number(i, "vatkum");
    s.hap = r.number(i, "hap");
    s.memo = r.text(i, "memo");
    s.man = r.text(i, "man_name");
    s.man_code = r.text(i, "man_code");
    if (withYul && !r.value(i, "yul").isNull())
        s.yul = r.number(i, "yul");
    s.tax_ilja = r.text(i, "tax_ilja");
    s.tax_seq = r.text(i, "tax_seq");
    if (withHistory) {
        s.status = r.text(i, "status");
        s.why = r.text(i, "why");
    }
    return s;
}

// Values of the 24 insert columns; kawn_sa and misu are the site's now.
Sql::Binds insertValues(const SalesRow& row, double m3, double danga)
{
    // The site is read on every call, so a live insert and a history row both carry its current
    // misu and kawn_sa rather than values saved earlier.
    const SalesSite site = SalesBook::site(row.grcd, row.code);
    // m3 and danga come from the arguments, not the row, which lets archive write the remembered
    // values; an empty yul is bound as a null QVariant.
    return {session().SessionSaup, row.ilja, row.ilja.left(7), row.ilja.left(4),
            row.grcd, row.grcd_name, row.code, row.code_name, row.seq,
            row.remi_code, row.kind, row.standard,
            m3, danga, row.vat, row.kum, row.vatkum, row.hap,
            row.man_code, row.man, site.misu, site.kawn_sa,
            row.yul ? QVariant(*row.yul) : QVariant(), row.memo};
}

} // namespace

QString SalesBook::tableName(int bookMode)
{
    if (bookMode < 0 || bookMode >= BookCount)
        throw DbError(QStringLiteral("알 수 없는 장부입니다: %1").arg(bookMode));
    return QLatin1String(kTables[bookMode]);
}

// History is kept for the sales book only; approval always marks r_mast.
DayBook::Tables SalesBook::tables(int bookMode)
{
    // Only mode 0 names a history table; the other modes pass an empty name.
    return {tableName(bookMode), QStringLiteral("seq"), bookMode == 0 ? QStringLiteral("rd_mast") : QString(),
            QStringLiteral("r_mast")};
}

SalesBook::SalesBook(int bookMode) : mode_(bookMode), table_(tableName(bookMode)), day_(tables(bookMode)) {}

QList<SalesRow> SalesBook::loadDay(const QString& ilja) const
{
    const Rows r = day_.day(ilja, QStringLiteral("seq"));
    QList<SalesRow> rows;
    for (int i = 0; i < r.size(); ++i)
        rows << rowFrom(r, i, mode_ == 0, false);
    return rows;
}

QList<SalesRow> SalesBook::loadHistory(const QString& ilja)
{
    const Rows r = DayBook(tables(0)).history(ilja, QStringLiteral("seq"));
    QList<SalesRow> rows;
    for (int i = 0; i < r.size(); ++i)
        rows << rowFrom(r, i, true, true);
    return rows;
}

QString SalesBook::nextSeq(const QString& ilja) const { return day_.nextNumber(ilja); }

QString SalesBook::approvalState(const QString& ilja) { return DayBook(tables(0)).approvalState(ilja); }

void SalesBook::setApproval(const QString& ilja, const QString& okno) { DayBook(tables(0)).setApproval(ilja, okno); }

SalesCustomer SalesBook::customer(const QString& grcd)
{
    // An unknown grcd returns a SalesCustomer with found still false and every field empty.
    const Rows r = Sql::select(QStringLiteral("select name, vat, kawn_sa, julsa from customer where grcd = ?"), {grcd});
    SalesCustomer c;
    if (r.isEmpty())
        return c;
    c.found = true;
    c.name = r.text(0, "name");
    c.vat = r.text(0, "vat");
    c.kawn_sa = r.text(0, "kawn_sa");
    c.julsa = r.text(0, "julsa");
    return c;
}

SalesSite SalesBook::site(const QString& grcd, const QString& code) { return DayBook::site(grcd, code); }

SalesSpec SalesBook::spec(const QString& remiCode)
{
    // Only rows with gubun '0' are read; when several match, only the first one is used.
    const Rows r = Sql::select(QStringLiteral("select kind, standard, kwan_danga, sa_danga from r_size"
                                              " where remi_code = ? and gubun = '0'"),
                               {remiCode});
    SalesSpec s;
    if (r.isEmpty())
        return s;
    s.found = true;
    s.kind = r.text(0, "kind");
    s.standard = r.text(0, "standard");
    s.publicPrice = r.number(0, "kwan_danga");
    s.privatePrice = r.number(0, "sa_danga");
    return s;
}

// The history row: the row's texts with m3 and danga as remembered.
void SalesBook::archive(const SalesRow& row, const QString& status, const Change& change) const
{
    // Besides the 24 columns, the history row gets an empty dam_code and the session user as
    // dam_name.
    day_.archive(kInsertColumns, insertValues(row, change.rememberedM3, change.rememberedDanga), status, change.why,
                 QStringLiteral("dam_code, dam_name"), {QString(), session().SessionUser});
}

void SalesBook::insert(const SalesRow& row) const
{
    Sql::exec(QStringLiteral("insert into %1 (%2) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                  .arg(table_, kInsertColumns),
              insertValues(row, row.m3, row.danga));
}

SalesResult SalesBook::save(const SalesRow& row, Entry entry, const Change& change, bool replaceExisting)
{
    // The grid row is checked before anything is read, so a covered row is refused even when it is
    // incomplete.
    if (row.taxLocked())
        return SalesResult::TaxLocked;
    if (row.ilja.isEmpty() || row.grcd.isEmpty() || row.code.isEmpty() || row.remi_code.isEmpty() || row.seq.isEmpty())
        return SalesResult::Incomplete;
    // Captured so that the stored row is parsed with the same yul handling as loadDay.
    const bool withYul = mode_ == 0;
    return day_.save({
        .ilja = row.ilja,
        .number = row.seq,
        .edit = entry == Entry::Edit,
        .replaceExisting = replaceExisting,
        // A row covered meanwhile by another station's invoice stays as it is.
        .check = [&](const Rows& stored) {
            // An empty stored set, as for a new row, passes. Otherwise the stored row's tax fields
            // decide, so an invoice issued after the grid row was loaded still blocks the save.
            return !stored.isEmpty() && rowFrom(stored, 0, withYul, false).taxLocked() ? SalesResult::TaxLocked
                                                                                      : SalesResult::Saved;
        },
        .archiveEdited = [&] { archive(row, QStringLiteral("E"), change); },
        // The replaced row goes into the history as it was stored.
        .archiveReplaced = [&](const Rows& stored) {
            const SalesRow old = rowFrom(stored, 0, withYul, false);
            // The stored m3 and danga act as the remembered values, so the history keeps the
            // replaced row's own figures.
            archive(old, QStringLiteral("E"), {change.why, old.m3, old.danga});
        },
        .insert = [&] { insert(row); },
    });
}

SalesResult SalesBook::remove(const SalesRow& row, const Change& change)
{
    if (row.taxLocked())
        return SalesResult::TaxLocked;
    // The check rereads the stored row, which catches an invoice issued since the grid row was
    // loaded.
    return day_.remove(
        row.ilja, row.seq,
        [&](const Rows& stored) {
            return rowFrom(stored, 0, mode_ == 0, false).taxLocked() ? SalesResult::TaxLocked : SalesResult::Saved;
        },
        [&] { archive(row, QStringLiteral("D"), change); });
}

namespace {

// The grid row as the amount rule sees it; an empty rate travels as NaN so
// that a rule which leaves the rate alone leaves it empty.
AmountRule::SalesAmounts amountsOf(const SalesRow& row)
{
    // m3 goes in, but takeAmounts never copies it back, so the rule cannot change the quantity.
    return {row.m3, row.danga, row.vat, row.kum, row.vatkum, row.hap, row.yul.value_or(std::nan(""))};
}

void takeAmounts(SalesRow& row, const AmountRule::SalesAmounts& a)
{
    row.danga = a.danga;
    row.vat = a.vat;
    row.kum = a.kum;
    row.vatkum = a.vatkum;
    row.hap = a.hap;
    // NaN means no rate. An empty yul goes in as NaN; if the rule leaves it untouched, it comes
    // back as NaN and the row's yul is reset to empty.
    if (std::isnan(a.yul))
        row.yul.reset();
    else
        row.yul = a.yul;
}

} // namespace

void SalesBook::computeAmounts(SalesRow& row)
{
    auto a = amountsOf(row);
    AmountRule::computeAmounts(a);
    takeAmounts(row, a);
}

void SalesBook::amountsFromTotal(SalesRow& row)
{
    auto a = amountsOf(row);
    AmountRule::amountsFromTotal(a);
    takeAmounts(row, a);
}

void SalesBook::proposeUnitPrice(SalesRow& row, const AmountRule::PriceBasis& basis)
{
    auto a = amountsOf(row);
    AmountRule::proposeUnitPrice(a, basis);
    takeAmounts(row, a);
}

void SalesBook::unitPriceTyped(SalesRow& row)
{
    const SalesCustomer c = customer(row.grcd);
    // For a public customer the spec is not looked up, and 0 is passed as the private price.
    const double privatePrice = AmountRule::isPublic(c.kawn_sa) ? 0.0 : spec(row.remi_code).privatePrice;
    auto a = amountsOf(row);
    AmountRule::unitPriceTyped(a, c.kawn_sa, privatePrice);
    takeAmounts(row, a);
}

namespace {

SalesBook::Figures figuresOf(const Rows& s)
{
    // The field names match the aliases in the periodSums query inside journal.
    return {s.number(0, "m3"), s.number(0, "kum"), s.number(0, "vatkum"), s.number(0, "hap")};
}

} // namespace

SalesBook::Journal SalesBook::journal(const QString& ilja, const QString& level) const
{
    Journal j;
    // Assigns the period sums into the Journal's base part; the listing rows are filled next.
    static_cast<DayBook::Periods<Figures>&>(j) = day_.periodSums(
        QStringLiteral("sum(m3) as m3, sum(kum) as kum, sum(hap) as hap, sum(vatkum) as vatkum"), ilja, level,
        &figuresOf);
    j.rows = day_.journalRows(ilja, level, QStringLiteral("kawn_sa, grcd_name, code, remi_code"));
    return j;
}

QString SalesBook::message(SalesResult result)
{
    switch (result) {
    case SalesResult::TaxLocked:
        return QStringLiteral("이미 세금계산서가 발행되었습니다.\n 수정할 수 없습니다.");
    case SalesResult::DayFull:
        return QStringLiteral("이 날짜에는 더 이상 순번을 줄 수 없습니다.");
    default:
        // Any result without its own text here takes DayBook's message.
        return DayBook::message(result);
    }
}
