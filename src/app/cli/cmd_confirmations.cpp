/*
 * Registers confirmations, which writes one PDF letter per row that BalanceList returns for a day,
 * plus an index.csv naming each letter. The session gets the company and the chosen level before
 * the list and the letters are made. Each letter goes from confirmationLetterJob through
 * layoutReport to ReportExport::write. index.csv is written last through SafeFile.
 */
#include "app/cli/Cli.h"
#include "data/SafeFile.h"
#include "data/Session.h"
#include "receivables/BalanceConfirmation.h"
#include "reports/defs/qr_jankum_f.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportLayout.h"

#include <QDir>

// Every balance confirmation letter of a day in one run: one PDF per holder
// on the balance list (customers marked for mail) and index.csv naming each.
VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("confirmations"),
    QStringLiteral("Write the balance confirmation letter of every holder on the balance list of a day."),
    true,
    [](QCommandLineParser& p) {
        p.addOption({"date", "The day of the balances.", "YYYY-MM-DD"});
        p.addOption({"out", "The folder for the letters and index.csv (made when missing).", "DIR"});
        // --level defaults to Q, so the check below always sees a value.
        p.addOption({"level", "Processing class P, Q or R (default Q: every holder).", "P|Q|R", "Q"});
    },
    [](const QCommandLineParser& p) {
        if (!p.isSet("date") || !p.isSet("out"))
            throw CliUsageError(QStringLiteral("confirmations needs --date and --out"));
        const QString day = cliDate(p, "date");
        const QString level = p.value("level");
        if (!QStringList{"P", "Q", "R"}.contains(level))
            throw CliUsageError(QStringLiteral("--level: P, Q or R"));
        session().loadCompany();
        session().SessionLevel = level;
        const QDir dir(p.value("out"));
        // mkpath also succeeds for a folder that already exists, so an existing --out folder is
        // reused.
        if (!QDir().mkpath(dir.path()))
            throw FileError(QStringLiteral("폴더를 만들 수 없습니다: %1").arg(dir.path()));
        QString index = QStringLiteral("grcd,code,grcd_name,code_name,balance,file\n");
        // The two empty strings leave the customer range open; only the day and the level narrow
        // the list.
        const QList<ConfirmationRow> rows = BalanceList(day, QString(), QString(), level);
        // A field is quoted only if it holds a comma or a quote, with quotes doubled: a"b,c
        // becomes "a""b,c".
        const auto csv = [](QString s) {
            if (s.contains(QLatin1Char(',')) || s.contains(QLatin1Char('"')))
                s = QLatin1Char('"') + s.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
            return s;
        };
        for (const ConfirmationRow& r : rows) {
            // The name is built from customer, site and day, e.g. A001-001-2024-03-31.pdf.
            const QString file = QStringLiteral("%1-%2-%3.pdf").arg(r.grcd, r.code, day);
            ReportExport::write(layoutReport(confirmationLetterJob(r, day)), QStringLiteral("pdf"), dir.filePath(file));
            // Only the two names go through csv; the codes, the balance (no decimals) and the file
            // name are written as they are.
            index += QStringList{r.grcd, r.code, csv(r.grcdName), csv(r.codeName), QString::number(r.kum, 'f', 0), file}
                         .join(QLatin1Char(','))
                     + QLatin1Char('\n');
        }
        // index.csv is written after every letter, so a letter that throws stops the run before
        // any index is written.
        SafeFile::writeBytes(dir.filePath(QStringLiteral("index.csv")), index.toUtf8());
        cliOut() << "wrote " << rows.size() << " letters and index.csv to " << dir.path() << "\n";
        return 0;
    }});
