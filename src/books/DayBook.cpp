/*
 * Applies the day-book rules to the table names given at construction, each method issuing one or
 * a few statements through Sql with the book, number column, history and approval tables
 * substituted by name. save and remove hold one transaction across the approval check, the
 * caller's check and archive hooks, the deletion and the insert. They commit only when all of
 * these pass, and every refusal returns before the commit.
 */
#include "books/DayBook.h"
#include "data/Routines.h"
#include "data/Session.h"

DayBook::DayBook(Tables tables) : t_(std::move(tables)) {}

Rows DayBook::day(const QString& ilja, const QString& order) const
{
    return Sql::select(QStringLiteral("select * from %1 where ilja = ? order by %2").arg(t_.book, order), {ilja});
}

Rows DayBook::history(const QString& ilja, const QString& order) const
{
    // A book without a history table returns an empty result without querying.
    if (!keepsHistory())
        return {};
    return Sql::select(QStringLiteral("select * from %1 where ilja = ? order by %2").arg(t_.history, order), {ilja});
}

Rows DayBook::stored(const QString& ilja, const QString& number) const
{
    return Sql::select(QStringLiteral("select * from %1 where ilja = ? and %2 = ?").arg(t_.book, t_.number),
                       {ilja, number});
}

QString DayBook::nextNumber(const QString& ilja) const
{
    const int last = Sql::maxNumber(t_.book, t_.number, QStringLiteral("ilja = ?"), {ilja});
    // Numbers stop at 99: a last of 98 gives 99, and a last of 99 gives empty. PadDigits turns a
    // last of 7 into 08.
    if (last >= 99)
        return {};
    return PadDigits(QString::number(last + 1), 2);
}

QString DayBook::approvalState(const QString& ilja) const
{
    const Rows r = Sql::select(QStringLiteral("select distinct okno from %1 where ilja = ?").arg(t_.approval), {ilja});
    // Only the first distinct okno read decides; no row, or any other mark, counts as open.
    return r.text(0, "okno") == Approved ? Approved : Open;
}

void DayBook::setApproval(const QString& ilja, const QString& okno) const
{
    // Opening touches only that day, while approving 2023-03-15 marks that day and every earlier
    // day. okno is bound before ilja to match the placeholders.
    const QString days = okno == Open ? QStringLiteral("ilja = ?") : QStringLiteral("ilja <= ?");
    Sql::exec(QStringLiteral("update %1 set okno = ? where %2").arg(t_.approval, days), {okno, ilja});
}

void DayBook::archive(const QString& columns, Sql::Binds values, const QString& status, const QString& why,
                      const QString& more, const Sql::Binds& moreValues) const
{
    if (!keepsHistory())
        return;
    // values is a copy, so the appended status, reason and extras stay local. One placeholder is
    // made per value, so the column list and the values must match in count.
    QString all = columns + QStringLiteral(", status, why");
    if (!more.isEmpty())
        all += QStringLiteral(", ") + more;
    values << status << why << moreValues;
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    Sql::exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(t_.history, all, marks.join(u',')), values);
}

void DayBook::deleteRow(const QString& ilja, const QString& number) const
{
    Sql::exec(QStringLiteral("delete from %1 where ilja = ? and %2 = ?").arg(t_.book, t_.number), {ilja, number});
}

DayResult DayBook::save(const Save& s) const
{
    // tx lives inside the try block, so the handler's own stored() read runs after the transaction
    // has ended.
    try {
        // Every early return below leaves without a commit.
        Transaction tx;
        if (dayApproved(s.ilja))
            return DayResult::DayApproved;
        const Rows old = stored(s.ilja, s.number);
        if (s.check)
            if (const DayResult r = s.check(old); r != DayResult::Saved)
                return r;
        // An edit archives and deletes whatever is stored under the number before the insert,
        // without looking at old.
        if (s.edit) {
            if (keepsHistory())
                s.archiveEdited();
            deleteRow(s.ilja, s.number);
        } else if (!old.isEmpty()) {
            if (!s.replaceExisting)
                return DayResult::RowExists;
            if (keepsHistory())
                s.archiveReplaced(old);
            deleteRow(s.ilja, s.number);
        }
        s.insert();
        tx.commit();
    } catch (const DbError&) {
        // Another station stored the same number after our check: say so
        // rather than fail with the key violation.
        if (!s.edit && !s.replaceExisting && !stored(s.ilja, s.number).isEmpty())
            return DayResult::RowExists;
        // Any other failure, including every failure of an edit or a replacement, reaches the
        // caller.
        throw;
    }
    return DayResult::Saved;
}

