#pragma once

#include "calc/Ampacity.h"
#include "calc/Longest.h"
#include "calc/Norm.h"
#include "calc/SectionModel.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace linotron {

// A section of the line as the sizing of cross-sections sees it. A section that the last run
// computed may take any cross-section from the chosen one up, with its material, voltage,
// current, length and cos φ as they were; any other section keeps the drop and the length it
// still adds to the line (0 and 0 when it is empty).
struct TSizingSection {
    bool sized = false;
    int material = 0;     // the entries the last run computed the section from
    int crossSection = 0; // the chosen one
    TLineSection inputs;  // U, k, current, length, cosPhi as computed
    double keptDrop = 0;  // for a section that is not sized
    double keptLength = 0;
    // The per-section lower bound of the proposal: the thinnest entry it may take, whatever
    // sets it (today the capacity check, BoundByCapacity: the thinnest cross-section that
    // carries the current); 0 without a bound, kCrossSectionEntries.size() when none will do.
    int thinnestCarrying = 0;
    std::string currentText; // the current as typed, for the sentences that quote it
    // When no cross-section carries the current, why: the capacity of the largest one (the
    // tables end below the current, or give no figure for it).
    TCapacity largestCapacity;
};
using TSizingLine = std::array<TSizingSection, kSectionCount>;

// The line as the last run left it in the state.
TSizingLine SizingLineOf(const TCalcState& state);

// The closed form: the largest length L ≥ 0 of a section whose drop grows by dropPerMetre
// per metre, the other sections adding otherDrop and otherLength, with
// otherDrop + dropPerMetre·L ≤ LimitHundredths(norm, otherLength + L) / 100. The allowance
// makes the limit piecewise linear in L (flat while the line is up to 100 m long, rising by
// 0.005 % per metre up to 200 m, flat from its cap on), so each piece is solved on its own.
// This is the exact limit, not the one shown: a line at 0,00 % of margin as shown may hold a
// section a little longer than its longest length.
TLongest LongestLength(long double otherDrop, long double otherLength, long double dropPerMetre,
                       const TNorm& norm);

// The proposal for a line against a norm in force, and what it gives.
struct TSizing {
    // The cross-sections of the least material, Σ cross-section × length, each no smaller
    // than chosen, that bring the total within the limit as the status bar judges it; among
    // equal material the lower total, then the thinner sections from section 1 on. The
    // chosen ones when they already do. When nothing does, `possible` is false and every
    // sized section takes the largest cross-section.
    bool possible = false;
    std::array<int, kSectionCount> crossSections{}; // -1 for a section that is not sized
    std::array<double, kSectionCount> drops{};      // each section's drop with them
    double total = 0;                               // as «Вычислить» would write it
    long double lineLength = 0;
    std::array<TLongest, kSectionCount> longest{}; // of each sized section, the others as above
    // The first section (1 to 5) whose current no cross-section carries, 0 when none; the
    // proposal is then not possible, and every sized section keeps its chosen cross-section.
    int uncarried = 0;
};

// A condition on the whole line beside the norm and the per-section bounds: whether the line
// with these cross-sections (one per section, -1 for a section that is not sized) may be
// proposed. A per-section bound cannot express what depends on several sections at once (the
// fault loop at the end of section n runs through sections 1 to n). An empty test accepts
// every line. A test must hold for a line whenever it holds with some sections thinner (a
// thicker conductor carries more and has less resistance), so that a line it refuses at the
// largest cross-sections ends the search before it starts.
using TLineTest = std::function<bool(const TSizingLine& line,
                                     const std::array<int, kSectionCount>& crossSections)>;

// Each drop computed by `method`, as «Вычислить» computed the last run's. Each sized section
// goes no thinner than its thinnestCarrying (the per-section lower bound), and the proposal
// is a line `accepts` takes: the least material among those lines, as above (the chosen ones
// when they are within and accepted); when no accepted line is within, `possible` is false.
TSizing ProposeSections(const TSizingLine& line, const TNorm& norm, const TDropMethod& method = {},
                        const TLineTest& accepts = {});

} // namespace linotron
