#include "calc/NumberConventions.h"

#include "calc/MessageQuote.h"
#include "calc/PlatformError.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>

namespace linotron {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The error box reads the message as a C string, which a NUL byte (pasted text may hold one)
// would cut short: MessageQuote shows it as "␀", and a long text shortened.
[[noreturn]] void RejectNumber(std::string_view text) {
    throw EPlatformError("'" + MessageQuote(text) + "' is not a valid floating point value");
}

// The one call of std::to_chars: its buffer holds any double in the formats asked for here
// (the 309 integer digits of the largest in fixed notation with no decimals, or at most 17
// significant digits and an exponent), and a text that would not fit throws instead of
// leaving the buffer's bytes unwritten.
std::string CharsOf(double value, std::chars_format format, std::optional<int> precision) {
    char buffer[400];
    const std::to_chars_result written =
        precision ? std::to_chars(buffer, buffer + sizeof buffer, value, format, *precision)
                  : std::to_chars(buffer, buffer + sizeof buffer, value, format);
    if (written.ec != std::errc())
        throw std::length_error("a number's text is longer than its buffer");
    return {buffer, written.ptr};
}

// An accepted text, as the scan found it: the sign, whether any digit is nonzero, the decimal
// exponent of the leading nonzero digit (which tells a value too large from one too small
// where std::from_chars finds it out of range), and the unsigned number in the form that
// std::from_chars reads: '.' as the separator, "e" for the exponent mark, no "+" or blanks.
struct TScannedNumber {
    bool negative = false;
    bool zero = true;
    long long magnitude = 0;
    std::string pointed;
};

// Saturating so that an exponent of any length cannot overflow.
long long AppendExponentDigit(long long value, char digit) {
    constexpr long long kLimit = 1'000'000'000;
    return value >= kLimit ? kLimit : value * 10 + (digit - '0');
}

// Scans a run of digits from text[i] into out.pointed, returning how many there were, and
// counts the digits that place the leading nonzero one: in the integer part those from it on,
// in the fraction the zeros before it.
std::size_t ScanDigits(std::string_view text, std::size_t& i, bool inFraction, TScannedNumber& out,
                       long long& placing) {
    const std::size_t first = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        out.pointed += text[i];
        if (out.zero && text[i] != '0')
            out.zero = false;
        if (inFraction ? out.zero : !out.zero)
            ++placing;
    }
    return i - first;
}

// The grammar: optional blanks, an optional sign, digits, optionally the separator and more
// digits (a digit or the separator must stand before the exponent), optionally "E"/"e" with
// an optional sign and at least one digit, optional blanks.
bool Scan(std::string_view text, char separator, TScannedNumber& out) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        out.negative = text[i++] == '-';

    long long integerDigits = 0;
    long long fractionZeros = 0;
    std::size_t digits = ScanDigits(text, i, false, out, integerDigits);
    bool seenSeparator = false;
    if (i < n && text[i] == separator) {
        seenSeparator = true;
        out.pointed += '.';
        ++i;
        digits += ScanDigits(text, i, true, out, fractionZeros);
    }
    if (digits == 0 && !seenSeparator)
        return false;

    long long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        out.pointed += 'e';
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (negativeExponent)
            out.pointed += '-';
        if (i == n || !IsDigit(text[i]))
            return false;
        for (; i < n && IsDigit(text[i]); ++i) {
            out.pointed += text[i];
            exponent = AppendExponentDigit(exponent, text[i]);
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return false;

    out.magnitude = (integerDigits > 0 ? integerDigits - 1 : -(fractionZeros + 1)) + exponent;
    return true;
}

