#include "calc/MessageQuote.h"

#include <vector>

namespace linotron {

namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// How many continuation bytes a UTF-8 lead byte announces; 0 for any other byte.
std::size_t Announced(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
}

// The text cut into its characters: a lead byte with the continuation bytes it announces
// (any other byte stands alone).
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i + 1;
        while (end < text.size() && end - i <= Announced(text[i]) && IsContinuation(text[end]))
            ++end;
        characters.push_back(text.substr(i, end - i));
        i = end;
    }
    return characters;
}

// A character as a box shows it: the C0 controls as U+2400 to U+241F, DEL as U+2421, the
// other line breaks (NEL, U+2028, U+2029) as U+2424.
std::string Shown(std::string_view character) {
    if (character.size() == 1) {
        const auto c = static_cast<unsigned char>(character[0]);
        if (c < 0x20)
            return {'\xE2', '\x90', static_cast<char>(0x80 + c)};
        if (c == 0x7F)
            return "\u2421";
    }
    if (character == "\u0085" || character == "\u2028" || character == "\u2029")
        return "\u2424";
    return std::string(character);
}

} // namespace

std::string MessageQuote(std::string_view text) {
    const std::vector<std::string_view> characters = Characters(text);
    const bool whole = characters.size() <= kQuotedWhole;
    std::string quoted;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (!whole && i == kQuotedEnd) {
            quoted += "…";
            i = characters.size() - kQuotedEnd;
        }
        quoted += Shown(characters[i]);
    }
    return quoted;
}

} // namespace linotron
