#include "calc/Ampacity.h"
#include "calc/AmpacityTables.h"
#include "calc/Calculate.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace linotron {
namespace {

// The cast makes the count an int, the type of the size indexes it bounds; valid indexes run from
// 0 to kSizes - 1.
constexpr int kSizes = static_cast<int>(kCrossSectionEntries.size());

// The entry must match the list's text exactly, with a decimal point: "1.5" is found, while "1,5"
// gives -1, which would then go on to CapacityOf as the size.
int Size(const char* entry) {
    return ChoiceIndexOf(sfCrossSection, entry);
}

// The insulation is set first and WithMethod then makes the switch, so that the method brings its
// own reference temperature: 30 °C in air but 20 °C for D1. Writing the method field directly
// would leave a buried cable at 30 °C and lower its current by a factor.
TInstallation Conditions(TInstallMethod method, TInsulation insulation = inPvc) {
    return WithMethod(TInstallation{.insulation = insulation}, method);
}

// Cells of the standard, written out from its tables; the reference conditions (30 °C in air,
// 20 °C and 2,5 K·m/W in the ground, one circuit) leave them as they are.
struct TCellCase {
    TInstallMethod method;
    TInsulation insulation;
    int material;
    // 2 on a single-phase line, 3 on a three-phase one; it selects a different table for the same
    // method and insulation.
    int loaded;
    const char* size;
    double amperes;
    const char* table;
    // The column number as the report prints it after «графа», not a position in kCapacityColumns.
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
        const std::string what = std::string(kInstallMethodCodes[c.method]) + " " +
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
    // Walks the whole of every column, so that a mistyped cell is caught even where the list of
    // cells above does not reach it.
    for (const TCapacityColumn& column : kCapacityColumns) {
        double last = 0;
        for (std::size_t r = 0; r < column.rows.size(); ++r) {
            // The currents run parallel to the rows, and at() throws should a column have fewer
            // currents than rows.
            const double amperes = column.amperes.at(r);
            // Cells with 0 A are let through only before the first current. After 17.5, for
            // instance, a later 0 is compared with 17.5 and fails, which is how a gap shows up.
            if (last > 0) {
                EXPECT_GT(amperes, last) << column.table << " column " << column.column;
            }
            last = amperes > 0 ? amperes : last;
        }
        // Without this a column of nothing but zeros would pass, because the comparison in the
        // loop would never run.
        EXPECT_GT(last, 0) << column.table << " column " << column.column;
    }
}

// The three factors are expected separately, so that two errors which cancel out in the product
// cannot hide.
struct TFactorCase {
    const char* name;
    TInstallation installation;
    double temperature;
    double grouping;
    double soil;
};

TEST(CapacityFactors, TemperatureGroupingAndSoil) {
    // Starts from the reference conditions of the method and applies one change to a copy, so each
    // case differs from the reference only in what its lambda sets. The lambda's parameter is
    // auto& because it has to alter that copy.
    const auto with = [](TInstallMethod method, auto change) {
        TInstallation installation = Conditions(method);
        change(installation);
        return installation;
    };
    // A value between two rows takes the less favourable neighbour: 32 °C is read as 35 °C (0.94),
    // 10 bunched circuits as 12 (0.45), soil of 1.2 as 1.5 (1.10). Past the end of a grouping row
    // the last factor holds, so 12 circuits on a wall use the 0.70 given for 9.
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
        // 25 mm² copper has a current under every method used here; with 16 mm² the trefoil case
        // would fall below its table.
        const TCapacity capacity = CapacityOf(c.installation, kCopper, Size("25"), 3);
        // Stops the test at the first case without a tabulated current, since its factors would
        // say nothing about the rule.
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
    // The sizes are listed from thin to thick, so the first that fits is the thinnest.
    for (int size = 0; size < kSizes; ++size) {
        const double area = std::stod(std::string(kCrossSectionEntries[size]));
        // Reset for each size, so a size thinner than every row keeps 0 and is passed over.
        double amperes = 0;
        for (std::size_t r = 0; r < column.rows.size(); ++r)
            if (column.rows[r] <= area)
                amperes = column.amperes.at(r);
        // The test for a positive current matters when 0 A is asked for: 0 <= 0 would otherwise
        // choose a size that has no data.
        if (amperes > 0 && current <= amperes)
            return size;
    }
    // The same answer as ThinnestCarrying gives when even the thickest size is too weak.
    return -1;
}

TEST(ThinnestCarrying, AgreesWithABruteForceOverEveryColumn) {
    for (const TCapacityColumn& column : kCapacityColumns) {
        // Reference conditions keep every factor at 1, so the raw cells can be compared directly
        // with the product's answer.
        const TInstallation installation =
            WithMethod(TInstallation{.insulation = column.insulation}, column.method);
        // Each cell is asked for exactly and with 1 A more. The first probes that equality is
        // enough, the second that the search moves on once the cell is exceeded; 0 and 1 cover the
        // start of the column.
        std::vector<double> currents = {0, 1};
        for (std::size_t r = 0; r < column.rows.size(); ++r)
            if (column.amperes.at(r) > 0)
                currents.insert(currents.end(), {column.amperes.at(r), column.amperes.at(r) + 1});
        for (const double current : currents) {
            const int thinnest =
                ThinnestCarrying(installation, column.material, column.loaded, current);
            EXPECT_EQ(thinnest, BruteThinnest(column, current))
                << column.table << " column " << column.column << ", " << current << " A";
            // Every thicker size must carry the current too, not just the one found. With -1 the
            // loop does not run, and max keeps the starting index from being negative.
            for (int size = std::max(thinnest, 0); thinnest >= 0 && size < kSizes; ++size)
                EXPECT_TRUE(Carries(CapacityOf(installation, column.material, size, column.loaded),
                                    current))
                    << column.table << " column " << column.column << ", " << current << " A at "
                    << kCrossSectionEntries[size];
        }
    }
}

// The factors must be applied before the comparison: by the raw table 10 mm² would do for 40 A,
// since it has 57 A.
TEST(ThinnestCarrying, WithTheFactors) {
    TInstallation grouped = Conditions(imC);
    grouped.circuits = 3; // 0,70
    // Cu C PVC 3 loaded: 10 mm² 57 A → 39,9 A; 16 mm² 76 A → 53,2 A.
    EXPECT_EQ(ThinnestCarrying(grouped, kCopper, 3, 39.9), Size("10"));
    // A tenth above the 39.9 A of 10 mm² is enough to move to the next size.
    EXPECT_EQ(ThinnestCarrying(grouped, kCopper, 3, 40), Size("16"));
    // The last row gives 464 × 0.7 = 324.8 A, and the sizes above 300 mm² share it, so 324.9 A
    // fits none of them.
    EXPECT_EQ(ThinnestCarrying(grouped, kCopper, 3, 464 * 0.7 + 0.1), -1);
}

TEST(LoadedConductors, FollowTheVoltage) {
    // The count follows the phases and not the voltage's value: the list's k is 4 for 220 and 230
    // V and 3 for 380 and 400 V, giving 2 and 3 loaded conductors.
    const std::pair<const char*, int> cases[] = {{"220", 2}, {"230", 2}, {"380", 3}, {"400", 3}};
    for (const auto& [voltage, loaded] : cases)
        EXPECT_EQ(LoadedConductors(kVoltageChoices.at(ChoiceIndexOf(sfVoltage, voltage)).k), loaded)
            << voltage;
}

TEST(WithMethod, TakesTheReferenceTemperatureAndAnArrangementOfTheMethod) {
    TInstallation installation; // C, PVC, 30 °C, one circuit, bunched
    EXPECT_EQ(installation, Conditions(imC));

    // Going from air into the ground replaces 30 °C by 20 °C, and the bunched arrangement, which
    // D1 does not have, by touching.
    TInstallation d1 = WithMethod(installation, imD1);
    EXPECT_EQ(d1.temperature, 20);
    EXPECT_EQ(d1.grouping, grTouching);
    // A temperature that is not the reference one, to tell a kept value from a reset one.
    d1.temperature = 25;
    EXPECT_EQ(WithMethod(d1, imD2).temperature, 25); // still in the ground
    // Leaving the ground drops the 25 °C, as a soil temperature says nothing about the air.
    const TInstallation back = WithMethod(d1, imC);
    EXPECT_EQ(back.temperature, 30);
    EXPECT_EQ(back.grouping, grBunched);

    // An arrangement survives only if the target method has it: a wall is valid for C, so it
    // stays, but not for E, which falls back to bunched.
    installation.grouping = grWall;
    EXPECT_EQ(WithMethod(installation, imE).grouping, grBunched);
    EXPECT_EQ(WithMethod(installation, imC).grouping, grWall);
    // G offers no arrangement to choose, which goes with its limit of a single circuit.
    EXPECT_TRUE(GroupingsOf(imGVertical).empty());
}

} // namespace
} // namespace linotron
