#include "files/LineFileCapacity.h"

#include "files/LineFile.h"
#include "texts/CapacityTexts.h"
#include "widgets/CoreText.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace linotron {

namespace {

// The members of one section's conditions.
constexpr const char* kMethodName = "method";
constexpr const char* kInsulationName = "insulation";
constexpr const char* kTemperatureName = "temperature";
constexpr const char* kCircuitsName = "circuits";
constexpr const char* kGroupingName = "grouping";
constexpr const char* kSoilName = "soilResistivity";

[[noreturn]] void Refuse(int section, const QString& reason) {
    throw ELineFileError(
        (QStringLiteral("условия прокладки, участок №%1: ").arg(section) + reason).toStdString());
}

QString Quoted(const char* name) {
    return QStringLiteral("«") + QLatin1String(name) + QStringLiteral("»");
}

// Only an absent member is refused here. A JSON null counts as present and is left to the caller's
// type check.
QJsonValue Member(const QJsonObject& object, const char* name, int section) {
    QJsonValue value = object.value(QLatin1String(name));
    if (value.isUndefined())
        Refuse(section, QStringLiteral("нет элемента ") + Quoted(name));
    return value;
}

// The index of the code among the codes, as the dialog's lists order them.
template <typename Codes>
int CodeOf(const QJsonObject& object, const char* name, const Codes& codes, int section) {
    const QJsonValue value = Member(object, name, section);
    const std::string code = value.toString().toStdString();
    const auto found = std::find(std::begin(codes), std::end(codes), code);
    // toString() gives an empty string for a value that is not a string, so the type is tested as
    // well as the search result.
    if (!value.isString() || found == std::end(codes))
        Refuse(section, Quoted(name) + QStringLiteral(" — неизвестное значение"));
    return static_cast<int>(found - std::begin(codes));
}

double NumberOf(const QJsonObject& object, const char* name, int section) {
    const QJsonValue value = Member(object, name, section);
    if (!value.isDouble())
        Refuse(section, Quoted(name) + QStringLiteral(" должен быть числом"));
    return value.toDouble();
}

// The dialog's sentence ("Участок №2: …."), as a refusal's reason after the section.
[[noreturn]] void RefuseWith(int section, const std::string& sentence) {
    QString reason = QString::fromStdString(sentence);
    reason = reason.mid(reason.indexOf(u':') + 2); // the section is named already
    reason.chop(1);                                // the full stop
    Refuse(section, reason);
}

TInstallation ReadSection(const QJsonValue& value, int section, char decimalSeparator) {
    if (!value.isObject())
        Refuse(section, QStringLiteral("условия должны быть объектом JSON"));
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const char* known[] = {kMethodName,   kInsulationName, kTemperatureName,
                               kCircuitsName, kGroupingName,   kSoilName};
        if (std::none_of(std::begin(known), std::end(known),
                         [&](const char* name) { return it.key() == QLatin1String(name); }))
            Refuse(section, QStringLiteral("неизвестный элемент «") + MessageQuote(it.key()) +
                                QStringLiteral("»"));
    }
    TInstallation installation;
    installation.method =
        static_cast<TInstallMethod>(CodeOf(object, kMethodName, kInstallMethodCodes, section));
    installation.insulation =
        static_cast<TInsulation>(CodeOf(object, kInsulationName, kInsulationCodes, section));
    installation.grouping =
        static_cast<TGrouping>(CodeOf(object, kGroupingName, kGroupingCodes, section));
    installation.temperature = NumberOf(object, kTemperatureName, section);
    installation.soilResistivity = NumberOf(object, kSoilName, section);
    const double circuits = NumberOf(object, kCircuitsName, section);
    installation.circuits = circuits == std::floor(circuits) && std::fabs(circuits) < 1e6
                                ? static_cast<int>(circuits)
                                : -1;
    // What the dialog refuses, the file may not hold either. The soil counts in the ground
    // only, but the dialog shows it for every method and keeps it for the ground.
    if (const auto problem = InstallationProblem(installation))
        RefuseWith(section, InstallationProblemText(section, *problem, decimalSeparator));
    if (const auto problem = SoilProblem(installation.soilResistivity))
        RefuseWith(section, InstallationProblemText(section, *problem, decimalSeparator));
    return installation;
}

} // namespace

QJsonValue CapacityValue(const TInstallations& installations) {
    QJsonArray sections;
    for (const TInstallation& installation : installations) {
        QJsonObject object;
        object.insert(QLatin1String(kMethodName),
                      QLatin1String(kInstallMethodCodes.at(installation.method).data()));
        object.insert(QLatin1String(kInsulationName),
                      QLatin1String(kInsulationCodes.at(installation.insulation).data()));
        object.insert(QLatin1String(kTemperatureName), installation.temperature);
        object.insert(QLatin1String(kCircuitsName), installation.circuits);
        object.insert(QLatin1String(kGroupingName),
                      QLatin1String(kGroupingCodes.at(installation.grouping).data()));
        object.insert(QLatin1String(kSoilName), installation.soilResistivity);
        sections.append(object);
    }
    return sections;
}

TInstallations ReadCapacity(const QJsonValue& value, char decimalSeparator) {
    const QJsonArray list = value.toArray();
    if (!value.isArray() || list.size() != kSectionCount)
        throw ELineFileError(
            (QStringLiteral("«") + QLatin1String(kCapacityName) +
             QStringLiteral("» должен быть списком условий прокладки пяти участков"))
                .toStdString());
    TInstallations installations{};
    for (int s = 0; s < kSectionCount; ++s)
        installations.at(s) = ReadSection(list.at(s), s + 1, decimalSeparator);
    return installations;
}

} // namespace linotron
