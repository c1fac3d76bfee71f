#pragma once

#include "calc/NumberConventions.h"
#include "calc/SectionModel.h"

#include <string>
#include <string_view>

namespace linotron {

// x0 as the window writes numbers: its decimal separator and the fewest digits that give the
// value back ("0,08", "0,075", "0", "1"); ExactNumberText, which x0's range keeps in fixed
// notation.
std::string ReactanceText(double x0, char decimalSeparator);

// The least x0 besides 0 that the menu takes, ohm/km: a cable's reactance is some hundredths
// of an ohm per kilometre, one below this is a slip of the exponent (1E-300), and would be
// written with hundreds of zeros.
inline constexpr double kMinReactance = 0.0001;

// Whether the menu and a line file take x0: 0, or from kMinReactance to kMaxReactance.
bool ReactanceAccepted(double x0);

// Reads a reactance typed into the menu's dialog with the number rules of the input fields: a
// text that is no number is refused as vfNotANumber, a value ReactanceAccepted refuses as
// vfOutOfRange. "-0" is 0.
TParsedValue ParseReactance(std::string_view text, char decimalSeparator);

} // namespace linotron
