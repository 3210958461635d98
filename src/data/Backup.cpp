#include "data/Backup.h"
#include "data/Config.h"
#include "data/SafeFile.h"
#include "data/Schema.h"
#include "data/Sql.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ibase.h>

#include <csignal>
#include <pthread.h>
#include <optional>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

QString statusText(const ISC_STATUS* status)
{
    QStringList parts;
    char buf[1024];
    const ISC_STATUS* p = status;
    while (fb_interpret(buf, sizeof buf, &p))
        parts << QString::fromUtf8(buf);
    return parts.join(QLatin1Char(' '));
}

void appendShort(QByteArray& b, int v)
{
    b.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
}

void appendLong(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}

// A parameter with a two-byte length, as the start of a service action takes it.
void appendString(QByteArray& b, char tag, const QByteArray& value)
{
    b.append(tag);
    appendShort(b, int(value.size()));
    b.append(value);
}

int readInt(const char*& p, int bytes)
{
    const int v = int(isc_vax_integer(p, short(bytes)));
    p += bytes;
    return v;
}

// The service manager that serves a database location and the database's
// name as that service manager sees it.
struct Where {
    QByteArray service;
    QByteArray database;
};

Where whereOf(const DbSettings& s)
{
    if (s.isRemote()) {
        const int colon = int(s.database.indexOf(QLatin1Char(':')));
        return {s.database.left(colon).toUtf8() + ":service_mgr", s.database.mid(colon + 1).toUtf8()};
    }
    return {"service_mgr", QFile::encodeName(QFileInfo(s.database).absoluteFilePath())};
}

// One attachment to a service manager running one action.
class Service {
public:
    explicit Service(const DbSettings& s)
    {
        // The embedded service manager must share the program's engine
        // settings and the database's lock folder.
        Db::prepareEnvironment();
        if (!s.isRemote())
            Db::useLockFolderFor(s.database);
        const Where w = whereOf(s);
        QByteArray spb;
        spb.append(char(isc_spb_version)).append(char(isc_spb_current_version));
        const QByteArray user = (s.user.isEmpty() ? QStringLiteral("SYSDBA") : s.user).toUtf8();
        spb.append(char(isc_spb_user_name)).append(char(user.size())).append(user);
        if (!s.password.isEmpty()) {
            const QByteArray pw = s.password.toUtf8();
            spb.append(char(isc_spb_password)).append(char(pw.size())).append(pw);
        }
        ISC_STATUS_ARRAY st{};
        if (isc_service_attach(st, 0, w.service.constData(), &handle_, static_cast<unsigned short>(spb.size()),
                               spb.constData()))
            throw DbError::fromEngine(statusText(st), s.database);
    }

    ~Service()
    {
        if (handle_) {
            ISC_STATUS_ARRAY st{};
            isc_service_detach(st, &handle_);
        }
    }

    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    void start(const QByteArray& spb)
    {
        ISC_STATUS_ARRAY st{};
        if (isc_service_start(st, &handle_, nullptr, static_cast<unsigned short>(spb.size()), spb.constData()))
            throw DbError::fromEngine(statusText(st));
    }

    // Copies what the running action writes to its standard output into out
    // until the action ends. A failure of the action arrives as the error of
    // a query.
    void follow(QIODevice& out)
    {
        const char items[] = {char(isc_info_svc_to_eof)};
        QByteArray poll; // wait at most a second for each answer
        poll.append(char(isc_info_svc_timeout));
        appendShort(poll, 4);
        appendLong(poll, 1);
        poll.append(char(isc_info_end));

        QByteArray result(32000, '\0');
        for (;;) {
            ISC_STATUS_ARRAY st{};
            if (isc_service_query(st, &handle_, nullptr, static_cast<unsigned short>(poll.size()), poll.constData(),
                                  sizeof items, items, static_cast<unsigned short>(result.size()), result.data()))
                throw DbError::fromEngine(statusText(st));

            bool more = false;
            const char* p = result.constData();
            const char* const end = p + result.size();
            while (p < end && *p != isc_info_end) {
                const char tag = *p++;
                switch (tag) {
                case isc_info_svc_to_eof: {
                    const int len = readInt(p, 2);
                    if (len > 0) {
                        more = true;
                        if (out.write(p, len) != len)
                            throw FileError(out.errorString());
                    }
                    p += len;
                    break;
                }
                case isc_info_truncated:
                case isc_info_svc_timeout:
                case isc_info_data_not_ready:
                    more = true;
                    break;
                default:
                    throw DbError(QStringLiteral("unexpected answer %1 from the service manager").arg(int(tag)));
                }
            }
            if (!more)
                return;
        }
    }

private:
    isc_svc_handle handle_ = 0;
};

QString gbakProgram()
{
    QString p = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    if (p.isEmpty())
        p = QStandardPaths::findExecutable(QStringLiteral("gbak"), {QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0/bin"),
                                                                  QStringLiteral("/opt/firebird/bin")});
    return p;
}

} // namespace

