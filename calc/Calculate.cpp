#include "Calculate.h"

#include "NumberConventions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

namespace linotron {

namespace {

constexpr TSectionField kTypedFields[] = {sfCurrent, sfLength, sfCosPhi};
constexpr TSectionField kListFields[] = {sfMaterial, sfCrossSection, sfVoltage};

std::span<const std::string_view> EntriesOf(TSectionField field) {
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

// The choices read in the lookup step, kept for the check before a section is computed.
struct TChoices {
    int index[std::size(kListFields)];
};

// Builds prefix + FormatPercent(value) + suffix in `label`, reusing its storage from one
// label to the next, and returns it.
const std::string& Label(std::string& label, std::string_view prefix, double value,
                         std::string_view suffix, char separator) {
    label.assign(prefix);
    AppendPercent(label, value, separator);
    label += suffix;
    return label;
}

// The drop in volts, drop * U / 100; empty where it would not fit a double.
const std::string& VoltsHint(std::string& label, const TLineSection& section, char separator) {
    const long double volts = static_cast<long double>(section.drop) * section.U / 100;
    if (std::fabs(volts) > std::numeric_limits<double>::max()) {
        label.clear();
        return label;
    }
    return Label(label, "ΔU = ", static_cast<double>(volts), " В", separator);
}

// The texts of current, length and cosPhi, read once per run.
using TTypedTexts = std::array<std::string, std::size(kTypedFields)>;

void ComputeSection(IMainFormView& view, int number, const TTypedTexts& texts,
                    TLineSection& section, char separator, std::string& label) {
    double* const targets[] = {&section.current, &section.length, &section.cosPhi};
    for (std::size_t i = 0; i < std::size(targets); ++i)
        *targets[i] = StoreDouble(ParseNumber(texts[i], separator)); // stored one by one
    if (section.cosPhi > 1.0)
        view.ShowMessage(kCosPhiMessage);
    ComputeDrop(section);
    view.SetResultText(number, Label(label, "Падение=", section.drop, "%", separator));
    view.SetResultHint(number, VoltsHint(label, section, separator));
}

void ReportIncomplete(IMainFormView& view, int number, const TTypedTexts& texts) {
    view.ShowMessage(IncompleteSectionMessage(number));
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i].empty())
            view.FocusField(number, kTypedFields[i]);
}

// Returns false, after telling the user, when a list of the section names no entry.
bool CheckChoices(IMainFormView& view, int number, const TChoices& choices) {
    for (std::size_t i = 0; i < std::size(kListFields); ++i) {
        if (choices.index[i] < 0) {
            view.ShowMessage(UnchosenListMessage(number));
            view.FocusField(number, kListFields[i]);
            return false;
        }
    }
    return true;
}

void ClearSection(IMainFormView& view, int number, TLineSection& section) {
    section.current = section.length = section.cosPhi = section.drop = 0;
    view.SetResultText(number, "");
    view.SetResultHint(number, "");
}

} // namespace

int ChoiceIndexOf(TSectionField field, std::string_view text) {
    const auto entries = EntriesOf(field);
    // The first byte decides nearly every comparison without a call to memcmp.
    const auto found = std::find_if(entries.begin(), entries.end(), [text](std::string_view e) {
        return e.size() == text.size() && !e.empty() && e[0] == text[0] && e == text;
    });
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

std::string IncompleteSectionMessage(int section) {
    return "Введите все значения для участка №" + std::to_string(section) + ".";
}

std::string UnchosenListMessage(int section) {
    return "Выберите материал, сечение и напряжение для участка №" + std::to_string(section) + ".";
}

void RunCalculate(IMainFormView& view, TCalcState& state, char decimalSeparator) {
    std::string label; // every label of the run is built here, so that one allocation serves
    label.reserve(64);
    TChoices choices[kSectionCount];
    for (int number = 1; number <= kSectionCount; ++number) {
        TChoices& c = choices[number - 1];
        for (std::size_t i = 0; i < std::size(kListFields); ++i)
            c.index[i] = view.GetChoiceIndex(number, kListFields[i]);
        Lookup(state.Section(number), c.index[0], c.index[1], c.index[2]);
    }

    for (int number = 1; number <= kSectionCount; ++number) {
        TTypedTexts texts;
        std::size_t filled = 0;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            texts[i] = view.GetFieldText(number, kTypedFields[i]);
            filled += texts[i].empty() ? 0 : 1;
        }

        TLineSection& section = state.Section(number);
        if (filled == 0 && number > 1)
            ClearSection(view, number, section);
        else if (filled < texts.size())
            ReportIncomplete(view, number, texts);
        else if (CheckChoices(view, number, choices[number - 1]))
            ComputeSection(view, number, texts, section, decimalSeparator, label);
    }

    long double total = 0;
    for (const TLineSection& section : state.sections)
        total += section.drop;
    state.total = StoreDouble(total);
    view.SetTotalText(Label(label, "ПАДЕНИЕ=", state.total, "%", decimalSeparator));

    if (!view.GetResultText(1).empty())
        view.SetReportEnabled();
}

} // namespace linotron
