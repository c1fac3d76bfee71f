#include "calc/Norm.h"
#include "calc/Calculate.h"
#include "calc/PlatformError.h"
#include "tests/support/Printers.h"
#include "tests/support/ScriptedMainFormView.h"
#include "tests/support/SectionFlags.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace linotron {
namespace {

TEST(NormRows, TheFourValuesOfTheTable) {
    EXPECT_EQ(kNormRows[0].percent, 3);
    EXPECT_EQ(kNormRows[1].percent, 5);
    EXPECT_EQ(kNormRows[2].percent, 6);
    EXPECT_EQ(kNormRows[3].percent, 8);
}

struct TAllowanceCase {
    long double length;
    long double allowance;
};

// In hundredths of a percent, where half a hundredth per metre is exact.
TEST(LengthAllowance, HalfAHundredthPerMetreBeyond100UpToFiftyHundredths) {
    const TAllowanceCase cases[] = {
        {-50, 0},    {0, 0},      {100, 0},
        {101, 0.5L}, {103, 1.5L}, {150, 25},
        {200, 50},   {250, 50},   {std::numeric_limits<long double>::infinity(), 50},
    };
    for (const TAllowanceCase& c : cases)
        EXPECT_EQ(LengthAllowanceHundredths(c.length), c.allowance)
            << static_cast<double>(c.length) << " m";
}

using testing::LeftOut;

// RunCalculate records, with the total, the sections it computed with a cos φ above 1 (after
// their message) and the current of each computed section as typed.
TEST(Verdict, RunCalculateRecordsCosPhiAboveOneAndTheCurrentsAsTyped) {
    testing::ScriptedMainFormView view;
    TCalcState state;
    view.Fill(1, "Медь", "16", "119,05", "100", "1,2", "380");
    view.Fill(2, "Медь", "16", "20", "100", "1", "380");
    view.Fill(3, "Медь", "16", "20", "", "0,9", "380"); // incomplete
    RunCalculate(view, state, ',');
    EXPECT_EQ(view.log.at(0), std::string("message: ") + kCosPhiMessage);
    EXPECT_EQ(state.cosPhiAboveOne, LeftOut({1}));
    EXPECT_EQ(state.computedCurrents,
              (std::array<std::string, kSectionCount>{"119,05", "20", "", "", ""}));
    view.Text(1, sfCosPhi) = std::string("1"); // not a literal: GCC 12 warns wrongly of overlap
    RunCalculate(view, state, ',');
    EXPECT_EQ(state.cosPhiAboveOne, TSectionFlags{});
}

struct TRunCase {
    const char* name;
    const char* voltage1; // section 1's voltage list, as typed
    const char* length1;  // section 1's length field
    const char* length3;  // section 3, filled only when not null
    TSectionFlags leftOut;
};

// RunCalculate records the sections it left out with a message, and only with the total it
// writes: an incomplete section, a list naming no entry; not an empty later section.
TEST(Verdict, RunCalculateRecordsTheSectionsLeftOut) {
    const TRunCase cases[] = {
        {"AListNamingNoEntry", "380220", "100", nullptr, LeftOut({1})},
        {"AnIncompleteSection", "380", "", nullptr, LeftOut({1})},
        {"ComputedAndEmptyLater", "380", "100", nullptr, LeftOut({})},
        {"TwoLeftOut", "380220", "100", "", LeftOut({1, 3})},
        {"OneOfTwoLeftOut", "380", "100", "", LeftOut({3})},
    };
    for (const TRunCase& c : cases) {
        testing::ScriptedMainFormView view;
        TCalcState state;
        view.Fill(1, "Медь", "16", "20", c.length1, "1", c.voltage1);
        if (c.length3)
            view.Fill(3, "Медь", "16", "20", c.length3, "1", "380");
        RunCalculate(view, state, ',');
        EXPECT_EQ(state.leftOut, c.leftOut) << c.name;
        EXPECT_FALSE(view.total.empty()) << c.name;
    }

    // A run stopped by an error writes no total and keeps the record of the one shown.
    testing::ScriptedMainFormView view;
    TCalcState state;
    view.Fill(1, "Медь", "16", "20", "100", "1", "380220");
    RunCalculate(view, state, ',');
    view.Text(1, sfVoltage) = "380";
    view.Text(1, sfLength) = "1.5"; // rejected
    EXPECT_THROW(RunCalculate(view, state, ','), EPlatformError);
    EXPECT_EQ(state.leftOut, LeftOut({1}));
}

} // namespace
} // namespace linotron
