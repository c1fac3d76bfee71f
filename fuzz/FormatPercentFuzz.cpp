// FormatPercent over every 64-bit pattern read as a double, under both separators: NaN and
// the infinities throw EPlatformError; every other value gives exactly the documented form
// (at most four integer digits, the separator, two decimals; or from 9999.5 on a mantissa of
// at most four significant digits without trailing zeros, "E" and the exponent), rounded
// once, half away from zero, at the digit the form keeps. FormatLength over the same values:
// at most two decimals without a trailing zero (or the mantissa and exponent from 10^13 on),
// read back never more than the value but for its fifteenth digit, and less only by what the
// form cuts.
#include "calc/NumberConventions.h"
#include "calc/PlatformError.h"
#include "fuzz/FuzzCheck.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using linotron::fuzz::Check;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits of text from i on, as an integer (at most 18 of them), advancing i.
long long TakeDigits(const std::string& text, std::size_t& i, int& count) {
    long long value = 0;
    count = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++count)
        value = value * 10 + (text[i] - '0');
    return value;
}

// A scaled value x lies in the rounding interval of the integer k: half away from zero.
bool RoundsTo(long double x, long long k) {
    return x >= static_cast<long double>(k) - 0.5L && x < static_cast<long double>(k) + 0.5L;
}

void CheckFixed(const std::string& text, std::size_t i, double magnitude, bool signShown,
                bool valueNegative, char separator, const std::string& shown) {
    int integerCount = 0;
    const long long integer = TakeDigits(text, i, integerCount);
    Check(integerCount >= 1 && integerCount <= 4, "integer digits: " + shown);
    Check(integerCount == 1 || text[i - static_cast<std::size_t>(integerCount)] != '0',
          "leading zero: " + shown);
    Check(i < text.size() && text[i] == separator, "separator: " + shown);
    ++i;
    int decimalCount = 0;
    const long long decimals = TakeDigits(text, i, decimalCount);
    Check(decimalCount == 2 && i == text.size(), "two decimals and nothing after: " + shown);

    // Four significant digits keep one decimal from 100 on and none from 1000 on; the
    // digits past them are zeros. magnitude * 100 is exact in long double (53 + 7 bits).
    const long long hundredths = integer * 100 + decimals;
    const int kept = magnitude < 100 ? 2 : magnitude < 1000 ? 1 : 0;
    const long long unit = kept == 2 ? 1 : kept == 1 ? 10 : 100;
    Check(hundredths % unit == 0, "digits past the fourth significant one: " + shown);
    const long double scaled = static_cast<long double>(magnitude) * (100 / unit); // exact
    Check(RoundsTo(scaled, hundredths / unit), "rounding: " + shown);
    // A negative value that rounds to zero loses its sign.
    Check(signShown == (valueNegative && hundredths != 0), "sign: " + shown);
}

void CheckScientific(const std::string& text, std::size_t i, double magnitude, char separator,
                     const std::string& shown) {
    Check(i < text.size() && text[i] >= '1' && text[i] <= '9', "mantissa's first digit: " + shown);
    long long mantissa = text[i++] - '0';
    if (i < text.size() && text[i] == separator) {
        ++i;
        int fractionCount = 0;
        const std::size_t first = i;
        const long long fraction = TakeDigits(text, i, fractionCount);
        const long long fill = fractionCount == 1 ? 100 : fractionCount == 2 ? 10 : 1;
        mantissa = mantissa * 1000 + fraction * fill;
        Check(fractionCount >= 1 && fractionCount <= 3, "mantissa digits: " + shown);
        Check(text[first + static_cast<std::size_t>(fractionCount) - 1] != '0',
              "trailing zero of the mantissa: " + shown);
    } else {
        mantissa *= 1000;
    }
    Check(i < text.size() && text[i] == 'E', "the E: " + shown);
    ++i;
    int exponentCount = 0;
    const std::size_t first = i;
    const long long exponent = TakeDigits(text, i, exponentCount);
    Check(exponentCount >= 1 && i == text.size(), "exponent digits and nothing after: " + shown);
    Check(exponentCount == 1 || text[first] != '0', "leading zero of the exponent: " + shown);
    Check(exponent >= 4 && exponent <= 308, "exponent range: " + shown);
    // magnitude / 10^(exponent - 3) rounds to the four-digit mantissa. Below 10^18 the bounds
    // (mantissa -+ 0.5) * 10^(exponent - 3) are integers that long double holds exactly, so
    // the test is exact; above, it allows for the error of the division (relative 1e-15).
    if (magnitude < 1e18) {
        long long unit = 1;
        for (long long e = 3; e < exponent; ++e)
            unit *= 10;
        const auto low = static_cast<long double>(mantissa * unit - unit / 2);
        const auto high = static_cast<long double>(mantissa * unit + unit / 2);
        Check(magnitude >= low && magnitude < high, "rounding of the mantissa: " + shown);
    } else {
        const long double scaled = magnitude / std::pow(10.0L, exponent - 3);
        const long double slack = scaled * 1e-15L;
        Check(scaled >= mantissa - 0.5L - slack && scaled < mantissa + 0.5L + slack,
              "rounding of the mantissa: " + shown);
    }
}

