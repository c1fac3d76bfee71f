// The line file reader over any bytes, under both decimal separators: the bytes either open
// as a line the window can show (section 1 enabled, the enabled sections one after the other
// from the top, nothing typed into a locked section, no text longer than a field holds) or
// are refused with a message; a line that opens, written again and reopened, is the same
// line, written again the same bytes; and the file, not the separator, decides the line:
// read under the other separator it is the same line with the other separator in its
// numbers. A protection check it holds has a device's values in range.
#include "calc/ProtectionReading.h"
#include "files/LineFile.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace {

using linotron::fuzz::Check;
using linotron::fuzz::Fail;
using namespace linotron;

std::optional<TLine> Open(const QByteArray& bytes, char separator) {
    try {
        return ParseLineFile(bytes, separator);
    } catch (const ELineFileError& e) {
        Check(std::strlen(e.what()) > 0, "a refusal without a reason");
        return std::nullopt;
    }
}

void CheckShowable(const TLine& line) {
    Check(line.sections[0].enabled, "section 1 locked");
    for (int s = 0; s < kSectionCount; ++s) {
        const TSectionEntry& entry = line.sections.at(s);
        Check(!entry.enabled || s == 0 || line.sections.at(s - 1).enabled,
              "an enabled section below a locked one");
        for (const QString& text : entry.texts) {
            Check(text.size() <= kMaxFieldLength, "a text longer than a field holds");
            Check(entry.enabled || text.isEmpty(), "a locked section typed into");
        }
    }
}

// A protection check in force holds what «Защита линии» takes.
void CheckProtection(const TProtectionCheck& protection) {
    if (!protection.on)
        return;
    const TProtectionSettings& device = protection.device;
    Check(ProtectionValueAccepted(pfRatedCurrent, device.ratedCurrent) &&
              ProtectionValueAccepted(pfTripCurrent, device.tripCurrent),
          "a device with In or Ia out of range");
    Check(!device.externalImpedance ||
              ProtectionValueAccepted(pfExternalImpedance, *device.externalImpedance),
          "a Zвнеш out of range");
    Check(!device.letThrough || ProtectionValueAccepted(pfLetThrough, *device.letThrough),
          "an I²t out of range");
}

// The line with ',' and '.' exchanged in its typed numbers.
TLine Exchanged(TLine line) {
    for (TSectionEntry& entry : line.sections)
        for (int field : {sfCurrent, sfLength, sfCosPhi})
            for (QChar& c : entry.texts.at(field))
                c = c == u',' ? u'.' : c == u'.' ? u',' : c;
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<TLine> russian = Open(bytes, ',');
    const std::optional<TLine> english = Open(bytes, '.');
    Check(russian.has_value() == english.has_value(), "opens under one separator only");
    if (!russian)
        return 0;
    Check(*english == Exchanged(*russian), "the separator changes more than the numbers");
    for (const auto& [line, separator] : {std::pair{*russian, ','}, std::pair{*english, '.'}}) {
        CheckShowable(line);
        CheckProtection(line.settings.protection);
        const QByteArray written = WriteLineFile(line, separator);
        const std::optional<TLine> reopened = Open(written, separator);
        if (!reopened)
            Fail("what was written is refused: " + written.left(200).toStdString());
        Check(*reopened == line, "reopened, not the same line");
        Check(WriteLineFile(*reopened, separator) == written, "written again, other bytes");
    }
    return 0;
}
