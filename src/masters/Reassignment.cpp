/*
 * Moves one staff member's sites and book rows to another. check validates both codes against
 * youngup, checks that they differ, and parses the date. prepare only counts, while run repeats
 * the check inside one transaction, writes the history rows, then updates each table from
 * Staff::nameCopies in turn, reporting progress per table.
 */
#include "masters/Reassignment.h"
#include "data/Progress.h"
#include "data/Sql.h"
#include "masters/Staff.h"

#include <QDate>

namespace Reassignment {

// Sums the per-table rows; the history count is not included.
int Plan::total() const
{
    int n = 0;
    for (const TableCount& t : tables)
        n += t.rows;
    return n;
}

namespace {

// found tells an unknown code apart from a stored member whose name is empty.
QString staffName(const QString& code, bool* found)
{
    const Rows r = Sql::select(QStringLiteral("select man from youngup where code = ?"), {code});
    *found = !r.isEmpty();
    return *found ? r.text(0, QStringLiteral("man")) : QString();
}

// The plan is filled step by step, so a refusal can leave it partly filled. The check order
// decides which message is shown first.
QString check(const QString& oldCode, const QString& newCode, const QString& date, Plan* plan)
{
    bool found = false;
    plan->oldCode = oldCode.trimmed();
    plan->newCode = newCode.trimmed();
    if (plan->oldCode.isEmpty())
        return MsgOldMissing;
    plan->oldName = staffName(plan->oldCode, &found);
    if (!found)
        return MsgOldMissing;
    if (plan->newCode.isEmpty())
        return MsgNewMissing;
    plan->newName = staffName(plan->newCode, &found);
    if (!found)
        return MsgNewMissing;
    if (plan->oldCode == plan->newCode)
        return MsgSameStaff;
    // The date must match yyyy-MM-dd exactly; a day that does not exist in its month is refused.
    const QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return MsgBadDate;
    plan->date = date;
    return {};
}

} // namespace

// Works on a local plan, so *plan is left unchanged when the request is refused.
QString prepare(const QString& oldCode, const QString& newCode, const QString& date, Plan* plan)
{
    Plan p;
    const QString msg = check(oldCode, newCode, date, &p);
    if (!msg.isEmpty())
        return msg;
    p.history = Sql::scalar(QStringLiteral("select count(*) from r_hyunjang where man_code = ?"), {p.oldCode}).toInt();
    for (const QString& table : Staff::nameCopies())
        p.tables.append({table, Sql::scalar(QStringLiteral("select count(*) from %1 where man_code = ?").arg(table),
                                            {p.oldCode})
                                    .toInt()});
    *plan = p;
    return {};
}

QString run(const QString& oldCode, const QString& newCode, const QString& date, const QString& saup, Plan* done)
{
    // The check runs again inside the transaction because staff rows may have changed since
    // prepare.
    Transaction tx;
    Plan p;
    const QString msg = check(oldCode, newCode, date, &p);
    if (!msg.isEmpty())
        return msg;
    // Both history inserts select r_hyunjang rows by the old code, so they run before the loop,
    // while those rows still carry it. exec's row count becomes the history count.
    p.history = Sql::exec(QStringLiteral("insert into hyun_status (saup, ilja, grcd, code, man_code, man_name) "
                                         "select ?, ?, grcd, code, man_code, ? from r_hyunjang where man_code = ?"),
                          {saup, p.date, p.oldName, p.oldCode});
    // The ledger's staff history of each site: the new member from the date.
    Sql::exec(QStringLiteral("insert into hyun_damdang (grcd, code, ilja, man_code, man_name) "
                             "select grcd, code, ?, ?, ? from r_hyunjang where man_code = ?"),
              {p.date, p.newCode, p.newName, p.oldCode});
    // The gauge finishes in its destructor, so progress ends even when an update throws.
    struct Gauge {
        Gauge() { Progress::current().start(0, int(Staff::nameCopies().size())); }
        ~Gauge() { Progress::current().finish(0); }
    } gauge;
    int step = 0;
    for (const QString& table : Staff::nameCopies()) {
        const int n = Sql::exec(QStringLiteral("update %1 set man_name = ?, man_code = ? where man_code = ?").arg(table),
                                {p.newName, p.newCode, p.oldCode});
        p.tables.append({table, n});
        Progress::current().step(0, ++step);
    }
    tx.commit();
    // done is optional; it is written only after the commit.
    if (done)
        *done = p;
    return {};
}

} // namespace Reassignment
