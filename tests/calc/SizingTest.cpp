#include "calc/Sizing.h"
#include "calc/Ampacity.h"
#include "calc/Calculate.h"
#include "calc/CapacitySizing.h"
#include "calc/LineProtection.h"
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

constexpr int kSizes = static_cast<int>(kCrossSectionEntries.size());

using testing::Checked;
using testing::Five;
using testing::Kept;
using testing::ProposedTexts;
using testing::Sized;

// The test's own reading of the rules, written apart from the core: every combination of
// cross-sections from the chosen ones (or the thinnest that carries the current) up, each drop from
// the formula, the total added in section order and judged by the status bar's verdict; the chosen
// ones when they are within, else the least Σ cross-section × length, then the lower total, then
// the thinner sections from section 1 on; with a line-level test, only among the lines it accepts.
struct TBrute {
    bool possible = false;
    std::array<int, kSectionCount> sizes{};
};

constexpr long double kArea[] = {1.5, 2.5, 4,   6,   10,  16,  25,  35,  50, 70,
                                 95,  120, 150, 185, 240, 300, 400, 500, 625};

double FormulaDrop(const TSizingSection& s, int size) {
    const TLineSection& in = s.inputs;
    const long double r0 = kResistanceTable[s.material][size];
    return static_cast<double>(std::sqrt(static_cast<long double>(in.k)) * in.current * r0 *
                               in.cosPhi * in.length / (in.U * 10.0L));
}

TBrute BruteForce(const TSizingLine& line, const TNorm& norm, const TLineTest& accepts = {}) {
    long double lineLength = 0;
    for (const TSizingSection& s : line)
        lineLength += s.sized ? s.inputs.length : s.keptLength;
    std::array<int, kSectionCount> sizes{};
    for (int s = 0; s < kSectionCount; ++s)
        sizes[s] = line[s].sized ? std::max(line[s].crossSection, line[s].thinnestCarrying) : -1;
    const auto judge = [&](const std::array<int, kSectionCount>& at, double& total,
                           long double& material) {
        long double sum = 0;
        material = 0;
        for (int s = 0; s < kSectionCount; ++s) {
            sum += line[s].sized ? FormulaDrop(line[s], at[s]) : line[s].keptDrop;
            material += line[s].sized ? kArea[at[s]] * line[s].inputs.length : 0;
        }
        total = static_cast<double>(sum);
        return Judge(norm, lineLength, total).within && (!accepts || accepts(line, at));
    };
    for (const TSizingSection& s : line)
        if (s.sized && s.thinnestCarrying >= kSizes)
            return {}; // no cross-section carries the section's current
    TBrute best;
    double bestTotal = 0;
    long double bestMaterial = 0;
    double total = 0;
    long double material = 0;
    if (judge(sizes, total, material))
        return {true, sizes};
    for (;;) {
        if (judge(sizes, total, material) &&
            (!best.possible || material < bestMaterial ||
             (material == bestMaterial &&
              (total < bestTotal || (total == bestTotal && sizes < best.sizes))))) {
            best = {true, sizes};
            bestTotal = total;
            bestMaterial = material;
        }
        int s = kSectionCount - 1; // the next combination, the last section fastest
        while (s >= 0 && (!line[s].sized || sizes[s] == kSizes - 1)) {
            if (line[s].sized)
                sizes[s] = std::max(line[s].crossSection, line[s].thinnestCarrying);
            --s;
        }
        if (s < 0)
            return best;
        ++sizes[s];
    }
}

// Random draws from a fixed seed, for the tests against the brute force.
class TDraws {
public:
    explicit TDraws(std::mt19937::result_type seed) : random_(seed) {}
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

private:
    std::mt19937 random_;
};

struct TProposalCase {
    const char* name;
    TSizingLine line;
    TNorm norm;
    bool possible;
    std::vector<std::string> proposed; // of the sized sections, in order
};

