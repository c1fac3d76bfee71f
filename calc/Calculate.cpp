#include "calc/Calculate.h"

#include "calc/NumberConventions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

namespace linotron {

namespace {

// The order is shared: the texts array, the targets in ComputeSection and the focus loop in
// ReportIncomplete all pair up by index with this list.
constexpr TSectionField kTypedFields[] = {sfCurrent, sfLength, sfCosPhi};
// RunCalculate passes the indices to Lookup and to computedChoices by position, so reordering this
// list would swap material, cross-section and voltage.
constexpr TSectionField kListFields[] = {sfMaterial, sfCrossSection, sfVoltage};

// The choices read in the lookup step, kept for the check before a section is computed.
struct TChoices {
    int index[std::size(kListFields)];
};

// prefix + FormatPercent(value) + suffix, as the labels show it.
std::string Label(std::string_view prefix, double value, std::string_view suffix, char separator) {
    return std::string(prefix) + FormatPercent(value, separator) + std::string(suffix);
}

// The drop in volts, drop * U / 100; empty where it would not fit a double.
std::string VoltsHint(const TLineSection& values, char separator) {
    // A drop of 2.5 % at U = 400 gives 2.5 * 400 / 100 = 10 V. The product is formed in long
    // double so that the range check precedes the narrowing to double.
    const long double volts = static_cast<long double>(values.drop) * values.U / 100;
    if (std::fabs(volts) > std::numeric_limits<double>::max())
        return {};
    return Label("ΔU = ", static_cast<double>(volts), " В", separator);
}

// The texts of current, length and cosPhi, read once per run.
using TTypedTexts = std::array<std::string, std::size(kTypedFields)>;

void ComputeSection(IMainFormView& view, int section, const TTypedTexts& texts,
                    TLineSection& values, const TDropMethod& method, char separator) {
    double* const targets[] = {&values.current, &values.length, &values.cosPhi};
    for (std::size_t i = 0; i < std::size(targets); ++i)
        *targets[i] = StoreDouble(ParseNumber(texts[i], separator)); // stored one by one
    // The message does not stop the run: the drop is still computed with the value as typed.
    if (values.cosPhi > 1.0)
        view.ShowMessage(kCosPhiMessage);
    ComputeDrop(values, method);
    view.SetResultText(section, Label("Падение=", values.drop, "%", separator));
    view.SetResultHint(section, VoltsHint(values, separator));
}

std::string IncompleteSectionMessage(int section) {
    return "Введите все значения для участка №" + std::to_string(section) + ".";
}

std::string UnchosenListMessage(int section) {
    return "Выберите материал, сечение и напряжение для участка №" + std::to_string(section) + ".";
}

void ReportIncomplete(IMainFormView& view, int section, const TTypedTexts& texts) {
    view.ShowMessage(IncompleteSectionMessage(section));
    // Each empty field is focused in turn, so the last request is for the last empty one: with
    // length and cosPhi empty, cosPhi.
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i].empty())
            view.FocusField(section, kTypedFields[i]);
}

// Returns false, after telling the user, when a list of the section names no entry.
bool CheckChoices(IMainFormView& view, int section, const TChoices& choices) {
    for (std::size_t i = 0; i < std::size(kListFields); ++i) {
        // A negative index means no entry is chosen. Only the first such list is reported, in the
        // order of kListFields.
        if (choices.index[i] < 0) {
            view.ShowMessage(UnchosenListMessage(section));
            view.FocusField(section, kListFields[i]);
            return false;
        }
    }
    return true;
}

void ClearSection(IMainFormView& view, int section, TLineSection& values) {
    // The drop must become zero, since the total sums the drops of all sections, cleared ones
    // included.
    values.current = values.length = values.cosPhi = values.drop = 0;
    view.SetResultText(section, "");
    view.SetResultHint(section, "");
}

} // namespace

std::span<const std::string_view> ChoiceEntries(TSectionField field) {
    switch (field) {
    case sfMaterial:
        return kMaterialEntries;
    case sfCrossSection:
        return kCrossSectionEntries;
    case sfVoltage:
        return kVoltageEntries;
    default:
        return {};
    }
}

// Gives the zero-based position of an exact match, or -1, the same "nothing chosen" value that
// CheckChoices tests for. A field without a list has no entries and so also gives -1.
int ChoiceIndexOf(TSectionField field, std::string_view text) {
    const std::span<const std::string_view> entries = ChoiceEntries(field);
    const auto found = std::ranges::find(entries, text);
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

int ChoiceIndexOf(TSectionField field, std::string_view text, char decimalSeparator) {
    if (field != sfCrossSection || decimalSeparator == '.')
        return ChoiceIndexOf(field, text);
    std::string pointed(text);
    std::ranges::replace(pointed, decimalSeparator, '.');
    return ChoiceIndexOf(field, pointed);
}

void RunCalculate(IMainFormView& view, TCalcState& state, char decimalSeparator,
                  const TDropMethod& method) {
    TChoices choices[kSectionCount];
    for (int section = 1; section <= kSectionCount; ++section) {
        TChoices& c = choices[section - 1];
        for (std::size_t i = 0; i < std::size(kListFields); ++i)
            c.index[i] = view.GetChoiceIndex(section, kListFields[i]);
        Lookup(state.Section(section), c.index[0], c.index[1], c.index[2]);
    }

    TSectionFlags leftOut{};
    TSectionFlags cosPhiAboveOne{};
    for (int section = 1; section <= kSectionCount; ++section) {
        const TTypedTexts texts = {view.GetFieldText(section, kTypedFields[0]),
                                   view.GetFieldText(section, kTypedFields[1]),
                                   view.GetFieldText(section, kTypedFields[2])};
        std::size_t filled = 0;
        for (const std::string& text : texts)
            filled += text.empty() ? 0 : 1;

        TLineSection& values = state.Section(section);
        double& computedLength = state.computedLengths[section - 1];
        TCalcState::TComputedChoice& computedChoice = state.computedChoices[section - 1];
        computedChoice = {};
        state.computedCurrents[section - 1].clear();
        if (filled == 0 && section > 1) {
            ClearSection(view, section, values);
            computedLength = 0;
        } else if (filled < texts.size()) {
            ReportIncomplete(view, section, texts);
            leftOut[section - 1] = true;
        } else if (CheckChoices(view, section, choices[section - 1])) {
            ComputeSection(view, section, texts, values, method, decimalSeparator);
            computedLength = values.length;
            computedChoice = {choices[section - 1].index[0], choices[section - 1].index[1]};
            state.computedCurrents[section - 1] = texts[0];
            cosPhiAboveOne[section - 1] = values.cosPhi > 1.0;
        } else {
            leftOut[section - 1] = true;
        }
    }

    std::array<double, kSectionCount> drops{};
    for (int s = 0; s < kSectionCount; ++s)
        drops[s] = state.sections[s].drop;
    state.total = StoreDouble(TotalOf(drops));
    view.SetTotalText(Label("ПАДЕНИЕ=", state.total, "%", decimalSeparator));
    state.leftOut = leftOut; // with the total it speaks of
    state.cosPhiAboveOne = cosPhiAboveOne;
    // In extended precision, so that five long lengths add up without overflowing.
    long double length = 0;
    for (const double computed : state.computedLengths)
        length += computed;
    state.lineLength = length;

    if (!view.GetResultText(1).empty())
        view.SetReportEnabled();
}

} // namespace linotron
