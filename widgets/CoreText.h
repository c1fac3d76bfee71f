#pragma once

#include "calc/MessageQuote.h"

#include <QString>

#include <string_view>

namespace linotron {

// The core's texts (tables, messages, labels) are UTF-8; the windows show them as QStrings.
inline QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text the user gave, as a message quotes it: MessageQuote's rule for the windows' texts.
inline QString MessageQuote(const QString& text) {
    return Utf8(MessageQuote(std::string_view(text.toStdString())));
}

} // namespace linotron
