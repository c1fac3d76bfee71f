#pragma once

// The protection of a line by the device at its origin, in a TN system: overload
// (IEC 60364-4-43 = ГОСТ Р 50571.4.43, 433.1), automatic disconnection of supply on a fault
// between phase and protective conductor (IEC 60364-4-41 = ГОСТ Р 50571.4.41-2022, 411.3.2;
// ПУЭ 1.7.79) and the thermal strength of the conductors (IEC 60364-4-43, 434.5.2). Numbers,
// kinds and reasons only: the words are the wording layer's.

#include "calc/Ampacity.h"
#include "calc/Longest.h"
#include "calc/ProtectionTables.h"
#include "calc/SectionModel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace linotron {

// The circuit the device protects: it sets the disconnection time Table 41.1 requires.
enum TCircuitKind { ccFinalSocketOutlets, ccFinalFixedEquipment, ccDistribution };
inline constexpr std::array<std::string_view, 3> kCircuitKindCodes = {
    "final-socket-outlets", "final-fixed-equipment", "distribution"};

// The protective conductor of every section: a core like the phase's, or Table 54.2's.
enum TPeChoice { peSameAsPhase, peTable54_2 };
inline constexpr std::array<std::string_view, 2> kPeChoiceCodes = {"same-as-phase", "table-54.2"};

// What the user chose for the check: one set for the line.
struct TProtectionSettings {
    TProtectiveDevice device = pdBreakerC;
    double ratedCurrent = 16; // In, A
    TCircuitKind circuit = ccFinalSocketOutlets;
    double tripCurrent = 160; // Ia, A: DefaultTripCurrent's, or the maker's figure typed
    // The loop impedance phase–PE up to the origin of the line, Ω; none while it is unknown,
    // which takes the conventional method.
    std::optional<double> externalImpedance;
    bool externalEstimated = false; // Zвнеш is a Y/Yн transformer's estimate
    TPeChoice pe = peSameAsPhase;
    std::optional<double> letThrough; // I²t of the device, A²·s; none: no thermal check

    bool operator==(const TProtectionSettings&) const = default;
};

// The ratings the device comes in, A: kBreakerRatings, or the gG fuses with data.
std::vector<int> RatingsOf(TProtectiveDevice device);

// The smallest rating of the device not below the current (of section 1); none above them all.
std::optional<int> DefaultRatedCurrent(TProtectiveDevice device, double current);

// Table 41.1's time for the circuit at U0 220 or 230 V: a final circuit within its limit
// needs 0,4 s, a distribution circuit or a final one above its limit 5 s.
TDisconnectionTime RequiredTime(TCircuitKind circuit, double ratedCurrent);

// Where the Ia filled in comes from.
enum TTripSource {
    tsBreakerBand,  // the upper bound of the breaker's instantaneous band
    tsFuseGate,     // IEC 60269-1's gate Imax(5 s)
    tsMakersFigure, // one maker's figure: to be checked against the device's own curve
};
struct TTripCurrent {
    double amperes;
    TTripSource source;
};

// The Ia that trips the device within the time the circuit requires: a breaker's band's upper
// bound (5, 10, 20·In), a gG fuse's figure for 5 s or 0,4 s; none for a fuse rating without data.
std::optional<TTripCurrent> DefaultTripCurrent(TProtectiveDevice device, double ratedCurrent,
                                               TCircuitKind circuit);

// The conventional tripping (fusing) current I2 of the device, A.
long double ConventionalTrippingCurrent(TProtectiveDevice device, double ratedCurrent);

// U0, the voltage between phase and earth, V: 220 for a 220/380 V line, 230 for a 230/400 V one.
int PhaseVoltage(std::int32_t lineVoltage);

// The transformer at the source, for Zвнеш.
enum TTransformerConnection { tcDeltaStar, tcStarStar }; // Δ/Yн, Y/Yн
struct TSourceImpedance {
    long double zt3; // Zт/3, Ω
    bool estimate;   // a Y/Yн transformer's: an estimate only
};

// Zт/3 of a transformer of the rated power (kV·A) and uк (%): Δ/Yн exactly, uк·U²/(100·Sт)
// (ГОСТ 28249-93, 2.1); Y/Yн only as the estimate of the ratings of 25 … 400 kV·A, whatever uк.
// None for another Y/Yн rating, or a power or uк not above 0.
std::optional<TSourceImpedance> TransformerImpedance(TTransformerConnection connection,
                                                     double ratedPower, double ukPercent);

// The protective conductor of a section, an index of kCrossSectionEntries like the phase's;
// by Table 54.2 the listed size nearest above its figure where that figure is not listed.
int PeCrossSection(int phaseCrossSection, TPeChoice choice);

