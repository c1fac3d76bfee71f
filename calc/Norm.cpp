#include "calc/Norm.h"

#include "calc/NumberConventions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace linotron {

namespace {

bool AnyFlagged(const TSectionFlags& flags) {
    return std::ranges::find(flags, true) != flags.end();
}

} // namespace

// Rounded half away from zero to two decimals below 100 %, then to four significant digits,
// as FormatPercent rounds the percent.
long double ShownFromHundredths(long double hundredths) {
    const long double magnitude = std::fabs(hundredths);
    if (!(magnitude < 1'000'000)) // from 10000 % on, with an exponent (and beyond reach)
        return AsShown(hundredths / 100);
    const long double unit = magnitude < 10'000 ? 1 : magnitude < 100'000 ? 10 : 100;
    return AsShown(std::round(hundredths / unit) * unit / 100);
}

long double LengthAllowanceHundredths(long double lineLength) {
    if (!(lineLength > kAllowanceFrom))
        return 0;
    return std::min(kAllowanceCapHundredths,
                    (lineLength - kAllowanceFrom) * kAllowanceHundredthsPerMetre);
}

long double LimitHundredths(const TNorm& norm, long double lineLength) {
    return static_cast<long double>(norm.percent) * 100 +
           (norm.lengthAllowance ? LengthAllowanceHundredths(lineLength) : 0);
}

long double ShownLimit(const TNorm& norm, long double lineLength) {
    return ShownFromHundredths(LimitHundredths(norm, lineLength));
}

long double AsShown(long double value) {
    constexpr long double kLargest = std::numeric_limits<double>::max();
    return ParseNumber(
        FormatPercent(static_cast<double>(std::clamp(value, -kLargest, kLargest)), '.'), '.');
}

TVerdict Judge(const TNorm& norm, long double lineLength, std::optional<double> total,
               const TSectionFlags& leftOut, const TSectionFlags& cosPhiAboveOne) {
    TVerdict verdict;
    verdict.limit = ShownLimit(norm, lineLength);
    if (!total)
        return verdict;
    if (AnyFlagged(leftOut) || AnyFlagged(cosPhiAboveOne)) {
        verdict.leftOut = leftOut;
        verdict.cosPhiAboveOne = cosPhiAboveOne;
        return verdict;
    }
    const long double shown = AsShown(*total);
    verdict.judged = true;
    verdict.within = shown <= verdict.limit;
    verdict.difference = verdict.within ? verdict.limit - shown : shown - verdict.limit;
    return verdict;
}

TParsedValue ParseCustomPercent(std::string_view text, char decimalSeparator) {
    const std::optional<long double> value = ParseDialogNumber(text, decimalSeparator);
    if (!value)
        return {std::nullopt, vfNotANumber};
    // Judged as the double it is held as: 1E-400 is 0 there.
    const double percent = static_cast<double>(std::clamp(*value, -200.0L, 200.0L));
    if (!(percent > 0 && percent <= 100))
        return {std::nullopt, vfOutOfRange};
    return {percent, vfNone};
}

} // namespace linotron