void PrintTo(const TProposalCase& c, std::ostream* out) {
    *out << c.name << ": " << ::testing::PrintToString(c.norm);
    for (int s = 0; s < kSectionCount; ++s) {
        const TSizingSection& section = c.line[s];
        *out << "; section " << s + 1 << " ";
        if (section.sized)
            *out << kMaterialEntries.at(section.material) << " "
                 << kCrossSectionEntries.at(section.crossSection) << " mm², " << section.inputs.U
                 << " V, " << section.inputs.current << " A, " << section.inputs.length
                 << " m, cos φ " << section.inputs.cosPhi;
        else if (section.keptDrop != 0 || section.keptLength != 0)
            *out << "kept " << section.keptDrop << " %, " << section.keptLength << " m";
        else
            *out << "empty";
    }
    *out << "; expected " << (c.possible ? "possible" : "impossible") << ",";
    for (const std::string& proposed : c.proposed)
        *out << " " << proposed;
}

class ProposalTest : public ::testing::TestWithParam<TProposalCase> {};

TEST_P(ProposalTest, AsExpectedAndAsTheBruteForce) {
    const TProposalCase& c = GetParam();
    const TSizing sizing = ProposeSections(c.line, c.norm);
    EXPECT_EQ(sizing.possible, c.possible);
    EXPECT_EQ(ProposedTexts(c.line, sizing), c.proposed);
    const TBrute brute = BruteForce(c.line, c.norm);
    EXPECT_EQ(sizing.possible, brute.possible);
    if (brute.possible) {
        for (int s = 0; s < kSectionCount; ++s)
            EXPECT_EQ(sizing.crossSections[s], brute.sizes[s]) << "section " << s + 1;
    }
    // What the proposal gives: each drop by the formula, the total as «Вычислить» adds it.
    long double sum = 0;
    for (int s = 0; s < kSectionCount; ++s) {
        const double drop =
            c.line[s].sized ? FormulaDrop(c.line[s], sizing.crossSections[s]) : c.line[s].keptDrop;
        EXPECT_EQ(sizing.drops[s], drop) << "section " << s + 1;
        sum += drop;
    }
    EXPECT_EQ(sizing.total, static_cast<double>(sum));
    EXPECT_EQ(Judge(c.norm, sizing.lineLength, sizing.total).within, c.possible);
}

