/*
 * Opens, creates and closes the program's single Firebird connection, and prepares the process
 * environment the embedded engine uses. prepareEnvironment points FIREBIRD once per process at a
 * private engine root of links and a firebird.conf. useLockFolderFor binds the process to one
 * group-shared lock folder through FIREBIRD_LOCK. openAs is the common path behind open, adopt,
 * openReplacement and requireOurs: it attaches under ConnectionName, checks or upgrades the schema
 * by mode, and closes again on any failure. create builds a local database in a temporary that
 * replaces the location only after fill, and holders and SoleUse detect other processes using the
 * file.
 */
#include "data/Db.h"
#include "data/Config.h"
#include "data/SafeFile.h"
#include "data/Schema.h"
#include "data/Sql.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <ibase.h>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Settings of the last successful attach. They are set before the schema checks and are not
// cleared by close().
DbSettings g_current;

QString firebirdHome()
{
    // The environment variable wins. Otherwise the first candidate folder with a plugins subfolder
    // is used. An empty result makes prepareEnvironment leave the environment alone.
    const QString env = qEnvironmentVariable("VARER_FIREBIRD_HOME");
    if (!env.isEmpty())
        return env;
    for (const char* p : {"/usr/lib/x86_64-linux-gnu/firebird/3.0", "/usr/lib/aarch64-linux-gnu/firebird/3.0",
                          "/usr/lib/firebird/3.0", "/opt/firebird"}) {
        if (QFileInfo::exists(QString::fromLatin1(p) + "/plugins"))
            return QString::fromLatin1(p);
    }
    return {};
}

QString statusText(const ISC_STATUS* status)
{
    QStringList parts;
    char buf[1024];
    const ISC_STATUS* p = status;
    // fb_interpret advances p through the status vector one message at a time and returns 0 at the
    // end. The messages are joined with spaces.
    while (fb_interpret(buf, sizeof buf, &p))
        parts << QString::fromUtf8(buf);
    return parts.join(QLatin1Char(' '));
}

