#include "texts/Fill.h"

#include <gtest/gtest.h>

#include <string>

namespace linotron {
namespace {

struct TFillCase {
    const char* name;
    const char* sentence;
    std::string text;
};

TEST(Fill, PutsEachValueWhereItsNumberStands) {
    const TFillCase cases[] = {
        {"InOrder", "Ток: участок №{1} — {2} А больше допустимых {3} А",
         "Ток: участок №2 — 100 А больше допустимых 76 А"},
        // Another language may need the values in another order, or one twice.
        {"OutOfOrder", "{3} < {1} ({2})", "76 < 2 (100)"},
        {"Twice", "{1}, {1}", "2, 2"},
        {"Alone", "{2}", "100"},
        {"NoPlaceholder", "Ток: в норме", "Ток: в норме"},
        {"Empty", "", ""},
        // What is not a placeholder of a value stays as written.
        {"BeyondTheValues", "{4} и {0}", "{4} и {0}"},
        {"NotANumber", "{x} {} {1", "{x} {} {1"},
        {"Unclosed", "ток {1", "ток {1"},
        {"BracesAround", "{{1}}", "{2}"},
        {"AtTheEnd", "Iz = {3}", "Iz = 76"},
    };
    for (const TFillCase& c : cases)
        EXPECT_EQ(Fill(c.sentence, {"2", "100", "76"}), c.text) << c.name;
}

TEST(Fill, ValuesAreNotReadForPlaceholders) {
    // A current typed "{2}" is quoted as typed, not filled in turn.
    EXPECT_EQ(Fill("ток {1} А, {2}", {"{2}", "в норме"}), "ток {2} А, в норме");
    EXPECT_EQ(Fill("{1}{2}", {"{", "1}"}), "{1}");
}

TEST(Fill, MoreThanNineValues) {
    EXPECT_EQ(Fill("{10}-{1}-{11}", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}),
              "j-a-k");
}

TEST(Fill, WithoutValues) {
    EXPECT_EQ(Fill("участок {1}", {}), "участок {1}");
}

} // namespace
} // namespace linotron
