#include "NumberConventions.h"

#include "PlatformError.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace linotron {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The error box reads the message as a C string, which a NUL byte (pasted text may hold one)
// would cut short, losing the rest of the text and the message: a NUL is shown as "␀".
[[noreturn]] void RejectNumber(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\0')
            quoted += "\u2400";
        else
            quoted += c;
    }
    throw EPlatformError(quoted + "' is not a valid floating point value");
}

// An accepted number as significand * 10^scale, exact while `exact` holds (19 significant
// digits at most). Kept small and copied from nothing: the usual numbers typed need one
// pass over the text and no allocation.
struct TScannedNumber {
    bool negative = false;
    bool exact = true;
    int significantDigits = 0;
    std::uint64_t significand = 0;
    long long scale = 0;

    // Any nonzero digit leaves the significand nonzero for good.
    bool IsZero() const { return significand == 0; }
    // The decimal exponent of the leading nonzero digit.
    long long DecimalMagnitude() const { return significantDigits - 1 + scale; }
};

// An accepted text in the form std::from_chars reads: blanks and the sign dropped, '.' as
// the separator, "e" for the exponent mark, no "+" before the exponent.
std::string NormalizedNumber(std::string_view text, char separator) {
    std::string normalized;
    std::size_t i = text.find_first_not_of(' ');
    if (text[i] == '+' || text[i] == '-')
        ++i;
    for (; i < text.size() && text[i] != ' '; ++i) {
        const char c = text[i];
        if (c == separator)
            normalized += '.';
        else if (c == 'E' || c == 'e')
            normalized += 'e';
        else if (c != '+')
            normalized += c;
    }
    return normalized;
}

// Saturating so that an exponent of any length cannot overflow.
long long AppendExponentDigit(long long value, char digit) {
    constexpr long long kLimit = 1'000'000'000;
    return value >= kLimit ? kLimit : value * 10 + (digit - '0');
}

// Scans a run of digits from text[i], returning how many there were. Leading zeros only
// scale (in the fraction); digits past the 19th only scale (in the integer part) and make
// the value inexact unless they are zeros.
std::size_t ScanDigits(std::string_view text, std::size_t& i, bool inFraction,
                       TScannedNumber& out) {
    const std::size_t first = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        if (out.significantDigits < 19) {
            out.significand = out.significand * 10 + digit;
            out.significantDigits += out.significand != 0 ? 1 : 0;
            out.scale -= inFraction ? 1 : 0;
        } else {
            out.exact = out.exact && digit == 0;
            out.scale += inFraction ? 0 : 1;
        }
    }
    return i - first;
}

bool Scan(std::string_view text, char separator, TScannedNumber& out) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        out.negative = text[i++] == '-';

    std::size_t digits = ScanDigits(text, i, false, out);
    bool seenSeparator = false;
    if (i < n && text[i] == separator) {
        seenSeparator = true;
        ++i;
        digits += ScanDigits(text, i, true, out);
    }
    if (digits == 0 && !seenSeparator)
        return false;

    long long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (i == n || !IsDigit(text[i]))
            return false;
        for (; i < n && IsDigit(text[i]); ++i)
            exponent = AppendExponentDigit(exponent, text[i]);
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return false;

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
// magnitude is below 10000 and not negative.
std::uint64_t RoundScaled(double magnitude, int decimals) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biasedExponent = static_cast<int>(bits >> 52);
    if (biasedExponent == 0)
        return 0; // zero or subnormal, far below a half of 0.01
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    const int shift = 1075 - biasedExponent; // magnitude = mantissa * 2^-shift, shift > 0
    if (shift >= 64)
        return 0; // below 2^-11
    const std::uint64_t scaled = mantissa * kPowersOfTen[decimals];
    const std::uint64_t quotient = scaled >> shift;
    const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
    return quotient + (remainder >= (std::uint64_t{1} << (shift - 1)) ? 1 : 0);
}

