#pragma once
// Backup and restore with Firebird's own backup (the services API of the
// client library). The backup is a consistent snapshot taken while others keep
// working; the live database file is never copied. The backup data travels
// through the service connection, so the file is written on this machine for
// an embedded database and for a server alike.
#include "data/Db.h"

#include <QDate>
#include <QString>

namespace Backup {

// "20240102.fbk": the file a backup of that day is written to.
QString fileNameFor(const QDate& day);

// Writes a backup of the database to the file. An existing file is replaced
// only when the backup succeeded (a temporary and a rename); on failure
// nothing is left behind.
// Throws DbError with the reason.
void toFile(const DbSettings& database, const QString& file);

// Writes today's backup (fileNameFor) into the folder, replacing a backup of
// the same day. The folder must exist and be writable; only the default
// backup folder is created when missing. Returns the file written.
QString toFolder(const DbSettings& database, const QString& folder, const QDate& day = QDate::currentDate());

struct RestoreResult {
    QString database;  // where the restored database is now
    bool replaced = false; // it took the place of the database that was there
    // On a server, a database that was there is never touched: the restore
    // goes to a new name beside it and this names the one left as it was.
    QString untouched;
};

// Restores a backup file into a database at the target location, never
// harming a database that is there. The restore is made in a new file (a
// temporary beside the location, or on a server a new name), checked (it is
// a database of this program of a version it can use, upgraded when older,
// and every table is read through), and only then put in place: locally by
// one rename, which needs replace when a database is there, that it is one
// of this program's and that no program has it open. A truncated or foreign
// backup, a failed check, a full disk or an interrupted run leave the old
// database exactly as it was and nothing half-made behind. gbak runs as a
// child that ends with this program. Throws DbError.
RestoreResult restore(const QString& file, const DbSettings& target, bool replace = false);

} // namespace Backup
