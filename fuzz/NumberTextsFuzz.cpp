// The number texts of the «Расчёт» menu, of «Условия прокладки» and of «Норма», under a fuzzed
// separator. Any 64-bit pattern read as a double: ExactNumberText (and ReactanceText, which
// is it) throws for NaN and the infinities only, and otherwise gives a short text of digits,
// one separator, a sign and an exponent, that ParseNumber reads back as the very double. A
// typed x0 or permitted drop is read or refused with a sentence, never both; a value read is
// one the menu takes, and its text, offered again, reads back as itself. A row of «Условия
// прокладки» read from fuzzed texts is either refused with a sentence or held, and the
// dialog's texts of what it holds read back as the same conditions; the capacity's verdict
// and report lines, the method's report line and the norm's lines never show inf or nan and
// stay short. MessageQuote's quotes stay short and on one line.
#include "calc/Ampacity.h"
#include "calc/DropMethod.h"
#include "calc/MessageQuote.h"
#include "calc/Norm.h"
#include "calc/NumberConventions.h"
#include "calc/PlatformError.h"
#include "fuzz/FuzzCheck.h"
#include "texts/CapacityTexts.h"
#include "texts/MethodTexts.h"
#include "texts/NormTexts.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace {

using linotron::fuzz::Check;
using namespace linotron;

// The longest exact text: a sign, 17 digits, a separator, "E", a sign and three digits.
constexpr std::size_t kLongestExactText = 24;
// A report or status bar line: the longest fixed wording and a few short numbers.
constexpr std::size_t kLongestLine = 400;

