#include "report/ReportComposer.h"
#include "tests/support/Printers.h"
#include "tests/support/RecordingReportView.h"
#include "tests/support/ScriptedMainFormView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace linotron {

// How GoogleTest shows a differing line.
void PrintTo(const TReportLine& line, std::ostream* out) {
    *out << (line.alignment == taCenter ? "C [" : "L [") << line.text << "]";
}

namespace {

using testing::Quoted;
using testing::ScriptedMainFormView;
using testing::TRecordingReportView;

constexpr TAlignment L = taLeftJustify;
constexpr TAlignment C = taCenter;

// A section as the main window shows it; its block in the report is spelled out literally
// below, so that a wrong prefix, suffix or order shows up as a differing line.
struct TShownSection {
    // The order matters: the constants below are initialised by position, current before length,
    // whereas the report prints the length first. In kS1 "25" is the current and "120" the length.
    std::string material, crossSection, current, length, cosPhi, voltage, result;
};

// Fills one section, numbered from 1, and its result label. The total is separate and has to be
// set by the caller.
void Show(ScriptedMainFormView& view, int section, const TShownSection& shown) {
    view.Fill(section, shown.material, shown.crossSection, shown.current, shown.length,
              shown.cosPhi, shown.voltage);
    view.Text(section, sfResult) = shown.result;
}

// The two blank lines after the title are centred as well, so the alignment stays in force up to
// the first section's title.
std::vector<TReportLine> Heading() {
    return {{"", L}, {"", L}, {" П А Д Е Н И Е    Н А П Р Я Ж Е Н И Я ", C}, {"", C}, {"", C}};
}

// Ten lines per section: a centred title and blank line, then seven left-aligned texts and a blank
// one. `resultEnd` is " ," for the last section listed and " ." for those before it; the caller
// chooses, because a block cannot tell whether another follows.
std::vector<TReportLine> Block(int section, const TShownSection& s, const char* resultEnd) {
    return {
        {"У Ч А С Т О К   № " + std::to_string(section), C},
        {"", C},
        {"          Материал кабеля  -  " + s.material + " ,", L},
        {"          Сечение кабеля  =  " + s.crossSection + " мм2 ,", L},
        {"          Длинна участка  =  " + s.length + " м ,", L},
        {"          Ток  =  " + s.current + " А ,", L},
        {"          Напряжение  =  " + s.voltage + " В ,", L},
        {"          Косинус  =  " + s.cosPhi + " ,", L},
        {"          " + s.result + resultEnd, L},
        {"", L},
    };
}

std::vector<TReportLine> Closing(const std::string& total) {
    return {{"          СУММАРНОЕ  " + total + " .", L}};
}

// The comma fold appends the parts from left to right, so the argument order is the line order. An
// empty part adds nothing.
template <typename... Parts> std::vector<TReportLine> Join(const Parts&... parts) {
    std::vector<TReportLine> all;
    (all.insert(all.end(), parts.begin(), parts.end()), ...);
    return all;
}

// The values mix decimal commas and points ("0,9" here, "2.5" and "0.85" below), so a composer
// that normalised numbers instead of quoting them would produce differing lines.
const TShownSection kS1{"Алюминий", "16", "25", "120", "0,9", "380", "Падение=1,03%"};
const TShownSection kS2{"Медь", "2.5", "10", "30", "1", "220", "Падение=2,44%"};
const TShownSection kS3{"Медь", "95", "150,5", "40", "0.85", "380", "Падение=0,12%"};
const TShownSection kS4{"Алюминий", "625", "400", "15", "0,95", "380", "Падение=0,01%"};
const TShownSection kS5{"Алюминий", "1.5", "2", "1000", "1", "220", "Падение=14,7%"};

// Section 1 alone, and its total.
void ShowSection1(ScriptedMainFormView& view) {
    Show(view, 1, kS1);
    view.total = "ПАДЕНИЕ=1,03%";
}

// Sections 1 to 5 as above, and their total.
void ShowAllFive(ScriptedMainFormView& view) {
    Show(view, 1, kS1);
    Show(view, 2, kS2);
    Show(view, 3, kS3);
    Show(view, 4, kS4);
    Show(view, 5, kS5);
    // Equals the sum of the five results, 1,03 + 2,44 + 0,12 + 0,01 + 14,7 = 18,30, but the tests
    // only expect this text to be quoted.
    view.total = "ПАДЕНИЕ=18,3%";
}

struct TComposeCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    // Runs on a fresh view for the test and on another one whenever the case is printed, so it
    // must be repeatable and touch nothing but the view it is given.
    std::function<void(ScriptedMainFormView&)> arrange;
    std::vector<TReportLine> expected;
};

