#pragma once

#include "calc/Norm.h"
#include "calc/NumberConventions.h"
#include "calc/SectionModel.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linotron {

// What each row of kNormRows is for, as the menu item and the report say it.
inline constexpr std::array<std::string_view, 4> kNormUses = {
    "освещение, питание от сети общего пользования",
    "прочие нагрузки, питание от сети общего пользования",
    "освещение, питание от собственной подстанции",
    "прочие нагрузки, питание от собственной подстанции",
};

inline constexpr std::string_view kNormSource = "ГОСТ Р 50571.5.52-2011, таблица G.52.1";

// The status bar's text: "Допустимое падение 5,00%", once a total is judged followed by
// ": в норме, запас 1,12%" or ": превышено на 0,88%", and after a run that left sections
// out by ": участок №1 не вычислен" (": участки №1, №3 не вычислены"), after one with a
// cos φ above 1 by ": участок №2 — cos φ больше 1" (both, separated by ", ", when both).
std::string VerdictText(const TVerdict& verdict, char decimalSeparator);

// The report's lines after its closing total: the limit in force, its source, the length
// allowance when it is on, the verdict (or the sections it could not judge). None with
// nkNone or before any total.
std::vector<std::string> NormReportLines(const TNorm& norm, long double lineLength,
                                         std::optional<double> total, const TSectionFlags& leftOut,
                                         const TSectionFlags& cosPhiAboveOne,
                                         char decimalSeparator);

// From an edit of the window after a run until the next «Вычислить», what the status bar and
// the report's added lines say in place of every verdict: they would judge a line the window
// no longer shows.
inline const char* const kStaleVerdictText = "Данные изменены после расчёта: нажмите «Вычислить»";
// The report's line in their place, in the report's style.
std::string StaleReportLine();

// "участок №2" or "участки №1, №3" followed by the singular or the plural predicate; empty
// when no section is flagged. For the verdicts that name sections.
std::string SectionsPhrase(const TSectionFlags& sections, std::string_view singular,
                           std::string_view plural);

// Reads a permitted drop of the user's own with the number rules of the input fields: a
// text that is no number gets NotANumberText, a value not above 0 or above 100
// kCustomPercentMessage.
TValueReading ReadCustomPercent(std::string_view text, char decimalSeparator);

inline const char* const kCustomPercentMessage =
    "Допустимое падение должно быть больше 0% и не больше 100%.";

} // namespace linotron
