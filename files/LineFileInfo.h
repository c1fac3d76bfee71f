#pragma once

#include "calc/LineInfo.h"

#include <QJsonValue>

namespace linotron {

// The line file's member of «Сведения о линии», written only when a field is filled: an
// object with the filled fields' texts.
inline constexpr const char* kInfoName = "info";

QJsonValue InfoValue(const TLineInfo& info);

// The information the member holds; a field it leaves out is empty. Throws ELineFileError
// with the reason (in Russian) when it is not information the dialog could have accepted.
TLineInfo ReadInfo(const QJsonValue& value);

} // namespace linotron
