#include "report/ReportComposer.h"

#include "calc/NumberConventions.h"
#include "calc/SectionModel.h"
#include "texts/CapacityTexts.h"
#include "texts/LineInfoTexts.h"
#include "texts/MethodTexts.h"
#include "texts/NormTexts.h"
#include "texts/ProtectionTexts.h"
#include "texts/ReportTableTexts.h"

#include <algorithm>
#include <iterator>
#include <limits>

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
// Six of the seven lines come from this table; AddSection appends the seventh, the result, itself
// because its ending varies.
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
    // With three sections, the results of 1 and 2 end in " ." and that of 3 in " ,", since the
    // total follows it.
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

// The user asked for more than the original's report gave.
bool AskedForMore(const TLineSettings& settings) {
    return settings.norm.kind != nkNone || !settings.info.Empty();
}

// A figure of volts kept within the double range: the drops of five sections near the
// largest double (a length typed as 1E300 m) would add up beyond it, and a result is never
// written as infinite.
double WithinRange(double volts) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    return std::clamp(volts, -kLargest, kLargest);
}

// Iz of the section while the capacity is checked, "—" where the tables give none.
std::string IzCell(const TAnalysis& run, int section, char separator) {
    for (const TCapacityCheck& check : run.checks)
        if (check.section == section && check.capacity.kind == ckTabulated)
            return FormatLength(static_cast<double>(check.capacity.izTenths) / 10, separator);
    return ReportTableNoFigure();
}

// Iк1 at the end of the section while the protection is checked, cut as the report's
// protection lines cut it; "—" where no loop is reckoned.
std::string Ik1Cell(const TAnalysis& run, int section, char separator) {
    if (!run.protection)
        return ReportTableNoFigure();
    const TLineProtection& protection = *run.protection;
    for (int i = 0; i < protection.line.count; ++i)
        if (protection.numbers.at(i) == section) {
            const std::optional<long double>& ik1 = protection.result.ends.at(i).ik1;
            if (!ik1)
                return ReportTableNoFigure();
            constexpr long double kLargest = std::numeric_limits<double>::max();
            return FormatLength(static_cast<double>(std::min(*ik1, kLargest)), separator);
        }
    return ReportTableNoFigure();
}

} // namespace

std::optional<TReportTable> ReportTableOf(const IMainFormView& view, const TLineSettings& settings,
                                          const TAnalysis& run, char decimalSeparator) {
    if (!AskedForMore(settings) || run.sections.empty())
        return std::nullopt;
    const bool withChecks = settings.capacity.on || settings.protection.on;
    TReportTable table{ReportTableHeader(withChecks), {}};
    // The drop in volts added up from the origin, for the voltage at each section's end.
    double dropVolts = 0;
    for (const TAnalysis::TComputedSection& computed : run.sections) {
        const int s = computed.section;
        const double volts = WithinRange(computed.drop / 100 * computed.U);
        dropVolts = WithinRange(dropVolts + volts);
        std::vector<std::string> row = {
            std::to_string(s),
            view.GetFieldText(s, sfMaterial),
            view.GetFieldText(s, sfCrossSection),
            view.GetFieldText(s, sfCurrent),
            view.GetFieldText(s, sfLength),
            view.GetFieldText(s, sfCosPhi),
            FormatPercent(computed.drop, decimalSeparator),
            FormatPercent(volts, decimalSeparator),
            FormatPercent(WithinRange(computed.U - dropVolts), decimalSeparator)};
        if (withChecks) {
            row.push_back(IzCell(run, s, decimalSeparator));
            row.push_back(Ik1Cell(run, s, decimalSeparator));
        }
        table.rows.push_back(std::move(row));
    }
    std::vector<std::string> total(table.header.size());
    total[0] = ReportTableTotalCaption();
    total[4] = FormatLength(static_cast<double>(run.lineLength), decimalSeparator);
    total[6] = FormatPercent(run.total.value_or(0), decimalSeparator);
    total[7] = FormatPercent(dropVolts, decimalSeparator);
    table.rows.push_back(std::move(total));
    return table;
}

std::optional<TReportFigure> ReportFigureOf(const TLineSettings& settings, const TAnalysis& run,
                                            char decimalSeparator) {
    if (!AskedForMore(settings) || run.sections.empty())
        return std::nullopt;
    std::vector<double> lengths;
    std::vector<double> drops;
    for (const TAnalysis::TComputedSection& computed : run.sections) {
        lengths.push_back(computed.length);
        drops.push_back(computed.drop);
    }
    return TReportFigure{BuildDropProfile(lengths, drops, settings.norm),
                         DropFigureCaption(settings.method), decimalSeparator};
}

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
    // Searching downwards lets a gap through: with results in 2 and 4 only, the answer is 4, and
    // section 3 is reported with an empty result.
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

TReportDocument ComposeReportDocument(const IMainFormView& view, const TLineSettings& settings,
                                      const TAnalysis& run, bool stale, const TReportTitle& title,
                                      char decimalSeparator) {
    TReportDocument document;
    document.fontSize = kReportFontSize;
    document.lines =
        ComposeReport(view, AfterTotalLines(settings, run, stale, decimalSeparator), title);
    if (!stale) {
        document.table = ReportTableOf(view, settings, run, decimalSeparator);
        document.figure = ReportFigureOf(settings, run, decimalSeparator);
    }
    return document;
}

void ShowReport(const TReportDocument& document, const std::string& footerName,
                IReportView& report) {
    report.Show();
    report.Clear();
    report.SetFontSize(document.fontSize);
    if (!footerName.empty())
        report.SetFooterName(footerName);
    TAlignment inForce = taLeftJustify;
    for (const TReportLine& line : document.lines) {
        if (line.alignment != inForce) {
            report.SetAlignment(line.alignment);
            inForce = line.alignment;
        }
        report.AddLine(line.text);
    }
    if (document.table)
        report.AddTable(*document.table);
    if (document.figure)
        report.AddFigure(*document.figure);
}

void RunReportCommand(const IMainFormView& view, IReportView& report,
                      const std::vector<std::string>& afterTotal, const TReportTitle& title) {
    TReportDocument document;
    document.fontSize = kReportFontSize;
    document.lines = ComposeReport(view, afterTotal, title);
    ShowReport(document, title.info.Object(), report);
}

} // namespace linotron
