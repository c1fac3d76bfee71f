#include "texts/NormTexts.h"
#include "calc/Calculate.h"
#include "calc/Norm.h"
#include "calc/PlatformError.h"
#include "tests/support/Printers.h"
#include "tests/support/ScriptedMainFormView.h"
#include "tests/support/SectionFlags.h"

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

struct TLimitCase {
    int base; // percent
    long double length;
    long double hundredths; // base × 100 + (length − 100) × 0,5, at most 50 more
    const char* shown;
};

// The limit is reckoned in hundredths, so that a half-way value rounds up as the window
// rounds it: 5 + 0,005 at 101 m is 5,01, not the 5,00 of binary 5,005 just below.
TEST(LimitInForce, InHundredthsRoundedAsTheWindowRounds) {
    const TLimitCase cases[] = {
        {3, 101, 300.5L, "3,01"}, {5, 101, 500.5L, "5,01"}, {3, 103, 301.5L, "3,02"},
        {5, 103, 501.5L, "5,02"}, {3, 150, 325, "3,25"},    {5, 150, 525, "5,25"},
        {3, 200, 350, "3,50"},    {5, 200, 550, "5,50"},    {3, 250, 350, "3,50"},
        {5, 250, 550, "5,50"},
    };
    for (const TLimitCase& c : cases) {
        const TNorm norm = Row(c.base == 3 ? 0 : 1, true);
        EXPECT_EQ(LimitHundredths(norm, c.length), c.hundredths)
            << c.base << " %, " << static_cast<double>(c.length) << " m";
        EXPECT_EQ(VerdictText(Judge(norm, c.length, std::nullopt), ','),
                  std::string("Допустимое падение ") + c.shown + "%")
            << c.base << " %, " << static_cast<double>(c.length) << " m";
    }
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
        // 5,005 % at 101 m is shown 5,01 and a total shown 5,01 is within it.
        TVerdictCase{"HalfWayLimitAt101m", Row(1, true), 101, 5.0096,
                     "Допустимое падение 5,01%: в норме, запас 0,00%"},
        TVerdictCase{"HalfWayLimitExceeded", Row(1, true), 101, 5.016,
                     "Допустимое падение 5,01%: превышено на 0,01%"},
        // From 100 % on the window shows four significant digits: 99,99 + 0,245 is 100,2.
        TVerdictCase{"HalfWayAbove100", Custom(99.99, true), 149, 0,
                     "Допустимое падение 100,20%: в норме, запас 100,20%"},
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

// The line: copper 1,5 mm², 4,714 A over 101 m at cos φ 1 and 230 V gives 5,01 %,
// judged against 5 % with the allowance for its 101 m.
TEST(Verdict, HalfWayLimitOfARealLine) {
    testing::ScriptedMainFormView view;
    TCalcState state;
    view.Fill(1, "Медь", "1.5", "4,714", "101", "1", "230");
    RunCalculate(view, state, ',');
    ASSERT_EQ(view.total, "ПАДЕНИЕ=5,01%");
    EXPECT_EQ(VerdictText(Judge(Row(1, true), state.lineLength, state.total), ','),
              "Допустимое падение 5,01%: в норме, запас 0,00%");
}

using testing::LeftOut;

struct TLeftOutCase {
    TSectionFlags leftOut;
    const char* text;
};

// A total from a run that left sections out is not judged: the status bar names them.
TEST(Verdict, SectionsLeftOutAreNamedInsteadOfAVerdict) {
    const TLeftOutCase cases[] = {
        {LeftOut({1}), "Допустимое падение 4,50%: участок №1 не вычислен"},
        {LeftOut({3}), "Допустимое падение 4,50%: участок №3 не вычислен"},
        {LeftOut({1, 3}), "Допустимое падение 4,50%: участки №1, №3 не вычислены"},
        {LeftOut({1, 2, 3, 4, 5}),
         "Допустимое падение 4,50%: участки №1, №2, №3, №4, №5 не вычислены"},
        {LeftOut({}), "Допустимое падение 4,50%: в норме, запас 4,50%"},
    };
    for (const TLeftOutCase& c : cases) {
        const TVerdict verdict = Judge(Custom(4.5), 0, 0.0, c.leftOut);
        EXPECT_EQ(VerdictText(verdict, ','), c.text);
        EXPECT_FALSE(verdict.within && verdict.leftOut != TSectionFlags{}) << c.text;
    }
    // Before any total there is nothing to judge, whatever is recorded.
    EXPECT_EQ(VerdictText(Judge(Custom(4.5), 0, std::nullopt, LeftOut({1})), ','),
              "Допустимое падение 4,50%");
}

// A total from a run that computed a section with a cos φ above 1 is not judged either: its
// drop means nothing. The status bar and the report name the section.
TEST(Verdict, CosPhiAboveOneIsNamedInsteadOfAVerdict) {
    const struct {
        TSectionFlags leftOut;
        TSectionFlags cosPhi;
        const char* text;
    } cases[] = {
        {{}, LeftOut({1}), "Допустимое падение 4,50%: участок №1 — cos φ больше 1"},
        {{}, LeftOut({2, 5}), "Допустимое падение 4,50%: участки №2, №5 — cos φ больше 1"},
        {LeftOut({3}), LeftOut({1}),
         "Допустимое падение 4,50%: участок №3 не вычислен, участок №1 — cos φ больше 1"},
    };
    for (const auto& c : cases) {
        const TVerdict verdict = Judge(Custom(4.5), 0, 0.0, c.leftOut, c.cosPhi);
        EXPECT_FALSE(verdict.judged) << c.text;
        EXPECT_EQ(VerdictText(verdict, ','), c.text);
    }
    EXPECT_EQ(NormReportLines(Custom(4.5), 0, 1.0, {}, LeftOut({2}), ',').back(),
              "          ЗАКЛЮЧЕНИЕ  участок №2 — cos φ больше 1 .");
    EXPECT_EQ(StaleReportLine(), "          Данные изменены после расчёта: нажмите «Вычислить» .");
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
    std::string message;
};

TEST(ReadCustomPercent, AboveZeroUpTo100) {
    const std::string range = kCustomPercentMessage;
    const TCustomCase cases[] = {
        {"4,5", 4.5, ""},
        {"100", 100, ""},
        {" 7 ", 7, ""},
        {"0,01", 0.01, ""},
        {"1E1", 10, ""},
        {"100,0001", std::nullopt, range},
        {"0", std::nullopt, range},
        {"-1", std::nullopt, range},
        {"1E-5000", std::nullopt, range},
        {"1E-400", std::nullopt, range}, // 0 once held as a double
        {"1E400", std::nullopt, range},
        {"-1E400", std::nullopt, range},
    };
    for (const TCustomCase& c : cases) {
        const TValueReading read = ReadCustomPercent(c.text, ',');
        EXPECT_EQ(read.value, c.percent) << c.text;
        EXPECT_EQ(read.message, c.message) << c.text;
    }
}

// Answered like «Условия прокладки»: in Russian, naming the field.
TEST(ReadCustomPercent, ATextThatIsNoNumberIsRefusedNamingTheField) {
    for (const char* text : {"1.5", "", "abc", "5%", "1,2,3", "1E5000"}) {
        const TValueReading read = ReadCustomPercent(text, ',');
        EXPECT_EQ(read.value, std::nullopt) << text;
        EXPECT_EQ(read.message,
                  "Допустимое падение «" + std::string(text) + "» не является числом.");
    }
    EXPECT_EQ(ReadCustomPercent("1.5", '.').value, 1.5);
}

using Lines = std::vector<std::string>;

TEST(NormReportLines, TableRowWithTheAllowance) {
    EXPECT_EQ(NormReportLines(Row(1, true), 150, 3.88, {}, {}, ','),
              (Lines{"          ДОПУСТИМОЕ  ПАДЕНИЕ=5,25% ,",
                     "          Норма  -  ГОСТ Р 50571.5.52-2011, таблица G.52.1: прочие "
                     "нагрузки, питание от сети общего пользования  =  5,00% ,",
                     "          Надбавка за длину  =  0,25% при длине линии 150 м ,",
                     "          ЗАКЛЮЧЕНИЕ  в норме, запас 1,37% ."}));
}

// The line's length as lengths are written, and the allowance and limit of a half-way value.
TEST(NormReportLines, TheLengthAsTypedAndAHalfWayAllowance) {
    EXPECT_EQ(NormReportLines(Row(1, true), 101, 5.0096, {}, {}, ','),
              (Lines{"          ДОПУСТИМОЕ  ПАДЕНИЕ=5,01% ,",
                     "          Норма  -  ГОСТ Р 50571.5.52-2011, таблица G.52.1: прочие "
                     "нагрузки, питание от сети общего пользования  =  5,00% ,",
                     "          Надбавка за длину  =  0,01% при длине линии 101 м ,",
                     "          ЗАКЛЮЧЕНИЕ  в норме, запас 0,00% ."}));
    EXPECT_EQ(NormReportLines(Row(1, true), 1234.5, 1, {}, {}, ',')[2],
              "          Надбавка за длину  =  0,50% при длине линии 1234,5 м ,");
    EXPECT_EQ(NormReportLines(Row(1, true), 12345.6, 1, {}, {}, ',')[2],
              "          Надбавка за длину  =  0,50% при длине линии 12345,6 м ,");
}

TEST(NormReportLines, SectionsLeftOutInsteadOfTheVerdict) {
    EXPECT_EQ(NormReportLines(Custom(4.5), 0, 0, LeftOut({1}), {}, ','),
              (Lines{"          ДОПУСТИМОЕ  ПАДЕНИЕ=4,50% ,",
                     "          Норма  -  задано пользователем  =  4,50% ,",
                     "          ЗАКЛЮЧЕНИЕ  участок №1 не вычислен ."}));
    EXPECT_EQ(NormReportLines(Custom(4.5), 0, 0, LeftOut({2, 5}), {}, ',').back(),
              "          ЗАКЛЮЧЕНИЕ  участки №2, №5 не вычислены .");
}

TEST(NormReportLines, CustomValueExceeded) {
    EXPECT_EQ(NormReportLines(Custom(2.5), 150, 3.88, {}, {}, ','),
              (Lines{"          ДОПУСТИМОЕ  ПАДЕНИЕ=2,50% ,",
                     "          Норма  -  задано пользователем  =  2,50% ,",
                     "          ЗАКЛЮЧЕНИЕ  превышено на 1,38% ."}));
}

TEST(NormReportLines, NoneWithoutANormOrATotal) {
    EXPECT_EQ(NormReportLines(TNorm{}, 150, 3.88, {}, {}, ','), Lines{});
    EXPECT_EQ(NormReportLines(Row(1), 150, std::nullopt, {}, {}, ','), Lines{});
}

TEST(NormReportLines, AnyLengthIsWrittenFinite) {
    const long double huge = 5.0L * std::numeric_limits<double>::max();
    const Lines lines = NormReportLines(Row(1, true), huge, 1, {}, {}, ',');
    ASSERT_EQ(lines.size(), 4u);
    // The largest double, cut rather than rounded up as lengths are.
    EXPECT_EQ(lines[2], "          Надбавка за длину  =  0,50% при длине линии 1,797E308 м ,");
}

} // namespace
} // namespace linotron
