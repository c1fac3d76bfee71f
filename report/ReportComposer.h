#pragma once

#include "calc/Analysis.h"
#include "calc/DropProfile.h"
#include "calc/LineSettings.h"
#include "calc/MainFormView.h"

#include <optional>
#include <string>
#include <vector>

namespace linotron {

enum TAlignment { taLeftJustify, taCenter };

struct TReportLine {
    std::string text;
    TAlignment alignment = taLeftJustify;

    bool operator==(const TReportLine&) const = default;
};

// The report's table of the line: the heading, a row per computed section, and the line's
// total as the last row; every row has as many cells as the heading.
struct TReportTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    bool operator==(const TReportTable&) const = default;
};

// The figure of the drop along the line: its points and limit, and the caption naming the
// method of the drops.
struct TReportFigure {
    TDropProfile profile;
    std::string caption;
    char decimalSeparator = ',';
};

// The report as a document: its lines (with their alignment; all at the report's one size),
// then, when the user asked for more than the original gave, the table and the figure.
struct TReportDocument {
    int fontSize = 12;
    std::vector<TReportLine> lines;
    std::optional<TReportTable> table;
    std::optional<TReportFigure> figure;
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
    // The object's name that the footer of every page gives before «Лист N из M»; after
    // Clear there is none.
    virtual void SetFooterName(const std::string& object) = 0;
    // Added after the lines, in this order.
    virtual void AddTable(const TReportTable& table) = 0;
    virtual void AddFigure(const TReportFigure& figure) = 0;
};

// What the report's title block tells: the line's information and the date of the report,
// as the regional settings write dates.
struct TReportTitle {
    TLineInfo info;
    std::string date;
};

// The title of a report: none (the original's report) unless the user asked for more than
// the original gave, a norm chosen or the line's information filled in; then the date too.
TReportTitle ReportTitleOf(const TLineSettings& settings, const std::string& date);

// The report's lines after its total, judged from the analysis of the run shown under the
// settings: the method of the drops (none with the first item of «Расчёт», unless a norm is
// chosen), the permitted drop for the total shown (none with «Не проверять»), then those of the
// capacity check and of the protection while they are on, each group set off by an empty line.
// When the window's fields no longer hold what the run computed (`stale`), only the method and,
// with a check in force, the line that says the results are out of date.
std::vector<std::string> AfterTotalLines(const TLineSettings& settings, const TAnalysis& run,
                                         bool stale, char decimalSeparator);

// The highest section from 2 to 5 whose result label is not empty; 1 when none is.
int ReportSectionCount(const IMainFormView& view);

// The report of what the main window shows now: the title block's lines, when there are any;
// heading, sections 1 to k, total; then, when there are any, an empty line and the lines after
// the total (the permitted drop's).
std::vector<TReportLine> ComposeReport(const IMainFormView& view,
                                       const std::vector<std::string>& afterTotal = {},
                                       const TReportTitle& title = {});

// What the report adds to the original's when the user asked for more (a norm chosen or the
// line's information filled in) and the window shows a run's results as computed: the table
// of the computed sections and the drop along the line; none otherwise. The cells take the
// view's fields as typed and the analysis' figures; Iz and Iк1 while those checks are on.
std::optional<TReportTable> ReportTableOf(const IMainFormView& view, const TLineSettings& settings,
                                          const TAnalysis& run, char decimalSeparator);
std::optional<TReportFigure> ReportFigureOf(const TLineSettings& settings, const TAnalysis& run,
                                            char decimalSeparator);

// The whole report of the window's run: the lines (ComposeReport with AfterTotalLines), and,
// unless `stale`, the table and the figure.
TReportDocument ComposeReportDocument(const IMainFormView& view, const TLineSettings& settings,
                                      const TAnalysis& run, bool stale, const TReportTitle& title,
                                      char decimalSeparator);

// Shows the report window and replaces its content with the document.
void ShowReport(const TReportDocument& document, const std::string& footerName,
                IReportView& report);

// The "Отчёт" command: shows the report window and replaces its content with the report; the
// pages' footers name the title's object when it has one.
void RunReportCommand(const IMainFormView& view, IReportView& report,
                      const std::vector<std::string>& afterTotal = {},
                      const TReportTitle& title = {});

} // namespace linotron
