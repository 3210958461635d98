/*
 * Stores and reads deposits for one of two deposit tables, handing the day's life to a DayBook
 * built from the table set that tables() returns. Reads go through rowFrom and dayRows, which turn
 * query rows into DepositRow values. Writes go through insertValues, which lays out the 24 bound
 * values in kInsertColumns order for both the live insert and the history archive. save and remove
 * pass DayBook lambdas that check the site, archive the old state and insert the new row, while
 * approval and history always use the mode-0 table set.
 */
#include "books/DepositBook.h"
#include "data/Session.h"
#include "data/Sql.h"

namespace {

// Indexed by book mode; tableName guards the index, so the array's size must stay equal to
// BookCount.
const char* const kTables[DepositBook::BookCount] = {"r_ipkum", "tax_ipkum"};

// The 24 columns a stored deposit is written with, in this order.
const QString kInsertColumns = QStringLiteral(
    "saup, ilja, ul, yun, grcd, grcd_name, code, code_name, jun, hyun, au, gi, hal, dea, lee,"
    " card_num, bank, last_date, memo, kawn_sa, misu, man_code, man_name, hap_kum");
// One mark per column of kInsertColumns; the marks, the column list and insertValues must keep the
// same count and order.
const QString kInsertMarks = QStringLiteral("?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?");

// Copies one query row into a DepositRow. status and why are read only for history rows, so a day
// row leaves them empty.
DepositRow rowFrom(const Rows& r, int i, bool withHistory)
{
    DepositRow d;
    d.ilja = r.text(i, "ilja");
    d.jun = r.text(i, "jun");
    d.grcd = r.text(i, "grcd");
    d.grcd_name = r.text(i, "grcd_name");
    d.code = r.text(i, "code");
    d.code_name = r.text(i, "code_name");
    d.amounts = {r.number(i, "hyun"), r.number(i, "au"), r.number(i, "gi"),
                 r.number(i, "hal"),  r.number(i, "dea"), r.number(i, "lee")};
    d.card_num = r.text(i, "card_num");
    d.bank = r.text(i, "bank");
    d.last_date = r.text(i, "last_date");
    d.memo = r.text(i, "memo");
    d.man_code = r.text(i, "man_code");
    d.man = r.text(i, "man_name");
    if (withHistory) {
        d.status = r.text(i, "status");
        d.why = r.text(i, "why");
    }
    return d;
}

// Values of the 24 insert columns with the amounts given.
Sql::Binds insertValues(const DepositRow& row, const DepositAmounts& a, const DepositSite& site)
{
    // ul is ilja's first seven characters and yun its first four. The last value, hap_kum, sums
    // the given amounts without lee, so an archived row's total matches its remembered amounts
    // rather than the grid's.
    return {session().SessionSaup, row.ilja, row.ilja.left(7), row.ilja.left(4),
            row.grcd, row.grcd_name, row.code, row.code_name, row.jun,
            a.hyun, a.au, a.gi, a.hal, a.dea, a.lee,
            row.card_num, row.bank, row.last_date, row.memo,
            site.kawn_sa, site.misu, row.man_code, row.man, a.hapKum()};
}

QList<DepositRow> dayRows(const Rows& r, bool withHistory, bool mergeNumbers)
{
    QList<DepositRow> rows;
    for (int i = 0; i < r.size(); ++i) {
        DepositRow d = rowFrom(r, i, withHistory);
        // The query orders by ilja then jun, so rows sharing a number arrive next to each other.
        // With jun 01, 02, 02 the list ends with two rows, the second 02 overwriting the first.
        if (mergeNumbers && !rows.isEmpty() && rows.last().jun == d.jun)
            rows.last() = d;
        else
            rows << d;
    }
    return rows;
}

} // namespace

QString DepositBook::tableName(int bookMode)
{
    if (bookMode < 0 || bookMode >= BookCount)
        throw DbError(QStringLiteral("알 수 없는 입금 장부입니다: %1").arg(bookMode));
    return QLatin1String(kTables[bookMode]);
}

// Both books keep their history in rd_ipkum; approval always marks r_ipkum.
DayBook::Tables DepositBook::tables(int bookMode)
{
    return {tableName(bookMode), QStringLiteral("jun"), QStringLiteral("rd_ipkum"), QStringLiteral("r_ipkum")};
}

DepositBook::DepositBook(int bookMode) : mode_(bookMode), table_(tableName(bookMode)), day_(tables(bookMode)) {}

