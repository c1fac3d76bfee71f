// RunCalculate over the scripted main window, run up to four times with fuzzed texts and
// choices in between, under a fuzzed separator and drop method. After every run: no label shows inf
// or nan; every section label is the formatted drop that the state holds (or empty with a drop of
// 0); a run that ends without an error writes the total as the formatted sum of the drops,
// and that total agrees with the sum of what the section labels show within their
// rounding; a run stopped by an error leaves the total label as it was; the report button
// is enabled exactly when section 1 shows a result. Under a fuzzed permitted drop, the
// verdict on the total shown never fails, never shows inf or nan, and agrees with the total
// and the limit as shown; after a run without an error, so does the proposal of
// cross-sections, which computed again gives its own numbers.
#include "calc/Calculate.h"
#include "calc/Norm.h"
#include "calc/NumberConventions.h"
#include "calc/PlatformError.h"
#include "calc/Sizing.h"
#include "fuzz/FuzzCheck.h"
#include "tests/support/ScriptedMainFormView.h"
#include "texts/NormTexts.h"
#include "texts/SizingTexts.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using linotron::fuzz::Check;
using linotron::testing::ScriptedMainFormView;
using namespace linotron;

const std::string kResultPrefix = "Падение=";
const std::string kTotalPrefix = "ПАДЕНИЕ=";

// A number as a user might type it, or not quite: digits, separators (either), a sign, an
// exponent, blanks, in an order the input decides.
std::string TypedText(FuzzedDataProvider& in, char separator) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return {};
    case 1:
        return in.ConsumeRandomLengthString(24);
    default: {
        std::string text;
        const char pieces[] = {'0', '1', '5', '9', separator, ',', '.', 'E', '-', '+', ' '};
        const int length = in.ConsumeIntegralInRange(1, 12);
        for (int i = 0; i < length; ++i)
            text += pieces[in.ConsumeIntegralInRange<std::size_t>(0, sizeof pieces - 1)];
        return text;
    }
    }
}

std::string ListText(FuzzedDataProvider& in, TSectionField field) {
    const auto pick = [&in](const auto& entries) {
        return std::string(entries[in.ConsumeIntegralInRange<std::size_t>(0, entries.size() - 1)]);
    };
    if (in.ConsumeIntegralInRange(0, 7) == 0)
        return in.ConsumeRandomLengthString(20); // typed into the list's edit box
    switch (field) {
    case sfMaterial:
        return pick(kMaterialEntries);
    case sfCrossSection:
        return pick(kCrossSectionEntries);
    default:
        return pick(kVoltageEntries);
    }
}

void Edit(FuzzedDataProvider& in, ScriptedMainFormView& view, char separator) {
    const int section = in.ConsumeIntegralInRange(1, kSectionCount);
    const auto field = static_cast<TSectionField>(in.ConsumeIntegralInRange(0, 5));
    const bool list = field == sfMaterial || field == sfCrossSection || field == sfVoltage;
    view.Text(section, field) = list ? ListText(in, field) : TypedText(in, separator);
}

// The number a label shows and half a unit of its last kept digit.
struct TShown {
    long double value;
    long double halfUnit;
};

TShown ReadLabel(const std::string& label, const std::string& prefix, char separator) {
    Check(label.rfind(prefix, 0) == 0 && label.size() > prefix.size() + 1 && label.back() == '%',
          "label form: " + label);
    std::string number = label.substr(prefix.size(), label.size() - prefix.size() - 1);
    for (char& c : number)
        c = c == separator ? '.' : c;
    char* end = nullptr;
    const long double value = std::strtold(number.c_str(), &end);
    Check(end == number.c_str() + number.size(), "label number: " + label);
    const std::size_t mark = number.find('E');
    if (mark != std::string::npos) // four significant digits of d.ddd * 10^exponent
        return {value, 0.5L * std::pow(10.0L, std::stoi(number.substr(mark + 1)) - 3)};
    const long double magnitude = std::fabs(value);
    // Four significant digits: two decimals below 100, one below 1000, none above.
    return {value, magnitude < 100 ? 0.005L : magnitude < 1000 ? 0.05L : 0.5L};
}

