// ParseNumber against an acceptor of its grammar written as a state machine, under both
// decimal separators: it accepts exactly what the machine accepts (within the range of long
// double), rejects the rest with the exact message, agrees with std::from_chars on the
// value, and reads back what it accepted when that is written with enough digits.
#include "calc/NumberConventions.h"
#include "calc/PlatformError.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using linotron::fuzz::Check;

// What the grammar makes of a text, found without the parser's code.
struct TVerdict {
    bool accepted = false;
    bool negative = false;
    bool zero = true;        // no nonzero mantissa digit
    long long magnitude = 0; // decimal exponent of the leading nonzero digit (saturated)
    std::string pointed;     // the unsigned number with '.', as std::from_chars reads it
};

enum TState { stLead, stSign, stInt, stBareSep, stFrac, stExpMark, stExpSign, stExp, stTrail };

TVerdict Judge(std::string_view text, char separator) {
    TVerdict v;
    TState state = stLead;
    long long integerDigits = 0; // counted from the first nonzero digit on
    long long fractionZeros = 0; // zeros of the fraction before its first nonzero digit
    long long exponent = 0;
    bool hasExponent = false;
    bool negativeExponent = false;
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool exponentMark = c == 'e' || c == 'E';
        switch (state) {
        case stLead:
        case stSign:
            if (c == ' ' && state == stLead) {
                continue;
            } else if ((c == '+' || c == '-') && state == stLead) {
                v.negative = c == '-';
                state = stSign;
                continue;
            } else if (c == separator) {
                v.pointed += '.';
                state = stBareSep;
                continue;
            } else if (!digit) {
                return v;
            }
            state = stInt;
            [[fallthrough]];
        case stInt:
            if (digit) {
                v.pointed += c;
                if (c != '0' || !v.zero)
                    ++integerDigits;
                v.zero = v.zero && c == '0';
            } else if (c == separator) {
                v.pointed += '.';
                state = stFrac;
            } else if (exponentMark) {
                hasExponent = true;
                state = stExpMark;
            } else if (c == ' ') {
                state = stTrail;
            } else {
                return v;
            }
            break;
        case stBareSep:
        case stFrac:
            if (digit) {
                v.pointed += c;
                if (v.zero && integerDigits == 0 && c == '0')
                    ++fractionZeros;
                v.zero = v.zero && c == '0';
                state = stFrac;
            } else if (exponentMark) {
                hasExponent = true;
                state = stExpMark;
            } else if (c == ' ') {
                state = stTrail;
            } else {
                return v;
            }
            break;
        case stExpMark:
            if (c == '+' || c == '-') {
                negativeExponent = c == '-';
                state = stExpSign;
                break;
            }
            [[fallthrough]];
        case stExpSign:
        case stExp:
            if (digit) {
                exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
                state = stExp;
            } else if (c == ' ' && state == stExp) {
                state = stTrail;
            } else {
                return v;
            }
            break;
        case stTrail:
            if (c != ' ')
                return v;
            break;
        }
    }
    v.accepted = state != stLead && state != stSign && state != stExpMark && state != stExpSign;
    if (hasExponent)
        v.pointed += (negativeExponent ? "e-" : "e") + std::to_string(exponent);
    if (negativeExponent)
        exponent = -exponent;
    v.magnitude = (integerDigits > 0 ? integerDigits - 1 : -fractionZeros - 1) + exponent;
    return v;
}

// A character of the text as the message shows it: a C0 control as U+2400 + its code, DEL as
// U+2421, the other line breaks as U+2424.
std::string Picture(const std::string& character) {
    if (character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x20)
        return std::string("\xE2\x90") + static_cast<char>(0x80 + character[0]);
    if (character == "\x7F")
        return "\u2421";
    if (character == "\u0085" || character == "\u2028" || character == "\u2029")
        return "\u2424";
    return character;
}

// The message: the text's characters (a UTF-8 lead byte and the continuation bytes it
// announces, any other byte alone)
// shown as pictures where they are controls, all of them up to 80, else the first and the
// last 36 around "…", so that what() carries it all and a box stays small.
std::string Rejection(std::string_view text) {
    std::vector<std::string> characters;
    std::size_t owed = 0; // continuation bytes the last lead byte still announces
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (owed > 0 && (byte & 0xC0) == 0x80) {
            characters.back() += c;
            --owed;
            continue;
        }
        characters.emplace_back(1, c);
        owed = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    }
    std::string quoted;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters.size() > 80 && i >= 36 && i < characters.size() - 36) {
            if (i == 36)
                quoted += "…";
            continue;
        }
        quoted += Picture(characters[i]);
    }
    return "'" + quoted + "' is not a valid floating point value";
}

// Twenty-one significant digits tell every long double apart.
std::string WriteBack(long double value, char separator) {
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 20).ptr;
    std::replace(text, end, '.', separator);
    return {text, end};
}

void CheckOne(std::string_view text, char separator) {
    const TVerdict verdict = Judge(text, separator);
    long double value = 0;
    bool accepted = false;
    try {
        value = linotron::ParseNumber(text, separator);
        accepted = true;
    } catch (const linotron::EPlatformError& e) {
        Check(e.what() == Rejection(text), "rejection message: " + std::string(e.what()));
    }
    const std::string shown = "'" + std::string(text) + "' with '" + separator + "'";

    if (!verdict.accepted) {
        Check(!accepted, "accepted outside the grammar: " + shown);
        return;
    }
    // Within the range every value reads; beyond it none does; at its very edge either.
    if (verdict.zero || verdict.magnitude < LDBL_MAX_10_EXP)
        Check(accepted, "rejected a value within range: " + shown);
    else if (verdict.magnitude > LDBL_MAX_10_EXP)
        Check(!accepted, "accepted a value beyond range: " + shown);
    if (!accepted)
        return;
    Check(std::isfinite(value), "not finite: " + shown);
    Check(std::signbit(value) == verdict.negative, "sign: " + shown);
    if (verdict.zero || verdict.magnitude < LDBL_MIN_10_EXP - 30) {
        Check(value == 0, "a zero or far too small value is not 0: " + shown);
        return;
    }
    if (verdict.magnitude <= LDBL_MIN_10_EXP)
        return; // at the bottom edge: 0 or a subnormal, and writing it back loses digits

    // The value itself, against the library's reading of the same number.
    long double expected = 0;
    const char* first = verdict.pointed.data();
    const char* last = first + verdict.pointed.size();
    const auto result = std::from_chars(first, last, expected);
    Check(result.ec == std::errc() && result.ptr == last,
          "from_chars failed on " + verdict.pointed);
    Check(std::fabs(value) == expected, "value differs from from_chars: " + shown);

    const std::string written = WriteBack(value, separator);
    Check(linotron::ParseNumber(written, separator) == value, "no round trip through " + written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckOne(text, ',');
    CheckOne(text, '.');
    return 0;
}
