#pragma once
// A small file system of its own (tmpfs) that fills up quickly: what a full
// disk does to a write. Mounting needs root; isValid() is false elsewhere and
// the test skips.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class SmallDisk {
public:
    explicit SmallDisk(const QString& size)
    {
        QProcess mount;
        mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                              QStringLiteral("size=") + size, QStringLiteral("tmpfs"), dir_.path()});
        mount.waitForFinished();
        mounted_ = mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {dir_.path()});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool isValid() const { return mounted_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
