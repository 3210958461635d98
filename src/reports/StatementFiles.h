#pragma once
// Every holder's transaction statement for a period as its own PDF in one
// folder (GRCD-CODE-name.pdf), with index.csv listing each holder's
// carried-in balance, sales, deposits, closing balance, pages and file.
// Offices send these at month end. The holders and their figures come from
// Statement::statementsOfAll (two period reads and the set-based balances).
#include "receivables/Statement.h"

#include <QString>
#include <functional>

namespace StatementFiles {

struct Options {
    QString from, to;
    int variant = 1; // 1 with the receivable carried in, 2 sales only, 3 ledger statement
    int book = 0;    // 0 sales book, 1 tax book
    HolderFilter filter; // customer range and the user's class
    bool onlyActive = false; // only holders with a movement in the period
    QString folder;
};

// The file name of a holder's statement: GRCD-CODE-name.pdf, characters
// that no file name may hold replaced by '_'.
QString fileName(const Statement::Data& d);

// Writes the statements and index.csv (made under a temporary name and
// renamed into place). `progress` is told of each file as it is written.
// Returns the number of statements. Throws ReportError (a bad variant or
// book, a report that cannot be made), FileError (a file that cannot be
// written), DbError, std::invalid_argument (the period).
int write(const Options& o, const std::function<void(int done, const QString& file)>& progress = {});

} // namespace StatementFiles