// Writes the decimal digits of value at out, returning the end.
char* WriteUnsigned(char* out, std::uint64_t value) {
    return std::to_chars(out, out + 20, value).ptr; // 20 digits hold any 64-bit value
}

// The digits of a value below 10000, written without a call: the integer part of every
// fixed-form result.
char* WriteBelow10000(char* out, unsigned value) {
    if (value >= 1000)
        *out++ = static_cast<char>('0' + value / 1000);
    if (value >= 100)
        *out++ = static_cast<char>('0' + value / 100 % 10);
    if (value >= 10)
        *out++ = static_cast<char>('0' + value / 10 % 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

// Four significant digits, half away from zero, as d[,ddd]E<exponent> with trailing zeros
// of the mantissa dropped. magnitude is at least 10000, so the fifth significant digit
// lies in the integer part and the exact integer digits decide the rounding.
char* WriteScientific(char* out, double magnitude, bool negative, char separator) {
    char digits[400];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, std::floor(magnitude),
                                         std::chars_format::fixed, 0);
    (void)ec; // a finite double's integer part always fits
    int exponent = static_cast<int>(end - digits) - 1;
    int mantissa = (digits[0] - '0') * 1000 + (digits[1] - '0') * 100 + (digits[2] - '0') * 10 +
                   (digits[3] - '0');
    if (digits[4] >= '5')
        ++mantissa;
    if (mantissa == 10000) {
        mantissa = 1000;
        ++exponent;
    }
    const char mantissaDigits[4] = {
        static_cast<char>('0' + mantissa / 1000), static_cast<char>('0' + mantissa / 100 % 10),
        static_cast<char>('0' + mantissa / 10 % 10), static_cast<char>('0' + mantissa % 10)};
    int kept = 4;
    while (kept > 1 && mantissaDigits[kept - 1] == '0')
        --kept;

    if (negative)
        *out++ = '-';
    *out++ = mantissaDigits[0];
    if (kept > 1) {
        *out++ = separator;
        out = std::copy(mantissaDigits + 1, mantissaDigits + kept, out);
    }
    *out++ = 'E';
    return WriteUnsigned(out, static_cast<std::uint64_t>(exponent));
}

// The forms typed nearly always: digits, optionally the separator and more digits, 19
// digits at most, nothing else. Reads them as the full scan and TryExactValue would, in one
// tight pass; returns false, deciding nothing, for any other text.
bool TryPlainNumber(std::string_view text, char separator, long double& value) {
    const char* p = text.data();
    const char* const end = p + text.size();
    std::uint64_t significand = 0; // wraps harmlessly past 19 digits, which are refused
    const char* const integerBegin = p;
    for (; p != end && IsDigit(*p); ++p)
        significand = significand * 10 + static_cast<std::uint64_t>(*p - '0');
    auto digits = p - integerBegin;
    long long fractionDigits = 0;
    if (p != end && *p == separator) {
        const char* const fractionBegin = ++p;
        for (; p != end && IsDigit(*p); ++p)
            significand = significand * 10 + static_cast<std::uint64_t>(*p - '0');
        fractionDigits = p - fractionBegin;
        digits += fractionDigits;
    } else if (digits == 0) {
        return false; // neither a digit nor the separator: the full scan rejects it
    }
    if (p != end || digits > 19)
        return false;
    const auto exact = static_cast<long double>(significand);
    value = fractionDigits == 0 ? exact : exact / kExactPowersOfTen[fractionDigits];
    return true;
}

#if defined(__MINGW32__)
// MinGW's libstdc++ reads a long double with std::from_chars through a double, refusing what
// lies beyond a double's range: strtold reads it, as from_chars does elsewhere, with any
// result out of range (overflow, underflow, a denormal) refused alike. strtold takes the
// C library's locale separator, so the text it gets has none: the digits, and the exponent
// moved by the fraction's length.
std::errc ReadLongDouble(const std::string& normalized, long double& value) {
    const std::size_t mark = normalized.find('e');
    const std::string mantissa = normalized.substr(0, mark);
    const std::size_t point = mantissa.find('.');
    std::string digits = mantissa;
    long long exponent = 0;
    if (point != std::string::npos) {
        digits.erase(point, 1);
        exponent = -static_cast<long long>(mantissa.size() - point - 1);
    }
    if (mark != std::string::npos) {
        const bool negative = normalized[mark + 1] == '-';
        long long written = 0;
        for (std::size_t i = mark + (negative ? 2 : 1); i < normalized.size(); ++i)
            written = AppendExponentDigit(written, normalized[i]);
        exponent += negative ? -written : written;
    }
    const std::string plain = digits + "e" + std::to_string(exponent);
    char* end = nullptr;
    errno = 0;
    const long double read = std::strtold(plain.c_str(), &end);
    if (end != plain.c_str() + plain.size())
        return std::errc::invalid_argument;
    if (errno == ERANGE)
        return std::errc::result_out_of_range;
    value = read;
    return std::errc();
}
#else
// A normalized number's long double, the whole text or nothing.
std::errc ReadLongDouble(const std::string& normalized, long double& value) {
    const char* last = normalized.data() + normalized.size();
    const auto [ptr, ec] =
        std::from_chars(normalized.data(), last, value, std::chars_format::general);
    return ec == std::errc() && ptr != last ? std::errc::invalid_argument : ec;
}
#endif

// Every form of the grammar, and the rejection of anything else. Kept out of ParseNumber so
// that the plain forms pay for none of its machinery.
[[gnu::noinline]] long double ParseFullForm(std::string_view text, char decimalSeparator) {
    long double value = 0;
    TScannedNumber scanned;
    if (!Scan(text, decimalSeparator, scanned))
        RejectNumber(text);
    if (scanned.IsZero()) // also a lone separator
        return scanned.negative ? -0.0L : 0.0L;
    if (TryExactValue(scanned, value))
        return scanned.negative ? -value : value;
    // Only the rare long or far-scaled forms get here.
    const std::errc ec = ReadLongDouble(NormalizedNumber(text, decimalSeparator), value);
    if (ec == std::errc::result_out_of_range) {
        if (scanned.DecimalMagnitude() >= 0)
            RejectNumber(text); // beyond the largest long double
        value = 0;              // below the smallest: reads as zero
    } else if (ec != std::errc()) {
        RejectNumber(text);
    }
    return scanned.negative ? -value : value;
}

} // namespace

