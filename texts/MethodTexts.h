#pragma once

#include "calc/DropMethod.h"
#include "calc/NumberConventions.h"
#include "calc/SectionModel.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace linotron {

// The «Расчёт» menu's radio items, by TDropMethodKind.
inline constexpr std::array<std::string_view, 4> kDropMethodCaptions = {
    "r0 при 20 °C, без реактивного сопротивления",
    "Приложение G: 1,25·r0 и x0",
    "Жилы при 70 °C (ПВХ) и x0",
    "Жилы при 90 °C (сшитый полиэтилен) и x0",
};

// "Реактивное сопротивление x0 должно быть 0 или от 0,0001 до 1 Ом/км.", with the separator.
std::string ReactanceRangeText(char decimalSeparator);

// Reads a reactance typed into the menu's dialog with the number rules of the input fields: a
// text that is no number gets NotANumberText, a value ReactanceAccepted refuses
// ReactanceRangeText. "-0" is 0.
TValueReading ReadReactance(std::string_view text, char decimalSeparator);

// The report's lines that name the method, after the total and before the norm's: the
// resistance in service and x0 for the last three; for dmR0At20 its formula and that it lies
// below Annex G's, only when `named` (a norm is checked, whose limits come from Annex G),
// else none, as the program's report always was.
std::vector<std::string> MethodReportLines(const TDropMethod& method, char decimalSeparator,
                                           bool named = false);

// The status bar's field that always shows the method in force: "Расчёт: r0 при 20 °C, без
// реактивного сопротивления", "Расчёт: Приложение G: 1,25·r0 и x0, x0 = 0,08 Ом/км".
std::string MethodFieldText(const TDropMethod& method, char decimalSeparator);
// Its tooltip: how the method computes; for dmR0At20 also that it lies below Annex G's
// formula and where to choose that one.
std::string MethodFieldTip(const TDropMethod& method, char decimalSeparator);

} // namespace linotron
