/*
 * Turns each call made through IReportView into one string, so that a test can compare a whole
 * run, arguments and order included, with a literal list.
 */
#pragma once

#include "ReportComposer.h"

#include <string>
#include <vector>

namespace linotron::testing {

// A report window without widgets: every call the report command makes, in order.
class RecordingReportView : public IReportView {
public:
    std::vector<std::string> calls;

    void Show() override { calls.push_back("Show"); }
    void Clear() override { calls.push_back("Clear"); }
    void SetFontSize(int points) override {
        calls.push_back("SetFontSize " + std::to_string(points));
    }
    void SetAlignment(TAlignment alignment) override {
        calls.push_back(alignment == taCenter ? "SetAlignment taCenter"
                                              : "SetAlignment taLeftJustify");
    }
    // The brackets keep leading and trailing spaces visible, and an empty line reads as "AddLine
    // []".
    void AddLine(const std::string& text) override { calls.push_back("AddLine [" + text + "]"); }
};

} // namespace linotron::testing
