#include "texts/ProtectionTexts.h"

#include "calc/NumberConventions.h"
#include "texts/Fill.h"
#include "texts/NormTexts.h"
#include "texts/SizingTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace linotron {

namespace {

std::string Exact(double value, char separator) {
    return ExactNumberText(value, separator);
}

// A value rounded half away from zero to `decimals`, written without trailing zeros; a value
// too large to scale is written as held.
std::string Rounded(long double value, int decimals, char separator) {
    const long double scale = std::pow(10.0L, decimals);
    if (!(std::fabs(value) < 1e12L))
        return Exact(static_cast<double>(value), separator);
    return Exact(static_cast<double>(std::round(value * scale) / scale), separator);
}

// A fault current: cut after its second decimal, never shown above what it is, so that a
// current found below Ia never reads as Ia. A loop of almost no impedance (a length typed as
// 1E-320 m) gives one beyond the largest double: it is shown as that, which it exceeds.
std::string Amperes(long double value, char separator) {
    constexpr long double kLargest = std::numeric_limits<double>::max();
    return FormatLength(static_cast<double>(std::min(value, kLargest)), separator);
}

// A loop impedance to four significant digits: "1,009", "0,2827", "12,35".
std::string Ohms(long double value, char separator) {
    if (!(value > 0))
        return "0";
    const int digits = static_cast<int>(std::floor(std::log10(value)));
    if (digits < -8) // no loop of a line: as held, never as 0
        return Exact(static_cast<double>(value), separator);
    return Rounded(value, std::clamp(3 - digits, 0, 12), separator);
}

std::string Seconds(TDisconnectionTime time, char separator) {
    return Exact(kDisconnectionSeconds.at(time), separator);
}

std::string Area(int crossSection, char separator) {
    return WithSeparator(std::string(kCrossSectionEntries.at(crossSection)), separator);
}

// The window's section of the check's section n (1 … count).
std::string Number(const TLineProtection& protection, int n) {
    return std::to_string(protection.numbers.at(n - 1));
}

const TFaultLoop& LineEnd(const TLineProtection& protection) {
    return protection.result.ends.at(protection.line.count - 1);
}

std::string DisconnectionFailure(const TLineProtection& protection, char separator) {
    const TProtectionSettings& settings = protection.settings;
    return Fill("в конце линии Iк1 = {1} А меньше Ia = {2} А — отключение за {3} с не обеспечено",
                {Amperes(*LineEnd(protection).ik1, separator),
                 Exact(settings.tripCurrent, separator),
                 Seconds(protection.result.requiredTime, separator)});
}

// 433.1's failed condition; empty while it is met or not judged.
std::string OverloadFailure(const TLineProtection& protection, char separator) {
    const TProtectionAnalysis& result = protection.result;
    const TProtectionSettings& settings = protection.settings;
    const std::string in = Exact(settings.ratedCurrent, separator);
    const int n = result.overload.section;
    switch (result.overload.kind) {
    case okLoadAboveRating:
        return Fill("ток участка №1 {1} А больше In {2} А", {protection.currentText, in});
    case okNoCapacityData:
        return Fill("нет данных Iz для участка №{1}", {Number(protection, n)});
    case okRatingAboveIz:
        return Fill(
            "In {1} А больше Iz {2} А участка №{3}",
            {in, Exact(*protection.line.sections.at(n - 1).iz, separator), Number(protection, n)});
    case okI2AboveLimit:
        return Fill("I2 = {1} А больше 1,45·Iz = {2} А участка №{3}",
                    {Rounded(result.i2, 2, separator),
                     Rounded(1.45L * *protection.line.sections.at(n - 1).iz, 2, separator),
                     Number(protection, n)});
    default:
        return {};
    }
}

std::string ThermalFailure(const TLineProtection& protection, char separator) {
    const TThermal& thermal = protection.result.thermal;
    if (thermal.kind != tkPhaseTooThin && thermal.kind != tkPeTooThin)
        return {};
    const int n = thermal.section;
    const int size = thermal.kind == tkPhaseTooThin
                         ? protection.line.sections.at(n - 1).crossSection
                         : protection.result.peCrossSections.at(n - 1);
    return Fill(
        thermal.kind == tkPhaseTooThin
            ? "участок №{1}: фазный проводник {2} мм² меньше √(I²t)/k = {3} мм²"
            : "участок №{1}: проводник PE {2} мм² меньше √(I²t)/k = {3} мм²",
        {Number(protection, n), Area(size, separator), Rounded(thermal.leastArea, 2, separator)});
}

bool AnyFlag(const TSectionFlags& flags) {
    for (const bool flag : flags)
        if (flag)
            return true;
    return false;
}

// Where the run left sections out, the end of the line is not known: none of «в норме».
bool Complete(const TLineProtection& protection) {
    return !AnyFlag(protection.leftOut);
}

// The breaker's Ia in multiples of In, as its band gives it.
int BandTrip(TProtectiveDevice device) {
    return std::ranges::find(kBreakerBands, device, &TBreakerBand::device)->trip;
}

const char* const kIndent = "          ";

std::string Line(std::string_view text) {
    return Fill("{1}{2} .", {kIndent, text});
}

std::string CircuitLine(const TLineProtection& protection, char separator) {
    return Line(Fill("Цепь:  {1} ,  время отключения не более {2} с (таблица 41.1)",
                     {kCircuitKindNames.at(protection.settings.circuit),
                      Seconds(protection.result.requiredTime, separator)}));
}

std::string SourceLine(const TLineProtection& protection, char separator) {
    const TProtectionSettings& settings = protection.settings;
    const std::string u0 = std::to_string(protection.line.phaseVoltage);
    if (!settings.externalImpedance)
        return Line(Fill("Zвнеш неизвестно: условный метод, 0,8·U0 ,  U0 = {1} В", {u0}));
    return Line(Fill(settings.externalEstimated
                         ? "Zвнеш = {1} Ом (оценка) ,  U0 = {2} В ,  Iк1 = 0,95·U0/Zs"
                         : "Zвнеш = {1} Ом ,  U0 = {2} В ,  Iк1 = 0,95·U0/Zs",
                     {Exact(*settings.externalImpedance, separator), u0}));
}

std::string PeLine(const TLineProtection& protection, char separator) {
    std::string sizes;
    for (int n = 1; n <= protection.line.count; ++n) {
        if (!sizes.empty())
            sizes += ", ";
        sizes += Fill(
            "участок №{1} — {2} мм²",
            {Number(protection, n), Area(protection.result.peCrossSections.at(n - 1), separator)});
    }
    return Line(Fill("PE ({1}):  {2}", {kPeChoiceNames.at(protection.settings.pe), sizes}));
}

std::string EndLine(const TLineProtection& protection, char separator) {
    const TFaultLoop& end = LineEnd(protection);
    const std::string where =
        Complete(protection)
            ? std::string("В конце линии")
            : Fill("В конце участка №{1}", {Number(protection, protection.line.count)});
    const std::string zs = Ohms(end.zs, separator);
    const std::string ia = Exact(protection.settings.tripCurrent, separator);
    const std::string time = Seconds(protection.result.requiredTime, separator);
    if (!protection.result.inTime)
        return Line(Fill("{1}:  Zs = {2} Ом ,  Iк1 = {3} А  -  меньше Ia = {4} А: отключение за "
                         "{5} с не обеспечено",
                         {where, zs, Amperes(*end.ik1, separator), ia, time}));
    const std::string current = end.ik1 ? Fill("Iк1 = {1} А", {Amperes(*end.ik1, separator)})
                                        : std::string("Iк1 не ограничен");
    if (!Complete(protection))
        return Line(Fill("{1}:  Zs = {2} Ом ,  {3}", {where, zs, current}));
    return Line(Fill("{1}:  Zs = {2} Ом ,  {3}  -  не меньше Ia = {4} А: отключение за {5} с "
                     "обеспечено",
                     {where, zs, current, ia, time}));
}

std::string OverloadLine(const TLineProtection& protection, char separator) {
    const TOverload& overload = protection.result.overload;
    if (overload.kind == okNotChecked)
        return Line(Fill("Перегрузка:  {1}", {kIzNotCheckedText}));
    if (overload.kind == okMet)
        return Line(
            Fill("Перегрузка:  IB {1} А ≤ In {2} А ≤ Iz ,  I2 = {3} А ≤ 1,45·Iz на всех "
                 "участках  -  в норме",
                 {protection.currentText, Exact(protection.settings.ratedCurrent, separator),
                  Rounded(protection.result.i2, 2, separator)}));
    // A section after the first may keep the line's device if it has one of its own.
    const bool ownDevice = overload.kind == okRatingAboveIz && overload.section > 1;
    return Line(Fill(ownDevice ? "Перегрузка:  {1} — участку нужен свой аппарат"
                               : "Перегрузка:  {1}  -  защита не обеспечена",
                     {OverloadFailure(protection, separator)}));
}

std::string ThermalLine(const TLineProtection& protection, char separator) {
    const TThermal& thermal = protection.result.thermal;
    if (thermal.kind == tkNotChecked)
        return Line("Термическая стойкость:  не проверялась (нет I²t аппарата)");
    if (thermal.kind == tkMet)
        return Line(Fill("Термическая стойкость:  I²t = {1} А²·с ,  S ≥ √(I²t)/k на всех "
                         "участках  -  в норме",
                         {Exact(*protection.settings.letThrough, separator)}));
    return Line(Fill("Термическая стойкость:  {1}  -  не обеспечена",
                     {ThermalFailure(protection, separator)}));
}

std::string LongestLine(const TLineProtection& protection, char separator) {
    const std::string length = LongestLengthText(protection.result.longest, separator);
    return Line(Fill(protection.result.longest.kind == lkLength
                         ? "Наибольшая длина участка №{1} по отключению:  {2} м"
                         : "Наибольшая длина участка №{1} по отключению:  {2}",
                     {Number(protection, protection.line.count), length}));
}

} // namespace

