#pragma once

// Folders where a save must fail: a small tmpfs mounted by the test (root only), which can be
// filled up or mounted again read-only, and a folder without write permission (for anyone
// else; root writes into any folder whatever its permissions).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <unistd.h>

namespace linotron::testing {

inline bool RunningAsRoot() {
    return geteuid() == 0;
}

// A command's exit status; its output goes to the test's log when it fails.
inline int RunCommand(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return -1;
    if (process.exitCode() != 0)
        qWarning("%s %s: %s", qPrintable(program), qPrintable(arguments.join(' ')),
                 process.readAll().constData());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// A small tmpfs mounted over a folder, unmounted when it goes.
class TSmallFileSystem {
public:
    TSmallFileSystem() = default;
    TSmallFileSystem(const TSmallFileSystem&) = delete;
    TSmallFileSystem& operator=(const TSmallFileSystem&) = delete;
    ~TSmallFileSystem() {
        if (mounted_)
            RunCommand("umount", {folder_});
    }

    bool Mount(const QString& folder, const QString& size) {
        folder_ = folder;
        mounted_ = QDir().mkpath(folder) &&
                   RunCommand("mount", {"-t", "tmpfs", "-o", "size=" + size, "tmpfs", folder}) == 0;
        return mounted_;
    }
    bool MakeReadOnly() { return RunCommand("mount", {"-o", "remount,ro", folder_}) == 0; }

private:
    QString folder_;
    bool mounted_ = false;
};

// A folder that refuses new files: for root the small file system (mounted over it before)
// mounted again read-only, for anyone else the folder without its write permission.
inline bool MakeReadOnly(TSmallFileSystem& small, const QString& folder) {
    return RunningAsRoot() ? small.MakeReadOnly()
                           : QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
}

inline void MakeWritable(const QString& folder) {
    if (!RunningAsRoot())
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace linotron::testing
