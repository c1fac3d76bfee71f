/*
 * Turns the reactance x0 between typed text and number and builds the report line on the drop
 * method, keeping numbers with "." internally and putting in the caller's separator only as text
 * is written out.
 */
#include "DropMethod.h"

#include "NumberConventions.h"

#include <charconv>

namespace linotron {

namespace {

// Where the report says the resistance in service comes from, and its formula (numbers
// written with ".").
struct TResistanceInService {
    const char* source;
    const char* formula;
};

TResistanceInService ResistanceInService(TDropMethodKind kind) {
    switch (kind) {
    case dmAnnexG:
        return {"приложение G ГОСТ Р 50571.5.52-2011", "r = 1.25·r0"};
    case dmConductor70:
        return {"жилы при 70 °C, IEC 60228, приложение B",
                "r = r0·(234.5 + 70)/254.5 (медь), r0·(228 + 70)/248 (алюминий)"};
    // Every kind without a case lands here, dmR0At20 too, so MethodReportLines must return before
    // asking for it.
    default:
        return {"жилы при 90 °C, IEC 60228, приложение B",
                "r = r0·(234.5 + 90)/254.5 (медь), r0·(228 + 90)/248 (алюминий)"};
    }
}

} // namespace

std::string ReactanceText(double x0, char decimalSeparator) {
    char buffer[64];
    // With no precision given, to_chars writes the shortest digits that read back as x0, with "."
    // whatever the locale: 0.08 gives "0.08", then "0,08".
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, x0, std::chars_format::fixed);
    return WithSeparator(std::string(buffer, written.ptr), decimalSeparator);
}

std::optional<double> ReadReactance(std::string_view text, char decimalSeparator) {
    const long double value = ParseNumber(text, decimalSeparator);
    // Checked before narrowing, so that where long double is wider, a value just above the maximum
    // cannot round down onto it.
    if (!(value >= 0 && value <= kMaxReactance))
        return std::nullopt;
    // -0.0 passes the range check, and ReactanceText would write it as "-0".
    return value == 0 ? 0.0 : static_cast<double>(value); // "-0" is 0
}

std::vector<std::string> MethodReportLines(const TDropMethod& method, char decimalSeparator) {
    if (method.kind == dmR0At20)
        return {};
    const TResistanceInService resistance = ResistanceInService(method.kind);
    // Only the formula gets the separator: in the source, the dots belong to the standard's
    // number, and "50571.5.52" must not become "50571,5,52".
    return {"          РАСЧЁТ  -  " + std::string(resistance.source) + ": " +
            WithSeparator(resistance.formula, decimalSeparator) +
            ", x0 = " + ReactanceText(method.x0, decimalSeparator) + " Ом/км ,"};
}

} // namespace linotron
