#include "texts/CapacityTexts.h"

#include "calc/NumberConventions.h"
#include "texts/Fill.h"
#include "texts/NormTexts.h"

namespace linotron {

const std::array<TInstallMethodEntry, 12> kInstallMethodEntries = {{
    {"A1", "A1 — провода в трубе в теплоизолированной стене"},
    {"A2", "A2 — многожильный кабель в трубе в теплоизолированной стене"},
    {"B1", "B1 — провода в трубе на стене"},
    {"B2", "B2 — многожильный кабель в трубе на стене"},
    {"C", "C — кабель открыто на стене"},
    {"D1", "D1 — кабель в трубе в земле"},
    {"D2", "D2 — кабель в земле без трубы"},
    {"E", "E — многожильный кабель на перфорированном лотке"},
    {"F треугольником", "F — одножильные кабели вплотную, треугольником"},
    {"F в ряд", "F — одножильные кабели вплотную, в ряд"},
    {"G по горизонтали", "G — одножильные кабели с зазором, в ряд по горизонтали"},
    {"G по вертикали", "G — одножильные кабели с зазором, в ряд по вертикали"},
}};

namespace {

// F with two loaded conductors, as sentences and the report call its one column.
constexpr std::string_view kTwoTouchingText = "F, два проводника вплотную";

// The names of the fields of a row that hold numbers, by TInstallationField.
constexpr std::array<std::string_view, 3> kFieldNames = {"температура", "число цепей",
                                                         "удельное тепловое сопротивление грунта"};

// An entry's text with the regional separator: "1,5".
std::string EntryText(int crossSection, char separator) {
    return WithSeparator(std::string(kCrossSectionEntries.at(crossSection)), separator);
}

std::string MethodText(TInstallMethod method) {
    return std::string(kInstallMethodEntries.at(method).name);
}

// The method after "метод" in a sentence, as its column has it.
std::string MethodText(TInstallMethod method, int loaded) {
    return TwoTouching(method, loaded) ? std::string(kTwoTouchingText) : MethodText(method);
}

// The conditions of a section in the report: the method, the insulation, the temperature of
// the air or of the ground (then the soil's resistivity), the circuits and their arrangement
// where the method has any.
std::string ConditionsText(const TInstallation& installation, int loaded, char separator) {
    const std::string method =
        TwoTouching(installation.method, loaded)
            ? std::string(kTwoTouchingText)
            : std::string(kInstallMethodEntries.at(installation.method).text);
    const std::string_view insulation = kInsulationEntries.at(installation.insulation);
    const std::string temperature = ExactNumberText(installation.temperature, separator);
    const std::string circuits = std::to_string(installation.circuits);
    const std::string_view grouping = kGroupingEntries.at(installation.grouping);
    const bool grouped = !GroupingsOf(installation.method).empty();
    if (InGround(installation.method)) {
        const std::string soil = ExactNumberText(installation.soilResistivity, separator);
        return grouped ? Fill("{1}, {2}, грунт {3} °C, {4} К·м/Вт, цепей в группе {5} ({6})",
                              {method, insulation, temperature, soil, circuits, grouping})
                       : Fill("{1}, {2}, грунт {3} °C, {4} К·м/Вт, цепей в группе {5}",
                              {method, insulation, temperature, soil, circuits});
    }
    return grouped ? Fill("{1}, {2}, воздух {3} °C, цепей в группе {4} ({5})",
                          {method, insulation, temperature, circuits, grouping})
                   : Fill("{1}, {2}, воздух {3} °C, цепей в группе {4}",
                          {method, insulation, temperature, circuits});
}

} // namespace

std::string InstallationProblemText(int section, const TInstallationProblem& problem,
                                    char decimalSeparator) {
    const std::string number = std::to_string(section);
    const TInstallation& installation = problem.installation;
    switch (problem.fault) {
    case ifNotANumber:
        return NotANumberText(Fill("Участок №{1}: {2}", {number, kFieldNames.at(problem.field)}),
                              problem.text);
    case ifTemperature:
        return Fill(InGround(installation.method)
                        ? "Участок №{1}: температура грунта при изоляции «{2}» должна быть от {3} "
                          "до {4} °C."
                        : "Участок №{1}: температура воздуха при изоляции «{2}» должна быть от {3} "
                          "до {4} °C.",
                    {number, kInsulationEntries.at(installation.insulation),
                     std::to_string(static_cast<int>(problem.low)),
                     std::to_string(static_cast<int>(problem.high))});
    case ifOneCircuitOnly:
        return Fill("Участок №{1}: для метода {2} число цепей в группе может быть только 1: "
                    "таблица B.52.17 не даёт для него коэффициентов.",
                    {number, MethodText(installation.method)});
    case ifGrouping:
        return Fill(
            "Участок №{1}: расположение «{2}» не применяется с методом {3}.",
            {number, kGroupingEntries.at(installation.grouping), MethodText(installation.method)});
    case ifCircuits:
        return Fill("Участок №{1}: число цепей в группе должно быть целым, от 1 до {2}.",
                    {number, std::to_string(static_cast<int>(problem.high))});
    default:
        return Fill("Участок №{1}: удельное тепловое сопротивление грунта должно быть от {2} до "
                    "{3} К·м/Вт.",
                    {number, ShortNumberText(problem.low, decimalSeparator),
                     ShortNumberText(problem.high, decimalSeparator)});
    }
}

TInstallationReading ReadInstallation(int section, const TInstallationTexts& texts,
                                      char decimalSeparator) {
    const TParsedInstallation parsed = ParseInstallation(texts, decimalSeparator);
    TInstallationReading reading;
    reading.installation = parsed.installation;
    if (!parsed.installation)
        reading.message = InstallationProblemText(section, parsed.problem, decimalSeparator);
    return reading;
}

std::string NoDataText(const TCapacity& capacity, char decimalSeparator) {
    switch (capacity.kind) {
    case ckNoColumn:
        return Fill(
            "нет данных для метода {1} при {2} нагруженных проводниках",
            {MethodText(capacity.method, capacity.loaded), std::to_string(capacity.loaded)});
    case ckBelowTable:
        return Fill(capacity.material == kAluminium ? "нет данных для алюминия {1} мм², метод {2}"
                                                    : "нет данных для меди {1} мм², метод {2}",
                    {EntryText(capacity.crossSection, decimalSeparator),
                     MethodText(capacity.method, capacity.loaded)});
    case ckNoFactor:
        return "нет данных для этих условий прокладки";
    default:
        return {};
    }
}

std::string BeyondTableText(const TCapacity& capacity, char decimalSeparator) {
    const std::string row = ShortNumberText(capacity.rowArea, decimalSeparator);
    if (capacity.lastRow)
        return Fill("по строке {1} мм²: в таблице нет больших сечений", {row});
    return Fill("по строке {1} мм²: в таблице нет строки {2} мм²",
                {row, EntryText(capacity.crossSection, decimalSeparator)});
}

std::string IzText(const TCapacity& capacity, char decimalSeparator) {
    if (capacity.kind != ckTabulated)
        return Fill("Iz: {1}", {NoDataText(capacity, decimalSeparator)});
    if (capacity.beyondTable)
        return Fill("Iz ≥ {1} А ({2})", {IzAmperesText(capacity, decimalSeparator),
                                         BeyondTableText(capacity, decimalSeparator)});
    return Fill("Iz = {1} А", {IzAmperesText(capacity, decimalSeparator)});
}

std::string IzFormulaText(const TCapacity& capacity, char decimalSeparator) {
    const std::string tabulated = ShortNumberText(capacity.tabulated, decimalSeparator);
    const std::string temperature = FormatPercent(capacity.temperatureFactor, decimalSeparator);
    const std::string grouping = FormatPercent(capacity.groupingFactor, decimalSeparator);
    if (!InGround(capacity.method))
        return Fill("Iz = {1} А × {2} (температура) × {3} (группа)",
                    {tabulated, temperature, grouping});
    return Fill(
        "Iz = {1} А × {2} (температура) × {3} (группа) × {4} (грунт)",
        {tabulated, temperature, grouping, FormatPercent(capacity.soilFactor, decimalSeparator)});
}

std::string CapacityVerdictText(std::span<const TCapacityCheck> checks,
                                const TSectionFlags& leftOut, char decimalSeparator) {
    for (const TCapacityCheck& check : checks) {
        if (check.carried)
            continue;
        const std::string section = std::to_string(check.section);
        const TCapacity& capacity = check.capacity;
        if (capacity.kind != ckTabulated)
            return Fill("Ток: участок №{1} — {2}",
                        {section, NoDataText(capacity, decimalSeparator)});
        const std::string iz = IzAmperesText(capacity, decimalSeparator);
        if (capacity.beyondTable)
            return Fill(
                "Ток: участок №{1} — {2} А больше допустимых {3} А ({4})",
                {section, check.currentText, iz, BeyondTableText(capacity, decimalSeparator)});
        return Fill("Ток: участок №{1} — {2} А больше допустимых {3} А",
                    {section, check.currentText, iz});
    }
    // The sections a run left out were not checked: «в норме» would speak for them too.
    const std::string unchecked = SectionsPhrase(leftOut, " не проверен", " не проверены");
    if (!unchecked.empty())
        return Fill("Ток: {1}", {unchecked});
    return checks.empty() ? std::string() : "Ток: в норме";
}

std::vector<std::string> CapacityReportLines(std::span<const TCapacityCheck> checks,
                                             const TSectionFlags& leftOut, char decimalSeparator) {
    const std::string unchecked = SectionsPhrase(leftOut, " не вычислен", " не вычислены");
    std::vector<std::string> lines;
    if (checks.empty() && unchecked.empty())
        return lines;
    lines.emplace_back("          ДОПУСТИМЫЙ  ТОК  -  ГОСТ Р 50571.5.52-2011, приложение B :");
    for (const TCapacityCheck& check : checks) {
        const TCapacity& c = check.capacity;
        const std::string section = std::to_string(check.section);
        if (c.kind != ckTabulated)
            lines.push_back(Fill("          Участок №{1}:  {2} ,  ток {3} А .",
                                 {section, NoDataText(c, decimalSeparator), check.currentText}));
        else
            lines.push_back(Fill(check.carried
                                     ? "          Участок №{1}:  {2} ,  ток {3} А  -  в норме ."
                                     : "          Участок №{1}:  {2} ,  ток {3} А  -  превышен .",
                                 {section, IzText(c, decimalSeparator), check.currentText}));
        lines.push_back(Fill("                    {1} ;",
                             {ConditionsText(check.installation, c.loaded, decimalSeparator)}));
        if (c.kind != ckTabulated)
            continue;
        lines.push_back(Fill("                    {1}  (таблица {2}, графа {3}, {4} мм²) ,",
                             {IzFormulaText(c, decimalSeparator), c.table, std::to_string(c.column),
                              ShortNumberText(c.rowArea, decimalSeparator)}));
    }
    if (!unchecked.empty())
        lines.push_back(Fill("          Ток не проверен: {1} .", {unchecked}));
    return lines;
}

std::string NoCarryingSizeText(int section, const TInstallation& installation, int material,
                               int loaded, std::string_view currentText, char decimalSeparator) {
    const TCapacity largest = CapacityOf(installation, material,
                                         static_cast<int>(kCrossSectionEntries.size()) - 1, loaded);
    return NoCarryingSizeText(section, largest, currentText, decimalSeparator);
}

std::string NoCarryingSizeText(int section, const TCapacity& largest, std::string_view currentText,
                               char decimalSeparator) {
    const std::string number = std::to_string(section);
    if (largest.kind != ckTabulated)
        return Fill("Ток участка №{1} ({2} А) не проверить: {3}",
                    {number, currentText, NoDataText(largest, decimalSeparator)});
    return Fill("Ток участка №{1} ({2} А) больше, чем дают таблицы: {3}",
                {number, currentText, IzText(largest, decimalSeparator)});
}

} // namespace linotron
