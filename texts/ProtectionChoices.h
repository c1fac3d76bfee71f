#pragma once

// The protection's choices in words, for «Защита линии» and the report: the devices, the
// circuits, the protective conductors, the notes on figures the user should check; and the
// refusals of the dialogs' number fields.

#include "calc/NumberConventions.h"
#include "calc/Protection.h"
#include "calc/ProtectionReading.h"

#include <array>
#include <string>
#include <string_view>

namespace linotron {

// By TProtectiveDevice, TCircuitKind, TPeChoice, TTransformerConnection.
inline constexpr std::array<std::string_view, 4> kProtectiveDeviceNames = {
    "Автоматический выключатель, характеристика B", "Автоматический выключатель, характеристика C",
    "Автоматический выключатель, характеристика D", "Предохранитель gG"};
inline constexpr std::array<std::string_view, 3> kCircuitKindNames = {
    "конечная, с розетками", "конечная, только стационарное оборудование", "распределительная"};
inline constexpr std::array<std::string_view, 2> kPeChoiceNames = {
    "того же сечения и материала, что фазный", "по таблице 54.2"};
inline constexpr std::array<std::string_view, 2> kTransformerConnectionNames = {"Δ/Yн", "Y/Yн"};

// Beside a Zвнеш that a Y/Yн transformer's estimate gave, wherever it is shown.
inline constexpr std::string_view kEstimateNote = "оценка";
// Beside an Ia that stands on one maker's data only (a gG fuse within 0,4 s).
inline constexpr std::string_view kMakersFigureNote =
    "по данным изготовителя: уточните по кривой аппарата";
// Where no Ia can be filled in: a fuse rating without data.
inline constexpr std::string_view kNoTripDataNote = "нет данных: введите Ia по кривой аппарата";
// The dialog's word on the system and the device.
inline constexpr std::string_view kTnSystemNote =
    "Система TN. Аппарат защиты стоит в начале линии: один набор значений для всей линии.";
// What Zвнеш's empty field means.
inline constexpr std::string_view kUnknownImpedance = "неизвестно";
// How the transformer's dialog reckons Zт/3.
inline constexpr std::string_view kTransformerNote =
    "Δ/Yн — точно: Zт/3 = uк·U²/(100·Sт), U = 400 В (ГОСТ 28249-93, 2.1). Y/Yн — только оценка "
    "для 25, 40, 63, 100, 160, 250 и 400 кВ·А.";

// The time Table 41.1 requires, as the dialog shows it: "0,4 с", "5 с".
std::string DisconnectionTimeText(TDisconnectionTime time, char decimalSeparator);

// A field's value, or the sentence that refuses its text, naming the field: "Номинальный ток
// In «abc» не является числом.", "Номинальный ток In должен быть больше 0 и не больше 10000 А."
TValueReading ReadProtectionValue(TProtectionField field, std::string_view text,
                                  char decimalSeparator);

// A Y/Yн transformer of another rated power: the ratings with an estimate.
std::string NoStarStarEstimateText();

} // namespace linotron
