#include "data/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <ctime>
#include <unistd.h>

namespace {

// What an interrupt removes: fixed slots of plain characters, so that the
// signal handler reads them without allocating. A slot is in use while its
// flag is set; the text is written before the flag.
constexpr int kSlots = 16;
constexpr int kPathMax = 4096;
char g_paths[kSlots][kPathMax];
volatile sig_atomic_t g_pathUsed[kSlots];
volatile pid_t g_children[kSlots];
volatile sig_atomic_t g_interrupted = 0;

void registerPath(const QByteArray& path)
{
    if (path.size() >= kPathMax)
        return;
    for (int i = 0; i < kSlots; ++i) {
        if (!g_pathUsed[i]) {
            std::memcpy(g_paths[i], path.constData(), size_t(path.size()) + 1);
            g_pathUsed[i] = 1;
            return;
        }
    }
}

void unregisterPath(const QByteArray& path)
{
    for (int i = 0; i < kSlots; ++i)
        if (g_pathUsed[i] && path == g_paths[i])
            g_pathUsed[i] = 0;
}

void signalChildren()
{
    // Children are asked to end, not killed: gbak and the engine end their
    // work in the database's shared memory first (a process killed inside
    // it can leave the other processes of its lock folder waiting forever).
    for (int i = 0; i < kSlots; ++i) {
        const pid_t child = g_children[i];
        if (child > 0)
            kill(child, SIGTERM);
    }
}

// A child still writing could make its file again after it is removed: each
// is waited for (and killed only when it stays long past its engine's
// shutdown). Only where this process's own engine holds nothing the child
// could wait for.
void waitChildren()
{
    for (int i = 0; i < kSlots; ++i) {
        const pid_t child = g_children[i];
        if (child <= 0)
            continue;
        for (int waited = 0;; waited += 50) {
            int status = 0;
            const pid_t r = waitpid(child, &status, WNOHANG);
            if (r == child || (r < 0 && errno != EINTR))
                break; // ended (or already collected)
            if (waited == 15000)
                kill(child, SIGKILL);
            const timespec pause{0, 50 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        g_children[i] = 0;
    }
}

void removePaths()
{
    for (int i = 0; i < kSlots; ++i)
        if (g_pathUsed[i])
            unlink(g_paths[i]);
}

void onInterrupt(int sig)
{
    g_interrupted = 1;
    signalChildren();
    removePaths();
    // Once the engine runs in this process it has put its own handler in
    // front of this one: it closes its connections and then calls the
    // program's shutdown callback (which waits for the children, removes
    // the files again and ends the program). Before that, nothing of the
    // engine runs here: the children are waited for and the program ends
    // at once, as the signal asks.
    struct sigaction current {};
    if (sigaction(sig, nullptr, &current) == 0 && current.sa_handler != onInterrupt)
        return;
    waitChildren();
    removePaths();
    signal(sig, SIG_DFL);
    raise(sig);
}

std::atomic<unsigned> g_counter{0};

// ".<name>.varer-<pid>-<n>.tmp" beside the target.
const QRegularExpression& tempPattern()
{
    static const QRegularExpression re(QStringLiteral("^\\.(.+)\\.varer-(\\d+)-\\d+\\.tmp$"));
    return re;
}

bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(qMin<qint64>(size, 1 << 20)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        ::close(fd);
    }
}

} // namespace

namespace SafeFile {

QString failure(const QString& path, int err)
{
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(err)));
}

bool isSpecial(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

void makeFolderFor(const QString& target)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (QFileInfo(folder).isDir())
        return;
    // Each missing part in turn, so that a failure names its own reason.
    QStringList missing;
    QString part = folder;
    while (!QFileInfo::exists(part) && part != QDir::rootPath()) {
        missing.prepend(part);
        part = QFileInfo(part).absolutePath();
    }
    for (const QString& p : missing)
        if (::mkdir(QFile::encodeName(p).constData(), 0777) != 0 && errno != EEXIST)
            throw FileError(failure(p, errno));
    if (!QFileInfo(folder).isDir())
        throw FileError(failure(folder, ENOTDIR));
}

