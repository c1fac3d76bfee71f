#pragma once

// Lines for the sizing of cross-sections, written as the last run would leave them: sections
// computed from the texts of their lists, sections that keep an earlier drop, and the bound
// of the capacity.
#include "calc/Ampacity.h"
#include "calc/Calculate.h"
#include "calc/CapacitySizing.h"
#include "calc/Sizing.h"

#include <string>
#include <utility>
#include <vector>

namespace linotron::testing {

inline TNorm Five(bool allowance = false) {
    return {nkTable, 1, 5, allowance};
}

// A section the last run computed, by the texts of its lists.
inline TSizingSection Sized(const char* material, const char* crossSection, const char* voltage,
                            double current, double length, double cosPhi) {
    TSizingSection section;
    section.sized = true;
    section.material = ChoiceIndexOf(sfMaterial, material);
    section.crossSection = ChoiceIndexOf(sfCrossSection, crossSection);
    Lookup(section.inputs, section.material, section.crossSection,
           ChoiceIndexOf(sfVoltage, voltage));
    section.inputs.current = current;
    section.inputs.length = length;
    section.inputs.cosPhi = cosPhi;
    section.currentText = ShortNumberText(current, ','); // as if typed so
    return section;
}

// A section that keeps the drop and the length of an earlier run.
inline TSizingSection Kept(double drop, double length) {
    TSizingSection section;
    section.keptDrop = drop;
    section.keptLength = length;
    return section;
}

// The section with its proposal bounded by its capacity under the conditions given (method C,
// PVC, 30 °C, one circuit unless told).
inline TSizingSection Checked(TSizingSection section, TInstallation installation = {}) {
    TSizingLine line = {std::move(section)};
    BoundByCapacity(line, {installation});
    return line[0];
}

// The proposed cross-sections of the sized sections, as the lists write them.
inline std::vector<std::string> ProposedTexts(const TSizingLine& line, const TSizing& sizing) {
    std::vector<std::string> texts;
    for (int s = 0; s < kSectionCount; ++s)
        if (line[s].sized)
            texts.emplace_back(kCrossSectionEntries.at(sizing.crossSections[s]));
    return texts;
}

} // namespace linotron::testing