// Per ampere at 16 mm² of aluminium, 380 V, cos φ 0,9: 7.835e-4 % per metre.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProposalTest,
    ::testing::Values(
        // The worked example, 1,03 % against 5 %: nothing to change.
        TProposalCase{"AlreadyWithin",
                      {Sized("Алюминий", "240", "380", 100, 200, 0.9)},
                      Five(),
                      true,
                      {"240"}},
        // 1,31 % + 5,88 %: section 1 even at 625 mm² leaves 6,07 %, section 2 at 25 mm² gives
        // 1,31 % + 3,69 %, 5,0047 %, which reads 5,00 %: within.
        TProposalCase{"OnlyTheThinSectionGrows",
                      {Sized("Алюминий", "95", "380", 100, 100, 0.9),
                       Sized("Алюминий", "16", "380", 50, 150, 0.9)},
                      Five(),
                      true,
                      {"95", "25"}},
        // 0,34 % + 4,95 % = 5,30 %. Growing the 20 m section alone needs 120 mm² (104 mm² ×
        // 20 m more); growing the 200 m one to 25 mm² costs 9 mm² × 200 m, less.
        TProposalCase{"GrowingTheLongerSectionIsCheaper",
                      {Sized("Алюминий", "16", "380", 22, 20, 0.9),
                       Sized("Алюминий", "16", "380", 31.6, 200, 0.9)},
                      Five(),
                      true,
                      {"16", "25"}},
        // 240 mm² over 5 m: a free search would take it down to 6 mm² and save material
        // (NeverThinnerThanChosen below); the proposal keeps it.
        TProposalCase{"ThickShortSectionStaysAsChosen",
                      {Sized("Алюминий", "240", "380", 100, 5, 0.9),
                       Sized("Алюминий", "16", "380", 60, 120, 0.9)},
                      Five(),
                      true,
                      {"240", "25"}},
        // 2,25 % + 3,00 % = 5,25 %: one size more on either section, 6 mm² × 100 m, brings it
        // within; on section 2, which carries more current, the total is lower (4,14 % against
        // 4,42 %).
        TProposalCase{
            "EqualMaterialTheLowerTotal",
            {Sized("Медь", "10", "380", 30, 100, 0.9), Sized("Медь", "10", "380", 40, 100, 0.9)},
            Five(),
            true,
            {"10", "16"}},
        // Two equal sections, equal material and equal total either way: section 1 stays the
        // thinner.
        TProposalCase{
            "EqualInEverythingTheLaterGrows",
            {Sized("Медь", "10", "380", 40, 100, 0.9), Sized("Медь", "10", "380", 40, 100, 0.9)},
            Five(),
            true,
            {"10", "16"}},
        // 7,12 % even at 625 mm².
        TProposalCase{
            "Impossible", {Sized("Алюминий", "16", "220", 167, 1000, 1)}, Five(), false, {"625"}},
        // 150 m: the allowance makes 5,25 %, which 25 mm² (5,09 %) meets; without it 35 mm².
        TProposalCase{"WithTheAllowance",
                      {Sized("Алюминий", "16", "380", 69, 150, 0.9)},
                      Five(true),
                      true,
                      {"25"}},
        TProposalCase{"WithoutTheAllowance",
                      {Sized("Алюминий", "16", "380", 69, 150, 0.9)},
                      Five(),
                      true,
                      {"35"}},
        // 300 m: the allowance at its cap, 5,50 %, which 25 mm² (5,39 %) meets.
        TProposalCase{"WithTheAllowanceAtItsCap",
                      {Sized("Алюминий", "16", "380", 36.5, 300, 0.9)},
                      Five(true),
                      true,
                      {"25"}},
        // Incomplete sections keep their drop in the total and their length in the line's:
        // 0,51 % at 240 mm² and 2,00 % kept leave section 3 below 2,49 % (5 %) or 2,99 %
        // (5,50 %, the allowance at its cap for 250 m with the 100 m kept; 5,25 % for the
        // 150 m computed alone). 6 mm² give 2,87 %, 10 mm² 1,71 %.
        TProposalCase{"KeptSectionsCount",
                      {Sized("Алюминий", "240", "380", 100, 100, 0.9), Kept(2, 100),
                       Sized("Медь", "4", "220", 20.5, 50, 1)},
                      Five(),
                      true,
                      {"240", "10"}},
        TProposalCase{"KeptSectionsCountForTheAllowance",
                      {Sized("Алюминий", "240", "380", 100, 100, 0.9), Kept(2, 100),
                       Sized("Медь", "4", "220", 20.5, 50, 1)},
                      Five(true),
                      true,
                      {"240", "6"}},
        // Five sections, too thin together for 5 %: three grow, as the brute force finds.
        TProposalCase{"FiveSections",
                      {Sized("Алюминий", "16", "380", 131, 46, 0.61),
                       Sized("Медь", "16", "400", 103, 25, 0.88),
                       Sized("Алюминий", "70", "220", 112, 80, 0.56),
                       Sized("Медь", "35", "380", 214, 55, 0.72),
                       Sized("Медь", "16", "400", 33, 17, 0.66)},
                      Five(),
                      true,
                      {"70", "35", "70", "50", "16"}},
        // 50 A on copper 1,5 mm² over 10 m drops 0,25 %, well within; the capacity (method C,
        // PVC, 3 loaded: 41 A at 6 mm², 57 A at 10 mm²) sets 10 mm².
        TProposalCase{"TheCurrentSetsTheSize",
                      {Checked(Sized("Медь", "1.5", "380", 50, 10, 0.9))},
                      Five(),
                      true,
                      {"10"}},
        // 69 A on aluminium: 73 A at 25 mm² carry it, but 150 m need 35 mm² for the drop.
        TProposalCase{"TheDropSetsTheSize",
                      {Checked(Sized("Алюминий", "16", "380", 69, 150, 0.9))},
                      Five(),
                      true,
                      {"35"}},
        // Both at once; three circuits together (0,70) on a single-phase line (B.52.2: 46 A at
        // 6 mm², 63 A at 10 mm²) make 32,2 A and 44,1 A: 40 A need 10 mm².
        TProposalCase{
            "EachSectionByItsOwnRule",
            {Checked(Sized("Медь", "1.5", "220", 40, 10, 1), TInstallation{.circuits = 3}),
             Checked(Sized("Алюминий", "16", "380", 69, 150, 0.9))},
            Five(),
            true,
            {"10", "35"}},
        // A chosen size above the thinnest carrying one stays as chosen.
        TProposalCase{"ThickerThanTheCurrentNeedsStays",
                      {Checked(Sized("Медь", "25", "380", 50, 10, 0.9))},
                      Five(),
                      true,
                      {"25"}}),
    [](const ::testing::TestParamInfo<TProposalCase>& info) { return info.param.name; });

