#pragma once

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
// at most 0.5 % (reached at 200 m).
inline constexpr long double kAllowanceFrom = 100;             // metres
inline constexpr long double kAllowanceMetresPerPercent = 200; // 0.005 % per metre
inline constexpr long double kAllowanceCap = 0.5;              // percent
inline constexpr long double kAllowanceCapFrom =
    kAllowanceFrom + kAllowanceCap * kAllowanceMetresPerPercent; // 200 m
long double LengthAllowance(long double lineLength);

// The permitted drop in force: the norm's value plus, when it is on, the length allowance.
long double LimitInForce(const TNorm& norm, long double lineLength);

// The number that FormatPercent writes for the value, as the user reads it.
long double AsShown(long double value);

struct TVerdict {
    long double limit = 0; // in force, as shown
    bool judged = false;   // a total was shown to judge
    bool within = false;
    long double difference = 0; // the margin when within, the excess otherwise
};

// Judges the total the window shows (none before the first) against the limit in force. The
// comparison and the difference are made on the values as shown, so that what the user reads
// and the verdict never disagree.
TVerdict Judge(const TNorm& norm, long double lineLength, std::optional<double> total);

// The status bar's text: "Допустимое падение 5,00%", once a total is judged followed by
// ": в норме, запас 1,12%" or ": превышено на 0,88%".
std::string VerdictText(const TVerdict& verdict, char decimalSeparator);

// The report's lines after its closing total: the limit in force, its source, the length
// allowance when it is on, the verdict. None with nkNone or before any total.
std::vector<std::string> NormReportLines(const TNorm& norm, long double lineLength,
                                         std::optional<double> total, char decimalSeparator);

// Reads a permitted drop of the user's own with the number rules of the input fields: a
// rejected text throws EPlatformError; a value not above 0 or above 100 gives none.
std::optional<double> ReadCustomPercent(std::string_view text, char decimalSeparator);

inline const char* const kCustomPercentMessage =
    "Допустимое падение должно быть больше 0% и не больше 100%.";

} // namespace linotron
