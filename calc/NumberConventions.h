#pragma once

#include "calc/PlatformError.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace linotron {

// Reads a number typed into an input field. The grammar: optional blanks, an optional sign,
// decimal digits, optionally the decimal separator and more digits (at least one digit or
// the separator must stand before the exponent), optionally "E"/"e" with an optional sign
// and at least one digit, optional blanks. Anything else throws EPlatformError with
// "'<text>' is not a valid floating point value", the text quoted as MessageQuote quotes it
// (a long one shortened, a NUL byte shown as "␀", so that what() holds all of it); so does a
// value beyond the range of long double. A value too small for long double reads as 0.
long double ParseNumber(std::string_view text, char decimalSeparator);

// Writes a drop (or any result) with exactly two decimals. The value is rounded once, half
// away from zero, at whichever of four significant digits and two decimals keeps fewer
// digits. Values whose rounded form has more than four integer digits are written as a
// mantissa of at most four significant digits with trailing zeros dropped, "E" and the
// decimal exponent without sign or leading zeros: 12345 -> "1.235E4", 10000 -> "1E4".
// A negative value that rounds to zero is written without its sign. NaN and infinities
// throw EPlatformError; they never reach a label.
std::string FormatPercent(double value, char decimalSeparator);

// Writes a length in metres with at most two decimals and no more digits than it has:
// 100 -> "100", 1234.5 -> "1234,5", 975.08 -> "975,08". The value is first read to the
// fifteen significant digits a double holds (so that 0,1 + 0,7 m computed in binary still
// reads 0,8), then cut after the second decimal, never rounded up: 0.129 -> "0,12". From
// 10^13 m on it is a mantissa of at most four significant digits, also cut, "E" and the
// exponent, as FormatPercent writes large values: 1.7976931348623157e308 -> "1,797E308". A
// negative value is written with its sign unless it cuts to 0. NaN and infinities throw
// EPlatformError.
std::string FormatLength(double value, char decimalSeparator);

// Writes a value held exactly as it is held: the fewest significant digits that read back,
// with ParseNumber's rules, as the same double ("0,08", "30,004", "0,501901", "100"), so that
// what a field shows is what it holds. Fixed notation from 10^-5 to below 10^15, beyond it a
// mantissa, "E" and the exponent, as ParseNumber reads them ("1E-300",
// "1,7976931348623157E308"). -0 is written "0". NaN and infinities throw EPlatformError.
std::string ExactNumberText(double value, char decimalSeparator);

// The sentence that refuses a text typed into a field of a dialog as no number, the field
// named first and the text quoted as MessageQuote quotes it: "Реактивное сопротивление x0
// «0.1» не является числом." (the main window's fields keep the platform's message).
std::string NotANumberText(std::string_view field, std::string_view text);

// Reads a number typed into a field of a dialog with ParseNumber's rules; a rejected text
// gives none.
std::optional<long double> ParseDialogNumber(std::string_view text, char decimalSeparator);

// Reads a number typed into a field of a dialog with ParseNumber's rules; a rejected text
// gives none, with NotANumberText in `message`.
std::optional<long double> ReadDialogNumber(std::string_view text, char decimalSeparator,
                                            std::string_view field, std::string& message);

// Why a value typed into a menu's dialog is refused: its text is no number, or the value lies
// outside what the menu takes.
enum TValueFault { vfNone, vfNotANumber, vfOutOfRange };

// A value typed into a menu's dialog as the core reads it: the value, or the reason it is
// refused, which the wording layer turns into the dialog's sentence.
struct TParsedValue {
    std::optional<double> value;
    TValueFault fault = vfNone;
};

// A value typed into a menu's dialog: the value, or the sentence that refuses the text.
struct TValueReading {
    std::optional<double> value;
    std::string message;
};

// A text of the program's own written with "." (a list's entry, a formula), with the
// regional decimal separator in its place: "1.5" -> "1,5".
std::string WithSeparator(std::string text, char decimalSeparator);

// From half an ulp above the largest double on, rounding to double gives infinity. Where
// long double is no wider than double, only infinity itself overflows.
inline constexpr long double kFirstDoubleOverflow =
    std::numeric_limits<long double>::digits > std::numeric_limits<double>::digits
        ? static_cast<long double>(std::numeric_limits<double>::max()) + 0x1p970L
        : std::numeric_limits<long double>::infinity();

// Converts a computed or parsed value to the double that a section stores, throwing
// EPlatformError("Floating point overflow") when it does not fit. Inline, so that the
// extended value stays in a register on its way to the double.
inline double StoreDouble(long double value) {
    if (std::isnan(value))
        throw EPlatformError(kInvalidOpMessage);
    if (std::fabs(value) >= kFirstDoubleOverflow)
        throw EPlatformError(kOverflowMessage);
    return static_cast<double>(value);
}

} // namespace linotron
