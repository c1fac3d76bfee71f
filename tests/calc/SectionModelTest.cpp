#include "calc/SectionModel.h"
#include "calc/PlatformError.h"

#include <gtest/gtest.h>

namespace linotron {
namespace {

TEST(ChoiceLists, HoldTheFixedEntriesInOrder) {
    EXPECT_EQ(kMaterialEntries[kAluminium], "Алюминий");
    EXPECT_EQ(kMaterialEntries[kCopper], "Медь");
    // Asserted, not expected, so a shorter list ends the test before index 14 is read.
    ASSERT_EQ(kCrossSectionEntries.size(), 19u);
    EXPECT_EQ(kCrossSectionEntries.front(), "1.5");
    EXPECT_EQ(kCrossSectionEntries[14], "240");
    EXPECT_EQ(kCrossSectionEntries.back(), "625");
    ASSERT_EQ(kVoltageEntries.size(), 4u);
    EXPECT_EQ(kVoltageEntries[0], "220");
    EXPECT_EQ(kVoltageEntries[1], "380");
    EXPECT_EQ(kVoltageEntries[2], "230");
    EXPECT_EQ(kVoltageEntries[3], "400");
}

TEST(VoltageChoices, SinglePhaseAndThreePhaseEntries) {
    struct Case {
        // k goes under the square root of the formula: 4 gives the factor 2, 3 gives √3.
        int index, U, k;
    };
    for (const Case c : {Case{0, 220, 4}, Case{1, 380, 3}, Case{2, 230, 4}, Case{3, 400, 3}}) {
        TLineSection section;
        Lookup(section, kAluminium, 14, c.index);
        EXPECT_EQ(section.U, c.U) << c.index;
        EXPECT_EQ(section.k, c.k) << c.index;
    }
}

TEST(ResistanceTable, FixedAluminiumCellsAndMonotonicRows) {
    EXPECT_EQ(kResistanceTable[kAluminium][14], 0.125);
    EXPECT_EQ(kResistanceTable[kAluminium][15], 0.1);
    EXPECT_EQ(kResistanceTable[kAluminium][16], 0.0778);
    for (const auto& row : kResistanceTable)
        for (std::size_t i = 1; i < row.size(); ++i)
            EXPECT_LT(row[i], row[i - 1]) << "a larger cross-section must resist less, cell " << i;
    // Both rows share the index of the cross-section list, so equal indices compare equal sizes.
    for (std::size_t i = 0; i < kCrossSectionEntries.size(); ++i)
        EXPECT_LT(kResistanceTable[kCopper][i], kResistanceTable[kAluminium][i]) << i;
}

TEST(Lookup, StoresOnlyWhatIsChosen) {
    TLineSection section;
    Lookup(section, kAluminium, 14, 1);
    EXPECT_EQ(section.r0, 0.125);
    EXPECT_EQ(section.U, 380);
    EXPECT_EQ(section.k, 3);

    Lookup(section, -1, 0, 0); // no material: r0 stays, the voltage is taken
    EXPECT_EQ(section.r0, 0.125);
    EXPECT_EQ(section.U, 220);
    EXPECT_EQ(section.k, 4);

    // No voltage chosen: U keeps the 220 of the previous call, so these calls depend on their
    // order.
    Lookup(section, kCopper, 0, -1);
    EXPECT_EQ(section.r0, 12.1);
    EXPECT_EQ(section.U, 220);
}

TEST(ComputeDrop, WorkedExampleToTheLastBit) {
    // √3 · 100 · 0.125 · 0.9 · 200 / (380 · 10) ≈ 1.0256.
    TLineSection section{0.125, 380, 3, 100, 200, 0.9, 0};
    EXPECT_EQ(ComputeDrop(section), 1.0255563992184142);
    EXPECT_EQ(section.drop, 1.0255563992184142);
}

TEST(ComputeDrop, SinglePhaseIsTwiceOneConductor) {
    TLineSection section{1.0, 220, 4, 10, 100, 1, 0};
    // 2 * 10 A * 1 ohm/km * 0.1 km = 2 V of 220 V.
    EXPECT_DOUBLE_EQ(ComputeDrop(section), 200.0 / 220.0);
}

TEST(ComputeDrop, ZeroFactorGivesZero) {
    TLineSection section{0.125, 380, 3, 0, 200, 0.9, 5};
    EXPECT_EQ(ComputeDrop(section), 0.0);
}

TEST(ComputeDrop, FaultsLeaveTheStoredDrop) {
    struct Case {
        TLineSection section;
        const char* message;
    };
    // In order: 0/0 as k is zero too, a nonzero value over zero, the root of a negative k, and a
    // product beyond the range of double.
    const Case cases[] = {
        {{0.125, 0, 0, 1, 1, 1, 7}, "Invalid floating point operation"},
        {{0.125, 0, 3, 1, 1, 1, 7}, "Floating point division by zero"},
        {{0.125, 380, -3, 1, 1, 1, 7}, "Invalid floating point operation"},
        {{0.125, 380, 3, 1e308, 1e308, 1, 7}, "Floating point overflow"},
    };
    for (Case c : cases) {
        try {
            ComputeDrop(c.section);
            ADD_FAILURE() << c.message;
        } catch (const EPlatformError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // Still the initial 7, so the fault came before the result was stored.
        EXPECT_EQ(c.section.drop, 7);
    }
}

} // namespace
} // namespace linotron