QString quoted(QString s)
{
    // Makes an SQL string literal with inner single quotes doubled, so it's becomes 'it''s'. It is
    // needed where the statement text cannot take bind values.
    return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

QString effectiveUser(const DbSettings& s)
{
    // An empty user falls back to SYSDBA for attaching, creating and dropping alike.
    return s.user.isEmpty() ? QStringLiteral("SYSDBA") : s.user;
}

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// --- the private engine root ------------------------------------------------

// A folder of this user that nobody else may change (a root whose plugins
// another user could swap would run that user's code).
bool ownPrivateFolder(const QString& path)
{
    // mkdir with mode 0700 either creates the folder or finds an existing one. lstat rather than
    // stat makes a symbolic link at that name fail S_ISDIR. The folder is accepted only if the
    // effective user owns it and neither group nor others can write to it.
    if (::mkdir(native(path).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid()
           && (st.st_mode & 022) == 0;
}

QString privateRoot()
{
    // One fixed name per effective user, so every process of that user shares the root. mkdtemp
    // supplies a fresh folder of the same user when the fixed name cannot be used.
    const QString base = QDir::tempPath() + QStringLiteral("/varer-engine-%1").arg(geteuid());
    if (ownPrivateFolder(base))
        return base;
    // Someone else's folder under that name: a fresh one of our own.
    QByteArray pattern = native(base + QStringLiteral("-XXXXXX"));
    if (mkdtemp(pattern.data()))
        return QFile::decodeName(pattern);
    return {};
}

// Puts `content` at `path` unless it is there already: a temporary and a
// rename, so a reader sees the old file or the whole new one.
bool ensureFile(const QString& path, const QByteArray& content)
{
    QFile existing(path);
    // If the file already has exactly this content, nothing is written, so concurrent processes do
    // not keep replacing it. The pid in the temporary name keeps two processes from writing the
    // same temporary.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return true;
    const QString temp = path + QStringLiteral(".%1.tmp").arg(getpid());
    const int fd = ::open(native(temp).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    ::close(fd);
    // A short write or a failed rename removes the temporary and reports false, leaving any old
    // file in place.
    if (!written || ::rename(native(temp).constData(), native(path).constData()) != 0) {
        ::unlink(native(temp).constData());
        return false;
    }
    return true;
}

// A symbolic link `link` → `target`, made the same way.
bool ensureLink(const QString& link, const QString& target)
{
    // The link is already correct when it resolves to the target's absolute path or its stored
    // text equals target. The stale temporary is unlinked first because symlink fails on an
    // existing name.
    if (QFileInfo(link).symLinkTarget() == QFileInfo(target).absoluteFilePath() || QFile::symLinkTarget(link) == target)
        return true;
    const QString temp = link + QStringLiteral(".%1.tmp").arg(getpid());
    ::unlink(native(temp).constData());
    if (::symlink(native(target).constData(), native(temp).constData()) != 0)
        return false;
    if (::rename(native(temp).constData(), native(link).constData()) != 0) {
        ::unlink(native(temp).constData());
        return false;
    }
    return true;
}

// --- the lock folder of embedded databases ----------------------------------

QString lockRoot()
{
    // The same on every process of the machine: never TMPDIR.
    return QFileInfo(QStringLiteral("/run/lock")).isDir() ? QStringLiteral("/run/lock/varer-firebird")
                                                          : QStringLiteral("/tmp/varer-firebird");
}

QString groupName(gid_t gid)
{
    if (const group* g = getgrgid(gid))
        return QString::fromLocal8Bit(g->gr_name);
    return QString::number(gid);
}

// The group a database file has, or will have when it is made now.
gid_t groupOf(const QString& file)
{
    // For a file that does not exist yet, this is the folder's group when the folder has
    // set-group-ID, and the process's effective group otherwise.
    struct stat st;
    if (::stat(native(file).constData(), &st) == 0)
        return st.st_gid;
    const QString folder = QFileInfo(file).absolutePath();
    if (::stat(native(folder).constData(), &st) == 0 && (st.st_mode & S_ISGID))
        return st.st_gid; // the folder hands its group down
    return getegid();
}

// One folder per group; for example, gid 1000 gives lockRoot()/g1000. Users who share a database
// file through its group therefore share one lock folder.
QString folderFor(gid_t gid) { return lockRoot() + QStringLiteral("/g%1").arg(gid); }

[[noreturn]] void lockFolderError(const QString& folder, gid_t gid, const QString& reason)
{
    throw DbError(QStringLiteral("잠금 폴더 %1을 쓸 수 없습니다 (%2). 한 데이터베이스 파일을 같이 쓰는 사용자는 모두 "
                                 "그 파일의 그룹 %3에 속해야 합니다.")
                      .arg(folder, reason, groupName(gid)));
}

void ensureLockFolder(const QString& folder, gid_t gid)
{
    const QString root = lockRoot();
    // Only the process that creates the root opens it to mode 01777. The sticky bit lets every
    // user add a group folder without being able to remove anyone else's.
    if (::mkdir(native(root).constData(), 0700) == 0)
        ::chmod(native(root).constData(), 01777); // every user makes the folder of his groups in it
    struct stat st;
    if (::lstat(native(root).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        lockFolderError(folder, gid, QStringLiteral("%1 is not a folder").arg(root));

    // A new group folder is handed to gid and then set to 02770. If chown fails, the empty folder
    // is removed so no folder with the wrong group stays behind.
    if (::mkdir(native(folder).constData(), 0700) == 0) {
        if (::chown(native(folder).constData(), uid_t(-1), gid) != 0) {
            const int err = errno;
            ::rmdir(native(folder).constData());
            lockFolderError(folder, gid, QString::fromLocal8Bit(strerror(err)));
        }
        // Set-group-ID: the engine's lock files take the group too.
        ::chmod(native(folder).constData(), 02770);
    } else if (errno != EEXIST) {
        lockFolderError(folder, gid, QString::fromLocal8Bit(strerror(errno)));
    }
    if (::lstat(native(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        lockFolderError(folder, gid, QStringLiteral("not a folder"));
    // An existing folder is accepted only with the expected group and no world write. Its owner
    // restores mode 02770, and this user finally needs read, write and search access to it.
    if (st.st_gid != gid || (st.st_mode & 002))
        lockFolderError(folder, gid, QStringLiteral("made by another user with the wrong group or mode"));
    if (st.st_uid == geteuid() && (st.st_mode & 07777) != 02770)
        ::chmod(native(folder).constData(), 02770);
    if (::access(native(folder).constData(), R_OK | W_OK | X_OK) != 0)
        lockFolderError(folder, gid, QString::fromLocal8Bit(strerror(errno)));
}

// Once this is set, a database that needs a different folder is refused rather than switched to,
// because FIREBIRD_LOCK has already been exported for this process.
QString g_boundLockFolder; // the folder the engine of this process uses

// The message of a failed attachment, with the programs that hold the file
// when the engine speaks of locks, access or another engine.
DbError openFailure(const DbSettings& s, const QString& engineText)
{
    // Holders are appended only for local files, and only when the engine text mentions lock,
    // permission or incompatible. If no holder is found, the engine's message stays as it is.
    DbError e = DbError::fromEngine(engineText, QStringLiteral("데이터베이스를 열 수 없습니다: %1").arg(s.database));
    const QString lower = engineText.toLower();
    if (!s.isRemote()
        && (lower.contains(QLatin1String("lock")) || lower.contains(QLatin1String("permission"))
            || lower.contains(QLatin1String("incompatible")))) {
        const QStringList who = Db::holders(s.database);
        if (!who.isEmpty())
            return DbError(e.message() + QStringLiteral("\n사용 중인 프로그램: ") + who.join(QStringLiteral(", ")));
    }
    return e;
}

// Inspect only checks the mark. Normal requires a usable schema before upgrading it. Adopt and
// Install upgrade first. Every mode except Inspect checks usability again afterwards.
enum class Mode { Normal, Adopt, Install, Inspect };

// `lockPlace`: the location whose lock folder serves the file (a temporary
// made beside its location is served by the location's folder).
void openAs(const DbSettings& s, Mode mode, const QString& lockPlace = QString())
{
    Db::prepareEnvironment();
    // Any previous connection is closed first so that ConnectionName can be added again.
    Db::close();
    if (s.database.isEmpty())
        throw DbError(QStringLiteral("데이터베이스 위치가 지정되지 않았습니다."));
    if (!s.isRemote()) {
        if (!QFileInfo::exists(s.database))
            throw DbError(QStringLiteral("데이터베이스를 열 수 없습니다: %1\n파일이 없습니다.").arg(s.database));
        // lockPlace, when given, chooses the lock folder, so a temporary made beside a location
        // uses the location's folder.
        Db::useLockFolderFor(lockPlace.isEmpty() ? s.database : lockPlace);
    }
    QString reason;
    {
        // The scope ends this QSqlDatabase handle before close() removes the connection, so
        // removeDatabase does not find the handle still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QLatin1String(Db::ConnectionName));
        db.setDatabaseName(s.database);
        db.setUserName(effectiveUser(s));
        db.setPassword(s.password);
        if (!db.open()) {
            const QSqlError e = db.lastError();
            // The engine's own text is preferred because openFailure and its callers search it for
            // particular words.
            reason = e.databaseText().trimmed();
            if (reason.isEmpty())
                reason = e.text();
        }
    }
    if (!reason.isNull()) {
        Db::close();
        throw openFailure(s, reason);
    }
    // g_current is recorded before the schema checks, which run over this connection.
    g_current = s;
    try {
        const QString where = QStringLiteral("데이터베이스를 열 수 없습니다: %1").arg(s.database);
        switch (mode) {
        case Mode::Inspect:
            if (!Schema::isMarked())
                throw DbError(QStringLiteral("%1: varer의 데이터베이스가 아닙니다.").arg(s.database));
            return;
        case Mode::Normal:
            Schema::requireUsable(where);
            Schema::ensureCurrent();
            break;
        case Mode::Adopt:
        case Mode::Install:
            Schema::ensureCurrent();
            break;
        }
        Schema::requireUsable(where);
    } catch (...) {
        Db::close();
        throw;
    }
}

// CREATE DATABASE through the client library (QSqlQuery cannot).
void createFile(const DbSettings& s, const QString& location)
{
    // The whole statement is literal text, so location, user and password all go through quoted().
    // execute_immediate with null handles creates and attaches the file in dialect 3, and the
    // handle is detached at once; callers reattach with openAs.
    QString sql = QStringLiteral("CREATE DATABASE %1 USER %2").arg(quoted(location), quoted(effectiveUser(s)));
    if (!s.password.isEmpty())
        sql += QStringLiteral(" PASSWORD %1").arg(quoted(s.password));
    sql += QStringLiteral(" PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8");
    const QByteArray stmt = sql.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, stmt.constData(), 3, nullptr))
        throw DbError::fromEngine(statusText(status),
                                  QStringLiteral("데이터베이스를 만들 수 없습니다: %1").arg(s.database));
    isc_detach_database(status, &db);
}

} // namespace

// Drops a database on a server; false when there is none to attach.
bool Db::dropOnServer(const DbSettings& s)
{
    ISC_STATUS_ARRAY st{};
    isc_db_handle h = 0;
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    const QByteArray u = effectiveUser(s).toUtf8(), p = s.password.toUtf8();
    dpb.append(char(isc_dpb_user_name)).append(char(u.size())).append(u);
    dpb.append(char(isc_dpb_password)).append(char(p.size())).append(p);
    const QByteArray path = s.database.toUtf8();
    // Any attach failure returns false. Only a drop that fails after a successful attach throws.
    if (isc_attach_database(st, 0, path.constData(), &h, short(dpb.size()), dpb.constData()))
        return false;
    if (isc_drop_database(st, &h))
        throw DbError::fromEngine(statusText(st), QStringLiteral("%1를 지울 수 없습니다").arg(s.database));
    return true;
}

DbSettings DbSettings::fromConfig()
{
    DbSettings s;
    s.database = Config::value("database");
    s.user = Config::value("user");
    s.password = Config::value("password");
    return s;
}

bool DbSettings::isRemote() const
{
    // "host:path" or "host/port:path"; a single drive letter is not a host.
    const int colon = int(database.indexOf(QLatin1Char(':')));
    // Examples: server:/data/x.fdb has its colon at index 6 and is remote. C:\x.fdb has its colon
    // at index 1 and is local. A path starting with / is always local, and a path without a colon
    // gives -1 and is local.
    return colon > 1 && !database.startsWith(QLatin1Char('/'));
}

namespace Db {

void prepareEnvironment()
{
    // Runs at most once per process, even when an earlier call gave up. A FIREBIRD variable that
    // is already set is respected.
    static bool done = false;
    if (done)
        return;
    done = true;
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return;
    const QString home = firebirdHome();
    if (home.isEmpty())
        return;
    const QString root = privateRoot();
    if (root.isEmpty())
        return;
    bool ok = true;
    // Parts missing from the installed home are skipped rather than counted as failures. FIREBIRD
    // is exported only when every link and the config file succeeded.
    for (const char* name : {"plugins", "intl", "firebird.msg", "plugins.conf", "lib", "UDF"}) {
        const QString target = home + "/" + QLatin1String(name);
        if (QFileInfo::exists(target))
            ok = ensureLink(root + "/" + QLatin1String(name), target) && ok;
    }
    ok = ensureFile(root + "/firebird.conf", "# written by varer: embedded databases shared by several processes\n"
                                             "ServerMode = SuperClassic\n")
         && ok;
    if (ok)
        qputenv("FIREBIRD", native(root));
}

// Only computes the folder name; nothing is created.
QString lockFolderFor(const QString& databaseFile) { return folderFor(groupOf(databaseFile)); }

void useLockFolderFor(const QString& databaseFile)
{
    const gid_t gid = groupOf(databaseFile);
    const QString folder = folderFor(gid);
    // Binding the same folder again does nothing. A different folder, after one is bound, throws.
    if (g_boundLockFolder == folder)
        return;
    if (!g_boundLockFolder.isEmpty())
        throw DbError(QStringLiteral("%1: 이 실행은 이미 잠금 폴더 %2의 데이터베이스를 열었으므로, 그룹이 다른 이 파일(잠금 "
                                     "폴더 %3)은 따로 실행해서 여십시오.")
                          .arg(databaseFile, g_boundLockFolder, folder));
    ensureLockFolder(folder, gid);
    qputenv("FIREBIRD_LOCK", native(folder));
    g_boundLockFolder = folder;
}

QStringList holders(const QString& file)
{
    struct stat target;
    if (::stat(native(file).constData(), &target) != 0)
        return {};
    QStringList out;
    const QDir proc(QStringLiteral("/proc"));
    const QString self = QString::number(getpid());
    // Each numeric /proc entry except this process is checked by comparing the device and inode of
    // its open descriptors, so any path or hard link to the file counts. Processes whose fd folder
    // cannot be read are skipped, so an empty list does not prove the file is free.
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Non-numeric entries such as self give 0 from toLongLong and are skipped.
        if (pid == self || pid.toLongLong() <= 0)
            continue;
        const QByteArray fds = native(proc.filePath(pid + QStringLiteral("/fd")));
        bool holds = false;
        if (DIR* dir = ::opendir(fds.constData())) {
            while (const dirent* e = ::readdir(dir)) {
                struct stat st;
                if (e->d_name[0] != '.' && ::stat((fds + '/' + e->d_name).constData(), &st) == 0
                    && st.st_dev == target.st_dev && st.st_ino == target.st_ino) {
                    holds = true;
                    break;
                }
            }
            ::closedir(dir);
        }
        if (!holds)
            continue;
        QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
        QString name = comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
        struct stat owner;
        QString user;
        if (::stat(native(proc.filePath(pid)).constData(), &owner) == 0) {
            const passwd* pw = getpwuid(owner.st_uid);
            user = pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(owner.st_uid);
        }
        out << QStringLiteral("pid %1 %2 (%3)").arg(pid, name, user);
    }
    return out;
}

bool exists(const DbSettings& s)
{
    // A remote database cannot be checked from here, so it counts as existing.
    return s.isRemote() || QFileInfo::exists(s.database);
}

void requireOurs(const DbSettings& s)
{
    // Attaches only to check the mark and then closes; it throws for a file that is not this
    // program's database.
    openAs(s, Mode::Inspect);
    close();
}

void create(const DbSettings& s, bool replace, const std::function<void()>& fill)
{
    prepareEnvironment();
    close();
    if (s.database.isEmpty())
        throw DbError(QStringLiteral("데이터베이스 위치가 지정되지 않았습니다."));
    const QString refused = QStringLiteral("%1: 이미 있는 데이터베이스입니다.").arg(s.database);
    if (s.isRemote()) {
        // With replace on a server, a missing database (engine text "no such file" or an open
        // error) is not an error. Any other failure of requireOurs, a foreign database included,
        // stops before anything is dropped.
        if (replace) {
            // Only a database of ours is dropped; anything else at that name stays.
            bool there = true;
            try {
                requireOurs(s);
            } catch (const DbError& e) {
                const QString lower = e.engineText().toLower();
                if (!lower.contains(QLatin1String("no such file")) && !lower.contains(QLatin1String("error while trying to open")))
                    throw;
                there = false;
            }
            if (there)
                dropOnServer(s);
        }
        createFile(s, s.database);
        openAs(s, Mode::Install);
        if (fill)
            fill();
        close();
        return;
    }

    // An existing local file is refused without replace and must be this program's database with
    // replace. The new database is made in ReplacingFile's temporary, filled and closed, and is
    // committed over the location only after that. SoleUse holds an exclusive flock on the old
    // file throughout.
    const bool existed = QFileInfo::exists(s.database);
    if (existed && !replace)
        throw DbError(refused);
    if (existed)
        requireOurs(s); // never any other file
    try {
        SafeFile::makeFolderFor(s.database);
        ReplacingFile::removeStale(s.database);
        ReplacingFile file(s.database);
        std::optional<SoleUse> sole;
        if (existed)
            sole.emplace(s.database);
        // The lock folder is bound by the location, not the temporary, so the temporary already
        // uses the folder the final file will use.
        useLockFolderFor(s.database);
        DbSettings temp = s;
        temp.database = file.tempPath();
        createFile(s, file.tempPath());
        openAs(temp, Mode::Install, s.database);
        if (fill)
            fill();
        // The connection is closed before commit so the temporary is not open when it takes the
        // location's place.
        close();
        file.commit();
    } catch (const FileError& e) {
        close();
        throw DbError(QStringLiteral("데이터베이스를 만들 수 없습니다: %1").arg(e.message()));
    } catch (...) {
        close();
        throw;
    }
}

void open(const DbSettings& s) { openAs(s, Mode::Normal); }

void openReplacement(const DbSettings& s, const QString& location) { openAs(s, Mode::Normal, location); }

void adopt(const DbSettings& s) { openAs(s, Mode::Adopt); }

void close()
{
    // Does nothing when no connection of that name exists. The inner scope releases the handle
    // before removeDatabase.
    if (QSqlDatabase::contains(QLatin1String(ConnectionName))) {
        {
            QSqlDatabase db = QSqlDatabase::database(QLatin1String(ConnectionName), false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(ConnectionName));
    }
}

bool isOpen()
{
    return QSqlDatabase::contains(QLatin1String(ConnectionName))
        && QSqlDatabase::database(QLatin1String(ConnectionName), false).isOpen();
}

QSqlDatabase connection()
{
    // Passing false means the connection is looked up but never opened here; a closed connection
    // throws.
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(ConnectionName), false);
    if (!db.isOpen())
        throw DbError(QStringLiteral("데이터베이스에 연결되어 있지 않습니다."));
    return db;
}

const DbSettings& current() { return g_current; }

SoleUse::SoleUse(const QString& file)
{
    // Opens the file read-only and takes a non-blocking exclusive flock. If the lock fails, the
    // descriptor is closed and the holders found are named. The lock lasts until the destructor
    // closes fd_.
    fd_ = ::open(native(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw DbError(SafeFile::failure(file, errno));
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
        const QStringList who = holders(file);
        throw DbError(QStringLiteral("%1: 다른 프로그램이 이 데이터베이스를 쓰고 있어 바꿀 수 없습니다 (%2). 모두 끝낸 뒤 "
                                     "다시 하십시오.")
                          .arg(file, who.isEmpty() ? QStringLiteral("다른 사용자의 프로그램") : who.join(QStringLiteral(", "))));
    }
}

SoleUse::~SoleUse()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace Db
