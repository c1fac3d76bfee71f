#include "calc/ProtectionReading.h"

#include <algorithm>
#include <cmath>

namespace linotron {

bool ProtectionValueAccepted(TProtectionField field, double value) {
    if (!std::isfinite(value))
        return false;
    switch (field) {
    case pfRatedCurrent:
        return value > 0 && value <= kMaxRatedCurrent;
    case pfExternalImpedance:
        return value >= 0;
    case pfShortCircuitVoltage:
        return value > 0 && value <= kMaxShortCircuitVoltage;
    default:
        return value > 0;
    }
}

bool MayBeEmpty(TProtectionField field) {
    return field == pfExternalImpedance || field == pfLetThrough;
}

TParsedValue ParseProtectionValue(TProtectionField field, std::string_view text,
                                  char decimalSeparator) {
    if (MayBeEmpty(field) && std::ranges::all_of(text, [](char c) { return c == ' '; }))
        return {std::nullopt, vfNone};
    const std::optional<long double> value = ParseDialogNumber(text, decimalSeparator);
    if (!value)
        return {std::nullopt, vfNotANumber};
    // Judged as the double it is held as; one beyond a double's range is out of every field's,
    // and one too small for a double is not the 0 it would be held as.
    if (std::fabs(*value) >= kFirstDoubleOverflow)
        return {std::nullopt, vfOutOfRange};
    const double held = static_cast<double>(*value);
    if (!ProtectionValueAccepted(field, held) || (held == 0 && *value != 0))
        return {std::nullopt, vfOutOfRange};
    return {held == 0 ? 0.0 : held, vfNone}; // "-0" is 0
}

} // namespace linotron
