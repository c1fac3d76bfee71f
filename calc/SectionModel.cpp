#include "SectionModel.h"

#include "NumberConventions.h"
#include "PlatformError.h"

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

void Lookup(TLineSection& section, int materialIndex, int crossSectionIndex, int voltageIndex) {
    if (materialIndex >= 0 && crossSectionIndex >= 0)
        section.r0 = kResistanceTable.at(materialIndex).at(crossSectionIndex);
    if (voltageIndex >= 0) {
        section.U = kVoltageChoices.at(voltageIndex).U;
        section.k = kVoltageChoices.at(voltageIndex).k;
    }
}

double ComputeDrop(TLineSection& section) {
    if (section.k < 0)
        throw EPlatformError(kInvalidOpMessage); // square root of a negative number
    const long double numerator = std::sqrt(static_cast<long double>(section.k)) * section.current *
                                  section.r0 * section.cosPhi * section.length;
    const std::int64_t divisor = std::int64_t{section.U} * 10;
    if (divisor == 0)
        throw EPlatformError(numerator == 0 ? kInvalidOpMessage : kZeroDivideMessage);
    section.drop = StoreDouble(numerator / static_cast<long double>(divisor));
    return section.drop;
}

} // namespace linotron
