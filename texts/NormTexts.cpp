#include "texts/NormTexts.h"

#include "texts/Fill.h"
#include "texts/ValueReading.h"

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

// A length as the report writes it, clamped like Percent.
std::string Length(long double value, char separator) {
    constexpr long double kLargest = std::numeric_limits<double>::max();
    return FormatLength(static_cast<double>(std::clamp(value, -kLargest, kLargest)), separator);
}

bool AnyFlagged(const TSectionFlags& flags) {
    return std::ranges::find(flags, true) != flags.end();
}

// "участок №1 не вычислен", "участки №2, №3 — cos φ больше 1", or both.
std::string UnjudgedPhrase(const TVerdict& verdict) {
    const std::string leftOut = SectionsPhrase(verdict.leftOut, " не вычислен", " не вычислены");
    const std::string cosPhi =
        SectionsPhrase(verdict.cosPhiAboveOne, " — cos φ больше 1", " — cos φ больше 1");
    return leftOut.empty() || cosPhi.empty() ? leftOut + cosPhi
                                             : Fill("{1}, {2}", {leftOut, cosPhi});
}

// "в норме, запас 1,12%", "превышено на 0,88%" or the sections it could not judge.
std::string VerdictPhrase(const TVerdict& verdict, char separator) {
    if (!verdict.judged)
        return UnjudgedPhrase(verdict);
    return Fill(verdict.within ? "в норме, запас {1}%" : "превышено на {1}%",
                {Percent(verdict.difference, separator)});
}

std::string SourceOf(const TNorm& norm) {
    if (norm.kind != nkTable)
        return "задано пользователем";
    return Fill("{1}: {2}", {kNormSource, kNormUses.at(norm.row)});
}

} // namespace

std::string SectionsPhrase(const TSectionFlags& sections, std::string_view singular,
                           std::string_view plural) {
    std::string numbers;
    int count = 0;
    for (int s = 0; s < kSectionCount; ++s) {
        if (!sections[s])
            continue;
        numbers += Fill(count++ > 0 ? ", №{1}" : "№{1}", {std::to_string(s + 1)});
    }
    if (count == 0)
        return {};
    return count == 1 ? Fill("участок {1}{2}", {numbers, singular})
                      : Fill("участки {1}{2}", {numbers, plural});
}

std::string StaleReportLine() {
    return Fill("          {1} .", {kStaleVerdictText});
}

std::string VerdictText(const TVerdict& verdict, char decimalSeparator) {
    const std::string limit = Percent(verdict.limit, decimalSeparator);
    if (verdict.judged || AnyFlagged(verdict.leftOut) || AnyFlagged(verdict.cosPhiAboveOne))
        return Fill("Допустимое падение {1}%: {2}",
                    {limit, VerdictPhrase(verdict, decimalSeparator)});
    return Fill("Допустимое падение {1}%", {limit});
}

std::vector<std::string> NormReportLines(const TNorm& norm, long double lineLength,
                                         std::optional<double> total, const TSectionFlags& leftOut,
                                         const TSectionFlags& cosPhiAboveOne,
                                         char decimalSeparator) {
    if (norm.kind == nkNone || !total)
        return {};
    const TVerdict verdict = Judge(norm, lineLength, total, leftOut, cosPhiAboveOne);
    std::vector<std::string> lines = {
        Fill("          ДОПУСТИМОЕ  ПАДЕНИЕ={1}% ,", {Percent(verdict.limit, decimalSeparator)}),
        Fill("          Норма  -  {1}  =  {2}% ,",
             {SourceOf(norm), Percent(norm.percent, decimalSeparator)}),
    };
    if (norm.lengthAllowance)
        lines.push_back(Fill(
            "          Надбавка за длину  =  {1}% при длине линии {2} м ,",
            {Percent(ShownFromHundredths(LengthAllowanceHundredths(lineLength)), decimalSeparator),
             Length(lineLength, decimalSeparator)}));
    lines.push_back(
        Fill("          ЗАКЛЮЧЕНИЕ  {1} .", {VerdictPhrase(verdict, decimalSeparator)}));
    return lines;
}

TValueReading ReadCustomPercent(std::string_view text, char decimalSeparator) {
    return WordedReading(ParseCustomPercent(text, decimalSeparator), "Допустимое падение", text,
                         kCustomPercentMessage);
}

} // namespace linotron
