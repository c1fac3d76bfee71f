#pragma once

#include "calc/LineSettings.h"
#include "calc/Protection.h"
#include "calc/Sizing.h"

#include <array>
#include <string>

namespace linotron {

// The protection of a line as the window's sections give it: the sections a run computed
// (or the proposal sizes), in order from the origin, with their conditions while the
// capacity is checked, and what the check judges of them.
struct TLineProtection {
    TProtectionSettings settings;
    TProtectedLine line;
    std::array<int, kSectionCount> numbers{}; // the window's section (1 … 5) of each of line's
    TProtectionAnalysis result;
    // The sections the run left out: the line may go on through them, so the end of the line
    // is not known and no «в норме» is said.
    TSectionFlags leftOut{};
    std::string currentText; // IB as typed in section 1, for the sentences that quote it
};

// The line with these cross-sections (one per section, -1 for a section that is not sized),
// under the line's settings: the sized sections in series; U0 the smallest of theirs (a line
// of 220/380 V anywhere is judged at 220 V); IB the current of the window's section 1.
TProtectedLine ProtectedLineOf(const TSizingLine& line,
                               const std::array<int, kSectionCount>& crossSections,
                               const TLineSettings& settings,
                               std::array<int, kSectionCount>* numbers = nullptr);

// The check of the line the last run computed: `line` as SizingLineOf gives it.
TLineProtection ProtectLine(const TSizingLine& line, const TSectionFlags& leftOut,
                            const TLineSettings& settings);

// The protection's part in the proposal of cross-sections: a line-level test keeping In ≤ Iz
// and I2 ≤ 1,45·Iz of every section and Iк1 ≥ Ia at the end of the line (FitProtection). Each
// section's Iz at every cross-section is worked out once, here, not on every line tried.
class TProtectionSizing {
public:
    TProtectionSizing(const TSizingLine& line, const TLineSettings& settings);

    // Raises each sized section's lower bound to the thinnest cross-section the test accepts
    // with every other section at the largest: a line it accepts with this section thinner
    // does not exist (the test holds for thicker sections whenever for thinner ones), so the
    // bound only spares the search the lines the test would refuse. Where the test refuses the
    // largest line, the bounds stay and the proposal is refused at once.
    void Bound(TSizingLine& line) const;
    bool Accepts(const std::array<int, kSectionCount>& crossSections) const;
    // For ProposeSections; valid while this object lives.
    TLineTest Test() const;
    // The check of the line with every sized section at the largest cross-section: where no
    // proposal is possible, what stops it (the norm, or this check's first failure).
    TLineProtection AtLargest() const;

private:
    TProtectedLine LineAt(const std::array<int, kSectionCount>& crossSections) const;

    TSizingLine line_;
    TLineSettings settings_;
    TProtectedLine base_; // U0, IB and whether Iz is known
    std::array<std::array<TProtectedSection, kCrossSectionEntries.size()>, kSectionCount>
        sections_{};
};

} // namespace linotron