TEST(Proposal, NeverThinnerThanChosen) {
    // The same line with 1.5 mm² chosen for the short section: the search takes it to 6 mm²,
    // less material than the 240 mm² of ThickShortSectionStaysAsChosen, which keeps them.
    const TSizingLine free = {Sized("Алюминий", "1.5", "380", 100, 5, 0.9),
                              Sized("Алюминий", "16", "380", 60, 120, 0.9)};
    EXPECT_EQ(ProposedTexts(free, ProposeSections(free, Five())),
              (std::vector<std::string>{"6", "25"}));
}

// A single section whose drop is `drop` at the chosen 25 mm² (aluminium, 380 V, 100 m).
TSizingLine LineOfDrop(double drop) {
    TSizingSection section = Sized("Алюминий", "25", "380", 1, 100, 1);
    TLineSection per = section.inputs;
    section.inputs.current = drop / ComputeDrop(per);
    return {section};
}

TEST(Proposal, WithinAsTheStatusBarReadsIt) {
    // 5,0049 % reads 5,00 %: within 5 %; 5,0051 % reads 5,01 %: one size more.
    const TSizingLine below = LineOfDrop(5.0049);
    const TSizingLine above = LineOfDrop(5.0051);
    EXPECT_EQ(ProposedTexts(below, ProposeSections(below, Five())), std::vector<std::string>{"25"});
    EXPECT_EQ(ProposedTexts(above, ProposeSections(above, Five())), std::vector<std::string>{"35"});
}

TEST(Proposal, TheLargestTotalThatReadsAsTheLimitIsWithin) {
    // The largest double that the status bar reads as within 5 %, from the verdict itself.
    const auto within = [](double total) { return Judge(Five(), 0, total).within; };
    double edge = 5;
    for (double step = 0.01; step > 0; step /= 2)
        if (edge + step > edge && within(edge + step))
            edge += step;
    ASSERT_TRUE(within(edge));
    ASSERT_FALSE(within(std::nextafter(edge, 6.0)));

    // A kept drop that with section 2 at 25 mm² makes exactly that total (the difference of
    // two doubles within a factor of two of each other is exact).
    TSizingLine line = {Kept(0, 0), Sized("Алюминий", "16", "380", 40, 100, 1)};
    TLineSection at25 = line[1].inputs;
    Lookup(at25, kAluminium, ChoiceIndexOf(sfCrossSection, "25"), -1);
    line[0].keptDrop = edge - ComputeDrop(at25);
    const TSizing sizing = ProposeSections(line, Five());
    EXPECT_EQ(ProposedTexts(line, sizing), std::vector<std::string>{"25"});
    EXPECT_EQ(sizing.total, edge);
}

