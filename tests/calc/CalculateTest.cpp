#include "calc/Calculate.h"
#include "calc/PlatformError.h"
#include "tests/support/ScriptedMainFormView.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace linotron {
namespace {

using testing::ScriptedMainFormView;
using Log = std::vector<std::string>;

class RunCalculateTest : public ::testing::Test {
protected:
    ScriptedMainFormView view;
    TCalcState state;

    // The worked example: 1.0255563992184142 % of 380 V.
    void FillExample(int section, std::string cosPhi = "0,9") {
        view.Fill(section, "Алюминий", "240", "100", "200", std::move(cosPhi), "380");
    }
    void Run(char separator = ',') { RunCalculate(view, state, separator); }
    std::string Result(int section) { return view.GetResultText(section); }
    // Runs and returns the message of the error that ended the run.
    std::string RunExpectingError() {
        try {
            Run();
        } catch (const EPlatformError& e) {
            return e.what();
        }
        ADD_FAILURE() << "the run ended without an error";
        return {};
    }
};

TEST_F(RunCalculateTest, NothingEntered) {
    Run();
    EXPECT_EQ(view.log, (Log{"message: Введите все значения для участка №1.", "focus: 1 sfCurrent",
                             "focus: 1 sfLength", "focus: 1 sfCosPhi"}));
    EXPECT_EQ(view.total, "ПАДЕНИЕ=0,00%");
    EXPECT_EQ(Result(1), "");
    EXPECT_FALSE(view.reportEnabled);
}

TEST_F(RunCalculateTest, WorkedExampleUnderBothSeparators) {
    FillExample(1);
    Run();
    EXPECT_TRUE(view.log.empty());
    EXPECT_EQ(Result(1), "Падение=1,03%");
    EXPECT_EQ(view.rows[0].hint, "ΔU = 3,90 В");
    EXPECT_EQ(view.total, "ПАДЕНИЕ=1,03%");
    EXPECT_TRUE(view.reportEnabled);
    EXPECT_EQ(state.Section(1).drop, 1.0255563992184142);
    EXPECT_EQ(state.total, 1.0255563992184142);

    view.Text(1, sfCosPhi) = "0.9";
    Run('.');
    EXPECT_EQ(Result(1), "Падение=1.03%");
    EXPECT_EQ(view.total, "ПАДЕНИЕ=1.03%");
}

TEST_F(RunCalculateTest, CosPhiAboveOneWarnsAndComputesWithTheValue) {
    FillExample(1, "1,2");
    Run();
    EXPECT_EQ(view.log, (Log{"message: Косинус не может быть больше еденицы."}));
    EXPECT_EQ(state.Section(1).cosPhi, 1.2);
    EXPECT_EQ(Result(1), "Падение=1,37%");
    EXPECT_TRUE(view.reportEnabled);
}

TEST_F(RunCalculateTest, TotalIsTheSumOfUnroundedDropsInSectionOrder) {
    for (int s = 1; s <= 5; ++s)
        FillExample(s);
    view.Text(5, sfVoltage) = "220";
    view.Text(5, sfMaterial) = "Медь";
    Run();
    EXPECT_TRUE(view.log.empty());
    double expected = 0;
    for (int s = 1; s <= 5; ++s)
        expected += state.Section(s).drop;
    EXPECT_EQ(state.total, expected);
    EXPECT_EQ(Result(4), "Падение=1,03%");
    // Copper 240 mm², single phase: 2 * 100 A * 0.0754 ohm/km * 0.9 * 0.2 km of 220 V.
    EXPECT_EQ(Result(5), "Падение=1,23%");
    EXPECT_EQ(view.total, "ПАДЕНИЕ=5,34%");
}

TEST_F(RunCalculateTest, EmptiedSectionIsClearedAndLeavesTheTotal) {
    FillExample(1);
    FillExample(2);
    Run();
    EXPECT_EQ(view.total, "ПАДЕНИЕ=2,05%");
    view.Text(2, sfCurrent) = view.Text(2, sfLength) = view.Text(2, sfCosPhi) = "";
    Run();
    EXPECT_EQ(Result(2), "");
    EXPECT_EQ(view.rows[1].hint, "");
    EXPECT_EQ(state.Section(2).drop, 0);
    EXPECT_EQ(state.Section(2).current, 0);
    EXPECT_EQ(view.total, "ПАДЕНИЕ=1,03%");
}

TEST_F(RunCalculateTest, IncompleteSectionKeepsItsPreviousResultAndStaysCounted) {
    FillExample(1);
    FillExample(3);
    Run();
    view.Text(3, sfLength) = view.Text(3, sfCosPhi) = "";
    view.Text(3, sfCurrent) = "50";
    Run();
    EXPECT_EQ(view.log, (Log{"message: Введите все значения для участка №3.", "focus: 3 sfLength",
                             "focus: 3 sfCosPhi"}));
    EXPECT_EQ(Result(3), "Падение=1,03%");
    EXPECT_EQ(state.Section(3).current, 100); // inputs as the previous run left them
    EXPECT_EQ(view.total, "ПАДЕНИЕ=2,05%");
}

TEST_F(RunCalculateTest, MessagesInSectionOrderFocusEndsInTheLastIncomplete) {
    view.Text(1, sfLength) = "10";
    FillExample(2);
    view.Text(4, sfCosPhi) = "1";
    Run();
    EXPECT_EQ(view.log, (Log{"message: Введите все значения для участка №1.", "focus: 1 sfCurrent",
                             "focus: 1 sfCosPhi", "message: Введите все значения для участка №4.",
                             "focus: 4 sfCurrent", "focus: 4 sfLength"}));
    EXPECT_EQ(Result(2), "Падение=1,03%");
    EXPECT_EQ(view.total, "ПАДЕНИЕ=1,03%");
    EXPECT_FALSE(view.reportEnabled); // section 1 has no result yet
}

TEST_F(RunCalculateTest, RejectedNumberEndsTheRunKeepingWhatWasStored) {
    FillExample(1);
    FillExample(3);
    Run();
    view.log.clear();
    view.Text(1, sfCurrent) = "200";
    FillExample(2);
    view.Text(2, sfCurrent) = "42";
    view.Text(2, sfLength) = "12.5";
    view.Text(3, sfCurrent) = "300";
    view.total = "before";

    EXPECT_EQ(RunExpectingError(), "'12.5' is not a valid floating point value");
    EXPECT_EQ(Result(1), "Падение=2,05%");   // already written
    EXPECT_EQ(state.Section(2).current, 42); // converted before the bad field
    EXPECT_EQ(state.Section(2).length, 0);   // not reached
    EXPECT_EQ(Result(2), "");
    EXPECT_EQ(state.Section(3).current, 100); // no later section
    EXPECT_EQ(Result(3), "Падение=1,03%");
    EXPECT_EQ(view.total, "before"); // no total
    EXPECT_TRUE(view.log.empty());
}

TEST_F(RunCalculateTest, ReportStaysDisabledUntilSectionOneHasAResult) {
    FillExample(1);
    view.Text(1, sfCurrent) = "x";
    EXPECT_NE(RunExpectingError(), "");
    EXPECT_FALSE(view.reportEnabled);
    view.Text(1, sfCurrent) = "100";
    Run();
    EXPECT_TRUE(view.reportEnabled);
}

TEST_F(RunCalculateTest, LoneSeparatorReadsAsZero) {
    FillExample(1);
    view.Text(1, sfLength) = ",";
    Run();
    EXPECT_EQ(Result(1), "Падение=0,00%");
    EXPECT_EQ(view.rows[0].hint, "ΔU = 0,00 В");
}

TEST_F(RunCalculateTest, LookupsReachEverySectionBeforeAnyNumberIsRead) {
    FillExample(1);
    view.Text(1, sfCurrent) = "bad";
    view.Text(4, sfMaterial) = "Медь";
    view.Text(4, sfCrossSection) = "1.5";
    view.Text(4, sfVoltage) = "220";
    EXPECT_NE(RunExpectingError(), "");
    EXPECT_EQ(state.Section(4).r0, 12.1);
    EXPECT_EQ(state.Section(4).U, 220);
    EXPECT_EQ(state.Section(4).k, 4);
}

TEST_F(RunCalculateTest, NewNominalVoltagesAgainstHandComputedDrops) {
    // The worked example's section at 400 V: sqrt(3) * 100 A * 0.125 ohm/km * 0.9 * 0.2 km
    // is 3.897 V, 0.974 % of 400 V.
    FillExample(1);
    view.Text(1, sfVoltage) = "400";
    // Copper 16 mm², 230 V single phase: 2 * 20 A * 1.15 ohm/km * 1 * 0.05 km = 2.3 V, 1 %.
    view.Fill(2, "Медь", "16", "20", "50", "1", "230");
    Run();
    EXPECT_TRUE(view.log.empty());
    EXPECT_EQ(state.Section(1).U, 400);
    EXPECT_EQ(state.Section(1).k, 3);
    EXPECT_NEAR(state.Section(1).drop, 0.974278579257493, 1e-14);
    EXPECT_EQ(Result(1), "Падение=0,97%");
    EXPECT_EQ(view.rows[0].hint, "ΔU = 3,90 В");
    EXPECT_EQ(state.Section(2).U, 230);
    EXPECT_EQ(state.Section(2).k, 4);
    EXPECT_NEAR(state.Section(2).drop, 1.0, 1e-15);
    EXPECT_EQ(Result(2), "Падение=1,00%");
    EXPECT_EQ(view.rows[1].hint, "ΔU = 2,30 В");
    EXPECT_EQ(view.total, "ПАДЕНИЕ=1,97%");
}

// The line's length for the permitted drop goes with the total: the lengths the counted drops
// were computed from, written with the total and kept by a run stopped before it.
TEST_F(RunCalculateTest, LineLengthGoesWithTheTotal) {
    FillExample(1); // 200 m
    view.Fill(2, "Медь", "16", "20", "50", "1", "230");
    FillExample(3); // 200 m
    Run();
    EXPECT_EQ(state.lineLength, 450);

    view.Text(3, sfCurrent) = view.Text(3, sfLength) = view.Text(3, sfCosPhi) = ""; // emptied
    view.Text(2, sfCosPhi) = ""; // incomplete: counted as before
    Run();
    EXPECT_EQ(state.lineLength, 250);

    // Section 1 converts a new length and then fails on its cosPhi: the total and the length
    // stay, and so does the drop of 200 m.
    view.Text(1, sfLength) = "900";
    view.Text(1, sfCosPhi) = "x";
    EXPECT_NE(RunExpectingError(), "");
    EXPECT_EQ(state.Section(1).length, 900);
    EXPECT_EQ(state.lineLength, 250);

    // Section 1 emptied of its current keeps that drop, and counts its 200 m, not the 900 m
    // the stopped run converted.
    view.Text(1, sfCurrent) = "";
    Run();
    EXPECT_EQ(state.lineLength, 250);

    // Computed in a run that a later section stops, section 1 counts its new length from the
    // next total on, like its new drop.
    view.Fill(1, "Алюминий", "240", "100", "900", "0,9", "380");
    view.Text(2, sfCosPhi) = "x";
    view.Text(2, sfCurrent) = "20";
    EXPECT_NE(RunExpectingError(), "");
    EXPECT_EQ(state.lineLength, 250);
    view.Text(2, sfCosPhi) = "";
    Run();
    EXPECT_EQ(state.lineLength, 950);
}

// A list counts as chosen only when its edit box holds one of its entries exactly.
TEST_F(RunCalculateTest, UnchosenListIsNamedAndTheSectionKeepsItsResult) {
    struct Case {
        TSectionField field;
        const char* typed;
        const char* focus;
    };
    const Case cases[] = {{sfMaterial, "Алюм", "focus: 2 sfMaterial"},
                          {sfCrossSection, "", "focus: 2 sfCrossSection"},
                          {sfCrossSection, "240 ", "focus: 2 sfCrossSection"},
                          {sfVoltage, "415", "focus: 2 sfVoltage"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FillExample(1);
        FillExample(2);
        Run();
        view.log.clear();
        view.Text(2, sfCurrent) = "1000";
        view.Text(2, c.field) = c.typed;
        Run();
        EXPECT_EQ(view.log, (Log{"message: Выберите материал, сечение и напряжение для участка №2.",
                                 c.focus}));
        EXPECT_EQ(Result(2), "Падение=1,03%");
        EXPECT_EQ(state.Section(2).current, 100);
        EXPECT_EQ(view.total, "ПАДЕНИЕ=2,05%");
    }
}

TEST_F(RunCalculateTest, FirstUnchosenListTakesTheFocus) {
    view.Fill(1, "", "", "1", "1", "1", "");
    Run();
    EXPECT_EQ(view.log, (Log{"message: Выберите материал, сечение и напряжение для участка №1.",
                             "focus: 1 sfMaterial"}));
    EXPECT_EQ(Result(1), "");
}

TEST_F(RunCalculateTest, OverflowEndsTheRunAndNeverShowsInfinity) {
    struct Case {
        const char* current;
        const char* length;
    };
    const Case cases[] = {{"1E400", "1"}, {"1E300", "1E300"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        FillExample(1);
        Run();
        view.Text(1, sfCurrent) = c.current;
        view.Text(1, sfLength) = c.length;
        EXPECT_EQ(RunExpectingError(), "Floating point overflow");
        EXPECT_EQ(Result(1), "Падение=1,03%");
        EXPECT_EQ(state.Section(1).drop, 1.0255563992184142);
    }
}

TEST_F(RunCalculateTest, TotalOverflowEndsTheRunBeforeTheTotalIsWritten) {
    for (int s = 1; s <= 2; ++s)
        view.Fill(s, "Алюминий", "1.5", "1E306", "5400", "1", "220");
    view.total = "before";
    EXPECT_EQ(RunExpectingError(), "Floating point overflow");
    EXPECT_EQ(Result(2), "Падение=1,006E308%");
    EXPECT_EQ(view.total, "before");
}

// The drop of one section by each method, «Вычислить» as the window runs it. The expected
// values are worked out by hand from the formulas with the table's r0, to 15 digits:
//   1: sqrt(k) * I * r0 * cos φ * L / (10 U)
//   2-4: sqrt(k) * I * L * (r * cos φ + x0 * sin φ) / (10 U), r = 1,25 r0 (2),
//        r0 * (234,5 + θ) / 254,5 for copper, r0 * (228 + θ) / 248 for aluminium, θ = 70 (3)
//        or 90 (4); sin φ = sqrt(1 - cos² φ), 0 above 1.
struct TMethodCase {
    const char* name;
    std::array<std::string, 6> texts; // material, cross-section, current, length, cos φ, voltage
    double x0;
    bool cosPhiMessage;
    std::array<double, 4> drops;       // by method, from 1
    std::array<const char*, 4> labels; // as the window shows them
};

const TMethodCase kMethodCases[] = {
    {"worked example",
     {"Алюминий", "240", "100", "200", "0,9", "380"},
     0.08,
     false,
     {1.02555639921841, 1.59983326471863, 1.55020956798225, 1.63291572920954},
     {"1,03", "1,60", "1,55", "1,63"}},
    {"cos φ 1: no reactive part",
     {"Алюминий", "240", "100", "200", "1", "380"},
     0.08,
     false,
     {1.13950711024268, 1.42438388780335, 1.36924644698516, 1.46114218168215},
     {"1,14", "1,42", "1,37", "1,46"}},
    {"cos φ 1,2: the message, and sin φ 0",
     {"Алюминий", "240", "100", "200", "1,2", "380"},
     0.08,
     true,
     {1.36740853229122, 1.70926066536402, 1.64309573638219, 1.75337061801858},
     {"1,37", "1,71", "1,64", "1,75"}},
    {"x0 0",
     {"Алюминий", "240", "100", "200", "0,9", "380"},
     0,
     false,
     {1.02555639921841, 1.28194549902302, 1.23232180228664, 1.31502796351393},
     {"1,03", "1,28", "1,23", "1,32"}},
    {"x0 1",
     {"Алюминий", "240", "100", "200", "0,9", "380"},
     1,
     false,
     {1.02555639921841, 5.25554257021815, 5.20591887348177, 5.28862503470907},
     {"1,03", "5,26", "5,21", "5,29"}},
    {"230 V, copper",
     {"Медь", "2.5", "16", "35", "0,95", "230"},
     0.08,
     false,
     {3.42793043478261, 4.29707721349253, 4.11355834443983, 4.38294384029701},
     {"3,43", "4,30", "4,11", "4,38"}},
    {"400 V, copper",
     {"Медь", "50", "250", "120", "0,85", "400"},
     0.08,
     false,
     {4.27318584862337, 5.88893093850605, 5.6601601833489, 5.99597046614838},
     {"4,27", "5,89", "5,66", "6,00"}},
};

TEST(RunCalculateMethods, HandValuesOfEveryMethod) {
    const TDropMethodKind kinds[] = {dmR0At20, dmAnnexG, dmConductor70, dmConductor90};
    for (const TMethodCase& c : kMethodCases) {
        for (int m = 0; m < 4; ++m) {
            SCOPED_TRACE(std::string(c.name) + ", method " + std::to_string(m + 1));
            ScriptedMainFormView view;
            TCalcState state;
            const auto& t = c.texts;
            view.Fill(1, t[0], t[1], t[2], t[3], t[4], t[5]);
            RunCalculate(view, state, ',', {kinds[m], c.x0});
            EXPECT_EQ(view.log, c.cosPhiMessage
                                    ? Log{"message: Косинус не может быть больше еденицы."}
                                    : Log{});
            EXPECT_NEAR(state.Section(1).drop, c.drops[m], 1e-13 * c.drops[m]);
            EXPECT_EQ(view.GetResultText(1), "Падение=" + std::string(c.labels[m]) + "%");
            EXPECT_EQ(view.total, "ПАДЕНИЕ=" + std::string(c.labels[m]) + "%");
            EXPECT_EQ(state.total, state.Section(1).drop);
        }
    }
}

// The first method is the program's formula as it always was, to the last bit, whatever x0;
// with x0 0 the second is 1,25 times it up to the rounding of the arithmetic.
TEST(RunCalculateMethods, FirstIsTheOriginalAndAnnexGWithoutReactanceIsAQuarterMore) {
    for (const TMethodCase& c : kMethodCases) {
        SCOPED_TRACE(c.name);
        const auto& t = c.texts;
        ScriptedMainFormView view;
        view.Fill(1, t[0], t[1], t[2], t[3], t[4], t[5]);
        TCalcState original;
        RunCalculate(view, original, ',');
        const std::string label = view.GetResultText(1);
        const std::string hint = view.rows[0].hint;
        TCalcState first;
        RunCalculate(view, first, ',', {dmR0At20, 0.5});
        EXPECT_EQ(first.Section(1).drop, original.Section(1).drop);
        EXPECT_EQ(view.GetResultText(1), label);
        EXPECT_EQ(view.rows[0].hint, hint);
        TCalcState annexG;
        RunCalculate(view, annexG, ',', {dmAnnexG, 0});
        const double quarterMore = 1.25 * original.Section(1).drop;
        const double ulp = std::nextafter(quarterMore, 2 * quarterMore) - quarterMore;
        EXPECT_NEAR(annexG.Section(1).drop, quarterMore, 2 * ulp);
    }
}

TEST(SameDrops, TheReactanceCountsOnlyWithTheResistanceInService) {
    EXPECT_TRUE(SameDrops({dmR0At20, 0.08}, {dmR0At20, 0.5}));
    EXPECT_FALSE(SameDrops({dmR0At20, 0.08}, {dmAnnexG, 0.08}));
    EXPECT_TRUE(SameDrops({dmAnnexG, 0.08}, {dmAnnexG, 0.08}));
    EXPECT_FALSE(SameDrops({dmConductor70, 0.08}, {dmConductor70, 0.1}));
    EXPECT_FALSE(SameDrops({dmConductor70, 0.08}, {dmConductor90, 0.08}));
}

TEST(ChoiceIndexOf, EveryEntryMapsBackToItsOwnIndex) {
    for (const TSectionField field : {sfMaterial, sfCrossSection, sfVoltage}) {
        const auto entries = ChoiceEntries(field);
        ASSERT_FALSE(entries.empty());
        for (std::size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(ChoiceIndexOf(field, entries[i]), static_cast<int>(i)) << entries[i];
    }
}

TEST(ChoiceIndexOf, ExactEntryTextOnly) {
    EXPECT_EQ(ChoiceIndexOf(sfMaterial, "Медь"), 1);
    EXPECT_EQ(ChoiceIndexOf(sfCrossSection, "1.5"), 0);
    EXPECT_EQ(ChoiceIndexOf(sfCrossSection, "1,5"), -1);
    EXPECT_EQ(ChoiceIndexOf(sfVoltage, "380"), 1);
    EXPECT_EQ(ChoiceIndexOf(sfVoltage, "230"), 2);
    EXPECT_EQ(ChoiceIndexOf(sfVoltage, "400"), 3);
    EXPECT_EQ(ChoiceIndexOf(sfVoltage, "40"), -1);
    EXPECT_EQ(ChoiceIndexOf(sfVoltage, ""), -1);
    EXPECT_EQ(ChoiceIndexOf(sfCurrent, "380"), -1);
}

// A cross-section typed with the regional separator is the entry with a point; nothing else
// changes: another separator, or a list other than the cross-section's, names no entry.
TEST(ChoiceIndexOf, CrossSectionWithTheRegionalSeparator) {
    EXPECT_EQ(ChoiceIndexOf(sfCrossSection, "2,5", ','), 1);
    EXPECT_EQ(ChoiceIndexOf(sfCrossSection, "2.5", ','), 1);
    EXPECT_EQ(ChoiceIndexOf(sfCrossSection, "1,5", ','), 0);
    EXPECT_EQ(ChoiceIndexOf(sfCrossSection, "240", ','), ChoiceIndexOf(sfCrossSection, "240"));
    EXPECT_EQ(ChoiceIndexOf(sfCrossSection, "2,5", '.'), -1);
    EXPECT_EQ(ChoiceIndexOf(sfCrossSection, "2,,5", ','), -1);
    EXPECT_EQ(ChoiceIndexOf(sfCrossSection, "2,5 ", ','), -1);
    EXPECT_EQ(ChoiceIndexOf(sfVoltage, "38,0", ','), -1);
}

} // namespace
} // namespace linotron