long double ParseNumber(std::string_view text, char decimalSeparator) {
    long double value = 0;
    if (TryPlainNumber(text, decimalSeparator, value))
        return value;
    return ParseFullForm(text, decimalSeparator);
}

char* WritePercent(char* out, double value, char separator) {
    if (std::isnan(value))
        throw EPlatformError(kInvalidOpMessage);
    if (std::isinf(value))
        throw EPlatformError(kOverflowMessage);

    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude >= 10000)
        return WriteScientific(out, magnitude, negative, separator);

    // Four significant digits keep fewer decimals than two from 100 upwards.
    const int decimals = magnitude < 100 ? 2 : magnitude < 1000 ? 1 : 0;
    const std::uint64_t hundredths = RoundScaled(magnitude, decimals) * kPowersOfTen[2 - decimals];
    if (hundredths >= 1'000'000) // 9999.5 and above round to 10000
        return WriteScientific(out, 10000, negative, separator);

    const auto cents = static_cast<unsigned>(hundredths); // below 10^6: 32 bits are quicker
    if (negative && cents != 0)
        *out++ = '-';
    out = WriteBelow10000(out, cents / 100);
    *out++ = separator;
    *out++ = static_cast<char>('0' + cents / 10 % 10);
    *out++ = static_cast<char>('0' + cents % 10);
    return out;
}

std::string FormatPercent(double value, char decimalSeparator) {
    char text[kPercentCapacity];
    return {text, WritePercent(text, value, decimalSeparator)};
}

} // namespace linotron
