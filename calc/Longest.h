#pragma once

namespace linotron {

// The longest length of a section that keeps the line within a limit (the permitted drop,
// the disconnection of the protection): none at all, a length in metres, or no limit (the
// quantity does not grow with the length and the line is within at some length, or every
// length a field can hold keeps it within).
enum TLongestKind { lkNone, lkLength, lkUnlimited };
struct TLongest {
    TLongestKind kind = lkNone;
    long double length = 0;
};

} // namespace linotron
