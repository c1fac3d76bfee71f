#pragma once

#include "calc/SectionModel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace linotron {

// The current-carrying capacity Iz of a section, ГОСТ Р 50571.5.52-2011 (IEC 60364-5-52),
// Annex B: the table's current for the method of installation, the insulation, the material,
// the number of loaded conductors and the cross-section, times the factors for the ambient
// temperature, the grouping of circuits and, in the ground, the soil's thermal resistivity.

// The methods of table B.52.1 as the capacity tables split them: F and G by how the
// single-core cables lie.
enum TInstallMethod {
    imA1,
    imA2,
    imB1,
    imB2,
    imC,
    imD1,
    imD2,
    imE,
    imFTrefoil,
    imFFlat,
    imGHorizontal,
    imGVertical
};

// Stable, for files: "A1", "F-trefoil"; by TInstallMethod.
inline constexpr std::array<std::string_view, 12> kInstallMethodCodes = {
    "A1", "A2",        "B1",     "B2",           "C",         "D1", "D2",
    "E",  "F-trefoil", "F-flat", "G-horizontal", "G-vertical"};

// D1 and D2 lie in the ground: their temperature is the ground's, the soil counts.
bool InGround(TInstallMethod method);

enum TInsulation { inPvc, inXlpe };
inline constexpr std::array<std::string_view, 2> kInsulationCodes = {"PVC", "XLPE"};

// How the circuits of a group lie: items 1 to 5 of table B.52.17 for the methods in air,
// touching (the first column of tables B.52.18 and B.52.19) in the ground.
enum TGrouping { grBunched, grWall, grCeiling, grPerforatedTray, grLadder, grTouching };
inline constexpr std::array<std::string_view, 6> kGroupingCodes = {
    "bunched", "wall", "ceiling", "perforated-tray", "ladder", "touching"};

// The arrangements the tables give for a method, its default first; none for G, whose
// spaced cables table B.52.17 does not cover (G takes one circuit only).
std::vector<TGrouping> GroupingsOf(TInstallMethod method);

// The most circuits of a group the factors cover for a method (1 for G, 20 otherwise).
int MaxCircuits(TInstallMethod method);

// The conditions of one section.
struct TInstallation {
    TInstallMethod method = imC;
    TInsulation insulation = inPvc;
    double temperature = 30; // °C: of the air, of the ground for D1 and D2
    int circuits = 1;        // in the group, this one included
    TGrouping grouping = grBunched;
    double soilResistivity = 2.5; // K·m/W, for D1 and D2

    bool operator==(const TInstallation&) const = default;
};

// The conditions of the five sections, section 1 first.
using TInstallations = std::array<TInstallation, kSectionCount>;

// 30 °C in air, 20 °C in the ground: the tables' reference temperatures.
double DefaultTemperature(TInstallMethod method);

// The conditions with another method: moving between air and ground takes the new
// reference temperature; an arrangement the new method lacks gives way to its default.
TInstallation WithMethod(TInstallation installation, TInstallMethod method);

// Two loaded conductors on a single-phase line (phase factor 4), three on a three-phase one.
int LoadedConductors(std::int32_t phaseFactor);

// The conditions as the dialog's row holds them, the numbers as typed.
struct TInstallationTexts {
    TInstallMethod method = imC;
    TInsulation insulation = inPvc;
    TGrouping grouping = grBunched;
    std::string_view temperature;
    std::string_view circuits;
    std::string_view soilResistivity; // read for D1 and D2 only
};

// Why conditions are refused: what the fault is, and the numbers the sentence gives.
enum TInstallationFault {
    ifNotANumber,     // a field's text is no number
    ifTemperature,    // outside the temperature table of the insulation, low…high °C
    ifOneCircuitOnly, // G: table B.52.17 gives no factors, one circuit only
    ifGrouping,       // the arrangement does not apply with the method
    ifCircuits,       // not a whole number of circuits from 1 to high
    ifSoil            // a soil's resistivity outside low…high K·m/W
};
// The fields of a row that hold numbers.
enum TInstallationField { fdTemperature, fdCircuits, fdSoilResistivity };

