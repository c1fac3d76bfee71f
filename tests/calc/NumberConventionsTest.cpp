#include "calc/NumberConventions.h"
#include "calc/PlatformError.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace linotron {
namespace {

using testing::Quoted;

struct FormatCase {
    double value;
    const char* point; // with '.' as separator; ',' is checked by substitution
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << std::setprecision(17) << c.value << " as " << Quoted(c.point);
}

class FormatPercentTest : public ::testing::TestWithParam<FormatCase> {};

std::string WithComma(std::string text) {
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

TEST_P(FormatPercentTest, WritesTwoDecimalsUnderBothSeparators) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatPercent(c.value, '.'), c.point) << c.value;
    EXPECT_EQ(FormatPercent(c.value, ','), WithComma(c.point)) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatPercentTest,
    ::testing::Values(
        // The worked example and the documented table.
        FormatCase{1.0255563992184142, "1.03"}, FormatCase{12.3456, "12.35"},
        FormatCase{123.456, "123.50"}, FormatCase{1234.5678, "1235.00"}, FormatCase{0.004, "0.00"},
        // Zero and the smallest values.
        FormatCase{0.0, "0.00"}, FormatCase{-0.0, "0.00"}, FormatCase{DBL_TRUE_MIN, "0.00"},
        // Halves, exact and near: 0.005 and 0.125 lie exactly at or just above the half in
        // binary, 2.675 and 1.005 just below.
        FormatCase{0.005, "0.01"}, FormatCase{0.0049, "0.00"}, FormatCase{0.125, "0.13"},
        FormatCase{0.375, "0.38"}, FormatCase{2.675, "2.67"}, FormatCase{1.005, "1.00"},
        FormatCase{100.25, "100.30"}, FormatCase{1000.5, "1001.00"}, FormatCase{2.5, "2.50"},
        // Where rounding carries into one more integer digit.
        FormatCase{99.995, "100.00"}, FormatCase{99.994, "99.99"}, FormatCase{999.96, "1000.00"},
        FormatCase{9999.4, "9999.00"},
        // Negative values round away from zero too; a negative that rounds to zero loses its sign.
        FormatCase{-1.0255563992184142, "-1.03"}, FormatCase{-0.125, "-0.13"},
        FormatCase{-0.004, "0.00"},
        // 10000 and above: four significant digits, trailing zeros dropped.
        FormatCase{9999.5, "1E4"}, FormatCase{10000, "1E4"}, FormatCase{12345, "1.235E4"},
        FormatCase{12344.9, "1.234E4"}, FormatCase{99995, "1E5"}, FormatCase{123456789, "1.235E8"},
        FormatCase{-12345, "-1.235E4"}, FormatCase{1e22, "1E22"},
        FormatCase{DBL_MAX, "1.798E308"}));

TEST(FormatPercentFaults, NanAndInfinityNeverBecomeText) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(FormatPercent(nan, ','), EPlatformError);
    EXPECT_THROW(FormatPercent(inf, ','), EPlatformError);
    EXPECT_THROW(FormatPercent(-inf, '.'), EPlatformError);
}

class FormatLengthTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatLengthTest, AtMostTwoDecimalsNeverRoundedUp) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatLength(c.value, '.'), c.point) << c.value;
    EXPECT_EQ(FormatLength(c.value, ','), WithComma(c.point)) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatLengthTest,
    ::testing::Values(
        // As many digits as the length has, up to two decimals.
        FormatCase{100, "100"}, FormatCase{0.5, "0.5"}, FormatCase{1234.5, "1234.5"},
        FormatCase{12345.6, "12345.6"}, FormatCase{975.08, "975.08"}, FormatCase{0.05, "0.05"},
        FormatCase{1, "1"}, FormatCase{150.1, "150.1"}, FormatCase{200.25, "200.25"},
        // Cut after the second decimal, not rounded: 975,089 is not 975,09.
        FormatCase{975.089, "975.08"}, FormatCase{0.129, "0.12"}, FormatCase{99.999, "99.99"},
        FormatCase{2.675, "2.67"}, FormatCase{0.999, "0.99"},
        // A binary sum that lies just below its decimal value reads as that value:
        // 0,1 + 0,7 is 0,79999999999999993 in doubles.
        FormatCase{0.1 + 0.7, "0.8"},
        // Zero and what cuts to it, without a sign.
        FormatCase{0.0, "0"}, FormatCase{-0.0, "0"}, FormatCase{0.004, "0"},
        FormatCase{-0.004, "0"}, FormatCase{DBL_TRUE_MIN, "0"},
        // Negative lengths keep their sign.
        FormatCase{-12.345, "-12.34"}, FormatCase{-100, "-100"},
        // Up to thirteen integer digits as they are, then four significant digits, cut, and
        // the exponent: never a row of digits the value does not have, never inf or nan.
        FormatCase{9999999999999.99, "9999999999999.99"}, FormatCase{1e13, "1E13"},
        FormatCase{12345678901234567.0, "1.234E16"}, FormatCase{1e22, "1E22"},
        FormatCase{-1.23456e20, "-1.234E20"}, FormatCase{DBL_MAX, "1.797E308"},
        FormatCase{-DBL_MAX, "-1.797E308"}));