// Random lines of up to three sized sections among kept ones, under random norms, against
// the brute force.
// Random lines against the brute force; with the capacity, each sized section under random
// conditions of its own (the currents up to 400 A leave some sections carried by none).
void RandomLinesAsTheBruteForce(bool withCapacity) {
    TDraws draws(20261222);
    int possible = 0;
    int grown = 0;
    int uncarried = 0;
    for (int n = 0; n < 150; ++n) {
        TSizingLine line{};
        for (int i = 1 + draws.Pick(3); i > 0; --i) // at most three, anywhere in the line
            line[draws.Pick(kSectionCount)] =
                Sized(kMaterialEntries[draws.Pick(2)].data(),
                      kCrossSectionEntries[6 + draws.Pick(kSizes - 6)].data(),
                      kVoltageEntries[draws.Pick(4)].data(), draws.Uniform(1, 400),
                      draws.Uniform(1, 600), draws.Uniform(0.5, 1));
        for (TSizingSection& section : line)
            if (!section.sized && draws.Pick(3) == 0)
                section = Kept(draws.Uniform(0, 1), draws.Uniform(0, 100));
        if (withCapacity) {
            std::array<TInstallation, kSectionCount> installations{};
            for (TInstallation& installation : installations) {
                installation = WithMethod(
                    {}, static_cast<TInstallMethod>(draws.Pick(kInstallMethodCodes.size())));
                installation.insulation = static_cast<TInsulation>(draws.Pick(2));
                installation.circuits = 1 + draws.Pick(MaxCircuits(installation.method));
            }
            BoundByCapacity(line, installations);
        }
        const TNorm norm = {nkCustom, 0, draws.Uniform(0.5, 8), draws.Pick(2) == 0};
        const TSizing sizing = ProposeSections(line, norm);
        const TBrute brute = BruteForce(line, norm);
        ASSERT_EQ(sizing.possible, brute.possible) << "line " << n;
        if (brute.possible) {
            ASSERT_EQ(sizing.crossSections, brute.sizes) << "line " << n;
        }
        possible += brute.possible ? 1 : 0;
        uncarried += sizing.uncarried != 0 ? 1 : 0;
        // A line whose current no cross-section carries keeps the sizes chosen; a line that
        // cannot be brought within takes 625 mm² everywhere: neither is the search's.
        for (int s = 0; s < kSectionCount; ++s)
            grown +=
                brute.possible && line[s].sized && sizing.crossSections[s] != line[s].crossSection
                    ? 1
                    : 0;
        if (sizing.uncarried != 0) {
            for (int s = 0; s < kSectionCount; ++s)
                ASSERT_EQ(sizing.crossSections[s], line[s].sized ? line[s].crossSection : -1);
        }
    }
    // The lines must exercise the search, not only its shortcuts.
    EXPECT_GT(possible, 40);
    EXPECT_GT(grown, 20) << "of " << possible;
    EXPECT_LT(possible, 150);
    EXPECT_EQ(uncarried > 0, withCapacity);
}

TEST(Proposal, RandomLinesAsTheBruteForce) {
    RandomLinesAsTheBruteForce(false);
}

// A line-level condition of the kind the protection sets: the loop through every section up
// to the end of the line, Σ L / S, no more than a bound. It depends on all the sections at
// once, which no per-section bound expresses.
TLineTest LoopWithin(long double bound) {
    return [bound](const TSizingLine& line, const std::array<int, kSectionCount>& sizes) {
        long double loop = 0;
        for (int s = 0; s < kSectionCount; ++s) {
            EXPECT_EQ(sizes[s] < 0, !line[s].sized) << "section " << s + 1;
            if (line[s].sized)
                loop += line[s].inputs.length / kArea[sizes[s]];
        }
        return loop <= bound;
    };
}

long double LoopOf(const TSizingLine& line) {
    long double loop = 0;
    for (const TSizingSection& s : line)
        loop += s.sized ? s.inputs.length / kArea[s.crossSection] : 0;
    return loop;
}

