#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;

namespace linotron {

// Writes the bytes to path atomically: either the whole new file is in place or the old one
// is left byte for byte as it was. The new file is written beside the old one as
// "NAME~linotron-" and six random letters and digits, flushed to the disk, then put in the
// old one's place; such files that a save killed half-way left behind are removed at the
// next save of the same file, never one that a live save (another instance's) is writing.
// Only a regular file is replaced: a folder, a named pipe or a device is refused. Throws
// std::runtime_error naming the file and the system's reason when the save fails.
void SaveAtomically(const QString& path, const QByteArray& bytes);

// What a save's bytes pass through on their way into its new file: nothing unless set, so
// that they go straight into the file. A test sets a device of its own in between, one that
// fails as a full disk does where no full disk can be had; the file stays the save's own, and
// so do the flush, the sync and the replacement that follow the write.
using TSaveDevice = std::function<std::unique_ptr<QIODevice>(QIODevice& file)>;

// Sets what the saves that follow write through, empty for the file itself; returns what was
// set before.
TSaveDevice SetSaveDevice(TSaveDevice device);

// Why a path that exists is no file to read or replace: a named pipe, a device or a socket.
QString NotARegularFileReason();

// How a box names a file: its full path in the platform's own notation, in «».
QString QuotedFileName(const QString& path);

} // namespace linotron
