#include "calc/MessageQuote.h"

#include <gtest/gtest.h>

#include <string>

namespace linotron {
namespace {

std::string Times(std::size_t count, const std::string& character) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += character;
    return text;
}

TEST(MessageQuote, WholeUpTo80CharactersThenStartAndEnd) {
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"", ""},
        {"1.5", "1.5"},
        {Times(80, "ж"), Times(80, "ж")}, // characters, not bytes, are counted
        {Times(81, "ж"), Times(36, "ж") + "…" + Times(36, "ж")},
        {Times(1, "a") + Times(9998, "б") + "z",
         Times(1, "a") + Times(35, "б") + "…" + Times(35, "б") + "z"},
        {Times(1, "😀") + Times(100, "1") + "€",
         Times(1, "😀") + Times(35, "1") + "…" + Times(35, "1") + "€"},
        {"1\t2\n3\r", "1\u24092\u240A3\u240D"},
        {std::string("\0", 1) + "\x1f\x7f", "\u2400\u241F\u2421"},
        {"1\u0085"
         "2\u2028"
         "3\u2029",
         "1\u24242\u24243\u2424"},
        {Times(100, "\n"), Times(36, "\u240A") + "…" + Times(36, "\u240A")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageQuote(c.text), c.quoted) << c.text.size();
}

// Bytes that are no UTF-8 are kept as they are, and a cut never falls inside a character.
TEST(MessageQuote, StrayBytesStayWhole) {
    EXPECT_EQ(MessageQuote("\xff\x80"
                           "a"),
              "\xff\x80"
              "a");
    EXPECT_EQ(MessageQuote("\n\x80"), "\u240A\x80");     // a control character is never hidden
    EXPECT_EQ(MessageQuote("\u2029\x80"), "\u2424\x80"); // nor a line break
    const std::string text = Times(50, "\xd0") + Times(50, "я");
    EXPECT_EQ(MessageQuote(text), Times(36, "\xd0") + "…" + Times(36, "я"));
}

} // namespace
} // namespace linotron