namespace Backup {

QString fileNameFor(const QDate& day)
{
    return day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".fbk");
}

namespace {

// Streams the backup into a file this run made, checking every write.
void backupInto(const DbSettings& database, const QString& path, const QString& shownAs)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DbError(QStringLiteral("%1: 백업 파일을 만들 수 없습니다. %2").arg(shownAs, out.errorString()));
    Service service(database);
    QByteArray spb;
    spb.append(char(isc_action_svc_backup));
    appendString(spb, isc_spb_dbname, whereOf(database).database);
    appendString(spb, isc_spb_bkp_file, "stdout");
    service.start(spb);
    try {
        service.follow(out);
    } catch (const FileError& e) {
        throw DbError(QStringLiteral("%1: 백업 파일을 쓸 수 없습니다. %2").arg(shownAs, e.message()));
    }
    if (!out.flush() || out.error() != QFileDevice::NoError)
        throw DbError(QStringLiteral("%1: 백업 파일을 쓸 수 없습니다. %2").arg(shownAs, out.errorString()));
    if (out.pos() == 0)
        throw DbError(QStringLiteral("%1: 백업 자료가 비어 있습니다.").arg(shownAs));
    out.close();
}

} // namespace

void toFile(const DbSettings& database, const QString& file)
{
    if (database.database.isEmpty())
        throw DbError(QStringLiteral("데이터베이스 위치가 지정되지 않았습니다."));
    if (!Db::exists(database))
        throw DbError(QStringLiteral("%1: 데이터베이스 파일이 없습니다.").arg(database.database));
    try {
        if (SafeFile::isSpecial(file)) {
            QTemporaryDir scratch;
            const QString temp = scratch.filePath(QStringLiteral("backup.fbk"));
            backupInto(database, temp, file);
            SafeFile::copyInto(temp, file);
            return;
        }
        ReplacingFile out(file);
        backupInto(database, out.tempPath(), file);
        out.commit();
    } catch (const FileError& e) {
        throw DbError(QStringLiteral("백업 파일을 쓸 수 없습니다: %1").arg(e.message()));
    }
}

QString toFolder(const DbSettings& database, const QString& folder, const QDate& day)
{
    if (folder.isEmpty())
        throw DbError(QStringLiteral("백업 폴더가 지정되지 않았습니다."));
    if (!QFileInfo(folder).isDir()) {
        if (QDir::cleanPath(folder) != QDir::cleanPath(Config::defaultBackupDir()) || !QDir().mkpath(folder))
            throw DbError(QStringLiteral("%1: 백업 폴더가 없습니다.").arg(folder));
    }
    const QString file = QDir(folder).filePath(fileNameFor(day));
    toFile(database, file);
    return file;
}

namespace {

// Runs gbak to restore `file` into the new database `into` (which must not
// exist). gbak ends with this program: it dies when varer does, and an
// interrupt kills it first.
void runGbak(const QString& gbak, const QString& file, const DbSettings& as, const QString& into)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment(); // FIREBIRD and FIREBIRD_LOCK included
    env.insert(QStringLiteral("ISC_USER"), as.user.isEmpty() ? QStringLiteral("SYSDBA") : as.user);
    if (!as.password.isEmpty())
        env.insert(QStringLiteral("ISC_PASSWORD"), as.password); // not on the command line
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    const pid_t parent = getpid();
    p.setChildProcessModifier([parent] {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        prctl(PR_SET_PDEATHSIG, SIGTERM); // gbak's engine closes the database before it ends
        if (getppid() != parent)
            _exit(127); // varer ended before the restore began
    });
    // An interrupt between the start and the watch would leave a gbak that
    // nobody waits for: it is held until gbak is watched.
    sigset_t interrupts, before;
    sigemptyset(&interrupts);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&interrupts, sig);
    pthread_sigmask(SIG_BLOCK, &interrupts, &before);
    p.start(gbak, {QStringLiteral("-create_database"), QFileInfo(file).absoluteFilePath(), into});
    const bool started = p.waitForStarted();
    const pid_t child = started ? pid_t(p.processId()) : 0;
    if (started)
        SafeFile::watchChild(child);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (!started)
        throw DbError(QStringLiteral("%1: %2").arg(gbak, p.errorString()));
    p.closeWriteChannel(); // a truncated file makes gbak ask for the next volume: answer with end of input
    // An interrupt has asked gbak to end; one that stays past its engine's
    // shutdown is asked again, and at last killed (by then it is past the
    // attachment, the only moment a killed engine could hold up others).
    int waited = 0;
    while (p.state() != QProcess::NotRunning && !p.waitForFinished(200)) {
        if (!SafeFile::interrupted())
            continue;
        waited += 200;
        if (waited % 2000 == 0)
            p.terminate();
        if (waited >= 15000)
            p.kill();
        if (waited >= 20000)
            break; // collected by the interrupt's cleanup
    }
    SafeFile::unwatchChild(child);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QString reason = QString::fromLocal8Bit(p.readAll()).simplified();
        if (reason.isEmpty())
            reason = QStringLiteral("gbak: exit status %1").arg(p.exitCode());
        throw DbError(QStringLiteral("복원하지 못했습니다: %1").arg(reason));
    }
}

