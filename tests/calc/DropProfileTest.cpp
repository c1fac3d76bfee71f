#include "calc/DropProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace linotron {
namespace {

// 5 %: other uses, supplied from a public network.
TNorm FivePercent(bool allowance) {
    return {nkTable, 1, 5, allowance};
}

struct TExpectedPoint {
    int section;
    double distance;
    double drop;
    double limit;
    bool above;
};

void ExpectPoints(const TDropProfile& profile, const std::vector<TExpectedPoint>& expected) {
    ASSERT_EQ(profile.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i + 1));
        const TDropPoint& point = profile.points[i];
        EXPECT_EQ(point.section, expected[i].section);
        EXPECT_DOUBLE_EQ(point.distance, expected[i].distance);
        EXPECT_DOUBLE_EQ(point.drop, expected[i].drop);
        ASSERT_TRUE(point.limit.has_value());
        EXPECT_DOUBLE_EQ(*point.limit, expected[i].limit);
        EXPECT_EQ(point.above, expected[i].above);
    }
}

void ExpectLimitLine(const TDropProfile& profile, const std::vector<TLimitVertex>& expected) {
    ASSERT_EQ(profile.limit.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        EXPECT_DOUBLE_EQ(profile.limit[i].distance, expected[i].distance);
        EXPECT_DOUBLE_EQ(profile.limit[i].limit, expected[i].limit);
    }
}

// The crossings are interpolated from values as shown, which lie within an ulp or so of the
// figures written here.
void ExpectStretches(const TDropProfile& profile, const std::vector<TExcessStretch>& expected) {
    ASSERT_EQ(profile.above.size(), expected.size());
    for (std::size_t s = 0; s < expected.size(); ++s) {
        ASSERT_EQ(profile.above[s].size(), expected[s].size()) << "stretch " << s;
        for (std::size_t i = 0; i < expected[s].size(); ++i) {
            SCOPED_TRACE("stretch " + std::to_string(s) + ", vertex " + std::to_string(i));
            EXPECT_NEAR(profile.above[s][i].distance, expected[s][i].distance, 1e-9);
            EXPECT_NEAR(profile.above[s][i].drop, expected[s][i].drop, 1e-9);
            EXPECT_NEAR(profile.above[s][i].limit, expected[s][i].limit, 1e-9);
        }
    }
}

// Ends at 50, 100, 150, 200 and 300 m; the drop rises above the limit within section 4.
const std::vector<double> kLengths = {50, 50, 50, 50, 100};
const std::vector<double> kDrops = {1.00, 1.50, 1.55, 1.75, 0.50};

TEST(DropProfile, FiveSectionsWithTheAllowance) {
    const TDropProfile profile = BuildDropProfile(kLengths, kDrops, FivePercent(true));
    ExpectPoints(profile, {
                              {1, 50, 1.00, 5.00, false},
                              {2, 100, 2.50, 5.00, false},
                              {3, 150, 4.05, 5.25, false},
                              {4, 200, 5.80, 5.50, true},
                              {5, 300, 6.30, 5.50, true},
                          });
    // 5 % up to 100 m, 0,005 % more per metre up to 5,5 % at 200 m, then flat.
    ExpectLimitLine(profile, {{0, 5}, {50, 5}, {100, 5}, {150, 5.25}, {200, 5.5}, {300, 5.5}});
    // From 150 m (4,05 against 5,25) to 200 m (5,80 against 5,50) the excess goes from -1,20
    // to +0,30: it passes 0 four fifths of the way, at 190 m, where both are 5,45.
    ExpectStretches(profile, {{{190, 5.45, 5.45}, {200, 5.80, 5.50}, {300, 6.30, 5.50}}});
}

TEST(DropProfile, WithoutTheAllowanceTheLimitIsFlat) {
    const TDropProfile profile = BuildDropProfile(kLengths, kDrops, FivePercent(false));
    ExpectPoints(profile, {
                              {1, 50, 1.00, 5.00, false},
                              {2, 100, 2.50, 5.00, false},
                              {3, 150, 4.05, 5.00, false},
                              {4, 200, 5.80, 5.00, true},
                              {5, 300, 6.30, 5.00, true},
                          });
    ExpectLimitLine(profile, {{0, 5}, {50, 5}, {100, 5}, {150, 5}, {200, 5}, {300, 5}});
    // 4,05 at 150 m and 5,80 at 200 m: 5 % is reached 0,95/1,75 of the way, at 1240/7 m.
    ExpectStretches(profile, {{{177.14285714285714, 5, 5}, {200, 5.80, 5}, {300, 6.30, 5}}});
}

