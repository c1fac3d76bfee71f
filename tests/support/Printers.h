#pragma once

// How GoogleTest shows the inputs of a failing case: texts as the user reads them (UTF-8),
// not as a dump of their bytes, and the core's values by their meaning.
#include "calc/Norm.h"
#include "calc/SectionModel.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

namespace linotron {

namespace testing {

// The text in double quotes, its UTF-8 as it is; a quote, a backslash and the control
// characters escaped as in C.
inline std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

} // namespace testing

inline void PrintTo(const TNorm& norm, std::ostream* out) {
    switch (norm.kind) {
    case nkNone:
        *out << "no norm";
        break;
    case nkTable:
        *out << "table row " << norm.row << " (" << norm.percent << " %)";
        break;
    case nkCustom:
        *out << "custom " << norm.percent << " %";
        break;
    }
    if (norm.lengthAllowance)
        *out << " with the length allowance";
}

inline void PrintTo(const TDropMethod& method, std::ostream* out) {
    static const char* const kKinds[] = {"r0 at 20 °C", "Annex G", "70 °C", "90 °C"};
    *out << kKinds[method.kind];
    if (method.kind != dmR0At20)
        *out << ", x0 " << method.x0 << " ohm/km";
}

} // namespace linotron
