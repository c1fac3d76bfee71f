#include "DropMethod.h"
#include "PlatformError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace linotron {
namespace {

using Lines = std::vector<std::string>;

TEST(ReactanceText, TheFewestDigitsInTheWindowsSeparator) {
    EXPECT_EQ(ReactanceText(0.08, ','), "0,08");
    EXPECT_EQ(ReactanceText(0.08, '.'), "0.08");
    EXPECT_EQ(ReactanceText(0.075, ','), "0,075");
    EXPECT_EQ(ReactanceText(0.00001, ','), "0,00001");
    EXPECT_EQ(ReactanceText(0, ','), "0");
    EXPECT_EQ(ReactanceText(1, ','), "1");
}

TEST(ReadReactance, FromZeroToOneOhmPerKilometre) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    for (const Case& c : {Case{"0,08", 0.08}, Case{"0", 0.0}, Case{"-0", 0.0}, Case{"1", 1.0},
                          Case{"1E-1", 0.1}, Case{" 0,1 ", 0.1}, Case{"1,0001", std::nullopt},
                          Case{"-0,01", std::nullopt}, Case{"2", std::nullopt}}) {
        const std::optional<double> read = ReadReactance(c.text, ',');
        EXPECT_EQ(read, c.value) << c.text;
        if (read && *read == 0) {
            EXPECT_FALSE(std::signbit(*read)) << c.text;
        }
    }
    for (const char* rejected : {"", "abc", "0.08", "0,08 Ом"}) {
        EXPECT_THROW(ReadReactance(rejected, ','), EPlatformError) << rejected;
    }
    EXPECT_EQ(ReadReactance("0.08", '.'), 0.08);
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
