#pragma once

#include "NumberConventions.h"
#include "SectionModel.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linotron {

// The permitted voltage drop of IEC 60364-5-52, Annex G, Table G.52.1, adopted in Russia as
// ГОСТ Р 50571.5.52-2011: installations supplied directly from a public low-voltage network
// (type A) and from a private supply, an own substation (type B), for lighting and for other
// uses.
struct TNormRow {
    int percent;
    std::string_view use; // what the menu item and the report say the row is for
};

inline constexpr std::array<TNormRow, 4> kNormRows = {{
    {3, "освещение, питание от сети общего пользования"},
    {5, "прочие нагрузки, питание от сети общего пользования"},
    {6, "освещение, питание от собственной подстанции"},
    {8, "прочие нагрузки, питание от собственной подстанции"},
}};

inline constexpr std::string_view kNormSource = "ГОСТ Р 50571.5.52-2011, таблица G.52.1";

enum TNormKind { nkNone, nkTable, nkCustom };

// The norm the user checks the total against; nkNone («Не проверять») checks nothing.
struct TNorm {
    TNormKind kind = nkNone;
    int row = 0;        // of kNormRows, for nkTable
    double percent = 0; // the permitted drop before the length allowance
    bool lengthAllowance = false;

    bool operator==(const TNorm&) const = default;
};

// The note of the table: the limit grows by 0.005 % per metre of the line beyond 100 m, by
// at most 0.5 % (reached at 200 m). The limit is reckoned in hundredths of a percent, where
// the allowance is half a hundredth per metre: a half-way value such as 5,005 % (at 101 m)
// is exact there, and rounds as the window rounds what it shows (5,01), where in binary
// percent it would lie just below.
inline constexpr long double kAllowanceFrom = 100;               // metres
inline constexpr long double kAllowanceHundredthsPerMetre = 0.5; // 0.005 % per metre
inline constexpr long double kAllowanceCapHundredths = 50;       // 0.5 %
inline constexpr long double kAllowanceCapFrom =
    kAllowanceFrom + kAllowanceCapHundredths / kAllowanceHundredthsPerMetre; // 200 m
// The allowance for a line of this length, in hundredths of a percent.
long double LengthAllowanceHundredths(long double lineLength);

// The permitted drop in force, in hundredths of a percent: the norm's value × 100 plus, when
// it is on, the length allowance.
long double LimitHundredths(const TNorm& norm, long double lineLength);
// The limit in force as the window shows it: its hundredths rounded as FormatPercent rounds.
long double ShownLimit(const TNorm& norm, long double lineLength);

// The number that FormatPercent writes for the value, as the user reads it.
long double AsShown(long double value);

struct TVerdict {
    long double limit = 0; // in force, as shown
    bool judged = false;   // a total was shown to judge, from a run that left nothing out
    bool within = false;
    long double difference = 0;     // the margin when within, the excess otherwise
    TSectionFlags leftOut{};        // with a total shown: the sections its run left out
    TSectionFlags cosPhiAboveOne{}; // ... and those it computed with a cos φ above 1
};

// Judges the total the window shows (none before the first) against the limit in force. The
// comparison and the difference are made on the values as shown, so that what the user reads
// and the verdict never disagree. A total whose run left sections out, or computed one with
// a cos φ above 1, is not judged: the verdict names those sections instead.
TVerdict Judge(const TNorm& norm, long double lineLength, std::optional<double> total,
               const TSectionFlags& leftOut = {}, const TSectionFlags& cosPhiAboveOne = {});

// The status bar's text: "Допустимое падение 5,00%", once a total is judged followed by
// ": в норме, запас 1,12%" or ": превышено на 0,88%", and after a run that left sections
// out by ": участок №1 не вычислен" (": участки №1, №3 не вычислены"), after one with a
// cos φ above 1 by ": участок №2 — cos φ больше 1" (both, separated by ", ", when both).
std::string VerdictText(const TVerdict& verdict, char decimalSeparator);

// The report's lines after its closing total: the limit in force, its source, the length
// allowance when it is on, the verdict (or the sections it could not judge). None with
// nkNone or before any total.
std::vector<std::string> NormReportLines(const TNorm& norm, long double lineLength,
                                         std::optional<double> total, const TSectionFlags& leftOut,
                                         const TSectionFlags& cosPhiAboveOne,
                                         char decimalSeparator);

// From an edit of the window after a run until the next «Вычислить», what the status bar and
// the report's added lines say in place of every verdict: they would judge a line the window
// no longer shows.
inline const char* const kStaleVerdictText = "Данные изменены после расчёта: нажмите «Вычислить»";
// The report's line in their place, in the report's style.
std::string StaleReportLine();

// "участок №2" or "участки №1, №3" followed by the singular or the plural predicate; empty
// when no section is flagged. For the verdicts that name sections.
std::string SectionsPhrase(const TSectionFlags& sections, std::string_view singular,
                           std::string_view plural);

// Reads a permitted drop of the user's own with the number rules of the input fields: a
// text that is no number gets NotANumberText, a value not above 0 or above 100
// kCustomPercentMessage.
TValueReading ReadCustomPercent(std::string_view text, char decimalSeparator);

inline const char* const kCustomPercentMessage =
    "Допустимое падение должно быть больше 0% и не больше 100%.";

} // namespace linotron
