#pragma once

#include "calc/LineProtection.h"
#include "calc/Protection.h"
#include "texts/ProtectionChoices.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace linotron {

// The overload's verdict while Iz is not known.
inline const char* const kIzNotCheckedText =
    "Iz не проверялся: включите «Проверять допустимый ток…»";

// The device as the report names it: "Автоматический выключатель C16, Ia = 160 А (10·In)",
// "Предохранитель gG 25 А, Ia = 183 А (по данным изготовителя: уточните по кривой аппарата)";
// an Ia the user typed in place of the one filled in is given without a source.
std::string DeviceText(const TProtectionSettings& settings, char decimalSeparator);

// The first failure of the check in words, without "Защита: ": "в конце линии Iк1 = 120 А
// меньше Ia = 160 А — отключение за 0,4 с не обеспечено", "In 25 А больше Iz 21 А участка
// №2", …; empty when nothing failed. Every comparison is made on the exact values.
std::string ProtectionFailureText(const TLineProtection& protection, char decimalSeparator);

// The status bar's verdict: "Защита: " and the first failure; else, with sections left out,
// "Защита: участок №3 не проверен"; else "Защита: в норме" ("Защита: отключение в норме, Iz
// не проверялся: …" while the capacity is not checked). Empty with no section computed or
// left out.
std::string ProtectionVerdictText(const TLineProtection& protection, char decimalSeparator);

// The tooltip's line for the window's section: "Iк1 в конце участка = 302,77 А (Zs = 0,7217
// Ом)"; empty for a section outside the line.
std::string FaultLoopHint(const TLineProtection& protection, int section, char decimalSeparator);

// The report's lines: a heading, the device, the circuit and the time required, Zвнеш (or the
// conventional method), the PE sizes, Zs and Iк1 at the end with the verdict, the overload,
// the thermal check and the longest length of the last section. None with no section
// computed or left out.
std::vector<std::string> ProtectionReportLines(const TLineProtection& protection,
                                               char decimalSeparator);

// The proposal's sentence when even the largest cross-sections leave the protection unmet:
// "Даже при 625 мм² на всех участках защита не выполняется: …" and the failure.
std::string ProtectionUnmetText(const TLineProtection& atLargest, char decimalSeparator);

} // namespace linotron
