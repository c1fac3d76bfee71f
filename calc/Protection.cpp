#include "calc/Protection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace linotron {

namespace {

// IEC 60364-4-43, 433.1 (b): I2 of the device must not exceed 1,45·Iz.
// In double, as kBreakerI2Multiple: a breaker's In equal to Iz then meets it exactly.
constexpr double kOverloadI2Share = 1.45;

bool IsBreaker(TProtectiveDevice device) {
    return device != pdFuseGG;
}

const TBreakerBand& BandOf(TProtectiveDevice device) {
    return *std::ranges::find(kBreakerBands, device, &TBreakerBand::device);
}

const TGgFuse* FuseOf(double ratedCurrent) {
    const auto found = std::ranges::find(kGgFuses, ratedCurrent, [](const TGgFuse& fuse) {
        return static_cast<double>(fuse.ratedCurrent);
    });
    return found == kGgFuses.end() ? nullptr : &*found;
}

double LimitOf(TCircuitKind circuit) {
    return circuit == ccFinalSocketOutlets ? kSocketOutletCircuitLimit
                                           : kFixedEquipmentCircuitLimit;
}

// The loop of a section per metre of its length, Ω/m: its resistance (phase and PE) and its
// reactance by the impedance method, its resistance by the conventional one.
struct TLoopPerMetre {
    long double r = 0;
    long double x = 0;
};

TLoopPerMetre ImpedancePerMetre(const TProtectedSection& section, int pe) {
    const long double degrees = section.insulation == inXlpe ? 90 : 70;
    const long double kTheta =
        ConductorTemperatureFactor(section.material, static_cast<int>(degrees));
    const auto& resistances = kResistanceTable.at(section.material);
    const long double r = (resistances.at(section.crossSection) + resistances.at(pe)) * kTheta;
    return {r / 1000, static_cast<long double>(kLoopReactance) / 1000};
}

TLoopPerMetre ConventionalPerMetre(const TProtectedSection& section, int pe) {
    const long double rho = kConventionalResistivity.at(section.material);
    return {rho * (1 / static_cast<long double>(CrossSectionArea(section.crossSection)) +
                   1 / static_cast<long double>(CrossSectionArea(pe))),
            0};
}

TLoopMethod MethodOf(const TProtectionSettings& settings) {
    return settings.externalImpedance ? lmImpedance : lmConventional;
}

TLoopPerMetre PerMetre(const TProtectedSection& section, TLoopMethod method, TPeChoice pe) {
    const int peSize = PeCrossSection(section.crossSection, pe);
    return method == lmImpedance ? ImpedancePerMetre(section, peSize)
                                 : ConventionalPerMetre(section, peSize);
}

// The line's own loop over its first `count` sections, Ω.
TLoopPerMetre LineLoop(std::span<const TProtectedSection> sections, int count, TLoopMethod method,
                       TPeChoice pe) {
    TLoopPerMetre loop;
    for (const TProtectedSection& section : sections.first(static_cast<std::size_t>(count))) {
        const TLoopPerMetre perMetre = PerMetre(section, method, pe);
        loop.r += perMetre.r * section.length;
        loop.x += perMetre.x * section.length;
    }
    return loop;
}

// The share of U0 that drives the fault current through Zs: c, or the conventional 0,8.
long double VoltageShare(TLoopMethod method) {
    return method == lmImpedance ? kMinimumVoltageFactor : kConventionalVoltageShare;
}

TFaultLoop FaultLoopAt(const TProtectedLine& line, const TProtectionSettings& settings, int count) {
    const TLoopMethod method = MethodOf(settings);
    const TLoopPerMetre loop = LineLoop(line.Sections(), count, method, settings.pe);
    TFaultLoop fault;
    fault.zs =
        method == lmImpedance ? *settings.externalImpedance + std::hypot(loop.r, loop.x) : loop.r;
    if (fault.zs != 0)
        fault.ik1 = VoltageShare(method) * line.phaseVoltage / fault.zs;
    return fault;
}

bool Disconnects(const TFaultLoop& fault, double tripCurrent) {
    return !fault.ik1 || *fault.ik1 >= tripCurrent;
}

// The largest L ≥ 0 with |(r0 + a·L) + j(x0 + b·L)| ≤ d, the line's loop of the other sections
// being r0 + j·x0 and the last section's a + j·b per metre: the larger root of the quadratic.
std::optional<long double> LongestWithin(const TLoopPerMetre& others, const TLoopPerMetre& last,
                                         long double d) {
    if (!(std::hypot(others.r, others.x) <= d))
        return std::nullopt;
    const long double a = last.r * last.r + last.x * last.x;
    const long double b = last.r * others.r + last.x * others.x;
    const long double c = others.r * others.r + others.x * others.x - d * d; // ≤ 0
    return (std::sqrt(std::max(0.0L, b * b - a * c)) - b) / a;
}

TLongest LongestLastSection(const TProtectedLine& line, const TProtectionSettings& settings) {
    if (line.count == 0)
        return {};
    if (!(settings.tripCurrent > 0))
        return {lkUnlimited, 0}; // every fault current reaches it
    const TLoopMethod method = MethodOf(settings);
    const TLoopPerMetre others = LineLoop(line.Sections(), line.count - 1, method, settings.pe);
    const TLoopPerMetre last = PerMetre(line.sections.at(line.count - 1), method, settings.pe);
    // Iк1 ≥ Ia holds while the line's loop, with Zвнеш, is within the largest Zs.
    long double d =
        LargestLoopImpedance(line.phaseVoltage, settings.tripCurrent, VoltageShare(method));
    if (method == lmImpedance)
        d -= *settings.externalImpedance;
    const std::optional<long double> length = LongestWithin(others, last, d);
    if (!length)
        return {};
    // Beyond the largest double no field can hold a length: every one it can hold will do.
    if (!(*length <= std::numeric_limits<double>::max()))
        return {lkUnlimited, 0};
    return {lkLength, std::max(0.0L, *length)};
}

// 433.1 on each section's Iz, from section 1 on.
TOverload SectionsOverload(const TProtectedLine& line, const TProtectionSettings& settings) {
    if (!line.capacityChecked)
        return {okNotChecked, 0};
    const long double in = settings.ratedCurrent;
    const long double i2 = ConventionalTrippingCurrent(settings.device, settings.ratedCurrent);
    for (int s = 1; s <= line.count; ++s) {
        const std::optional<double> iz = line.sections.at(s - 1).iz;
        if (!iz)
            return {okNoCapacityData, s};
        if (in > *iz)
            return {okRatingAboveIz, s};
        if (i2 > static_cast<long double>(kOverloadI2Share) * *iz)
            return {okI2AboveLimit, s};
    }
    return {okMet, 0};
}

TOverload Overload(const TProtectedLine& line, const TProtectionSettings& settings) {
    if (line.capacityChecked && std::fabs(line.current) > settings.ratedCurrent)
        return {okLoadAboveRating, 0};
    return SectionsOverload(line, settings);
}

// S ≥ √(I²t)/k, judged as (k·S)² ≥ I²t.
bool Withstands(int material, TInsulation insulation, int crossSection, double letThrough) {
    const long double kS = static_cast<long double>(ThermalK(material, insulation, crossSection)) *
                           CrossSectionArea(crossSection);
    return kS * kS >= letThrough;
}

long double LeastArea(int material, TInsulation insulation, int crossSection, double letThrough) {
    return std::sqrt(static_cast<long double>(letThrough)) /
           ThermalK(material, insulation, crossSection);
}

TThermal Thermal(const TProtectedLine& line, const TProtectionSettings& settings) {
    if (!settings.letThrough)
        return {};
    const double letThrough = *settings.letThrough;
    for (int s = 1; s <= line.count; ++s) {
        const TProtectedSection& section = line.sections.at(s - 1);
        const int sizes[] = {section.crossSection,
                             PeCrossSection(section.crossSection, settings.pe)};
        const TThermalKind kinds[] = {tkPhaseTooThin, tkPeTooThin};
        for (int c = 0; c < 2; ++c)
            if (!Withstands(section.material, section.insulation, sizes[c], letThrough))
                return {kinds[c], s,
                        LeastArea(section.material, section.insulation, sizes[c], letThrough)};
    }
    return {tkMet, 0, 0};
}

} // namespace