// The case's name, the texts it puts into the main window (of the sections that have any)
// and the number of lines it expects.
void PrintTo(const TComposeCase& c, std::ostream* out) {
    ScriptedMainFormView view;
    c.arrange(view);
    *out << c.name << ":";
    for (int s = 1; s <= kSectionCount; ++s) {
        // Sections count from 1, rows from 0.
        const auto& texts = view.rows.at(s - 1).texts;
        if (std::ranges::all_of(texts, [](const std::string& t) { return t.empty(); }))
            continue;
        *out << " section " << s;
        for (const std::string& text : texts)
            *out << " " << Quoted(text);
        *out << ";";
    }
    *out << " total " << Quoted(view.total) << "; " << c.expected.size() << " lines expected";
}

// The leading colons are needed: within this namespace a plain `testing` finds linotron::testing,
// not GoogleTest's.
class ComposeReportTest : public ::testing::TestWithParam<TComposeCase> {};

TEST_P(ComposeReportTest, QuotesTheMainWindowLineByLine) {
    ScriptedMainFormView view;
    GetParam().arrange(view);
    const std::vector<TReportLine> lines = ComposeReport(view);
    const std::vector<TReportLine>& expected = GetParam().expected;
    // Stops at the shorter list so that neither is read past its end; the size check after the
    // loop catches missing or surplus lines. The checks do not abort, so one run shows every
    // differing line.
    for (size_t i = 0; i < std::min(lines.size(), expected.size()); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i;
    EXPECT_EQ(lines.size(), expected.size());
}

// The fields of kS2 with an empty result label. Used once before a computed section and once as
// the last filled one, with opposite outcomes.
const TShownSection kS2Emptied{"Медь", "2.5", "10", "30", "1", "220", ""};
const TShownSection kS1Typed{"Сталь", "17,5", "25", "120", "0,9", "400", "Падение=1,03%"};

// Each case pairs the texts shown with the full report expected. Moving the last computed section
// changes the end of the result line in the blocks before it, from " ," to " .".
INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeReportTest,
    ::testing::Values(
        TComposeCase{"OnlySection1", ShowSection1,
                     Join(Heading(), Block(1, kS1, " ,"), Closing("ПАДЕНИЕ=1,03%"))},
        TComposeCase{"Sections1And3WithSection2Emptied",
                     [](ScriptedMainFormView& v) {
                         Show(v, 1, kS1);
                         // Section 2 is still listed, because section 3 has a result. Its own
                         // result line shrinks to the indent and " .".
                         Show(v, 2, kS2Emptied);
                         Show(v, 3, kS3);
                         v.total = "ПАДЕНИЕ=1,15%";
                     },
                     Join(Heading(), Block(1, kS1, " ."), Block(2, kS2Emptied, " ."),
                          Block(3, kS3, " ,"), Closing("ПАДЕНИЕ=1,15%"))},
        TComposeCase{"AllFiveSections", ShowAllFive,
                     Join(Heading(), Block(1, kS1, " ."), Block(2, kS2, " ."), Block(3, kS3, " ."),
                          Block(4, kS4, " ."), Block(5, kS5, " ,"), Closing("ПАДЕНИЕ=18,3%"))},
        TComposeCase{"TypedListTextsQuotedAsTyped",
                     [](ScriptedMainFormView& v) {
                         // "Сталь", "17,5" and "400" are expected in the report unchanged.
                         Show(v, 1, kS1Typed);
                         v.total = "ПАДЕНИЕ=1,03%";
                     },
                     Join(Heading(), Block(1, kS1Typed, " ,"), Closing("ПАДЕНИЕ=1,03%"))},
        TComposeCase{"NothingComputedStillListsSection1", [](ScriptedMainFormView&) {},
                     Join(Heading(), Block(1, TShownSection{}, " ,"), Closing(""))},
        // Only the result labels decide how far the report goes, not the filled fields.
        TComposeCase{"FieldsOfLaterSectionsWithoutResultAreLeftOut",
                     [](ScriptedMainFormView& v) {
                         Show(v, 1, kS1);
                         // The same section 2 as in the second case, but now nothing after it has
                         // a result, so the report ends with section 1, whose result line
                         // therefore closes with " ,".
                         Show(v, 2, kS2Emptied);
                         v.total = "ПАДЕНИЕ=1,03%";
                     },
                     Join(Heading(), Block(1, kS1, " ,"), Closing("ПАДЕНИЕ=1,03%"))}),
    [](const ::testing::TestParamInfo<TComposeCase>& info) { return info.param.name; });