std::string Hex(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

void CheckExactText(double value, char separator) {
    std::string text;
    try {
        text = ExactNumberText(value, separator);
    } catch (const EPlatformError&) {
        Check(!std::isfinite(value), "a finite value refused: " + Hex(value));
        return;
    }
    Check(std::isfinite(value), "inf or nan written: " + text);
    Check(!text.empty() && text.size() <= kLongestExactText, "text length: " + text);
    for (const char c : text)
        Check((c >= '0' && c <= '9') || c == separator || c == '-' || c == 'E',
              "a foreign character: " + text);
    const double read = StoreDouble(ParseNumber(text, separator));
    Check(read == value, "does not read back: " + text + " of " + Hex(value));
    Check(ReactanceText(value, separator) == text, "ReactanceText differs: " + text);
}

void CheckLine(const std::string& line) {
    Check(!linotron::fuzz::ShowsInfOrNan(line), "inf or nan: " + line);
    Check(line.size() <= kLongestLine, "a line too long: " + line);
}

// A value read or refused, never both; read, it is one the reader takes again from its text.
template <typename Reader>
void CheckReading(const TValueReading& reading, Reader read, char separator,
                  const std::string& typed) {
    Check(reading.value.has_value() == reading.message.empty(),
          "read and refused, or neither: " + typed);
    if (!reading.value)
        return;
    const TValueReading again = read(ExactNumberText(*reading.value, separator), separator);
    Check(again.value == reading.value, "its own text reads otherwise: " + typed);
}

void CheckReactance(const std::string& typed, char separator) {
    const TValueReading reading = ReadReactance(typed, separator);
    CheckReading(reading, ReadReactance, separator, typed);
    if (!reading.value)
        return;
    Check(ReactanceAccepted(*reading.value), "an x0 the menu refuses: " + typed);
    for (int kind = dmAnnexG; kind <= dmConductor90; ++kind)
        for (const std::string& line :
             MethodReportLines({static_cast<TDropMethodKind>(kind), *reading.value}, separator))
            CheckLine(line);
}

void CheckPercent(const std::string& typed, char separator, double total, double length) {
    const TValueReading reading = ReadCustomPercent(typed, separator);
    CheckReading(reading, ReadCustomPercent, separator, typed);
    if (!reading.value)
        return;
    Check(*reading.value > 0 && *reading.value <= 100, "a percent out of range: " + typed);
    const TNorm norm = {nkCustom, 0, *reading.value, true};
    CheckLine(VerdictText(Judge(norm, length, total), separator));
    for (const std::string& line : NormReportLines(norm, length, total, {}, {}, separator))
        CheckLine(line);
}

void CheckInstallation(FuzzedDataProvider& in, const std::string& temperature,
                       const std::string& circuits, const std::string& soil, char separator) {
    TInstallationTexts texts;
    texts.method = static_cast<TInstallMethod>(in.ConsumeIntegralInRange(0, 11));
    texts.insulation = static_cast<TInsulation>(in.ConsumeIntegralInRange(0, 1));
    texts.grouping = static_cast<TGrouping>(in.ConsumeIntegralInRange(0, 5));
    texts.temperature = temperature;
    texts.circuits = circuits;
    texts.soilResistivity = soil;
    const TInstallationReading reading = ReadInstallation(1, texts, separator);
    Check(reading.installation.has_value() == reading.message.empty(),
          "conditions read and refused, or neither: " + reading.message);
    if (!reading.installation) { // it may quote "nan" as typed, but never at length
        Check(reading.message.size() <= kLongestLine, "a refusal too long: " + reading.message);
        return;
    }
    const TInstallation& held = *reading.installation;
    Check(!InstallationProblem(held), "held conditions with a problem");

    // «ОК» on the dialog reopened unedited reads what its fields show: the same conditions.
    const std::string shownTemperature = ExactNumberText(held.temperature, separator);
    const std::string shownSoil = ExactNumberText(held.soilResistivity, separator);
    const std::string shownCircuits = std::to_string(held.circuits);
    TInstallationTexts again = texts;
    again.temperature = shownTemperature;
    again.circuits = shownCircuits;
    again.soilResistivity = shownSoil;
    const TInstallationReading reread = ReadInstallation(1, again, separator);
    Check(reread.installation.has_value(), "its own texts refused: " + reread.message);
    Check(*reread.installation == held, "its own texts read otherwise: " + shownTemperature + " " +
                                            shownCircuits + " " + shownSoil);

    // The capacity's wording for any size and current.
    const int material = in.ConsumeIntegralInRange(0, 1);
    const int size =
        in.ConsumeIntegralInRange(0, static_cast<int>(kCrossSectionEntries.size()) - 1);
    TLineSection computed;
    computed.k = in.ConsumeBool() ? 3 : 4;
    computed.current = in.ConsumeFloatingPoint<double>();
    if (!std::isfinite(computed.current))
        computed.current = 0;
    const std::string currentText = ExactNumberText(computed.current, separator);
    const TCapacityCheck check = CheckSection(1, held, material, size, computed, currentText);
    const std::span<const TCapacityCheck> checks(&check, 1);
    try {
        CheckLine(CapacityVerdictText(checks, {}, separator));
        for (const std::string& line : CapacityReportLines(checks, {}, separator))
            CheckLine(line);
        CheckLine(IzText(check.capacity, separator));
    } catch (const EPlatformError& e) {
        linotron::fuzz::Fail(std::string("the capacity's wording failed: ") + e.what());
    }
}

// At most kQuotedWhole characters (the ellipsis counted), none a control character or a line
// break.
void CheckQuote(std::string_view text) {
    const std::string quoted = MessageQuote(text);
    std::size_t characters = 0;
    for (const char c : quoted) {
        const auto byte = static_cast<unsigned char>(c);
        characters += (byte & 0xC0) != 0x80 ? 1 : 0;
        Check(byte >= 0x20 && byte != 0x7F, "a control character quoted");
    }
    Check(characters <= kQuotedWhole, "a quote too long: " + quoted);
    Check(quoted.find("\u2028") == std::string::npos && quoted.find("\u2029") == std::string::npos,
          "a line break quoted");
    Check(characters == 0 || !text.empty(), "an empty text quoted as something");
}

// A number as a user might type it, or not quite: digits, separators (either), a sign, an
// exponent, blanks, in an order the input decides; or any text at all.
std::string TypedText(FuzzedDataProvider& in, char separator) {
    if (in.ConsumeBool())
        return in.ConsumeRandomLengthString(40);
    std::string text;
    const char pieces[] = {'0', '1', '2', '3', '5', '9', separator, ',', '.', 'E', '-', '+', ' '};
    const int length = in.ConsumeIntegralInRange(1, 24);
    for (int i = 0; i < length; ++i)
        text += pieces[in.ConsumeIntegralInRange<std::size_t>(0, sizeof pieces - 1)];
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const char separator = in.ConsumeBool() ? ',' : '.';
    std::uint64_t bits = in.ConsumeIntegral<std::uint64_t>();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    CheckExactText(value, separator);

    const std::string first = TypedText(in, separator);
    const std::string second = TypedText(in, separator);
    const std::string third = TypedText(in, separator);
    CheckReactance(first, separator);
    const double total = in.ConsumeFloatingPointInRange(0.0, 1e6);
    const double length = in.ConsumeFloatingPointInRange(0.0, 1e6);
    CheckPercent(second, separator, total, length);
    CheckInstallation(in, first, second, third, separator);
    CheckQuote(in.ConsumeRemainingBytesAsString());
    return 0;
}
