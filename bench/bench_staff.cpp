// The staff rename over a large office: the member with the most book rows
// is given a new password only (no book row is rewritten), renamed (every
// copy of the name in the site and book tables, one transaction) and renamed
// back; next to one full scan of the sales and deposit books.
//
//   bench_staff --database PATH
//
// PATH is a copy of a generated office (varer-cli generate); the bench
// writes to it.
#include "data/Db.h"
#include "data/Sql.h"
#include "masters/Staff.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

template <typename Fn> double msOf(Fn fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    Db::prepareEnvironment();
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({"database", "A copy of a generated office (written to).", "PATH"});
    p.process(app);
    if (!p.isSet("database")) {
        say("--database PATH is needed");
        return 1;
    }
    DbSettings s;
    s.database = p.value("database");
    Db::open(s);

    const Rows busiest = Sql::select("select first 1 man_code, count(*) as n from r_mast group by man_code order by 2 desc");
    const QString code = busiest.text(0, "man_code");
    Staff::Member m;
    if (!Staff::read(code, &m)) {
        say("no staff member " + code);
        return 1;
    }
    say(QStringLiteral("member %1 (%2): %3 sales rows of %4")
            .arg(code, m.man)
            .arg(busiest.number(0, "n"), 0, 'f', 0)
            .arg(Sql::scalar("select count(*) from r_mast").toLongLong()));

    double scan = msOf([] {
        Sql::scalar("select sum(hap) from r_mast");
        Sql::scalar("select sum(hyun) from r_ipkum");
    });
    say(QStringLiteral("full scan of the books: %1 ms").arg(scan, 0, 'f', 0));

    int rows = 0;
    Staff::Member changed = m;
    const auto step = [&](const QString& what) {
        const double took = msOf([&] { Staff::update(changed, &rows); });
        say(QStringLiteral("%1: %2 ms, %3 rows rewritten (%4 x the scan)")
                .arg(what)
                .arg(took, 0, 'f', 0)
                .arg(rows)
                .arg(took / scan, 0, 'f', 2));
    };
    changed.pass = QStringLiteral("98765");
    step(QStringLiteral("password only"));
    changed.man = QStringLiteral("벤치이름");
    step(QStringLiteral("rename"));
    changed = m;
    step(QStringLiteral("rename back"));
    // The engine removes the old versions of the renamed rows when it next reads them.
    step(QStringLiteral("password only, right after the renames"));
    step(QStringLiteral("password only, once more"));
    return 0;
}