std::vector<int> RatingsOf(TProtectiveDevice device) {
    if (IsBreaker(device))
        return {kBreakerRatings.begin(), kBreakerRatings.end()};
    std::vector<int> ratings;
    ratings.reserve(kGgFuses.size());
    for (const TGgFuse& fuse : kGgFuses)
        ratings.push_back(fuse.ratedCurrent);
    return ratings;
}

std::optional<int> DefaultRatedCurrent(TProtectiveDevice device, double current) {
    for (const int rating : RatingsOf(device))
        if (rating >= std::fabs(current))
            return rating;
    return std::nullopt;
}

TDisconnectionTime RequiredTime(TCircuitKind circuit, double ratedCurrent) {
    if (circuit == ccDistribution || ratedCurrent > LimitOf(circuit))
        return dtDistribution;
    return dtFinalCircuit;
}

std::optional<TTripCurrent> DefaultTripCurrent(TProtectiveDevice device, double ratedCurrent,
                                               TCircuitKind circuit) {
    if (IsBreaker(device))
        return TTripCurrent{BandOf(device).trip * ratedCurrent, tsBreakerBand};
    const TGgFuse* fuse = FuseOf(ratedCurrent);
    if (!fuse)
        return std::nullopt;
    const TFuseCurrent& current =
        RequiredTime(circuit, ratedCurrent) == dtFinalCircuit ? fuse->within04s : fuse->within5s;
    return TTripCurrent{current.amperes, current.makersFigure ? tsMakersFigure : tsFuseGate};
}

