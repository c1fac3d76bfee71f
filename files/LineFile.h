#pragma once

#include "calc/LineSettings.h"
#include "calc/MainFormView.h"
#include "calc/SectionModel.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <stdexcept>

namespace linotron {

// What a line file keeps of one section: the six texts of its lists and fields as the main
// window shows them (numbers in the window's decimal separator), and whether its controls
// are enabled. Results are not kept: they belong to a run, not to the line.
struct TSectionEntry {
    std::array<QString, sfVoltage + 1> texts{}; // by TSectionField, sfMaterial to sfVoltage
    bool enabled = false;

    bool operator==(const TSectionEntry&) const = default;
};

// The whole line as a file keeps it, with its settings: the norm its total is checked
// against, the method its drops are computed by, while the current-carrying capacity is
// checked the sections' conditions of installation (compared only then, as only then kept),
// and «Сведения о линии».
struct TLine {
    std::array<TSectionEntry, kSectionCount> sections{};
    TLineSettings settings{};

    bool operator==(const TLine&) const = default;
};

// The line of a window at start-up: every text empty, section 1 enabled, the others not.
TLine StartLine();

// A file larger than this is refused unread.
inline constexpr qsizetype kMaxLineFileSize = qsizetype{1024} * 1024;
// The longest text a field or a list's edit box holds (QLineEdit's own limit).
inline constexpr qsizetype kMaxFieldLength = 32767;
// The format's name and the one version this program writes and reads.
inline constexpr const char* kLineFormatName = "linotron-line";
inline constexpr int kLineFormatVersion = 1;

// A file refused: the message says which file and why.
class ELineFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's bytes for a line: pretty-printed UTF-8 JSON. The typed numbers (current,
// length, cos φ) are written with "." as the decimal separator whatever the window uses.
QByteArray WriteLineFile(const TLine& line, char decimalSeparator);

// The line a file's bytes hold, its numbers given the window's decimal separator. Throws
// ELineFileError with the reason (in Russian, without the file's name) when the bytes are
// not a line file this program can show as it was saved.
TLine ParseLineFile(const QByteArray& bytes, char decimalSeparator);

// The first `limit` bytes of the regular file at path. Anything else (a folder, a named
// pipe, a device) is refused unopened, and the file is opened and read so that the thread
// never waits on it: a file of the kernel's (/proc, /sys), or one that holds more than the
// size it states, is refused too. Throws ELineFileError with the reason, without the file's
// name.
QByteArray ReadRegularFile(const QString& path, qsizetype limit);

// Reads and parses the file at path; `bytesRead`, when given, receives the file's bytes.
// Throws ELineFileError naming the file and the reason.
TLine ReadLineFile(const QString& path, char decimalSeparator, QByteArray* bytesRead = nullptr);

} // namespace linotron
