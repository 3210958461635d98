#include "data/Schema.h"
#include "data/SchemaTables.h"
#include "data/Sql.h"

#include <QRegularExpression>

namespace {

bool relationExists(const QString& name)
{
    return Sql::exists(QStringLiteral("select 1 from rdb$relations where rdb$relation_name = ?"),
                       {name.toUpper()});
}

bool indexExists(const QString& name)
{
    return Sql::exists(QStringLiteral("select 1 from rdb$indices where rdb$index_name = ?"), {name.toUpper()});
}

bool columnExists(const QString& table, const QString& column)
{
    return Sql::exists(QStringLiteral("select 1 from rdb$relation_fields where rdb$relation_name = ? "
                                      "and rdb$field_name = ?"),
                       {table.toUpper(), column.toUpper()});
}

// A CREATE TABLE, CREATE INDEX or ALTER TABLE … ADD whose object is already there is skipped, so
// a database made before varer kept a version (the office's own tables) gets
// only what it lacks, and a step can be run again after a failure.
bool alreadyDone(const QString& stmt)
{
    static const QRegularExpression table(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression index(QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?(?:(?:ASC|DESC)(?:ENDING)?\\s+)?INDEX\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (auto m = table.match(stmt); m.hasMatch())
        return relationExists(m.captured(1));
    static const QRegularExpression column(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (auto m = index.match(stmt); m.hasMatch())
        return indexExists(m.captured(1));
    if (auto m = column.match(stmt); m.hasMatch())
        return columnExists(m.captured(1), m.captured(2));
    return false;
}

void ensureVersionTable()
{
    if (!relationExists(QStringLiteral("VARER_SCHEMA")))
        Sql::exec(QStringLiteral("CREATE TABLE varer_schema (version INTEGER NOT NULL)"));
    if (!Sql::exists(QStringLiteral("select 1 from varer_schema")))
        Sql::exec(QStringLiteral("INSERT INTO varer_schema (version) VALUES (0)"));
}

QList<Schema::Step> buildSteps()
{
    QStringList v1;
    for (const TableDef& t : schemaTables()) {
        v1 << QStringLiteral("CREATE TABLE %1 %2").arg(t.name, t.columns);
        v1 << t.indexes;
    }
    // Version 2: the credit limit of a customer (empty: no limit), the bank
    // account printed under statements, and the indexes that the invoice links
    // and the truck loads of a period are read by.
    const QStringList v2 = {
        QStringLiteral("ALTER TABLE customer ADD credit_limit DOUBLE PRECISION"),
        QStringLiteral("ALTER TABLE enrol ADD bank_account VARCHAR(100)"),
        QStringLiteral("CREATE INDEX r_mast_invoice ON r_mast (tax_ilja, tax_seq)"),
        QStringLiteral("CREATE INDEX tax_mast_invoice ON tax_mast (tax_ilja, tax_seq)"),
        QStringLiteral("CREATE INDEX jo_mast_invoice ON jo_mast (tax_ilja, tax_seq)"),
        QStringLiteral("CREATE INDEX cholha_car_date ON cholha (o_carnum, o_date)"),
    };
    // Version 3: the last sale of every site up to a day (the site
    // statistics) comes from a descending index; Firebird reads a maximum
    // only from one.
    const QStringList v3 = {
        QStringLiteral("CREATE DESCENDING INDEX r_mast_site_desc ON r_mast (grcd, code, ilja)"),
    };
    // Version 4: a row per invoice table (written on first use) that every
    // invoice save updates first, so that two stations saving invoices of one
    // book take turns and the later one sees the number the earlier stored.
    const QStringList v4 = {
        QStringLiteral("CREATE TABLE varer_lock (name VARCHAR(31) NOT NULL PRIMARY KEY, n INTEGER)"),
    };
    return {{1, v1}, {2, v2}, {3, v3}, {4, v4}};
}

} // namespace

namespace Schema {

const QList<Step>& steps()
{
    static const QList<Step> s = buildSteps();
    return s;
}

int programVersion() { return steps().last().to; }

int databaseVersion()
{
    if (!relationExists(QStringLiteral("VARER_SCHEMA")))
        return 0;
    return Sql::scalar(QStringLiteral("select max(version) from varer_schema")).toInt();
}

void ensureCurrent() { upgrade(steps()); }

void upgrade(const QList<Step>& all)
{
    const int target = all.isEmpty() ? 0 : all.last().to;
    int version = databaseVersion();
    if (version > target)
        throw DbError(QStringLiteral("데이터베이스가 이 프로그램보다 새 버전입니다 (데이터베이스 %1, 프로그램 %2). "
                                     "새 버전의 varer를 설치하십시오.")
                          .arg(version)
                          .arg(target));
    if (version == target)
        return;
    ensureVersionTable();
    for (const Step& step : all) {
        if (step.to <= version)
            continue;
        // Firebird applies DDL at commit and keeps it transactional: a step
        // and its version mark commit together or not at all. A step that
        // fills a column must come after the step that adds it.
        Transaction tx;
        for (const QString& stmt : step.statements) {
            if (!alreadyDone(stmt))
                Sql::exec(stmt);
        }
        Sql::exec(QStringLiteral("UPDATE varer_schema SET version = ?"), {step.to});
        tx.commit();
        version = step.to;
    }
}

QStringList tableNames()
{
    QStringList names;
    for (const TableDef& t : schemaTables())
        names << t.name;
    return names;
}

bool isMarked() { return relationExists(QStringLiteral("VARER_SCHEMA")); }

QStringList missingTables()
{
    const int version = databaseVersion();
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList expected;
    for (const Step& step : steps())
        if (step.to <= version)
            for (const QString& stmt : step.statements)
                if (auto m = create.match(stmt); m.hasMatch())
                    expected << m.captured(1).toUpper();
    if (expected.isEmpty())
        return {};
    QStringList present;
    const Rows rows = Sql::select(QStringLiteral("select trim(rdb$relation_name) as name from rdb$relations "
                                                 "where rdb$system_flag = 0"));
    for (int i = 0; i < rows.size(); ++i)
        present << rows.text(i, "name").toUpper();
    QStringList missing;
    for (const QString& t : expected)
        if (!present.contains(t))
            missing << t.toLower();
    return missing;
}

void requireUsable(const QString& where)
{
    if (!isMarked())
        throw DbError(QStringLiteral("%1: varer의 데이터베이스가 아닙니다 (버전 표 varer_schema가 없습니다). "
                                     "예전 프로그램의 데이터베이스라면 varer-cli init --adopt로 넘겨받으십시오.")
                          .arg(where));
    if (databaseVersion() <= 0)
        throw DbError(QStringLiteral("%1: 만들다 만 데이터베이스입니다 (스키마 버전이 기록되지 않았습니다). "
                                     "다시 만들거나 백업에서 복원하십시오.")
                          .arg(where));
    const QStringList missing = missingTables();
    if (!missing.isEmpty())
        throw DbError(QStringLiteral("%1: 만들다 만 데이터베이스입니다 (없는 표: %2). 다시 만들거나 백업에서 "
                                     "복원하십시오.")
                          .arg(where, missing.join(QStringLiteral(", "))));
}

} // namespace Schema
