#include "files/LineFileInfo.h"

#include "files/LineFile.h"
#include "texts/LineInfoTexts.h"
#include "widgets/CoreText.h"

#include <QJsonObject>

#include <string>

namespace linotron {

namespace {

// The member of each field, by TLineInfoField.
constexpr std::array<const char*, kLineInfoFieldCount> kFieldNames = {"object", "designation",
                                                                      "author"};

[[noreturn]] void Refuse(const QString& reason) {
    throw ELineFileError((QStringLiteral("сведения о линии: ") + reason).toStdString());
}

QString Quoted(const QString& name) {
    return QStringLiteral("«") + MessageQuote(name) + QStringLiteral("»");
}

// The dialog's sentence as the reason after «сведения о линии: ».
[[noreturn]] void RefuseWith(const std::string& sentence) {
    QString reason = Utf8(sentence);
    reason[0] = reason[0].toLower();
    reason.chop(1); // the full stop
    Refuse(reason);
}

} // namespace

QJsonValue InfoValue(const TLineInfo& info) {
    QJsonObject object;
    for (int field = 0; field < kLineInfoFieldCount; ++field)
        if (const std::string& text = info.texts.at(field); !text.empty())
            object.insert(QLatin1String(kFieldNames.at(field)), Utf8(text));
    return object;
}

TLineInfo ReadInfo(const QJsonValue& value) {
    if (!value.isObject())
        Refuse(QStringLiteral("сведения должны быть объектом JSON"));
    const QJsonObject object = value.toObject();
    TLineInfo info;
    for (auto it = object.begin(); it != object.end(); ++it) {
        int field = 0;
        while (field < kLineInfoFieldCount && it.key() != QLatin1String(kFieldNames.at(field)))
            ++field;
        if (field == kLineInfoFieldCount)
            Refuse(QStringLiteral("неизвестный элемент ") + Quoted(it.key()));
        if (!it.value().isString())
            Refuse(Quoted(it.key()) + QStringLiteral(" должен быть строкой"));
        const std::string text = it.value().toString().toStdString();
        const auto which = static_cast<TLineInfoField>(field);
        if (const TLineInfoFault fault = LineInfoFault(text); fault != lifNone)
            RefuseWith(LineInfoRefusalText(which, fault, text));
        info.texts.at(field) = text;
    }
    return info;
}

} // namespace linotron