#if defined(__MINGW32__)
// MinGW's libstdc++ reads a long double with std::from_chars through a double, refusing what
// lies beyond a double's range: strtold reads it, as from_chars does elsewhere, with any
// result out of range (overflow, underflow, a denormal) refused alike. strtold takes the
// C library's locale separator, so the text it gets has none: the digits, and the exponent
// moved by the fraction's length.
std::errc ReadLongDouble(const std::string& pointed, long double& value) {
    const std::size_t mark = pointed.find('e');
    const std::string mantissa = pointed.substr(0, mark);
    const std::size_t point = mantissa.find('.');
    std::string digits = mantissa;
    long long exponent = 0;
    if (point != std::string::npos) {
        digits.erase(point, 1);
        exponent = -static_cast<long long>(mantissa.size() - point - 1);
    }
    if (mark != std::string::npos) {
        const bool negative = pointed[mark + 1] == '-';
        long long written = 0;
        for (std::size_t i = mark + (negative ? 2 : 1); i < pointed.size(); ++i)
            written = AppendExponentDigit(written, pointed[i]);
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
// The long double of a scanned number's text, the whole text or nothing.
std::errc ReadLongDouble(const std::string& pointed, long double& value) {
    const char* const last = pointed.data() + pointed.size();
    const auto [ptr, ec] = std::from_chars(pointed.data(), last, value, std::chars_format::general);
    return ec == std::errc() && ptr != last ? std::errc::invalid_argument : ec;
}
#endif

constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100};

// magnitude * 10^decimals rounded to an integer, half away from zero, on the exact value of
// the double rather than on a nearby decimal: a double is an integer m below 2^53 times a
// power of two, magnitude = m / 2^shift here, and m * 100 still fits in 64 bits, so the
// quotient and the remainder below are exact. magnitude is below 10000 and not negative.
std::uint64_t RoundHalfAwayFromZero(double magnitude, int decimals) {
    if (magnitude == 0)
        return 0;
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent); // 0.5 <= fraction < 1
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent; // at least 39, as magnitude < 2^14
    if (shift >= 64)
        return 0; // below 2^-11, far below half a hundredth
    const std::uint64_t scaled = m * kPowersOfTen[decimals];
    const std::uint64_t quotient = scaled >> shift;
    const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    return remainder >= half ? quotient + 1 : quotient;
}

// A value of 10000 or more: four significant digits, half away from zero, as d[,ddd]E<exp>
// with the mantissa's trailing zeros dropped. The fifth significant digit lies in the integer
// part, whose digits are exact, so they decide the rounding.
std::string Scientific(double magnitude, bool negative, char separator) {
    const std::string digits = CharsOf(std::floor(magnitude), std::chars_format::fixed, 0);
    int exponent = static_cast<int>(digits.size()) - 1;
    int mantissa = std::stoi(digits.substr(0, 4)) + (digits[4] >= '5' ? 1 : 0);
    if (mantissa == 10000) { // 9999.5 of the fifth digit carries into a new one
        mantissa = 1000;
        ++exponent;
    }
    std::string text = std::to_string(mantissa);
    while (text.size() > 1 && text.back() == '0')
        text.pop_back();
    if (text.size() > 1)
        text.insert(1, 1, separator);
    return (negative ? "-" : "") + text + "E" + std::to_string(exponent);
}

// The significant digits of a positive value and the exponent of the first: with
// `precision` digits after the first, rounded (975.08 and 14 -> {"975080000000000", 2}),
// without it the fewest that give the double back (975.08 -> {"97508", 2}).
struct TDecimalDigits {
    std::string digits;
    int exponent = 0;
};

TDecimalDigits DecimalDigits(double magnitude, std::optional<int> precision) {
    const std::string written = CharsOf(magnitude, std::chars_format::scientific, precision);
    const std::size_t mark = written.find('e');
    TDecimalDigits out;
    out.digits = written.substr(0, 1) + (mark > 1 ? written.substr(2, mark - 2) : std::string());
    out.exponent = std::stoi(written.substr(mark + 1));
    return out;
}

TDecimalDigits FifteenDigits(double magnitude) {
    return DecimalDigits(magnitude, 14);
}

void DropTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

// FormatLength of a finite magnitude, without the sign.
std::string UnsignedLength(double magnitude, char separator) {
    constexpr int kFixedUpTo = 12; // the exponent of the largest length written without one
    const TDecimalDigits d = FifteenDigits(magnitude);
    if (d.digits.front() == '0')
        return "0";
    std::string text;
    if (d.exponent > kFixedUpTo) {
        std::string mantissa = d.digits.substr(0, 4);
        DropTrailingZeros(mantissa);
        text = mantissa.substr(0, 1);
        if (mantissa.size() > 1) {
            text += separator;
            text += mantissa.substr(1);
        }
        text += 'E';
        text += std::to_string(d.exponent);
        return text;
    }
    // The integer part's digits and the first two decimals, from the fifteen kept.
    const std::string padded = std::string(d.exponent < 0 ? -d.exponent : 0, '0') + d.digits;
    const std::size_t integers = d.exponent < 0 ? 1 : static_cast<std::size_t>(d.exponent) + 1;
    text = padded.substr(0, integers);
    std::string decimals = padded.substr(integers, 2);
    DropTrailingZeros(decimals);
    if (!decimals.empty()) {
        text += separator;
        text += decimals;
    }
    return text;
}

