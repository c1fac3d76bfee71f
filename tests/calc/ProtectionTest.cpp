#include "calc/Protection.h"
#include "calc/Calculate.h"
#include "calc/ProtectionTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

namespace linotron {
namespace {

int Size(const char* entry) {
    return ChoiceIndexOf(sfCrossSection, entry);
}

TProtectedSection Section(int material, const char* size, double length,
                          TInsulation insulation = inPvc, std::optional<double> iz = {}) {
    return {material, Size(size), length, insulation, iz};
}

TProtectedLine Line(std::initializer_list<TProtectedSection> sections, int phaseVoltage = 230,
                    double current = 0, bool capacityChecked = false) {
    TProtectedLine line;
    for (const TProtectedSection& section : sections)
        line.sections.at(line.count++) = section;
    line.phaseVoltage = phaseVoltage;
    line.current = current;
    line.capacityChecked = capacityChecked;
    return line;
}

// The settings with Ia written out, as the published examples give it.
TProtectionSettings Device(TProtectiveDevice device, double ratedCurrent, double tripCurrent,
                           std::optional<double> externalImpedance = {}) {
    TProtectionSettings settings;
    settings.device = device;
    settings.ratedCurrent = ratedCurrent;
    settings.tripCurrent = tripCurrent;
    settings.externalImpedance = externalImpedance;
    return settings;
}

// The longest lengths of the makers' tables and of the textbook's resistive loop, reproduced by
// the conventional method, Lmax = 0,8·U0·S/(ρ·(1 + m)·Ia), ρ = 0,0225 Ω·mm²/m, PE = phase (m = 1).
struct TLongestCase {
    const char* name;
    const char* size;
    int phaseVoltage;
    TProtectiveDevice device;
    double ratedCurrent;
    double tripCurrent;
    double metres;    // as published
    double tolerance; // half a unit of the last digit published
};

TEST(ProtectionWorkedExamples, LongestLengthsOfTheConventionalMethod) {
    const TLongestCase cases[] = {
        {"B6, 1,5 mm²", "1.5", 230, pdBreakerB, 6, 30, 204.44, 0.005},
        {"B63, 50 mm²", "50", 230, pdBreakerB, 63, 315, 649.03, 0.005},
        {"C2, 1,5 mm²", "1.5", 230, pdBreakerC, 2, 20, 306.67, 0.005},
        {"C10 at 220 V, 1,5 mm²", "1.5", 220, pdBreakerC, 10, 100, 58.67, 0.005},
    };
    for (const TLongestCase& c : cases) {
        const TProtectedLine line = Line({Section(kCopper, c.size, 100)}, c.phaseVoltage);
        const TProtectionAnalysis analysis =
            AnalyseProtection(line, Device(c.device, c.ratedCurrent, c.tripCurrent));
        EXPECT_EQ(analysis.method, lmConventional) << c.name;
        ASSERT_EQ(analysis.longest.kind, lkLength) << c.name;
        EXPECT_NEAR(static_cast<double>(analysis.longest.length), c.metres, c.tolerance) << c.name;
    }
}

// The textbook's resistive loop: C10 (Ia 100 A) on 100 m of copper 1,5 mm², U0 220 V: Iк at the
// end 0,8·220/(0,0225·100·2/1,5) = 58,7 A < 100 A, not protected.
TEST(ProtectionWorkedExamples, ResistiveLoopAt220VoltsIsNotProtected) {
    const TProtectedLine line = Line({Section(kCopper, "1.5", 100)}, 220);
    const TProtectionAnalysis analysis = AnalyseProtection(line, Device(pdBreakerC, 10, 100));
    ASSERT_TRUE(analysis.ends[0].ik1);
    EXPECT_NEAR(static_cast<double>(*analysis.ends[0].ik1), 58.7, 0.05);
    EXPECT_NEAR(static_cast<double>(analysis.ends[0].zs), 3, 1e-12); // the line's own resistance
    EXPECT_FALSE(analysis.inTime);
}

// The largest loop impedance, U0/(k·In), as the instrument makers' tables print it at 230 V,
// and with c = 0,95.
struct TLargestZsCase {
    const char* name;
    TProtectiveDevice device;
    double ratedCurrent;
    double voltageFactor;
    double ohms;
    double tolerance;
};

TEST(ProtectionWorkedExamples, LargestLoopImpedanceOfBreakers) {
    const TLargestZsCase cases[] = {
        {"B6", pdBreakerB, 6, 1, 7.67, 0.005},
        {"C63", pdBreakerC, 63, 1, 0.365, 0.0005},
        {"D16", pdBreakerD, 16, 1, 0.719, 0.0005},
        {"B6, c = 0,95", pdBreakerB, 6, 0.95, 7.28, 0.005},
    };
    for (const TLargestZsCase& c : cases) {
        const std::optional<TTripCurrent> ia =
            DefaultTripCurrent(c.device, c.ratedCurrent, ccFinalSocketOutlets);
        ASSERT_TRUE(ia) << c.name;
        EXPECT_NEAR(static_cast<double>(LargestLoopImpedance(230, ia->amperes, c.voltageFactor)),
                    c.ohms, c.tolerance)
            << c.name;
    }
}

// ГОСТ 28249-93, 2.1: a Δ/Yн transformer of 1000 kV·A, uк 5,5 %: Zт/3 = 5,5·0,4²/(100·1) =
// 0,0088 Ω; a Y/Yн transformer only by the estimate of its rating.
TEST(ProtectionWorkedExamples, TransformerAtTheSource) {
    const auto deltaStar = TransformerImpedance(tcDeltaStar, 1000, 5.5);
    ASSERT_TRUE(deltaStar);
    EXPECT_NEAR(static_cast<double>(deltaStar->zt3), 0.0088, 1e-12);
    EXPECT_FALSE(deltaStar->estimate);
    const auto small = TransformerImpedance(tcDeltaStar, 630, 5.5); // 0,01397 Ω
    ASSERT_TRUE(small);
    EXPECT_NEAR(static_cast<double>(small->zt3), 0.01397, 0.000005);

    const auto starStar = TransformerImpedance(tcStarStar, 400, 4.5);
    ASSERT_TRUE(starStar);
    EXPECT_EQ(static_cast<double>(starStar->zt3), 0.0649);
    EXPECT_TRUE(starStar->estimate);
    EXPECT_FALSE(TransformerImpedance(tcStarStar, 630, 5.5)); // beyond the estimates
    EXPECT_FALSE(TransformerImpedance(tcStarStar, 300, 4.5)); // not a rating of them
    EXPECT_FALSE(TransformerImpedance(tcDeltaStar, 0, 5.5));
    EXPECT_FALSE(TransformerImpedance(tcDeltaStar, 1000, 0));
}

// Copper 2,5 mm², PE = phase, 40 m, PVC, C16 (Ia 160 A), Zвнеш 0,30 Ω, U0 230 V: r = 7,41 Ω/km
// at 20 °C × 304,5/254,5 = 8,8658 Ω/km; the loop 0,04·2·8,8658 = 0,70926 Ω and j·0,04·0,16 =
// j·0,0064 Ω, |…| = 0,70929 Ω; Zs = 1,009 Ω; Iк1 = 0,95·230/1,009 = 216,5 A ≥ 160 A.
TEST(ProtectionWorkedExamples, ImpedanceMethodOfOneSection) {
    const TProtectedLine line = Line({Section(kCopper, "2.5", 40)});
    const TProtectionAnalysis analysis = AnalyseProtection(line, Device(pdBreakerC, 16, 160, 0.30));
    EXPECT_EQ(analysis.method, lmImpedance);
    EXPECT_NEAR(static_cast<double>(analysis.ends[0].zs), 1.009, 0.0005);
    ASSERT_TRUE(analysis.ends[0].ik1);
    EXPECT_NEAR(static_cast<double>(*analysis.ends[0].ik1), 216.5, 0.05);
    EXPECT_TRUE(analysis.inTime);
    // 217 A is more than the line gives: not in time.
    EXPECT_FALSE(AnalyseProtection(line, Device(pdBreakerC, 16, 217, 0.30)).inTime);
}

// Five sections by hand, C25 (Ia 250 A), Zвнеш 0,2 Ω, U0 230 V, PE = phase. The loop's
// resistance per km, 2·r20·kθ, kθ = 304,5/254,5 = 1,196464 (Cu 70 °C), 324,5/254,5 = 1,275049
// (Cu 90 °C), 318/248 = 1,282258 (Al 90 °C); the reactance 0,16 Ω/km:
//   1  Cu 16 PVC,  30 m: 2·1,15·1,196464 = 2,751866 Ω/km → R 0,082556, X 0,0048
//   2  Cu 10 PVC,  20 m: 2·1,83·1,196464 = 4,379057     → R 0,170137, X 0,0080
//   3  Al 25 XLPE, 40 m: 2·1,20·1,282258 = 3,077419     → R 0,293234, X 0,0144
//   4  Cu 6 PVC,   15 m: 2·3,08·1,196464 = 7,370216     → R 0,403787, X 0,0168
//   5  Cu 4 XLPE,  10 m: 2·4,61·1,275049 = 11,755953    → R 0,521347, X 0,0184
// Zs = 0,2 + √(R² + X²): 0,282695; 0,370325; 0,493587; 0,604136; 0,721671 Ω;
// Iк1 = 0,95·230/Zs: 772,92; 590,02; 442,68; 361,67; 302,77 A; ≥ 250 A at the end.
// The longest section 5: 0,2 + |(0,403787 + 0,011756·L) + j(0,0168 + 0,00016·L)| = 0,95·230/250
// = 0,874 Ω gives L = 22,96 m.
// Without Zвнеш (conventional): Σ L·ρ·2/S = 30·0,0225·2/16 + 20·0,0225·2/10 + 40·0,036·2/25 +
// 15·0,0225·2/6 + 10·0,0225·2/4 = 0,084375 + 0,09 + 0,1152 + 0,1125 + 0,1125 = 0,514575 Ω;
// Iк1 = 0,8·230/0,514575 = 357,58 A; the longest section 5: (0,736 − 0,402075)/0,01125 = 29,68 m.
// I²t 400 000 A²·s: √ = 632,46; section 5's phase needs 632,46/143 = 4,42 mm² > 4 mm²; every
// conductor before it holds (section 4: 632,46/115 = 5,50 ≤ 6; section 3: 632,46/94 = 6,73 ≤ 25).
TEST(ProtectionAnalysis, FiveSectionLineByHand) {
    const TProtectedLine line =
        Line({Section(kCopper, "16", 30, inPvc, 76), Section(kCopper, "10", 20, inPvc, 57),
              Section(kAluminium, "25", 40, inXlpe, 84), Section(kCopper, "6", 15, inPvc, 41),
              Section(kCopper, "4", 10, inXlpe, 40)},
             230, 20, true);
    TProtectionSettings settings = Device(pdBreakerC, 25, 250, 0.2);
    settings.letThrough = 400000;
    const TProtectionAnalysis analysis = AnalyseProtection(line, settings);
    const double zs[] = {0.282695, 0.370325, 0.493587, 0.604136, 0.721671};
    const double ik1[] = {772.92, 590.02, 442.68, 361.67, 302.77};
    for (int s = 0; s < kSectionCount; ++s) {
        EXPECT_NEAR(static_cast<double>(analysis.ends[s].zs), zs[s], 0.0000005) << s + 1;
        ASSERT_TRUE(analysis.ends[s].ik1) << s + 1;
        EXPECT_NEAR(static_cast<double>(*analysis.ends[s].ik1), ik1[s], 0.005) << s + 1;
        EXPECT_EQ(analysis.peCrossSections[s], line.sections[s].crossSection) << s + 1;
    }
    EXPECT_TRUE(analysis.inTime);
    EXPECT_EQ(analysis.requiredTime, dtFinalCircuit);
    ASSERT_EQ(analysis.longest.kind, lkLength);
    EXPECT_NEAR(static_cast<double>(analysis.longest.length), 22.96, 0.005);
    EXPECT_EQ(analysis.overload.kind, okMet);
    EXPECT_EQ(analysis.thermal.kind, tkPhaseTooThin);
    EXPECT_EQ(analysis.thermal.section, 5);
    EXPECT_NEAR(static_cast<double>(analysis.thermal.leastArea), 4.42, 0.005);

    settings.externalImpedance.reset();
    const TProtectionAnalysis conventional = AnalyseProtection(line, settings);
    EXPECT_EQ(conventional.method, lmConventional);
    EXPECT_NEAR(static_cast<double>(conventional.ends[4].zs), 0.514575, 1e-9);
    EXPECT_NEAR(static_cast<double>(*conventional.ends[4].ik1), 357.58, 0.005);
    EXPECT_NEAR(static_cast<double>(conventional.longest.length), 29.68, 0.005);
}

// The longest length is the edge of the verdict: a little shorter disconnects in time, a
// little longer does not.
TEST(ProtectionAnalysis, LongestLengthIsWhereTheVerdictTurns) {
    for (const std::optional<double> external :
         {std::optional<double>(0.3), std::optional<double>()}) {
        const TProtectionSettings settings = Device(pdBreakerC, 16, 160, external);
        TProtectedLine line = Line({Section(kCopper, "4", 25), Section(kAluminium, "2.5", 10)});
        const TLongest longest = AnalyseProtection(line, settings).longest;
        ASSERT_EQ(longest.kind, lkLength);
        line.sections[1].length = static_cast<double>(longest.length) * (1 - 1e-9);
        EXPECT_TRUE(AnalyseProtection(line, settings).inTime);
        line.sections[1].length = static_cast<double>(longest.length) * (1 + 1e-9);
        EXPECT_FALSE(AnalyseProtection(line, settings).inTime);
    }
}

// Loops at the edges never give a current or a length that cannot be shown.
TEST(ProtectionAnalysis, LoopsAtTheEdges) {
    // 0 m of line and nothing known upstream: no impedance, any device trips.
    const TProtectionAnalysis bare =
        AnalyseProtection(Line({Section(kCopper, "16", 0)}), Device(pdBreakerC, 16, 160));
    EXPECT_FALSE(bare.ends[0].ik1);
    EXPECT_TRUE(bare.inTime);
    EXPECT_EQ(bare.longest.kind, lkLength);
    EXPECT_NEAR(static_cast<double>(bare.longest.length), 0.8 * 230 * 16 / (0.0225 * 2 * 160),
                1e-9);

    // Zвнеш alone above the largest Zs of C16 (0,95·230/160 = 1,366 Ω): no length will do.
    const TProtectionAnalysis far =
        AnalyseProtection(Line({Section(kCopper, "16", 1)}), Device(pdBreakerC, 16, 160, 2));
    EXPECT_FALSE(far.inTime);
    EXPECT_EQ(far.longest.kind, lkNone);

    // The other sections already too long: none for the last one either.
    const TProtectionAnalysis longFirst =
        AnalyseProtection(Line({Section(kCopper, "1.5", 1000), Section(kCopper, "16", 1)}),
                          Device(pdBreakerC, 16, 160));
    EXPECT_FALSE(longFirst.inTime);
    EXPECT_EQ(longFirst.longest.kind, lkNone);
}

// 433.1 at its edges. Copper 4 mm², method C, PVC, three loaded: Iz 32 A (B.52.4); with a second
// circuit in one layer on the wall (× 0,85): 27,2 A.
TEST(ProtectionOverload, AtTheEdges) {
    const TInstallation alone{};
    const TInstallation onWall{.circuits = 2, .grouping = grWall};
    const TProtectedSection iz32 = ProtectedSectionOf(kCopper, Size("4"), 20, alone, 3);
    const TProtectedSection iz272 = ProtectedSectionOf(kCopper, Size("4"), 20, onWall, 3);
    ASSERT_EQ(iz32.iz, 32);
    ASSERT_EQ(iz272.iz, 27.2);
    const TProtectedSection noData = ProtectedSectionOf(kAluminium, Size("1.5"), 20, alone, 3);
    ASSERT_FALSE(noData.iz);

    // 27 A on Iz 27,2 A: the default rating is 32 A, above Iz; 25 A is below the current.
    ASSERT_EQ(DefaultRatedCurrent(pdBreakerC, 27), 32);
    struct TCase {
        const char* name;
        TProtectedLine line;
        TProtectiveDevice device;
        double ratedCurrent;
        TOverload expected;
    };
    const TCase cases[] = {
        {"In = Iz", Line({iz32}, 230, 32, true), pdBreakerC, 32, {okMet, 0}},
        {"IB = In", Line({iz32}, 230, 25, true), pdBreakerC, 25, {okMet, 0}},
        {"27 A, C32 on 27,2 A", Line({iz272}, 230, 27, true), pdBreakerC, 32, {okRatingAboveIz, 1}},
        {"27 A, C25", Line({iz272}, 230, 27, true), pdBreakerC, 25, {okLoadAboveRating, 0}},
        {"a negative current counts by its size",
         Line({iz272}, 230, -27, true),
         pdBreakerC,
         25,
         {okLoadAboveRating, 0}},
        {"the second section thinner",
         Line({iz32, iz272}, 230, 20, true),
         pdBreakerC,
         32,
         {okRatingAboveIz, 2}},
        // gG 25 A: I2 = 1,6·25 = 40 A > 1,45·27,2 = 39,44 A, though In ≤ Iz.
        {"gG 25 on 27,2 A", Line({iz272}, 230, 20, true), pdFuseGG, 25, {okI2AboveLimit, 1}},
        {"gG 20 on 27,2 A", Line({iz272}, 230, 20, true), pdFuseGG, 20, {okMet, 0}},
        {"no capacity data",
         Line({iz32, noData}, 230, 20, true),
         pdBreakerC,
         25,
         {okNoCapacityData, 2}},
        {"capacity not checked", Line({iz272}, 230, 27, false), pdBreakerC, 32, {okNotChecked, 0}},
    };
    for (const TCase& c : cases) {
        const TOverload overload =
            AnalyseProtection(c.line, Device(c.device, c.ratedCurrent, 10 * c.ratedCurrent))
                .overload;
        EXPECT_EQ(overload.kind, c.expected.kind) << c.name;
        EXPECT_EQ(overload.section, c.expected.section) << c.name;
    }
}

TEST(ProtectionOverload, ConventionalTrippingCurrents) {
    const struct {
        TProtectiveDevice device;
        double ratedCurrent;
        double i2;
    } cases[] = {
        {pdFuseGG, 6, 11.4}, {pdFuseGG, 10, 19},     {pdFuseGG, 16, 25.6},    {pdFuseGG, 100, 160},
        {pdFuseGG, 4, 8.4},  {pdBreakerB, 16, 23.2}, {pdBreakerD, 63, 91.35},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(static_cast<double>(ConventionalTrippingCurrent(c.device, c.ratedCurrent)),
                    c.i2, 1e-12)
            << kProtectiveDeviceCodes[c.device] << c.ratedCurrent;
}

// Table 41.1 with 411.3.2.2's limits of the 2017 text.
TEST(ProtectionDevice, RequiredTime) {
    EXPECT_EQ(RequiredTime(ccFinalSocketOutlets, 63), dtFinalCircuit);
    EXPECT_EQ(RequiredTime(ccFinalSocketOutlets, 80), dtDistribution);
    EXPECT_EQ(RequiredTime(ccFinalFixedEquipment, 32), dtFinalCircuit);
    EXPECT_EQ(RequiredTime(ccFinalFixedEquipment, 40), dtDistribution);
    EXPECT_EQ(RequiredTime(ccDistribution, 6), dtDistribution);
    EXPECT_EQ(kDisconnectionSeconds[dtFinalCircuit], 0.4);
    EXPECT_EQ(kDisconnectionSeconds[dtDistribution], 5);
}

struct TTripCase {
    const char* name;
    TProtectiveDevice device;
    double ratedCurrent;
    TCircuitKind circuit;
    std::optional<TTripCurrent> expected;
};

TEST(ProtectionDevice, DefaultTripCurrent) {
    const TTripCase cases[] = {
        {"B16", pdBreakerB, 16, ccDistribution, TTripCurrent{80, tsBreakerBand}},
        {"C16", pdBreakerC, 16, ccFinalSocketOutlets, TTripCurrent{160, tsBreakerBand}},
        {"D16", pdBreakerD, 16, ccFinalFixedEquipment, TTripCurrent{320, tsBreakerBand}},
        {"C8, not a listed rating", pdBreakerC, 8, ccDistribution, TTripCurrent{80, tsBreakerBand}},
        {"gG16, 0,4 s", pdFuseGG, 16, ccFinalSocketOutlets, TTripCurrent{110, tsMakersFigure}},
        {"gG16, 5 s", pdFuseGG, 16, ccDistribution, TTripCurrent{65, tsFuseGate}},
        {"gG6, 5 s: no gate", pdFuseGG, 6, ccDistribution, TTripCurrent{28, tsMakersFigure}},
        {"gG10, 0,4 s", pdFuseGG, 10, ccFinalFixedEquipment, TTripCurrent{82, tsMakersFigure}},
        {"gG40 fixed: above 32 A, 5 s", pdFuseGG, 40, ccFinalFixedEquipment,
         TTripCurrent{190, tsFuseGate}},
        {"gG80 with sockets: above 63 A, 5 s", pdFuseGG, 80, ccFinalSocketOutlets,
         TTripCurrent{425, tsFuseGate}},
        {"gG100 with sockets: above 63 A, 5 s", pdFuseGG, 100, ccFinalSocketOutlets,
         TTripCurrent{580, tsFuseGate}},
        {"gG12: no data", pdFuseGG, 12, ccDistribution, std::nullopt},
    };
    for (const TTripCase& c : cases) {
        const std::optional<TTripCurrent> ia =
            DefaultTripCurrent(c.device, c.ratedCurrent, c.circuit);
        ASSERT_EQ(ia.has_value(), c.expected.has_value()) << c.name;
        if (ia) {
            EXPECT_EQ(ia->amperes, c.expected->amperes) << c.name;
            EXPECT_EQ(ia->source, c.expected->source) << c.name;
        }
    }
    // The settings' defaults are a C16's on a circuit with socket-outlets.
    const TProtectionSettings settings;
    EXPECT_EQ(DefaultTripCurrent(settings.device, settings.ratedCurrent, settings.circuit)->amperes,
              settings.tripCurrent);
}

TEST(ProtectionDevice, DefaultRatedCurrentAndRatings) {
    EXPECT_EQ(DefaultRatedCurrent(pdBreakerC, 27), 32);
    EXPECT_EQ(DefaultRatedCurrent(pdBreakerC, 16), 16);
    EXPECT_EQ(DefaultRatedCurrent(pdBreakerC, 16.01), 20);
    EXPECT_EQ(DefaultRatedCurrent(pdBreakerB, 0), 6);
    EXPECT_EQ(DefaultRatedCurrent(pdBreakerB, 11), 13);
    EXPECT_EQ(DefaultRatedCurrent(pdBreakerD, -12), 13);
    EXPECT_EQ(DefaultRatedCurrent(pdBreakerC, 125), 125);
    EXPECT_FALSE(DefaultRatedCurrent(pdBreakerC, 125.5));
    EXPECT_EQ(DefaultRatedCurrent(pdFuseGG, 11), 16);
    EXPECT_FALSE(DefaultRatedCurrent(pdFuseGG, 101));

    const std::vector<int> breakers = RatingsOf(pdBreakerB);
    EXPECT_EQ(breakers.front(), 6);
    EXPECT_EQ(breakers.back(), 125);
    EXPECT_TRUE(std::ranges::is_sorted(breakers));
    EXPECT_NE(std::ranges::find(breakers, 13), breakers.end());
    EXPECT_EQ(std::ranges::find(breakers, 8), breakers.end()); // on no source read
    EXPECT_EQ(RatingsOf(pdFuseGG), (std::vector<int>{6, 10, 16, 20, 25, 32, 40, 50, 63, 80, 100}));
}

TEST(ProtectionDevice, PhaseVoltage) {
    EXPECT_EQ(PhaseVoltage(220), 220);
    EXPECT_EQ(PhaseVoltage(380), 220);
    EXPECT_EQ(PhaseVoltage(230), 230);
    EXPECT_EQ(PhaseVoltage(400), 230);
}

// IEC 60364-5-54, Table 54.2: S ≤ 16 → S; 16 < S ≤ 35 → 16; S > 35 → S/2, the listed size at or
// above it.
TEST(ProtectionTables, ProtectiveConductorOfTable54_2) {
    const struct {
        const char* phase;
        const char* pe;
    } cases[] = {{"1.5", "1.5"}, {"16", "16"}, {"25", "16"},  {"35", "16"},   {"50", "25"},
                 {"70", "35"},   {"95", "50"}, {"120", "70"}, {"240", "120"}, {"625", "400"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PeCrossSection(Size(c.phase), peTable54_2), Size(c.pe)) << c.phase;
        EXPECT_EQ(PeCrossSection(Size(c.phase), peSameAsPhase), Size(c.phase)) << c.phase;
    }
}

// IEC 60364-4-43, Table 43A.
TEST(ProtectionTables, ThermalK) {
    EXPECT_EQ(ThermalK(kCopper, inPvc, Size("2.5")), 115);
    EXPECT_EQ(ThermalK(kAluminium, inPvc, Size("300")), 76);
    EXPECT_EQ(ThermalK(kCopper, inPvc, Size("400")), 103);
    EXPECT_EQ(ThermalK(kAluminium, inPvc, Size("625")), 68);
    EXPECT_EQ(ThermalK(kCopper, inXlpe, Size("16")), 143);
    EXPECT_EQ(ThermalK(kAluminium, inXlpe, Size("500")), 94);
}

TEST(ProtectionTables, CellsOfTheDevicesTables) {
    EXPECT_EQ(kBreakerBands[pdBreakerB].noTrip, 3);
    EXPECT_EQ(kBreakerBands[pdBreakerC].trip, 10);
    EXPECT_EQ(kBreakerBands[pdBreakerD].trip, 20);
    EXPECT_EQ(kBreakerI2Multiple, 1.45);
    const auto fuse = [](int rating) {
        return *std::ranges::find(kGgFuses, rating, &TGgFuse::ratedCurrent);
    };
    EXPECT_EQ(fuse(25).within5s.amperes, 110);
    EXPECT_EQ(fuse(63).within5s.amperes, 320);
    EXPECT_EQ(fuse(32).within04s.amperes, 275);
    EXPECT_TRUE(fuse(32).within04s.makersFigure);
    EXPECT_FALSE(fuse(100).within5s.makersFigure);
    EXPECT_TRUE(fuse(10).within5s.makersFigure);
    for (const TGgFuse& f : kGgFuses) // every 0,4 s figure stands on one maker alone
        EXPECT_TRUE(f.within04s.makersFigure) << f.ratedCurrent;
    EXPECT_EQ(kSocketOutletCircuitLimit, 63);
    EXPECT_EQ(kFixedEquipmentCircuitLimit, 32);
    EXPECT_EQ(kStarStarEstimates.front().zt3, 1.0366);
    EXPECT_EQ(kStarStarEstimates[3].ratedPower, 100);
    EXPECT_EQ(kStarStarEstimates[3].zt3, 0.2597);
    EXPECT_EQ(kLoopReactance, 0.16);
    EXPECT_EQ(kConventionalResistivity[kCopper], 0.0225);
    EXPECT_EQ(kConventionalResistivity[kAluminium], 0.036);
}

// S ≥ √(I²t)/k: copper 1,5 mm², PVC, k 115: k·S = 172,5, (k·S)² = 29 756,25 A²·s.
TEST(ProtectionThermal, PhaseAndProtectiveConductor) {
    const TProtectedLine thin = Line({Section(kCopper, "1.5", 10)});
    TProtectionSettings settings = Device(pdBreakerC, 16, 160);
    EXPECT_EQ(AnalyseProtection(thin, settings).thermal.kind, tkNotChecked);
    settings.letThrough = 29756.25;
    EXPECT_EQ(AnalyseProtection(thin, settings).thermal.kind, tkMet);
    settings.letThrough = 30000;
    const TThermal fails = AnalyseProtection(thin, settings).thermal;
    EXPECT_EQ(fails.kind, tkPhaseTooThin);
    EXPECT_EQ(fails.section, 1);
    EXPECT_NEAR(static_cast<double>(fails.leastArea), 1.506, 0.0005); // √30000/115

    // Copper 50 mm² with a PE of 25 mm² by Table 54.2: 9·10⁶ A²·s needs 3000/115 = 26,09 mm².
    TProtectedLine thick = Line({Section(kCopper, "16", 10), Section(kCopper, "50", 10)});
    settings.pe = peTable54_2;
    settings.letThrough = 9e6;
    EXPECT_EQ(AnalyseProtection(thick, settings).thermal.kind, tkPhaseTooThin); // 26,09 > 16
    thick.sections[0] = Section(kCopper, "35", 10); // PE 16 mm²: too thin too
    EXPECT_EQ(AnalyseProtection(thick, settings).thermal.kind, tkPeTooThin);
    EXPECT_EQ(AnalyseProtection(thick, settings).thermal.section, 1);
    thick.sections[0] = Section(kCopper, "50", 10);
    const TThermal second = AnalyseProtection(thick, settings).thermal;
    EXPECT_EQ(second.kind, tkPeTooThin);
    EXPECT_EQ(second.section, 1);
    EXPECT_NEAR(static_cast<double>(second.leastArea), 26.09, 0.005);
    settings.pe = peSameAsPhase;
    EXPECT_EQ(AnalyseProtection(thick, settings).thermal.kind, tkMet);
}

// The proposal's test of a whole line: Iz of every section and Iк1 at the end, not IB.
TEST(ProtectionFit, LineLevelConditions) {
    const TProtectionSettings c16 = Device(pdBreakerC, 16, 160);
    const auto fit = [&](const TProtectedLine& line) { return FitProtection(line, c16); };

    const TProtectedLine good =
        Line({Section(kCopper, "4", 30, inPvc, 32), Section(kCopper, "2.5", 20, inPvc, 24)}, 230,
             40, true); // IB 40 A > In: not the proposal's concern
    EXPECT_TRUE(fit(good).Fits());
    EXPECT_EQ(fit(good).overload.kind, okMet);

    TProtectedLine thinSecond = good;
    thinSecond.sections[1].iz = 15.5;
    EXPECT_FALSE(fit(thinSecond).Fits());
    EXPECT_EQ(fit(thinSecond).overload.kind, okRatingAboveIz);
    EXPECT_EQ(fit(thinSecond).overload.section, 2);
    EXPECT_TRUE(fit(thinSecond).inTime);

    TProtectedLine tooLong = good;
    tooLong.sections[1].length = 200;
    EXPECT_FALSE(fit(tooLong).Fits());
    EXPECT_FALSE(fit(tooLong).inTime);
    EXPECT_EQ(fit(tooLong).overload.kind, okMet);

    TProtectedLine unchecked = thinSecond;
    unchecked.capacityChecked = false; // only the fault current is asked
    EXPECT_TRUE(fit(unchecked).Fits());
    EXPECT_EQ(fit(unchecked).overload.kind, okNotChecked);

    // It agrees with the analysis on the fault current at the end.
    for (const TProtectedLine& line : {good, thinSecond, tooLong})
        EXPECT_EQ(fit(line).inTime, AnalyseProtection(line, c16).inTime);
}

TEST(ProtectionSettings, Equality) {
    TProtectionSettings a;
    TProtectionSettings b;
    EXPECT_EQ(a, b);
    b.externalImpedance = 0.3;
    EXPECT_NE(a, b);
    a.externalImpedance = 0.3;
    EXPECT_EQ(a, b);
    b.letThrough = 1000;
    EXPECT_NE(a, b);
}

} // namespace
} // namespace linotron
