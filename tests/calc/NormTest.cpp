#include "Norm.h"
#include "Calculate.h"
#include "PlatformError.h"
#include "Printers.h"
#include "ScriptedMainFormView.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace linotron {
namespace {

TNorm Row(int row, bool allowance = false) {
    return {nkTable, row, static_cast<double>(kNormRows.at(row).percent), allowance};
}

TNorm Custom(double percent, bool allowance = false) {
    return {nkCustom, 0, percent, allowance};
}

TEST(NormRows, TheFourValuesOfTheTable) {
    EXPECT_EQ(kNormRows[0].percent, 3);
    EXPECT_EQ(kNormRows[1].percent, 5);
    EXPECT_EQ(kNormRows[2].percent, 6);
    EXPECT_EQ(kNormRows[3].percent, 8);
}

struct TAllowanceCase {
    long double length;
    long double allowance;
};

TEST(LengthAllowance, FiveThousandthsPerMetreBeyond100UpToHalfAPercent) {
    const TAllowanceCase cases[] = {
        {-50, 0},     {0, 0},
        {100, 0},     {101, 0.005L},
        {150, 0.25L}, {200, 0.5L},
        {250, 0.5L},  {std::numeric_limits<long double>::infinity(), 0.5L},
    };
    for (const TAllowanceCase& c : cases)
        EXPECT_NEAR(static_cast<double>(LengthAllowance(c.length)),
                    static_cast<double>(c.allowance), 1e-15)
            << static_cast<double>(c.length) << " m";
}

struct TVerdictCase {
    const char* name;
    TNorm norm;
    long double lineLength;
    std::optional<double> total;
    const char* text;
};

void PrintTo(const TVerdictCase& c, std::ostream* out) {
    *out << c.name << ": " << ::testing::PrintToString(c.norm) << ", the line "
         << static_cast<double>(c.lineLength) << " m, the total ";
    if (c.total)
        *out << *c.total << " %";
    else
        *out << "not computed";
    *out << "; expected " << testing::Quoted(c.text);
}

class VerdictTest : public ::testing::TestWithParam<TVerdictCase> {};

TEST_P(VerdictTest, StatusText) {
    const TVerdictCase& c = GetParam();
    EXPECT_EQ(VerdictText(Judge(c.norm, c.lineLength, c.total), ','), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerdictTest,
    ::testing::Values(
        TVerdictCase{"BeforeAnyTotal", Row(1), 0, std::nullopt, "Допустимое падение 5,00%"},
        TVerdictCase{"Within", Row(1), 0, 3.88, "Допустимое падение 5,00%: в норме, запас 1,12%"},
        TVerdictCase{"Above", Row(1), 0, 5.88, "Допустимое падение 5,00%: превышено на 0,88%"},
        // Compared as shown: 4,996 and 5,004 both read 5,00.
        TVerdictCase{"EqualAsShownFromBelow", Row(1), 0, 4.996,
                     "Допустимое падение 5,00%: в норме, запас 0,00%"},
        TVerdictCase{"EqualAsShownFromAbove", Row(1), 0, 5.004,
                     "Допустимое падение 5,00%: в норме, запас 0,00%"},
        TVerdictCase{"AboveByOneHundredth", Row(1), 0, 5.006,
                     "Допустимое падение 5,00%: превышено на 0,01%"},
        TVerdictCase{"EachRow", Row(0), 0, 1, "Допустимое падение 3,00%: в норме, запас 2,00%"},
        TVerdictCase{"PrivateOther", Row(3), 0, 9.5,
                     "Допустимое падение 8,00%: превышено на 1,50%"},
        TVerdictCase{"AllowanceAt100m", Row(1, true), 100, 5.1,
                     "Допустимое падение 5,00%: превышено на 0,10%"},
        TVerdictCase{"AllowanceAt150m", Row(1, true), 150, 5.1,
                     "Допустимое падение 5,25%: в норме, запас 0,15%"},
        TVerdictCase{"AllowanceAt200m", Row(1, true), 200, 5.1,
                     "Допустимое падение 5,50%: в норме, запас 0,40%"},
        TVerdictCase{"AllowanceCappedAt300m", Row(1, true), 300, 5.6,
                     "Допустимое падение 5,50%: превышено на 0,10%"},
        TVerdictCase{"AllowanceOffIgnoresTheLength", Row(1), 300, 5.1,
                     "Допустимое падение 5,00%: превышено на 0,10%"},
        TVerdictCase{"AllowanceBeforeAnyTotal", Row(2, true), 0, std::nullopt,
                     "Допустимое падение 6,00%"},
        TVerdictCase{"Custom", Custom(4.5), 0, 4.5,
                     "Допустимое падение 4,50%: в норме, запас 0,00%"},
        TVerdictCase{"CustomShownRounded", Custom(2.346), 0, 2.35,
                     "Допустимое падение 2,35%: в норме, запас 0,00%"},
        TVerdictCase{"CustomWithAllowance", Custom(100, true), 1000, 0,
                     "Допустимое падение 100,50%: в норме, запас 100,50%"},
        // The extremes a total can reach: never inf or nan.
        TVerdictCase{"HugeTotal", Row(1), 0, std::numeric_limits<double>::max(),
                     "Допустимое падение 5,00%: превышено на 1,798E308%"},
        TVerdictCase{"HugeNegativeTotal", Row(1), 0, -std::numeric_limits<double>::max(),
                     "Допустимое падение 5,00%: в норме, запас 1,798E308%"}),
    [](const ::testing::TestParamInfo<TVerdictCase>& info) { return info.param.name; });

TEST(Verdict, UnderAPointSeparator) {
    EXPECT_EQ(VerdictText(Judge(Row(1), 0, 3.88), '.'),
              "Допустимое падение 5.00%: в норме, запас 1.12%");
}

// The verdict speaks of the total the window shows: a run stopped by an error leaves the
// total and the line's length, and with them the verdict, as they were.
TEST(Verdict, StoppedRunKeepsTheVerdict) {
    testing::ScriptedMainFormView view;
    TCalcState state;
    view.Fill(1, "Алюминий", "240", "100", "200", "0,9", "380"); // 1,03 %, 200 m
    view.Fill(2, "Медь", "16", "20", "50", "1", "230");          // 1,00 %, 50 m
    RunCalculate(view, state, ',');
    const TNorm norm = Row(0, true); // 3 % and, for 250 m, the allowance at its cap of 0,5 %
    const std::string before = VerdictText(Judge(norm, state.lineLength, state.total), ',');
    EXPECT_EQ(before, "Допустимое падение 3,50%: в норме, запас 1,47%");

    view.Text(1, sfCurrent) = "300";
    view.Text(1, sfLength) = "20";
    view.Text(2, sfLength) = "5.0"; // rejected: the run stops after section 1 was computed
    EXPECT_THROW(RunCalculate(view, state, ','), EPlatformError);
    EXPECT_EQ(view.GetResultText(1), "Падение=0,31%");
    EXPECT_EQ(VerdictText(Judge(norm, state.lineLength, state.total), ','), before);

    view.Text(2, sfLength) = "50";
    RunCalculate(view, state, ',');
    EXPECT_EQ(VerdictText(Judge(norm, state.lineLength, state.total), ','),
              "Допустимое падение 3,00%: в норме, запас 1,69%");
}

struct TCustomCase {
    const char* text;
    std::optional<double> percent;
};

TEST(ReadCustomPercent, AboveZeroUpTo100) {
    const TCustomCase cases[] = {
        {"4,5", 4.5},
        {"100", 100},
        {" 7 ", 7},
        {"0,01", 0.01},
        {"1E1", 10},
        {"100,0001", std::nullopt},
        {"0", std::nullopt},
        {"-1", std::nullopt},
        {"1E-5000", std::nullopt},
        {"1E400", std::nullopt},
    };
    for (const TCustomCase& c : cases)
        EXPECT_EQ(ReadCustomPercent(c.text, ','), c.percent) << c.text;
}

TEST(ReadCustomPercent, RejectedTextsThrowTheNumberError) {
    for (const char* text : {"1.5", "", "abc", "5%", "1,2,3"}) {
        try {
            ReadCustomPercent(text, ',');
            ADD_FAILURE() << text;
        } catch (const EPlatformError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
    EXPECT_EQ(ReadCustomPercent("1.5", '.'), 1.5);
}

using Lines = std::vector<std::string>;

TEST(NormReportLines, TableRowWithTheAllowance) {
    EXPECT_EQ(NormReportLines(Row(1, true), 150, 3.88, ','),
              (Lines{"          ДОПУСТИМОЕ  ПАДЕНИЕ=5,25% ,",
                     "          Норма  -  ГОСТ Р 50571.5.52-2011, таблица G.52.1: прочие "
                     "нагрузки, питание от сети общего пользования  =  5,00% ,",
                     "          Надбавка за длину  =  0,25% при длине линии 150,00 м ,",
                     "          ЗАКЛЮЧЕНИЕ  в норме, запас 1,37% ."}));
}

TEST(NormReportLines, CustomValueExceeded) {
    EXPECT_EQ(NormReportLines(Custom(2.5), 150, 3.88, ','),
              (Lines{"          ДОПУСТИМОЕ  ПАДЕНИЕ=2,50% ,",
                     "          Норма  -  задано пользователем  =  2,50% ,",
                     "          ЗАКЛЮЧЕНИЕ  превышено на 1,38% ."}));
}

TEST(NormReportLines, NoneWithoutANormOrATotal) {
    EXPECT_EQ(NormReportLines(TNorm{}, 150, 3.88, ','), Lines{});
    EXPECT_EQ(NormReportLines(Row(1), 150, std::nullopt, ','), Lines{});
}

TEST(NormReportLines, AnyLengthIsWrittenFinite) {
    const long double huge = 5.0L * std::numeric_limits<double>::max();
    const Lines lines = NormReportLines(Row(1, true), huge, 1, ',');
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "          Надбавка за длину  =  0,50% при длине линии 1,798E308 м ,");
}

} // namespace
} // namespace linotron