TEST(FormatLengthFaults, NanAndInfinityNeverBecomeText) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(FormatLength(nan, ','), EPlatformError);
    EXPECT_THROW(FormatLength(inf, ','), EPlatformError);
    EXPECT_THROW(FormatLength(-inf, '.'), EPlatformError);
}

struct ParseCase {
    const char* text;
    char separator;
    long double value;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << Quoted(c.text) << " with '" << c.separator << "' as " << std::setprecision(21)
         << c.value;
}

class ParseNumberAccepts : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberAccepts, ReadsTheValue) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseNumber(c.text, c.separator), c.value) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, ParseNumberAccepts,
    ::testing::Values(ParseCase{"1,5", ',', 1.5L}, ParseCase{"1.5", '.', 1.5L},
                      ParseCase{"100", ',', 100}, ParseCase{",", ',', 0}, ParseCase{".", '.', 0},
                      ParseCase{",5", ',', 0.5L}, ParseCase{"5,", ',', 5},
                      ParseCase{"  0,9  ", ',', 0.9L}, ParseCase{"+2", ',', 2},
                      ParseCase{"-2,5", ',', -2.5L}, ParseCase{"1E3", ',', 1000},
                      ParseCase{"1,5e-2", ',', 0.015L}, ParseCase{"2e+2", '.', 200},
                      ParseCase{",E5", ',', 0}, ParseCase{"007", ',', 7},
                      ParseCase{"0,1", ',', 0.1L},  // the extended value, not the double
                      ParseCase{"1e-5000", ',', 0}, // below the extended range reads as zero
                      ParseCase{"1e4000", ',', 1e4000L}));

struct RejectCase {
    const char* text;
    char separator;
};

void PrintTo(const RejectCase& c, std::ostream* out) {
    *out << Quoted(c.text) << " with '" << c.separator << "'";
}

class ParseNumberRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(ParseNumberRejects, WithTheTextAsTyped) {
    const auto [text, separator] = GetParam();
    try {
        ParseNumber(text, separator);
        FAIL() << "accepted " << text;
    } catch (const EPlatformError& e) {
        EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, ParseNumberRejects,
    ::testing::Values(RejectCase{"1.5", ','}, RejectCase{"1,5", '.'}, RejectCase{"1,2,3", ','},
                      RejectCase{" ", ','}, RejectCase{"-", ','}, RejectCase{"+-1", ','},
                      RejectCase{"E5", ','}, RejectCase{"1E", ','}, RejectCase{"1E+", ','},
                      RejectCase{"1 000", ','}, RejectCase{"inf", '.'}, RejectCase{"nan", '.'},
                      RejectCase{"0x10", '.'}, RejectCase{"1e5000", ','}, RejectCase{"12a", ','},
                      RejectCase{"Ток", ','}, RejectCase{"1,5 ,", ','}));

// Pasted text may hold a NUL byte; what() must still carry the whole message. A line file's
// text may hold line breaks and tabs, which would stretch the box: all are shown as their
// pictures.
TEST(ParseNumberRejects, ControlCharactersAreShownAsTheirPictures) {
    const struct {
        std::string text;
        const char* quoted;
    } cases[] = {
        {std::string("1\0"
                     "2",
                     3),
         "1\u24002"},
        {"1\t", "1\u2409"},
        {"1\n2\r\n", "1\u240A2\u240D\u240A"},
        {"1\x7f", "1\u2421"},
        {"1\u2028"
         "2",
         "1\u24242"},
    };
    for (const auto& c : cases) {
        try {
            ParseNumber(c.text, ',');
            ADD_FAILURE() << "accepted " << Quoted(c.text);
        } catch (const EPlatformError& e) {
            EXPECT_EQ(e.what(),
                      "'" + std::string(c.quoted) + "' is not a valid floating point value");
        }
    }
}

// A text of 10 000 characters would make a box taller than the screen: the message quotes
// its first and last 36 characters around "…", whole characters, never half of one.
TEST(ParseNumberRejects, ALongTextIsQuotedShortened) {
    const std::string text = "Т" + std::string(5000, '1') + std::string(4998, ',') + "Ок";
    try {
        ParseNumber(text, ',');
        FAIL();
    } catch (const EPlatformError& e) {
        EXPECT_EQ(e.what(), "'Т" + std::string(35, '1') + "…" + std::string(34, ',') +
                                "Ок' is not a valid floating point value");
    }
}

// A long mantissa is judged by the value it writes, not by where its first digit stands:
// 1 and 6000 zeros times 10^-1000 is 1e5000, beyond the extended range, and 6000 zeros and
// a 1 times 10^-5000 is 1e-5000, below it.
TEST(ParseNumberRange, LongMantissasAreJudgedByTheirValue) {
    const std::string zeros(6000, '0');
    const std::string huge = "1" + zeros + "e-1000";
    try {
        ParseNumber(huge, ',');
        FAIL() << "accepted 1e5000 written with 6000 zeros";
    } catch (const EPlatformError& e) {
        EXPECT_EQ(e.what(), "'1" + std::string(35, '0') + "…" + std::string(30, '0') +
                                "e-1000' is not a valid floating point value");
    }
    EXPECT_EQ(ParseNumber(zeros + "1e-5000", ','), 0);
    EXPECT_EQ(ParseNumber("1" + zeros + "e-5990", ','), 1e10L);
    EXPECT_EQ(ParseNumber("0," + zeros + "1e5000", ','), 1e-1001L);
    EXPECT_EQ(ParseNumber("-0." + zeros + "1e6001", '.'), -1);
}

struct TExactCase {
    double value;
    const char* point; // with '.' as the separator
};

TEST(ExactNumberText, EveryDigitHeldAndNoMore) {
    const TExactCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {30.004, "30.004"},
        {0.501901, "0.501901"},
        {0.08, "0.08"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-2.5, "-2.5"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {1e-300, "1E-300"},
        {5e-324, "5E-324"},
        {123456789012345.67, "123456789012345.67"},
        {1e15, "1E15"},
        {DBL_MAX, "1.7976931348623157E308"},
        {-DBL_MIN, "-2.2250738585072014E-308"},
    };
    for (const TExactCase& c : cases) {
        EXPECT_EQ(ExactNumberText(c.value, '.'), c.point) << c.point;
        std::string comma = c.point;
        for (char& ch : comma)
            ch = ch == '.' ? ',' : ch;
        EXPECT_EQ(ExactNumberText(c.value, ','), comma) << c.point;
    }
    for (const double fault :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(ExactNumberText(fault, ','), EPlatformError);
}

// Read back with the window's number rules, which go through long double, every text gives
// the very double it was written from: across the decades, at both ends of the range, and
// beside the values whose shortest digits lie nearest a rounding boundary.
TEST(ExactNumberText, ReadsBackAsTheSameDouble) {
    std::vector<double> values = {DBL_MAX, DBL_MIN,           5e-324, 0.1, 1.0 / 3,
                                  2.0 / 3, 9007199254740993.0};
    for (double x = 1e-320; x < 1e300; x *= 7.3)
        values.push_back(x);
    for (int i = 0; i < 20000; ++i)
        values.push_back(std::nextafter(30.0, 0.0) - i * 1e-13);
    for (const double value : values) {
        for (const double signed_ : {value, -value}) {
            const std::string text = ExactNumberText(signed_, ',');
            EXPECT_LE(text.size(), 24u) << text;
            ASSERT_EQ(StoreDouble(ParseNumber(text, ',')), signed_) << text;
        }
    }
}

TEST(NotANumberText, NamesTheFieldAndQuotesTheText) {
    EXPECT_EQ(NotANumberText("Реактивное сопротивление x0", "0.1"),
              "Реактивное сопротивление x0 «0.1» не является числом.");
    EXPECT_EQ(NotANumberText("Участок №2: температура", std::string(100, '9')),
              "Участок №2: температура «" + std::string(36, '9') + "…" + std::string(36, '9') +
                  "» не является числом.");
    std::string message;
    EXPECT_EQ(ReadDialogNumber("1,5", ',', "Допустимое падение", message), 1.5L);
    EXPECT_EQ(message, "");
    EXPECT_EQ(ReadDialogNumber("1e5000", ',', "Допустимое падение", message), std::nullopt);
    EXPECT_EQ(message, "Допустимое падение «1e5000» не является числом.");
}

TEST(StoreDouble, OverflowIsAPlatformError) {
    EXPECT_EQ(StoreDouble(1.5L), 1.5);
    EXPECT_EQ(StoreDouble(static_cast<long double>(DBL_MAX)), DBL_MAX);
    try {
        StoreDouble(1e4000L);
        FAIL();
    } catch (const EPlatformError& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
    EXPECT_THROW(StoreDouble(-1e309L), EPlatformError);
    // Rounding to double overflows from half an ulp above DBL_MAX on, and not before:
    // 2^1024 - 2^970, halfway between DBL_MAX (0x1.fffffffffffffp1023) and 2^1024.
    const long double firstOverflow = 0x1.fffffffffffff8p1023L;
    EXPECT_EQ(StoreDouble(std::nextafter(firstOverflow, 0.0L)), DBL_MAX);
    EXPECT_THROW(StoreDouble(firstOverflow), EPlatformError);
    EXPECT_THROW(StoreDouble(-firstOverflow), EPlatformError);
}

} // namespace
} // namespace linotron
