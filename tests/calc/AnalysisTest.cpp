#include "calc/Analysis.h"
#include "calc/Calculate.h"
#include "tests/support/ScriptedMainFormView.h"

#include <gtest/gtest.h>

#include <cmath>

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

namespace linotron {
namespace {

// The five sections of the protection's line by hand (ProtectionTest): C25 (Ia 250 A), Zвнеш
// 0,2 Ω, U0 230 V, PE = phase; sections 3 and 5 XLPE in «Условия прокладки».
void FillFiveSections(testing::ScriptedMainFormView& view) {
    view.Fill(1, "Медь", "16", "20", "30", "1", "230");
    view.Fill(2, "Медь", "10", "20", "20", "1", "230");
    view.Fill(3, "Алюминий", "25", "20", "40", "1", "230");
    view.Fill(4, "Медь", "6", "20", "15", "1", "230");
    view.Fill(5, "Медь", "4", "20", "10", "1", "230");
}

TLineSettings ProtectedSettings(bool capacityOn) {
    TLineSettings settings = Settings(kFive, capacityOn);
    settings.capacity.installations[2].insulation = inXlpe;
    settings.capacity.installations[4].insulation = inXlpe;
    settings.protection.on = true;
    settings.protection.device = {pdBreakerC, 25,    ccFinalSocketOutlets, 250,
                                  0.2,        false, peSameAsPhase,        std::nullopt};
    return settings;
}

TEST(AnalyseProtection, FiveSectionLineByHand) {
    testing::ScriptedMainFormView view;
    FillFiveSections(view);
    TCalcState state;
    RunCalculate(view, state, ',');
    const TAnalysis analysis = Analyse(state, ProtectedSettings(true));
    ASSERT_TRUE(analysis.protection);
    const TLineProtection& p = *analysis.protection;
    ASSERT_EQ(p.line.count, 5);
    EXPECT_EQ(p.line.phaseVoltage, 230);
    EXPECT_EQ(p.line.current, 20);
    EXPECT_EQ(p.currentText, "20");
    const double zs[] = {0.282695, 0.370325, 0.493587, 0.604136, 0.721671};
    for (int s = 0; s < kSectionCount; ++s) {
        EXPECT_EQ(p.numbers[s], s + 1);
        EXPECT_NEAR(static_cast<double>(p.result.ends[s].zs), zs[s], 0.0000005) << s + 1;
        // Iz as the capacity check holds it.
        ASSERT_TRUE(p.line.sections[s].iz) << s + 1;
        EXPECT_EQ(*p.line.sections[s].iz, analysis.checks.at(s).capacity.Iz()) << s + 1;
    }
    EXPECT_NEAR(static_cast<double>(*p.result.ends[4].ik1), 302.77, 0.005);
    EXPECT_TRUE(p.result.inTime);
    EXPECT_NEAR(static_cast<double>(p.result.longest.length), 22.96, 0.005);
    EXPECT_EQ(p.result.overload.kind, okMet);
    EXPECT_EQ(p.result.thermal.kind, tkNotChecked);
}

// Without the capacity check every section is PVC and Iz is not known: the XLPE sections'
// loops are reckoned at 70 °C, and the overload is not judged.
TEST(AnalyseProtection, WithoutTheCapacityCheckPvcAndNoIz) {
    testing::ScriptedMainFormView view;
    FillFiveSections(view);
    TCalcState state;
    RunCalculate(view, state, ',');
    const TLineProtection p = *Analyse(state, ProtectedSettings(false)).protection;
    // Section 3, Al 25 at 70 °C: kθ 298/248 = 1,201613, 2·1,20·1,201613·0,040 = 0,115355 Ω
    // after the 0,170137 Ω of sections 1 and 2; X 0,0144 Ω.
    EXPECT_NEAR(static_cast<double>(p.result.ends[2].zs),
                0.2 + std::hypot(0.170137 + 0.115355, 0.0144), 0.000001);
    EXPECT_EQ(p.line.sections[2].insulation, inPvc);
    EXPECT_FALSE(p.line.sections[2].iz);
    EXPECT_EQ(p.result.overload.kind, okNotChecked);
}

// The sections a run leaves out are named, not judged; the others form the line in order. A
// 220/380 V section makes U0 220 V.
TEST(AnalyseProtection, SectionsLeftOutAreNamed) {
    testing::ScriptedMainFormView view;
    view.Fill(1, "Медь", "16", "20", "30", "1", "380");
    view.Fill(2, "Медь", "10", "20", "", "1", "230");
    view.Fill(3, "Медь", "10", "20", "20", "1", "230");
    TCalcState state;
    RunCalculate(view, state, ',');
    const TLineProtection p = *Analyse(state, ProtectedSettings(true)).protection;
    EXPECT_EQ(p.line.count, 2);
    EXPECT_EQ(p.numbers[0], 1);
    EXPECT_EQ(p.numbers[1], 3);
    EXPECT_EQ(p.line.phaseVoltage, 220);
    EXPECT_EQ(p.leftOut, (TSectionFlags{false, true, false, false, false}));
    // Off, nothing of it.
    EXPECT_FALSE(Analyse(state, Settings(kFive, true)).protection);
}

} // namespace
} // namespace linotron
