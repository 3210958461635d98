// Transaction statements over a large office: (a) the ledger statement over
// the whole history of the busiest receivable holder (the data, then laid
// out), (b) every holder's statement of one month without writing (the two
// period reads, the set-based balances and the merge), (c) the same month
// written as PDF files with index.csv, next to one full scan of the books.
//
//   bench_statements [--database PATH] [--years N] [--customers C] [--sites S]
//                    [--seed K] [--month YYYY-MM]
//
// A database that does not exist yet is generated first (see Bench.h). The
// month defaults to the last month with sales.
#include "Bench.h"
#include "receivables/Statement.h"
#include "reports/StatementFiles.h"
#include "reports/defs/StatementPrint.h"
#include "reports/engine/ReportLayout.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QGuiApplication>

using namespace Bench;

int main(int argc, char** argv)
{
    Db::prepareEnvironment();
    QGuiApplication app(argc, argv); // the PDF writer lays out text
    QCommandLineParser p;
    p.addHelpOption();
    addOfficeOptions(p, 10, 1000, 5000);
    p.addOption({"month", "The month of the statements run (default: the last month with sales).", "YYYY-MM"});
    p.process(app);

    QTemporaryDir scratch;
    try {
        openOffice(p, scratch);
        const qint64 sales = Sql::scalar(QStringLiteral("select count(*) from r_mast")).toLongLong();
        const qint64 deposits = Sql::scalar(QStringLiteral("select count(*) from r_ipkum")).toLongLong();
        const QString month = p.isSet("month") ? p.value("month")
                                               : Sql::scalar(QStringLiteral("select max(ilja) from r_mast")).toString().left(7);
        const QDate first = QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        const QString from = first.toString(Qt::ISODate);
        const QString to = first.addMonths(1).addDays(-1).toString(Qt::ISODate);
        say(QStringLiteral("office: %1 sales rows, %2 deposit rows; month %3").arg(sales).arg(deposits).arg(month));

        const Took scan = fullScanOfTheBooks();
        say(QStringLiteral("one full scan of the books: %1").arg(scan.text()));

        // (a) the busiest holder's ledger statement over the whole history.
        const Rows busiest = Sql::select(QStringLiteral("select grcd, code, count(*) as n from r_mast where misu <> 'G'"
                                                        " group by grcd, code order by 3 desc rows 1"));
        StatementPrint::Options o;
        o.request.grcd = busiest.text(0, "grcd");
        o.request.code = busiest.text(0, "code");
        o.request.level = LevelQ;
        o.siteColumn = true;
        Statement::Data d;
        const Took data = best(3, [&] { d = Statement::build(o.request); });
        int pages = 0;
        const Took laid = timed([&] { pages = layoutReport(StatementPrint::ledgerJob(d, o)).pageCount(); });
        say(QStringLiteral("(a) ledger statement of %1-%2 over its whole history: %3 lines, closing %4;"
                           " data %5, laid out (%6 pages) %7")
                .arg(o.request.grcd, o.request.code).arg(d.lines.size()).arg(d.closing, 0, 'f', 0)
                .arg(data.text()).arg(pages).arg(laid.text()));

        // (b) every holder's statement of the month, not written.
        int holders = 0;
        const Took all = best(3, [&] {
            holders = Statement::statementsOfAll(from, to, 0, {}, false, [](const Statement::Data&) {});
        });
        say(QStringLiteral("(b) statements of %1 holders for %2 (no files): %3 = %4 x the full scan")
                .arg(holders).arg(month).arg(all.text()).arg(all.wall / scan.wall, 0, 'f', 2));

        // (c) the same written as PDF files with the index.
        StatementFiles::Options files;
        files.from = from;
        files.to = to;
        files.folder = scratch.filePath(QStringLiteral("statements"));
        int written = 0;
        const Took pdf = timed([&] { written = StatementFiles::write(files); });
        say(QStringLiteral("(c) %1 statements written as PDF with index.csv: %2").arg(written).arg(pdf.text()));
    } catch (const DbError& e) {
        say(QStringLiteral("database error: ") + e.message());
        return 1;
    } catch (const std::exception& e) {
        say(QStringLiteral("error: ") + QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}
