// The spec reports over a large office: sales by spec and customer class
// over twelve months (the whole report: its grouped query and its layout)
// next to one plain read of those months' rows, and one spec's year table,
// with the full scan of the books beside them.
//
//   bench_specs --database PATH [--to-month YYYY-MM] [--level P|Q|R]
//
// The database must exist (a copy of a generated office); the last month
// defaults to the month of the last sale.
#include "Bench.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/SpecSales.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportRegistry.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QSqlQuery>
#include <cstdio>

using namespace Bench;

int main(int argc, char** argv)
{
    Db::prepareEnvironment();
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({"database", "Database file of a generated office.", "PATH"});
    p.addOption({"to-month", "The last month (default: the month of the last sale).", "YYYY-MM"});
    p.addOption({"level", "Processing class P, Q or R.", "P|Q|R", "Q"});
    p.process(app);
    if (!p.isSet("database") || !QFileInfo::exists(p.value("database"))) {
        std::fprintf(stderr, "bench_specs: give --database with an existing office\n");
        return 2;
    }
    DbSettings s;
    s.database = p.value("database");
    try {
        Db::open(s);
        session().loadCompany();
        session().SessionLevel = p.value("level");
        const qint64 sales = Sql::scalar(QStringLiteral("select count(*) from r_mast")).toLongLong();
        const QString to = p.isSet("to-month") ? p.value("to-month")
                                               : Sql::scalar(QStringLiteral("select max(ul) from r_mast")).toString();
        const QString from = QDate::fromString(to + "-01", "yyyy-MM-dd").addMonths(-11).toString("yyyy-MM");
        say(QStringLiteral("office: %1 sales rows; months %2 .. %3, class %4").arg(sales).arg(from, to, p.value("level")));

        const Took scan = fullScanOfTheBooks();
        // The plain read: the months' rows with the columns kind 3 sums,
        // fetched as they are. For scale also the engine summing one column
        // of them without handing a row out.
        double plainM3 = 0;
        qint64 plainRows = 0;
        const Took plain = best(3, [&] {
            plainM3 = 0;
            plainRows = 0;
            Sql::forEach(QStringLiteral("select standard, kind, kawn_sa, m3, kum, vatkum, hap from r_mast"
                                        " where ul between ? and ?"),
                         {from, to}, [&](const QSqlQuery& q) {
                             plainM3 += q.value(3).toDouble();
                             ++plainRows;
                         });
        });
        const Took summed = best(3, [&] {
            Sql::scalar(QStringLiteral("select sum(m3) from r_mast where ul between ? and ?"), {from, to});
        });
        const RegisteredReport* report = findReport(QStringLiteral("qr_kwan_sa_f"));
        int lines = 0, pages = 0;
        const Took kind3 = best(3, [&] {
            const ReportDocument doc =
                layoutReport(report->build({{"from-month", from}, {"to-month", to}, {"book", "0"}}));
            lines = doc.parts.first().rowCount;
            pages = doc.pageCount();
        });
        const Took query = best(3, [&] { SpecSales::byClass(from, to, {}, {}, 0, p.value("level")); });
        const QString standard =
            Sql::scalar(QStringLiteral("select first 1 standard from r_mast where ul = ? group by standard"
                                       " order by count(*) desc"),
                        {to})
                .toString();
        double yearM3 = 0;
        const Took year = best(3, [&] {
            yearM3 = 0;
            for (const SpecSales::SpecMonth& m : SpecSales::specYear(standard, to.left(4).toInt(), 0, p.value("level")))
                yearM3 += m.tot1;
        });

        say(QStringLiteral("figures: %1 m3 in the months, %2 spec lines on %3 pages; %4 m3 of %5 in %6")
                .arg(plainM3, 0, 'f', 2).arg(lines).arg(pages).arg(yearM3, 0, 'f', 2).arg(standard, to.left(4)));
        say(QStringLiteral("(a) sales by spec and class, twelve months: %1 (best of 3)").arg(kind3.text()));
        say(QStringLiteral("    its grouped query alone:                %1 (best of 3)").arg(query.text()));
        say(QStringLiteral("(b) plain read of those months:            %1 (%2 rows fetched, best of 3)")
                .arg(plain.text()).arg(plainRows));
        say(QStringLiteral("    the engine's sum(m3) of them alone:     %1 (no row fetched, best of 3)").arg(summed.text()));
        say(QStringLiteral("a/b = %1 elapsed, %2 cpu  (target at most 2)")
                .arg(kind3.wall / plain.wall, 0, 'f', 3).arg(kind3.cpu / plain.cpu, 0, 'f', 3));
        say(QStringLiteral("(c) one spec's year table:                 %1 (best of 3)").arg(year.text()));
        say(QStringLiteral("(d) full scan of the books:                %1").arg(scan.text()));
        Db::close();
        return 0;
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_specs: %s\n", e.message().toUtf8().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_specs: %s\n", e.what());
        return 1;
    }
}