// The digits of an exact number laid out: fixed from 10^-5 to below 10^15, else d,dddE<exp>.
std::string ExactLayout(const TDecimalDigits& d, char separator) {
    constexpr int kFixedFrom = -5;
    constexpr int kFixedBelow = 15;
    std::string text;
    if (d.exponent < kFixedFrom || d.exponent >= kFixedBelow) {
        text.append(d.digits, 0, 1);
        if (d.digits.size() > 1)
            text.append(1, separator).append(d.digits, 1);
        return text.append("E").append(std::to_string(d.exponent));
    }
    if (d.exponent < 0) {
        text.append("0").append(1, separator);
        return text.append(static_cast<std::size_t>(-d.exponent - 1), '0').append(d.digits);
    }
    const auto integers = static_cast<std::size_t>(d.exponent) + 1;
    text.append(d.digits, 0, integers);
    if (d.digits.size() <= integers)
        return text.append(integers - d.digits.size(), '0');
    return text.append(1, separator).append(d.digits, integers);
}

} // namespace

long double ParseNumber(std::string_view text, char decimalSeparator) {
    TScannedNumber scanned;
    if (!Scan(text, decimalSeparator, scanned))
        RejectNumber(text);
    if (scanned.zero) // also a lone separator
        return scanned.negative ? -0.0L : 0.0L;
    long double value = 0;
    const std::errc ec = ReadLongDouble(scanned.pointed, value);
    if (ec == std::errc::result_out_of_range) {
        if (scanned.magnitude >= 0)
            RejectNumber(text); // beyond the largest long double
        value = 0;              // below the smallest: reads as zero
    } else if (ec != std::errc()) {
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
        return Scientific(magnitude, negative, decimalSeparator);

    // Rounded once at whichever of four significant digits and two decimals keeps fewer
    // digits (from 100 on, four significant digits do), then padded to two decimals.
    const int decimals = magnitude < 100 ? 2 : magnitude < 1000 ? 1 : 0;
    const std::uint64_t hundredths =
        RoundHalfAwayFromZero(magnitude, decimals) * kPowersOfTen[2 - decimals];
    if (hundredths >= 1'000'000) // 9999.5 and above round to 10000
        return Scientific(10000, negative, decimalSeparator);

    const std::uint64_t cents = hundredths % 100;
    std::string text = negative && hundredths != 0 ? "-" : "";
    text += std::to_string(hundredths / 100);
    text += decimalSeparator;
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
    return text;
}

std::string FormatLength(double value, char decimalSeparator) {
    if (std::isnan(value))
        throw EPlatformError(kInvalidOpMessage);
    if (std::isinf(value))
        throw EPlatformError(kOverflowMessage);
    const std::string digits = UnsignedLength(std::fabs(value), decimalSeparator);
    std::string text = std::signbit(value) && digits != "0" ? "-" : "";
    text += digits;
    return text;
}

std::string ExactNumberText(double value, char decimalSeparator) {
    if (std::isnan(value))
        throw EPlatformError(kInvalidOpMessage);
    if (std::isinf(value))
        throw EPlatformError(kOverflowMessage);
    if (value == 0)
        return "0";
    const double magnitude = std::fabs(value);
    // The shortest digits give the double back when read straight to a double; ParseNumber
    // reads to long double first, whose rounding to double may, very rarely, land on the
    // neighbour. Seventeen digits lie close enough to the value to give it back either way.
    TDecimalDigits d = DecimalDigits(magnitude, std::nullopt);
    if (StoreDouble(ParseNumber(ExactLayout(d, '.'), '.')) != magnitude) {
        d = DecimalDigits(magnitude, 16);
        DropTrailingZeros(d.digits);
    }
    std::string text = value < 0 ? "-" : "";
    text += ExactLayout(d, decimalSeparator);
    return text;
}

std::string NotANumberText(std::string_view field, std::string_view text) {
    return std::string(field) + " «" + MessageQuote(text) + "» не является числом.";
}

std::optional<long double> ParseDialogNumber(std::string_view text, char decimalSeparator) {
    try {
        return ParseNumber(text, decimalSeparator);
    } catch (const EPlatformError&) {
        return std::nullopt;
    }
}

std::optional<long double> ReadDialogNumber(std::string_view text, char decimalSeparator,
                                            std::string_view field, std::string& message) {
    const std::optional<long double> value = ParseDialogNumber(text, decimalSeparator);
    if (!value)
        message = NotANumberText(field, text);
    return value;
}

std::string WithSeparator(std::string text, char decimalSeparator) {
    for (char& c : text)
        c = c == '.' ? decimalSeparator : c;
    return text;
}

} // namespace linotron
