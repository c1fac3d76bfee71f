#pragma once

#include "calc/MainFormView.h"

#include <string>
#include <vector>

namespace linotron {

enum TAlignment { taLeftJustify, taCenter };

struct TReportLine {
    std::string text;
    TAlignment alignment = taLeftJustify;

    bool operator==(const TReportLine&) const = default;
};

// The report window as the report command sees it.
class IReportView {
public:
    virtual ~IReportView() = default;
    // Visible, not modal; brought to the front when already visible.
    virtual void Show() = 0;
    virtual void Clear() = 0;
    virtual void SetFontSize(int points) = 0;
    // Governs the lines added after it; after Clear it is taLeftJustify.
    virtual void SetAlignment(TAlignment alignment) = 0;
    virtual void AddLine(const std::string& text) = 0;
};

// The highest section from 2 to 5 whose result label is not empty; 1 when none is.
int ReportSectionCount(const IMainFormView& view);

// The report of what the main window shows now: heading, sections 1 to k, total; then, when
// there are any, an empty line and the lines after the total (the permitted drop's).
std::vector<TReportLine> ComposeReport(const IMainFormView& view,
                                       const std::vector<std::string>& afterTotal = {});

// The "Отчёт" command: shows the report window and replaces its content with the report.
void RunReportCommand(const IMainFormView& view, IReportView& report,
                      const std::vector<std::string>& afterTotal = {});

} // namespace linotron
