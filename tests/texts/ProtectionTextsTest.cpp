#include "texts/ProtectionTexts.h"
#include "calc/Calculate.h"
#include "calc/NumberConventions.h"
#include "texts/SizingTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace linotron {
namespace {

int Size(const char* entry) {
    return ChoiceIndexOf(sfCrossSection, entry);
}

TProtectedSection Section(int material, const char* size, double length,
                          std::optional<double> iz = {}, TInsulation insulation = inPvc) {
    return {material, Size(size), length, insulation, iz};
}

TProtectionSettings Device(TProtectiveDevice device, double in, double ia,
                           std::optional<double> external = {},
                           TCircuitKind circuit = ccFinalSocketOutlets) {
    TProtectionSettings settings;
    settings.device = device;
    settings.ratedCurrent = in;
    settings.tripCurrent = ia;
    settings.externalImpedance = external;
    settings.circuit = circuit;
    return settings;
}

// The check of the line as the analysis makes it, the sections numbered as in the window.
struct TLineGiven {
    std::vector<TProtectedSection> sections;
    TProtectionSettings settings;
    double current = 10; // IB, A
    bool capacityChecked = true;
    int phaseVoltage = 230;
    TSectionFlags leftOut{};
};

TLineProtection Protect(const TLineGiven& given) {
    TLineProtection p;
    p.settings = given.settings;
    for (const TProtectedSection& section : given.sections) {
        p.numbers.at(p.line.count) = p.line.count + 1;
        p.line.sections.at(p.line.count++) = section;
    }
    p.line.current = given.current;
    p.line.capacityChecked = given.capacityChecked;
    p.line.phaseVoltage = given.phaseVoltage;
    p.result = AnalyseProtection(p.line, p.settings);
    p.leftOut = given.leftOut;
    p.currentText = ExactNumberText(given.current, ',');
    return p;
}

struct TVerdictCase {
    const char* name;
    TLineGiven given;
    const char* verdict;
};

TEST(ProtectionVerdictText, TheFirstFailureInWords) {
    // Copper 2,5 mm², 10 m, conventional: Iк1 = 0,8·230/(0,0225·10·2/2,5) = 1022,2 A.
    const TProtectedSection shortLine = Section(kCopper, "2.5", 10, 27);
    TProtectionSettings fuse16 = Device(pdFuseGG, 16, 110);
    TProtectionSettings thermal = Device(pdBreakerC, 16, 160);
    thermal.letThrough = 400000; // √ = 632,46: copper 4 mm² XLPE needs 632,46/143 = 4,42 mm²
    const TVerdictCase cases[] = {
        {"all met", {{shortLine}, Device(pdBreakerC, 16, 160)}, "Защита: в норме"},
        {"C10 on 100 m of 1,5 mm² at 220 V: 58,67 A",
         {{Section(kCopper, "1.5", 100, 19.5)}, Device(pdBreakerC, 10, 100), 10, true, 220},
         "Защита: в конце линии Iк1 = 58,66 А меньше Ia = 100 А — отключение за 0,4 с не "
         "обеспечено"},
        {"a distribution circuit has 5 s",
         {{Section(kCopper, "1.5", 100, 19.5)},
          Device(pdBreakerC, 10, 100, {}, ccDistribution),
          10,
          true,
          220},
         "Защита: в конце линии Iк1 = 58,66 А меньше Ia = 100 А — отключение за 5 с не "
         "обеспечено"},
        {"IB above In",
         {{shortLine}, Device(pdBreakerC, 25, 250), 27},
         "Защита: ток участка №1 27 А больше In 25 А"},
        {"27 A on Iz 27,2 A: no rating between",
         {{Section(kCopper, "2.5", 10, 27.2)}, Device(pdBreakerC, 32, 320), 27},
         "Защита: In 32 А больше Iz 27,2 А участка №1"},
        {"In = Iz is met",
         {{Section(kCopper, "2.5", 10, 25)}, Device(pdBreakerC, 25, 250), 25},
         "Защита: в норме"},
        {"In above Iz of section 2",
         {{Section(kCopper, "6", 5, 46), Section(kCopper, "2.5", 5, 21)},
          Device(pdBreakerC, 25, 250),
          20},
         "Защита: In 25 А больше Iz 21 А участка №2"},
        {"gG 16: I2 = 1,6·In",
         {{Section(kCopper, "2.5", 10, 17)}, fuse16},
         "Защита: I2 = 25,6 А больше 1,45·Iz = 24,65 А участка №1"},
        {"gG 10: I2 = 1,9·In",
         {{Section(kCopper, "2.5", 10, 13)}, Device(pdFuseGG, 10, 82)},
         "Защита: I2 = 19 А больше 1,45·Iz = 18,85 А участка №1"},
        {"no Iz",
         {{Section(kCopper, "2.5", 10)}, Device(pdBreakerC, 16, 160)},
         "Защита: нет данных Iz для участка №1"},
        {"thermal, phase of section 2",
         {{Section(kCopper, "6", 5, 46), Section(kCopper, "4", 5, 45, inXlpe)}, thermal},
         "Защита: участок №2: фазный проводник 4 мм² меньше √(I²t)/k = 4,42 мм²"},
        {"capacity off",
         {{Section(kCopper, "2.5", 10)}, Device(pdBreakerC, 16, 160), 10, false},
         "Защита: отключение в норме, Iz не проверялся: включите «Проверять допустимый ток…»"},
        {"a section left out",
         {{shortLine}, Device(pdBreakerC, 16, 160), 10, true, 230, {false, true}},
         "Защита: участок №2 не проверен"},
        {"a failure stands with a section left out",
         {{Section(kCopper, "1.5", 100, 19.5)},
          Device(pdBreakerC, 10, 100),
          10,
          true,
          220,
          {false, false, true, true}},
         "Защита: в конце линии Iк1 = 58,66 А меньше Ia = 100 А — отключение за 0,4 с не "
         "обеспечено"},
        {"nothing computed", {{}, Device(pdBreakerC, 16, 160)}, ""},
    };
    for (const TVerdictCase& c : cases)
        EXPECT_EQ(ProtectionVerdictText(Protect(c.given), ','), c.verdict) << c.name;
}

TEST(ProtectionVerdictText, JudgedOnExactValues) {
    // Iк1 = 1022,2 A: an Ia a hair above it fails, though both read 1022,22 A.
    const TProtectedSection section = Section(kCopper, "2.5", 10, 27);
    const long double ik1 = 0.8L * 230 / (0.0225L * 10 * 2 / 2.5L);
    TLineGiven given{{section}, Device(pdBreakerC, 16, static_cast<double>(ik1))};
    const TLineProtection exact = Protect(given);
    given.settings.tripCurrent =
        std::nextafter(static_cast<double>(*exact.result.ends[0].ik1), 2e3);
    EXPECT_EQ(ProtectionVerdictText(exact, ','), "Защита: в норме");
    EXPECT_EQ(ProtectionVerdictText(Protect(given), ','),
              "Защита: в конце линии Iк1 = 1022,22 А меньше Ia = 1022,2222222222224 А — "
              "отключение за 0,4 с не обеспечено");
}

TEST(DeviceText, TheDeviceAndWhereItsIaComesFrom) {
    EXPECT_EQ(DeviceText(Device(pdBreakerC, 16, 160), ','),
              "Автоматический выключатель C16, Ia = 160 А (10·In)");
    EXPECT_EQ(DeviceText(Device(pdBreakerB, 6, 30), ','),
              "Автоматический выключатель B6, Ia = 30 А (5·In)");
    EXPECT_EQ(DeviceText(Device(pdBreakerD, 16, 224), ','),
              "Автоматический выключатель D16, Ia = 224 А");
    EXPECT_EQ(DeviceText(Device(pdFuseGG, 25, 183), ','),
              "Предохранитель gG 25 А, Ia = 183 А (по данным изготовителя: уточните по кривой "
              "аппарата)");
    EXPECT_EQ(DeviceText(Device(pdFuseGG, 25, 110, {}, ccDistribution), ','),
              "Предохранитель gG 25 А, Ia = 110 А (отключение за 5 с, ГОСТ Р МЭК 60269-1)");
    EXPECT_EQ(DeviceText(Device(pdBreakerC, 6.5, 65), '.'),
              "Автоматический выключатель C6.5, Ia = 65 А (10·In)");
}

// The five sections by hand (ProtectionTest): C25, Zвнеш 0,2 Ω, Zs 0,721671 Ω, Iк1 302,7695 A.
TLineGiven FiveSections() {
    TProtectionSettings settings = Device(pdBreakerC, 25, 250, 0.2);
    settings.letThrough = 400000;
    return {{Section(kCopper, "16", 30, 76), Section(kCopper, "10", 20, 57),
             Section(kAluminium, "25", 40, 84, inXlpe), Section(kCopper, "6", 15, 41),
             Section(kCopper, "4", 10, 40, inXlpe)},
            settings,
            20};
}

TEST(FaultLoopHint, EachSectionsEnd) {
    const TLineProtection p = Protect(FiveSections());
    EXPECT_EQ(FaultLoopHint(p, 1, ','), "Iк1 в конце участка = 772,91 А (Zs = 0,2827 Ом)");
    EXPECT_EQ(FaultLoopHint(p, 5, ','), "Iк1 в конце участка = 302,76 А (Zs = 0,7217 Ом)");
    EXPECT_EQ(FaultLoopHint(p, 5, '.'), "Iк1 в конце участка = 302.76 А (Zs = 0.7217 Ом)");
    const TLineProtection bare =
        Protect({{Section(kCopper, "16", 0, 76)}, Device(pdBreakerC, 16, 160)});
    EXPECT_EQ(FaultLoopHint(bare, 1, ','), "Iк1 в конце участка не ограничен (Zs = 0 Ом)");
    EXPECT_EQ(FaultLoopHint(bare, 2, ','), "");
    // A length of 1E-320 m: a current beyond every double is no "inf".
    const TLineProtection tiny =
        Protect({{Section(kCopper, "16", 1e-320, 76)}, Device(pdBreakerC, 16, 160)});
    EXPECT_EQ(FaultLoopHint(tiny, 1, ','), "Iк1 в конце участка = 1,797E308 А (Zs = 3E-323 Ом)");
}

TEST(ProtectionReportLines, TheWholeCheck) {
    const std::string in(10, ' ');
    const std::vector<std::string> expected = {
        in + "ЗАЩИТА  ЛИНИИ  -  ГОСТ Р 50571.4.41-2022, ГОСТ Р 50571.4.43, система TN :",
        in + "Аппарат:  Автоматический выключатель C25, Ia = 250 А (10·In) .",
        in + "Цепь:  конечная, с розетками ,  время отключения не более 0,4 с (таблица 41.1) .",
        in + "Zвнеш = 0,2 Ом ,  U0 = 230 В ,  Iк1 = 0,95·U0/Zs .",
        in + "PE (того же сечения и материала, что фазный):  участок №1 — 16 мм², участок №2 — 10 "
             "мм², участок №3 — 25 мм², участок №4 — 6 мм², участок №5 — 4 мм² .",
        in + "В конце линии:  Zs = 0,7217 Ом ,  Iк1 = 302,76 А  -  не меньше Ia = 250 А: "
             "отключение за 0,4 с обеспечено .",
        in + "Перегрузка:  IB 20 А ≤ In 25 А ≤ Iz ,  I2 = 36,25 А ≤ 1,45·Iz на всех участках  -  в "
             "норме .",
        in + "Термическая стойкость:  участок №5: фазный проводник 4 мм² меньше √(I²t)/k = 4,42 "
             "мм²  -  не обеспечена .",
        // 22,955… m, cut as lengths are.
        in + "Наибольшая длина участка №5 по отключению:  22,95 м .",
    };
    EXPECT_EQ(ProtectionReportLines(Protect(FiveSections()), ','), expected);
}

TEST(ProtectionReportLines, TheOtherWays) {
    // The conventional method, PE by Table 54.2, a section of its own device, no I²t.
    TLineGiven given{{Section(kCopper, "50", 20, 150), Section(kCopper, "2.5", 10, 21)},
                     Device(pdFuseGG, 25, 110, {}, ccDistribution),
                     20};
    given.settings.pe = peTable54_2;
    std::vector<std::string> lines = ProtectionReportLines(Protect(given), ',');
    ASSERT_EQ(lines.size(), 9U);
    EXPECT_EQ(lines[3], "          Zвнеш неизвестно: условный метод, 0,8·U0 ,  U0 = 230 В .");
    EXPECT_EQ(lines[4], "          PE (по таблице 54.2):  участок №1 — 25 мм², участок №2 — 2,5 "
                        "мм² .");
    EXPECT_EQ(lines[6], "          Перегрузка:  In 25 А больше Iz 21 А участка №2 — участку "
                        "нужен свой аппарат .");
    EXPECT_EQ(lines[7], "          Термическая стойкость:  не проверялась (нет I²t аппарата) .");

    // A Y/Yн estimate; a section left out: no verdict at the end, no longest length.
    given.settings.externalImpedance = 0.1039;
    given.settings.externalEstimated = true;
    given.leftOut = {false, false, true};
    lines = ProtectionReportLines(Protect(given), ',');
    ASSERT_EQ(lines.size(), 9U);
    EXPECT_EQ(lines[3], "          Zвнеш = 0,1039 Ом (оценка) ,  U0 = 230 В ,  Iк1 = 0,95·U0/Zs .");
    EXPECT_EQ(lines[5].rfind("          В конце участка №2:  Zs = ", 0), 0U) << lines[5];
    EXPECT_EQ(lines[5].find("обеспечено"), std::string::npos) << lines[5];
    EXPECT_EQ(lines[8], "          Защита не проверена: участок №3 не вычислен .");

    // Without the capacity check; nothing at all without a section.
    given = {{Section(kCopper, "2.5", 10)}, Device(pdBreakerC, 16, 160), 10, false};
    EXPECT_EQ(ProtectionReportLines(Protect(given), ',').at(6),
              "          Перегрузка:  Iz не проверялся: включите «Проверять допустимый ток…» .");
    EXPECT_TRUE(ProtectionReportLines(Protect({{}, Device(pdBreakerC, 16, 160)}), ',').empty());
}

TEST(ProtectionUnmetText, SaysWhichConditionFails) {
    EXPECT_EQ(
        ProtectionUnmetText(
            Protect({{Section(kCopper, "625", 100000, 1000)}, Device(pdBreakerC, 16, 160)}), ','),
        "Даже при 625 мм² на всех участках защита не выполняется: в конце линии Iк1 = "
        "25,55 А меньше Ia = 160 А — отключение за 0,4 с не обеспечено");
}

} // namespace
} // namespace linotron

