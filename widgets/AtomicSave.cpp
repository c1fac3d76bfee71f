#include "AtomicSave.h"

#include <QDir>
#include <QSaveFile>

#include <stdexcept>

namespace linotron {

QString QuotedFileName(const QString& path) {
    return QStringLiteral("«") + QDir::toNativeSeparators(path) + QStringLiteral("»");
}

void SaveAtomically(const QString& path, const QByteArray& bytes) {
    // The new content goes to a temporary file beside the old one, which replaces it only
    // once all of it is on disk; nothing is written straight into the old file.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    // flush() before commit(): commit() flushes the buffered rest too, but Qt 6.4 then
    // replaces the old file even when that last write failed (a full disk).
    const bool saved = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                       file.flush() && file.commit();
    if (!saved) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw std::runtime_error((QStringLiteral("Файл ") + QuotedFileName(path) +
                                  QStringLiteral(" не сохранён: ") + reason)
                                     .toStdString());
    }
}

} // namespace linotron