DayResult DayBook::remove(const QString& ilja, const QString& number,
                          const std::function<DayResult(const Rows&)>& check,
                          const std::function<void()>& archive) const
{
    Transaction tx;
    if (dayApproved(ilja))
        return DayResult::DayApproved;
    const Rows old = stored(ilja, number);
    // A row that is already gone is reported as NotStored.
    if (old.isEmpty())
        return DayResult::NotStored;
    if (check)
        if (const DayResult r = check(old); r != DayResult::Saved)
            return r;
    // The history hook runs before the deletion, inside the transaction, and only where history is
    // kept.
    if (keepsHistory())
        archive();
    deleteRow(ilja, number);
    tx.commit();
    return DayResult::Saved;
}

Rows DayBook::journalRows(const QString& ilja, const QString& level, const QString& order) const
{
    return Sql::select(
        QStringLiteral("select * from %1 where ilja = ?%2 order by %3").arg(t_.book, LevelCondition(level), order),
        {ilja});
}

QList<Rows> DayBook::periodRows(const QString& sums, const QString& ilja, const QString& level) const
{
    // Each select binds the day first; month and year add the period key as a second bind.
    const auto select = [&](const QString& classCondition, const QString& period, const QString& periodValue) {
        return Sql::select(QStringLiteral("select %1 from %2 where %3 and %4").arg(sums, t_.book, period, classCondition),
                           periodValue.isNull() ? Sql::Binds{ilja} : Sql::Binds{ilja, periodValue});
    };
    const QString day = QStringLiteral("ilja = ?");
    // Month and year sums run up to the day and are keyed by ul and yun: for 2023-03-15 the month
    // binds 2023-03-15 and 2023-03, and the year binds 2023-03-15 and 2023.
    const QString month = QStringLiteral("ilja <= ? and ul = ?");
    const QString year = QStringLiteral("ilja <= ? and yun = ?");
    // Six slots in a fixed order: public day, month and year, then private day, month and year.
    // Class R leaves the first three as empty Rows.
    QList<Rows> r(6);
    if (level != LevelR) {
        const QString publicWorks = QStringLiteral("kawn_sa = 'K'");
        r[0] = select(publicWorks, day, QString());
        r[1] = select(publicWorks, month, ilja.left(7));
        r[2] = select(publicWorks, year, ilja.left(4));
    }
    // The private side adds the class filter; in SQL, a row with a null kawn_sa matches neither =
    // 'K' nor <> 'K'.
    const QString privateWorks = QStringLiteral("kawn_sa <> 'K'") + LevelCondition(level);
    r[3] = select(privateWorks, day, QString());
    r[4] = select(privateWorks, month, ilja.left(7));
    r[5] = select(privateWorks, year, ilja.left(4));
    return r;
}

BookSite DayBook::site(const QString& grcd, const QString& code)
{
    const Rows r = Sql::select(QStringLiteral("select name, man_code, man_name, kawn_sa, misu, order_nul"
                                              " from r_hyunjang where grcd = ? and code = ?"),
                               {grcd, code});
    BookSite s;
    // An unknown site comes back with found false, empty texts and a zero rate.
    if (r.isEmpty())
        return s;
    s.found = true;
    s.name = r.text(0, "name");
    s.man_code = r.text(0, "man_code");
    s.man_name = r.text(0, "man_name");
    s.kawn_sa = r.text(0, "kawn_sa");
    s.misu = r.text(0, "misu");
    s.order_nul = r.number(0, "order_nul");
    return s;
}

QString DayBook::message(DayResult result)
{
    switch (result) {
    case DayResult::Incomplete:
        return QStringLiteral("자료가 모두 입력되지 않았읍니다.");
    case DayResult::DayApproved:
        return QStringLiteral("결재가 완료된 자료입니다. 사장님 결재요망");
    case DayResult::RowExists:
        return QStringLiteral("자료가 이미 존재합니다.\n 갱신하시겠습니까?");
    case DayResult::NotStored:
        return QStringLiteral("삭제할 자료가 없습니다.");
    case DayResult::Saved:
    case DayResult::DayFull:
    case DayResult::TaxLocked:
    case DayResult::NoReceivable:
        break;
    }
    return {};
}
