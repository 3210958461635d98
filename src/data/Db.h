#pragma once
// The one database connection of the program ("asc"), on an embedded
// database file or on a Firebird server ("host:path").
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

struct DbSettings {
    QString database; // a file path (embedded) or host:path / host/port:path (server)
    QString user;
    QString password;

    // From Config (settings file, environment, command line).
    static DbSettings fromConfig();
    bool isRemote() const;
};

namespace Db {

inline constexpr char ConnectionName[] = "asc";

// Makes embedded Firebird usable by several processes at once (the desktop
// and varer-cli on one file): points FIREBIRD at a private engine root of
// this user whose firebird.conf says ServerMode = SuperClassic, with links to
// the installed engine. Every part is written once, atomically (a temporary
// and a rename), so a process starting at the same moment never reads a
// half-written configuration. Runs before the first Firebird call; leaves
// FIREBIRD alone when the user set it.
void prepareEnvironment();

// Embedded databases: every process that opens one file must keep its lock
// tables in one folder, or two engines would write the file unaware of each
// other. The folder is derived from the file itself, from its group: every
// user who may write the file belongs to it. It is
// /run/lock/varer-firebird/g<gid> (/tmp/varer-firebird/g<gid> on a machine
// without /run/lock), made with the file's group and mode 2770 so that the
// engine's lock files are shared by that group. Nothing depends on the user
// id, TMPDIR or FIREBIRD_LOCK of a process.
QString lockFolderFor(const QString& databaseFile);

// Makes the engine of this process use the lock folder of the file (sets
// FIREBIRD_LOCK). The engine reads its lock folder once, at its first
// embedded database: a later file whose folder differs is refused, since
// other processes would use that file's own folder. Throws DbError, also
// when the folder cannot be made or entered (the message says which group
// the user must belong to). Open, create, backup and restore call it.
void useLockFolderFor(const QString& databaseFile);

// The programs that have the file open, as far as this user may see them:
// "pid 1234 varer-cli (clerk)". This process is left out.
QStringList holders(const QString& file);

// Opens the shared connection and brings the schema up to date. Refuses
// (DbError, the connection closed) a database that is not this program's (no
// version table), a half-made one (no version, version 0, or tables of its
// version missing) and a newer one. Throws DbError naming the location and
// the reason.
void open(const DbSettings& s);
// The same for a file that no other program knows yet: a temporary made
// beside `location` to replace it (a restore), served by the lock folder of
// the location.
void openReplacement(const DbSettings& s, const QString& location);
// Takes over a database made without varer's version mark (the office's own
// tables from before): adds the version mark, the tables and the columns
// varer needs, keeping every row, then leaves it open.
void adopt(const DbSettings& s);
void close();
bool isOpen();
QSqlDatabase connection();
const DbSettings& current();

// Creates a database with the whole schema (dialect 3, UTF8, page size
// 8192); does not leave it open. A local file is made under a temporary name
// beside its location and renamed into place only when complete, so an
// interrupted creation leaves nothing at the location. An existing database
// is refused unless replace is set, and then replaced only when it is one of
// this program's (requireOurs) and, for a local file, nobody has it open.
// `fill`, when given, runs on the new database while it is open and before
// it is put in place (the demo office): it is part of the creation, all of it
// or nothing (a server's database is filled after it is made).
void create(const DbSettings& s, bool replace = false, const std::function<void()>& fill = {});

// Throws DbError unless the location holds a database of this program (it
// carries varer's version table; a half-made one counts). Closes the shared
// connection.
void requireOurs(const DbSettings& s);

// Drops a database on a server that this run made itself (a restore that
// failed its check); false when there is none at the location.
bool dropOnServer(const DbSettings& s);

// True when a local database file exists at the location (always true for a server).
bool exists(const DbSettings& s);

// Holds a local database file for this process alone while it is replaced:
// refuses (DbError naming the file and the programs that have it open) when
// any program has it open, and keeps every other program from opening it
// until released. The engine itself takes a shared lock on every file it
// has open, so this sees every embedded or local-server user of the file.
class SoleUse {
public:
    explicit SoleUse(const QString& file);
    ~SoleUse();
    SoleUse(const SoleUse&) = delete;
    SoleUse& operator=(const SoleUse&) = delete;
private:
    int fd_ = -1;
};

} // namespace Db
