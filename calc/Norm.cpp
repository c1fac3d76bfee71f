#include "Norm.h"

#include "NumberConventions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace linotron {

namespace {

// FormatPercent of an extended value. Only the line's length (five lengths near the largest
// double) and the differences of shown values near it can lie beyond the double range; the
// largest double is written with the same four significant digits as they would be.
std::string Percent(long double value, char separator) {
    constexpr long double kLargest = std::numeric_limits<double>::max();
    return FormatPercent(static_cast<double>(std::clamp(value, -kLargest, kLargest)), separator);
}

// A length as the report writes it, clamped like Percent.
std::string Length(long double value, char separator) {
    constexpr long double kLargest = std::numeric_limits<double>::max();
    return FormatLength(static_cast<double>(std::clamp(value, -kLargest, kLargest)), separator);
}

// A value in hundredths of a percent as FormatPercent shows the percent: rounded half away
// from zero to two decimals below 100 %, then to four significant digits.
long double ShownFromHundredths(long double hundredths) {
    const long double magnitude = std::fabs(hundredths);
    if (!(magnitude < 1'000'000)) // from 10000 % on, with an exponent (and beyond reach)
        return AsShown(hundredths / 100);
    const long double unit = magnitude < 10'000 ? 1 : magnitude < 100'000 ? 10 : 100;
    return AsShown(std::round(hundredths / unit) * unit / 100);
}

bool AnyFlagged(const TSectionFlags& flags) {
    return std::ranges::find(flags, true) != flags.end();
}

// "участок №1 не вычислен", "участки №2, №3 — cos φ больше 1", or both.
std::string UnjudgedPhrase(const TVerdict& verdict) {
    const std::string leftOut = SectionsPhrase(verdict.leftOut, " не вычислен", " не вычислены");
    const std::string cosPhi =
        SectionsPhrase(verdict.cosPhiAboveOne, " — cos φ больше 1", " — cos φ больше 1");
    return leftOut.empty() || cosPhi.empty() ? leftOut + cosPhi : leftOut + ", " + cosPhi;
}

// "в норме, запас 1,12%", "превышено на 0,88%" or the sections it could not judge.
std::string VerdictPhrase(const TVerdict& verdict, char separator) {
    if (!verdict.judged)
        return UnjudgedPhrase(verdict);
    return (verdict.within ? "в норме, запас " : "превышено на ") +
           Percent(verdict.difference, separator) + "%";
}

std::string SourceOf(const TNorm& norm) {
    if (norm.kind != nkTable)
        return "задано пользователем";
    return std::string(kNormSource) + ": " + std::string(kNormRows.at(norm.row).use);
}

} // namespace

std::string SectionsPhrase(const TSectionFlags& sections, std::string_view singular,
                           std::string_view plural) {
    std::string numbers;
    int count = 0;
    for (int s = 0; s < kSectionCount; ++s) {
        if (!sections[s])
            continue;
        numbers += (count++ > 0 ? ", №" : "№") + std::to_string(s + 1);
    }
    if (count == 0)
        return {};
    return count == 1 ? "участок " + numbers + std::string(singular)
                      : "участки " + numbers + std::string(plural);
}

std::string StaleReportLine() {
    return std::string("          ") + kStaleVerdictText + " .";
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
    return ParseNumber(Percent(value, '.'), '.');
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

std::string VerdictText(const TVerdict& verdict, char decimalSeparator) {
    std::string text = "Допустимое падение " + Percent(verdict.limit, decimalSeparator) + "%";
    if (verdict.judged || AnyFlagged(verdict.leftOut) || AnyFlagged(verdict.cosPhiAboveOne))
        text += ": " + VerdictPhrase(verdict, decimalSeparator);
    return text;
}

std::vector<std::string> NormReportLines(const TNorm& norm, long double lineLength,
                                         std::optional<double> total, const TSectionFlags& leftOut,
                                         const TSectionFlags& cosPhiAboveOne,
                                         char decimalSeparator) {
    if (norm.kind == nkNone || !total)
        return {};
    const TVerdict verdict = Judge(norm, lineLength, total, leftOut, cosPhiAboveOne);
    std::vector<std::string> lines = {
        "          ДОПУСТИМОЕ  ПАДЕНИЕ=" + Percent(verdict.limit, decimalSeparator) + "% ,",
        "          Норма  -  " + SourceOf(norm) + "  =  " +
            Percent(norm.percent, decimalSeparator) + "% ,",
    };
    if (norm.lengthAllowance)
        lines.push_back(
            "          Надбавка за длину  =  " +
            Percent(ShownFromHundredths(LengthAllowanceHundredths(lineLength)), decimalSeparator) +
            "% при длине линии " + Length(lineLength, decimalSeparator) + " м ,");
    lines.push_back("          ЗАКЛЮЧЕНИЕ  " + VerdictPhrase(verdict, decimalSeparator) + " .");
    return lines;
}

TValueReading ReadCustomPercent(std::string_view text, char decimalSeparator) {
    TValueReading reading;
    const std::optional<long double> value =
        ReadDialogNumber(text, decimalSeparator, "Допустимое падение", reading.message);
    if (!value)
        return reading;
    // Judged as the double it is held as: 1E-400 is 0 there.
    const double percent = static_cast<double>(std::clamp(*value, -200.0L, 200.0L));
    if (!(percent > 0 && percent <= 100)) {
        reading.message = kCustomPercentMessage;
        return reading;
    }
    reading.value = percent;
    return reading;
}

} // namespace linotron
