#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace linotron {

inline constexpr int kSectionCount = 5;

// The fixed choice lists; an entry's index is what the lookups use.
inline constexpr std::array<std::string_view, 2> kMaterialEntries = {"Алюминий", "Медь"};
inline constexpr std::array<std::string_view, 19> kCrossSectionEntries = {
    "1.5", "2.5", "4",   "6",   "10",  "16",  "25",  "35",  "50", "70",
    "95",  "120", "150", "185", "240", "300", "400", "500", "625"};
inline constexpr std::array<std::string_view, 4> kVoltageEntries = {"220", "380", "230", "400"};

inline constexpr int kAluminium = 0;
inline constexpr int kCopper = 1;

// r0 in ohms per kilometre, by [material index][cross-section index].
using TResistanceTable = std::array<std::array<double, kCrossSectionEntries.size()>, 2>;
extern const TResistanceTable kResistanceTable;

// The conductor's cross-section in mm², read from the entry's own text.
double CrossSectionArea(int crossSection);

// Line voltage U in volts and phase factor k (the drop formula takes sqrt(k)).
struct TVoltageChoice {
    std::int32_t U;
    std::int32_t k;
};
extern const std::array<TVoltageChoice, kVoltageEntries.size()> kVoltageChoices;

// The numeric state of one section.
struct TLineSection {
    double r0 = 0;             // ohm/km
    std::int32_t U = 0;        // V
    std::int32_t k = 0;        // phase factor
    double current = 0;        // A
    double length = 0;         // m
    double cosPhi = 0;         // power factor
    double drop = 0;           // percent of U
    int material = kAluminium; // of kMaterialEntries, for the resistance in service
};

// One flag per section, section 1 first.
using TSectionFlags = std::array<bool, kSectionCount>;

// How a section's drop is computed (the «Расчёт» menu): from r0 at 20 °C without reactance,
// as the program always did, or from the conductor's resistance in service and the line's
// reactance x0.
enum TDropMethodKind {
    dmR0At20,      // r0 as the table gives it, no reactance
    dmAnnexG,      // IEC 60364-5-52, Annex G (ГОСТ Р 50571.5.52-2011): r = 1,25·r0
    dmConductor70, // IEC 60228, Annex B: r0 brought to 70 °C (PVC insulation)
    dmConductor90, // the same at 90 °C (XLPE insulation)
};

// IEC 60364-5-52, Annex G: the reactance per unit length where nothing else is known,
// 0,08 mΩ/m, in ohms per kilometre.
inline constexpr double kDefaultReactance = 0.08;
// The range the menu takes for x0, ohm/km.
inline constexpr double kMaxReactance = 1;

struct TDropMethod {
    TDropMethodKind kind = dmR0At20;
    double x0 = kDefaultReactance; // ohm/km; counts for every kind but dmR0At20

    bool operator==(const TDropMethod&) const = default;
};

// The factor that brings a conductor's resistance at 20 °C to its temperature in degrees
// (IEC 60228, Annex B): what dmConductor70 and dmConductor90 apply to r0.
long double ConductorTemperatureFactor(int material, int degrees);

// Whether the two methods give every section the same drop: x0 does not count for dmR0At20.
bool SameDrops(const TDropMethod& a, const TDropMethod& b);

// The numeric state of the whole line; one object lives as long as the program.
struct TCalcState {
    std::array<TLineSection, kSectionCount> sections{};
    double total = 0; // percent
    // For the permitted drop: the length (m) each section's drop was computed from, 0 while
    // the section adds nothing to the total, and the line's length, their sum, as of the
    // last total written (a run stopped by an error leaves it with that total).
    std::array<double, kSectionCount> computedLengths{};
    long double lineLength = 0;
    // For the sizing of cross-sections: the material and cross-section entries that the last
    // run computed each section from, -1 for a section it did not compute.
    struct TComputedChoice {
        int material = -1;
        int crossSection = -1;
    };
    std::array<TComputedChoice, kSectionCount> computedChoices{};
    // The current of each section the last run computed as its field held it, for the
    // verdicts that quote it beside Iz (compared exactly, so written as typed); empty for the
    // others.
    std::array<std::string, kSectionCount> computedCurrents{};
    // The sections that the run which wrote the total left out with a message (incomplete,
    // or a list naming no entry): that total does not speak for the whole line, so no
    // verdict is given on it.
    TSectionFlags leftOut{};
    // The sections of that run computed with a cos φ above 1, after its message: their drops
    // mean nothing, so no verdict is given on that total either.
    TSectionFlags cosPhiAboveOne{};

    // Sections are numbered 1 to 5 from the top row down.
    TLineSection& Section(int number) { return sections.at(number - 1); }
    const TLineSection& Section(int number) const { return sections.at(number - 1); }
};

// Stores r0 with its material, U and k from the tables; an index of -1 (no entry chosen)
// stores nothing for that list.
void Lookup(TLineSection& section, int materialIndex, int crossSectionIndex, int voltageIndex);

// The one drop formula of the program, in percent of U, carried in long double:
//   dmR0At20:  sqrt(k) * current * r0 * cosPhi * length / (U * 10)
//   the others: sqrt(k) * current * length * (r * cosPhi + x0 * sinPhi) / (U * 10), with r the
//               resistance in service and sinPhi = sqrt(1 - cosPhi²), 0 for a cosPhi above 1
//               (which «Вычислить» reports) or below -1.
// Throws EPlatformError on a floating-point fault (U of 0, a negative k).
long double DropOf(const TLineSection& section, const TDropMethod& method);

// DropOf stored in section.drop and returned. Throws EPlatformError on a floating-point
// fault (as DropOf, or a drop too large for a double); the stored drop is then unchanged.
double ComputeDrop(TLineSection& section, const TDropMethod& method = {});

// The line's total as every part of the program adds it: the sections' drops in order, in
// extended precision, so that five large drops add up without overflowing.
long double TotalOf(const std::array<double, kSectionCount>& drops);

} // namespace linotron
