#pragma once

#include "Ampacity.h"
#include "Sizing.h"

#include <array>
#include <string>
#include <vector>

namespace linotron {

// The capacity check's part in the proposal of cross-sections: the per-section lower bounds
// it sets, and the Iz of what is proposed. Apart from both, so that neither the capacity
// code nor the sizing code depends on the other.

// Bounds the proposal of cross-sections: each sized section of the line goes no thinner than
// the thinnest cross-section that carries its current under its conditions; a section whose
// current none carries gets the sentence that says why (NoCarryingSizeText).
void BoundByCapacity(TSizingLine& line,
                     const std::array<TInstallation, kSectionCount>& installations,
                     char decimalSeparator);

// The Iz of each sized section at its proposed cross-section, in the order of the proposal's
// rows: "76", "≥ 576 (по строке 300 мм²: в таблице нет больших сечений)" beyond the table's
// last row, or "—" where the tables give none.
std::vector<std::string>
ProposedIzTexts(const TSizingLine& line, const TSizing& sizing,
                const std::array<TInstallation, kSectionCount>& installations,
                char decimalSeparator);

} // namespace linotron