void CheckLabels(const ScriptedMainFormView& view, const TCalcState& state, char separator) {
    Check(!linotron::fuzz::ShowsInfOrNan(view.total), "total shows inf or nan: " + view.total);
    for (int s = 1; s <= kSectionCount; ++s) {
        const auto& row = view.rows[s - 1];
        const std::string& label = row.texts[sfResult];
        Check(!linotron::fuzz::ShowsInfOrNan(label), "label shows inf or nan: " + label);
        Check(!linotron::fuzz::ShowsInfOrNan(row.hint), "hint shows inf or nan: " + row.hint);
        const double drop = state.Section(s).drop;
        if (label.empty())
            Check(drop == 0, "an empty label over a drop of " + std::to_string(drop));
        else
            Check(label == kResultPrefix + FormatPercent(drop, separator) + "%",
                  "label " + label + " does not show the drop " + std::to_string(drop));
    }
}

void CheckTotal(const ScriptedMainFormView& view, const TCalcState& state, char separator) {
    long double sum = 0;
    for (const TLineSection& section : state.sections)
        sum += section.drop;
    Check(state.total == static_cast<double>(sum), "total is not the sum of the drops");
    Check(view.total == kTotalPrefix + FormatPercent(state.total, separator) + "%",
          "total label " + view.total + " does not show the total");

    // What the labels show adds up to what the total shows, within their rounding.
    const TShown total = ReadLabel(view.total, kTotalPrefix, separator);
    long double shownSum = 0;
    long double allowed = total.halfUnit;
    for (const auto& row : view.rows) {
        if (row.texts[sfResult].empty())
            continue;
        const TShown part = ReadLabel(row.texts[sfResult], kResultPrefix, separator);
        shownSum += part.value;
        allowed += part.halfUnit;
    }
    allowed += std::fabs(total.value) * 1e-15L; // strtold's own rounding of each text
    Check(std::fabs(total.value - shownSum) <= allowed,
          "labels add up to " + std::to_string(static_cast<double>(shownSum)) + ", total shows " +
              view.total);
}

// Returns the norm it judged by.
TNorm CheckVerdict(FuzzedDataProvider& in, const ScriptedMainFormView& view,
                   const TCalcState& state, char separator) {
    TNorm norm;
    norm.kind = in.ConsumeBool() ? nkTable : nkCustom;
    norm.row = in.ConsumeIntegralInRange<int>(0, static_cast<int>(kNormRows.size()) - 1);
    norm.percent = kNormRows[norm.row].percent;
    norm.lengthAllowance = in.ConsumeBool();
    if (norm.kind == nkCustom) {
        // A refused text: the menu keeps the previous choice.
        const TValueReading percent = ReadCustomPercent(TypedText(in, separator), separator);
        Check(percent.value.has_value() == percent.message.empty(),
              "a percent both read and refused, or neither: " + percent.message);
        if (percent.value)
            norm.percent = *percent.value;
    }
    const std::optional<double> total =
        view.total.empty() ? std::nullopt : std::optional<double>(state.total);
    try {
        const TVerdict verdict = Judge(norm, state.lineLength, total);
        const std::string text = VerdictText(verdict, separator);
        Check(!linotron::fuzz::ShowsInfOrNan(text), "verdict shows inf or nan: " + text);
        for (const std::string& line : NormReportLines(norm, state.lineLength, total, state.leftOut,
                                                       state.cosPhiAboveOne, separator))
            Check(!linotron::fuzz::ShowsInfOrNan(line), "report line shows inf or nan: " + line);
        if (total)
            Check(verdict.within == (AsShown(*total) <= ShownLimit(norm, state.lineLength)),
                  "verdict " + text + " beside the total " + view.total);
        // A run that left sections out gets no verdict, only the limit and those sections.
        const TVerdict status = Judge(norm, state.lineLength, total, state.leftOut);
        Check(!total || status.judged == (state.leftOut == TSectionFlags{}),
              "a verdict on a run that left sections out: " + VerdictText(status, separator));
        // Nor one on a run that computed a section with a cos φ above 1.
        const TVerdict cosPhi =
            Judge(norm, state.lineLength, total, state.leftOut, state.cosPhiAboveOne);
        Check(!total || cosPhi.judged == (state.leftOut == TSectionFlags{} &&
                                          state.cosPhiAboveOne == TSectionFlags{}),
              "a verdict on a run with a cos φ above 1: " + VerdictText(cosPhi, separator));
    } catch (const EPlatformError& e) {
        linotron::fuzz::Fail(std::string("the verdict failed: ") + e.what());
    }
    return norm;
}

