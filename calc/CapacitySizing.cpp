#include "CapacitySizing.h"

namespace linotron {

namespace {

constexpr int kSizes = static_cast<int>(kCrossSectionEntries.size());

} // namespace

void BoundByCapacity(TSizingLine& line,
                     const std::array<TInstallation, kSectionCount>& installations,
                     char decimalSeparator) {
    for (int s = 0; s < kSectionCount; ++s) {
        TSizingSection& section = line[s];
        if (!section.sized)
            continue;
        const int thinnest =
            ThinnestCarrying(installations[s], section.material, LoadedConductors(section.inputs.k),
                             section.inputs.current);
        section.thinnestCarrying = thinnest < 0 ? kSizes : thinnest;
        section.uncarriedText = thinnest < 0
                                    ? NoCarryingSizeText(s + 1, installations[s], section.material,
                                                         LoadedConductors(section.inputs.k),
                                                         section.currentText, decimalSeparator)
                                    : std::string();
    }
}

std::vector<std::string>
ProposedIzTexts(const TSizingLine& line, const TSizing& sizing,
                const std::array<TInstallation, kSectionCount>& installations,
                char decimalSeparator) {
    std::vector<std::string> texts;
    for (int s = 0; s < kSectionCount; ++s) {
        const TSizingSection& section = line[s];
        if (!section.sized)
            continue;
        const TCapacity capacity =
            CapacityOf(installations[s], section.material, sizing.crossSections[s],
                       LoadedConductors(section.inputs.k));
        if (capacity.kind != ckTabulated)
            texts.emplace_back(kNoLengthText);
        else if (capacity.beyondTable)
            texts.push_back("≥ " + IzAmperesText(capacity, decimalSeparator) + " (" +
                            BeyondTableText(capacity, decimalSeparator) + ")");
        else
            texts.push_back(IzAmperesText(capacity, decimalSeparator));
    }
    return texts;
}

} // namespace linotron
