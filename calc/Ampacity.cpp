#include "Ampacity.h"

#include "AmpacityTables.h"
#include "Norm.h"
#include "NumberConventions.h"
#include "PlatformError.h"

#include <algorithm>
#include <cmath>

namespace linotron {

const std::array<TInstallMethodEntry, 12> kInstallMethodEntries = {{
    {"A1", "A1", "A1 — провода в трубе в теплоизолированной стене"},
    {"A2", "A2", "A2 — многожильный кабель в трубе в теплоизолированной стене"},
    {"B1", "B1", "B1 — провода в трубе на стене"},
    {"B2", "B2", "B2 — многожильный кабель в трубе на стене"},
    {"C", "C", "C — кабель открыто на стене"},
    {"D1", "D1", "D1 — кабель в трубе в земле"},
    {"D2", "D2", "D2 — кабель в земле без трубы"},
    {"E", "E", "E — многожильный кабель на перфорированном лотке"},
    {"F-trefoil", "F треугольником", "F — одножильные кабели вплотную, треугольником"},
    {"F-flat", "F в ряд", "F — одножильные кабели вплотную, в ряд"},
    {"G-horizontal", "G по горизонтали", "G — одножильные кабели с зазором, в ряд по горизонтали"},
    {"G-vertical", "G по вертикали", "G — одножильные кабели с зазором, в ряд по вертикали"},
}};

namespace {

constexpr int kSizes = static_cast<int>(kCrossSectionEntries.size());

// The tables' figures carry two decimals at most (factors) or one (currents): held as
// integers, Iz is exact before its one rounding down.
std::int64_t Hundredths(double factor) {
    return std::llround(factor * 100);
}

// A read value is compared with a row of a table written in decimals: one a little above the
// row by the rounding of the reading still takes the row.
bool NotAbove(double value, double row) {
    return value <= row + 1e-9;
}

// The factor of the first row at or above the value: between two rows, the one on the safe
// side. 0 when no row covers the value.
template <typename Row, typename Key, typename Factor>
double FirstRowAtOrAbove(std::span<const Row> rows, double value, Key key, Factor factor) {
    if (rows.empty() || value < key(rows.front()) - 1e-9)
        return 0;
    for (const Row& row : rows)
        if (NotAbove(value, key(row)))
            return factor(row);
    return 0;
}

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
    const std::span<const TTemperatureFactor> rows =
        InGround(installation.method) ? kGroundTemperatureFactors : kAirTemperatureFactors;
    int last = rows.front().celsius;
    for (const TTemperatureFactor& row : rows)
        if ((installation.insulation == inPvc ? row.pvc : row.xlpe) > 0)
            last = row.celsius;
    return {rows.front().celsius, last};
}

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

double GroupingFactor(const TInstallation& installation) {
    const int circuits = installation.circuits;
    if (circuits < 1 || circuits > MaxCircuits(installation.method))
        return 0;
    const std::vector<TGrouping> groupings = GroupingsOf(installation.method);
    if (groupings.empty()) // G: one circuit alone
        return 1;
    if (std::find(groupings.begin(), groupings.end(), installation.grouping) == groupings.end())
        return 0;
    const std::span<const TCircuitsFactor> rows =
        GroupingRows(installation.grouping, installation.method);
    if (circuits < rows.front().circuits) // one circuit in the ground: the tables start at two
        return 1;
    // Items 2 to 5 of B.52.17 reduce no further beyond nine circuits.
    const bool flatBeyond = installation.grouping != grBunched && !InGround(installation.method);
    const double value = flatBeyond ? std::min(circuits, rows.back().circuits) : circuits;
    return FirstRowAtOrAbove(
        rows, value, [](const TCircuitsFactor& r) { return r.circuits; },
        [](const TCircuitsFactor& r) { return r.factor; });
}

double SoilFactor(const TInstallation& installation) {
    if (!InGround(installation.method))
        return 1;
    const bool ducts = installation.method == imD1;
    return FirstRowAtOrAbove(
        std::span<const TSoilFactor>(kSoilFactors), installation.soilResistivity,
        [](const TSoilFactor& r) { return r.resistivity; },
        [ducts](const TSoilFactor& r) { return ducts ? r.ducts : r.direct; });
}

const TCapacityColumn* ColumnOf(TInstallMethod method, TInsulation insulation, int material,
                                int loaded) {
    if (method == imFFlat && loaded == 2)
        method = imFTrefoil; // two single-core cables touching, one column for both
    for (const TCapacityColumn& column : kCapacityColumns)
        if (column.method == method && column.insulation == insulation &&
            column.material == material && column.loaded == loaded)
            return &column;
    return nullptr;
}

// An entry's text with the regional separator: "1,5".
std::string EntryText(int crossSection, char separator) {
    return WithSeparator(std::string(kCrossSectionEntries.at(crossSection)), separator);
}

std::string SectionPrefix(int section) {
    return "Участок №" + std::to_string(section) + ": ";
}

std::string MethodText(TInstallMethod method) {
    return std::string(kInstallMethodEntries.at(method).name);
}

// F with two loaded conductors is one column whatever the cables' layout: two cables side by
// side touching, which is what sentences and the report then call it.
constexpr std::string_view kTwoTouchingText = "F, два проводника вплотную";

bool TwoTouching(TInstallMethod method, int loaded) {
    return IsMethodF(method) && loaded == 2;
}

// The method after "метод" in a sentence, as its column has it.
std::string MethodText(TInstallMethod method, int loaded) {
    return TwoTouching(method, loaded) ? std::string(kTwoTouchingText) : MethodText(method);
}

std::string ConditionsText(const TInstallation& installation, int loaded, char separator) {
    const bool ground = InGround(installation.method);
    std::string text = (TwoTouching(installation.method, loaded)
                            ? std::string(kTwoTouchingText)
                            : std::string(kInstallMethodEntries.at(installation.method).text)) +
                       ", " + std::string(kInsulationEntries.at(installation.insulation)) +
                       (ground ? ", грунт " : ", воздух ") +
                       ExactNumberText(installation.temperature, separator) + " °C";
    if (ground)
        text += ", " + ExactNumberText(installation.soilResistivity, separator) + " К·м/Вт";
    text += ", цепей в группе " + std::to_string(installation.circuits);
    if (!GroupingsOf(installation.method).empty())
        text += " (" + std::string(kGroupingEntries.at(installation.grouping)) + ")";
    return text;
}

// A number typed into the dialog, or the sentence that it is none.
std::optional<long double> ReadNumber(std::string_view text, char separator, int section,
                                      const char* what, std::string& message) {
    return ReadDialogNumber(text, separator, SectionPrefix(section) + what, message);
}

} // namespace

