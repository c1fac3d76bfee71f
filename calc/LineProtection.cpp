#include "calc/LineProtection.h"

#include <algorithm>

namespace linotron {

namespace {

constexpr int kSizes = static_cast<int>(kCrossSectionEntries.size());

std::optional<TInstallation> InstallationOf(const TLineSettings& settings, int s) {
    if (!settings.capacity.on)
        return std::nullopt;
    return settings.capacity.installations.at(s);
}

TProtectedSection SectionAt(const TSizingSection& section, int crossSection,
                            const TLineSettings& settings, int s) {
    return ProtectedSectionOf(section.material, crossSection, section.inputs.length,
                              InstallationOf(settings, s), LoadedConductors(section.inputs.k));
}

// What the line's sections share: U0, IB and whether Iz is known.
TProtectedLine BaseOf(const TSizingLine& line, const TLineSettings& settings) {
    TProtectedLine base;
    base.capacityChecked = settings.capacity.on;
    base.current = line[0].sized ? line[0].inputs.current : 0;
    base.phaseVoltage = 230;
    for (const TSizingSection& section : line)
        if (section.sized)
            base.phaseVoltage = std::min(base.phaseVoltage, PhaseVoltage(section.inputs.U));
    return base;
}

} // namespace

TProtectedLine ProtectedLineOf(const TSizingLine& line,
                               const std::array<int, kSectionCount>& crossSections,
                               const TLineSettings& settings,
                               std::array<int, kSectionCount>* numbers) {
    TProtectedLine protectedLine = BaseOf(line, settings);
    for (int s = 0; s < kSectionCount; ++s) {
        if (!line[s].sized)
            continue;
        if (numbers)
            numbers->at(protectedLine.count) = s + 1;
        protectedLine.sections.at(protectedLine.count++) =
            SectionAt(line[s], crossSections[s], settings, s);
    }
    return protectedLine;
}

TLineProtection ProtectLine(const TSizingLine& line, const TSectionFlags& leftOut,
                            const TLineSettings& settings) {
    TLineProtection protection;
    protection.settings = settings.protection.device;
    std::array<int, kSectionCount> chosen{};
    for (int s = 0; s < kSectionCount; ++s)
        chosen[s] = line[s].sized ? line[s].crossSection : -1;
    protection.line = ProtectedLineOf(line, chosen, settings, &protection.numbers);
    protection.result = AnalyseProtection(protection.line, protection.settings);
    protection.leftOut = leftOut;
    protection.currentText = line[0].currentText;
    return protection;
}

TProtectionSizing::TProtectionSizing(const TSizingLine& line, const TLineSettings& settings)
    : line_(line), settings_(settings), base_(BaseOf(line, settings)) {
    for (int s = 0; s < kSectionCount; ++s)
        if (line[s].sized)
            for (int size = 0; size < kSizes; ++size)
                sections_[s][size] = SectionAt(line[s], size, settings, s);
}

TProtectedLine
TProtectionSizing::LineAt(const std::array<int, kSectionCount>& crossSections) const {
    TProtectedLine line = base_;
    for (int s = 0; s < kSectionCount; ++s)
        if (line_[s].sized)
            line.sections.at(line.count++) = sections_[s].at(crossSections[s]);
    return line;
}

void TProtectionSizing::Bound(TSizingLine& line) const {
    std::array<int, kSectionCount> sizes{};
    for (int s = 0; s < kSectionCount; ++s)
        sizes[s] = line_[s].sized ? kSizes - 1 : -1;
    if (!Accepts(sizes))
        return;
    for (int s = 0; s < kSectionCount; ++s) {
        if (!line_[s].sized || line[s].thinnestCarrying >= kSizes)
            continue; // a current no cross-section carries: the proposal says so
        for (sizes[s] = std::max(0, line[s].thinnestCarrying);
             sizes[s] < kSizes - 1 && !Accepts(sizes); ++sizes[s]) {
        }
        line[s].thinnestCarrying = sizes[s];
        sizes[s] = kSizes - 1;
    }
}

bool TProtectionSizing::Accepts(const std::array<int, kSectionCount>& crossSections) const {
    return FitProtection(LineAt(crossSections), settings_.protection.device).Fits();
}

TLineTest TProtectionSizing::Test() const {
    return [this](const TSizingLine&, const std::array<int, kSectionCount>& crossSections) {
        return Accepts(crossSections);
    };
}

TLineProtection TProtectionSizing::AtLargest() const {
    TSizingLine largest = line_;
    for (TSizingSection& section : largest)
        section.crossSection = kSizes - 1;
    TLineProtection protection = ProtectLine(largest, {}, settings_);
    // As the proposal judges it: IB ≤ In, which no cross-section changes, is left out.
    protection.result.overload = FitProtection(protection.line, protection.settings).overload;
    return protection;
}

} // namespace linotron