std::string DeviceText(const TProtectionSettings& settings, char decimalSeparator) {
    const std::string in = Exact(settings.ratedCurrent, decimalSeparator);
    const std::string ia = Exact(settings.tripCurrent, decimalSeparator);
    const std::string device = settings.device == pdFuseGG
                                   ? Fill("Предохранитель gG {1} А", {in})
                                   : Fill("Автоматический выключатель {1}{2}",
                                          {kProtectiveDeviceCodes.at(settings.device), in});
    const std::optional<TTripCurrent> filled =
        DefaultTripCurrent(settings.device, settings.ratedCurrent, settings.circuit);
    if (!filled || filled->amperes != settings.tripCurrent)
        return Fill("{1}, Ia = {2} А", {device, ia});
    switch (filled->source) {
    case tsBreakerBand:
        return Fill("{1}, Ia = {2} А ({3}·In)",
                    {device, ia, std::to_string(BandTrip(settings.device))});
    case tsFuseGate:
        return Fill("{1}, Ia = {2} А (отключение за 5 с, ГОСТ Р МЭК 60269-1)", {device, ia});
    default:
        return Fill("{1}, Ia = {2} А ({3})", {device, ia, kMakersFigureNote});
    }
}

std::string ProtectionFailureText(const TLineProtection& protection, char decimalSeparator) {
    if (protection.line.count == 0)
        return {};
    if (!protection.result.inTime)
        return DisconnectionFailure(protection, decimalSeparator);
    std::string failure = OverloadFailure(protection, decimalSeparator);
    if (failure.empty())
        failure = ThermalFailure(protection, decimalSeparator);
    return failure;
}

