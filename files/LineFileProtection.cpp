#include "files/LineFileProtection.h"

#include "calc/NumberConventions.h"
#include "files/LineFile.h"
#include "widgets/CoreText.h"

#include <QJsonObject>

#include <algorithm>
#include <iterator>

namespace linotron {

namespace {

constexpr const char* kDeviceName = "device";
constexpr const char* kRatedCurrentName = "ratedCurrent";
constexpr const char* kCircuitName = "circuit";
constexpr const char* kTripCurrentName = "tripCurrent";
constexpr const char* kExternalName = "externalImpedance"; // none: unknown
constexpr const char* kEstimatedName = "externalEstimated";
constexpr const char* kPeName = "pe";
constexpr const char* kLetThroughName = "letThrough"; // none: no thermal check

// The ranges a value may lie in: no line of this program has a device above the largest
// breaker's rating, a trip current below In or above 100 kA, a loop up to its origin of more
// than 100 Ω or a let-through energy of more than 10¹² A²·s.
constexpr double kMaxTripCurrent = 100000;
constexpr double kMaxExternalImpedance = 100;
constexpr double kMaxLetThrough = 1e12;

[[noreturn]] void Refuse(const QString& reason) {
    throw ELineFileError((QStringLiteral("защита линии: ") + reason).toStdString());
}

QString Quoted(const char* name) {
    return QStringLiteral("«") + QLatin1String(name) + QStringLiteral("»");
}

QString Text(double number, char decimalSeparator) {
    return Utf8(ExactNumberText(number, decimalSeparator));
}

void CheckMembers(const QJsonObject& object) {
    const char* known[] = {kDeviceName,   kRatedCurrentName, kCircuitName, kTripCurrentName,
                           kExternalName, kEstimatedName,    kPeName,      kLetThroughName};
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::none_of(std::begin(known), std::end(known),
                         [&](const char* name) { return it.key() == QLatin1String(name); }))
            Refuse(QStringLiteral("неизвестный элемент «") + MessageQuote(it.key()) +
                   QStringLiteral("»"));
}

QJsonValue Member(const QJsonObject& object, const char* name) {
    QJsonValue value = object.value(QLatin1String(name));
    if (value.isUndefined())
        Refuse(QStringLiteral("нет элемента ") + Quoted(name));
    return value;
}

template <typename Codes>
int CodeOf(const QJsonObject& object, const char* name, const Codes& codes) {
    const QJsonValue value = Member(object, name);
    const std::string code = value.toString().toStdString();
    const auto found = std::find(std::begin(codes), std::end(codes), code);
    if (!value.isString() || found == std::end(codes))
        Refuse(Quoted(name) + QStringLiteral(" — неизвестное значение"));
    return static_cast<int>(found - std::begin(codes));
}

// A number from low to high (above low only when `aboveLow`).
double NumberOf(const QJsonValue& value, const char* name, double low, double high, bool aboveLow,
                char separator) {
    const double number = value.toDouble();
    if (!value.isDouble() || !(aboveLow ? number > low : number >= low) || !(number <= high))
        Refuse(Quoted(name) +
               (aboveLow ? QStringLiteral(" должен быть числом больше ") + Text(low, separator) +
                               QStringLiteral(" и не больше ")
                         : QStringLiteral(" должен быть числом от ") + Text(low, separator) +
                               QStringLiteral(" до ")) +
               Text(high, separator));
    return number == 0 ? 0.0 : number; // -0 is 0
}

} // namespace

QJsonValue ProtectionValue(const TProtectionSettings& settings) {
    QJsonObject object;
    object.insert(QLatin1String(kDeviceName),
                  QLatin1String(kProtectiveDeviceCodes.at(settings.device).data()));
    object.insert(QLatin1String(kRatedCurrentName), settings.ratedCurrent);
    object.insert(QLatin1String(kCircuitName),
                  QLatin1String(kCircuitKindCodes.at(settings.circuit).data()));
    object.insert(QLatin1String(kTripCurrentName), settings.tripCurrent);
    if (settings.externalImpedance) {
        object.insert(QLatin1String(kExternalName), *settings.externalImpedance);
        object.insert(QLatin1String(kEstimatedName), settings.externalEstimated);
    }
    object.insert(QLatin1String(kPeName), QLatin1String(kPeChoiceCodes.at(settings.pe).data()));
    if (settings.letThrough)
        object.insert(QLatin1String(kLetThroughName), *settings.letThrough);
    return object;
}

TProtectionSettings ReadProtection(const QJsonValue& value, char decimalSeparator) {
    if (!value.isObject())
        Refuse(QStringLiteral("защита должна быть объектом JSON"));
    const QJsonObject object = value.toObject();
    CheckMembers(object);
    TProtectionSettings settings;
    settings.device =
        static_cast<TProtectiveDevice>(CodeOf(object, kDeviceName, kProtectiveDeviceCodes));
    settings.circuit = static_cast<TCircuitKind>(CodeOf(object, kCircuitName, kCircuitKindCodes));
    settings.pe = static_cast<TPeChoice>(CodeOf(object, kPeName, kPeChoiceCodes));
    const std::vector<int> ratings = RatingsOf(settings.device);
    settings.ratedCurrent = NumberOf(Member(object, kRatedCurrentName), kRatedCurrentName, 0,
                                     ratings.back(), true, decimalSeparator);
    settings.tripCurrent =
        NumberOf(Member(object, kTripCurrentName), kTripCurrentName, settings.ratedCurrent,
                 kMaxTripCurrent, false, decimalSeparator);
    const QJsonValue external = object.value(QLatin1String(kExternalName));
    const QJsonValue estimated = object.value(QLatin1String(kEstimatedName));
    if (!external.isUndefined()) {
        settings.externalImpedance =
            NumberOf(external, kExternalName, 0, kMaxExternalImpedance, false, decimalSeparator);
        if (!estimated.isBool())
            Refuse(Quoted(kEstimatedName) + QStringLiteral(" должен быть true или false"));
        settings.externalEstimated = estimated.toBool();
    } else if (!estimated.isUndefined()) {
        Refuse(Quoted(kEstimatedName) + QStringLiteral(" без ") + Quoted(kExternalName));
    }
    if (const QJsonValue letThrough = object.value(QLatin1String(kLetThroughName));
        !letThrough.isUndefined())
        settings.letThrough =
            NumberOf(letThrough, kLetThroughName, 0, kMaxLetThrough, true, decimalSeparator);
    return settings;
}

} // namespace linotron