// The exact texts once more, written out in full for one section, so that a fault shared by
// the composer and the Block helper above cannot hide.
TEST(ComposeReportTest, SingleSectionReportSpelledOut) {
    ScriptedMainFormView view;
    ShowSection1(view);
    const std::vector<TReportLine> expected = {
        {"", L},
        {"", L},
        {" П А Д Е Н И Е    Н А П Р Я Ж Е Н И Я ", C},
        {"", C},
        {"", C},
        {"У Ч А С Т О К   № 1", C},
        {"", C},
        {"          Материал кабеля  -  Алюминий ,", L},
        {"          Сечение кабеля  =  16 мм2 ,", L},
        {"          Длинна участка  =  120 м ,", L},
        {"          Ток  =  25 А ,", L},
        {"          Напряжение  =  380 В ,", L},
        {"          Косинус  =  0,9 ,", L},
        {"          Падение=1,03% ,", L},
        {"", L},
        {"          СУММАРНОЕ  ПАДЕНИЕ=1,03% .", L},
    };
    EXPECT_EQ(ComposeReport(view), expected);
}

// The permitted drop's lines come after the closing total and an empty line, left-aligned;
// without any the report ends with the total as before.
TEST(ComposeReportTest, LinesAfterTheTotal) {
    ScriptedMainFormView view;
    ShowSection1(view);
    // These lines bring their own indent and punctuation; the composer is expected to add them
    // unchanged. The margin is 5,00 - 1,03 = 3,97.
    const std::vector<std::string> norm = {"          ДОПУСТИМОЕ  ПАДЕНИЕ=5,00% ,",
                                           "          ЗАКЛЮЧЕНИЕ  в норме, запас 3,97% ."};
    EXPECT_EQ(ComposeReport(view, norm),
              Join(Heading(), Block(1, kS1, " ,"), Closing("ПАДЕНИЕ=1,03%"),
                   std::vector<TReportLine>{{"", L}, {norm[0], L}, {norm[1], L}}));
    // An empty list must not leave the separating blank line behind.
    EXPECT_EQ(ComposeReport(view, {}), ComposeReport(view));

    TRecordingReportView report;
    RunReportCommand(view, report, norm);
    // The last four calls are the total, the blank line and the two extra lines. No SetAlignment
    // falls among them, since all four are left-aligned.
    const std::vector<std::string> tail(report.calls.end() - 4, report.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"AddLine [          СУММАРНОЕ  ПАДЕНИЕ=1,03% .]",
                                              "AddLine []", "AddLine [" + norm[0] + "]",
                                              "AddLine [" + norm[1] + "]"}));
}

