#include "calc/LineSettings.h"

#include <gtest/gtest.h>

namespace linotron {
namespace {

TLineSettings WithCapacity(bool on, double temperature) {
    TLineSettings settings;
    settings.capacity.on = on;
    settings.capacity.installations[2].temperature = temperature;
    return settings;
}

// Equal as a line file keeps them: every choice counts, the capacity conditions only while
// the check is on.
TEST(LineSettings, EqualAsTheFileKeepsThem) {
    const TLineSettings start;
    EXPECT_EQ(start, TLineSettings());

    TLineSettings method;
    method.method = {dmAnnexG, 0.08};
    EXPECT_NE(method, start);
    TLineSettings x0 = method;
    x0.method.x0 = 0.1;
    EXPECT_NE(x0, method);

    TLineSettings norm;
    norm.norm = {nkTable, 1, 5, false};
    EXPECT_NE(norm, start);
    TLineSettings allowance = norm;
    allowance.norm.lengthAllowance = true;
    EXPECT_NE(allowance, norm);

    // The check turned on is a change, with the start-up conditions too.
    EXPECT_NE(WithCapacity(true, 30), start);
    // While on, the conditions count; while off, they do not (the file holds none).
    EXPECT_NE(WithCapacity(true, 40), WithCapacity(true, 30));
    EXPECT_EQ(WithCapacity(false, 40), WithCapacity(false, 30));
    EXPECT_EQ(WithCapacity(false, 40), start);
    EXPECT_NE(WithCapacity(true, 40), WithCapacity(false, 40));
}

} // namespace
} // namespace linotron
