#include "NumberConventions.h"

#include "PlatformError.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace linotron {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void RejectNumber(std::string_view text) {
    throw EPlatformError("'" + std::string(text) + "' is not a valid floating point value");
}

// The scanned parts of an accepted number.
struct TScannedNumber {
    bool negative = false;
    bool hasDigits = false;       // at least one mantissa digit
    std::string normalized;       // mantissa with '.' and exponent, without sign
    long long decimalMagnitude{}; // rough decimal exponent of the leading nonzero digit
    bool isZero = true;
    // The value as significand * 10^scale, exact while `exact` holds (19 digits at most).
    std::uint64_t significand = 0;
    int significantDigits = 0;
    long long scale = 0;
    bool exact = true;

    void AddDigit(char digit, bool inFraction) {
        normalized += digit;
        if (significand == 0 && digit == '0') {
            scale -= inFraction ? 1 : 0;
        } else if (significantDigits < 19) {
            significand = significand * 10 + static_cast<std::uint64_t>(digit - '0');
            ++significantDigits;
            scale -= inFraction ? 1 : 0;
        } else {
            exact = exact && digit == '0'; // a zero past 19 digits only scales
            scale += inFraction ? 0 : 1;
        }
    }
};

// Saturating so that an exponent of any length cannot overflow.
long long AppendExponentDigit(long long value, char digit) {
    constexpr long long kLimit = 1'000'000'000;
    return value >= kLimit ? kLimit : value * 10 + (digit - '0');
}

bool Scan(std::string_view text, char separator, TScannedNumber& out) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        out.negative = text[i++] == '-';

    long long leadingPosition = 0; // decimal position of the first nonzero digit
    bool seenNonZero = false;
    long long integerDigits = 0;
    bool seenSeparator = false;
    for (; i < n && IsDigit(text[i]); ++i) {
        out.AddDigit(text[i], false);
        ++integerDigits;
        if (!seenNonZero && text[i] != '0') {
            seenNonZero = true;
            leadingPosition = integerDigits;
        }
    }
    out.hasDigits = integerDigits > 0;
    if (i < n && text[i] == separator) {
        seenSeparator = true;
        out.normalized += '.';
        long long fractionDigits = 0;
        for (++i; i < n && IsDigit(text[i]); ++i) {
            out.AddDigit(text[i], true);
            ++fractionDigits;
            if (!seenNonZero && text[i] != '0') {
                seenNonZero = true;
                leadingPosition = -fractionDigits + 1;
            }
        }
        out.hasDigits = out.hasDigits || fractionDigits > 0;
    }
    if (!out.hasDigits && !seenSeparator)
        return false;

    long long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (i == n || !IsDigit(text[i]))
            return false;
        out.normalized += 'e';
        if (negativeExponent)
            out.normalized += '-';
        for (; i < n && IsDigit(text[i]); ++i) {
            out.normalized += text[i];
            exponent = AppendExponentDigit(exponent, text[i]);
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return false;

    out.isZero = !seenNonZero;
    out.decimalMagnitude = leadingPosition - 1 + exponent;
    out.scale += exponent;
    return true;
}

// Powers of ten that long double holds exactly (5^27 < 2^64).
constexpr long double kExactPowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                             1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                             1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                             1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
constexpr long long kLargestExactPower = std::size(kExactPowersOfTen) - 1;

// Where both the significand and the power of ten are exact in long double, one multiply or
// divide rounds correctly, as std::from_chars would; the usual numbers typed take this path.
bool TryExactValue(const TScannedNumber& scanned, long double& value) {
    static_assert(std::numeric_limits<long double>::digits >= 64 ||
                      std::numeric_limits<long double>::digits == 53,
                  "the exact path needs a significand of 64 bits, or of a double's 53");
    constexpr bool kWideSignificand = std::numeric_limits<long double>::digits >= 64;
    const bool significandFits = kWideSignificand || scanned.significand < (std::uint64_t{1} << 53);
    const long long limit = kWideSignificand ? kLargestExactPower : 22;
    if (!scanned.exact || !significandFits || scanned.scale > limit || scanned.scale < -limit)
        return false;
    const auto significand = static_cast<long double>(scanned.significand);
    value = scanned.scale >= 0 ? significand * kExactPowersOfTen[scanned.scale]
                               : significand / kExactPowersOfTen[-scanned.scale];
    return true;
}

constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100};

// magnitude * 10^decimals rounded to an integer, half away from zero, on the exact value of
// the double: magnitude = m * 2^e with a 53-bit integer m, so m * 100 fits in 64 bits.
std::uint64_t RoundScaled(double magnitude, int decimals) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    const std::uint64_t scaled = mantissa * kPowersOfTen[decimals];
    if (exponent >= 0)
        return scaled << exponent; // only reached for magnitudes far below 2^64
    const int shift = -exponent;
    if (shift >= 64)
        return 0; // below 2^-4
    const std::uint64_t quotient = scaled >> shift;
    const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
    return quotient + (remainder >= (std::uint64_t{1} << (shift - 1)) ? 1 : 0);
}

// Four significant digits, half away from zero, as d[,ddd]E<exponent> with trailing zeros
// of the mantissa dropped. magnitude is at least 10000, so the fifth significant digit
// lies in the integer part and the exact integer digits decide the rounding.
std::string FormatScientific(double magnitude, bool negative, char separator) {
    char digits[400];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, std::floor(magnitude),
                                         std::chars_format::fixed, 0);
    (void)ec; // a finite double's integer part always fits
    const int count = static_cast<int>(end - digits);
    int exponent = count - 1;
    int mantissa = (digits[0] - '0') * 1000 + (digits[1] - '0') * 100 + (digits[2] - '0') * 10 +
                   (digits[3] - '0');
    if (digits[4] >= '5')
        ++mantissa;
    if (mantissa == 10000) {
        mantissa = 1000;
        ++exponent;
    }
    std::string mantissaDigits = std::to_string(mantissa);
    while (mantissaDigits.size() > 1 && mantissaDigits.back() == '0')
        mantissaDigits.pop_back();

    std::string text = negative ? "-" : "";
    text += mantissaDigits[0];
    if (mantissaDigits.size() > 1) {
        text += separator;
        text.append(mantissaDigits, 1);
    }
    return text + "E" + std::to_string(exponent);
}

} // namespace

long double ParseNumber(std::string_view text, char decimalSeparator) {
    TScannedNumber scanned;
    if (!Scan(text, decimalSeparator, scanned))
        RejectNumber(text);
    if (!scanned.hasDigits || scanned.isZero)
        return scanned.negative ? -0.0L : 0.0L;

    long double value = 0;
    if (TryExactValue(scanned, value))
        return scanned.negative ? -value : value;
    const char* first = scanned.normalized.data();
    const char* last = first + scanned.normalized.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (scanned.decimalMagnitude >= 0)
            RejectNumber(text); // beyond the largest long double
        value = 0;              // below the smallest: reads as zero
    } else if (ec != std::errc() || ptr != last) {
        RejectNumber(text);
    }
    return scanned.negative ? -value : value;
}

std::string FormatPercent(double value, char decimalSeparator) {
    if (std::isnan(value))
        throw EPlatformError(kInvalidOpMessage);
    if (std::isinf(value))
        throw EPlatformError(kOverflowMessage);

    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude >= 10000)
        return FormatScientific(magnitude, negative, decimalSeparator);

    // Four significant digits keep fewer decimals than two from 100 upwards.
    const int decimals = magnitude < 100 ? 2 : magnitude < 1000 ? 1 : 0;
    const std::uint64_t hundredths = RoundScaled(magnitude, decimals) * kPowersOfTen[2 - decimals];
    if (hundredths >= 1'000'000) // 9999.5 and above round to 10000
        return FormatScientific(10000, negative, decimalSeparator);

    std::string text = negative && hundredths != 0 ? "-" : "";
    text += std::to_string(hundredths / 100);
    text += decimalSeparator;
    text += static_cast<char>('0' + hundredths / 10 % 10);
    text += static_cast<char>('0' + hundredths % 10);
    return text;
}

double StoreDouble(long double value) {
    if (std::isnan(value))
        throw EPlatformError(kInvalidOpMessage);
    // From half an ulp above the largest double on, rounding to double gives infinity.
    static const long double kFirstOverflow = std::ldexp(2.0L - std::ldexp(1.0L, -53), 1023);
    if (std::fabs(value) >= kFirstOverflow)
        throw EPlatformError(kOverflowMessage);
    return static_cast<double>(value);
}

} // namespace linotron