bool IsMethodF(TInstallMethod method) {
    return method == imFTrefoil || method == imFFlat;
}

bool InGround(TInstallMethod method) {
    return method == imD1 || method == imD2;
}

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

TInstallation WithMethod(TInstallation installation, TInstallMethod method) {
    if (InGround(method) != InGround(installation.method))
        installation.temperature = DefaultTemperature(method);
    const std::vector<TGrouping> groupings = GroupingsOf(method);
    if (!groupings.empty() &&
        std::find(groupings.begin(), groupings.end(), installation.grouping) == groupings.end())
        installation.grouping = groupings.front();
    installation.method = method;
    return installation;
}

int LoadedConductors(std::int32_t phaseFactor) {
    return phaseFactor == 3 ? 3 : 2;
}

std::optional<std::string> InstallationProblem(int section, const TInstallation& installation,
                                               char decimalSeparator) {
    const std::string prefix = SectionPrefix(section);
    if (TemperatureFactor(installation) == 0) {
        const auto [low, high] = TemperatureRange(installation);
        return prefix +
               (InGround(installation.method) ? "температура грунта" : "температура воздуха") +
               " при изоляции «" + std::string(kInsulationEntries.at(installation.insulation)) +
               "» должна быть от " + std::to_string(low) + " до " + std::to_string(high) + " °C.";
    }
    if (GroupingFactor(installation) == 0) {
        const std::vector<TGrouping> groupings = GroupingsOf(installation.method);
        if (groupings.empty())
            return prefix + "для метода " + MethodText(installation.method) +
                   " число цепей в группе может быть только 1: таблица B.52.17 не даёт для "
                   "него коэффициентов.";
        if (std::find(groupings.begin(), groupings.end(), installation.grouping) == groupings.end())
            return prefix + "расположение «" +
                   std::string(kGroupingEntries.at(installation.grouping)) +
                   "» не применяется с методом " + MethodText(installation.method) + ".";
        return prefix + "число цепей в группе должно быть целым, от 1 до " +
               std::to_string(MaxCircuits(installation.method)) + ".";
    }
    if (InGround(installation.method))
        return SoilProblem(section, installation.soilResistivity, decimalSeparator);
    return std::nullopt;
}

