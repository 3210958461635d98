#pragma once
// Files that are either wholly there or not at all. A new file (a report, a
// backup, a restored or newly made database) is written under a temporary
// name beside its target and put in place with one rename once it is
// complete: a reader, a full disk, an interrupted run or a crash never sees
// a part of it, and a failure leaves the old file exactly as it was.
//
// The temporaries of the run, and the child processes working on them, are
// also cleaned up when the program is interrupted (SIGINT, SIGTERM, SIGHUP)
// once installInterruptCleanup() has run.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <sys/types.h>

// A file that cannot be written; the message names the file and the
// system's reason ("No space left on device").
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }
private:
    QString message_;
};

namespace SafeFile {

// "<path>: <the system's text for errno err>".
QString failure(const QString& path, int err);

// True when the path names something other than a regular file or a
// missing one (a device such as /dev/full, a pipe): such a target is
// written in place, every write checked, and never replaced.
bool isSpecial(const QString& path);

// Writes the bytes to the path as a whole (temporary and rename), or into a
// special target in place. Throws FileError.
void writeBytes(const QString& path, const QByteArray& bytes);

// Copies a finished file into a special target (a device, a pipe), every
// write checked. Throws FileError.
void copyInto(const QString& from, const QString& target);

// Makes the folder of a target when missing. Throws FileError.
void makeFolderFor(const QString& target);

// Installs the handlers of SIGINT, SIGTERM and SIGHUP that remove the
// temporaries of the run and ask the registered child processes to end
// (SIGTERM) before the program ends as the signal asks. Once the database
// engine runs in the process, the engine takes these signals first, closes
// its connections and calls the shutdown callbacks: the program must then
// end from a callback (fb_shutdown_callback) after calling cleanupNow().
// SIGXFSZ is ignored, so that a file grown past the size limit fails with
// its error instead of ending the program.
void installInterruptCleanup();

// Registers a child process that is asked to end (SIGTERM) when the program
// is interrupted; unregister it once it has finished.
void watchChild(pid_t pid);
void unwatchChild(pid_t pid);

// Asks the watched children to end and waits for them, then removes what the
// run registered (for a program that ends by other means).
void cleanupNow();

// True once SIGINT, SIGTERM or SIGHUP arrived: long loops stop, and no
// ReplacingFile is committed any more. (The engine's own shutdown can fail
// while it is busy and leave the program running.)
bool interrupted();

} // namespace SafeFile

// A file made under a temporary name in the folder of its target (so that
// the rename is atomic and never crosses a file system). The temporary is
// not created: the writer creates it (a report writer, gbak, the database
// engine). Destroying the object without commit() removes the temporary.
class ReplacingFile {
public:
    // Throws FileError when the target is a folder or its folder is missing.
    explicit ReplacingFile(const QString& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    const QString& target() const { return target_; }
    const QString& tempPath() const { return temp_; }

    // Gives the temporary, once it exists, the permissions and group of the
    // file it will replace (where this user may give that group).
    void matchTarget();

    // Flushes the temporary to the disk, gives it the permissions and group
    // of the file it replaces (when it replaces one) and renames it over the
    // target. Throws FileError; the target is then untouched.
    void commit();

    // Leftovers of runs that were killed before they could remove their
    // temporaries (the process that made one has ended): removed.
    static void removeStale(const QString& target);

private:
    QString target_;
    QString temp_;
    bool committed_ = false;
};
