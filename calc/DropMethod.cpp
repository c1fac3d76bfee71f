#include "DropMethod.h"

#include "NumberConventions.h"

#include <algorithm>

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
    default:
        return {"жилы при 90 °C, IEC 60228, приложение B",
                "r = r0·(234.5 + 90)/254.5 (медь), r0·(228 + 90)/248 (алюминий)"};
    }
}

} // namespace

std::string ReactanceText(double x0, char decimalSeparator) {
    return ExactNumberText(x0, decimalSeparator);
}

bool ReactanceAccepted(double x0) {
    return x0 == 0 || (x0 >= kMinReactance && x0 <= kMaxReactance);
}

std::string ReactanceRangeText(char decimalSeparator) {
    return "Реактивное сопротивление x0 должно быть 0 или от " +
           ExactNumberText(kMinReactance, decimalSeparator) + " до " +
           ExactNumberText(kMaxReactance, decimalSeparator) + " Ом/км.";
}

TValueReading ReadReactance(std::string_view text, char decimalSeparator) {
    TValueReading reading;
    const std::optional<long double> value =
        ReadDialogNumber(text, decimalSeparator, "Реактивное сопротивление x0", reading.message);
    if (!value)
        return reading;
    // Judged as the double it is held as (a value far out of range stays out of it); one
    // too small for a double is not the 0 it would be held as.
    const double x0 = static_cast<double>(std::clamp(*value, -2.0L, 2.0L));
    if (!ReactanceAccepted(x0) || (x0 == 0 && *value != 0)) {
        reading.message = ReactanceRangeText(decimalSeparator);
        return reading;
    }
    reading.value = x0 == 0 ? 0.0 : x0; // "-0" is 0
    return reading;
}

std::vector<std::string> MethodReportLines(const TDropMethod& method, char decimalSeparator) {
    if (method.kind == dmR0At20)
        return {};
    const TResistanceInService resistance = ResistanceInService(method.kind);
    return {"          РАСЧЁТ  -  " + std::string(resistance.source) + ": " +
            WithSeparator(resistance.formula, decimalSeparator) +
            ", x0 = " + ReactanceText(method.x0, decimalSeparator) + " Ом/км ,"};
}

} // namespace linotron