long double ConventionalTrippingCurrent(TProtectiveDevice device, double ratedCurrent) {
    if (IsBreaker(device))
        return static_cast<long double>(kBreakerI2Multiple) * ratedCurrent;
    double multiple = kFuseI2Bands.front().multiple;
    for (const TFuseI2Band& band : kFuseI2Bands)
        if (ratedCurrent >= band.fromRating)
            multiple = band.multiple;
    return static_cast<long double>(multiple) * ratedCurrent;
}

int PhaseVoltage(std::int32_t lineVoltage) {
    return lineVoltage == 230 || lineVoltage == 400 ? 230 : 220;
}

std::optional<TSourceImpedance> TransformerImpedance(TTransformerConnection connection,
                                                     double ratedPower, double ukPercent) {
    if (!(ratedPower > 0 && ukPercent > 0))
        return std::nullopt;
    if (connection == tcDeltaStar) {
        // Z(1) = Z(2) = Z(0) for Δ/Yн, so Zт/3 = (Z1 + Z2 + Z0)/3 = Z1; Sт in kV·A.
        const long double u = kTransformerLowVoltage;
        return TSourceImpedance{
            ukPercent * u * u / (100 * 1000 * static_cast<long double>(ratedPower)), false};
    }
    for (const TStarStarEstimate& row : kStarStarEstimates)
        if (row.ratedPower == ratedPower)
            return TSourceImpedance{row.zt3, true};
    return std::nullopt;
}

int PeCrossSection(int phaseCrossSection, TPeChoice choice) {
    const double area = CrossSectionArea(phaseCrossSection);
    if (choice == peSameAsPhase || area <= kPeSameUpTo)
        return phaseCrossSection;
    const double least = area <= kPeFixedUpTo ? kPeFixedArea : area * kPeHalvedShare;
    int size = 0;
    while (CrossSectionArea(size) < least)
        ++size;
    return size;
}

double ThermalK(int material, TInsulation insulation, int crossSection) {
    const double area = CrossSectionArea(crossSection);
    for (const TThermalK& row : kThermalK)
        if (row.insulation == insulation && area <= row.upToArea)
            return row.values.at(material);
    return kThermalK.back().values.at(material); // not reached: the last rows hold every area
}

long double LargestLoopImpedance(int phaseVoltage, double tripCurrent, long double voltageFactor) {
    return voltageFactor * phaseVoltage / tripCurrent;
}

TProtectedSection ProtectedSectionOf(int material, int crossSection, double length,
                                     const std::optional<TInstallation>& installation, int loaded) {
    TProtectedSection section{material, crossSection, length, inPvc, std::nullopt};
    if (installation) {
        section.insulation = installation->insulation;
        const TCapacity capacity = CapacityOf(*installation, material, crossSection, loaded);
        if (capacity.kind == ckTabulated)
            section.iz = capacity.Iz();
    }
    return section;
}

TProtectionAnalysis AnalyseProtection(const TProtectedLine& line,
                                      const TProtectionSettings& settings) {
    TProtectionAnalysis analysis;
    analysis.method = MethodOf(settings);
    analysis.requiredTime = RequiredTime(settings.circuit, settings.ratedCurrent);
    for (int s = 1; s <= line.count; ++s) {
        analysis.peCrossSections.at(s - 1) =
            PeCrossSection(line.sections.at(s - 1).crossSection, settings.pe);
        analysis.ends.at(s - 1) = FaultLoopAt(line, settings, s);
    }
    analysis.inTime = Disconnects(FaultLoopAt(line, settings, line.count), settings.tripCurrent);
    analysis.longest = LongestLastSection(line, settings);
    analysis.i2 = ConventionalTrippingCurrent(settings.device, settings.ratedCurrent);
    analysis.overload = Overload(line, settings);
    analysis.thermal = Thermal(line, settings);
    return analysis;
}

TProtectionFit FitProtection(const TProtectedLine& line, const TProtectionSettings& settings) {
    return {SectionsOverload(line, settings),
            Disconnects(FaultLoopAt(line, settings, line.count), settings.tripCurrent)};
}

} // namespace linotron
