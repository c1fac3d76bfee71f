#include "texts/ProtectionChoices.h"

#include "texts/Fill.h"
#include "texts/ValueReading.h"

namespace linotron {

namespace {

// The fields as the refusals name them, by TProtectionField.
constexpr std::array<std::string_view, 6> kFieldNames = {
    "Номинальный ток In", "Ток срабатывания Ia",        "Сопротивление петли Zвнеш",
    "I²t аппарата",       "Мощность трансформатора Sт", "Напряжение короткого замыкания uк"};

std::string RangeText(TProtectionField field, char separator) {
    switch (field) {
    case pfRatedCurrent:
        return Fill("Номинальный ток In должен быть больше 0 и не больше {1} А.",
                    {ExactNumberText(kMaxRatedCurrent, separator)});
    case pfTripCurrent:
        return "Ток срабатывания Ia должен быть больше 0 А.";
    case pfExternalImpedance:
        return "Сопротивление петли Zвнеш не может быть меньше 0 Ом; если оно неизвестно, "
               "оставьте поле пустым.";
    case pfLetThrough:
        return "I²t аппарата должно быть больше 0 А²·с; без него оставьте поле пустым.";
    case pfTransformerPower:
        return "Мощность трансформатора Sт должна быть больше 0 кВ·А.";
    default:
        return Fill("Напряжение короткого замыкания uк должно быть больше 0 и не больше {1} %.",
                    {ExactNumberText(kMaxShortCircuitVoltage, separator)});
    }
}

} // namespace

std::string DisconnectionTimeText(TDisconnectionTime time, char decimalSeparator) {
    return Fill("{1} с", {ExactNumberText(kDisconnectionSeconds.at(time), decimalSeparator)});
}

TValueReading ReadProtectionValue(TProtectionField field, std::string_view text,
                                  char decimalSeparator) {
    return WordedReading(ParseProtectionValue(field, text, decimalSeparator), kFieldNames.at(field),
                         text, RangeText(field, decimalSeparator));
}

std::string NoStarStarEstimateText() {
    return "Для схемы Y/Yн сопротивление оценивается только для трансформаторов 25, 40, 63, 100, "
           "160, 250 и 400 кВ·А.";
}

} // namespace linotron
