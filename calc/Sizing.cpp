#include "calc/Sizing.h"

#include "calc/Ampacity.h"
#include "calc/NumberConventions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

namespace linotron {

namespace {

constexpr int kSizes = static_cast<int>(kCrossSectionEntries.size());
constexpr int kLargest = kSizes - 1;

// The section's inputs with the resistance of another cross-section.
TLineSection WithCrossSection(const TSizingSection& section, int crossSection) {
    TLineSection at = section.inputs;
    Lookup(at, section.material, crossSection, -1);
    return at;
}

// The section at another cross-section, its drop computed as «Вычислить» computes it. A
// cross-section no smaller than chosen has an r0 no larger, so with a cos φ from 0 to 1 the
// drop never exceeds the one the last run computed without a fault. (Only a negative cos φ,
// from a pasted sign, with the reactance and a current and length near the largest double
// could make it too large to store: that ends in the error box, as «Вычислить» would.)
TLineSection At(const TSizingSection& section, int crossSection, const TDropMethod& method) {
    TLineSection at = WithCrossSection(section, crossSection);
    ComputeDrop(at, method);
    return at;
}

// The thinnest cross-section the proposal may give the section.
int ThinnestAllowed(const TSizingSection& section) {
    return std::max(section.crossSection, section.thinnestCarrying);
}

// What the section adds to the line's length.
long double LengthOf(const TSizingSection& section) {
    return section.sized ? section.inputs.length : section.keptLength;
}

// The materials of the five sections, added in order in extended precision, as the totals
// are (TotalOf).
long double SumOf(const std::array<long double, kSectionCount>& parts) {
    long double sum = 0;
    for (const long double part : parts)
        sum += part;
    return sum;
}

long double LineLengthOf(const TSizingLine& line) {
    long double length = 0;
    for (const TSizingSection& section : line)
        length += LengthOf(section);
    return length;
}

// The largest total that the status bar judges within the limit: the verdict compares the
// values as shown, and the shown value never falls as the total grows, so one search over
// the doubles around the limit, made once, turns every later verdict into one comparison.
double WithinThreshold(long double shownLimit) {
    const auto within = [shownLimit](double total) { return AsShown(total) <= shownLimit; };
    // A whole percent below the limit is within however it is rounded, one above is not.
    double below = static_cast<double>(shownLimit - 1);
    double above = static_cast<double>(shownLimit + 1);
    while (std::nextafter(below, above) != above) {
        const double middle = std::midpoint(below, above);
        if (middle == below || middle == above)
            break;
        (within(middle) ? below : above) = middle;
    }
    return below;
}

// One choice for a section in the search: its cross-section (-1 for a section that is not
// sized), its drop and its material.
struct TOption {
    int crossSection;
    double drop;
    long double material;
};

// A section's options, least material first.
struct TLevel {
    std::array<TOption, kSizes> options{};
    int count = 0;
    double minDrop = 0;
    bool dropFalls = true; // each option's drop no larger than the one before
};

// Branch and bound over the sizes of the sized sections, on sums made exactly as the total
// is made (TotalOf). Rounding is monotone, so a sum with some drops (or materials) replaced by
// smaller ones is never larger: every bound below is such a sum, and a cut never loses the
// best line. The sums stay in section order whatever order the sections are chosen in.
class TSearch {
public:
    TSearch(const TSizingLine& line, const TDropMethod& method, double threshold,
            const TLineTest& accepts)
        : line_(line), accepts_(accepts), threshold_(threshold) {
        for (int s = 0; s < kSectionCount; ++s) {
            BuildLevel(line[s], method, levels_[s]);
            drops_[s] = levels_[s].minDrop;
            order_[s] = s;
        }
        // The sections whose choice moves the total most are chosen first: the bounds on
        // the others then tighten soonest.
        const auto reach = [this](int s) {
            const TLevel& l = levels_[s];
            return static_cast<long double>(l.options[0].drop) - l.minDrop;
        };
        std::stable_sort(order_.begin(), order_.end(),
                         [&](int a, int b) { return reach(a) > reach(b); });
    }