// After a run without an error: the proposal for its sections never fails, never proposes a
// thinner cross-section, meets the limit as the status bar judges it (or takes 625 mm²
// where nothing will do), keeps a choice that already meets it, and computed again through
// «Вычислить» with its cross-sections gives exactly its drops and total.
void CheckSizing(const ScriptedMainFormView& view, const TCalcState& state, const TNorm& norm,
                 const TDropMethod& method, char separator) {
    try {
        const TSizingLine line = SizingLineOf(state);
        const TSizing sizing = ProposeSections(line, norm, method);
        for (const TSizingRowTexts& row : SizingTexts(line, sizing, norm, separator, false).rows)
            Check(!linotron::fuzz::ShowsInfOrNan(row.drop + row.longest),
                  "sizing row shows inf or nan: " + row.drop + " " + row.longest);
        const bool within = Judge(norm, state.lineLength, state.total).within;
        Check(sizing.lineLength == state.lineLength, "the proposal's line length");
        Check(Judge(norm, sizing.lineLength, sizing.total).within == sizing.possible,
              "the proposal's verdict");
        ScriptedMainFormView again = view;
        for (int s = 0; s < kSectionCount; ++s) {
            if (!line[s].sized)
                continue;
            const int size = sizing.crossSections[s];
            Check(size >= line[s].crossSection, "a thinner cross-section proposed");
            Check(!within || size == line[s].crossSection, "a choice within was changed");
            Check(sizing.possible || size == static_cast<int>(kCrossSectionEntries.size()) - 1,
                  "the impossible line not at the largest cross-section");
            again.Text(s + 1, sfCrossSection) = kCrossSectionEntries[size];
        }
        if (!sizing.possible)
            return;
        TCalcState computed = state;
        RunCalculate(again, computed, separator, method);
        Check(computed.total == sizing.total, "the proposal computed again gives another total");
        for (int s = 0; s < kSectionCount; ++s)
            Check(computed.sections[s].drop == sizing.drops[s],
                  "the proposal computed again gives another drop");
    } catch (const EPlatformError& e) {
        linotron::fuzz::Fail(std::string("the sizing failed: ") + e.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const char separator = in.ConsumeBool() ? ',' : '.';
    // The «Расчёт» menu's choice: one of its methods, x0 from the range it takes.
    const TDropMethod method = {static_cast<TDropMethodKind>(in.ConsumeIntegralInRange(0, 3)),
                                in.ConsumeBool() ? kDefaultReactance
                                                 : in.ConsumeFloatingPointInRange(0.0, 1.0)};
    ScriptedMainFormView view;
    TCalcState state;
    // Sections start complete and valid or empty, so that the edits reach deep states.
    for (int s = 1; s <= kSectionCount; ++s)
        if (in.ConsumeBool())
            view.Fill(s, "Медь", "50", "100", "200", separator == ',' ? "0,9" : "0.9", "380");

    for (int run = 0; run < 4 && in.remaining_bytes() > 0; ++run) {
        const int edits = in.ConsumeIntegralInRange(0, 10);
        for (int e = 0; e < edits; ++e)
            Edit(in, view, separator);

        const std::string totalBefore = view.total;
        bool completed = true;
        try {
            RunCalculate(view, state, separator, method);
        } catch (const EPlatformError&) {
            completed = false;
        }
        CheckLabels(view, state, separator);
        if (completed) {
            CheckTotal(view, state, separator);
            Check(view.reportEnabled == !view.rows[0].texts[sfResult].empty(),
                  "report button against section 1's result");
        } else {
            Check(view.total == totalBefore, "a stopped run changed the total label");
        }
        Check(!view.reportEnabled || !view.rows[0].texts[sfResult].empty(),
              "report enabled without a result for section 1");
        const TNorm norm = CheckVerdict(in, view, state, separator);
        if (completed)
            CheckSizing(view, state, norm, method, separator);
    }
    return 0;
}