// The title block comes first, left-aligned, before the original's report, which follows it
// line for line; the window's pages name the object in their footers, set once after the
// font size; without an object the command never sets the footer.
TEST(ComposeReportTest, TheTitleBlockHeadsTheOriginalReport) {
    ScriptedMainFormView view;
    ShowSection1(view);
    TReportTitle title;
    title.info.texts = {"Жилой дом", "", "Петров"};
    title.date = "03.01.2027";
    const std::vector<TReportLine> original = ComposeReport(view);
    EXPECT_EQ(ComposeReport(view, {}, title),
              Join(std::vector<TReportLine>{{"          Объект: Жилой дом", L},
                                            {"          Выполнил: Петров", L},
                                            {"          Дата: 03.01.2027", L}},
                   original));
    EXPECT_EQ(ComposeReport(view, {}, TReportTitle()), original);

    TRecordingReportView report;
    RunReportCommand(view, report, {}, title);
    EXPECT_EQ(
        std::vector<std::string>(report.calls.begin(), report.calls.begin() + 5),
        (std::vector<std::string>{"Show", "Clear", "SetFontSize 12", "SetFooterName [Жилой дом]",
                                  "AddLine [          Объект: Жилой дом]"}));
    EXPECT_EQ(std::ranges::count_if(
                  report.calls,
                  [](const std::string& call) { return call.starts_with("SetFooterName"); }),
              1);

    title.info.texts[lfObject].clear();
    TRecordingReportView withoutObject;
    RunReportCommand(view, withoutObject, {}, title);
    EXPECT_EQ(withoutObject.calls.at(3), "AddLine [          Выполнил: Петров]");
    EXPECT_EQ(std::ranges::count_if(
                  withoutObject.calls,
                  [](const std::string& call) { return call.starts_with("SetFooterName"); }),
              0);
}

// The title block is there when the user asked for more than the original gave: a norm
// chosen or the information filled in; then with the date. Otherwise there is none.
TEST(ComposeReportTest, TheTitleOnlyWhenAskedForMoreThanTheOriginal) {
    const std::string date = "03.01.2027";
    TLineSettings settings;
    EXPECT_TRUE(ReportTitleOf(settings, date).date.empty());
    EXPECT_TRUE(ReportTitleOf(settings, date).info.Empty());
    settings.method = {dmAnnexG, 0.08};
    settings.capacity.on = true;
    EXPECT_TRUE(ReportTitleOf(settings, date).date.empty());

    TLineSettings norm;
    norm.norm = {nkTable, 1, 5, false};
    EXPECT_EQ(ReportTitleOf(norm, date).date, date);
    EXPECT_TRUE(ReportTitleOf(norm, date).info.Empty());

    TLineSettings filled;
    filled.info.texts[lfAuthor] = "Петров";
    EXPECT_EQ(ReportTitleOf(filled, date).date, date);
    EXPECT_EQ(ReportTitleOf(filled, date).info, filled.info);
}

struct TCountCase {
    const char* name;
    // Numbered from 1. Only these labels are filled; the fields stay as the fresh view has them.
    std::vector<int> computed; // sections whose result label is not empty
    int expected;
};

void PrintTo(const TCountCase& c, std::ostream* out) {
    *out << c.name << ": results in sections";
    for (int section : c.computed)
        *out << " " << section;
    *out << "; expected " << c.expected;
}

class ReportSectionCountTest : public ::testing::TestWithParam<TCountCase> {};