    // The chosen cross-sections, or none when nothing brings the line within the limit.
    std::optional<std::array<int, kSectionCount>> Run() {
        Visit(0);
        if (!found_)
            return std::nullopt;
        return best_;
    }

private:
    static void BuildLevel(const TSizingSection& section, const TDropMethod& method,
                           TLevel& level) {
        if (!section.sized) {
            level.options[0] = {-1, section.keptDrop, 0};
            level.count = 1;
        } else {
            for (int size = ThinnestAllowed(section); size < kSizes; ++size)
                level.options[level.count++] = {size, At(section, size, method).drop,
                                                static_cast<long double>(CrossSectionArea(size)) *
                                                    section.inputs.length};
        }
        std::stable_sort(
            level.options.begin(), level.options.begin() + level.count,
            [](const TOption& a, const TOption& b) { return a.material < b.material; });
        level.minDrop = level.options[0].drop;
        for (int i = 1; i < level.count; ++i) {
            level.minDrop = std::min(level.minDrop, level.options[i].drop);
            level.dropFalls = level.dropFalls && level.options[i].drop <= level.options[i - 1].drop;
        }
    }

    // A total that «Вычислить» could store (it ends in an error box otherwise) and that the
    // status bar judges within the limit.
    bool Within(long double sum) const {
        return std::fabs(sum) < kFirstDoubleOverflow && static_cast<double>(sum) <= threshold_;
    }
    // Whether a total no smaller than this bound can still be within.
    bool MayBeWithin(long double bound) const {
        return bound <= -kFirstDoubleOverflow || Within(bound);
    }
    // Whether option i of section s can be part of a line within the limit, with the sections
    // chosen so far as chosen and the others at their least drop.
    bool MayTake(int s, int i) {
        const double kept = drops_[s];
        drops_[s] = levels_[s].options[i].drop;
        const bool may = MayBeWithin(TotalOf(drops_));
        drops_[s] = kept;
        return may;
    }
    // The first option of section s, in the order of material, that can be part of a line
    // within the limit; count when none can. Where the drops fall with the material, those
    // that can form the end of the list.
    int FirstPossible(int s) {
        const TLevel& l = levels_[s];
        if (l.dropFalls) {
            int low = 0;
            int high = l.count;
            while (low < high) {
                const int middle = (low + high) / 2;
                if (MayTake(s, middle))
                    high = middle;
                else
                    low = middle + 1;
            }
            return low;
        }
        int i = 0;
        while (i < l.count && !MayTake(s, i))
            ++i;
        return i;
    }

    // The sections order_[0 .. depth - 1] are chosen (drops_ and materials_ hold theirs);
    // the others hold their least drop and no material.
    void Visit(int depth) {
        // The least material each section still to choose needs, from what the chosen ones
        // leave.
        std::array<int, kSectionCount> first{};
        std::array<long double, kSectionCount> materials = materials_;
        for (int d = depth; d < kSectionCount; ++d) {
            const int s = order_[d];
            first[s] = FirstPossible(s);
            if (first[s] == levels_[s].count)
                return;
            materials[s] = levels_[s].options[first[s]].material;
        }
        if (found_ && SumOf(materials) > bestMaterial_)
            return;
        if (depth == kSectionCount) {
            Consider(TotalOf(drops_), SumOf(materials_));
            return;
        }
        const int s = order_[depth];
        const TLevel& l = levels_[s];
        for (int i = first[s]; i < l.count; ++i) {
            const TOption& option = l.options[i];
            materials[s] = option.material;
            if (found_ && SumOf(materials) > bestMaterial_)
                break; // and so would every later option, of no less material
            if (i > first[s] && !MayTake(s, i))
                continue;
            drops_[s] = option.drop;
            materials_[s] = option.material;
            current_[s] = option.crossSection;
            Visit(depth + 1);
        }
        drops_[s] = l.minDrop;
        materials_[s] = 0;
    }

