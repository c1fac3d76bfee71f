#include "files/LineFileProtection.h"

#include "calc/NumberConventions.h"
#include "calc/ProtectionReading.h"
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

// A number the field of «Защита линии» takes (calc/ProtectionReading): whatever the dialog
// keeps, a file keeps and opens again.
double NumberOf(const QJsonValue& value, const char* name, TProtectionField field, char separator) {
    const double number = value.toDouble();
    if (!value.isDouble() || !ProtectionValueAccepted(field, number)) {
        const QString range = field == pfRatedCurrent ? QStringLiteral("больше 0 и не больше ") +
                                                            Text(kMaxRatedCurrent, separator)
                              : field == pfExternalImpedance ? QStringLiteral("не меньше 0")
                                                             : QStringLiteral("больше 0");
        Refuse(Quoted(name) + QStringLiteral(" должен быть числом ") + range);
    }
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
    settings.ratedCurrent = NumberOf(Member(object, kRatedCurrentName), kRatedCurrentName,
                                     pfRatedCurrent, decimalSeparator);
    settings.tripCurrent = NumberOf(Member(object, kTripCurrentName), kTripCurrentName,
                                    pfTripCurrent, decimalSeparator);
    const QJsonValue external = object.value(QLatin1String(kExternalName));
    const QJsonValue estimated = object.value(QLatin1String(kEstimatedName));
    if (!external.isUndefined()) {
        settings.externalImpedance =
            NumberOf(external, kExternalName, pfExternalImpedance, decimalSeparator);
        if (!estimated.isBool())
            Refuse(Quoted(kEstimatedName) + QStringLiteral(" должен быть true или false"));
        settings.externalEstimated = estimated.toBool();
    } else if (!estimated.isUndefined()) {
        Refuse(Quoted(kEstimatedName) + QStringLiteral(" без ") + Quoted(kExternalName));
    }
    if (const QJsonValue letThrough = object.value(QLatin1String(kLetThroughName));
        !letThrough.isUndefined())
        settings.letThrough = NumberOf(letThrough, kLetThroughName, pfLetThrough, decimalSeparator);
    return settings;
}

} // namespace linotron