std::string ProtectionVerdictText(const TLineProtection& protection, char decimalSeparator) {
    const std::string failure = ProtectionFailureText(protection, decimalSeparator);
    if (!failure.empty())
        return Fill("Защита: {1}", {failure});
    const std::string unchecked =
        SectionsPhrase(protection.leftOut, " не проверен", " не проверены");
    if (!unchecked.empty())
        return Fill("Защита: {1}", {unchecked});
    if (protection.line.count == 0)
        return {};
    if (protection.result.overload.kind == okNotChecked)
        return Fill("Защита: отключение в норме, {1}", {kIzNotCheckedText});
    return "Защита: в норме";
}

std::string FaultLoopHint(const TLineProtection& protection, int section, char decimalSeparator) {
    for (int n = 1; n <= protection.line.count; ++n) {
        if (protection.numbers.at(n - 1) != section)
            continue;
        const TFaultLoop& end = protection.result.ends.at(n - 1);
        const std::string zs = Ohms(end.zs, decimalSeparator);
        if (!end.ik1)
            return Fill("Iк1 в конце участка не ограничен (Zs = {1} Ом)", {zs});
        return Fill("Iк1 в конце участка = {1} А (Zs = {2} Ом)",
                    {Amperes(*end.ik1, decimalSeparator), zs});
    }
    return {};
}

std::vector<std::string> ProtectionReportLines(const TLineProtection& protection,
                                               char decimalSeparator) {
    std::vector<std::string> lines;
    const std::string unchecked =
        SectionsPhrase(protection.leftOut, " не вычислен", " не вычислены");
    if (protection.line.count == 0 && unchecked.empty())
        return lines;
    lines.emplace_back(
        "          ЗАЩИТА  ЛИНИИ  -  ГОСТ Р 50571.4.41-2022, ГОСТ Р 50571.4.43, система TN :");
    if (protection.line.count > 0) {
        lines.push_back(
            Line(Fill("Аппарат:  {1}", {DeviceText(protection.settings, decimalSeparator)})));
        lines.push_back(CircuitLine(protection, decimalSeparator));
        lines.push_back(SourceLine(protection, decimalSeparator));
        lines.push_back(PeLine(protection, decimalSeparator));
        lines.push_back(EndLine(protection, decimalSeparator));
        lines.push_back(OverloadLine(protection, decimalSeparator));
        lines.push_back(ThermalLine(protection, decimalSeparator));
        if (Complete(protection))
            lines.push_back(LongestLine(protection, decimalSeparator));
    }
    if (!unchecked.empty())
        lines.push_back(Line(Fill("Защита не проверена: {1}", {unchecked})));
    return lines;
}

std::string ProtectionUnmetText(const TLineProtection& atLargest, char decimalSeparator) {
    return Fill("Даже при {1} мм² на всех участках защита не выполняется: {2}",
                {kCrossSectionEntries.back(), ProtectionFailureText(atLargest, decimalSeparator)});
}

} // namespace linotron