struct TInstallationProblem {
    TInstallationFault fault = ifNotANumber;
    TInstallation installation; // as read: its method, insulation and arrangement are named
    TInstallationField field = fdTemperature; // ifNotANumber: the field
    std::string text;                         // ifNotANumber: the field's text as typed
    double low = 0;                           // the range the value must lie in
    double high = 0;
};

// The conditions, or the reason they are refused.
struct TParsedInstallation {
    std::optional<TInstallation> installation;
    TInstallationProblem problem; // without the conditions
};

// Reads a row with the window's number rules; a value outside what the factor tables give
// (a temperature out of their range, more circuits than tabulated, a resistivity out of
// 0,5…3 K·m/W) or an arrangement the method lacks is refused with its reason.
TParsedInstallation ParseInstallation(const TInstallationTexts& texts, char decimalSeparator);

// The same rules for conditions already held (from a file): the reason, or none.
std::optional<TInstallationProblem> InstallationProblem(const TInstallation& installation);

// Where a section's method is F: two loaded conductors take one column of the table whatever
// the cables' layout (two cables side by side touching), which the dialog says.
bool IsMethodF(TInstallMethod method);
bool TwoTouching(TInstallMethod method, int loaded);
// The soil's rule alone, whatever the method: a resistivity outside 0,5…3 K·m/W is refused
// (ifSoil with the range).
std::optional<TInstallationProblem> SoilProblem(double soilResistivity);

// What the tables give for one section.
enum TCapacityKind {
    ckTabulated,
    ckNoColumn,   // the tables have no column for the method and loaded conductors
    ckBelowTable, // the column starts above the cross-section (aluminium 1,5 mm²)
    ckNoFactor    // the conditions lie outside the factor tables (InstallationProblem says how)
};

struct TCapacity {
    TCapacityKind kind = ckNoColumn;
    // What was asked.
    TInstallMethod method = imC;
    int material = 0;
    int crossSection = 0;
    int loaded = 3;
    // The column and row taken: the cross-section's own row, or the largest one not above it
    // (300 mm² for 400, 500 and 625 in A1 to E; 500 mm² for 625 in F and G, whose tables
    // give 630 mm²).
    std::string_view table; // "B.52.4"
    int column = 0;
    double rowArea = 0;   // mm²
    double tabulated = 0; // A
    double temperatureFactor = 1;
    double groupingFactor = 1;
    double soilFactor = 1;
    std::int64_t izTenths = 0; // Iz in tenths of an ampere, rounded down
    // The size has no row of its own and takes the figure of the row below it (the column's
    // last, or 500 mm² for 625 where the next row is 630): its own Iz is at least that.
    bool beyondTable = false;
    bool lastRow = false; // the row taken is the column's last

    double Iz() const { return static_cast<double>(izTenths) / 10; }
};

// Iz = I(table) × k(temperature) × k(grouping) [× k(soil) for D1 and D2]. The conditions must
// be valid (InstallationProblem gives none).
TCapacity CapacityOf(const TInstallation& installation, int material, int crossSection, int loaded);

// Whether the capacity carries the current: a tabulated Iz not below the current, compared
// exactly (119,05 A is more than 119 A).
bool Carries(const TCapacity& capacity, double current);

// The thinnest entry of kCrossSectionEntries whose capacity carries the current; -1 when
// none does. Every thicker entry carries it too.
int ThinnestCarrying(const TInstallation& installation, int material, int loaded, double current);

// A number as the window writes numbers, without trailing zeros: "100", "17,5", "66,12"; for
// temperatures, resistivities and the tables' figures (currents are quoted as typed).
std::string ShortNumberText(double value, char decimalSeparator);
// Iz exactly as held, at most one decimal, never rounded up: "76", "17,5".
std::string IzAmperesText(const TCapacity& capacity, char decimalSeparator);

// One computed section, checked.
struct TCapacityCheck {
    int section = 1;
    TInstallation installation;
    TCapacity capacity;
    double current = 0;
    std::string currentText; // as typed: compared exactly, it is quoted so
    bool carried = false;
};

TCapacityCheck CheckSection(int section, const TInstallation& installation, int material,
                            int crossSection, const TLineSection& computed,
                            std::string_view currentText);

} // namespace linotron
