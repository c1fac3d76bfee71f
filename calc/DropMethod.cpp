#include "calc/DropMethod.h"

#include "calc/NumberConventions.h"

#include <algorithm>

namespace linotron {

std::string ReactanceText(double x0, char decimalSeparator) {
    return ExactNumberText(x0, decimalSeparator);
}

bool ReactanceAccepted(double x0) {
    return x0 == 0 || (x0 >= kMinReactance && x0 <= kMaxReactance);
}

TParsedValue ParseReactance(std::string_view text, char decimalSeparator) {
    const std::optional<long double> value = ParseDialogNumber(text, decimalSeparator);
    if (!value)
        return {std::nullopt, vfNotANumber};
    // Judged as the double it is held as (a value far out of range stays out of it); one
    // too small for a double is not the 0 it would be held as.
    const double x0 = static_cast<double>(std::clamp(*value, -2.0L, 2.0L));
    if (!ReactanceAccepted(x0) || (x0 == 0 && *value != 0))
        return {std::nullopt, vfOutOfRange};
    return {x0 == 0 ? 0.0 : x0, vfNone}; // "-0" is 0
}

} // namespace linotron