// Random lines under a loop bound somewhere below to a little above their chosen loop: the
// search keeps the least material among the lines the test accepts, as the brute force does,
// also where the chosen sections already meet the norm.
TEST(Proposal, ALineLevelTestAsTheBruteForce) {
    TDraws draws(20270103);
    int differs = 0; // from the proposal without the test
    int refused = 0; // possible under the norm alone, not with the test
    for (int n = 0; n < 150; ++n) {
        TSizingLine line{};
        for (int i = 1 + draws.Pick(3); i > 0; --i)
            line[draws.Pick(kSectionCount)] =
                Sized(kMaterialEntries[draws.Pick(2)].data(),
                      kCrossSectionEntries[3 + draws.Pick(10)].data(),
                      kVoltageEntries[draws.Pick(4)].data(), draws.Uniform(1, 200),
                      draws.Uniform(1, 300), draws.Uniform(0.5, 1));
        if (draws.Pick(3) == 0)
            line[draws.Pick(kSectionCount)] = Kept(draws.Uniform(0, 1), draws.Uniform(0, 100));
        const TNorm norm = {nkCustom, 0, draws.Uniform(0.5, 8), draws.Pick(2) == 0};
        const TLineTest accepts = LoopWithin(LoopOf(line) * draws.Uniform(0.02, 1.2));
        const TSizing sizing = ProposeSections(line, norm, {}, accepts);
        const TBrute brute = BruteForce(line, norm, accepts);
        ASSERT_EQ(sizing.possible, brute.possible) << "line " << n;
        if (brute.possible) {
            ASSERT_EQ(sizing.crossSections, brute.sizes) << "line " << n;
            EXPECT_TRUE(accepts(line, sizing.crossSections)) << "line " << n;
        } else {
            for (int s = 0; s < kSectionCount; ++s)
                ASSERT_EQ(sizing.crossSections[s], line[s].sized ? kSizes - 1 : -1);
        }
        const TSizing alone = ProposeSections(line, norm);
        differs += alone.crossSections != sizing.crossSections ? 1 : 0;
        refused += alone.possible && !sizing.possible ? 1 : 0;
    }
    EXPECT_GT(differs, 30);
    EXPECT_GT(refused, 0);
}

// The edges: a test that takes every line changes nothing; one that takes none leaves the
// proposal impossible; one that refuses the chosen sections, although they meet the norm,
// makes the search go on to the least material it accepts.
TEST(Proposal, ALineLevelTestAtItsEdges) {
    const TSizingLine line = {Sized("Алюминий", "25", "380", 60, 80, 0.9),
                              Sized("Медь", "16", "380", 30, 40, 0.9)};
    const TSizing free = ProposeSections(line, Five());
    ASSERT_TRUE(free.possible);
    ASSERT_EQ(free.crossSections[0], line[0].crossSection); // already within
    const TLineTest all = [](const TSizingLine&, const std::array<int, kSectionCount>&) {
        return true;
    };
    EXPECT_EQ(ProposeSections(line, Five(), {}, all).crossSections, free.crossSections);

    const TLineTest none = [](const TSizingLine&, const std::array<int, kSectionCount>&) {
        return false;
    };
    const TSizing impossible = ProposeSections(line, Five(), {}, none);
    EXPECT_FALSE(impossible.possible);
    EXPECT_EQ(ProposedTexts(line, impossible), (std::vector<std::string>{"625", "625"}));

    const TLineTest thicker = LoopWithin(LoopOf(line) * 0.6);
    const TSizing bounded = ProposeSections(line, Five(), {}, thicker);
    const TBrute brute = BruteForce(line, Five(), thicker);
    ASSERT_TRUE(brute.possible);
    EXPECT_TRUE(bounded.possible);
    EXPECT_EQ(bounded.crossSections, brute.sizes);
    EXPECT_NE(bounded.crossSections, free.crossSections);
}

// The protection's condition read apart from the proposal's table of Iz: the line with these
// sections built afresh and fitted.
TLineTest ProtectionFits(const TLineSettings& settings) {
    return [settings](const TSizingLine& line, const std::array<int, kSectionCount>& sizes) {
        return FitProtection(ProtectedLineOf(line, sizes, settings), settings.protection.device)
            .Fits();
    };
}