// Opens the restored database the way the programs will, brings an older
// schema up to date, and reads every table through.
void check(const DbSettings& restored, const QString& location)
{
    try {
        if (restored.isRemote())
            Db::open(restored);
        else
            Db::openReplacement(restored, location);
        for (const QString& table : Schema::tableNames())
            Sql::scalar(QStringLiteral("select count(*) from %1").arg(table));
        Db::close();
    } catch (const DbError& e) {
        Db::close();
        QString reason = e.message();
        reason.replace(restored.database, location);
        throw DbError(QStringLiteral("복원한 데이터베이스가 검사를 통과하지 못했습니다: %1").arg(reason));
    }
}

// On a server: does a database answer at the location?
bool onServer(const DbSettings& s)
{
    try {
        Db::requireOurs(s);
        return true;
    } catch (const DbError& e) {
        const QString lower = e.engineText().toLower();
        if (lower.contains(QLatin1String("no such file")) || lower.contains(QLatin1String("error while trying to open")))
            return false;
        if (e.engineText().isEmpty())
            return true; // there, but not ours: the caller's check says so
        throw;
    }
}

// "host:/data/zididir.fdb" -> "host:/data/zididir-restored-20240102-153000.fdb"
QString restoredName(const QString& location)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const int slash = int(location.lastIndexOf(QLatin1Char('/')));
    const int dot = int(location.lastIndexOf(QLatin1Char('.')));
    if (dot > slash && dot > location.indexOf(QLatin1Char(':')))
        return location.left(dot) + QStringLiteral("-restored-") + stamp + location.mid(dot);
    return location + QStringLiteral("-restored-") + stamp;
}

RestoreResult restoreOnServer(const QString& gbak, const QString& file, const DbSettings& target, bool replace)
{
    const bool there = onServer(target);
    if (there && !replace)
        throw DbError(QStringLiteral("%1: 이미 있는 데이터베이스입니다.").arg(target.database));
    if (there)
        Db::requireOurs(target);
    DbSettings into = target;
    if (there)
        into.database = restoredName(target.database);
    try {
        runGbak(gbak, file, into, into.database);
        check(into, into.database);
    } catch (...) {
        try {
            Db::dropOnServer(into); // what this run made, and only that
        } catch (const DbError&) {
        }
        throw;
    }
    return {into.database, false, there ? target.database : QString()};
}

} // namespace

RestoreResult restore(const QString& file, const DbSettings& target, bool replace)
{
    // The restore runs in Firebird's own gbak as a client of the target: the
    // embedded service manager of Firebird 3.0 can crash its process on exit
    // after a restore, so it is kept out of ours.
    if (target.database.isEmpty())
        throw DbError(QStringLiteral("복원할 데이터베이스 위치가 지정되지 않았습니다."));
    if (!QFileInfo(file).isFile())
        throw DbError(QStringLiteral("%1: 백업 파일이 없습니다.").arg(file));
    const QString gbak = gbakProgram();
    if (gbak.isEmpty())
        throw DbError(QStringLiteral("gbak 프로그램을 찾을 수 없습니다 (firebird3.0-utils 패키지)."));
    Db::prepareEnvironment(); // gbak inherits the program's engine settings
    Db::close();
    if (target.isRemote())
        return restoreOnServer(gbak, file, target, replace);

    const QString location = QFileInfo(target.database).absoluteFilePath();
    const bool existed = QFileInfo::exists(location);
    if (existed && !replace)
        throw DbError(QStringLiteral("%1: 이미 있는 데이터베이스입니다.").arg(target.database));
    if (existed)
        Db::requireOurs(target); // never any other file
    try {
        SafeFile::makeFolderFor(location);
        ReplacingFile::removeStale(location);
        ReplacingFile out(location);
        std::optional<Db::SoleUse> sole;
        if (existed)
            sole.emplace(location); // nobody works on it while it is replaced
        Db::useLockFolderFor(location);
        runGbak(gbak, file, target, out.tempPath());
        DbSettings restored = target;
        restored.database = out.tempPath();
        check(restored, target.database);
        out.commit();
    } catch (const FileError& e) {
        throw DbError(QStringLiteral("복원하지 못했습니다: %1").arg(e.message()));
    } catch (const DbError& e) {
        throw DbError(existed ? e.message() + QStringLiteral("\n%1는 그대로입니다.").arg(target.database) : e.message());
    }
    return {target.database, existed, QString()};
}

} // namespace Backup
