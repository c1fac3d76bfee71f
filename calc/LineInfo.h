#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace linotron {

// What the user tells about the line for the report's title block: free texts, as typed.
enum TLineInfoField { lfObject, lfDesignation, lfAuthor };
inline constexpr int kLineInfoFieldCount = 3;

struct TLineInfo {
    std::array<std::string, kLineInfoFieldCount> texts{}; // UTF-8, by TLineInfoField

    const std::string& Object() const { return texts[lfObject]; }
    // Nothing filled in: the report and the line file are as without the information.
    bool Empty() const;

    bool operator==(const TLineInfo&) const = default;
};

// The longest text a field takes, in characters (Unicode code points).
inline constexpr std::size_t kMaxLineInfoLength = 200;

// Why a field's text cannot be taken: longer than kMaxLineInfoLength, or holding a control
// character (a tab, a line break, a NUL…), which would break the title block's line.
enum TLineInfoFault { lifNone, lifTooLong, lifControl };

// What the dialog and the line file's reader both ask of a field's UTF-8 text.
TLineInfoFault LineInfoFault(std::string_view text);

// The characters (code points) of a UTF-8 text.
std::size_t CharacterCount(std::string_view text);

} // namespace linotron