std::optional<std::string> SoilProblem(int section, double soilResistivity, char decimalSeparator) {
    TInstallation inGround;
    inGround.method = imD2;
    inGround.soilResistivity = soilResistivity;
    if (SoilFactor(inGround) != 0)
        return std::nullopt;
    return SectionPrefix(section) + "удельное тепловое сопротивление грунта должно быть от " +
           ShortNumberText(kSoilFactors.front().resistivity, decimalSeparator) + " до " +
           ShortNumberText(kSoilFactors.back().resistivity, decimalSeparator) + " К·м/Вт.";
}

TInstallationReading ReadInstallation(int section, const TInstallationTexts& texts,
                                      char decimalSeparator) {
    TInstallationReading reading;
    TInstallation installation;
    installation.method = texts.method;
    installation.insulation = texts.insulation;
    installation.grouping = texts.grouping;

    const auto temperature =
        ReadNumber(texts.temperature, decimalSeparator, section, "температура", reading.message);
    if (!temperature)
        return reading;
    const auto circuits =
        ReadNumber(texts.circuits, decimalSeparator, section, "число цепей", reading.message);
    if (!circuits)
        return reading;
    // Out of the double's or the int's range, the value is out of the tables' too.
    installation.temperature = static_cast<double>(std::clamp(*temperature, -1e6L, 1e6L));
    const bool whole = *circuits == std::floor(*circuits);
    installation.circuits = whole ? static_cast<int>(std::clamp(*circuits, -1.0L, 1e6L)) : -1;
    if (InGround(texts.method)) {
        const auto soil = ReadNumber(texts.soilResistivity, decimalSeparator, section,
                                     "удельное тепловое сопротивление грунта", reading.message);
        if (!soil)
            return reading;
        installation.soilResistivity = static_cast<double>(std::clamp(*soil, -1e6L, 1e6L));
    }
    if (const auto problem = InstallationProblem(section, installation, decimalSeparator)) {
        reading.message = *problem;
        return reading;
    }
    reading.installation = installation;
    return reading;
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

int ThinnestCarrying(const TInstallation& installation, int material, int loaded, double current) {
    for (int size = 0; size < kSizes; ++size)
        if (Carries(CapacityOf(installation, material, size, loaded), current))
            return size;
    return -1;
}

std::string ShortNumberText(double value, char decimalSeparator) {
    std::string text = FormatPercent(value, decimalSeparator);
    if (text.find('E') != std::string::npos)
        return text;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == decimalSeparator)
        text.pop_back();
    return text;
}

std::string IzAmperesText(const TCapacity& capacity, char decimalSeparator) {
    std::string text = std::to_string(capacity.izTenths / 10);
    if (capacity.izTenths % 10 != 0)
        text += decimalSeparator + std::to_string(capacity.izTenths % 10);
    return text;
}

std::string NoDataText(const TCapacity& capacity, char decimalSeparator) {
    switch (capacity.kind) {
    case ckNoColumn:
        return "нет данных для метода " + MethodText(capacity.method, capacity.loaded) + " при " +
               std::to_string(capacity.loaded) + " нагруженных проводниках";
    case ckBelowTable:
        return std::string("нет данных для ") +
               (capacity.material == kAluminium ? "алюминия " : "меди ") +
               EntryText(capacity.crossSection, decimalSeparator) + " мм², метод " +
               MethodText(capacity.method, capacity.loaded);
    case ckNoFactor:
        return "нет данных для этих условий прокладки";
    default:
        return {};
    }
}

std::string BeyondTableText(const TCapacity& capacity, char decimalSeparator) {
    const std::string row = ShortNumberText(capacity.rowArea, decimalSeparator);
    if (capacity.lastRow)
        return "по строке " + row + " мм²: в таблице нет больших сечений";
    return "по строке " + row + " мм²: в таблице нет строки " +
           EntryText(capacity.crossSection, decimalSeparator) + " мм²";
}

