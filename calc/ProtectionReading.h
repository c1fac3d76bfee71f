#pragma once

// Which values «Защита линии» and its transformer's dialog take: the rule of each number
// field, read with the window's number rules. A line file's protection values obey the same.

#include "calc/NumberConventions.h"

#include <string_view>

namespace linotron {

// The number fields of the protection's dialogs.
enum TProtectionField {
    pfRatedCurrent,        // In, A
    pfTripCurrent,         // Ia, A
    pfExternalImpedance,   // Zвнеш, Ω; empty: unknown
    pfLetThrough,          // I²t, A²·s; empty: none
    pfTransformerPower,    // Sт, kV·A
    pfShortCircuitVoltage, // uк, %
};

// Beyond any low-voltage protective device (the largest air circuit-breakers are of 6300 A);
// it also keeps 20·In, a D breaker's Ia, a finite number.
inline constexpr double kMaxRatedCurrent = 10000;
// uк is a share of the rated voltage, in percent.
inline constexpr double kMaxShortCircuitVoltage = 100;

// Whether the field takes the value: In above 0 up to kMaxRatedCurrent; Ia, I²t and Sт above
// 0; Zвнеш from 0; uк above 0 up to kMaxShortCircuitVoltage.
bool ProtectionValueAccepted(TProtectionField field, double value);

// Whether an empty field means a value of its own: Zвнеш unknown, no I²t.
bool MayBeEmpty(TProtectionField field);

// Reads a field's text: a text that is no number is refused as vfNotANumber, a value the field
// does not take (or one beyond a double) as vfOutOfRange; a blank text of a field that may be
// empty gives no value and no fault.
TParsedValue ParseProtectionValue(TProtectionField field, std::string_view text,
                                  char decimalSeparator);

} // namespace linotron
