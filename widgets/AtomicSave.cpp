#include "AtomicSave.h"

#include "CoreText.h"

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
// named exactly as its temporary files are. Anything else stays, whatever its name.
void RemoveLeftovers(const QFileInfo& target) {
    const QRegularExpression leftover(
        QStringLiteral("^") + QRegularExpression::escape(target.fileName() + kTemporaryMark) +
        QStringLiteral("[A-Za-z0-9]{%1}$").arg(kRandomLength));
    const QDir folder = target.absoluteDir();
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden))
        if (!entry.isSymLink() && entry.isFile() && leftover.match(entry.fileName()).hasMatch())
            QFile::remove(entry.filePath());
}

// A new temporary file beside the target, named as RemoveLeftovers knows it.
int CreateTemporary(const QString& target, int mode, QString& temporary) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + QLatin1String(kTemporaryMark);
        for (int i = 0; i < kRandomLength; ++i)
            temporary += QLatin1Char(
                kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        const int descriptor = CreateNew(temporary, mode);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// Writes the whole of the bytes into the new file and onto the disk, then closes it.
QString WriteAndClose(int descriptor, const QByteArray& bytes) {
    QFile file;
    if (!file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        QString reason = file.errorString();
#ifdef Q_OS_WIN
        _close(descriptor);
#else
        ::close(descriptor);
#endif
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
    const QString target = FinalPath(path);
    const QFileInfo targetInfo(target);
    RemoveLeftovers(targetInfo);
    // Nobody else may read the new file before it has the old one's permissions.
    QString temporary;
    const int descriptor = CreateTemporary(target, targetInfo.exists() ? 0600 : 0666, temporary);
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
