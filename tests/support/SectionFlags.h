#pragma once

// Flags of the sections named by their numbers, 1 to 5: the sections a run left out, those
// computed with a cos φ above 1.
#include "calc/SectionModel.h"

#include <initializer_list>

namespace linotron::testing {

inline TSectionFlags LeftOut(std::initializer_list<int> sections) {
    TSectionFlags flags{};
    for (const int s : sections)
        flags.at(s - 1) = true;
    return flags;
}

} // namespace linotron::testing
