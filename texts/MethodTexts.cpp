#include "texts/MethodTexts.h"

#include "texts/Fill.h"
#include "texts/ValueReading.h"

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

// The first method's formula, and how far it lies below Annex G's (the figures of the user's
// guide, docs/user-guide.md: at cos φ 1 by 20 %, thicker conductors and lower cos φ more, the
// reactance weighing more). {1} and {2} stand for the numbers with the regional separator, {3} for
// the menu item.
constexpr std::string_view kR0At20Formula = "ΔU = √k·I·r0·cos φ·L/(10·U)";
constexpr std::string_view kBelowAnnexGNote =
    "Это падение ниже, чем по формуле приложения G ГОСТ Р 50571.5.52-2011, от которой идут "
    "допустимые значения: на 20 % при cos φ 1, до 62 % при cos φ {1} и до 71 % при cos φ {2}; "
    "расчёт по приложению G — «Расчёт» → «{3}»";

std::string BelowAnnexGNote(char separator) {
    return Fill(kBelowAnnexGNote, {WithSeparator("0.9", separator), WithSeparator("0.8", separator),
                                   kDropMethodCaptions.at(dmAnnexG)});
}

// "приложение G ГОСТ Р 50571.5.52-2011: r = 1,25·r0, x0 = 0,08 Ом/км" for the last three.
std::string InServiceText(const TDropMethod& method, char separator) {
    const TResistanceInService resistance = ResistanceInService(method.kind);
    return Fill("{1}: {2}, x0 = {3} Ом/км",
                {resistance.source, WithSeparator(resistance.formula, separator),
                 ReactanceText(method.x0, separator)});
}

} // namespace

std::string ReactanceRangeText(char decimalSeparator) {
    return Fill("Реактивное сопротивление x0 должно быть 0 или от {1} до {2} Ом/км.",
                {ExactNumberText(kMinReactance, decimalSeparator),
                 ExactNumberText(kMaxReactance, decimalSeparator)});
}

TValueReading ReadReactance(std::string_view text, char decimalSeparator) {
    return WordedReading(ParseReactance(text, decimalSeparator), "Реактивное сопротивление x0",
                         text, ReactanceRangeText(decimalSeparator));
}

std::vector<std::string> MethodReportLines(const TDropMethod& method, char decimalSeparator,
                                           bool named) {
    if (method.kind != dmR0At20)
        return {Fill("          РАСЧЁТ  -  {1} ,", {InServiceText(method, decimalSeparator)})};
    if (!named)
        return {};
    return {
        Fill("          РАСЧЁТ  -  {1}: {2} ,", {kDropMethodCaptions.at(dmR0At20), kR0At20Formula}),
        Fill("          {1} ,", {BelowAnnexGNote(decimalSeparator)})};
}

std::string MethodFieldText(const TDropMethod& method, char decimalSeparator) {
    if (method.kind == dmR0At20)
        return Fill("Расчёт: {1}", {kDropMethodCaptions.at(method.kind)});
    return Fill("Расчёт: {1}, x0 = {2} Ом/км",
                {kDropMethodCaptions.at(method.kind), ReactanceText(method.x0, decimalSeparator)});
}

std::string MethodFieldTip(const TDropMethod& method, char decimalSeparator) {
    if (method.kind != dmR0At20)
        return InServiceText(method, decimalSeparator);
    return Fill("{1}: {2}.\n{3}.", {kDropMethodCaptions.at(dmR0At20), kR0At20Formula,
                                    BelowAnnexGNote(decimalSeparator)});
}

} // namespace linotron
