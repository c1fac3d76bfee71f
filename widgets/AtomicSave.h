#pragma once

#include <QByteArray>
#include <QString>

namespace linotron {

// Writes the bytes to path atomically: either the whole new file is in place or the old one
// is left byte for byte as it was. The new file is written beside the old one as
// "NAME~linotron-" and six random letters and digits, flushed to the disk, then put in the
// old one's place; such files that a save killed half-way left behind are removed at the
// next save of the same file. Throws std::runtime_error naming the file and the system's
// reason when the save fails.
void SaveAtomically(const QString& path, const QByteArray& bytes);

// How a box names a file: its full path in the platform's own notation, in «».
QString QuotedFileName(const QString& path);

} // namespace linotron
