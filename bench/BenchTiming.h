#pragma once
// Timing for the benchmarks: elapsed and processor time of a run (the
// embedded database engine runs inside the process, so its work counts).
#include "data/Sql.h"

#include <QElapsedTimer>
#include <QString>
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

// One full scan of the sales and deposit books: what a report over every
// holder is measured against.
inline Took fullScanOfTheBooks(int runs = 3)
{
    return best(runs, [] {
        Sql::scalar(QStringLiteral("select sum(hap) from r_mast"));
        Sql::scalar(QStringLiteral("select sum(hyun) from r_ipkum"));
    });
}