void copyInto(const QString& from, const QString& target)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("%1: %2").arg(from, in.errorString()));
    const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileError(failure(target, errno));
    for (;;) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty())
            break;
        if (!writeAll(fd, chunk.constData(), chunk.size())) {
            const int err = errno;
            ::close(fd);
            throw FileError(failure(target, err));
        }
    }
    if (::close(fd) != 0 && errno != EINTR)
        throw FileError(failure(target, errno));
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    if (isSpecial(path)) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            throw FileError(failure(path, errno));
        const bool ok = writeAll(fd, bytes.constData(), bytes.size());
        const int err = errno;
        if (::close(fd) != 0 && ok && errno != EINTR)
            throw FileError(failure(path, errno));
        if (!ok)
            throw FileError(failure(path, err));
        return;
    }
    ReplacingFile file(path);
    const int fd = ::open(QFile::encodeName(file.tempPath()).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          0666);
    if (fd < 0)
        throw FileError(failure(path, errno));
    const bool ok = writeAll(fd, bytes.constData(), bytes.size());
    const int err = errno;
    ::close(fd);
    if (!ok)
        throw FileError(failure(path, err));
    file.commit();
}

void installInterruptCleanup()
{
    struct sigaction sa {};
    sa.sa_handler = onInterrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &sa, nullptr);
    signal(SIGXFSZ, SIG_IGN);
}

void watchChild(pid_t pid)
{
    for (int i = 0; i < kSlots; ++i)
        if (g_children[i] == 0) {
            g_children[i] = pid;
            return;
        }
}

void unwatchChild(pid_t pid)
{
    for (int i = 0; i < kSlots; ++i)
        if (g_children[i] == pid)
            g_children[i] = 0;
}

void cleanupNow()
{
    signalChildren();
    waitChildren();
    removePaths();
}

bool interrupted() { return g_interrupted != 0; }

} // namespace SafeFile

ReplacingFile::ReplacingFile(const QString& target) : target_(QFileInfo(target).absoluteFilePath())
{
    const QFileInfo info(target_);
    if (info.isDir())
        throw FileError(SafeFile::failure(target_, EISDIR));
    if (!QFileInfo(info.absolutePath()).isDir())
        throw FileError(SafeFile::failure(info.absolutePath(), ENOENT));
    temp_ = QDir(info.absolutePath())
                .filePath(QStringLiteral(".%1.varer-%2-%3.tmp").arg(info.fileName()).arg(getpid()).arg(++g_counter));
    registerPath(QFile::encodeName(temp_));
}

ReplacingFile::~ReplacingFile()
{
    if (!committed_)
        ::unlink(QFile::encodeName(temp_).constData());
    unregisterPath(QFile::encodeName(temp_));
}

void ReplacingFile::matchTarget()
{
    struct stat old;
    if (::stat(QFile::encodeName(target_).constData(), &old) != 0 || !S_ISREG(old.st_mode))
        return;
    // The new file takes the place of the old one as it was: its permissions
    // and, where this user may give it, its group (else it keeps ours).
    const QByteArray temp = QFile::encodeName(temp_);
    if (::chown(temp.constData(), uid_t(-1), old.st_gid) != 0) {
    }
    ::chmod(temp.constData(), old.st_mode & 07777);
}

void ReplacingFile::commit()
{
    // An interrupted run never puts anything in place, however far it got.
    if (SafeFile::interrupted())
        throw FileError(QStringLiteral("%1: interrupted, nothing changed").arg(target_));
    const QByteArray temp = QFile::encodeName(temp_);
    const QByteArray target = QFile::encodeName(target_);
    const int fd = ::open(temp.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileError(SafeFile::failure(target_, errno));
    // The data must be on the disk before the name points at it.
    if (fsync(fd) != 0 && errno != EINVAL) {
        const int err = errno;
        ::close(fd);
        throw FileError(SafeFile::failure(target_, err));
    }
    ::close(fd);
    matchTarget();
    if (::rename(temp.constData(), target.constData()) != 0)
        throw FileError(SafeFile::failure(target_, errno));
    committed_ = true;
    syncFolder(QFileInfo(target_).absolutePath());
}

void ReplacingFile::removeStale(const QString& target)
{
    const QFileInfo info(QFileInfo(target).absoluteFilePath());
    const QDir folder(info.absolutePath());
    const QStringList names = folder.entryList({QStringLiteral(".%1.varer-*.tmp").arg(info.fileName())},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const auto m = tempPattern().match(name);
        if (!m.hasMatch() || m.captured(1) != info.fileName())
            continue;
        const pid_t pid = pid_t(m.captured(2).toLongLong());
        if (pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH)
            continue; // still running, or not ours to judge
        ::unlink(QFile::encodeName(folder.filePath(name)).constData());
    }
}
