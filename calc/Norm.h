#pragma once

#include "calc/NumberConventions.h"
#include "calc/SectionModel.h"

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
    int percent; // what the row is for: kNormUses (NormTexts.h)
};

inline constexpr std::array<TNormRow, 4> kNormRows = {{{3}, {5}, {6}, {8}}};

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

// A value in hundredths of a percent as the window shows the percent (the allowance, the
// limit).
long double ShownFromHundredths(long double hundredths);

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

// Reads a permitted drop of the user's own with the number rules of the input fields: a
// text that is no number is refused as vfNotANumber, a value not above 0 or above 100 as
// vfOutOfRange.
TParsedValue ParseCustomPercent(std::string_view text, char decimalSeparator);

} // namespace linotron
