/*
 * Every statement goes through prepared() on the shared connection and every failure becomes a
 * DbError carrying the engine's text. Writes, whether through exec() or a Prepared, need an open
 * Transaction: outside one they wrap themselves in a guard of their own. The Transaction guards
 * share three counters at file scope. Nesting depth decides which guard talks to the database, the
 * rollback-only flag lets an inner guard veto the outer commit, and the transaction count tells a
 * Prepared when its statement must be prepared again.
 */
#include "data/Sql.h"
#include "data/Db.h"

#include <QSqlError>
#include <QRegularExpression>
#include <QSqlRecord>

namespace {

// Changes only in the Transaction constructor, commit() and rollback(); it is never negative while
// guards are used in matched pairs.
int g_depth = 0;            // nesting of Transaction guards
bool g_rollbackOnly = false; // an inner guard gave up: the outermost must not commit
// Incremented each time an outermost guard begins; Prepared compares it with the count it stored
// to notice a new transaction.
quint64 g_transactionCount = 0; // outermost transactions begun so far

// Prefers the server's text, then the driver's, and falls back to QSqlError::text() when both are
// blank.
QString errorText(const QSqlError& e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.driverText().trimmed();
    return t.isEmpty() ? e.text() : t;
}

QSqlQuery prepared(const QString& sql, const Sql::Binds& binds)
{
    QSqlQuery q(Db::connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError::fromEngine(errorText(q.lastError()));
    for (int i = 0; i < binds.size(); ++i) {
        QVariant v = binds.at(i);
        // A null QString would otherwise bind as SQL NULL; only an invalid QVariant is meant to
        // mean NULL.
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            v = QString(QLatin1String(""));
        q.bindValue(i, v);
    }
    if (!q.exec())
        throw DbError::fromEngine(errorText(q.lastError()));
    return q;
}

} // namespace

int Rows::column(const QString& name) const
{
    return int(columns.indexOf(name.toLower()));
}

QVariant Rows::value(int row, const QString& name) const
{
    const int c = column(name);
    if (c < 0 || row < 0 || row >= data.size())
        return {};
    return data.at(row).at(c);
}

QString Rows::text(int row, const QString& name) const { return Sql::textOf(value(row, name)); }

double Rows::number(int row, const QString& name) const
{
    const QVariant v = value(row, name);
    return v.isNull() ? 0.0 : v.toDouble();
}

namespace Sql {

QString textOf(const QVariant& v)
{
    if (v.isNull())
        return QString(QLatin1String(""));
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

int exec(const QString& sql, const Binds& binds)
{
    // Calls itself again inside the new guard, where active() is now true, so the second call
    // takes the path below.
    if (!Transaction::active()) {
        Transaction tx;
        const int n = exec(sql, binds);
        tx.commit();
        return n;
    }
    QSqlQuery q = prepared(sql, binds);
    static const QRegularExpression ddl(QStringLiteral("^\\s*(create|alter|drop|recreate)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Statements matching the DDL pattern report 0 rather than whatever the driver returns for
    // them.
    const int n = ddl.match(sql).hasMatch() ? 0 : q.numRowsAffected();
    q.finish();
    return n;
}

Rows select(const QString& sql, const Binds& binds)
{
    Rows rows;
    QSqlQuery q = prepared(sql, binds);
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        rows.columns << rec.fieldName(i).toLower();
    const int n = rec.count();
    while (q.next()) {
        QVariantList r;
        r.reserve(n);
        for (int i = 0; i < n; ++i)
            r << q.value(i);
        rows.data << r;
    }
    // Checked after the loop so that a failure while fetching is not mistaken for the end of the
    // rows.
    if (q.lastError().isValid())
        throw DbError::fromEngine(errorText(q.lastError()));
    return rows;
}

QVariant scalar(const QString& sql, const Binds& binds)
{
    QSqlQuery q = prepared(sql, binds);
    QVariant v;
    if (q.next())
        v = q.value(0);
    if (q.lastError().isValid())
        throw DbError::fromEngine(errorText(q.lastError()));
    return v;
}

void forEach(const QString& sql, const Binds& binds, const std::function<void(const QSqlQuery&)>& fn)
{
    QSqlQuery q = prepared(sql, binds);
    while (q.next())
        fn(q);
    if (q.lastError().isValid())
        throw DbError::fromEngine(errorText(q.lastError()));
}

// True when at least one row comes back; no row is read beyond the first.
bool exists(const QString& sql, const Binds& binds)
{
    QSqlQuery q = prepared(sql, binds);
    return q.next();
}

int maxNumber(const QString& table, const QString& column, const QString& where, const Binds& binds)
{
    // SIMILAR TO filters before the cast, so a text that is not a number never reaches it.
    QString sql = QStringLiteral("select max(cast(trim(%2) as bigint)) from %1 where trim(%2) similar to '[0-9]{1,9}'")
                      .arg(table, column);
    // The caller's condition is wrapped in parentheses, so an OR inside it cannot bypass the
    // digits filter.
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" and (%1)").arg(where);
    const QVariant v = scalar(sql, binds);
    // A NULL maximum (no matching row) gives 0. For the texts "9", "10" and "A0", the result is
    // 10.
    return v.isNull() ? 0 : int(v.toLongLong());
}

} // namespace Sql

Sql::Prepared::Prepared(const QString& sql) : sql_(sql) {}

int Sql::Prepared::exec(const Binds& binds)
{
    if (!Transaction::active()) {
        Transaction tx;
        const int n = exec(binds);
        tx.commit();
        return n;
    }
    // The count starts at 0 in the header, and the first outermost guard raises g_transactionCount
    // to 1, so the first exec always prepares.
    if (transaction_ != g_transactionCount) {
        q_ = QSqlQuery(Db::connection());
        q_.setForwardOnly(true);
        if (!q_.prepare(sql_))
            throw DbError::fromEngine(errorText(q_.lastError()));
        transaction_ = g_transactionCount;
    }
    for (int i = 0; i < binds.size(); ++i) {
        QVariant v = binds.at(i);
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            v = QString(QLatin1String(""));
        q_.bindValue(i, v);
    }
    if (!q_.exec())
        throw DbError::fromEngine(errorText(q_.lastError()));
    const int n = q_.numRowsAffected();
    q_.finish();
    return n;
}

Transaction::Transaction()
{
    // Only the outermost guard begins a real transaction and clears any rollback-only flag left
    // from before.
    if (g_depth == 0) {
        QSqlDatabase db = Db::connection();
        if (!db.transaction())
            throw DbError::fromEngine(errorText(db.lastError()));
        outermost_ = true;
        g_rollbackOnly = false;
        ++g_transactionCount;
    }
    ++g_depth;
}

Transaction::~Transaction()
{
    if (!done_)
        rollback();
}

void Transaction::commit()
{
    if (done_)
        return;
    if (!outermost_) {
        done_ = true;
        --g_depth;
        return;
    }
    // An inner guard rolled back earlier, so the whole transaction is undone and reported as
    // failed.
    if (g_rollbackOnly) {
        rollback();
        throw DbError(QStringLiteral("작업의 일부가 실패하여 전체를 취소했습니다."));
    }
    QSqlDatabase db = Db::connection();
    if (!db.commit()) {
        // The message is read before rollback(), which could replace the connection's last error.
        const QString msg = errorText(db.lastError());
        rollback();
        throw DbError::fromEngine(msg);
    }
    done_ = true;
    --g_depth;
}

void Transaction::rollback()
{
    if (done_)
        return;
    done_ = true;
    --g_depth;
    if (outermost_) {
        Db::connection().rollback();
        g_rollbackOnly = false;
    } else {
        // The outer transaction stays open; its commit() will refuse and roll it back.
        g_rollbackOnly = true;
    }
}

bool Transaction::active() { return g_depth > 0; }
