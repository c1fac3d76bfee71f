#pragma once

// The figures of the protection of a line: the protective device at its origin (IEC 60898-1 =
// ГОСТ Р 50345 for circuit-breakers, IEC 60269-1 = ГОСТ Р МЭК 60269-1 for gG fuses), the
// disconnection times of a TN system (IEC 60364-4-41 = ГОСТ Р 50571.4.41-2022), the protective
// conductor (IEC 60364-5-54), the thermal check (IEC 60364-4-43) and the transformer at the
// source (ГОСТ 28249-93). Each table names its source; where the sources disagree, the comment
// says which value stands and why.

#include "calc/Ampacity.h"
#include "calc/SectionModel.h"

#include <array>
#include <limits>
#include <string_view>

namespace linotron {

// The protective device at the origin of the line.
enum TProtectiveDevice { pdBreakerB, pdBreakerC, pdBreakerD, pdFuseGG };
inline constexpr std::array<std::string_view, 4> kProtectiveDeviceCodes = {"B", "C", "D", "gG"};

// Rated currents In of circuit-breakers, A: the ratings sold in Russia (6 … 125 A) with 13 A,
// which the IEC 60898-1 preferred list holds and two makers' tables use. 8 A, also in the
// preferred list, stands on no source read and is left out.
inline constexpr std::array<int, 13> kBreakerRatings = {6,  10, 13, 16, 20,  25, 32,
                                                        40, 50, 63, 80, 100, 125};

// The instantaneous tripping band of a breaker's characteristic, in multiples of In:
// IEC 60898-1, Table 7 (ГОСТ Р 50345, таблица 2), tests d and e. The upper bound is the current
// that trips the breaker instantaneously (< 0,1 s) without fail: Ia. Some makers' D breakers
// trip by 14·In; the standard's 20·In stands, the user may type the maker's Ia.
struct TBreakerBand {
    TProtectiveDevice device;
    int noTrip; // × In: no instantaneous trip below
    int trip;   // × In: Ia
};
inline constexpr std::array<TBreakerBand, 3> kBreakerBands = {{
    {pdBreakerB, 3, 5},
    {pdBreakerC, 5, 10},
    {pdBreakerD, 10, 20},
}};

// IEC 60898-1, Table 7, test b: the conventional tripping current I2 of a breaker, × In.
inline constexpr double kBreakerI2Multiple = 1.45;

// The conventional fusing current I2 of a gG fuse, × In: IEC 60269-1 (ГОСТ Р МЭК 60269-1-2010),
// Table 2: 2,1·In up to 4 A, 1,9·In for the ratings of 6 to 10 A, 1,6·In from 16 A on.
struct TFuseI2Band {
    int fromRating; // A: the band holds In from here up to the next band
    double multiple;
};
inline constexpr std::array<TFuseI2Band, 3> kFuseI2Bands = {{
    {0, 2.1},
    {6, 1.9},
    {16, 1.6},
}};

// A current of a fuse's time-current data, A, and whether a standard gives it or only one
// maker's data does (the program must say so where it shows it: the user should read it off
// the fuse's own curve).
struct TFuseCurrent {
    double amperes;
    bool makersFigure;
};

// The gG fuses with data, In 6 … 100 A, and the currents that blow them:
// - within 5 s: the gate Imax(5 s) of IEC 60269-1, Table 3, which one instrument maker's table
//   (Kewtech KT64) repeats from 16 A on; the standard gives no gate for 6 and 10 A, so these
//   two are that maker's figures;
// - within 0,4 s: IEC 60269-1 has no 0,4 s gate at all; the figures are that maker's (another
//   maker's BS 88-2 curves lie lower, 89,8 A against 110 A at 16 A: the curve of the fuse in
//   place governs).
struct TGgFuse {
    int ratedCurrent; // In, A
    TFuseCurrent within5s;
    TFuseCurrent within04s;
};
inline constexpr std::array<TGgFuse, 11> kGgFuses = {{
    {6, {28, true}, {47, true}},
    {10, {46, true}, {82, true}},
    {16, {65, false}, {110, true}},
    {20, {85, false}, {147, true}},
    {25, {110, false}, {183, true}},
    {32, {150, false}, {275, true}},
    {40, {190, false}, {320, true}},
    {50, {250, false}, {470, true}},
    {63, {320, false}, {550, true}},
    {80, {425, false}, {840, true}},
    {100, {580, false}, {1020, true}},
}};

// The longest disconnection times of a TN system, IEC 60364-4-41, Table 41.1 and 411.3.2.3
// (ГОСТ Р 50571.4.41-2022; ПУЭ 1.7.79, табл. 1.7.1), s: for a final circuit at 120 V < U0 ≤
// 230 V, and for a distribution circuit (or a final circuit 411.3.2.2 does not cover).
enum TDisconnectionTime { dtFinalCircuit, dtDistribution };
inline constexpr std::array<double, 2> kDisconnectionSeconds = {0.4, 5};

// IEC 60364-4-41:2005+A1:2017, 411.3.2.2 (adopted by ГОСТ Р 50571.4.41-2022): the final circuits
// that need Table 41.1's times, by their largest In, A. The 2005 text had 32 A for both; the
// amended text in force stands.
inline constexpr double kSocketOutletCircuitLimit = 63;
inline constexpr double kFixedEquipmentCircuitLimit = 32;

// IEC 60364-5-54, Table 54.2 (ГОСТ Р 50571.5.54): the protective conductor of the phase's
// material, from the phase's cross-section S: S up to 16 mm²; 16 mm² from there up to 35 mm²;
// above, S/2.
inline constexpr double kPeSameUpTo = 16;  // mm²
inline constexpr double kPeFixedUpTo = 35; // mm²
inline constexpr double kPeFixedArea = 16; // mm²
inline constexpr double kPeHalvedShare = 0.5;

// k of the thermal check S ≥ √(I²t)/k, A·√s/mm², for a conductor of the line and a PE core of
// the same cable: IEC 60364-4-43, Table 43A (ГОСТ Р 50571.5.54-2011, таблица A.54.4), PVC
// 70 → 160 °C (140 °C above 300 mm²), XLPE 90 → 250 °C.
struct TThermalK {
    TInsulation insulation;
    double upToArea;              // mm²: the row holds cross-sections up to this one
    std::array<double, 2> values; // by material: aluminium, copper
};
inline constexpr std::array<TThermalK, 3> kThermalK = {{
    {inPvc, 300, {76, 115}},
    {inPvc, std::numeric_limits<double>::infinity(), {68, 103}},
    {inXlpe, std::numeric_limits<double>::infinity(), {94, 143}},
}};

// The impedance method of the fault loop (IEC 60909-0 minimum short-circuit current, CENELEC
// TR 50480): Iк1 = c·U0/Zs with the minimum voltage factor c of IEC 60909-0, Table 1, and the
// loop's reactance, phase and PE in one cable, twice IEC 60364-5-52 Annex G's 0,08 Ω/km.
inline constexpr double kMinimumVoltageFactor = 0.95;
inline constexpr double kLoopReactance = 2 * kDefaultReactance; // Ω/km

// The conventional method (UTE C15-105, the makers' tables of the longest cable lengths), when
// nothing upstream of the line is known: 80 % of U0 is left at the origin of the line during the
// fault, and the conductors' resistivity is 1,25 times that at 20 °C, Ω·mm²/m, by material
// (aluminium, copper). The Electrical Installation Guide rounds them to 0,037 and 0,023; the
// makers' tables this method reproduces use these.
inline constexpr double kConventionalVoltageShare = 0.8;
inline constexpr std::array<double, 2> kConventionalResistivity = {0.036, 0.0225};

// ГОСТ 28249-93, 2.1: the rated low voltage of a distribution transformer, V, with which its
// impedance uк·U²/(100·Sт) is reckoned.
inline constexpr double kTransformerLowVoltage = 400;

// The single-phase impedance Zт/3 of a Y/Yн transformer at 0,4 kV, Ω, by its rated power in
// kV·A: a textbook fit, Zт = 77,95/(Sт + 0,0648), of one source (no table of ГОСТ 28249 was
// found), so an estimate only, for 25 … 400 kV·A.
struct TStarStarEstimate {
    int ratedPower; // kV·A
    double zt3;     // Ω
};
inline constexpr std::array<TStarStarEstimate, 7> kStarStarEstimates = {{
    {25, 1.0366},
    {40, 0.6485},
    {63, 0.412},
    {100, 0.2597},
    {160, 0.1623},
    {250, 0.1039},
    {400, 0.0649},
}};

} // namespace linotron
