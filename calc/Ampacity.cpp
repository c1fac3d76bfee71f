#include "calc/Ampacity.h"

#include "calc/AmpacityTables.h"
#include "calc/NumberConventions.h"
#include "calc/PlatformError.h"

#include <algorithm>
#include <cmath>

namespace linotron {

namespace {

// The count of sizes is also used by BoundByCapacity as an index that no size has.
constexpr int kSizes = static_cast<int>(kCrossSectionEntries.size());

// The tables' figures carry two decimals at most (factors) or one (currents): held as
// integers, Iz is exact before its one rounding down.
std::int64_t Hundredths(double factor) {
    // Rounds instead of cutting off, because a decimal factor is seldom exact in binary: 0.29 *
    // 100 comes out a little under 29, and a plain cast would make it 28.
    return std::llround(factor * 100);
}

// A read value is compared with a row of a table written in decimals: one a little above the
// row by the rounding of the reading still takes the row.
bool NotAbove(double value, double row) {
    // The allowance is absolute, 1e-9 in the unit of the row, far below the last decimal a table
    // carries.
    return value <= row + 1e-9;
}

// The factor of the first row at or above the value: between two rows, the one on the safe
// side. 0 when no row covers the value.
template <typename Row, typename Key, typename Factor>
double FirstRowAtOrAbove(std::span<const Row> rows, double value, Key key, Factor factor) {
    // A value under the first row gets no factor, since nothing is extrapolated downwards. The
    // empty test must come first, because front() may not be called on an empty span.
    if (rows.empty() || value < key(rows.front()) - 1e-9)
        return 0;
    // The rows must ascend by key, as the first match wins. With rows at 25 and 30, a value of 27
    // takes the row of 30, while 25 plus a rounding error still takes the row of 25.
    for (const Row& row : rows)
        if (NotAbove(value, key(row)))
            return factor(row);
    // The value is beyond the last row.
    return 0;
}

// Gives 0 outside the rows, and also where the matching row holds 0 for this insulation, so one
// insulation can end at a lower temperature than the other within the same table.
double TemperatureFactor(const TInstallation& installation) {
    const std::span<const TTemperatureFactor> rows =
        InGround(installation.method) ? kGroundTemperatureFactors : kAirTemperatureFactors;
    const bool pvc = installation.insulation == inPvc;
    return FirstRowAtOrAbove(
        rows, installation.temperature, [](const TTemperatureFactor& r) { return r.celsius; },
        [pvc](const TTemperatureFactor& r) { return pvc ? r.pvc : r.xlpe; });
}

// The range of the temperature table for the insulation, °C.
std::pair<int, int> TemperatureRange(const TInstallation& installation) {
    // The same choice of table as in TemperatureFactor. The two must agree, or the range named in
    // a message would not be the range that is enforced.
    const std::span<const TTemperatureFactor> rows =
        InGround(installation.method) ? kGroundTemperatureFactors : kAirTemperatureFactors;
    int last = rows.front().celsius;
    // The upper end is the last row with a factor for this insulation, not the last row of the
    // table. The lower end is taken from the first row without looking at its factor.
    for (const TTemperatureFactor& row : rows)
        if ((installation.insulation == inPvc ? row.pvc : row.xlpe) > 0)
            last = row.celsius;
    return {rows.front().celsius, last};
}

// In the ground the method alone picks the table and the grouping is not looked at. In the air the
// grouping picks it. A grouping without a table of its own gives an empty span, so callers must
// check the grouping against GroupingsOf first.
std::span<const TCircuitsFactor> GroupingRows(TGrouping grouping, TInstallMethod method) {
    if (method == imD1)
        return kDuctsTouchingFactors;
    if (method == imD2)
        return kDirectTouchingFactors;
    switch (grouping) {
    case grBunched:
        return kBunchedFactors;
    case grWall:
        return kWallFactors;
    case grCeiling:
        return kCeilingFactors;
    case grPerforatedTray:
        return kPerforatedTrayFactors;
    case grLadder:
        return kLadderFactors;
    default:
        return {};
    }
}

// Gives 0 for a count or an arrangement that the method does not allow, and 1 where no reduction
// applies. InstallationProblem later finds out which cause a 0 had.
double GroupingFactor(const TInstallation& installation) {
    const int circuits = installation.circuits;
    if (circuits < 1 || circuits > MaxCircuits(installation.method))
        return 0;
    const std::vector<TGrouping> groupings = GroupingsOf(installation.method);
    if (groupings.empty()) // G: one circuit alone
        return 1;
    // This test must stay ahead of the lookup: it keeps out the groupings for which GroupingRows
    // returns an empty span, on which rows.front() below would be undefined.
    if (std::find(groupings.begin(), groupings.end(), installation.grouping) == groupings.end())
        return 0;
    const std::span<const TCircuitsFactor> rows =
        GroupingRows(installation.grouping, installation.method);
    if (circuits < rows.front().circuits) // one circuit in the ground: the tables start at two
        return 1;
    // Items 2 to 5 of B.52.17 reduce no further beyond nine circuits.
    const bool flatBeyond = installation.grouping != grBunched && !InGround(installation.method);
    // With a last row of nine, twelve circuits in one layer on a wall are looked up as nine.
    // Bunched and buried circuits keep their real count, so a count past their last row would find
    // no factor.
    const double value = flatBeyond ? std::min(circuits, rows.back().circuits) : circuits;
    return FirstRowAtOrAbove(
        rows, value, [](const TCircuitsFactor& r) { return r.circuits; },
        [](const TCircuitsFactor& r) { return r.factor; });
}

// In the air the factor is 1, which leaves the product unchanged and makes the stored resistivity
// irrelevant. In the ground, 0 means a resistivity outside the table.
double SoilFactor(const TInstallation& installation) {
    if (!InGround(installation.method))
        return 1;
    const bool ducts = installation.method == imD1;
    return FirstRowAtOrAbove(
        std::span<const TSoilFactor>(kSoilFactors), installation.soilResistivity,
        [](const TSoilFactor& r) { return r.resistivity; },
        [ducts](const TSoilFactor& r) { return ducts ? r.ducts : r.direct; });
}

// The pointer leads into the constant table, so the caller does not own it. It is null when no
// column fits all four keys.
const TCapacityColumn* ColumnOf(TInstallMethod method, TInsulation insulation, int material,
                                int loaded) {
    // Only the local copy of the method changes. The capacity that CapacityOf returns keeps the
    // method the user chose, and the texts name that one.
    if (method == imFFlat && loaded == 2)
        method = imFTrefoil; // two single-core cables touching, one column for both
    for (const TCapacityColumn& column : kCapacityColumns)
        if (column.method == method && column.insulation == insulation &&
            column.material == material && column.loaded == loaded)
            return &column;
    return nullptr;
}

} // namespace

bool IsMethodF(TInstallMethod method) {
    return method == imFTrefoil || method == imFFlat;
}

// F with two loaded conductors is one column whatever the cables' layout: two cables side by
// side touching.
bool TwoTouching(TInstallMethod method, int loaded) {
    return IsMethodF(method) && loaded == 2;
}

bool InGround(TInstallMethod method) {
    return method == imD1 || method == imD2;
}

// The first grouping of a list is the one WithMethod falls back to, so the order matters. An empty
// list means that the method takes one circuit alone, which MaxCircuits and GroupingFactor both
// rely on.
std::vector<TGrouping> GroupingsOf(TInstallMethod method) {
    switch (method) {
    case imA1:
    case imA2:
    case imB1:
    case imB2:
        return {grBunched};
    case imC:
        return {grBunched, grWall, grCeiling};
    case imD1:
    case imD2:
        return {grTouching};
    case imE:
    case imFTrefoil:
    case imFFlat:
        return {grBunched, grPerforatedTray, grLadder};
    default:
        return {};
    }
}

int MaxCircuits(TInstallMethod method) {
    return GroupingsOf(method).empty() ? 1 : 20;
}

double DefaultTemperature(TInstallMethod method) {
    return InGround(method) ? 20 : 30;
}

// Carries the user's settings over to another method and replaces just those that no longer fit.
// The circuit count is kept, so four circuits taken over to a G method are then refused by
// InstallationProblem.
TInstallation WithMethod(TInstallation installation, TInstallMethod method) {
    // The old method is still needed for this comparison, so it is overwritten last. From C to E a
    // typed 35 °C stays; from C to D1 it becomes 20 °C, as it described the air and not the soil.
    if (InGround(method) != InGround(installation.method))
        installation.temperature = DefaultTemperature(method);
    const std::vector<TGrouping> groupings = GroupingsOf(method);
    // For a method without groupings the old one is left as it is, since GroupingFactor does not
    // look at it there.
    if (!groupings.empty() &&
        std::find(groupings.begin(), groupings.end(), installation.grouping) == groupings.end())
        installation.grouping = groupings.front();
    installation.method = method;
    return installation;
}

// A factor of 3 stands for three loaded conductors; any other value counts as two.
int LoadedConductors(std::int32_t phaseFactor) {
    return phaseFactor == 3 ? 3 : 2;
}

std::optional<TInstallationProblem> InstallationProblem(const TInstallation& installation) {
    TInstallationProblem problem;
    problem.installation = installation;
    if (TemperatureFactor(installation) == 0) {
        const auto [low, high] = TemperatureRange(installation);
        problem.fault = ifTemperature;
        problem.low = low;
        problem.high = high;
        return problem;
    }
    if (GroupingFactor(installation) == 0) {
        const std::vector<TGrouping> groupings = GroupingsOf(installation.method);
        if (groupings.empty())
            problem.fault = ifOneCircuitOnly;
        else if (std::find(groupings.begin(), groupings.end(), installation.grouping) ==
                 groupings.end())
            problem.fault = ifGrouping;
        else
            problem.fault = ifCircuits;
        problem.low = 1;
        problem.high = MaxCircuits(installation.method);
        return problem;
    }
    if (InGround(installation.method))
        return SoilProblem(installation.soilResistivity);
    return std::nullopt;
}

std::optional<TInstallationProblem> SoilProblem(double soilResistivity) {
    TInstallation inGround;
    inGround.method = imD2;
    inGround.soilResistivity = soilResistivity;
    if (SoilFactor(inGround) != 0)
        return std::nullopt;
    TInstallationProblem problem;
    problem.fault = ifSoil;
    problem.installation = inGround;
    problem.low = kSoilFactors.front().resistivity;
    problem.high = kSoilFactors.back().resistivity;
    return problem;
}

namespace {

// A number typed into the dialog, or none with the reason that it is none.
std::optional<long double> ReadNumber(std::string_view text, char separator,
                                      TInstallationField field, TParsedInstallation& parsed) {
    const std::optional<long double> value = ParseDialogNumber(text, separator);
    if (!value) {
        parsed.problem.fault = ifNotANumber;
        parsed.problem.field = field;
        parsed.problem.text = text;
    }
    return value;
}

} // namespace

TParsedInstallation ParseInstallation(const TInstallationTexts& texts, char decimalSeparator) {
    TParsedInstallation parsed;
    TInstallation installation;
    installation.method = texts.method;
    installation.insulation = texts.insulation;
    installation.grouping = texts.grouping;
    parsed.problem.installation = installation;

    const auto temperature = ReadNumber(texts.temperature, decimalSeparator, fdTemperature, parsed);
    if (!temperature)
        return parsed;
    const auto circuits = ReadNumber(texts.circuits, decimalSeparator, fdCircuits, parsed);
    if (!circuits)
        return parsed;
    // Out of the double's or the int's range, the value is out of the tables' too.
    installation.temperature = static_cast<double>(std::clamp(*temperature, -1e6L, 1e6L));
    const bool whole = *circuits == std::floor(*circuits);
    installation.circuits = whole ? static_cast<int>(std::clamp(*circuits, -1.0L, 1e6L)) : -1;
    if (InGround(texts.method)) {
        const auto soil =
            ReadNumber(texts.soilResistivity, decimalSeparator, fdSoilResistivity, parsed);
        if (!soil)
            return parsed;
        installation.soilResistivity = static_cast<double>(std::clamp(*soil, -1e6L, 1e6L));
    }
    if (const auto problem = InstallationProblem(installation)) {
        parsed.problem = *problem;
        return parsed;
    }
    parsed.installation = installation;
    return parsed;
}

TCapacity CapacityOf(const TInstallation& installation, int material, int crossSection,
                     int loaded) {
    TCapacity capacity;
    capacity.method = installation.method;
    capacity.material = material;
    capacity.crossSection = crossSection;
    capacity.loaded = loaded;
    const TCapacityColumn* column =
        ColumnOf(installation.method, installation.insulation, material, loaded);
    if (!column)
        return capacity; // ckNoColumn
    capacity.table = column->table;
    capacity.column = column->column;

    // The capacity grows with the size: a size between two rows, or beyond the last, counts
    // as carrying what the row below it does. Below the column's first value there is none.
    const double area = CrossSectionArea(crossSection);
    int row = -1;
    for (int r = 0; r < static_cast<int>(column->rows.size()); ++r)
        if (column->amperes.at(r) > 0 && column->rows[r] <= area)
            row = r;
    if (row < 0) {
        capacity.kind = ckBelowTable;
        return capacity;
    }
    capacity.beyondTable = column->rows[row] < area;
    capacity.lastRow = true;
    for (int r = row + 1; r < static_cast<int>(column->rows.size()); ++r)
        capacity.lastRow = capacity.lastRow && !(column->amperes.at(r) > 0);
    capacity.rowArea = column->rows[row];
    capacity.tabulated = column->amperes.at(row);

    capacity.temperatureFactor = TemperatureFactor(installation);
    capacity.groupingFactor = GroupingFactor(installation);
    capacity.soilFactor = SoilFactor(installation);
    if (capacity.temperatureFactor == 0 || capacity.groupingFactor == 0 ||
        capacity.soilFactor == 0) {
        capacity.kind = ckNoFactor;
        return capacity;
    }
    capacity.kind = ckTabulated;
    // tenths × hundredths³ / 100³, rounded down.
    capacity.izTenths =
        std::llround(capacity.tabulated * 10) * Hundredths(capacity.temperatureFactor) *
        Hundredths(capacity.groupingFactor) * Hundredths(capacity.soilFactor) / 1'000'000;
    return capacity;
}

bool Carries(const TCapacity& capacity, double current) {
    // Iz as the double nearest to it, which is how a current typed with the same digits is
    // held: equal texts compare equal, and any current above Iz is above it.
    return capacity.kind == ckTabulated &&
           std::fabs(current) <= static_cast<double>(capacity.izTenths) / 10;
}

// Tries the sizes in the order of kCrossSectionEntries and returns the index of the first that
// carries the current, or -1 if none does. Sizes without data are passed over, because Carries
// refuses them.
int ThinnestCarrying(const TInstallation& installation, int material, int loaded, double current) {
    for (int size = 0; size < kSizes; ++size)
        if (Carries(CapacityOf(installation, material, size, loaded), current))
            return size;
    return -1;
}

std::string ShortNumberText(double value, char decimalSeparator) {
    std::string text = FormatPercent(value, decimalSeparator);
    // A text with an exponent is left whole, since cutting zeros from its end would change the
    // number: 1E10 would become 1E1.
    if (text.find('E') != std::string::npos)
        return text;
    // The separator stops the cutting, so zeros of the whole part survive: 30,00 becomes "30," and
    // then 30, while 12,50 becomes 12,5.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == decimalSeparator)
        text.pop_back();
    return text;
}

// Builds the text from the integer tenths, without another rounding: 184 gives 18,4 and 180 gives
// 18.
std::string IzAmperesText(const TCapacity& capacity, char decimalSeparator) {
    std::string text = std::to_string(capacity.izTenths / 10);
    if (capacity.izTenths % 10 != 0)
        text += decimalSeparator + std::to_string(capacity.izTenths % 10);
    return text;
}

TCapacityCheck CheckSection(int section, const TInstallation& installation, int material,
                            int crossSection, const TLineSection& computed,
                            std::string_view currentText) {
    TCapacityCheck check;
    check.section = section;
    check.installation = installation;
    check.capacity = CapacityOf(installation, material, crossSection, LoadedConductors(computed.k));
    check.current = std::fabs(computed.current);
    check.currentText = currentText;
    check.carried = Carries(check.capacity, check.current);
    return check;
}

} // namespace linotron
