#include "texts/SizingTexts.h"

#include "calc/NumberConventions.h"
#include "texts/CapacityTexts.h"
#include "texts/Fill.h"
#include "texts/NormTexts.h"
#include "texts/ProtectionTexts.h"

namespace linotron {

std::string LongestLengthText(const TLongest& longest, char decimalSeparator) {
    switch (longest.kind) {
    case lkLength: // no longer than a double holds, as LongestLength returns it
        return FormatLength(static_cast<double>(longest.length), decimalSeparator);
    case lkUnlimited:
        return kUnlimitedLengthText;
    default:
        return kNoLengthText;
    }
}

TSizingTexts SizingTexts(const TSizingLine& line, const TSizing& sizing, const TNorm& norm,
                         char decimalSeparator, bool capacityChecked,
                         const std::optional<TLineProtection>& protectionAtLargest) {
    TSizingTexts texts;
    if (!capacityChecked)
        texts.warning = kCapacityNotCheckedText;
    for (int s = 0; s < kSectionCount; ++s) {
        if (!line[s].sized)
            continue;
        texts.rows.push_back({Fill("Участок №{1}", {std::to_string(s + 1)}),
                              std::string(kCrossSectionEntries.at(line[s].crossSection)),
                              std::string(kCrossSectionEntries.at(sizing.crossSections[s])),
                              Fill("{1}%", {FormatPercent(sizing.drops[s], decimalSeparator)}),
                              LongestLengthText(sizing.longest[s], decimalSeparator)});
    }
    const TVerdict verdict = Judge(norm, sizing.lineLength, sizing.total);
    texts.applicable = sizing.possible;
    if (sizing.possible) {
        texts.total = Fill("ПАДЕНИЕ={1}%", {FormatPercent(sizing.total, decimalSeparator)});
        texts.verdict = VerdictText(verdict, decimalSeparator);
    } else if (sizing.uncarried != 0) {
        const TSizingSection& uncarried = line.at(sizing.uncarried - 1);
        texts.verdict = NoCarryingSizeText(sizing.uncarried, uncarried.largestCapacity,
                                           uncarried.currentText, decimalSeparator);
    } else if (verdict.within && protectionAtLargest) {
        texts.verdict = ProtectionUnmetText(*protectionAtLargest, decimalSeparator);
    } else {
        texts.verdict =
            Fill("Даже при {1} мм² на всех участках падение {2}% больше допустимого {3}%",
                 {kCrossSectionEntries.back(), FormatPercent(sizing.total, decimalSeparator),
                  FormatPercent(static_cast<double>(verdict.limit), decimalSeparator)});
    }
    return texts;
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
            texts.push_back(Fill("≥ {1} ({2})", {IzAmperesText(capacity, decimalSeparator),
                                                 BeyondTableText(capacity, decimalSeparator)}));
        else
            texts.push_back(IzAmperesText(capacity, decimalSeparator));
    }
    return texts;
}

} // namespace linotron