// The count is the highest number with a result, not how many have one: results in 1 and 3 give 3,
// and a result in 2 alone gives 2. With none it is 1, so a report lists at least section 1.
TEST_P(ReportSectionCountTest, HighestSectionWithAResult) {
    ScriptedMainFormView view;
    for (int section : GetParam().computed)
        view.Text(section, sfResult) = "Падение=1,00%";
    EXPECT_EQ(ReportSectionCount(view), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportSectionCountTest,
    ::testing::Values(TCountCase{"None", {}, 1}, TCountCase{"Only1", {1}, 1},
                      TCountCase{"Only2", {2}, 2}, TCountCase{"OneAndThree", {1, 3}, 3},
                      TCountCase{"OnlyFive", {5}, 5}, TCountCase{"All", {1, 2, 3, 4, 5}, 5},
                      TCountCase{"GapAtFour", {1, 2, 3, 5}, 5}),
    [](const ::testing::TestParamInfo<TCountCase>& info) { return info.param.name; });

TEST(RunReportCommandTest, CallsTheReportWindowInOrder) {
    ScriptedMainFormView view;
    ShowSection1(view);
    TRecordingReportView report;
    RunReportCommand(view, report);
    // The first two blank lines come before any SetAlignment: the command takes the window to
    // start left-aligned and speaks up only at the centred title.
    const std::vector<std::string> expected = {
        "Show",
        "Clear",
        "SetFontSize 12",
        "AddLine []",
        "AddLine []",
        "SetAlignment taCenter",
        "AddLine [ П А Д Е Н И Е    Н А П Р Я Ж Е Н И Я ]",
        "AddLine []",
        "AddLine []",
        "AddLine [У Ч А С Т О К   № 1]",
        "AddLine []",
        "SetAlignment taLeftJustify",
        "AddLine [          Материал кабеля  -  Алюминий ,]",
        "AddLine [          Сечение кабеля  =  16 мм2 ,]",
        "AddLine [          Длинна участка  =  120 м ,]",
        "AddLine [          Ток  =  25 А ,]",
        "AddLine [          Напряжение  =  380 В ,]",
        "AddLine [          Косинус  =  0,9 ,]",
        "AddLine [          Падение=1,03% ,]",
        "AddLine []",
        "AddLine [          СУММАРНОЕ  ПАДЕНИЕ=1,03% .]",
    };
    EXPECT_EQ(report.calls, expected);
}

// Over five sections: the calls start the same way, change the alignment only where it
// differs from the one in force, and add exactly the composed lines.
TEST(RunReportCommandTest, FiveSectionsAddEveryLineOnceWithMinimalAlignmentChanges) {
    ScriptedMainFormView view;
    ShowAllFive(view);
    TRecordingReportView report;
    RunReportCommand(view, report);

    // Show, Clear, SetFontSize, then the 56 composed lines with the alignment set where it
    // changes: centred for the heading and for each section title, back to the left after it.
    ASSERT_EQ(report.calls.size(), 69u);
    EXPECT_EQ(std::vector<std::string>(report.calls.begin(), report.calls.begin() + 3),
              (std::vector<std::string>{"Show", "Clear", "SetFontSize 12"}));
    // Keyed by position in the call list. The first centring, at 5, covers the heading and the
    // title of section 1; from section 2 on each section takes 12 calls, ten lines and two
    // changes, hence 20, 32, 44 and 56.
    const std::map<std::size_t, std::string> alignments = {
        {5, "SetAlignment taCenter"},  {11, "SetAlignment taLeftJustify"},
        {20, "SetAlignment taCenter"}, {23, "SetAlignment taLeftJustify"},
        {32, "SetAlignment taCenter"}, {35, "SetAlignment taLeftJustify"},
        {44, "SetAlignment taCenter"}, {47, "SetAlignment taLeftJustify"},
        {56, "SetAlignment taCenter"}, {59, "SetAlignment taLeftJustify"},
    };
    std::vector<std::string> added;
    for (std::size_t i = 3; i < report.calls.size(); ++i) {
        const std::string& call = report.calls[i];
        // Every call after the opening three must be an expected alignment change or an added
        // line. A surplus SetAlignment, or one at another position, fails here.
        if (const auto at = alignments.find(i); at != alignments.end())
            EXPECT_EQ(call, at->second) << "call " << i;
        else if (call.rfind("AddLine [", 0) == 0)
            added.push_back(call.substr(9, call.size() - 10));
        else
            ADD_FAILURE() << "call " << i << ": " << call;
    }
    std::vector<std::string> composed;
    for (const TReportLine& line : ComposeReport(view))
        composed.push_back(line.text);
    EXPECT_EQ(added, composed);
    // Pins the first and last section titles and the total to literal texts, since the comparison
    // above would accept an error made by both the composer and the command.
    EXPECT_EQ(report.calls[9], "AddLine [У Ч А С Т О К   № 1]");
    EXPECT_EQ(report.calls[57], "AddLine [У Ч А С Т О К   № 5]");
    EXPECT_EQ(report.calls[68], "AddLine [          СУММАРНОЕ  ПАДЕНИЕ=18,3% .]");
}

// A second press gives the same calls again: the command keeps nothing between runs, and it
// quotes the fields as they are now, beside the old results.
TEST(RunReportCommandTest, SecondRunRepeatsTheReportAndQuotesChangedFields) {
    ScriptedMainFormView view;
    ShowSection1(view);
    TRecordingReportView first;
    RunReportCommand(view, first);
    // A new recorder, because the calls pile up in the old one; the main window is the same.
    TRecordingReportView second;
    RunReportCommand(view, second);
    EXPECT_EQ(second.calls, first.calls);

    // Only the field changes. The result label keeps its text, as nothing here recomputes it.
    view.Text(1, sfLength) = "250";
    TRecordingReportView third;
    RunReportCommand(view, third);
    EXPECT_NE(std::find(third.calls.begin(), third.calls.end(),
                        "AddLine [          Длинна участка  =  250 м ,]"),
              third.calls.end());
    // The old result must still be quoted beside the new length.
    EXPECT_NE(
        std::find(third.calls.begin(), third.calls.end(), "AddLine [          Падение=1,03% ,]"),
        third.calls.end());
}

// A five-section line of 380 V as the window shows it after a run, and the analysis of that
// run: the drops 1,03 + 0,5 + 0,12 + 0,01 + 2,25 = 3,91 % over 120 + 30 + 40 + 15 + 1000 m.
const std::array<TShownSection, 5> kLine = {{
    {"Алюминий", "16", "25", "120", "0,9", "380", "Падение=1,03%"},
    {"Медь", "10", "25", "30", "0,9", "380", "Падение=0,5%"},
    {"Медь", "95", "150,5", "40", "0,85", "380", "Падение=0,12%"},
    {"Алюминий", "625", "400", "15", "0,95", "380", "Падение=0,01%"},
    {"Алюминий", "50", "20", "1000", "1", "380", "Падение=2,25%"},
}};
constexpr double kDrops[] = {1.03, 0.5, 0.12, 0.01, 2.25};
constexpr double kLengths[] = {120, 30, 40, 15, 1000};

TAnalysis FiveSectionRun(ScriptedMainFormView& view) {
    TAnalysis run;
    for (int s = 1; s <= 5; ++s) {
        Show(view, s, kLine[s - 1]);
        run.sections.push_back({s, 380, kLengths[s - 1], kDrops[s - 1]});
    }
    view.total = "ПАДЕНИЕ=3,91%";
    run.total = 3.91;
    run.lineLength = 1205;
    return run;
}

// 5 % with the allowance over the length.
TLineSettings WithNorm() {
    TLineSettings settings;
    settings.norm = {nkCustom, 0, 5, true};
    return settings;
}

// ΔU in V = ΔU % × 380 / 100, and the voltage at each end 380 V less the drops so far:
// 3,914 → 376,086; 1,9 → 374,186; 0,456 → 373,73; 0,038 → 373,692; 8,55 → 365,142 (each
// written as a result is, to four significant digits and two decimals).
const std::vector<std::vector<std::string>> kRows = {
    {"1", "Алюминий", "16", "25", "120", "0,9", "1,03", "3,91", "376,10"},
    {"2", "Медь", "10", "25", "30", "0,9", "0,50", "1,90", "374,20"},
    {"3", "Медь", "95", "150,5", "40", "0,85", "0,12", "0,46", "373,70"},
    {"4", "Алюминий", "625", "400", "15", "0,95", "0,01", "0,04", "373,70"},
    {"5", "Алюминий", "50", "20", "1000", "1", "2,25", "8,55", "365,10"},
    {"Итого", "", "", "", "1205", "", "3,91", "14,86", ""},
};

TEST(ReportTableTest, GivesARowPerComputedSectionAndTheTotalWithoutTheChecks) {
    ScriptedMainFormView view;
    const TAnalysis run = FiveSectionRun(view);
    const std::optional<TReportTable> table = ReportTableOf(view, WithNorm(), run, ',');
    ASSERT_TRUE(table);
    EXPECT_EQ(table->header, (std::vector<std::string>{"№", "Материал", "S, мм²", "I, А", "L, м",
                                                       "cos φ", "ΔU, %", "ΔU, В", "U в конце, В"}));
    EXPECT_EQ(table->rows, kRows);
}

TEST(ReportTableTest, AddsIzAndIk1WhileTheChecksAreOn) {
    ScriptedMainFormView view;
    TAnalysis run = FiveSectionRun(view);
    TLineSettings settings = WithNorm();
    settings.capacity.on = true;
    // Iz in tenths of an ampere; section 4 has none in the tables.
    const std::int64_t tenths[] = {760, 325, 2450, 0, 180};
    for (int s = 1; s <= 5; ++s) {
        TCapacityCheck check;
        check.section = s;
        check.capacity.kind = s == 4 ? ckNoColumn : ckTabulated;
        check.capacity.izTenths = tenths[s - 1];
        run.checks.push_back(check);
    }
    const std::optional<TReportTable> table = ReportTableOf(view, settings, run, ',');
    ASSERT_TRUE(table);
    ASSERT_EQ(table->header.size(), 11U);
    EXPECT_EQ(table->header[9], "Iz, А");
    EXPECT_EQ(table->header[10], "Iк1, А");
    const char* const iz[] = {"76", "32,5", "245", "—", "18", ""};
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        std::vector<std::string> expected = kRows[row];
        expected.emplace_back(iz[row]);
        // The protection is not checked: no fault current is reckoned.
        expected.emplace_back(row + 1 < kRows.size() ? "—" : "");
        EXPECT_EQ(table->rows[row], expected) << "row " << row;
    }
}