// k of Table 43A for the conductor, A·√s/mm².
double ThermalK(int material, TInsulation insulation, int crossSection);

// The largest loop impedance with which the device trips in time: c·U0/Ia, Ω, for an Ia above 0.
long double LargestLoopImpedance(int phaseVoltage, double tripCurrent,
                                 long double voltageFactor = kMinimumVoltageFactor);

// One section of the line as the protection sees it.
struct TProtectedSection {
    int material = kCopper;
    int crossSection = 0; // of the phase conductor, an index of kCrossSectionEntries
    double length = 0;    // m
    // Sets kθ (70 °C PVC, 90 °C XLPE, as the drop's methods) and k: PVC where the capacity is
    // not checked.
    TInsulation insulation = inPvc;
    std::optional<double> iz; // A, as the capacity holds it; none where the tables give none
};

// The section at a cross-section: with the conditions of «Условия прокладки» (the capacity
// check on), its insulation and Iz with `loaded` conductors; without them, PVC and no Iz.
TProtectedSection ProtectedSectionOf(int material, int crossSection, double length,
                                     const std::optional<TInstallation>& installation, int loaded);

// The line from its origin: sections 1 … count in series.
struct TProtectedLine {
    std::array<TProtectedSection, kSectionCount> sections{};
    int count = 0;
    int phaseVoltage = 230;       // U0, V
    double current = 0;           // IB, A: the current of section 1
    bool capacityChecked = false; // Iz is known (the capacity check is on)

    std::span<const TProtectedSection> Sections() const {
        return std::span(sections).first(static_cast<std::size_t>(count));
    }
};

// How the fault current is reckoned: from a known Zвнеш, or without it.
enum TLoopMethod { lmImpedance, lmConventional };

// The fault between phase and PE at the end of a section.
struct TFaultLoop {
    // What Iк1 is reckoned from, Ω: Zs = Zвнеш + the line's loop impedance (lmImpedance); the
    // line's loop resistance alone (lmConventional, whose 0,8·U0 stands for the rest).
    long double zs = 0;
    // Iк1 = 0,95·U0/Zs or 0,8·U0/Zs, A; none when the loop has no impedance at all (0 m of line
    // and a Zвнеш of 0 or unknown), which any device trips on.
    std::optional<long double> ik1;
};

// The first condition of 433.1 the line fails, or why none was judged.
enum TOverloadKind {
    okMet,
    okNotChecked,      // the capacity check is off: Iz is not known
    okLoadAboveRating, // IB > In
    okNoCapacityData,  // the tables give no Iz for the section
    okRatingAboveIz,   // In > Iz of the section: it needs a device of its own
    okI2AboveLimit,    // I2 > 1,45·Iz of the section
};
struct TOverload {
    TOverloadKind kind = okNotChecked;
    int section = 0; // 1 … count for the conditions on a section's Iz, else 0
};

// The first conductor too thin for the device's let-through energy, or why none was judged.
enum TThermalKind { tkMet, tkNotChecked, tkPhaseTooThin, tkPeTooThin };
struct TThermal {
    TThermalKind kind = tkNotChecked;
    int section = 0;           // of the conductor too thin, else 0
    long double leastArea = 0; // √(I²t)/k of that conductor, mm²
};

// Everything the check judges of a line.
struct TProtectionAnalysis {
    TLoopMethod method = lmConventional;
    TDisconnectionTime requiredTime = dtFinalCircuit;
    std::array<int, kSectionCount> peCrossSections{}; // of sections 1 … count
    std::array<TFaultLoop, kSectionCount> ends{};     // at the end of sections 1 … count
    bool inTime = false; // Iк1 at the end of the line ≥ Ia: the device disconnects in time
    // The longest length of the last section, the others as they are, that keeps Iк1 ≥ Ia: the
    // exact bound, as the drop's longest length is.
    TLongest longest;
    long double i2 = 0; // of the device, A
    TOverload overload;
    TThermal thermal;
};

TProtectionAnalysis AnalyseProtection(const TProtectedLine& line,
                                      const TProtectionSettings& settings);

// What the proposal of cross-sections asks of a line: In ≤ Iz and I2 ≤ 1,45·Iz of every section
// (while the capacity is checked) and Iк1 ≥ Ia at its end. IB ≤ In is left out: no
// cross-section changes it.
struct TProtectionFit {
    TOverload overload; // okMet, okNotChecked, or the first condition on a section's Iz failed
    bool inTime = false;

    bool Fits() const {
        return (overload.kind == okMet || overload.kind == okNotChecked) && inTime;
    }
};

TProtectionFit FitProtection(const TProtectedLine& line, const TProtectionSettings& settings);

} // namespace linotron
