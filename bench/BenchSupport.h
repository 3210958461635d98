#pragma once
// What the benchmarks share: the office they run on (a database given, or
// one generated first) and the timing of a run, elapsed and processor time
// (the embedded engine runs inside the process, so its work counts).
#include "data/Db.h"
#include "data/Session.h"
#include "receivables/OfficeGenerator.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

inline void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

inline QString ms(double v) { return QString::number(v, 'f', v < 10 ? 2 : 0) + QStringLiteral(" ms"); }

// Processor time of the whole process, in milliseconds.
inline double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Elapsed and processor time of one run, in milliseconds.
struct Took {
    double wall = 0;
    double cpu = 0;
    QString text() const { return ms(wall) + QStringLiteral(" (cpu ") + ms(cpu) + QStringLiteral(")"); }
};

template <typename Fn> Took timed(Fn fn)
{
    QElapsedTimer timer;
    const double c0 = cpuMs();
    timer.start();
    fn();
    return {timer.nsecsElapsed() / 1e6, cpuMs() - c0};
}

// The run with the least processor time of `runs` runs.
template <typename Fn> Took best(int runs, Fn fn)
{
    Took t{1e300, 1e300};
    for (int i = 0; i < runs; ++i) {
        const Took r = timed(fn);
        if (r.cpu < t.cpu)
            t = r;
    }
    return t;
}

// The options of the office: --database PATH (generated when it does not
// exist), --years, --customers, --sites, --seed for the generator.
inline void addOfficeOptions(QCommandLineParser& p)
{
    p.addOption({"database", "Database file (generated when it does not exist).", "PATH"});
    p.addOption({"years", "Years to generate.", "N", "10"});
    p.addOption({"customers", "Customers to generate.", "C", "1000"});
    p.addOption({"sites", "Sites to generate.", "S", "5000"});
    p.addOption({"seed", "Seed of the generator.", "K", "1"});
}

// Opens the office of the options, generating it first when the file does
// not exist (into `scratch` without --database), and loads the session's
// company values. Throws DbError.
inline void openOffice(const QCommandLineParser& p, const QTemporaryDir& scratch)
{
    DbSettings s;
    s.database = p.isSet("database") ? p.value("database") : scratch.filePath(QStringLiteral("bench.fdb"));
    if (!QFileInfo::exists(s.database)) {
        GenerateOptions o;
        o.years = p.value("years").toInt();
        o.customers = p.value("customers").toInt();
        o.sites = p.value("sites").toInt();
        o.seed = p.value("seed").toUInt();
        say(QStringLiteral("generating %1 years, %2 customers, %3 sites into %4 ...")
                .arg(o.years).arg(o.customers).arg(o.sites).arg(s.database));
        Db::create(s);
        Db::open(s);
        QElapsedTimer timer;
        timer.start();
        const GenerateSummary g = GenerateOffice(o);
        say(QStringLiteral("generated in %1 s: %2 sales, %3 deposits, %4 orders, %5 loads, %6 closing rows")
                .arg(timer.elapsed() / 1000.0, 0, 'f', 1)
                .arg(g.sales).arg(g.deposits).arg(g.orders).arg(g.loads).arg(g.closings));
    } else {
        Db::open(s);
    }
    session().loadCompany();
}
