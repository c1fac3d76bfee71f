#include "calc/DropProfile.h"

#include "calc/SectionModel.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <utility>

namespace linotron {

namespace {

double Stored(long double value) {
    constexpr long double kLargest = std::numeric_limits<double>::max();
    return static_cast<double>(std::clamp(value, -kLargest, kLargest));
}

// A vertex of the curve: the origin, a section's end, or where the limit bends between two
// of them; with the limit there and the drop's excess over it as shown (above when > 0).
struct TCurveVertex {
    int section = 0;       // whose end it is; 0 for the origin and the bends
    long double reach = 0; // the distance before it is stored, for the norm
    double distance = 0;
    double drop = 0;
    double limit = 0;      // exact, for the drawing
    double shownLimit = 0; // as the window shows it
    long double excess = 0;
};

TCurveVertex VertexAt(int section, long double reach, long double drop, const TNorm& norm) {
    const TVerdict verdict = Judge(norm, reach, Stored(drop));
    return {section,
            reach,
            Stored(reach),
            Stored(drop),
            Stored(LimitHundredths(norm, reach) / 100),
            static_cast<double>(verdict.limit),
            verdict.within ? -verdict.difference : verdict.difference};
}

// Where the limit stops being straight: nowhere without the allowance.
std::vector<long double> Bends(const TNorm& norm) {
    if (norm.kind == nkNone || !norm.lengthAllowance)
        return {};
    return {kAllowanceFrom, kAllowanceCapFrom};
}

// The origin, each section's end, and the bends of the limit met on the way between them,
// where the drop lies on the straight line between the two ends.
std::vector<TCurveVertex> CurveVertices(const std::vector<long double>& reaches,
                                        const std::vector<long double>& totals, const TNorm& norm) {
    std::vector<TCurveVertex> curve = {VertexAt(0, 0, 0, norm)};
    for (std::size_t end = 1; end < reaches.size(); ++end) {
        const long double from = reaches[end - 1];
        const long double to = reaches[end];
        std::vector<long double> between;
        for (const long double bend : Bends(norm))
            if (bend > std::min(from, to) && bend < std::max(from, to))
                between.push_back(bend);
        if (to < from) // a negative length runs back towards the origin
            std::ranges::reverse(between);
        for (const long double bend : between) {
            const long double share = (bend - from) / (to - from);
            const long double drop = totals[end - 1] + share * (totals[end] - totals[end - 1]);
            curve.push_back(VertexAt(0, bend, drop, norm));
        }
        curve.push_back(VertexAt(static_cast<int>(end), to, totals[end], norm));
    }
    return curve;
}

// Where the excess passes 0 between two neighbouring vertices, on the straight lines there.
TExcessVertex Crossing(const TCurveVertex& a, const TCurveVertex& b) {
    const double share = static_cast<double>(a.excess / (a.excess - b.excess));
    const auto at = [share](double x, double y) { return x + share * (y - x); };
    return {at(a.distance, b.distance), at(a.drop, b.drop), at(a.limit, b.limit)};
}

std::vector<TExcessStretch> StretchesAbove(const std::vector<TCurveVertex>& curve) {
    std::vector<TExcessStretch> stretches;
    TExcessStretch open;
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const bool above = curve[i].excess > 0;
        if (i > 0 && above != (curve[i - 1].excess > 0)) {
            open.push_back(Crossing(curve[i - 1], curve[i]));
            if (!above)
                stretches.push_back(std::exchange(open, {}));
        }
        if (above)
            open.push_back({curve[i].distance, curve[i].drop, curve[i].limit});
    }
    if (!open.empty())
        stretches.push_back(std::move(open));
    return stretches;
}

// The curve passes every distance from its nearest to its farthest vertex, so its vertices
// hold every bend of the limit there.
std::vector<TLimitVertex> LimitLine(std::vector<TCurveVertex> curve) {
    std::ranges::sort(curve, {}, &TCurveVertex::reach);
    const auto same = [](const TCurveVertex& a, const TCurveVertex& b) {
        return a.reach == b.reach;
    };
    curve.erase(std::unique(curve.begin(), curve.end(), same), curve.end());
    std::vector<TLimitVertex> line;
    line.reserve(curve.size());
    for (const TCurveVertex& vertex : curve)
        line.push_back({vertex.distance, vertex.limit});
    return line;
}

} // namespace

TDropProfile BuildDropProfile(const std::vector<double>& lengths, const std::vector<double>& drops,
                              const TNorm& norm) {
    if (drops.size() != lengths.size() || lengths.size() > kSectionCount)
        throw std::invalid_argument("The drop profile takes one length and one drop per section");
    // The distances in extended precision, as the line's length is added, and the drops up to
    // each end as the total is, so that the last point is the line and its total.
    std::vector<long double> reaches = {0};
    std::vector<long double> totals = {0};
    std::array<double, kSectionCount> upTo{};
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        reaches.push_back(reaches.back() + lengths[s]);
        upTo[s] = drops[s];
        totals.push_back(TotalOf(upTo));
    }
    const std::vector<TCurveVertex> curve = CurveVertices(reaches, totals, norm);
    const bool judged = norm.kind != nkNone;

    TDropProfile profile;
    for (const TCurveVertex& vertex : curve) {
        if (vertex.section == 0)
            continue;
        profile.points.push_back({vertex.section, vertex.distance, vertex.drop,
                                  judged ? std::optional(vertex.shownLimit) : std::nullopt,
                                  judged && vertex.excess > 0});
    }
    if (judged) {
        profile.limit = LimitLine(curve);
        profile.above = StretchesAbove(curve);
    }
    return profile;
}

} // namespace linotron
