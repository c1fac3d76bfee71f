#include "texts/SizingTexts.h"
#include "calc/Ampacity.h"
#include "calc/Calculate.h"
#include "calc/CapacitySizing.h"
#include "calc/Sizing.h"
#include "tests/support/Printers.h"
#include "tests/support/ScriptedMainFormView.h"
#include "tests/support/SizingLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace linotron {
namespace {

using testing::Checked;
using testing::Five;
using testing::Kept;
using testing::ProposedTexts;
using testing::Sized;

TEST(Proposal, NoCrossSectionCarriesTheCurrent) {
    // Method C, copper, 3 loaded: 464 A at 300 mm², and no row above it: the rows stay as
    // chosen, and the sentence says where the table ends.
    TSizingLine line = {Sized("Медь", "16", "380", 100, 10, 0.9),
                        Sized("Медь", "95", "380", 464.5, 10, 0.9),
                        Sized("Медь", "240", "380", 700, 10, 0.9)};
    BoundByCapacity(line, {});
    const TSizing sizing = ProposeSections(line, Five());
    EXPECT_FALSE(sizing.possible);
    EXPECT_EQ(sizing.uncarried, 2);
    EXPECT_EQ(ProposedTexts(line, sizing), (std::vector<std::string>{"16", "95", "240"}));
    const TSizingTexts texts = SizingTexts(line, sizing, Five(), ',', true);
    EXPECT_FALSE(texts.applicable);
    EXPECT_EQ(texts.total, "");
    EXPECT_EQ(texts.verdict, "Ток участка №2 (464,5 А) больше, чем дают таблицы: Iz ≥ 464 А (по "
                             "строке 300 мм²: в таблице нет больших сечений)");
    EXPECT_EQ(texts.rows.at(1).proposed, "95");
    EXPECT_EQ(texts.warning, "");
}

TEST(SizingTexts, WarnsWhenTheCapacityWasNotChecked) {
    const TSizingLine line = {Sized("Медь", "2.5", "400", 250, 120, 0.85)};
    const TSizing sizing = ProposeSections(line, Five());
    ASSERT_TRUE(sizing.possible);
    EXPECT_EQ(SizingTexts(line, sizing, Five(), ',', false).warning,
              "Допустимый ток не проверен: сечения подобраны только по падению напряжения. Чтобы "
              "проверить его, включите «Норма» → «Проверять допустимый ток…».");
    EXPECT_EQ(SizingTexts(line, sizing, Five(), ',', true).warning, "");
}

TEST(Proposal, IzAtTheProposedSizes) {
    TInstallation hot;
    hot.temperature = 40; // 0,87
    const TSizingLine line = {Checked(Sized("Медь", "1.5", "380", 50, 10, 0.9), hot), Kept(1, 10),
                              Sized("Алюминий", "1.5", "380", 1, 10, 0.9)};
    const TSizing sizing = ProposeSections(line, Five());
    // 16 mm²: 76 A × 0,87 = 66,1 A (10 mm², 57 × 0,87 = 49,5 A, is too thin); aluminium
    // 1,5 mm², unchecked, has no tabulated capacity.
    EXPECT_EQ(ProposedTexts(line, sizing), (std::vector<std::string>{"16", "1.5"}));
    EXPECT_EQ(ProposedIzTexts(line, sizing, {hot}, ','), (std::vector<std::string>{"66,1", "—"}));
}

// Through «Вычислить» itself: the last run's sections, an incomplete one keeping its drop, the
// proposal set into the lists and computed again gives exactly the proposal's numbers.
TEST(Proposal, ComputedAgainGivesTheSameNumbers) {
    testing::ScriptedMainFormView view;
    TCalcState state;
    view.Fill(1, "Алюминий", "16", "50", "150", "0,9", "380");
    view.Fill(2, "Медь", "2.5", "5", "30", "1", "230");
    view.Fill(3, "Алюминий", "35", "80", "90", "0,85", "400");
    RunCalculate(view, state, ',');
    view.Text(2, sfCurrent).clear(); // incomplete in the next run: keeps its drop and length
    view.Text(1, sfLength) = "140";
    RunCalculate(view, state, ',');
    const TNorm norm = Five(true);
    ASSERT_FALSE(Judge(norm, state.lineLength, state.total).within);

    const TSizingLine line = SizingLineOf(state);
    EXPECT_TRUE(line[0].sized);
    EXPECT_FALSE(line[1].sized);
    EXPECT_TRUE(line[2].sized);
    EXPECT_FALSE(line[3].sized);
    EXPECT_EQ(line[1].keptDrop, state.Section(2).drop);
    EXPECT_EQ(line[1].keptLength, 30);
    const TSizing sizing = ProposeSections(line, norm);
    ASSERT_TRUE(sizing.possible);
    EXPECT_EQ(sizing.lineLength, state.lineLength);
    for (int s : {0, 2})
        view.Text(s + 1, sfCrossSection) = kCrossSectionEntries.at(sizing.crossSections[s]);
    RunCalculate(view, state, ',');
    for (int s = 0; s < kSectionCount; ++s)
        EXPECT_EQ(state.sections[s].drop, sizing.drops[s]) << "section " << s + 1;
    EXPECT_EQ(state.total, sizing.total);
    EXPECT_EQ(state.lineLength, sizing.lineLength);
    EXPECT_TRUE(Judge(norm, state.lineLength, state.total).within);
    EXPECT_EQ(SizingTexts(line, sizing, norm, ',', false).total, view.total);
}

// 400 V, 250 A, 120 m of copper at cos φ 0,85 against 5 %, 2.5 mm² chosen: by the original
// formula 50 mm² give 4,27 %; by Annex G's 50 mm² give 5,89 % and 70 mm² 4,25 %. The longest
// length is 5 % over the drop per metre, 120 m giving 4,27318584862337 % and 4,24645963364112 %
// (worked out by hand from the formulas).
TEST(Proposal, FollowsTheMethod) {
    const TSizingLine line = {Sized("Медь", "2.5", "400", 250, 120, 0.85)};
    struct Case {
        TDropMethod method;
        const char* proposed;
        const char* drop;
        const char* longest;
    };
    for (const Case& c : {Case{{dmR0At20, 0.08}, "50", "4,27%", "140,41"},
                          Case{{dmAnnexG, 0.08}, "70", "4,25%", "141,29"}}) {
        SCOPED_TRACE(c.proposed);
        const TSizing sizing = ProposeSections(line, Five(), c.method);
        const TSizingTexts texts = SizingTexts(line, sizing, Five(), ',', false);
        ASSERT_EQ(texts.rows.size(), 1u);
        EXPECT_EQ(texts.rows[0].proposed, c.proposed);
        EXPECT_EQ(texts.rows[0].drop, c.drop);
        EXPECT_EQ(texts.rows[0].longest, c.longest);
        EXPECT_EQ(texts.total, std::string("ПАДЕНИЕ=") + c.drop);
    }
    EXPECT_NEAR(
        static_cast<double>(ProposeSections(line, Five(), {dmAnnexG, 0.08}).longest[0].length),
        141.29417250236074, 1e-9);
}

struct TLongestCase {
    const char* name;
    long double otherDrop, otherLength, dropPerMetre;
    TNorm norm;
    TLongestKind kind;
    long double length; // the formula
    const char* text;
};

void PrintTo(const TLongestCase& c, std::ostream* out) {
    static const char* const kKinds[] = {"lkNone", "lkLength", "lkUnlimited"};
    *out << c.name << ": others " << c.otherDrop << " % over " << c.otherLength << " m, "
         << c.dropPerMetre << " % a metre, " << ::testing::PrintToString(c.norm) << "; expected "
         << kKinds[c.kind] << " " << c.length << " m, " << testing::Quoted(c.text);
}

class LongestLengthTest : public ::testing::TestWithParam<TLongestCase> {};

TEST_P(LongestLengthTest, ClosedForm) {
    const TLongestCase& c = GetParam();
    const TLongest longest = LongestLength(c.otherDrop, c.otherLength, c.dropPerMetre, c.norm);
    EXPECT_EQ(longest.kind, c.kind);
    if (c.kind == lkLength) {
        EXPECT_NEAR(static_cast<double>(longest.length), static_cast<double>(c.length), 1e-9);
        // drop = limit there, both sides at the line's length with it.
        const long double line = c.otherLength + longest.length;
        EXPECT_NEAR(static_cast<double>(c.otherDrop + c.dropPerMetre * longest.length),
                    static_cast<double>(LimitHundredths(c.norm, line) / 100), 1e-9);
    }
    EXPECT_EQ(LongestLengthText(longest, ','), c.text);
}

constexpr long double kAllowanceSlope = 1.0L / 200; // 0.005 % per metre

INSTANTIATE_TEST_SUITE_P(
    Cases, LongestLengthTest,
    ::testing::Values(
        // (P - D) / a
        TLongestCase{"NoAllowance", 1, 50, 0.02, Five(), lkLength, (5 - 1) / 0.02L, "200"},
        TLongestCase{"OthersAtTheLimit", 5, 50, 0.02, Five(), lkLength, 0, "0"},
        TLongestCase{"OthersAloneExceed", 5.01, 50, 0.02, Five(), lkNone, 0, "—"},
        // The line stays under 100 m: (P - D) / a, 50 m with 20 m of others.
        TLongestCase{"AllowanceNotYetInForce", 4, 20, 0.02, Five(true), lkLength, (5 - 4) / 0.02L,
                     "50"},
        // On the ramp: D + aL = P + (Lo + L - 100) / 200, so
        // L = (P - D + (Lo - 100) / 200) / (a - 1/200): 100 m, the line 150 m.
        TLongestCase{"OnTheRamp", 4.5, 50, 0.0075, Five(true), lkLength,
                     (5 - 4.5L + (50 - 100) / 200.0L) / (0.0075L - kAllowanceSlope), "100"},
        // From the cap on: (P + 0,5 - D) / a, 250 m with 150 m of others.
        TLongestCase{"AtTheCap", 3, 150, 0.01, Five(true), lkLength, (5 + 0.5L - 3) / 0.01L, "250"},
        // The others alone exceed 5 %, but this section's drop grows more slowly than the
        // allowance: the ramp brings the line back within, and the cap holds it up to
        // (P + 0,5 - D) / a.
        TLongestCase{"TheRampBringsItBack", 5.1, 100, 0.001, Five(true), lkLength,
                     (5 + 0.5L - 5.1L) / 0.001L, "400"},
        // On the ramp of the 3 % row, from a line of its own: 0,0297 L = 3 + (L - 100) / 200,
        // L = 2,5 / 0,0247 = 101,2145…
        TLongestCase{"OnTheRampOfThreePercent", 0, 0, 0.0297L, TNorm{nkTable, 0, 3, true}, lkLength,
                     2.5L / 0.0247L, "101,21"},
        TLongestCase{"TheSameWithoutTheAllowance", 5.1, 100, 0.001, Five(), lkNone, 0, "—"},
        // A drop that does not grow with the length: zero current, r0 or cos φ.
        TLongestCase{"NoDropWithin", 3, 50, 0, Five(), lkUnlimited, 0, "не ограничена"},
        TLongestCase{"NoDropAbove", 6, 50, 0, Five(), lkNone, 0, "—"},
        TLongestCase{"NoDropWithinOnceTheAllowanceGrows", 5.3, 50, 0, Five(true), lkUnlimited, 0,
                     "не ограничена"},
        // Beyond the largest double: every length a field can hold.
        TLongestCase{"BeyondAnyField", 1, 50, 1e-320L, Five(), lkUnlimited, 0, "не ограничена"}),
    [](const ::testing::TestParamInfo<TLongestCase>& info) { return info.param.name; });

struct TLengthText {
    long double length;
    const char* text;
};

// Written as lengths are written: at most two decimals, no more digits than the length has,
// never rounded up.
TEST(LongestLengthText, NeverRoundedUp) {
    const TLengthText cases[] = {
        {200, "200"},
        {99.996L, "99,99"},
        {99.994L, "99,99"},
        {150.04L, "150,04"},
        {150.06L, "150,06"},
        {1234.6L, "1234,6"},
        {12345.6L, "12345,6"},
        {975.08L, "975,08"},
        {975.089L, "975,08"},
        {0.004L, "0"},
        {0.006L, "0"},
        {0.0L, "0"},
        // 4 / 0,02 of doubles comes out a trifle below 200.
        {4 / static_cast<long double>(0.02), "200"},
    };
    for (const TLengthText& c : cases)
        EXPECT_EQ(LongestLengthText({lkLength, c.length}, ','), c.text)
            << static_cast<double>(c.length);
    EXPECT_EQ(LongestLengthText({lkLength, 200.5L}, '.'), "200.5");
}

// Copper 1,5 mm², 4,714 A over 101 m at cos φ 1 and 230 V: 5,01 %, within 5 % with the
// allowance for its 101 m (5,005 %, shown 5,01), so the choice stays; its longest length is
// where the drop meets the limit, L = 4,5 / (drop per metre − 0,005).
TEST(ProposeSections, AHalfWayLimitKeepsTheChoice) {
    const TSizingLine line = {Sized("Медь", "1.5", "230", 4.714, 101, 1)};
    const TSizing sizing = ProposeSections(line, Five(true));
    EXPECT_TRUE(sizing.possible);
    EXPECT_EQ(sizing.crossSections[0], 0);
    const TSizingTexts texts = SizingTexts(line, sizing, Five(true), ',', false);
    EXPECT_EQ(texts.total, "ПАДЕНИЕ=5,01%");
    EXPECT_EQ(texts.verdict, "Допустимое падение 5,01%: в норме, запас 0,00%");
    const long double perMetre = 2 * 4.714L * 12.1L / 2300; // √4 · I · r0 / (U · 10)
    EXPECT_NEAR(static_cast<double>(sizing.longest[0].length),
                static_cast<double>(4.5L / (perMetre - 0.005L)), 1e-9);
    EXPECT_EQ(texts.rows[0].longest, "100,89");
}

TEST(SizingTexts, RowsTotalAndVerdict) {
    const TSizingLine line = {Sized("Алюминий", "95", "380", 100, 100, 0.9), Kept(0, 0),
                              Sized("Алюминий", "16", "380", 40, 150, 0.9)};
    const TSizing sizing = ProposeSections(line, Five());
    const TSizingTexts texts = SizingTexts(line, sizing, Five(), ',', false);
    ASSERT_EQ(texts.rows.size(), 2u);
    const TSizingRowTexts& first = texts.rows[0];
    const TSizingRowTexts& third = texts.rows[1];
    EXPECT_EQ(first.section, "Участок №1");
    EXPECT_EQ(first.chosen, "95");
    EXPECT_EQ(first.proposed, "95");
    EXPECT_EQ(first.drop, "1,31%");
    EXPECT_EQ(third.section, "Участок №3");
    EXPECT_EQ(third.chosen, "16");
    EXPECT_EQ(third.proposed, "25");
    EXPECT_EQ(third.drop, "2,95%");
    // Each longest length with the other section as proposed: (5 - other) / (drop per metre).
    const long double perMetre1 = static_cast<long double>(sizing.drops[0]) / 100;
    const long double perMetre3 = static_cast<long double>(sizing.drops[2]) / 150;
    EXPECT_EQ(first.longest, LongestLengthText({lkLength, (5 - sizing.drops[2]) / perMetre1}, ','));
    EXPECT_EQ(third.longest, LongestLengthText({lkLength, (5 - sizing.drops[0]) / perMetre3}, ','));
    EXPECT_EQ(texts.total, "ПАДЕНИЕ=4,27%");
    EXPECT_EQ(texts.verdict, "Допустимое падение 5,00%: в норме, запас 0,73%");
    EXPECT_TRUE(texts.applicable);
}

TEST(SizingTexts, ImpossibleSaysSoPlainly) {
    const TSizingLine line = {Sized("Алюминий", "16", "220", 167, 1000, 1)};
    const TSizingTexts texts = SizingTexts(line, ProposeSections(line, Five()), Five(), ',', false);
    EXPECT_FALSE(texts.applicable);
    EXPECT_EQ(texts.total, "");
    EXPECT_EQ(texts.verdict,
              "Даже при 625 мм² на всех участках падение 7,12% больше допустимого 5,00%");
    ASSERT_EQ(texts.rows.size(), 1u);
    EXPECT_EQ(texts.rows[0].proposed, "625");
    EXPECT_EQ(texts.rows[0].drop, "7,12%");
    // 5 % / (7,12 % per 1000 m)
    EXPECT_EQ(texts.rows[0].longest, "702,22");
}

TEST(SizingTexts, WithTheAllowanceTheLimitInForce) {
    const TSizingLine line = {Sized("Алюминий", "16", "380", 69, 150, 0.9)};
    const TSizingTexts texts =
        SizingTexts(line, ProposeSections(line, Five(true)), Five(true), '.', false);
    EXPECT_EQ(texts.total, "ПАДЕНИЕ=5.09%");
    EXPECT_EQ(texts.verdict, "Допустимое падение 5.25%: в норме, запас 0.16%");
}

} // namespace
} // namespace linotron