// Drops near the largest double (lengths typed as 1E300 m) are written as the largest double
// in volts too, never as infinite (which would stop the report with an error).
TEST(ReportTableTest, KeepsHugeDropsWithinTheDoubleRange) {
    ScriptedMainFormView view;
    TAnalysis run = FiveSectionRun(view);
    for (TAnalysis::TComputedSection& section : run.sections)
        section.drop = std::numeric_limits<double>::max();
    const std::optional<TReportTable> table = ReportTableOf(view, WithNorm(), run, ',');
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows[0][7], "1,798E308");
    EXPECT_EQ(table->rows[4][8], "-1,798E308");
    EXPECT_EQ(table->rows[5][7], "1,798E308");
}

// The original's report with «Не проверять» and no line information: no table, no figure;
// nor while the fields no longer hold what the run computed.
TEST(ReportDocumentTest, AddsNothingToTheOriginalUnlessMoreWasAsked) {
    ScriptedMainFormView view;
    const TAnalysis run = FiveSectionRun(view);
    const TReportDocument original =
        ComposeReportDocument(view, TLineSettings{}, run, false, {}, ',');
    EXPECT_FALSE(original.table);
    EXPECT_FALSE(original.figure);
    EXPECT_EQ(original.lines, ComposeReport(view));
    const TReportDocument stale = ComposeReportDocument(view, WithNorm(), run, true, {}, ',');
    EXPECT_FALSE(stale.table);
    EXPECT_FALSE(stale.figure);
    TLineSettings withInfo;
    withInfo.info.texts[lfObject] = "Склад";
    const TReportDocument informed = ComposeReportDocument(view, withInfo, run, false, {}, ',');
    EXPECT_TRUE(informed.table);
    EXPECT_TRUE(informed.figure);
}

