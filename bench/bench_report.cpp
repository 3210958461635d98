// The report engine at size: a sales list of N rows (a ten-year search has
// about a million), grouped by day with day sums, laid out and written to
// PDF, CSV and xlsx. Per size it prints the time of each step (wall and
// processor; the machine may be shared) and the peak memory of the process
// (VmHWM) after the PDF and at the end. Each size runs in a process of its
// own, so each peak is that size's own.
//
//   bench_report [--rows N ...]        sizes (default 125000 250000 500000 1000000)
//   bench_report --database PATH       the same list over every sales row of a
//                                      generated office (a copy: never the shared
//                                      file), next to one full scan of r_mast
//   bench_report --one N [--database PATH]   one size in this process
#include "data/Db.h"
#include "data/Session.h"
#include "data/Sql.h"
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

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Took {
    double wall = 0, cpu = 0; // seconds
};

template <typename Fn> Took timed(Fn fn)
{
    QElapsedTimer timer;
    const double c0 = cpuMs();
    timer.start();
    fn();
    return {timer.nsecsElapsed() / 1e9, (cpuMs() - c0) / 1e3};
}

// Peak resident memory of this process so far, in megabytes.
double peakMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// The sales list: by day, with day sums, the period total, the approval
// box on the first page, a rule every third line and the standard footer.
ReportDefinition salesList()
{
    ReportDefinition d;
    d.name = QStringLiteral("bench");
    d.title = QStringLiteral("판매 현황 (시험)");
    d.rowRule = true;
    const double w = d.contentWidth();
    ReportBand& head = d.band(BandKind::PageHeader, 14);
    head.text(d.title, QRectF(0, 0, w, 8)).withFont(16, true).centre();
    head.approvalBox(QRectF(w - 60, 0, 60, 12));
    ReportBand& det = d.band(BandKind::Detail, 5);
    det.field(QStringLiteral("ilja"), QRectF(0, 0, 22, 5)).firstLineOnly(0, true);
    det.field(QStringLiteral("grcd_name"), QRectF(23, 0, 50, 5));
    det.field(QStringLiteral("code_name"), QRectF(74, 0, 60, 5));
    det.field(QStringLiteral("standard"), QRectF(135, 0, 25, 5));
    det.field(QStringLiteral("m3"), QRectF(161, 0, 20, 5), QStringLiteral("#,##0.00"));
    det.field(QStringLiteral("danga"), QRectF(182, 0, 25, 5), QStringLiteral("#,##0"));
    det.field(QStringLiteral("kum"), QRectF(208, 0, 30, 5), QStringLiteral("#,##0"));
    det.field(QStringLiteral("hap"), QRectF(239, 0, 35, 5), QStringLiteral("#,##0"));
    ReportGroup& g = d.group(QStringLiteral("ilja"), 0, 6);
    g.footer.text(QStringLiteral("일 계"), QRectF(23, 0, 50, 5));
    g.footer.sum(QStringLiteral("m3"), QRectF(161, 0, 20, 5), QStringLiteral("#,##0.00"));
    g.footer.sum(QStringLiteral("hap"), QRectF(239, 0, 35, 5), QStringLiteral("#,##0"));
    ReportBand& sum = d.band(BandKind::Summary, 6);
    sum.sum(QStringLiteral("m3"), QRectF(161, 0, 20, 5), QStringLiteral("#,##0.00"), SumReset::Never).figure =
        QStringLiteral("m3");
    sum.sum(QStringLiteral("hap"), QRectF(239, 0, 35, 5), QStringLiteral("#,##0"), SumReset::Never).figure =
        QStringLiteral("hap");
    d.addStandardPageFooter();
    return d;
}

const QStringList Columns = {"ilja", "grcd_name", "code_name", "standard", "m3", "danga", "kum", "hap"};

// About 300 sales a day over 300 customers and 5,000 sites.
ReportTable generated(int rows)
{
    ReportTable t(Columns);
    QVariantList v(Columns.size());
    QDate day(2015, 1, 1);
    for (int i = 0; i < rows; ++i) {
        if (i > 0 && i % 300 == 0)
            day = day.addDays(1);
        const double m3 = 6 + (i % 7) * 0.5, danga = 61000 + (i % 5) * 1000;
        v[0] = day.toString(Qt::ISODate);
        v[1] = QStringLiteral("(주)대한건설%1").arg(i % 300);
        v[2] = QStringLiteral("서울 강남구 아파트 신축공사 %1공구").arg(i * 7919 % 5000);
        v[3] = QStringLiteral("25-240-15");
        v[4] = m3;
        v[5] = danga;
        v[6] = m3 * danga;
        v[7] = std::round(m3 * danga * 1.1);
        t.append(v);
    }
    return t;
}

