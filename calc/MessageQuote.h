#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace linotron {

// How a message quotes a text the user gave (typed, pasted, or read from a file), so that a
// box quoting it fits a screen of 1024 × 768: a text of up to kQuotedWhole characters whole,
// a longer one as its first and last kQuotedEnd characters around "…"; a control character
// or line break as its picture ("␀", "␉", "␊", "␤"), so that the quote stays on one line and
// a NUL byte cuts no message short. The text is UTF-8; a character is never cut in two.
inline constexpr std::size_t kQuotedWhole = 80;
inline constexpr std::size_t kQuotedEnd = 36;
std::string MessageQuote(std::string_view text);

} // namespace linotron
