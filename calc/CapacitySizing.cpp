#include "calc/CapacitySizing.h"

namespace linotron {

namespace {

constexpr int kSizes = static_cast<int>(kCrossSectionEntries.size());
constexpr int kLargest = kSizes - 1;

} // namespace

void BoundByCapacity(TSizingLine& line, const TInstallations& installations) {
    for (int s = 0; s < kSectionCount; ++s) {
        TSizingSection& section = line[s];
        if (!section.sized)
            continue;
        const int loaded = LoadedConductors(section.inputs.k);
        const int thinnest =
            ThinnestCarrying(installations[s], section.material, loaded, section.inputs.current);
        section.thinnestCarrying = thinnest < 0 ? kSizes : thinnest;
        section.largestCapacity =
            thinnest < 0 ? CapacityOf(installations[s], section.material, kLargest, loaded)
                         : TCapacity{};
    }
}

} // namespace linotron
