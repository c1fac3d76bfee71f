#pragma once

#include <stdexcept>
#include <string>

namespace linotron {

// An error that ends the current event handler: a rejected number, a floating-point
// fault, a refused focus change or a printer fault. The window shows what() in the
// error box, followed by a full stop.
class EPlatformError : public std::runtime_error {
public:
    explicit EPlatformError(const std::string& message) : std::runtime_error(message) {}
};

inline const char* const kOverflowMessage = "Floating point overflow";
inline const char* const kInvalidOpMessage = "Invalid floating point operation";
inline const char* const kZeroDivideMessage = "Floating point division by zero";

} // namespace linotron
