#include "files/AtomicSave.h"

#include "widgets/CoreText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace linotron {

namespace {

// What a temporary file's name adds to the name of the file it is to replace, before six
// random letters and digits: "линия.linotron~linotron-a1B2c3". A save killed half-way leaves
// it behind; the next save of the same file recognises it by this name and removes it.
constexpr const char* kTemporaryMark = "~linotron-";
constexpr int kRandomLength = 6;

TSaveDevice& SaveDevice() {
    static TSaveDevice device;
    return device;
}

[[noreturn]] void Fail(const QString& path, const QString& reason) {
    throw std::runtime_error(
        (QStringLiteral("Файл ") + QuotedFileName(path) + QStringLiteral(" не сохранён: ") + reason)
            .toStdString());
}

// The system's own words for a C library error, as Qt gives them for its files.
QString ErrnoReason(int error) {
#ifdef Q_OS_WIN
    return QString::fromStdString(std::generic_category().message(error));
#else
    return qt_error_string(error);
#endif
}

#ifdef Q_OS_WIN
const wchar_t* NativePath(const QString& nativePath) {
    return reinterpret_cast<const wchar_t*>(nativePath.utf16());
}
#endif

// Creates the file, which must not exist yet (never a link's target), for writing; -1 with
// errno set when it cannot. `mode` is what Unix gives it before the umask.
int CreateNew(const QString& path, int mode) {
#ifdef Q_OS_WIN
    Q_UNUSED(mode);
    int descriptor = -1;
    const QString native = QDir::toNativeSeparators(path);
    const errno_t error = _wsopen_s(&descriptor, NativePath(native),
                                    _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                    _SH_DENYNO, _S_IREAD | _S_IWRITE);
    if (error != 0)
        errno = error;
    return error == 0 ? descriptor : -1;
#else
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                  mode); // NOLINT(*-vararg)
#endif
}

void CloseDescriptor(int descriptor) {
#ifdef Q_OS_WIN
    _close(descriptor);
#else
    ::close(descriptor);
#endif
}

#ifdef Q_OS_WIN
// Windows removes no file while it is open, and a save keeps its temporary file open while it
// writes it: no other save can take it for a leftover meanwhile.
class TClaim {
public:
    bool Take(int /*descriptor*/, const QString& /*path*/) { return true; }
};

void RemoveUnclaimed(const QString& path) {
    QFile::remove(path);
}
#else
// Whether the regular file open as `descriptor` is still the one at path.
bool StillNamed(int descriptor, const QString& path) {
    struct stat named {};
    struct stat open {};
    return ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           ::fstat(descriptor, &open) == 0 && S_ISREG(named.st_mode) &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// A live save's claim on its temporary file: an exclusive lock on it, held from just after
// the file is made until it has replaced the old one, so that a save of the same file in
// another instance of the program does not take it for a leftover. The system drops the lock
// when the process ends, however it ends: a killed save's file is free to go.
class TClaim {
public:
    TClaim() = default;
    ~TClaim() {
        if (held_ >= 0)
            ::close(held_);
    }
    TClaim(const TClaim&) = delete;
    TClaim& operator=(const TClaim&) = delete;

    // Claims the file just made at path, open as `descriptor`. False when another save took
    // it for a leftover and removed it before the lock was had: the file is to be made anew.
    // On a file system without locks the save goes on unclaimed.
    bool Take(int descriptor, const QString& path) {
        while (::flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {
        }
        if (!StillNamed(descriptor, path))
            return false;
        // The lock lasts while this copy of the descriptor is open, after the file is closed.
        held_ = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
        return true;
    }

private:
    int held_ = -1;
};

// Removes a leftover that no live save claims: one whose lock is had at once. The lock is held
// while the file goes, so that a save that has just made it cannot claim it meanwhile (it
// finds it gone, and makes another).
void RemoveUnclaimed(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int descriptor =
        ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); // NOLINT
    if (descriptor < 0)
        return;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && StillNamed(descriptor, path))
        ::unlink(name.constData());
    ::close(descriptor);
}
#endif

bool SyncToDisk(int descriptor) {
#ifdef Q_OS_WIN
    return _commit(descriptor) == 0;
#else
    return ::fsync(descriptor) == 0;
#endif
}

