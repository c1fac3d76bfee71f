#include "calc/LineInfo.h"

#include <algorithm>

namespace linotron {

bool TLineInfo::Empty() const {
    return std::ranges::all_of(texts, [](const std::string& text) { return text.empty(); });
}

std::size_t CharacterCount(std::string_view text) {
    // Every code point has exactly one byte that is not a continuation byte (10xxxxxx).
    return static_cast<std::size_t>(std::ranges::count_if(
        text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

namespace {

// The control characters (Unicode's Cc): U+0000 to U+001F and U+007F, one byte each, and
// U+0080 to U+009F, written C2 80 to C2 9F.
bool HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F)
            return true;
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte == 0xC2 && next >= 0x80 && next <= 0x9F)
            return true;
    }
    return false;
}

} // namespace

TLineInfoFault LineInfoFault(std::string_view text) {
    if (HasControlCharacter(text))
        return lifControl;
    if (CharacterCount(text) > kMaxLineInfoLength)
        return lifTooLong;
    return lifNone;
}

} // namespace linotron
