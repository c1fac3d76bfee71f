#include "texts/CapacityTexts.h"
#include "calc/Ampacity.h"
#include "calc/Calculate.h"
#include "tests/support/Printers.h"
#include "tests/support/SectionFlags.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace linotron {
namespace {

int Size(const char* entry) {
    return ChoiceIndexOf(sfCrossSection, entry);
}

TInstallation Conditions(TInstallMethod method, TInsulation insulation = inPvc) {
    return WithMethod(TInstallation{.insulation = insulation}, method);
}

// Iz as held, with the separator given.
TEST(IzText, TheIzAsHeld) {
    TInstallation hot = Conditions(imC);
    hot.temperature = 40;
    EXPECT_EQ(IzText(CapacityOf(hot, kCopper, Size("16"), 3), '.'), "Iz = 66.1 А");
    EXPECT_EQ(IzText(CapacityOf(Conditions(imC), kCopper, Size("1.5"), 3), ','), "Iz = 17,5 А");
}

struct TSizeRuleCase {
    const char* name;
    TInstallMethod method;
    int material;
    int loaded;
    const char* size;
    TCapacityKind kind;
    double rowArea;
    double amperes;
    const char* text; // of the tooltip
};

TEST(CapacityOf, SizesBeyondAndBelowTheTable) {
    const TSizeRuleCase cases[] = {
        {"300 mm²", imC, kCopper, 3, "300", ckTabulated, 300, 464, "Iz = 464 А"},
        {"400 mm² carries what 300 does, at least", imC, kCopper, 3, "400", ckTabulated, 300, 464,
         "Iz ≥ 464 А (по строке 300 мм²: в таблице нет больших сечений)"},
        {"625 mm² too", imC, kCopper, 3, "625", ckTabulated, 300, 464,
         "Iz ≥ 464 А (по строке 300 мм²: в таблице нет больших сечений)"},
        {"F 500 mm² is a row of its own", imFFlat, kCopper, 3, "500", ckTabulated, 500, 789,
         "Iz = 789 А"},
        {"F 625 mm² carries what 500 does, not 630", imFFlat, kCopper, 3, "625", ckTabulated, 500,
         789, "Iz ≥ 789 А (по строке 500 мм²: в таблице нет строки 625 мм²)"},
        {"aluminium 1,5 mm²", imC, kAluminium, 3, "1.5", ckBelowTable, 0, 0,
         "Iz: нет данных для алюминия 1,5 мм², метод C"},
        {"aluminium D2 below 16 mm²", imD2, kAluminium, 2, "10", ckBelowTable, 0, 0,
         "Iz: нет данных для алюминия 10 мм², метод D2"},
        {"F below 25 mm²", imFTrefoil, kCopper, 3, "16", ckBelowTable, 0, 0,
         "Iz: нет данных для меди 16 мм², метод F треугольником"},
        {"F on a single-phase line is two touching", imFFlat, kCopper, 2, "16", ckBelowTable, 0, 0,
         "Iz: нет данных для меди 16 мм², метод F, два проводника вплотную"},
        {"G on a single-phase line", imGHorizontal, kCopper, 2, "95", ckNoColumn, 0, 0,
         "Iz: нет данных для метода G по горизонтали при 2 нагруженных проводниках"},
    };
    for (const TSizeRuleCase& c : cases) {
        const TCapacity capacity =
            CapacityOf(Conditions(c.method), c.material, Size(c.size), c.loaded);
        EXPECT_EQ(capacity.kind, c.kind) << c.name;
        EXPECT_EQ(capacity.rowArea, c.rowArea) << c.name;
        EXPECT_EQ(capacity.tabulated, c.amperes) << c.name;
        EXPECT_EQ(IzText(capacity, ','), c.text) << c.name;
        EXPECT_EQ(capacity.beyondTable, std::string(c.text).starts_with("Iz ≥")) << c.name;
        EXPECT_EQ(Carries(capacity, 0), c.kind == ckTabulated) << c.name;
    }
}

struct TReadCase {
    TInstallationTexts texts;
    char separator;
    const char* message; // empty when read
};

TEST(ReadInstallation, RefusesWhatTheFactorTablesDoNotCover) {
    const auto row = [](TInstallMethod method, TInsulation insulation, TGrouping grouping,
                        const char* temperature, const char* circuits, const char* soil) {
        return TInstallationTexts{method, insulation, grouping, temperature, circuits, soil};
    };
    const TReadCase cases[] = {
        {row(imC, inPvc, grBunched, "30", "1", ""), ',', ""},
        {row(imC, inPvc, grBunched, " 32,5 ", "20", "не читается"), ',', ""},
        {row(imC, inPvc, grBunched, "32.5", "1", ""), '.', ""},
        {row(imC, inXlpe, grWall, "61", "9", ""), ',', ""},
        {row(imD2, inPvc, grTouching, "10", "2", "0,5"), ',', ""},
        {row(imGVertical, inPvc, grBunched, "30", "1", ""), ',', ""},
        {row(imC, inPvc, grBunched, "тридцать", "1", ""), ',',
         "Участок №2: температура «тридцать» не является числом."},
        {row(imC, inPvc, grBunched, "32.5", "1", ""), ',',
         "Участок №2: температура «32.5» не является числом."},
        {row(imC, inPvc, grBunched, "61", "1", ""), ',',
         "Участок №2: температура воздуха при изоляции «ПВХ (70 °C)» должна быть от 10 до 60 "
         "°C."},
        {row(imC, inPvc, grBunched, "9,9", "1", ""), ',',
         "Участок №2: температура воздуха при изоляции «ПВХ (70 °C)» должна быть от 10 до 60 "
         "°C."},
        {row(imC, inPvc, grBunched, "1e4000", "1", ""), ',',
         "Участок №2: температура воздуха при изоляции «ПВХ (70 °C)» должна быть от 10 до 60 "
         "°C."},
        {row(imD1, inXlpe, grTouching, "85", "1", "2,5"), ',',
         "Участок №2: температура грунта при изоляции «сшитый полиэтилен (90 °C)» должна быть "
         "от 10 до 80 °C."},
        {row(imC, inPvc, grBunched, "30", "", ""), ',',
         "Участок №2: число цепей «» не является числом."},
        {row(imC, inPvc, grBunched, "30", "2,5", ""), ',',
         "Участок №2: число цепей в группе должно быть целым, от 1 до 20."},
        {row(imC, inPvc, grBunched, "30", "21", ""), ',',
         "Участок №2: число цепей в группе должно быть целым, от 1 до 20."},
        {row(imC, inPvc, grBunched, "30", "0", ""), ',',
         "Участок №2: число цепей в группе должно быть целым, от 1 до 20."},
        {row(imC, inPvc, grBunched, "30", "1e30", ""), ',',
         "Участок №2: число цепей в группе должно быть целым, от 1 до 20."},
        {row(imGHorizontal, inPvc, grBunched, "30", "2", ""), ',',
         "Участок №2: для метода G по горизонтали число цепей в группе может быть только 1: "
         "таблица B.52.17 не даёт для него коэффициентов."},
        {row(imE, inPvc, grWall, "30", "2", ""), ',',
         "Участок №2: расположение «в один слой на стене» не применяется с методом E."},
        {row(imD2, inPvc, grTouching, "20", "1", "3,5"), ',',
         "Участок №2: удельное тепловое сопротивление грунта должно быть от 0,5 до 3 К·м/Вт."},
        {row(imD2, inPvc, grTouching, "20", "1", "0.4"), '.',
         "Участок №2: удельное тепловое сопротивление грунта должно быть от 0.5 до 3 К·м/Вт."},
        {row(imD1, inPvc, grTouching, "20", "1", "x"), ',',
         "Участок №2: удельное тепловое сопротивление грунта «x» не является числом."},
    };
    for (const TReadCase& c : cases) {
        const TInstallationReading reading = ReadInstallation(2, c.texts, c.separator);
        EXPECT_EQ(reading.message, c.message) << c.texts.temperature << " / " << c.texts.circuits;
        EXPECT_EQ(reading.installation.has_value(), *c.message == '\0') << c.message;
    }
    const TInstallationReading read =
        ReadInstallation(1, row(imD2, inXlpe, grTouching, "32,5", "3", "1,5"), ',');
    ASSERT_TRUE(read.installation);
    EXPECT_EQ(*read.installation, (TInstallation{imD2, inXlpe, 32.5, 3, grTouching, 1.5}));
    EXPECT_FALSE(InstallationProblem(*read.installation));
}

TLineSection Computed(const char* voltage, double current) {
    TLineSection section;
    Lookup(section, -1, -1, ChoiceIndexOf(sfVoltage, voltage));
    section.current = current;
    return section;
}

using testing::LeftOut;

TEST(CapacityVerdictText, TheFirstSectionThatFailsThenThoseNotChecked) {
    const TInstallation c = Conditions(imC);
    const TCapacityCheck fine = CheckSection(1, c, kCopper, Size("16"), Computed("380", 50), "50");
    const TCapacityCheck over =
        CheckSection(2, c, kCopper, Size("16"), Computed("380", 100), "100");
    const TCapacityCheck none =
        CheckSection(3, c, kAluminium, Size("1.5"), Computed("220", 5), "5");
    // Two loaded conductors on a single-phase line: B.52.2, C, Cu, 16 mm² is 85 A.
    const TCapacityCheck single =
        CheckSection(4, c, kCopper, Size("16"), Computed("220", 100), "100");
    TInstallation hot = c;
    hot.temperature = 40;
    const TCapacityCheck fraction =
        CheckSection(5, hot, kCopper, Size("16"), Computed("400", 66.5), "66,5");
    // Compared exactly and quoted as typed: 119,05 A is more than 119 A.
    const TCapacityCheck exact =
        CheckSection(1, c, kCopper, Size("35"), Computed("380", 119.05), "119,05");
    const TCapacityCheck beyond =
        CheckSection(2, c, kCopper, Size("400"), Computed("380", 600), "600");
    const TCapacityCheck beyondFine =
        CheckSection(2, c, kCopper, Size("400"), Computed("380", 400), "400");
    const struct {
        const char* name;
        std::vector<TCapacityCheck> checks;
        TSectionFlags leftOut;
        char separator;
        const char* text;
    } cases[] = {
        {"nothing checked", {}, {}, ',', ""},
        {"carried", {fine}, {}, ',', "Ток: в норме"},
        {"the first that fails",
         {fine, over, none},
         {},
         ',',
         "Ток: участок №2 — 100 А больше допустимых 76 А"},
        {"no data fails",
         {fine, none, over},
         {},
         ',',
         "Ток: участок №3 — нет данных для алюминия 1,5 мм², метод C"},
        {"single-phase", {single}, {}, '.', "Ток: участок №4 — 100 А больше допустимых 85 А"},
        {"a fraction", {fraction}, {}, ',', "Ток: участок №5 — 66,5 А больше допустимых 66,1 А"},
        {"exact", {exact}, {}, ',', "Ток: участок №1 — 119,05 А больше допустимых 119 А"},
        {"beyond the table",
         {fine, beyond},
         {},
         ',',
         "Ток: участок №2 — 600 А больше допустимых 464 А (по строке 300 мм²: в таблице нет "
         "больших сечений)"},
        {"beyond the table, carried", {beyondFine}, {}, ',', "Ток: в норме"},
        {"a section left out is not checked",
         {fine},
         LeftOut({3}),
         ',',
         "Ток: участок №3 не проверен"},
        {"several", {}, LeftOut({2, 4}), ',', "Ток: участки №2, №4 не проверены"},
        {"a failure still shows",
         {over},
         LeftOut({3}),
         ',',
         "Ток: участок №2 — 100 А больше допустимых 76 А"},
    };
    for (const auto& t : cases)
        EXPECT_EQ(CapacityVerdictText(t.checks, t.leftOut, t.separator), t.text) << t.name;
}

TEST(CapacityReportLines, IzWithTheConditionsAndTheFactorsNamed) {
    TInstallation hot = Conditions(imC);
    hot.temperature = 40;
    hot.circuits = 2;
    TInstallation ground = Conditions(imD1);
    ground.soilResistivity = 1.5;
    const std::vector<TCapacityCheck> checks = {
        CheckSection(1, hot, kCopper, Size("16"), Computed("380", 50), "50"),
        CheckSection(2, ground, kCopper, Size("400"), Computed("380", 400), "400,0"),
        CheckSection(3, Conditions(imGVertical), kCopper, Size("95"), Computed("220", 5), "5"),
        CheckSection(4, Conditions(imFFlat), kCopper, Size("50"), Computed("230", 119.05),
                     "119,05"),
    };
    const std::string indent(10, ' ');
    const std::string deeper(20, ' ');
    const std::vector<std::string> expected = {
        indent + "ДОПУСТИМЫЙ  ТОК  -  ГОСТ Р 50571.5.52-2011, приложение B :",
        indent + "Участок №1:  Iz = 52,8 А ,  ток 50 А  -  в норме .",
        deeper + "C — кабель открыто на стене, ПВХ (70 °C), воздух 40 °C, " +
            "цепей в группе 2 (в пучке) ;",
        deeper + "Iz = 76 А × 0,87 (температура) × 0,80 (группа)  (таблица B.52.4, графа 6, " +
            "16 мм²) ,",
        indent + "Участок №2:  Iz ≥ 347,6 А (по строке 300 мм²: в таблице нет больших " +
            "сечений) ,  ток 400,0 А  -  превышен .",
        deeper + "D1 — кабель в трубе в земле, ПВХ (70 °C), грунт 20 °C, 1,5 К·м/Вт, " +
            "цепей в группе 1 (вплотную) ;",
        deeper + "Iz = 316 А × 1,00 (температура) × 1,00 (группа) × 1,10 (грунт)  " +
            "(таблица B.52.4, графа 7, 300 мм²) ,",
        indent + "Участок №3:  нет данных для метода G по вертикали " +
            "при 2 нагруженных проводниках ,  ток 5 А .",
        deeper + "G — одножильные кабели с зазором, в ряд по вертикали, ПВХ (70 °C), " +
            "воздух 30 °C, цепей в группе 1 ;",
        // F on a single-phase line: the column of two cables touching, 196 A at 50 mm².
        indent + "Участок №4:  Iz = 196 А ,  ток 119,05 А  -  в норме .",
        deeper + "F, два проводника вплотную, ПВХ (70 °C), воздух 30 °C, " +
            "цепей в группе 1 (в пучке) ;",
        deeper + "Iz = 196 А × 1,00 (температура) × 1,00 (группа)  (таблица B.52.10, графа 4, " +
            "50 мм²) ,",
        indent + "Ток не проверен: участок №5 не вычислен .",
    };
    EXPECT_EQ(CapacityReportLines(checks, LeftOut({5}), ','), expected);
    EXPECT_TRUE(CapacityReportLines({}, {}, ',').empty());
    EXPECT_EQ(CapacityReportLines({}, LeftOut({1, 2}), ','),
              (std::vector<std::string>{
                  indent + "ДОПУСТИМЫЙ  ТОК  -  ГОСТ Р 50571.5.52-2011, приложение B :",
                  indent + "Ток не проверен: участки №1, №2 не вычислены ."}));
}

TEST(NoCarryingSizeText, SaysWhereTheTablesEnd) {
    TInstallation hot = Conditions(imC);
    hot.temperature = 40; // 0,87
    EXPECT_EQ(NoCarryingSizeText(2, Conditions(imC), kCopper, 3, "700", ','),
              "Ток участка №2 (700 А) больше, чем дают таблицы: Iz ≥ 464 А (по строке 300 мм²: в "
              "таблице нет больших сечений)");
    EXPECT_EQ(NoCarryingSizeText(5, hot, kCopper, 3, "1234,5", ','),
              "Ток участка №5 (1234,5 А) больше, чем дают таблицы: Iz ≥ 403,6 А (по строке 300 "
              "мм²: в таблице нет больших сечений)");
    EXPECT_EQ(NoCarryingSizeText(1, Conditions(imFFlat), kCopper, 3, "2000", ','),
              "Ток участка №1 (2000 А) больше, чем дают таблицы: Iz ≥ 789 А (по строке 500 мм²: в "
              "таблице нет строки 625 мм²)");
    EXPECT_EQ(NoCarryingSizeText(3, Conditions(imGHorizontal), kCopper, 2, "10", ','),
              "Ток участка №3 (10 А) не проверить: нет данных для метода G по горизонтали при 2 "
              "нагруженных проводниках");
}

TEST(IzFormulaText, NamesEachFactor) {
    TInstallation ground = Conditions(imD1);
    ground.temperature = 25;    // B.52.15: 0,95
    ground.circuits = 3;        // B.52.18, touching: 0,75
    ground.soilResistivity = 1; // B.52.16, in ducts: 1,18
    EXPECT_EQ(IzFormulaText(CapacityOf(ground, kCopper, Size("300"), 3), ','),
              "Iz = 316 А × 0,95 (температура) × 0,75 (группа) × 1,18 (грунт)");
    EXPECT_EQ(IzFormulaText(CapacityOf(Conditions(imC), kCopper, Size("16"), 3), '.'),
              "Iz = 76 А × 1.00 (температура) × 1.00 (группа)");
}

} // namespace
} // namespace linotron
