/*
 * Registers init, which creates the database at the configured location or, with --adopt, takes
 * over an existing one. main opens no database for it. With --demo, the callback given to
 * Db::create fills the new database and runs the site statistics inside the creation. The printed
 * summary comes from the values that callback stored.
 */
#include "app/cli/Cli.h"
#include "data/Config.h"
#include "data/Db.h"
#include "data/Session.h"
#include "demo/DemoOffice.h"
#include "receivables/SiteStatistics.h"

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("init"),
    QStringLiteral("Create a database at the configured location (--adopt: take over the office's old one)."),
    false,
    [](QCommandLineParser& p) {
        p.addOption({QStringLiteral("replace"),
                     QStringLiteral("Replace a varer database that already exists there (never any other file).")});
        p.addOption({QStringLiteral("demo"),
                     QStringLiteral("Fill it with the demo office (logins 관리자/1234 and admin/1234).")});
        p.addOption({QStringLiteral("adopt"),
                     QStringLiteral("Take over the database there, made before varer kept its version mark: add "
                                    "the tables and columns varer needs, keeping every row.")});
    },
    [](const QCommandLineParser& p) {
        const DbSettings s = DbSettings::fromConfig();
        if (p.isSet(QStringLiteral("adopt"))) {
            // --adopt excludes the other two options; combining them is a usage error with exit
            // status 2.
            if (p.isSet(QStringLiteral("replace")) || p.isSet(QStringLiteral("demo")))
                throw CliUsageError(QStringLiteral("--adopt takes neither --replace nor --demo"));
            Db::adopt(s);
            // The database that Db::adopt worked on is closed before reporting.
            Db::close();
            cliOut() << "adopted " << s.database << "\n";
            return 0;
        }
        DemoSummary demo;
        int holders = 0;
        const bool withDemo = p.isSet(QStringLiteral("demo"));
        // The demo is part of the creation: the database appears with it or not at all.
        // The overall status starts from the statistics of the demo's last day.
        Db::create(s, p.isSet(QStringLiteral("replace")), [&] {
            // Without --demo the callback does nothing and the database is created empty.
            if (!withDemo)
                return;
            demo = DemoOffice::fill();
            // The company is loaded after the demo fill and before SiteStatistics::run, which gets
            // the demo's last day.
            session().loadCompany();
            holders = SiteStatistics::run(demo.lastDay);
        });
        cliOut() << "created " << s.database << "\n";
        // The summary is printed only with --demo; without it, demo and holders keep their
        // defaults.
        if (withDemo)
            cliOut() << "demo office " << demo.firstDay << " .. " << demo.lastDay << ": " << demo.customers
                     << " customers, " << demo.sites << " sites, " << demo.specs << " specs, " << demo.orders
                     << " orders, " << demo.loads << " loads, " << demo.sales << " sales rows, " << demo.deposits
                     << " deposits\n"
                     << "site statistics of " << demo.lastDay << ": " << holders << " holders\n";
        return 0;
    }});
