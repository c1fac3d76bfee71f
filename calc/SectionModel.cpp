#include "calc/SectionModel.h"

#include "calc/NumberConventions.h"
#include "calc/PlatformError.h"

#include <cmath>

namespace linotron {

// Maximum DC resistance at 20 °C of stranded (class 2) plain conductors, ohm/km.
// Copper: IEC 60228, table 2, plain wires; 625 mm² takes the limit of the 630 mm² size.
// Aluminium: IEC 60228, table 2, from 10 mm² on; 625 mm² takes the 630 mm² limit; the
//   1.5 to 6 mm² cells, which IEC 60228 does not list, are the 10 mm² cell scaled by
//   cross-section (3.08 * 10 / S, three significant digits).
const TResistanceTable kResistanceTable = {{
    // 1.5   2.5    4     6     10    16    25     35     50     70     95     120    150
    // 185     240     300     400     500     625
    {20.5, 12.3, 7.70, 5.13, 3.08, 1.91, 1.20, 0.868, 0.641, 0.443, 0.320, 0.253, 0.206, 0.164,
     0.125, 0.100, 0.0778, 0.0605, 0.0469},
    {12.1, 7.41, 4.61, 3.08, 1.83, 1.15, 0.727, 0.524, 0.387, 0.268, 0.193, 0.153, 0.124, 0.0991,
     0.0754, 0.0601, 0.0470, 0.0366, 0.0283},
}};

// "220" and "230" are the single-phase two-wire line: the current goes out on one conductor
// and back on the other, so the drop is twice one conductor's (sqrt 4). "380" and "400" are
// three-phase (sqrt 3).
const std::array<TVoltageChoice, kVoltageEntries.size()> kVoltageChoices = {{
    {220, 4},
    {380, 3},
    {230, 4},
    {400, 3},
}};

// IEC 60228, Annex B: R_θ = R_20 · (k + θ) / (k + 20), with k = 234,5 for copper and 228 for
// aluminium.
long double ConductorTemperatureFactor(int material, int degrees) {
    const long double k = material == kCopper ? 234.5L : 228.0L;
    return (k + degrees) / (k + 20);
}

namespace {

// The conductor's resistance in service over r0, the table's resistance at 20 °C.
long double ResistanceFactor(TDropMethodKind kind, int material) {
    switch (kind) {
    case dmAnnexG:
        return 1.25L; // G.52.2: the resistivity in normal service, 1,25 times that at 20 °C
    case dmConductor70:
        return ConductorTemperatureFactor(material, 70);
    case dmConductor90:
        return ConductorTemperatureFactor(material, 90);
    default:
        return 1;
    }
}

} // namespace

bool SameDrops(const TDropMethod& a, const TDropMethod& b) {
    return a.kind == b.kind && (a.kind == dmR0At20 || a.x0 == b.x0);
}

double CrossSectionArea(int crossSection) {
    static const std::array<double, kCrossSectionEntries.size()> kAreas = [] {
        std::array<double, kCrossSectionEntries.size()> areas{};
        for (std::size_t i = 0; i < areas.size(); ++i)
            areas[i] = static_cast<double>(ParseNumber(kCrossSectionEntries[i], '.'));
        return areas;
    }();
    return kAreas.at(crossSection);
}

void Lookup(TLineSection& section, int materialIndex, int crossSectionIndex, int voltageIndex) {
    if (materialIndex >= 0 && crossSectionIndex >= 0) {
        section.r0 = kResistanceTable.at(materialIndex).at(crossSectionIndex);
        section.material = materialIndex;
    }
    if (voltageIndex >= 0) {
        section.U = kVoltageChoices.at(voltageIndex).U;
        section.k = kVoltageChoices.at(voltageIndex).k;
    }
}

long double DropOf(const TLineSection& section, const TDropMethod& method) {
    if (section.k < 0)
        throw EPlatformError(kInvalidOpMessage); // square root of a negative number
    const long double root = std::sqrt(static_cast<long double>(section.k));
    long double numerator = 0;
    if (method.kind == dmR0At20) {
        // In this order, as the program has always computed it.
        numerator = root * section.current * section.r0 * section.cosPhi * section.length;
    } else {
        const long double cosPhi = section.cosPhi;
        const long double sinPhi = std::fabs(cosPhi) <= 1 ? std::sqrt(1 - cosPhi * cosPhi) : 0;
        const long double r = section.r0 * ResistanceFactor(method.kind, section.material);
        numerator = root * section.current * section.length * (r * cosPhi + method.x0 * sinPhi);
    }
    const std::int64_t divisor = std::int64_t{section.U} * 10;
    if (divisor == 0)
        throw EPlatformError(numerator == 0 ? kInvalidOpMessage : kZeroDivideMessage);
    return numerator / static_cast<long double>(divisor);
}

double ComputeDrop(TLineSection& section, const TDropMethod& method) {
    section.drop = StoreDouble(DropOf(section, method));
    return section.drop;
}

long double TotalOf(const std::array<double, kSectionCount>& drops) {
    long double total = 0;
    for (const double drop : drops)
        total += drop;
    return total;
}

} // namespace linotron
