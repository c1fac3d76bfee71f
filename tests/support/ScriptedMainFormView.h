#pragma once

#include "calc/Calculate.h"
#include "calc/MainFormView.h"

#include <array>
#include <string>
#include <vector>

namespace linotron::testing {

// A main window without widgets: tests set the texts, run a command and read back what it
// wrote and, in `log`, what it showed and focused, in order.
class ScriptedMainFormView : public IMainFormView {
public:
    struct TRow {
        std::array<std::string, sfResult + 1> texts{};
        std::string hint;
    };
    std::array<TRow, kSectionCount> rows{};
    std::string total;
    bool reportEnabled = false;
    std::vector<std::string> log; // "message: ..." and "focus: 2 sfCosPhi"

    // Fills a section: lists by entry text, the typed fields as given.
    void Fill(int section, std::string material, std::string crossSection, std::string current,
              std::string length, std::string cosPhi, std::string voltage) {
        // Sections count from 1, so section 1 is rows[0]; at() throws std::out_of_range for 0 or a
        // number past the last. The result and hint stay as they were, even when a section is
        // filled again.
        auto& t = rows.at(section - 1).texts;
        t[sfMaterial] = std::move(material);
        t[sfCrossSection] = std::move(crossSection);
        t[sfCurrent] = std::move(current);
        t[sfLength] = std::move(length);
        t[sfCosPhi] = std::move(cosPhi);
        t[sfVoltage] = std::move(voltage);
    }
    std::string& Text(int section, TSectionField field) {
        return rows.at(section - 1).texts[field];
    }

    std::string GetFieldText(int section, TSectionField field) const override {
        return rows.at(section - 1).texts[field];
    }
    int GetChoiceIndex(int section, TSectionField field) const override {
        // Worked out from the text at each call, so the index cannot disagree with what
        // GetFieldText returns.
        return ChoiceIndexOf(field, rows.at(section - 1).texts[field]);
    }
    std::string GetResultText(int section) const override {
        return rows.at(section - 1).texts[sfResult];
    }
    void SetResultText(int section, const std::string& text) override {
        rows.at(section - 1).texts[sfResult] = text;
    }
    void SetResultHint(int section, const std::string& text) override {
        rows.at(section - 1).hint = text;
    }
    std::string GetTotalText() const override { return total; }
    void SetTotalText(const std::string& text) override { total = text; }
    void FocusField(int section, TSectionField field) override {
        // Indexed by the field's value: the names must stay in the enum's order, or the log names
        // the wrong field.
        static const char* const kNames[] = {"sfMaterial", "sfCrossSection", "sfCurrent",
                                             "sfLength",   "sfCosPhi",       "sfVoltage",
                                             "sfResult"};
        log.push_back("focus: " + std::to_string(section) + " " + kNames[field]);
    }
    void ShowMessage(const std::string& text) override { log.push_back("message: " + text); }
    void SetReportEnabled() override { reportEnabled = true; }
};

} // namespace linotron::testing
