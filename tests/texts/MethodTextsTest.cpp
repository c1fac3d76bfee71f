#include "texts/MethodTexts.h"
#include "calc/DropMethod.h"
#include "calc/PlatformError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace linotron {
namespace {

using Lines = std::vector<std::string>;

TEST(ReadReactance, ZeroOrFromATenThousandthToOneOhmPerKilometre) {
    const std::string range = "Реактивное сопротивление x0 должно быть 0 или от 0,0001 до 1 Ом/км.";
    EXPECT_EQ(ReactanceRangeText(','), range);
    EXPECT_EQ(ReactanceRangeText('.'),
              "Реактивное сопротивление x0 должно быть 0 или от 0.0001 до 1 Ом/км.");
    struct Case {
        const char* text;
        std::optional<double> value;
        std::string message;
    };
    const auto notANumber = [](const std::string& text) {
        return "Реактивное сопротивление x0 «" + text + "» не является числом.";
    };
    for (const Case& c : {
             Case{"0,08", 0.08, ""},
             Case{"0", 0.0, ""},
             Case{"-0", 0.0, ""},
             Case{"1", 1.0, ""},
             Case{"1E-1", 0.1, ""},
             Case{" 0,1 ", 0.1, ""},
             Case{"0,0001", 0.0001, ""},
             Case{"-1E-5000", 0.0, ""}, // too small for any number: 0
             Case{"1,0001", std::nullopt, range},
             Case{"-0,01", std::nullopt, range},
             Case{"2", std::nullopt, range},
             Case{"1E4000", std::nullopt, range},
             Case{"-1E4000", std::nullopt, range},
             Case{"0,00009", std::nullopt, range},
             Case{"1E-300", std::nullopt, range},
             Case{"1E-400", std::nullopt, range}, // 0 as a double, but not typed as 0
             Case{"", std::nullopt, notANumber("")},
             Case{"abc", std::nullopt, notANumber("abc")},
             Case{"0.08", std::nullopt, notANumber("0.08")},
             Case{"0,08 Ом", std::nullopt, notANumber("0,08 Ом")},
             Case{"1E5000", std::nullopt, notANumber("1E5000")},
         }) {
        const TValueReading read = ReadReactance(c.text, ',');
        EXPECT_EQ(read.value, c.value) << c.text;
        EXPECT_EQ(read.message, c.message) << c.text;
        if (read.value && *read.value == 0) {
            EXPECT_FALSE(std::signbit(*read.value)) << c.text;
        }
    }
    EXPECT_EQ(ReadReactance("0.08", '.').value, 0.08);
}

TEST(MethodReportLines, NamesTheMethodAndX0InTheReportsStyle) {
    EXPECT_EQ(MethodReportLines({dmR0At20, 0.08}, ','), Lines{});
    EXPECT_EQ(MethodReportLines({dmR0At20, 0.5}, ','), Lines{});
    EXPECT_EQ(MethodReportLines({dmAnnexG, 0.08}, ','),
              Lines{"          РАСЧЁТ  -  приложение G ГОСТ Р 50571.5.52-2011: r = 1,25·r0, "
                    "x0 = 0,08 Ом/км ,"});
    EXPECT_EQ(MethodReportLines({dmConductor70, 0.1}, ','),
              Lines{"          РАСЧЁТ  -  жилы при 70 °C, IEC 60228, приложение B: "
                    "r = r0·(234,5 + 70)/254,5 (медь), r0·(228 + 70)/248 (алюминий), "
                    "x0 = 0,1 Ом/км ,"});
    EXPECT_EQ(MethodReportLines({dmConductor90, 0}, '.'),
              Lines{"          РАСЧЁТ  -  жилы при 90 °C, IEC 60228, приложение B: "
                    "r = r0·(234.5 + 90)/254.5 (медь), r0·(228 + 90)/248 (алюминий), "
                    "x0 = 0 Ом/км ,"});
}

// With a norm, whose limits come from Annex G, the report names the first method too, with
// how far below Annex G's formula it lies and where to choose that one.
TEST(MethodReportLines, TheFirstMethodNamedWithANorm) {
    const Lines lines = MethodReportLines({dmR0At20, 0.08}, ',', true);
    EXPECT_EQ(lines,
              (Lines{"          РАСЧЁТ  -  r0 при 20 °C, без реактивного сопротивления: "
                     "ΔU = √k·I·r0·cos φ·L/(10·U) ,",
                     "          Это падение ниже, чем по формуле приложения G ГОСТ Р "
                     "50571.5.52-2011, от которой идут допустимые значения: на 20 % при cos φ 1, "
                     "до 62 % при cos φ 0,9 и до 71 % при cos φ 0,8; расчёт по приложению G — "
                     "«Расчёт» → «Приложение G: 1,25·r0 и x0» ,"}));
    EXPECT_NE(MethodReportLines({dmR0At20, 0.08}, '.', true).at(1).find("cos φ 0.9 и"),
              std::string::npos);
    // The others are named as without a norm.
    EXPECT_EQ(MethodReportLines({dmAnnexG, 0.08}, ',', true),
              MethodReportLines({dmAnnexG, 0.08}, ','));
}

TEST(MethodField, NamesTheMethodInForce) {
    EXPECT_EQ(MethodFieldText({dmR0At20, 0.5}, ','),
              "Расчёт: r0 при 20 °C, без реактивного сопротивления");
    EXPECT_EQ(MethodFieldText({dmAnnexG, 0.08}, ','),
              "Расчёт: Приложение G: 1,25·r0 и x0, x0 = 0,08 Ом/км");
    EXPECT_EQ(MethodFieldText({dmConductor90, 0.1}, '.'),
              "Расчёт: Жилы при 90 °C (сшитый полиэтилен) и x0, x0 = 0.1 Ом/км");
    EXPECT_EQ(MethodFieldTip({dmR0At20, 0.08}, ','),
              "r0 при 20 °C, без реактивного сопротивления: ΔU = √k·I·r0·cos φ·L/(10·U).\n"
              "Это падение ниже, чем по формуле приложения G ГОСТ Р 50571.5.52-2011, от которой "
              "идут допустимые значения: на 20 % при cos φ 1, до 62 % при cos φ 0,9 и до 71 % "
              "при cos φ 0,8; расчёт по приложению G — «Расчёт» → «Приложение G: 1,25·r0 и x0».");
    EXPECT_EQ(MethodFieldTip({dmAnnexG, 0.08}, ','),
              "приложение G ГОСТ Р 50571.5.52-2011: r = 1,25·r0, x0 = 0,08 Ом/км");
}

} // namespace
} // namespace linotron
