#include "report/ReportComposer.h"

#include "calc/SectionModel.h"
#include "texts/CapacityTexts.h"
#include "texts/LineInfoTexts.h"
#include "texts/MethodTexts.h"
#include "texts/NormTexts.h"
#include "texts/ProtectionTexts.h"

#include <iterator>

namespace linotron {

namespace {

constexpr int kReportFontSize = 12;

// The seven quoted lines of a section block, in report order: the length comes before the
// current, the reverse of the window's columns.
struct TQuotedField {
    const char* prefix;
    TSectionField field;
    const char* suffix;
};
constexpr TQuotedField kQuotedFields[] = {
    {"          Материал кабеля  -  ", sfMaterial, " ,"},
    {"          Сечение кабеля  =  ", sfCrossSection, " мм2 ,"},
    {"          Длинна участка  =  ", sfLength, " м ,"},
    {"          Ток  =  ", sfCurrent, " А ,"},
    {"          Напряжение  =  ", sfVoltage, " В ,"},
    {"          Косинус  =  ", sfCosPhi, " ,"},
};

void AddSection(std::vector<TReportLine>& lines, const IMainFormView& view, int section,
                bool isLast) {
    lines.push_back({"У Ч А С Т О К   № " + std::to_string(section), taCenter});
    lines.push_back({"", taCenter});
    for (const TQuotedField& quoted : kQuotedFields)
        lines.push_back({quoted.prefix + view.GetFieldText(section, quoted.field) + quoted.suffix,
                         taLeftJustify});
    lines.push_back(
        {"          " + view.GetResultText(section) + (isLast ? " ," : " ."), taLeftJustify});
    lines.push_back({"", taLeftJustify});
}

// Adds a group of lines, set off from those before it by an empty line.
void AddGroup(std::vector<std::string>& lines, std::vector<std::string> group) {
    if (!lines.empty() && !group.empty())
        lines.emplace_back();
    lines.insert(lines.end(), std::make_move_iterator(group.begin()),
                 std::make_move_iterator(group.end()));
}

} // namespace

std::vector<std::string> AfterTotalLines(const TLineSettings& settings, const TAnalysis& run,
                                         bool stale, char decimalSeparator) {
    const TNorm& norm = settings.norm;
    // With a norm, whose limits come from Annex G, the method is named whatever it is.
    std::vector<std::string> lines =
        MethodReportLines(settings.method, decimalSeparator, norm.kind != nkNone);
    if (stale) {
        if (norm.kind != nkNone || settings.capacity.on || settings.protection.on)
            lines.push_back(StaleReportLine());
        return lines;
    }
    for (std::string& line : NormReportLines(norm, run.lineLength, run.total, run.leftOut,
                                             run.cosPhiAboveOne, decimalSeparator))
        lines.push_back(std::move(line));
    if (settings.capacity.on)
        AddGroup(lines, CapacityReportLines(run.checks, run.uncheckedLeftOut, decimalSeparator));
    if (run.protection)
        AddGroup(lines, ProtectionReportLines(*run.protection, decimalSeparator));
    return lines;
}

int ReportSectionCount(const IMainFormView& view) {
    for (int section = kSectionCount; section >= 2; --section)
        if (!view.GetResultText(section).empty())
            return section;
    return 1;
}

TReportTitle ReportTitleOf(const TLineSettings& settings, const std::string& date) {
    if (settings.norm.kind == nkNone && settings.info.Empty())
        return {};
    return {settings.info, date};
}

std::vector<TReportLine> ComposeReport(const IMainFormView& view,
                                       const std::vector<std::string>& afterTotal,
                                       const TReportTitle& title) {
    std::vector<TReportLine> lines;
    for (std::string& line : TitleBlockLines(title.info, title.date))
        lines.push_back({std::move(line), taLeftJustify});
    // The original's report: it starts with two empty lines, which also set the title block off.
    const TReportLine heading[] = {
        {"", taLeftJustify},
        {"", taLeftJustify},
        {" П А Д Е Н И Е    Н А П Р Я Ж Е Н И Я ", taCenter},
        {"", taCenter},
        {"", taCenter},
    };
    lines.insert(lines.end(), std::begin(heading), std::end(heading));
    const int count = ReportSectionCount(view);
    for (int section = 1; section <= count; ++section)
        AddSection(lines, view, section, section == count);
    lines.push_back({"          СУММАРНОЕ  " + view.GetTotalText() + " .", taLeftJustify});
    if (!afterTotal.empty())
        lines.push_back({"", taLeftJustify});
    for (const std::string& line : afterTotal)
        lines.push_back({line, taLeftJustify});
    return lines;
}

void RunReportCommand(const IMainFormView& view, IReportView& report,
                      const std::vector<std::string>& afterTotal, const TReportTitle& title) {
    report.Show();
    report.Clear();
    report.SetFontSize(kReportFontSize);
    if (!title.info.Object().empty())
        report.SetFooterName(title.info.Object());
    TAlignment inForce = taLeftJustify;
    for (const TReportLine& line : ComposeReport(view, afterTotal, title)) {
        if (line.alignment != inForce) {
            report.SetAlignment(line.alignment);
            inForce = line.alignment;
        }
        report.AddLine(line.text);
    }
}

} // namespace linotron