QList<DepositRow> DepositBook::loadDay(const QString& ilja) const
{
    return dayRows(day_.day(ilja, QStringLiteral("ilja, jun")), false, true);
}

QList<DepositRow> DepositBook::loadHistory(const QString& ilja)
{
    // Mode 0 is enough here because both table sets name the same history table.
    return dayRows(DayBook(tables(0)).history(ilja, QStringLiteral("ilja, jun")), true, false);
}

QString DepositBook::nextJun(const QString& ilja) const { return day_.nextNumber(ilja); }

QString DepositBook::approvalState(const QString& ilja) { return DayBook(tables(0)).approvalState(ilja); }

void DepositBook::setApproval(const QString& ilja, const QString& okno) { DayBook(tables(0)).setApproval(ilja, okno); }

DepositSite DepositBook::site(const QString& grcd, const QString& code) { return DayBook::site(grcd, code); }

// The history row carries the row's texts with the remembered amounts and
// the site's class as stored now.
void DepositBook::archive(const DepositRow& row, const QString& status, const Change& change) const
{
    // The site is looked up again here, so kawn_sa and misu in the history row reflect the master
    // tables now, not their values when the row was saved.
    day_.archive(kInsertColumns, insertValues(row, change.remembered, site(row.grcd, row.code)), status, change.why);
}

void DepositBook::insert(const DepositRow& row, const DepositSite& site) const
{
    Sql::exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table_, kInsertColumns, kInsertMarks),
              insertValues(row, row.amounts, site));
}

DepositResult DepositBook::save(const DepositRow& row, Entry entry, const Change& change, bool replaceExisting)
{
    if (row.ilja.isEmpty() || row.grcd.isEmpty() || row.code.isEmpty() || row.jun.isEmpty())
        return DepositResult::Incomplete;
    // Filled by the check lambda and read by the insert lambda, so the inserted row carries the
    // site values the check accepted.
    DepositSite s;
    return day_.save({
        .ilja = row.ilja,
        .number = row.jun,
        .edit = entry == Entry::Edit,
        .replaceExisting = replaceExisting,
        .check = [&](const Rows&) {
            s = site(row.grcd, row.code);
            return s.takesDeposits() ? DepositResult::Saved : DepositResult::NoReceivable;
        },
        .archiveEdited = [&] { archive(row, QStringLiteral("E"), change); },
        // The replaced row goes into the history as it was stored.
        .archiveReplaced = [&](const Rows& stored) {
            // Only the first stored row is used. Its own amounts stand in as the remembered ones,
            // so the history shows exactly what was replaced.
            const DepositRow old = rowFrom(stored, 0, false);
            archive(old, QStringLiteral("E"), {change.why, old.amounts});
        },
        .insert = [&] { insert(row, s); },
    });
}

DepositResult DepositBook::remove(const DepositRow& row, const Change& change)
{
    return day_.remove(row.ilja, row.jun, {}, [&] { archive(row, QStringLiteral("D"), change); });
}

namespace {

DepositAmounts amountsOf(const Rows& s)
{
    return {s.number(0, "shyun"), s.number(0, "sau"), s.number(0, "sgi"),
            s.number(0, "shal"),  s.number(0, "sdea"), s.number(0, "slee")};
}

} // namespace

DepositBook::Journal DepositBook::journal(const QString& ilja, const QString& level) const
{
    Journal j;
    // Assigns the period sums into the Journal's base part; rows is filled separately afterwards.
    static_cast<DayBook::Periods<DepositAmounts>&>(j) =
        day_.periodSums(QStringLiteral("sum(hyun) as shyun, sum(au) as sau, sum(gi) as sgi,"
                                       " sum(hal) as shal, sum(dea) as sdea, sum(lee) as slee"),
                        ilja, level, &amountsOf);
    j.rows = day_.journalRows(ilja, level, QStringLiteral("kawn_sa, grcd_name, code, jun"));
    return j;
}

QString DepositBook::message(DepositResult result)
{
    switch (result) {
    case DepositResult::DayFull:
        return QStringLiteral("이 날짜에는 더 이상 번호를 줄 수 없습니다.");
    case DepositResult::NoReceivable:
        return QStringLiteral("미수를 관리하는 현장이 아닙니다.");
    default:
        // Any result without its own text here takes DayBook's message.
        return DayBook::message(result);
    }
}
