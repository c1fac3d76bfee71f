#include "calc/Analysis.h"
#include "calc/Calculate.h"
#include "tests/support/ScriptedMainFormView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linotron {
namespace {

using TFill = std::array<const char*, 6>; // material, cross-section, current, length, cos φ, U

TLineSettings Settings(TNorm norm, bool capacityOn) {
    TLineSettings settings;
    settings.norm = norm;
    settings.capacity.on = capacityOn;
    return settings;
}

constexpr TNorm kFive{nkTable, 1, 5, false};
constexpr TSectionFlags kNone{};

struct TAnalysisCase {
    const char* name;
    std::vector<TFill> sections; // from section 1 on; an empty material leaves one empty
    TLineSettings settings;
    // Expected.
    bool judged;
    bool within;
    TSectionFlags leftOut;
    TSectionFlags cosPhiAboveOne;
    std::vector<int> checked; // the sections checked for capacity, in order
    std::vector<bool> carried;
    bool proposable;
};

void PrintTo(const TAnalysisCase& c, std::ostream* out) {
    *out << c.name;
}

class AnalyseRun : public ::testing::TestWithParam<TAnalysisCase> {};

TEST_P(AnalyseRun, JudgesWhatTheRunComputed) {
    const TAnalysisCase& c = GetParam();
    testing::ScriptedMainFormView view;
    for (int s = 0; s < static_cast<int>(c.sections.size()); ++s) {
        const TFill& f = c.sections[s];
        view.Fill(s + 1, f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    TCalcState state;
    RunCalculate(view, state, ',');
    const TAnalysis analysis = Analyse(state, c.settings);

    EXPECT_EQ(analysis.total, state.total);
    EXPECT_EQ(analysis.lineLength, state.lineLength);
    EXPECT_EQ(analysis.verdict.judged, c.judged);
    EXPECT_EQ(analysis.verdict.within, c.within);
    if (c.settings.norm.kind != nkNone) {
        EXPECT_EQ(analysis.verdict.limit, 5);
    }
    EXPECT_EQ(analysis.leftOut, c.leftOut);
    EXPECT_EQ(analysis.cosPhiAboveOne, c.cosPhiAboveOne);
    std::vector<int> checked;
    std::vector<bool> carried;
    for (const TCapacityCheck& check : analysis.checks) {
        checked.push_back(check.section);
        carried.push_back(check.carried);
    }
    EXPECT_EQ(checked, c.checked);
    EXPECT_EQ(carried, c.carried);
    // The sections left out are named beside the capacity's verdict only while it is on.
    EXPECT_EQ(analysis.uncheckedLeftOut, c.settings.capacity.on ? c.leftOut : kNone);
    EXPECT_EQ(analysis.proposable, c.proposable);
}

// Method C, PVC, 30 °C: aluminium 16 mm² carries 59 A three-phase, copper 2,5 mm² 27 A and
// 4 mm² 36 A single-phase.
INSTANTIATE_TEST_SUITE_P(
    Runs, AnalyseRun,
    ::testing::Values(TAnalysisCase{"judged within, capacity on",
                                    {{"Алюминий", "16", "50", "50", "0,9", "380"},
                                     {"Медь", "2.5", "5", "30", "1", "230"}},
                                    Settings(kFive, true),
                                    true,
                                    true,
                                    kNone,
                                    kNone,
                                    {1, 2},
                                    {true, true},
                                    true},
                      TAnalysisCase{"judged over the norm, one section overloaded",
                                    {{"Алюминий", "16", "100", "400", "0,9", "380"}},
                                    Settings(kFive, true),
                                    true,
                                    false,
                                    kNone,
                                    kNone,
                                    {1},
                                    {false},
                                    true},
                      TAnalysisCase{"capacity off: nothing checked",
                                    {{"Алюминий", "16", "100", "400", "0,9", "380"}},
                                    Settings(kFive, false),
                                    true,
                                    false,
                                    kNone,
                                    kNone,
                                    {},
                                    {},
                                    true},
                      TAnalysisCase{"a section left out is not judged nor checked",
                                    {{"Алюминий", "16", "50", "150", "0,9", "380"},
                                     {"Медь", "2.5", "5", "", "1", "230"},
                                     {"Медь", "4", "10", "20", "1", "220"}},
                                    Settings(kFive, true),
                                    false,
                                    false,
                                    {false, true, false, false, false},
                                    kNone,
                                    {1, 3},
                                    {true, true},
                                    true},
                      TAnalysisCase{"capacity off with a section left out: nothing checked",
                                    {{"Медь", "4", "10", "20", "1", "220"},
                                     {"Медь", "", "5", "30", "1", "230"}},
                                    Settings(kFive, false),
                                    false,
                                    false,
                                    {false, true, false, false, false},
                                    kNone,
                                    {},
                                    {},
                                    true},
                      TAnalysisCase{"cos φ above 1: not judged, still checked",
                                    {{"Медь", "2.5", "10", "20", "1,2", "230"}},
                                    Settings(kFive, true),
                                    false,
                                    false,
                                    kNone,
                                    {true, false, false, false, false},
                                    {1},
                                    {true},
                                    true},
                      TAnalysisCase{"«Не проверять»: no verdict, no proposal",
                                    {{"Медь", "2.5", "10", "20", "1", "230"}},
                                    Settings({}, true),
                                    false,
                                    false,
                                    kNone,
                                    kNone,
                                    {1},
                                    {true},
                                    false},
                      TAnalysisCase{"nothing computed: nothing to propose",
                                    {{"Медь", "нет", "10", "20", "1", "230"}},
                                    Settings(kFive, true),
                                    false,
                                    false,
                                    {true, false, false, false, false},
                                    kNone,
                                    {},
                                    {},
                                    false}),
    [](const ::testing::TestParamInfo<TAnalysisCase>& info) {
        return "Case" + std::to_string(info.index);
    });

// A window that shows no run: only the norm's limit, with no total to judge; nothing checked,
// nothing to propose, whatever the settings.
TEST(Analyse, WithoutARunOnlyTheLimit) {
    TLineSettings settings = Settings({nkTable, 1, 5, true}, true);
    const TAnalysis analysis = Analyse(settings);
    EXPECT_FALSE(analysis.total);
    EXPECT_EQ(analysis.verdict.limit, 5);
    EXPECT_FALSE(analysis.verdict.judged);
    EXPECT_TRUE(analysis.checks.empty());
    EXPECT_FALSE(analysis.proposable);
}

// The conditions in force are those of the settings: the same run overloaded in the heat.
TEST(Analyse, ChecksUnderTheConditionsInForce) {
    testing::ScriptedMainFormView view;
    view.Fill(1, "Алюминий", "16", "50", "50", "0,9", "380"); // Iz 59 A; 41,8 A at 50 °C
    TCalcState state;
    RunCalculate(view, state, ',');
    TLineSettings settings = Settings(kFive, true);
    ASSERT_EQ(Analyse(state, settings).checks.size(), 1U);
    EXPECT_TRUE(Analyse(state, settings).checks[0].carried);
    settings.capacity.installations[0].temperature = 50;
    EXPECT_FALSE(Analyse(state, settings).checks[0].carried);
}

} // namespace
} // namespace linotron