std::string IzText(const TCapacity& capacity, char decimalSeparator) {
    if (capacity.kind != ckTabulated)
        return "Iz: " + NoDataText(capacity, decimalSeparator);
    if (capacity.beyondTable)
        return "Iz ≥ " + IzAmperesText(capacity, decimalSeparator) + " А (" +
               BeyondTableText(capacity, decimalSeparator) + ")";
    return "Iz = " + IzAmperesText(capacity, decimalSeparator) + " А";
}

std::string IzFormulaText(const TCapacity& capacity, char decimalSeparator) {
    std::string formula = "Iz = " + ShortNumberText(capacity.tabulated, decimalSeparator) + " А";
    formula +=
        " × " + FormatPercent(capacity.temperatureFactor, decimalSeparator) + " (температура)";
    formula += " × " + FormatPercent(capacity.groupingFactor, decimalSeparator) + " (группа)";
    if (InGround(capacity.method))
        formula += " × " + FormatPercent(capacity.soilFactor, decimalSeparator) + " (грунт)";
    return formula;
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

std::string CapacityVerdictText(std::span<const TCapacityCheck> checks,
                                const TSectionFlags& leftOut, char decimalSeparator) {
    for (const TCapacityCheck& check : checks) {
        if (check.carried)
            continue;
        const std::string text = "Ток: участок №" + std::to_string(check.section) + " — ";
        if (check.capacity.kind != ckTabulated)
            return text + NoDataText(check.capacity, decimalSeparator);
        std::string verdict = text + check.currentText + " А больше допустимых " +
                              IzAmperesText(check.capacity, decimalSeparator) + " А";
        if (check.capacity.beyondTable)
            verdict += " (" + BeyondTableText(check.capacity, decimalSeparator) + ")";
        return verdict;
    }
    // The sections a run left out were not checked: «в норме» would speak for them too.
    const std::string unchecked = SectionsPhrase(leftOut, " не проверен", " не проверены");
    if (!unchecked.empty())
        return "Ток: " + unchecked;
    return checks.empty() ? std::string() : "Ток: в норме";
}

std::vector<std::string> CapacityReportLines(std::span<const TCapacityCheck> checks,
                                             const TSectionFlags& leftOut, char decimalSeparator) {
    const std::string indent(10, ' ');
    const std::string deeper(20, ' ');
    const std::string unchecked = SectionsPhrase(leftOut, " не вычислен", " не вычислены");
    std::vector<std::string> lines;
    if (checks.empty() && unchecked.empty())
        return lines;
    lines.push_back(indent + "ДОПУСТИМЫЙ  ТОК  -  ГОСТ Р 50571.5.52-2011, приложение B :");
    for (const TCapacityCheck& check : checks) {
        const TCapacity& c = check.capacity;
        std::string head = indent + "Участок №" + std::to_string(check.section) + ":  ";
        if (c.kind != ckTabulated) {
            head += NoDataText(c, decimalSeparator);
            head += " ,  ток ";
            head += check.currentText;
            head += " А .";
        } else {
            head += IzText(c, decimalSeparator);
            head += " ,  ток ";
            head += check.currentText;
            head += check.carried ? " А  -  в норме ." : " А  -  превышен .";
        }
        lines.push_back(head);
        lines.push_back(deeper + ConditionsText(check.installation, c.loaded, decimalSeparator) +
                        " ;");
        if (c.kind != ckTabulated)
            continue;
        std::string formula = deeper + IzFormulaText(c, decimalSeparator);
        formula += "  (таблица " + std::string(c.table);
        formula += ", графа " + std::to_string(c.column);
        formula += ", " + ShortNumberText(c.rowArea, decimalSeparator) + " мм²) ,";
        lines.push_back(formula);
    }
    if (!unchecked.empty())
        lines.push_back(indent + "Ток не проверен: " + unchecked + " .");
    return lines;
}

std::string NoCarryingSizeText(int section, const TInstallation& installation, int material,
                               int loaded, std::string_view currentText, char decimalSeparator) {
    const TCapacity largest = CapacityOf(installation, material,
                                         static_cast<int>(kCrossSectionEntries.size()) - 1, loaded);
    const std::string current =
        "Ток участка №" + std::to_string(section) + " (" + std::string(currentText) + " А)";
    if (largest.kind != ckTabulated)
        return current + " не проверить: " + NoDataText(largest, decimalSeparator);
    return current + " больше, чем дают таблицы: " + IzText(largest, decimalSeparator);
}

} // namespace linotron
