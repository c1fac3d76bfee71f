#include "Ampacity.h"
#include "AmpacityTables.h"
#include "Calculate.h"
#include "Printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace linotron {
namespace {

constexpr int kSizes = static_cast<int>(kCrossSectionEntries.size());

int Size(const char* entry) {
    return ChoiceIndexOf(sfCrossSection, entry);
}

TInstallation Conditions(TInstallMethod method, TInsulation insulation = inPvc) {
    return WithMethod(TInstallation{.insulation = insulation}, method);
}

// Cells of the standard, written out from its tables; the reference conditions (30 °C in air,
// 20 °C and 2,5 K·m/W in the ground, one circuit) leave them as they are.
struct TCellCase {
    TInstallMethod method;
    TInsulation insulation;
    int material;
    int loaded;
    const char* size;
    double amperes;
    const char* table;
    int column;
};

TEST(CapacityTables, CellsOfTheStandard) {
    const TCellCase cases[] = {
        {imC, inPvc, kCopper, 3, "1.5", 17.5, "B.52.4", 6},
        {imC, inPvc, kCopper, 3, "16", 76, "B.52.4", 6},
        {imC, inPvc, kCopper, 3, "240", 403, "B.52.4", 6},
        {imC, inXlpe, kCopper, 3, "16", 96, "B.52.5", 6},
        {imE, inXlpe, kCopper, 3, "50", 192, "B.52.12", 3},    // the Russian text prints 102
        {imA1, inXlpe, kCopper, 2, "50", 158, "B.52.3", 2},    // the Russian text prints 156
        {imC, inPvc, kAluminium, 3, "2.5", 18.5, "B.52.4", 6}, // the Russian text prints 16,5
        {imA1, inPvc, kCopper, 2, "1.5", 14.5, "B.52.2", 2},
        {imC, inPvc, kCopper, 2, "2.5", 27, "B.52.2", 6},
        {imD1, inPvc, kCopper, 3, "16", 64, "B.52.4", 7},
        {imD2, inPvc, kAluminium, 3, "16", 53, "B.52.4", 8},
        {imD2, inPvc, kCopper, 2, "4", 38, "B.52.2", 8},
        {imFTrefoil, inPvc, kCopper, 2, "25", 131, "B.52.10", 4},
        {imFFlat, inPvc, kCopper, 2, "25", 131, "B.52.10", 4}, // two touching: one column
        {imFFlat, inPvc, kCopper, 3, "400", 689, "B.52.10", 6},
        {imFFlat, inPvc, kCopper, 3, "500", 789, "B.52.10", 6},
        {imGHorizontal, inXlpe, kAluminium, 3, "500", 991, "B.52.13", 7},
        {imGVertical, inXlpe, kCopper, 3, "300", 833, "B.52.12", 8}, // not 633
    };
    for (const TCellCase& c : cases) {
        const TCapacity capacity =
            CapacityOf(Conditions(c.method, c.insulation), c.material, Size(c.size), c.loaded);
        const std::string what = std::string(kInstallMethodEntries[c.method].code) + " " +
                                 (c.material == kCopper ? "Cu " : "Al ") + c.size + " mm², " +
                                 std::to_string(c.loaded) + " loaded";
        EXPECT_EQ(capacity.kind, ckTabulated) << what;
        EXPECT_EQ(capacity.tabulated, c.amperes) << what;
        EXPECT_EQ(capacity.Iz(), c.amperes) << what;
        EXPECT_EQ(capacity.table, c.table) << what;
        EXPECT_EQ(capacity.column, c.column) << what;
    }
}

// A table's currents grow with the size, so that a thicker conductor never carries less.
TEST(CapacityTables, EveryColumnGrowsWithTheSizeAndHasNoGap) {
    for (const TCapacityColumn& column : kCapacityColumns) {
        double last = 0;
        for (std::size_t r = 0; r < column.rows.size(); ++r) {
            const double amperes = column.amperes.at(r);
            if (last > 0) {
                EXPECT_GT(amperes, last) << column.table << " column " << column.column;
            }
            last = amperes > 0 ? amperes : last;
        }
        EXPECT_GT(last, 0) << column.table << " column " << column.column;
    }
}

struct TFactorCase {
    const char* name;
    TInstallation installation;
    double temperature;
    double grouping;
    double soil;
};

TEST(CapacityFactors, TemperatureGroupingAndSoil) {
    const auto with = [](TInstallMethod method, auto change) {
        TInstallation installation = Conditions(method);
        change(installation);
        return installation;
    };
    const TFactorCase cases[] = {
        {"reference in air", Conditions(imC), 1, 1, 1},
        {"40 °C air, PVC", with(imC, [](auto& i) { i.temperature = 40; }), 0.87, 1, 1},
        {"40 °C air, XLPE", with(imC, [](auto& i) { i.temperature = 40, i.insulation = inXlpe; }),
         0.91, 1, 1},
        {"32 °C takes 35 °C", with(imC, [](auto& i) { i.temperature = 32; }), 0.94, 1, 1},
        {"10 °C air, PVC", with(imC, [](auto& i) { i.temperature = 10; }), 1.22, 1, 1},
        {"80 °C air, XLPE", with(imE, [](auto& i) { i.temperature = 80, i.insulation = inXlpe; }),
         0.41, 1, 1},
        {"30 °C ground, PVC", with(imD2, [](auto& i) { i.temperature = 30; }), 0.89, 1, 1},
        {"2 circuits bunched", with(imC, [](auto& i) { i.circuits = 2; }), 1, 0.80, 1},
        {"3 circuits bunched", with(imB2, [](auto& i) { i.circuits = 3; }), 1, 0.70, 1},
        {"10 bunched take 12", with(imA1, [](auto& i) { i.circuits = 10; }), 1, 0.45, 1},
        {"20 bunched", with(imE, [](auto& i) { i.circuits = 20; }), 1, 0.38, 1},
        {"one under a ceiling", with(imC, [](auto& i) { i.grouping = grCeiling; }), 1, 0.95, 1},
        {"12 on a wall, none beyond 9",
         with(imC, [](auto& i) { i.circuits = 12, i.grouping = grWall; }), 1, 0.70, 1},
        {"3 on a perforated tray",
         with(imE, [](auto& i) { i.circuits = 3, i.grouping = grPerforatedTray; }), 1, 0.82, 1},
        {"4 on a ladder", with(imFTrefoil, [](auto& i) { i.circuits = 4, i.grouping = grLadder; }),
         1, 0.80, 1},
        {"D2 alone", Conditions(imD2), 1, 1, 1},
        {"3 circuits D2", with(imD2, [](auto& i) { i.circuits = 3; }), 1, 0.65, 1},
        {"10 circuits D2 take 12", with(imD2, [](auto& i) { i.circuits = 10; }), 1, 0.36, 1},
        {"3 ducts D1", with(imD1, [](auto& i) { i.circuits = 3; }), 1, 0.75, 1},
        {"soil 1 D2", with(imD2, [](auto& i) { i.soilResistivity = 1; }), 1, 1, 1.50},
        {"soil 0,5 D1", with(imD1, [](auto& i) { i.soilResistivity = 0.5; }), 1, 1, 1.28},
        {"soil 1,2 takes 1,5", with(imD1, [](auto& i) { i.soilResistivity = 1.2; }), 1, 1, 1.10},
        {"soil 3 D2", with(imD2, [](auto& i) { i.soilResistivity = 3; }), 1, 1, 0.90},
        {"soil counts only in the ground", with(imC, [](auto& i) { i.soilResistivity = 0.5; }), 1,
         1, 1},
    };
    for (const TFactorCase& c : cases) {
        const TCapacity capacity = CapacityOf(c.installation, kCopper, Size("25"), 3);
        ASSERT_EQ(capacity.kind, ckTabulated) << c.name;
        EXPECT_EQ(capacity.temperatureFactor, c.temperature) << c.name;
        EXPECT_EQ(capacity.groupingFactor, c.grouping) << c.name;
        EXPECT_EQ(capacity.soilFactor, c.soil) << c.name;
    }
}

struct TIzCase {
    TInstallation installation;
    const char* size;
    const char* iz; // with the comma
};

TEST(CapacityOf, IzIsTheProductRoundedDownToATenth) {
    TInstallation hot = Conditions(imC);
    hot.temperature = 40;
    TInstallation grouped = hot;
    grouped.circuits = 2;
    TInstallation ground = Conditions(imD1);
    ground.temperature = 30;
    ground.soilResistivity = 1;
    TInstallation seventy = Conditions(imC);
    seventy.circuits = 3;
    const TIzCase cases[] = {
        {hot, "16", "66,1"},      // 76 × 0,87 = 66,12
        {grouped, "16", "52,8"},  // 76 × 0,87 × 0,80 = 52,896: never rounded up
        {grouped, "1.5", "12,1"}, // 17,5 × 0,87 × 0,80 = 12,18
        {ground, "16", "67,2"},   // 64 × 0,89 × 1,18 = 67,2128
        {seventy, "6", "28,7"},   // 41 × 0,70 = 28,7 exactly, not 28,6
        {seventy, "4", "22,4"},   // 32 × 0,70 = 22,4 exactly
    };
    for (const TIzCase& c : cases) {
        const TCapacity capacity = CapacityOf(c.installation, kCopper, Size(c.size), 3);
        EXPECT_EQ(IzAmperesText(capacity, ','), c.iz) << c.size;
    }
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

TEST(Carries, ComparesTheCurrentExactly) {
    TInstallation hot = Conditions(imC);
    hot.temperature = 40;
    const TCapacity iz661 = CapacityOf(hot, kCopper, Size("16"), 3); // 66,1 A
    const TCapacity iz76 = CapacityOf(Conditions(imC), kCopper, Size("16"), 3);
    const TCapacity iz119 = CapacityOf(Conditions(imC), kCopper, Size("35"), 3);
    TInstallation ground = Conditions(imD1);
    ground.soilResistivity = 1.5;
    const TCapacity iz3476 = CapacityOf(ground, kCopper, Size("400"), 3); // 347,6 A
    ASSERT_EQ(iz3476.izTenths, 3476);
    const TCapacity iz1083 =
        CapacityOf(Conditions(imFTrefoil, inXlpe), kCopper, Size("500"), 2); // 1083 A
    const struct {
        const TCapacity& capacity;
        double current;
        bool carried;
    } cases[] = {
        {iz661, 66.1, true},
        {iz661, 66.11, false},
        {iz76, 76, true},
        {iz76, 76.004, false}, // written 76,00, yet above
        {iz119, 119, true},
        {iz119, 119.05, false},
        {iz1083, 1083, true},
        {iz1083, 1083.4, false},
        // The double nearest 347,6 lies above it: the current typed with Iz's digits is Iz.
        {iz3476, 347.6, true},
        {iz3476, std::nextafter(347.6, 400.0), false},
        {iz76, -76, true}, // a current is a current whatever its sign
        {iz76, -100, false},
        {iz76, 1e300, false},
        {iz76, std::nan(""), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Carries(c.capacity, c.current), c.carried) << c.current;
}

// The test's own reading of the rule, from the raw columns: the thinnest entry whose own row,
// or the last row not above it, has a current no smaller than the one asked for. The currents
// asked for are written by the window as they are.
int BruteThinnest(const TCapacityColumn& column, double current) {
    for (int size = 0; size < kSizes; ++size) {
        const double area = std::stod(std::string(kCrossSectionEntries[size]));
        double amperes = 0;
        for (std::size_t r = 0; r < column.rows.size(); ++r)
            if (column.rows[r] <= area)
                amperes = column.amperes.at(r);
        if (amperes > 0 && current <= amperes)
            return size;
    }
    return -1;
}

TEST(ThinnestCarrying, AgreesWithABruteForceOverEveryColumn) {
    for (const TCapacityColumn& column : kCapacityColumns) {
        const TInstallation installation =
            WithMethod(TInstallation{.insulation = column.insulation}, column.method);
        std::vector<double> currents = {0, 1};
        for (std::size_t r = 0; r < column.rows.size(); ++r)
            if (column.amperes.at(r) > 0)
                currents.insert(currents.end(), {column.amperes.at(r), column.amperes.at(r) + 1});
        for (const double current : currents) {
            const int thinnest =
                ThinnestCarrying(installation, column.material, column.loaded, current);
            EXPECT_EQ(thinnest, BruteThinnest(column, current))
                << column.table << " column " << column.column << ", " << current << " A";
            for (int size = std::max(thinnest, 0); thinnest >= 0 && size < kSizes; ++size)
                EXPECT_TRUE(Carries(CapacityOf(installation, column.material, size, column.loaded),
                                    current))
                    << column.table << " column " << column.column << ", " << current << " A at "
                    << kCrossSectionEntries[size];
        }
    }
}

TEST(ThinnestCarrying, WithTheFactors) {
    TInstallation grouped = Conditions(imC);
    grouped.circuits = 3; // 0,70
    // Cu C PVC 3 loaded: 10 mm² 57 A → 39,9 A; 16 mm² 76 A → 53,2 A.
    EXPECT_EQ(ThinnestCarrying(grouped, kCopper, 3, 39.9), Size("10"));
    EXPECT_EQ(ThinnestCarrying(grouped, kCopper, 3, 40), Size("16"));
    EXPECT_EQ(ThinnestCarrying(grouped, kCopper, 3, 464 * 0.7 + 0.1), -1);
}

TEST(LoadedConductors, FollowTheVoltage) {
    const std::pair<const char*, int> cases[] = {{"220", 2}, {"230", 2}, {"380", 3}, {"400", 3}};
    for (const auto& [voltage, loaded] : cases)
        EXPECT_EQ(LoadedConductors(kVoltageChoices.at(ChoiceIndexOf(sfVoltage, voltage)).k), loaded)
            << voltage;
}

TEST(WithMethod, TakesTheReferenceTemperatureAndAnArrangementOfTheMethod) {
    TInstallation installation; // C, PVC, 30 °C, one circuit, bunched
    EXPECT_EQ(installation, Conditions(imC));

    TInstallation d1 = WithMethod(installation, imD1);
    EXPECT_EQ(d1.temperature, 20);
    EXPECT_EQ(d1.grouping, grTouching);
    d1.temperature = 25;
    EXPECT_EQ(WithMethod(d1, imD2).temperature, 25); // still in the ground
    const TInstallation back = WithMethod(d1, imC);
    EXPECT_EQ(back.temperature, 30);
    EXPECT_EQ(back.grouping, grBunched);

    installation.grouping = grWall;
    EXPECT_EQ(WithMethod(installation, imE).grouping, grBunched);
    EXPECT_EQ(WithMethod(installation, imC).grouping, grWall);
    EXPECT_TRUE(GroupingsOf(imGVertical).empty());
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
    EXPECT_FALSE(InstallationProblem(1, *read.installation, ','));
}

TLineSection Computed(const char* voltage, double current) {
    TLineSection section;
    Lookup(section, -1, -1, ChoiceIndexOf(sfVoltage, voltage));
    section.current = current;
    return section;
}

TSectionFlags LeftOut(std::initializer_list<int> sections) {
    TSectionFlags flags{};
    for (const int s : sections)
        flags.at(s - 1) = true;
    return flags;
}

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