// The figure's points from the run: the distances and drops added up from the origin, and
// the permitted 5 % grown by 0,005 % a metre beyond 100 m, at most by 0,5 % (from 200 m).
TEST(ReportFigureTest, TakesItsPointsFromTheAnalysisWithTheAllowance) {
    ScriptedMainFormView view;
    const TAnalysis run = FiveSectionRun(view);
    const std::optional<TReportFigure> figure = ReportFigureOf(WithNorm(), run, ',');
    ASSERT_TRUE(figure);
    const struct {
        double distance, drop, limit;
    } expected[] = {{120, 1.03, 5.1},
                    {150, 1.53, 5.25},
                    {190, 1.65, 5.45},
                    {205, 1.66, 5.5},
                    {1205, 3.91, 5.5}};
    ASSERT_EQ(figure->profile.points.size(), 5U);
    for (int i = 0; i < 5; ++i) {
        const TDropPoint& point = figure->profile.points[i];
        EXPECT_EQ(point.section, i + 1);
        EXPECT_DOUBLE_EQ(point.distance, expected[i].distance) << i;
        EXPECT_NEAR(point.drop, expected[i].drop, 1e-9) << i;
        ASSERT_TRUE(point.limit) << i;
        EXPECT_NEAR(*point.limit, expected[i].limit, 1e-9) << i;
        EXPECT_FALSE(point.above) << i;
    }
    EXPECT_TRUE(figure->profile.above.empty());
    EXPECT_EQ(figure->caption,
              "Падение напряжения вдоль линии (r0 при 20 °C, без реактивного сопротивления)");
}

} // namespace
} // namespace linotron
