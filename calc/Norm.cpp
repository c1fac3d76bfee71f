#include "Norm.h"

#include "NumberConventions.h"

#include <algorithm>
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

// "в норме, запас 1,12%" or "превышено на 0,88%".
std::string VerdictPhrase(const TVerdict& verdict, char separator) {
    return (verdict.within ? "в норме, запас " : "превышено на ") +
           Percent(verdict.difference, separator) + "%";
}

std::string SourceOf(const TNorm& norm) {
    if (norm.kind != nkTable)
        return "задано пользователем";
    return std::string(kNormSource) + ": " + std::string(kNormRows.at(norm.row).use);
}

} // namespace

long double LengthAllowance(long double lineLength) {
    if (!(lineLength > kAllowanceFrom))
        return 0;
    return std::min(kAllowanceCap, (lineLength - kAllowanceFrom) / kAllowanceMetresPerPercent);
}

long double LimitInForce(const TNorm& norm, long double lineLength) {
    return norm.percent + (norm.lengthAllowance ? LengthAllowance(lineLength) : 0);
}

long double AsShown(long double value) {
    return ParseNumber(Percent(value, '.'), '.');
}

TVerdict Judge(const TNorm& norm, long double lineLength, std::optional<double> total) {
    TVerdict verdict;
    verdict.limit = AsShown(LimitInForce(norm, lineLength));
    if (!total)
        return verdict;
    const long double shown = AsShown(*total);
    verdict.judged = true;
    verdict.within = shown <= verdict.limit;
    verdict.difference = verdict.within ? verdict.limit - shown : shown - verdict.limit;
    return verdict;
}

std::string VerdictText(const TVerdict& verdict, char decimalSeparator) {
    std::string text = "Допустимое падение " + Percent(verdict.limit, decimalSeparator) + "%";
    if (verdict.judged)
        text += ": " + VerdictPhrase(verdict, decimalSeparator);
    return text;
}

std::vector<std::string> NormReportLines(const TNorm& norm, long double lineLength,
                                         std::optional<double> total, char decimalSeparator) {
    if (norm.kind == nkNone || !total)
        return {};
    const TVerdict verdict = Judge(norm, lineLength, total);
    std::vector<std::string> lines = {
        "          ДОПУСТИМОЕ  ПАДЕНИЕ=" + Percent(verdict.limit, decimalSeparator) + "% ,",
        "          Норма  -  " + SourceOf(norm) + "  =  " +
            Percent(norm.percent, decimalSeparator) + "% ,",
    };
    if (norm.lengthAllowance)
        lines.push_back("          Надбавка за длину  =  " +
                        Percent(LengthAllowance(lineLength), decimalSeparator) +
                        "% при длине линии " + Percent(lineLength, decimalSeparator) + " м ,");
    lines.push_back("          ЗАКЛЮЧЕНИЕ  " + VerdictPhrase(verdict, decimalSeparator) + " .");
    return lines;
}

std::optional<double> ReadCustomPercent(std::string_view text, char decimalSeparator) {
    const long double value = ParseNumber(text, decimalSeparator);
    if (!(value > 0 && value <= 100))
        return std::nullopt;
    return static_cast<double>(value);
}

} // namespace linotron
