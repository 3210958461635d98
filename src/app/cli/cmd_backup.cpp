/*
 * Registers two commands that handle database files without main opening the database first.
 * backup writes a backup of the configured database into a folder. restore loads a backup file
 * into a database at a location given on the command line. Both take the connection settings from
 * the configuration and hand the real work to Backup; the commands only choose the folder or the
 * target and report what Backup returns.
 */
#include "app/cli/Cli.h"
#include "data/Backup.h"
#include "data/Config.h"
#include "data/Db.h"

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("backup"),
    QStringLiteral("Back up the database to DIR/YYYYMMDD.fbk (a backup of the same day is replaced)."),
    false,
    [](QCommandLineParser& p) {
        p.addOption({QStringLiteral("to"), QStringLiteral("Folder of the backup (default: the setting backup_dir)."),
                     QStringLiteral("DIR")});
    },
    [](const QCommandLineParser& p) {
        // --to wins over the setting backup_dir. Without it, the folder is whatever Config::value
        // returns for backup_dir, passed on unchecked.
        const QString folder = p.isSet(QStringLiteral("to")) ? p.value(QStringLiteral("to"))
                                                             : Config::value(QStringLiteral("backup_dir"));
        // Backup::toFolder returns the path of the file it wrote, and that path is what gets
        // reported.
        const QString file = Backup::toFolder(DbSettings::fromConfig(), folder);
        cliOut() << "backup written to " << file << "\n";
        return 0;
    }});

VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("restore"),
    QStringLiteral("Restore a backup file into a database (restore FILE --to LOCATION [--replace]); the old one "
                   "stays until the restored one is checked."),
    false,
    [](QCommandLineParser& p) {
        p.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The backup file (.fbk)."));
        p.addOption({QStringLiteral("to"),
                     QStringLiteral("Location of the new database: a file path or host:path."),
                     QStringLiteral("LOCATION")});
        p.addOption({QStringLiteral("replace"),
                     QStringLiteral("Replace the varer database there once the restored one is checked (on a server: "
                                    "restore beside it under a new name).")});
    },
    [](const QCommandLineParser& p) {
        // Exactly one FILE: none, or two, is a usage error with exit status 2.
        if (p.positionalArguments().size() != 1)
            throw CliUsageError(QStringLiteral("restore needs exactly one backup FILE"));
        // An unset --to and an empty --to="" both give an empty value, so both are refused here.
        if (p.value(QStringLiteral("to")).isEmpty())
            throw CliUsageError(QStringLiteral("restore needs --to LOCATION"));
        // Only the database location is replaced; every other connection setting still comes from
        // the configuration.
        DbSettings target = DbSettings::fromConfig();
        target.database = p.value(QStringLiteral("to"));
        const Backup::RestoreResult r =
            Backup::restore(p.positionalArguments().first(), target, p.isSet(QStringLiteral("replace")));
        cliOut() << "restored " << p.positionalArguments().first() << " to " << r.database
                 << (r.replaced ? " (it replaced the database that was there)" : "") << "\n";
        // A non-empty untouched means Backup restored beside the existing database instead of over
        // it, so the user is told how to switch to the restored one.
        if (!r.untouched.isEmpty())
            cliOut() << "the database at " << r.untouched
                     << " is unchanged: to work on the restored one, set database=" << r.database
                     << " on every station (or have the server's administrator rename the files while nobody is "
                        "connected)\n";
        return 0;
    }});
