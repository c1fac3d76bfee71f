#include "calc/DropMethod.h"
#include "calc/PlatformError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace linotron {
namespace {

TEST(ReactanceText, TheFewestDigitsInTheWindowsSeparator) {
    EXPECT_EQ(ReactanceText(0.08, ','), "0,08");
    EXPECT_EQ(ReactanceText(0.08, '.'), "0.08");
    EXPECT_EQ(ReactanceText(0.075, ','), "0,075");
    // Small values stay in plain decimals, with no exponent.
    EXPECT_EQ(ReactanceText(0.00001, ','), "0,00001");
    EXPECT_EQ(ReactanceText(0, ','), "0");
    EXPECT_EQ(ReactanceText(1, ','), "1");
}

TEST(ReactanceText, AnyDoubleInABoundedText) {
    // The values the menu refuses still get a short text, never a buffer's stray bytes.
    EXPECT_EQ(ReactanceText(1E-300, ','), "1E-300");
    EXPECT_EQ(ReactanceText(5E-324, ','), "5E-324");
    EXPECT_EQ(ReactanceText(0.0001, ','), "0,0001");
    EXPECT_EQ(ReactanceText(0.08000000000000002, ','), "0,08000000000000002");
}

} // namespace
} // namespace linotron
