#pragma once

#include "calc/Norm.h"

#include <optional>
#include <vector>

namespace linotron {

// The drop along the line: how the drop grows with the distance from the origin, against the
// permitted drop for a line of that length. Distances in metres, drops in percent. Within a
// section the drop grows in proportion to the length, so the curve is straight between the
// sections' ends.

// The end of a section.
struct TDropPoint {
    int section = 0;     // 1 to 5
    double distance = 0; // from the origin
    double drop = 0;     // of the sections up to this one, added as the total is (TotalOf)
    // The permitted drop for a line ending here, as the window shows it; none without a norm.
    std::optional<double> limit;
    // The drop here beyond the limit, judged as the status bar judges a total (Judge).
    bool above = false;

    bool operator==(const TDropPoint&) const = default;
};

// A vertex of the permitted drop over the distance.
struct TLimitVertex {
    double distance = 0;
    double limit = 0;

    bool operator==(const TLimitVertex&) const = default;
};

// A vertex of a stretch where the curve lies above the limit: the curve's drop and the limit
// at that distance.
struct TExcessVertex {
    double distance = 0;
    double drop = 0;
    double limit = 0;
};
using TExcessStretch = std::vector<TExcessVertex>;

struct TDropProfile {
    std::vector<TDropPoint> points; // section 1 first
    // From the nearest to the farthest of the origin and the points, with a vertex at each of
    // them and where the allowance bends the limit (100 m, 200 m); empty without a norm.
    std::vector<TLimitVertex> limit;
    // The stretches of the curve (from the origin through the points) above the limit, in the
    // curve's order, each from where it rises above the limit to where it falls back to it or
    // ends. Where a stretch begins and ends follows from the drop and the limit as shown at
    // the curve's vertices, so that a point judged within never lies in one.
    std::vector<TExcessStretch> above;
};

// The profile of a line from its sections' lengths and drops, one of each per section,
// section 1 first, against the norm (with nkNone no limit and nothing above it). Throws
// std::invalid_argument when there are not as many drops as lengths, or more than
// kSectionCount. A distance or a drop beyond the double range (only five of them near the
// largest double add up to one) is stored as the largest double.
TDropProfile BuildDropProfile(const std::vector<double>& lengths, const std::vector<double>& drops,
                              const TNorm& norm);

} // namespace linotron