// One size in this process: prints a RESULT line for the parent.
int runOne(int rows, const QString& database)
{
    ReportJob job;
    job.def = salesList();
    job.labels.set(QStringLiteral("namel"), QStringLiteral("대성레미콘"));
    Took scan{}, data{};
    if (!database.isEmpty()) {
        DbSettings s;
        s.database = database;
        Db::open(s);
        session().loadCompany();
        scan = timed([&] { Sql::scalar(QStringLiteral("select count(*) + sum(hap) from r_mast")); });
        data = timed([&] {
            job.table = ReportTable::query(QStringLiteral("select ilja, grcd_name, code_name, standard, m3, danga, kum, "
                                                          "hap from r_mast order by ilja, seq"));
        });
        rows = job.table.size();
    } else {
        data = timed([&] { job.table = generated(rows); });
    }
    const double dataPeak = peakMb();
    ReportDocument doc;
    const Took layout = timed([&] { doc = layoutReport(job); });
    job = ReportJob(); // the document keeps its own copy of the rows
    QTemporaryDir dir;
    const Took pdf = timed([&] { ReportPaint::pdf(doc, dir.filePath(QStringLiteral("r.pdf"))); });
    const double pdfPeak = peakMb();
    const qint64 pdfBytes = QFile(dir.filePath(QStringLiteral("r.pdf"))).size();
    QFile::remove(dir.filePath(QStringLiteral("r.pdf")));
    const Took csv = timed([&] { ReportExport::write(doc, QStringLiteral("csv"), dir.filePath(QStringLiteral("r.csv"))); });
    QFile::remove(dir.filePath(QStringLiteral("r.csv")));
    const Took xlsx = timed([&] { ReportExport::xlsx(doc, dir.filePath(QStringLiteral("r.xlsx"))); });
    const Took last = timed([&] { doc.page(doc.pageCount() - 1); });
    std::printf("RESULT %d %d %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.1f %.1f %.1f %.1f %.5f\n",
                rows, doc.pageCount(), scan.wall, scan.cpu, data.wall, data.cpu, layout.wall, layout.cpu, pdf.wall,
                pdf.cpu, csv.wall, csv.cpu, xlsx.wall, xlsx.cpu, dataPeak, pdfPeak, peakMb(), pdfBytes / 1048576.0,
                last.wall);
    return 0;
}

QString secs(double wall, double cpu)
{
    const int places = wall < 1 ? 3 : 1;
    return QStringLiteral("%1 s (cpu %2)").arg(wall, 0, 'f', places).arg(cpu, 0, 'f', places);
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
    p.addOption({"rows", "A size to run (repeatable).", "N"});
    p.addOption({"database", "A generated office (a copy of your own): report every sales row.", "PATH"});
    p.addOption({"one", "Run one size in this process.", "N"});
    p.process(app);
    if (p.isSet("one"))
        return runOne(p.value("one").toInt(), p.value("database"));

    QList<int> sizes;
    for (const QString& s : p.values("rows"))
        sizes << s.toInt();
    if (sizes.isEmpty())
        sizes = {125000, 250000, 500000, 1000000};
    if (p.isSet("database"))
        sizes = {0};
    say(QStringLiteral("sales list, landscape A4, 31 lines a page, day groups with sums; each size in its own process"));
    for (const int rows : sizes) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{"--one", QString::number(rows)};
        if (p.isSet("database"))
            args << "--database" << p.value("database");
        child.start(QCoreApplication::applicationFilePath(), args);
        child.waitForFinished(-1);
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const int at = int(out.indexOf(QLatin1String("RESULT ")));
        if (child.exitCode() != 0 || at < 0) {
            say(QStringLiteral("%1 rows: failed\n%2").arg(rows).arg(out));
            return 1;
        }
        const QStringList f = out.mid(at + 7).trimmed().split(QLatin1Char(' '));
        auto d = [&](int i) { return f.at(i).toDouble(); };
        const int n = f.at(0).toInt();
        say(QStringLiteral("%1 rows, %2 pages").arg(QLocale(QLocale::English).toString(n)).arg(f.at(1)));
        if (p.isSet("database")) {
            say(QStringLiteral("  full scan of r_mast:   %1").arg(secs(d(2), d(3))));
            say(QStringLiteral("  rows read into table:  %1").arg(secs(d(4), d(5))));
        } else {
            say(QStringLiteral("  rows made:             %1").arg(secs(d(4), d(5))));
        }
        say(QStringLiteral("  layout (page count):   %1").arg(secs(d(6), d(7))));
        say(QStringLiteral("  pdf:                   %1, %2 µs cpu a row, %3 MB")
                .arg(secs(d(8), d(9)))
                .arg(d(9) * 1e6 / qMax(1, n), 0, 'f', 1)
                .arg(d(17), 0, 'f', 0));
        say(QStringLiteral("  csv:                   %1").arg(secs(d(10), d(11))));
        say(QStringLiteral("  xlsx:                  %1").arg(secs(d(12), d(13))));
        say(QStringLiteral("  last page alone:       %1 ms").arg(d(18) * 1e3, 0, 'f', 1));
        say(QStringLiteral("  peak memory (VmHWM):   %1 MB with the rows, %2 MB after the pdf, %3 MB at the end")
                .arg(d(14), 0, 'f', 0)
                .arg(d(15), 0, 'f', 0)
                .arg(d(16), 0, 'f', 0));
    }
    return 0;
}