// Puts `from` in the place of `to` in one step, replacing it: whoever opens `to` finds the
// old file or the new one, never a part of either. Empty, or the system's reason.
QString Replace(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    const QString source = QDir::toNativeSeparators(from);
    const QString target = QDir::toNativeSeparators(to);
    if (MoveFileExW(NativePath(source), NativePath(target),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    return qt_error_string(static_cast<int>(GetLastError()));
#else
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return {};
    return ErrnoReason(errno);
#endif
}

// The file a save writes: a symbolic link's target, so that the link stays a link.
QString FinalPath(const QString& path) {
    QFileInfo info(path);
    int depth = 128; // a loop of links ends here, and the path is used as it was given
    while (--depth > 0 && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return depth > 0 ? info.filePath() : path;
}

// Removes what saves of this file that were killed half-way left beside it: regular files
// named exactly as its temporary files are, that no live save claims. Anything else stays,
// whatever its name.
void RemoveLeftovers(const QFileInfo& target) {
    const QRegularExpression leftover(
        QStringLiteral("^") + QRegularExpression::escape(target.fileName() + kTemporaryMark) +
        QStringLiteral("[A-Za-z0-9]{%1}$").arg(kRandomLength));
    const QDir folder = target.absoluteDir();
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden))
        if (!entry.isSymLink() && entry.isFile() && leftover.match(entry.fileName()).hasMatch())
            RemoveUnclaimed(entry.filePath());
}

// A new temporary file beside the target, named as RemoveLeftovers knows it, and claimed.
int CreateTemporary(const QString& target, int mode, QString& temporary, TClaim& claim) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + QLatin1String(kTemporaryMark);
        for (int i = 0; i < kRandomLength; ++i)
            temporary += QLatin1Char(
                kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        const int descriptor = CreateNew(temporary, mode);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0 || claim.Take(descriptor, temporary))
            return descriptor;
        CloseDescriptor(descriptor);
    }
    errno = EEXIST;
    return -1;
}

// Writes the whole of the bytes into the new file and onto the disk, then closes it.
QString WriteAndClose(int descriptor, const QByteArray& bytes) {
    QFile file;
    if (!file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        QString reason = file.errorString();
        CloseDescriptor(descriptor);
        return reason;
    }
    // Each step is checked before the next: a write that failed on a full disk must never
    // be taken for a whole file.
    const std::unique_ptr<QIODevice> through = SaveDevice() ? SaveDevice()(file) : nullptr;
    QIODevice& out = through ? *through : file;
    if (out.write(bytes) != bytes.size())
        return out.errorString();
    if (!file.flush())
        return file.errorString();
    if (!SyncToDisk(descriptor))
        return ErrnoReason(errno);
    file.close();
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

} // namespace

TSaveDevice SetSaveDevice(TSaveDevice device) {
    return std::exchange(SaveDevice(), std::move(device));
}

QString NotARegularFileReason() {
    return QStringLiteral("это не обычный файл (именованный канал, устройство или сокет)");
}

QString QuotedFileName(const QString& path) {
    return QStringLiteral("«") + MessageQuote(QDir::toNativeSeparators(path)) + QStringLiteral("»");
}

void SaveAtomically(const QString& path, const QByteArray& bytes) {
    // The new content goes to a temporary file beside the old one, which replaces it only
    // once all of it is on disk; nothing is written straight into the old file. The checks
    // and their texts are QSaveFile's, which Qt's translations put into the user's language.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isWritable())
        Fail(path, QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable")
                       .arg(MessageQuote(path)));
    if (existing.isDir())
        Fail(path, QCoreApplication::translate("QSaveFile", "Filename refers to a directory"));
    // A named pipe or a device (/dev/null) would be replaced by a regular file.
    if (existing.exists() && !existing.isFile())
        Fail(path, NotARegularFileReason());
    const QString target = FinalPath(path);
    const QFileInfo targetInfo(target);
    RemoveLeftovers(targetInfo);
    // Nobody else may read the new file before it has the old one's permissions.
    QString temporary;
    TClaim claim;
    const int descriptor =
        CreateTemporary(target, targetInfo.exists() ? 0600 : 0666, temporary, claim);
    if (descriptor < 0)
        Fail(path, ErrnoReason(errno));
    QString reason = WriteAndClose(descriptor, bytes);
    if (reason.isEmpty() && targetInfo.exists())
        QFile::setPermissions(temporary, QFile::permissions(target));
    if (reason.isEmpty())
        reason = Replace(temporary, target);
    if (!reason.isEmpty()) {
        QFile::remove(temporary);
        Fail(path, reason);
    }
}

} // namespace linotron
