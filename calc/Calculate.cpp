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

std::string ResultText(double drop, char separator) {
    return "Падение=" + FormatPercent(drop, separator) + "%";
}

// The drop in volts, drop * U / 100; empty where it would not fit a double.
std::string VoltsHint(const TLineSection& section, char separator) {
    const long double volts = static_cast<long double>(section.drop) * section.U / 100;
    if (std::fabs(volts) > std::numeric_limits<double>::max())
        return {};
    return "ΔU = " + FormatPercent(static_cast<double>(volts), separator) + " В";
}

// The texts of current, length and cosPhi, read once per run.
using TTypedTexts = std::array<std::string, std::size(kTypedFields)>;

void ComputeSection(IMainFormView& view, int number, const TTypedTexts& texts,
                    TLineSection& section, char separator) {
    double* const targets[] = {&section.current, &section.length, &section.cosPhi};
    for (std::size_t i = 0; i < texts.size(); ++i)
        *targets[i] = StoreDouble(ParseNumber(texts[i], separator)); // stored one by one
    if (section.cosPhi > 1.0)
        view.ShowMessage(kCosPhiMessage);
    ComputeDrop(section);
    view.SetResultText(number, ResultText(section.drop, separator));
    view.SetResultHint(number, VoltsHint(section, separator));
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
    const auto found = std::find(entries.begin(), entries.end(), text);
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

std::string IncompleteSectionMessage(int section) {
    return "Введите все значения для участка №" + std::to_string(section) + ".";
}

std::string UnchosenListMessage(int section) {
    return "Выберите материал, сечение и напряжение для участка №" + std::to_string(section) + ".";
}

void RunCalculate(IMainFormView& view, TCalcState& state, char decimalSeparator) {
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
            ComputeSection(view, number, texts, section, decimalSeparator);
    }

    long double total = 0;
    for (const TLineSection& section : state.sections)
        total += section.drop;
    state.total = StoreDouble(total);
    view.SetTotalText("ПАДЕНИЕ=" + FormatPercent(state.total, decimalSeparator) + "%");

    if (!view.GetResultText(1).empty())
        view.SetReportEnabled();
}

} // namespace linotron
