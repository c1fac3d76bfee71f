#include "DropMethod.h"

#include "NumberConventions.h"

#include <algorithm>
#include <initializer_list>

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

// The first method's formula, and how far it lies below Annex G's (the figures of the
// README: at cos φ 1 by 20 %, thicker conductors and lower cos φ more, the reactance weighing
// more). {} stand for the numbers with the regional separator and the menu item.
constexpr std::string_view kR0At20Formula = "ΔU = √k·I·r0·cos φ·L/(10·U)";
constexpr std::string_view kBelowAnnexGNote =
    "Это падение ниже, чем по формуле приложения G ГОСТ Р 50571.5.52-2011, от которой идут "
    "допустимые значения: на 20 % при cos φ 1, до 62 % при cos φ {} и до 71 % при cos φ {}; "
    "расчёт по приложению G — «Расчёт» → «{}»";

// The sentence with each {} replaced by the next of `values`.
std::string Filled(std::string_view sentence, std::initializer_list<std::string> values) {
    std::string text;
    auto value = values.begin();
    for (std::size_t at = 0; at < sentence.size(); ++at) {
        if (sentence.substr(at, 2) == "{}" && value != values.end()) {
            text += *value++;
            ++at;
        } else {
            text += sentence[at];
        }
    }
    return text;
}

std::string BelowAnnexGNote(char separator) {
    return Filled(kBelowAnnexGNote,
                  {WithSeparator("0.9", separator), WithSeparator("0.8", separator),
                   std::string(kDropMethodCaptions.at(dmAnnexG))});
}

// "приложение G ГОСТ Р 50571.5.52-2011: r = 1,25·r0, x0 = 0,08 Ом/км" for the last three.
std::string InServiceText(const TDropMethod& method, char separator) {
    const TResistanceInService resistance = ResistanceInService(method.kind);
    return std::string(resistance.source) + ": " + WithSeparator(resistance.formula, separator) +
           ", x0 = " + ReactanceText(method.x0, separator) + " Ом/км";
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

std::vector<std::string> MethodReportLines(const TDropMethod& method, char decimalSeparator,
                                           bool named) {
    const std::string indent(10, ' ');
    if (method.kind != dmR0At20)
        return {indent + "РАСЧЁТ  -  " + InServiceText(method, decimalSeparator) + " ,"};
    if (!named)
        return {};
    return {indent + "РАСЧЁТ  -  " + std::string(kDropMethodCaptions.at(dmR0At20)) + ": " +
                std::string(kR0At20Formula) + " ,",
            indent + BelowAnnexGNote(decimalSeparator) + " ,"};
}

std::string MethodFieldText(const TDropMethod& method, char decimalSeparator) {
    std::string text = "Расчёт: " + std::string(kDropMethodCaptions.at(method.kind));
    if (method.kind != dmR0At20)
        text += ", x0 = " + ReactanceText(method.x0, decimalSeparator) + " Ом/км";
    return text;
}

std::string MethodFieldTip(const TDropMethod& method, char decimalSeparator) {
    if (method.kind != dmR0At20)
        return InServiceText(method, decimalSeparator);
    return std::string(kDropMethodCaptions.at(dmR0At20)) + ": " + std::string(kR0At20Formula) +
           ".\n" + BelowAnnexGNote(decimalSeparator) + ".";
}

} // namespace linotron
