#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace linotron::fuzz {

// A broken property: says which, and aborts so that libFuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "property broken: %s\n", what.c_str());
    std::abort();
}

inline void Check(bool holds, const std::string& what) {
    if (!holds)
        Fail(what);
}

// True when text shows an infinity or a NaN in any spelling a formatter might use.
inline bool ShowsInfOrNan(const std::string& text) {
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

} // namespace linotron::fuzz
