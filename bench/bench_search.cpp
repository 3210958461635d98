// The sales search over a ten-year office: the period listing (every sales
// row with its day, running, month and year lines) written to CSV and to
// PDF, next to a plain read of the same rows into the same compact table.
// Each step runs in a process of its own, so each peak memory (VmHWM) is
// that step's own.
//
//   bench_search --database PATH      a generated office (a copy of your own,
//                                     never the shared file)
//   bench_search --database PATH --one read|csv|pdf   one step in this process
//                                     (phases: the PDF step timed phase by phase)
//   --from D --to D                   a shorter period (default: every day)
#include "books/BookSearch.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "reports/defs/qr_custmast_f.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportPaint.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

double cpuS()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

double peakMb()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

int runOne(const QString& step, const QString& database, const QString& from, const QString& to)
{
    DbSettings s;
    s.database = database;
    Db::open(s);
    session().loadCompany();
    session().SessionLevel = LevelQ;
    const Rows span = Sql::select("select min(ilja), max(ilja) from r_mast");
    BookSearch::Criteria c;
    c.from = span.data.value(0).value(0).toString();
    c.to = span.data.value(0).value(1).toString();
    if (!from.isEmpty())
        c.from = from;
    if (!to.isEmpty())
        c.to = to;
    c.order = BookSearch::Order::Period;

    QTemporaryDir dir;
    QElapsedTimer timer;
    const double c0 = cpuS();
    timer.start();
    qint64 lines = 0;
    int pages = 0;
    if (step == "read") {
        const ReportTable t = ReportTable::query(
            "select ilja, seq, grcd, grcd_name, code, code_name, remi_code, kind, standard, m3, danga, vat, kum,"
            " vatkum, hap, memo from r_mast where ilja >= ? and ilja <= ?"
            " order by ilja, kawn_sa, grcd_name, grcd, code, seq",
            {c.from, c.to});
        lines = t.size();
    } else if (step == "phases") {
        // Where the time of the PDF goes, phase by phase.
        auto mark = [&](const char* what) {
            std::printf("%-10s %.2f s (cpu %.2f)\n", what, timer.nsecsElapsed() / 1e9, cpuS() - c0);
        };
        ReportJob job = salesSearchJob(c, 0);
        mark("query");
        const ReportDocument doc = layoutReport(job);
        mark("paginate");
        doc.forEachPage(0, doc.pageCount() - 1, [](int, const ReportPage&) { return true; });
        mark("layout");
        ReportPaint::pdf(doc, dir.filePath("r.pdf"));
        mark("pdf");
        pages = doc.pageCount();
    } else {
        const ReportDocument doc = layoutReport(salesSearchJob(c, 0));
        pages = doc.pageCount();
        lines = doc.rowValues.size();
        if (step == "csv")
            ReportExport::write(doc, "csv", dir.filePath("r.csv"));
        else
            ReportPaint::pdf(doc, dir.filePath("r.pdf"));
    }
    std::printf("RESULT %s %s %s %lld %d %.2f %.2f %.1f\n", qPrintable(step), qPrintable(c.from), qPrintable(c.to),
                lines, pages, timer.nsecsElapsed() / 1e9, cpuS() - c0, peakMb());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Db::prepareEnvironment();
    QGuiApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({"database", "A generated office (a copy of your own).", "PATH"});
    p.addOption({"one", "Run one step (read, csv, pdf or phases) in this process.", "STEP"});
    p.addOption({"from", "First day (default: the first sales day).", "DATE"});
    p.addOption({"to", "Last day (default: the last sales day).", "DATE"});
    p.process(app);
    if (!p.isSet("database")) {
        std::fprintf(stderr, "bench_search: --database PATH is required\n");
        return 2;
    }
    if (p.isSet("one"))
        return runOne(p.value("one"), p.value("database"), p.value("from"), p.value("to"));

    std::printf("sales search by period over every sales row; each step in its own process\n");
    for (const QString step : {"read", "csv", "pdf"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{"--database", p.value("database"), "--one", step};
        for (const char* o : {"from", "to"})
            if (p.isSet(o))
                args << QStringLiteral("--%1").arg(o) << p.value(o);
        child.start(QCoreApplication::applicationFilePath(), args);
        child.waitForFinished(-1);
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (!line.startsWith("RESULT "))
                continue;
            const QList<QByteArray> f = line.split(' ');
            std::printf("%-5s %s..%s  %s lines%s  %s s (cpu %s)  peak %s MB\n", f[1].constData(), f[2].constData(),
                        f[3].constData(), f[4].constData(),
                        f[5] == "0" ? "" : qPrintable(QStringLiteral(", %1 pages").arg(QString(f[5]))),
                        f[6].constData(), f[7].constData(), f[8].constData());
        }
        std::fflush(stdout);
    }
    return 0;
}