void CheckOne(double value, char separator) {
    std::string text;
    try {
        text = linotron::FormatPercent(value, separator);
    } catch (const linotron::EPlatformError& e) {
        Check(!std::isfinite(value), "a finite value threw: " + std::string(e.what()));
        const std::string expected =
            std::isnan(value) ? linotron::kInvalidOpMessage : linotron::kOverflowMessage;
        Check(e.what() == expected, "message for NaN or infinity: " + std::string(e.what()));
        return;
    }
    char bits[40];
    std::snprintf(bits, sizeof bits, "%a", value);
    const std::string shown = "'" + text + "' for " + bits + " with '" + separator + "'";
    Check(std::isfinite(value), "NaN or infinity became text: " + shown);
    Check(!linotron::fuzz::ShowsInfOrNan(text), "inf or nan in the text: " + shown);

    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    i += negative ? 1 : 0;
    const double magnitude = std::fabs(value);
    // 9999.5 is the first value whose fixed form would need a fifth integer digit.
    if (magnitude >= 9999.5) {
        Check(negative == std::signbit(value), "sign: " + shown);
        CheckScientific(text, i, magnitude, separator, shown);
    } else {
        CheckFixed(text, i, magnitude, negative, std::signbit(value), separator, shown);
    }
}

void CheckLength(double value, char separator) {
    std::string text;
    try {
        text = linotron::FormatLength(value, separator);
    } catch (const linotron::EPlatformError&) {
        Check(!std::isfinite(value), "a finite length threw");
        return;
    }
    char bits[40];
    std::snprintf(bits, sizeof bits, "%a", value);
    const std::string shown = "length '" + text + "' for " + bits + " with '" + separator + "'";
    Check(std::isfinite(value), "NaN or infinity became a length: " + shown);
    Check(!linotron::fuzz::ShowsInfOrNan(text) && text.size() <= 17, "the text: " + shown);
    Check((text[0] == '-') == (std::signbit(value) && text != "0"), "sign: " + shown);
    const std::size_t mark = text.find('E');
    const std::size_t point = text.find(separator);
    if (mark == std::string::npos && point != std::string::npos) {
        const std::size_t decimals = text.size() - point - 1;
        Check(decimals >= 1 && decimals <= 2 && text.back() != '0', "decimals: " + shown);
    }
    const long double magnitude = std::fabs(static_cast<long double>(value));
    const long double read = std::fabs(linotron::ParseNumber(text, separator));
    Check(read <= magnitude * (1 + 1e-14L), "rounded up: " + shown);
    const long double cut = mark == std::string::npos ? 0.01L : magnitude * 1e-3L;
    Check(read > magnitude - cut - magnitude * 1e-14L, "cut too much: " + shown);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    CheckOne(value, ',');
    CheckOne(value, '.');
    CheckLength(value, ',');
    CheckLength(value, '.');
    return 0;
}
