#pragma once

#include "calc/Ampacity.h"
#include "calc/LineProtection.h"
#include "calc/Norm.h"
#include "calc/Sizing.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace linotron {

// What the dialog shows: one row per sized section, the total with the proposal and its
// verdict in the words of the status bar, or the sentence that nothing will do.
struct TSizingRowTexts {
    std::string section; // "Участок №2"
    std::string chosen;  // the entry texts, "240"
    std::string proposed;
    std::string drop;    // "1,03%"
    std::string longest; // "123,45", "—" or "не ограничена"
};
struct TSizingTexts {
    std::vector<TSizingRowTexts> rows;
    std::string total; // "ПАДЕНИЕ=4,88%", as the main window will show it; empty when impossible
    std::string verdict; // "Допустимое падение 5,00%: в норме, запас 0,12%" or the sentence
    bool applicable = false;
    std::string warning; // above the table: kCapacityNotCheckedText without the check
};

// With `capacityChecked` false the proposal knows nothing of the current the conductors must
// carry, and the dialog says so. While the protection is checked, `protectionAtLargest` is its
// check of the line at the largest cross-sections: where nothing will do and the largest meet
// the norm, the dialog says which of its conditions fails.
TSizingTexts SizingTexts(const TSizingLine& line, const TSizing& sizing, const TNorm& norm,
                         char decimalSeparator, bool capacityChecked,
                         const std::optional<TLineProtection>& protectionAtLargest = {});

inline const char* const kCapacityNotCheckedText =
    "Допустимый ток не проверен: сечения подобраны только по падению напряжения. Чтобы "
    "проверить его, включите «Норма» → «Проверять допустимый ток…».";

// The longest length as the dialog writes it: as FormatLength writes lengths, never rounded
// up past the length itself.
std::string LongestLengthText(const TLongest& longest, char decimalSeparator);

inline const char* const kNoLengthText = "—";
inline const char* const kUnlimitedLengthText = "не ограничена";

// The Iz of each sized section at its proposed cross-section, in the order of the proposal's
// rows: "76", "≥ 576 (по строке 300 мм²: в таблице нет больших сечений)" beyond the table's
// last row, or "—" where the tables give none.
std::vector<std::string>
ProposedIzTexts(const TSizingLine& line, const TSizing& sizing,
                const std::array<TInstallation, kSectionCount>& installations,
                char decimalSeparator);

} // namespace linotron
