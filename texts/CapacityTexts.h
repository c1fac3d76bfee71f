#pragma once

#include "calc/Ampacity.h"
#include "calc/SectionModel.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace linotron {

// The methods of installation in words, by TInstallMethod.
struct TInstallMethodEntry {
    std::string_view name; // after "метод" in sentences: "C", "F треугольником"
    std::string_view text; // in the list: "C — кабель открыто на стене"
};
extern const std::array<TInstallMethodEntry, 12> kInstallMethodEntries;

// The insulations and the arrangements in words, by TInsulation and TGrouping.
inline constexpr std::array<std::string_view, 2> kInsulationEntries = {"ПВХ (70 °C)",
                                                                       "сшитый полиэтилен (90 °C)"};
inline constexpr std::array<std::string_view, 6> kGroupingEntries = {
    "в пучке",
    "в один слой на стене",
    "в один слой под потолком",
    "в один слой на перфорированном лотке",
    "в один слой на лестничном лотке или скобах",
    "вплотную"};

// What the dialog says where a section's method is F (TwoTouching).
inline const char* const kTwoTouchingNote =
    "На однофазной линии (220 и 230 В) метод F считается как «F, два проводника вплотную»: "
    "треугольником или в ряд, два кабеля лежат одинаково.";

// The sentence that says what is wrong with a section's conditions ("Участок №2: …").
std::string InstallationProblemText(int section, const TInstallationProblem& problem,
                                    char decimalSeparator);

// The conditions, or the sentence that says what is wrong ("Участок №2: …").
struct TInstallationReading {
    std::optional<TInstallation> installation;
    std::string message;
};

// Reads a row with the window's number rules (ParseInstallation), a refusal worded.
TInstallationReading ReadInstallation(int section, const TInstallationTexts& texts,
                                      char decimalSeparator);

// "нет данных для алюминия 1,5 мм², метод C" for a capacity that is not tabulated.
std::string NoDataText(const TCapacity& capacity, char decimalSeparator);
// For a size without a row of its own: "по строке 300 мм²: в таблице нет больших сечений", or
// where a larger row follows, "по строке 500 мм²: в таблице нет строки 625 мм²".
std::string BeyondTableText(const TCapacity& capacity, char decimalSeparator);
// The tooltip's line: "Iz = 76 А", "Iz ≥ 576 А (по строке 300 мм²: в таблице нет больших
// сечений)" beyond the table's last row, or "Iz: нет данных для …".
std::string IzText(const TCapacity& capacity, char decimalSeparator);
// How a tabulated Iz is made, each factor named: "Iz = 290 А × 0,96 (температура) × 0,75
// (группа) × 1,28 (грунт)", the soil's in the ground only.
std::string IzFormulaText(const TCapacity& capacity, char decimalSeparator);

// The status bar's verdict: for the first section that fails "Ток: участок №2 — 100 А больше
// допустимых 76 А" (the current as typed; beyond the table's last row followed by " (по строке
// 300 мм²: в таблице нет больших сечений)") or "Ток: участок №2 — нет данных для …"; else,
// when the run left sections out, "Ток: участок №3 не проверен" ("участки №2, №3 не
// проверены"); else "Ток: в норме". Empty without any section checked or left out.
std::string CapacityVerdictText(std::span<const TCapacityCheck> checks,
                                const TSectionFlags& leftOut, char decimalSeparator);

// The report's lines: a heading and, for each checked section, its Iz, the current as typed
// and «в норме» or «превышен», the conditions, and how Iz is made with its factors named;
// then the sections left out, not checked. None without a section checked or left out.
std::vector<std::string> CapacityReportLines(std::span<const TCapacityCheck> checks,
                                             const TSectionFlags& leftOut, char decimalSeparator);

// The proposal's sentence when no cross-section carries a section's current: the tables end
// below it, "Ток участка №2 (700 А) больше, чем дают таблицы: Iz ≥ 464 А (по строке 300 мм²:
// в таблице нет больших сечений)", or they have no figure for it, "Ток участка №2 (700 А) не
// проверить: нет данных для …".
std::string NoCarryingSizeText(int section, const TInstallation& installation, int material,
                               int loaded, std::string_view currentText, char decimalSeparator);
// The same from the capacity of the largest cross-section (TSizingSection::largestCapacity).
std::string NoCarryingSizeText(int section, const TCapacity& largest, std::string_view currentText,
                               char decimalSeparator);

} // namespace linotron