// Random lines with both checks on, under a device for section 1's current and a loop known
// or not: the proposal with the protection's test is the brute force's least material among
// the lines whose every section carries In and whose end trips the device.
TEST(Proposal, RandomLinesWithTheProtectionAsTheBruteForce) {
    TDraws draws(20270104);
    int refused = 0; // possible under the norm and the capacity alone
    int differs = 0;
    for (int n = 0; n < 120; ++n) {
        TSizingLine line{};
        for (int i = 1 + draws.Pick(3); i > 0; --i)
            line[draws.Pick(kSectionCount)] = Sized(
                kMaterialEntries[draws.Pick(2)].data(), kCrossSectionEntries[draws.Pick(10)].data(),
                kVoltageEntries[draws.Pick(4)].data(), draws.Uniform(1, 120), draws.Uniform(1, 400),
                draws.Uniform(0.5, 1));
        TLineSettings settings;
        settings.capacity.on = true;
        BoundByCapacity(line, settings.capacity.installations);
        settings.protection.on = true;
        TProtectionSettings& device = settings.protection.device;
        device.device = static_cast<TProtectiveDevice>(draws.Pick(4));
        const double current = line[0].sized ? line[0].inputs.current : draws.Uniform(1, 60);
        device.ratedCurrent = DefaultRatedCurrent(device.device, current).value_or(63);
        device.tripCurrent =
            DefaultTripCurrent(device.device, device.ratedCurrent, device.circuit)->amperes;
        if (draws.Pick(2) == 0)
            device.externalImpedance = draws.Uniform(0, 0.6);
        device.pe = static_cast<TPeChoice>(draws.Pick(2));
        const TNorm norm = {nkCustom, 0, draws.Uniform(1, 8), draws.Pick(2) == 0};

        const TProtectionSizing protection(line, settings);
        TSizingLine bounded = line;
        protection.Bound(bounded);
        const TSizing sizing = ProposeSections(bounded, norm, {}, protection.Test());
        // Over the line without the protection's bounds: its test alone decides.
        const TBrute brute = BruteForce(line, norm, ProtectionFits(settings));
        ASSERT_EQ(sizing.possible, brute.possible) << "line " << n;
        if (brute.possible) {
            ASSERT_EQ(sizing.crossSections, brute.sizes) << "line " << n;
        }
        const TSizing alone = ProposeSections(line, norm);
        refused += alone.possible && !sizing.possible ? 1 : 0;
        differs += alone.possible && sizing.possible && alone.crossSections != sizing.crossSections;
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(differs, 0);
}

// 27 A on copper 2,5 mm² (Iz 27 A single-phase, method C): the capacity alone takes it, but no
// rating lies between, and a C32 needs 4 mm² (Iz 36 A).
TEST(Proposal, TheProtectionKeepsInWithinIz) {
    const TSizingLine line = {Checked(Sized("Медь", "2.5", "230", 27, 10, 1))};
    TLineSettings settings;
    settings.capacity.on = true;
    settings.protection.on = true;
    settings.protection.device.ratedCurrent = 32; // C32
    settings.protection.device.tripCurrent = 320;
    EXPECT_EQ(ProposedTexts(line, ProposeSections(line, Five())),
              (std::vector<std::string>{"2.5"}));
    const TProtectionSizing protection(line, settings);
    const TSizing sizing = ProposeSections(line, Five(), {}, protection.Test());
    ASSERT_TRUE(sizing.possible);
    EXPECT_EQ(ProposedTexts(line, sizing), (std::vector<std::string>{"4"}));
    // At the largest the check is met: what stops a proposal is never the protection here.
    EXPECT_EQ(protection.AtLargest().result.overload.kind, okMet);
    // The bound starts the search where the test first accepts: 4 mm².
    TSizingLine bounded = line;
    protection.Bound(bounded);
    EXPECT_EQ(bounded[0].thinnestCarrying, ChoiceIndexOf(sfCrossSection, "4"));

    // A current no cross-section carries keeps its bound, and the proposal says which.
    TSizingLine uncarried = {Checked(Sized("Медь", "2.5", "230", 2000, 10, 1))};
    const TProtectionSizing heavy(uncarried, settings);
    heavy.Bound(uncarried);
    EXPECT_EQ(uncarried[0].thinnestCarrying, kSizes);
    EXPECT_EQ(ProposeSections(uncarried, Five(), {}, heavy.Test()).uncarried, 1);
}

TEST(Proposal, RandomLinesWithTheCapacityAsTheBruteForce) {
    RandomLinesAsTheBruteForce(true);
}

// The proposal, the longest lengths and «Вычислить» share one drop formula and one total:
// over random lines and every method, the proposal set into the lists and computed again
// gives its drops and its total to the last bit, and a section at its longest length brings
// the line to the limit.
TEST(Proposal, ComputedAgainGivesTheSameNumbersUnderEveryMethod) {
    TDraws draws(20261225);
    const auto number = [](double value) {
        std::string text = std::to_string(value);
        std::replace(text.begin(), text.end(), '.', ',');
        return text;
    };
    const TDropMethodKind kinds[] = {dmR0At20, dmAnnexG, dmConductor70, dmConductor90};
    int grown = 0;
    for (int n = 0; n < 200; ++n) {
        const TDropMethod method = {kinds[n % 4], n % 8 < 4 ? 0.08 : draws.Uniform(0, 1)};
        testing::ScriptedMainFormView view;
        const int sections = 1 + draws.Pick(kSectionCount);
        for (int s = 1; s <= sections; ++s)
            view.Fill(s, std::string(kMaterialEntries[draws.Pick(2)]),
                      std::string(kCrossSectionEntries[draws.Pick(10)]),
                      number(draws.Uniform(1, 300)), number(draws.Uniform(1, 300)),
                      number(draws.Uniform(0.5, draws.Pick(8) == 0 ? 1.1 : 1)),
                      std::string(kVoltageEntries[draws.Pick(4)]));
        if (draws.Pick(4) == 0)
            view.Text(2, sfLength).clear(); // incomplete: section 2 adds nothing and is not sized
        TCalcState state;
        RunCalculate(view, state, ',', method);
        const TNorm norm = {nkCustom, 0, draws.Uniform(1, 8), draws.Pick(2) == 0};
        const TSizingLine line = SizingLineOf(state);
        const TSizing sizing = ProposeSections(line, norm, method);
        SCOPED_TRACE("line " + std::to_string(n) + ", " + ::testing::PrintToString(method));
        for (int s = 0; s < kSectionCount; ++s) {
            if (!line[s].sized)
                continue;
            grown += sizing.crossSections[s] != line[s].crossSection ? 1 : 0;
            view.Text(s + 1, sfCrossSection) = kCrossSectionEntries.at(sizing.crossSections[s]);
        }
        RunCalculate(view, state, ',', method);
        for (int s = 0; s < kSectionCount; ++s)
            ASSERT_EQ(state.sections[s].drop, sizing.drops[s]) << "section " << s + 1;
        ASSERT_EQ(state.total, sizing.total);
        for (int s = 0; s < kSectionCount; ++s) {
            if (!line[s].sized || sizing.longest[s].kind != lkLength)
                continue;
            TLineSection at = state.sections[s];
            at.length = static_cast<double>(sizing.longest[s].length);
            std::array<double, kSectionCount> drops = sizing.drops;
            drops[s] = ComputeDrop(at, method);
            const long double lineLength = state.lineLength - state.computedLengths[s] + at.length;
            EXPECT_NEAR(static_cast<double>(TotalOf(drops)),
                        static_cast<double>(LimitHundredths(norm, lineLength) / 100), 1e-9)
                << "section " << s + 1;
        }
    }
    EXPECT_GT(grown, 40); // the proposals must change lines, not only keep them
}

TEST(SizingLineOf, OnlyTheSectionsTheLastRunComputed) {
    testing::ScriptedMainFormView view;
    TCalcState state;
    EXPECT_FALSE(SizingLineOf(state)[0].sized);
    view.Fill(1, "Алюминий", "240", "100", "200", "0,9", "380");
    view.Fill(2, "Медь", "16", "20", "50", "1", "230");
    view.Fill(3, "Медь", "нет", "20", "50", "1", "230"); // a list naming no entry
    RunCalculate(view, state, ',');
    TSizingLine line = SizingLineOf(state);
    EXPECT_TRUE(line[0].sized);
    EXPECT_EQ(line[0].material, kAluminium);
    EXPECT_EQ(line[0].crossSection, 14);
    EXPECT_EQ(line[1].material, kCopper);
    EXPECT_EQ(line[1].crossSection, 5);
    EXPECT_FALSE(line[2].sized);
    EXPECT_FALSE(line[3].sized);

    view.Text(2, sfCrossSection) = "25"; // changed after the run: the run's choice counts
    EXPECT_EQ(SizingLineOf(state)[1].crossSection, 5);
    view.Text(2, sfLength).clear();
    RunCalculate(view, state, ',');
    line = SizingLineOf(state);
    EXPECT_FALSE(line[1].sized);
    EXPECT_EQ(line[1].keptLength, 50);
}

} // namespace
} // namespace linotron