namespace linotron {
namespace {

// 5 km of copper 625 mm² at 10 A meets 5 %, but a C63 (Ia 630 A) does not trip in time at its
// end: Iк1 = 0,8·230/(0,0225·5000·2/625) = 511,11 A. The dialog says so.
TEST(SizingTexts, SaysWhenTheProtectionStopsTheProposal) {
    TSizingSection section;
    section.sized = true;
    section.material = kCopper;
    section.crossSection = Size("625");
    Lookup(section.inputs, kCopper, section.crossSection, ChoiceIndexOf(sfVoltage, "230"));
    section.inputs.current = 10;
    section.inputs.length = 5000;
    section.inputs.cosPhi = 1;
    section.currentText = "10";
    const TSizingLine line = {section};
    TLineSettings settings;
    settings.protection.on = true;
    settings.protection.device = Device(pdBreakerC, 63, 630);
    const TProtectionSizing protection(line, settings);
    const TNorm five{nkTable, 1, 5, false};
    const TSizing sizing = ProposeSections(line, five, {}, protection.Test());
    ASSERT_FALSE(sizing.possible);
    const TSizingTexts texts = SizingTexts(line, sizing, five, ',', false, protection.AtLargest());
    EXPECT_FALSE(texts.applicable);
    EXPECT_EQ(texts.verdict,
              "Даже при 625 мм² на всех участках защита не выполняется: в конце линии Iк1 = "
              "511,11 А меньше Ia = 630 А — отключение за 0,4 с не обеспечено");
    // Without the check the line is within: the proposal is the chosen one.
    EXPECT_TRUE(ProposeSections(line, five).possible);
}

} // namespace
} // namespace linotron
