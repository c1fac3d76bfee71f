#pragma once

#include "calc/NumberConventions.h"

#include <string_view>

namespace linotron {

// A value of a menu's dialog as the core read it, its refusal worded for the dialog: a text
// that is no number gets NotANumberText naming the field, a value out of range `rangeText`.
TValueReading WordedReading(const TParsedValue& parsed, std::string_view field,
                            std::string_view text, std::string_view rangeText);

} // namespace linotron
