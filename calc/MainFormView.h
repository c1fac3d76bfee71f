#pragma once

#include <string>

namespace linotron {

// The seven display fields of a section.
enum TSectionField {
    sfMaterial,
    sfCrossSection,
    sfCurrent,
    sfLength,
    sfCosPhi,
    sfVoltage,
    sfResult
};

// The core's only way to the main window. Sections are numbered 1 to 5; texts are UTF-8.
class IMainFormView {
public:
    virtual ~IMainFormView() = default;

    // The text the field shows now; for a list the text of its edit box.
    virtual std::string GetFieldText(int section, TSectionField field) const = 0;
    // For sfMaterial, sfCrossSection and sfVoltage: the index of the entry whose text the
    // list's edit box holds, -1 when it holds none.
    virtual int GetChoiceIndex(int section, TSectionField field) const = 0;
    virtual std::string GetResultText(int section) const = 0;
    virtual void SetResultText(int section, const std::string& text) = 0;
    // A second reading of the section's result (the drop in volts), shown on request.
    virtual void SetResultHint(int section, const std::string& text) = 0;
    virtual std::string GetTotalText() const = 0;
    virtual void SetTotalText(const std::string& text) = 0;
    virtual void FocusField(int section, TSectionField field) = 0;
    // Modal: returns when the user has dismissed the box.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void SetReportEnabled() = 0;
};

} // namespace linotron
