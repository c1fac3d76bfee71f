#pragma once

#include "report/ReportComposer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace linotron::testing {

// A report window without widgets: every call the report command makes, in order.
class TRecordingReportView : public IReportView {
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
    void AddLine(const std::string& text) override { calls.push_back("AddLine [" + text + "]"); }
    void AddTable(const TReportTable& table) override {
        calls.push_back("AddTable [" + std::to_string(table.rows.size()) + " rows]");
    }
    void AddFigure(const TReportFigure& figure) override {
        calls.push_back("AddFigure [" + figure.caption + "]");
    }
    void SetFooterName(const std::string& object) override {
        calls.push_back("SetFooterName [" + object + "]");
    }

    // How often the window was shown.
    int Shown() const { return static_cast<int>(std::ranges::count(calls, std::string("Show"))); }
    // The lines the window holds: those added since the last Clear.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const std::string& call : calls) {
            if (call == "Clear")
                lines.clear();
            else if (call.starts_with("AddLine ["))
                lines.push_back(call.substr(9, call.size() - 10));
        }
        return lines;
    }
};

} // namespace linotron::testing
