#pragma once

#include "calc/Protection.h"

#include <QJsonValue>

namespace linotron {

// The line file's member of the protection check, written only while the check is on: the
// device at the origin of the line, its circuit, Ia, the loop up to the origin and the PE.
inline constexpr const char* kProtectionName = "protection";

QJsonValue ProtectionValue(const TProtectionSettings& settings);

// The settings the member holds. Throws ELineFileError with the reason (in Russian, its
// numbers with the window's decimal separator) for an unknown device, circuit or PE choice, a
// value out of its range or a member it does not know.
TProtectionSettings ReadProtection(const QJsonValue& value, char decimalSeparator);

} // namespace linotron
