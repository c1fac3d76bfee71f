#pragma once

#include "calc/Ampacity.h"

#include <QJsonObject>
#include <QJsonValue>

namespace linotron {

// The line file's member of the capacity check, written only while the check is on: the
// conditions of installation of the five sections.
inline constexpr const char* kCapacityName = "capacity";

QJsonValue CapacityValue(const TInstallations& installations);

// The conditions the member holds. Throws ELineFileError with the reason (in Russian, its
// numbers with the window's decimal separator) when they are not conditions the dialog could
// have accepted.
TInstallations ReadCapacity(const QJsonValue& value, char decimalSeparator);

} // namespace linotron
