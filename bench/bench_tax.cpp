// The tax invoice side over a large office: the move of a year of sales into
// the tax book, the copy of the invoice links back onto the sales rows
// (미발행이동) for that year, and the tax-book period reports of a month and
// of the year (their data and layout), next to one full scan of the sales book.
//
//   bench_tax --database PATH [--year YYYY]
//
// PATH is a copy of a generated office (varer-cli generate); the benchmark
// writes into it (the tax book of the year is replaced). Every tax-book row
// of the year is marked as covered by an invoice of its month, numbered by
// customer, before the link copy and the reports run.
#include "Bench.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "reports/defs/TaxPeriodReports.h"
#include "reports/engine/ReportLayout.h"
#include "tax/TaxMove.h"
#include "tax/TaxReports.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

using namespace Bench;

int main(int argc, char** argv)
{
    Db::prepareEnvironment();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({"database", "A copy of a generated office (it is written to).", "PATH"});
    p.addOption({"year", "The year moved and reported (default: the last year of the books).", "YYYY"});
    p.process(app);
    if (!p.isSet("database")) {
        std::fprintf(stderr, "bench_tax: --database PATH (a copy of a generated office)\n");
        return 2;
    }
    try {
        DbSettings s;
        s.database = p.value("database");
        Db::open(s);
        session().loadCompany();
        session().SessionLevel = LevelQ;
        const QString year = p.isSet("year") ? p.value("year")
                                             : Sql::scalar(QStringLiteral("select max(yun) from r_mast")).toString();
        const QString from = year + QStringLiteral("-01-01"), to = year + QStringLiteral("-12-31");
        const QString monthFrom = year + QStringLiteral("-06-01"), monthTo = year + QStringLiteral("-06-30");
        const qint64 sales = Sql::scalar(QStringLiteral("select count(*) from r_mast")).toLongLong();
        say(QStringLiteral("office: %1 sales rows; year %2").arg(sales).arg(year));

        const Took scan = timed([] { Sql::scalar(QStringLiteral("select sum(hap) from r_mast")); });
        say(QStringLiteral("full scan of the sales book: %1").arg(scan.text()));

        // The year's tax book starts empty.
        {
            Transaction tx;
            Sql::exec(QStringLiteral("delete from tax_mast where ilja >= ? and ilja <= ?"), {from, to});
            Sql::exec(QStringLiteral("update r_mast set tax_ilja = null, tax_seq = null where ilja >= ? and ilja <= ?"),
                      {from, to});
            tx.commit();
        }
        // The move, a month at a time as the office does it.
        TaxMove move(1);
        Took search, copy, firstMonth;
        int movedRows = 0;
        for (int m = 1; m <= 12; ++m) {
            const QString month = year + QStringLiteral("-") + QString::number(m).rightJustified(2, QLatin1Char('0'));
            QList<RowKey> keys;
            const Took s1 = timed([&] {
                for (const TaxRow& r : move.sourceRows({month + QStringLiteral("-01"), month + QStringLiteral("-31")}))
                    keys << r.key();
            });
            TaxMove::MoveResult moved;
            const Took c1 = timed([&] { moved = move.move(keys); });
            if (m == 1)
                firstMonth = {s1.wall + c1.wall, s1.cpu + c1.cpu};
            search = {search.wall + s1.wall, search.cpu + s1.cpu};
            copy = {copy.wall + c1.wall, copy.cpu + c1.cpu};
            movedRows += moved.moved;
        }
        say(QStringLiteral("tax-move of the year by month: %1 rows; search %2, move %3; the first month %4")
                .arg(movedRows).arg(search.text(), copy.text(), firstMonth.text()));

        // Every row covered by an invoice of its month's last day.
        {
            Transaction tx;
            Sql::exec(QStringLiteral("update tax_mast set tax_ilja = ul || '-28', tax_seq = '01-' || substring(grcd from 3 for 2)"
                                     " where ilja >= ? and ilja <= ?"),
                      {from, to});
            tx.commit();
        }
        TaxReports::LinkCopy links;
        const Took linkCopy = timed([&] { links = TaxReports::copyLinksToSales(from, to); });
        say(QStringLiteral("tax-links of the year: updated %1, passed over %2 in %3")
                .arg(links.updated).arg(links.passedOver).arg(linkCopy.text()));
        const Took again = timed([&] { links = TaxReports::copyLinksToSales(from, to); });
        say(QStringLiteral("tax-links again: updated %1, passed over %2 in %3")
                .arg(links.updated).arg(links.passedOver).arg(again.text()));

        for (const auto& [label, a, b] : {std::tuple{QStringLiteral("month"), monthFrom, monthTo},
                                          std::tuple{QStringLiteral("year"), from, to}}) {
            for (int kind : {5, 6, 10, 11, 12, 14}) {
                int rows = 0, pages = 0;
                ReportJob job;
                const Took data = timed([&] { job = taxPeriodJob(kind, 1, a, b); });
                const Took layout = timed([&] {
                    const ReportDocument doc = layoutReport(job);
                    rows = int(doc.printedRows.size());
                    pages = doc.pageCount();
                });
                say(QStringLiteral("kind %1 over the %2: %3 rows, %4 pages; data %5, layout %6")
                        .arg(kind).arg(label).arg(rows).arg(pages).arg(data.text(), layout.text()));
            }
        }
        Db::close();
        return 0;
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_tax: %s\n", e.message().toUtf8().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_tax: %s\n", e.what());
        return 1;
    }
}
