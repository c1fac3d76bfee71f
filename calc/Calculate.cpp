#include "Calculate.h"

#include "NumberConventions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

namespace linotron {

namespace {

constexpr TSectionField kTypedFields[] = {sfCurrent, sfLength, sfCosPhi};
constexpr TSectionField kListFields[] = {sfMaterial, sfCrossSection, sfVoltage};

// A short summary of a text: its length and its first, middle and last bytes, read in a
// few instructions whatever the length. Entries whose keys differ differ; a matching key is
// confirmed by comparing the whole text.
constexpr std::uint64_t KeyOf(std::string_view text) {
    const std::size_t n = text.size();
    if (n == 0)
        return 0;
    const auto byte = [text](std::size_t i) -> std::uint64_t {
        return static_cast<unsigned char>(text[i]);
    };
    return n << 24 | byte(0) << 16 | byte(n / 2) << 8 | byte(n - 1);
}

// Where a list's entries are found by key: an open-addressed table of 64 slots, built at
// compile time, so that a lookup probes a slot or two instead of walking the list (the
// cross-section list has 19 entries, and every run looks up fifteen lists).
class TChoiceTable {
public:
    template <std::size_t N>
    constexpr explicit TChoiceTable(const std::array<std::string_view, N>& entries)
        : entries_(entries) {
        static_assert(N < kSlots / 2, "the table needs room to stay fast");
        for (std::size_t i = 0; i < N; ++i) {
            std::size_t slot = SlotOf(KeyOf(entries[i]));
            while (slots_[slot] != 0)
                slot = (slot + 1) % kSlots;
            slots_[slot] = static_cast<std::uint8_t>(i + 1);
            keys_[i] = KeyOf(entries[i]);
        }
    }

    // The index of the entry equal to text, -1 when none is.
    int Find(std::string_view text) const {
        const std::uint64_t key = KeyOf(text);
        for (std::size_t slot = SlotOf(key); slots_[slot] != 0; slot = (slot + 1) % kSlots) {
            const std::size_t i = slots_[slot] - 1u;
            if (keys_[i] == key && SameText(entries_[i], text))
                return static_cast<int>(i);
        }
        return -1;
    }

private:
    static constexpr std::size_t kSlots = 64;
    static constexpr std::size_t SlotOf(std::uint64_t key) {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 58); // top 6 bits
    }
    // Eight bytes at a time, then byte by byte: memcmp would cost a call for a few bytes.
    static bool SameText(std::string_view entry, std::string_view text) {
        if (entry.size() != text.size())
            return false;
        std::size_t i = 0;
        for (; i + 8 <= entry.size(); i += 8) {
            std::uint64_t a = 0;
            std::uint64_t b = 0;
            std::memcpy(&a, entry.data() + i, 8);
            std::memcpy(&b, text.data() + i, 8);
            if (a != b)
                return false;
        }
        for (; i < entry.size(); ++i)
            if (entry[i] != text[i])
                return false;
        return true;
    }

    std::span<const std::string_view> entries_;
    std::array<std::uint64_t, kSlots / 2> keys_{};
    std::array<std::uint8_t, kSlots> slots_{}; // entry index + 1; 0 is a free slot
};

constexpr TChoiceTable kMaterialTable(kMaterialEntries);
constexpr TChoiceTable kCrossSectionTable(kCrossSectionEntries);
constexpr TChoiceTable kVoltageTable(kVoltageEntries);

// The choices read in the lookup step, kept for the check before a section is computed.
struct TChoices {
    int index[std::size(kListFields)];
};

// Builds prefix + FormatPercent(value) + suffix in `label`, reusing its storage from one
// label to the next, and returns it. The text is put together in a local buffer first, so
// that the string is written once.
const std::string& Label(std::string& label, std::string_view prefix, double value,
                         std::string_view suffix, char separator) {
    char text[48];
    char* end = std::copy(prefix.begin(), prefix.end(), text);
    end = WritePercent(end, value, separator);
    end = std::copy(suffix.begin(), suffix.end(), end);
    label.assign(text, end);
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

int ChoiceIndexOf(TSectionField field, std::string_view text) {
    switch (field) {
    case sfMaterial:
        return kMaterialTable.Find(text);
    case sfCrossSection:
        return kCrossSectionTable.Find(text);
    case sfVoltage:
        return kVoltageTable.Find(text);
    default:
        return -1;
    }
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
        const TTypedTexts texts = {view.GetFieldText(number, kTypedFields[0]),
                                   view.GetFieldText(number, kTypedFields[1]),
                                   view.GetFieldText(number, kTypedFields[2])};
        std::size_t filled = 0;
        for (const std::string& text : texts)
            filled += text.empty() ? 0 : 1;

        TLineSection& section = state.Section(number);
        double& computedLength = state.computedLengths[number - 1];
        TCalcState::TComputedChoice& computedChoice = state.computedChoices[number - 1];
        computedChoice = {};
        if (filled == 0 && number > 1) {
            ClearSection(view, number, section);
            computedLength = 0;
        } else if (filled < texts.size()) {
            ReportIncomplete(view, number, texts);
        } else if (CheckChoices(view, number, choices[number - 1])) {
            ComputeSection(view, number, texts, section, decimalSeparator, label);
            computedLength = section.length;
            computedChoice = {choices[number - 1].index[0], choices[number - 1].index[1]};
        }
    }

    long double total = 0;
    for (const TLineSection& section : state.sections)
        total += section.drop;
    state.total = StoreDouble(total);
    view.SetTotalText(Label(label, "ПАДЕНИЕ=", state.total, "%", decimalSeparator));
    // In extended precision, so that five long lengths add up without overflowing.
    long double length = 0;
    for (const double computed : state.computedLengths)
        length += computed;
    state.lineLength = length;

    if (!view.GetResultText(1).empty())
        view.SetReportEnabled();
}

} // namespace linotron