// Above from 92 m to 175 m, below at 200 m, above again from 220 m on: the limit's rise
// overtakes a slowly growing drop and is overtaken again.
TEST(DropProfile, StretchesEndWhereTheLimitOvertakesTheDrop) {
    const TDropProfile profile =
        BuildDropProfile({60, 40, 50, 50, 100}, {4.00, 1.25, 0.10, 0.05, 0.50}, FivePercent(true));
    ExpectPoints(profile, {
                              {1, 60, 4.00, 5.00, false},
                              {2, 100, 5.25, 5.00, true},
                              {3, 150, 5.35, 5.25, true},
                              {4, 200, 5.40, 5.50, false},
                              {5, 300, 5.90, 5.50, true},
                          });
    ExpectStretches(
        profile, {
                     {{92, 5.00, 5.00}, {100, 5.25, 5.00}, {150, 5.35, 5.25}, {175, 5.375, 5.375}},
                     {{220, 5.50, 5.50}, {300, 5.90, 5.50}},
                 });
}

// One section of 300 m: the limit bends at 100 m and 200 m within it, and the drop, 2 % per
// 100 m, crosses the limit's cap at 275 m.
TEST(DropProfile, TheLimitBendsWithinASection) {
    const TDropProfile profile = BuildDropProfile({300}, {6}, FivePercent(true));
    ExpectPoints(profile, {{1, 300, 6, 5.5, true}});
    ExpectLimitLine(profile, {{0, 5}, {100, 5}, {200, 5.5}, {300, 5.5}});
    ExpectStretches(profile, {{{275, 5.5, 5.5}, {300, 6, 5.5}}});
}

struct TShownCase {
    const char* name;
    double length;
    double drop;
    bool allowance;
    double shownLimit;
    bool above;
};

// A point is above the limit exactly when the status bar would say «превышено» of a line
// ending there: both as the window shows them.
TEST(DropProfile, AboveAsTheStatusBarJudges) {
    const TShownCase cases[] = {
        {"5,004 shows as 5,00", 50, 5.004, false, 5.00, false},
        {"5,006 shows as 5,01", 50, 5.006, false, 5.00, true},
        {"5,005 % at 101 m shows as 5,01", 101, 5.01, true, 5.01, false},
        {"5,02 at 101 m", 101, 5.02, true, 5.01, true},
        {"equal at the cap", 200, 5.5, true, 5.50, false},
    };
    for (const TShownCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TDropProfile profile =
            BuildDropProfile({c.length}, {c.drop}, FivePercent(c.allowance));
        ASSERT_EQ(profile.points.size(), 1u);
        EXPECT_DOUBLE_EQ(profile.points[0].limit.value(), c.shownLimit);
        EXPECT_EQ(profile.points[0].above, c.above);
        EXPECT_EQ(profile.above.size(), c.above ? 1u : 0u);
    }
}

TEST(DropProfile, WithoutANormNoLimitAndNothingAbove) {
    const TDropProfile profile = BuildDropProfile(kLengths, kDrops, TNorm{});
    ASSERT_EQ(profile.points.size(), 5u);
    EXPECT_EQ(profile.points[4], (TDropPoint{5, 300, 6.30, std::nullopt, false}));
    for (const TDropPoint& point : profile.points) {
        EXPECT_FALSE(point.limit.has_value());
        EXPECT_FALSE(point.above);
    }
    EXPECT_TRUE(profile.limit.empty());
    EXPECT_TRUE(profile.above.empty());
}

TEST(DropProfile, NoSectionsNoPoints) {
    const TDropProfile profile = BuildDropProfile({}, {}, FivePercent(true));
    EXPECT_TRUE(profile.points.empty());
    EXPECT_TRUE(profile.above.empty());
    ExpectLimitLine(profile, {{0, 5}});
}

TEST(DropProfile, RefusesLengthsAndDropsThatDoNotPair) {
    EXPECT_THROW(BuildDropProfile({50, 50}, {1}, FivePercent(true)), std::invalid_argument);
    EXPECT_THROW(
        BuildDropProfile(std::vector<double>(6, 10), std::vector<double>(6, 1), FivePercent(true)),
        std::invalid_argument);
}

// Five lengths near the largest double add up beyond it, as do five such drops: what is
// stored stays a number a drawing can place.
TEST(DropProfile, BeyondTheDoubleRangeStaysFinite) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    const std::vector<double> large(5, kLargest);
    const TDropProfile profile = BuildDropProfile(large, large, FivePercent(true));
    ASSERT_EQ(profile.points.size(), 5u);
    for (const TDropPoint& point : profile.points) {
        EXPECT_EQ(point.distance, kLargest);
        EXPECT_EQ(point.drop, kLargest);
        EXPECT_DOUBLE_EQ(point.limit.value(), 5.5);
        EXPECT_TRUE(point.above);
    }
    for (const TExcessStretch& stretch : profile.above)
        for (const TExcessVertex& vertex : stretch) {
            EXPECT_TRUE(std::isfinite(vertex.distance));
            EXPECT_TRUE(std::isfinite(vertex.drop));
        }
    for (const TLimitVertex& vertex : profile.limit)
        EXPECT_TRUE(std::isfinite(vertex.distance));
}

} // namespace
} // namespace linotron