    void Consider(long double sum, long double material) {
        if (!Within(sum))
            return;
        const double total = static_cast<double>(sum);
        if (found_ && (material > bestMaterial_ ||
                       (material == bestMaterial_ &&
                        (total > bestTotal_ || (total == bestTotal_ && current_ >= best_)))))
            return;
        // Asked last, of a line that would be the best so far: the bounds above hold for
        // every line, so one the test refuses only leaves the search to go on.
        if (accepts_ && !accepts_(line_, current_))
            return;
        found_ = true;
        best_ = current_;
        bestMaterial_ = material;
        bestTotal_ = total;
    }

    const TSizingLine& line_;
    const TLineTest& accepts_;
    const double threshold_;
    std::array<TLevel, kSectionCount> levels_{};
    std::array<double, kSectionCount> drops_{};
    std::array<long double, kSectionCount> materials_{};
    std::array<int, kSectionCount> order_{};
    std::array<int, kSectionCount> current_{};
    bool found_ = false;
    std::array<int, kSectionCount> best_{};
    long double bestMaterial_ = 0;
    double bestTotal_ = 0;
};

// The line with these cross-sections: each section's drop and the total. A total that
// «Вычислить» could not store (only an impossible line of drops near the largest double and
// of both signs) is written as the largest double is.
void Evaluate(const TSizingLine& line, const TDropMethod& method, TSizing& sizing) {
    for (int s = 0; s < kSectionCount; ++s)
        sizing.drops[s] =
            line[s].sized ? At(line[s], sizing.crossSections[s], method).drop : line[s].keptDrop;
    constexpr long double kMax = std::numeric_limits<double>::max();
    sizing.total = static_cast<double>(std::clamp(TotalOf(sizing.drops), -kMax, kMax));
}

// The drop of the section per metre at its cross-section: the drop formula at 1 m, as the
// drop grows in proportion to the length.
long double DropPerMetre(const TSizingSection& section, int crossSection,
                         const TDropMethod& method) {
    TLineSection at = WithCrossSection(section, crossSection);
    at.length = 1;
    return DropOf(at, method);
}

void FillLongest(const TSizingLine& line, const TNorm& norm, const TDropMethod& method,
                 TSizing& sizing) {
    for (int s = 0; s < kSectionCount; ++s) {
        if (!line[s].sized)
            continue;
        long double otherDrop = 0;
        long double otherLength = 0;
        for (int o = 0; o < kSectionCount; ++o) {
            if (o == s)
                continue;
            otherDrop += sizing.drops[o];
            otherLength += LengthOf(line[o]);
        }
        sizing.longest[s] = LongestLength(
            otherDrop, otherLength, DropPerMetre(line[s], sizing.crossSections[s], method), norm);
    }
}

// Every sized section at the largest cross-section.
std::array<int, kSectionCount> Largest(const TSizingLine& line) {
    std::array<int, kSectionCount> sizes{};
    for (int s = 0; s < kSectionCount; ++s)
        sizes[s] = line[s].sized ? kLargest : -1;
    return sizes;
}

} // namespace

TSizingLine SizingLineOf(const TCalcState& state) {
    TSizingLine line{};
    for (int s = 0; s < kSectionCount; ++s) {
        const TCalcState::TComputedChoice& choice = state.computedChoices[s];
        TSizingSection& section = line[s];
        section.sized = choice.material >= 0 && choice.crossSection >= 0;
        section.material = choice.material;
        section.crossSection = choice.crossSection;
        section.inputs = state.sections[s];
        section.keptDrop = state.sections[s].drop;
        section.keptLength = state.computedLengths[s];
        section.currentText = state.computedCurrents[s];
    }
    return line;
}

TLongest LongestLength(long double otherDrop, long double otherLength, long double dropPerMetre,
                       const TNorm& norm) {
    // Over each piece the margin, limit - total, is c + m·L for L from `from` to `to`, in
    // hundredths of a percent, as the limit is reckoned.
    struct TPiece {
        long double from, to, c, m;
    };
    constexpr long double kEndless = std::numeric_limits<long double>::infinity();
    const long double p = LimitHundredths(norm, 0) - otherDrop * 100; // before any allowance
    const long double a = dropPerMetre * 100;
    TPiece pieces[3];
    int count = 0;
    if (!norm.lengthAllowance) {
        pieces[count++] = {0, kEndless, p, -a};
    } else {
        // Flat while the line is up to 100 m long, rising by half a hundredth per metre up to
        // 200 m, flat again from the cap on.
        const long double rampStart = std::max(0.0L, kAllowanceFrom - otherLength);
        const long double rampEnd = std::max(0.0L, kAllowanceCapFrom - otherLength);
        if (rampStart > 0)
            pieces[count++] = {0, rampStart, p, -a};
        if (rampEnd > rampStart)
            pieces[count++] = {rampStart, rampEnd,
                               p + (otherLength - kAllowanceFrom) * kAllowanceHundredthsPerMetre,
                               kAllowanceHundredthsPerMetre - a};
        pieces[count++] = {rampEnd, kEndless, p + kAllowanceCapHundredths, -a};
    }

    TLongest longest;
    const auto take = [&longest](long double length) {
        if (longest.kind == lkNone || length > longest.length)
            longest = {lkLength, length};
    };
    for (int i = 0; i < count; ++i) {
        const TPiece& piece = pieces[i];
        if (piece.m < 0) { // the margin shrinks: it reaches 0 at the root
            const long double root = piece.c / -piece.m;
            if (root >= piece.from)
                take(std::min(root, piece.to));
        } else if (piece.to == kEndless) { // the total does not outgrow the limit
            if (piece.m > 0 || piece.c >= 0)
                return {lkUnlimited, 0};
        } else if (piece.c + piece.m * piece.to >= 0) {
            take(piece.to);
        }
    }
    // Beyond the largest double no field can hold a length: every one it can hold will do.
    if (longest.kind == lkLength && longest.length > std::numeric_limits<double>::max())
        return {lkUnlimited, 0};
    return longest;
}

TSizing ProposeSections(const TSizingLine& line, const TNorm& norm, const TDropMethod& method,
                        const TLineTest& accepts) {
    TSizing sizing;
    sizing.lineLength = LineLengthOf(line);
    const double threshold = WithinThreshold(Judge(norm, sizing.lineLength, std::nullopt).limit);
    for (int s = kSectionCount; s-- > 0;)
        if (line[s].sized && line[s].thinnestCarrying >= kSizes)
            sizing.uncarried = s + 1;
    // With a current no cross-section carries, nothing is proposed: the rows stay as chosen.
    for (int s = 0; s < kSectionCount; ++s)
        sizing.crossSections[s] = !line[s].sized     ? -1
                                  : sizing.uncarried ? line[s].crossSection
                                                     : ThinnestAllowed(line[s]);
    Evaluate(line, method, sizing);
    // With a current no cross-section carries, the proposal is not possible.
    if (sizing.uncarried == 0) {
        if (sizing.total <= threshold && (!accepts || accepts(line, sizing.crossSections))) {
            sizing.possible = true; // the user's choice already meets the limit and the test
        } else if (!accepts || accepts(line, Largest(line))) { // else no thinner line is either
            if (const auto best = TSearch(line, method, threshold, accepts).Run()) {
                sizing.possible = true;
                sizing.crossSections = *best;
            }
        }
    }
    if (sizing.uncarried == 0 && !sizing.possible)
        sizing.crossSections = Largest(line);
    Evaluate(line, method, sizing);
    FillLongest(line, norm, method, sizing);
    return sizing;
}

} // namespace linotron
