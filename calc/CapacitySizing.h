#pragma once

#include "calc/Ampacity.h"
#include "calc/Sizing.h"

namespace linotron {

// The capacity check's part in the proposal of cross-sections: the per-section lower bounds it
// sets. Apart from both, so that neither the capacity code nor the sizing code depends on the
// other's rules.

// Bounds the proposal of cross-sections: each sized section of the line goes no thinner than
// the thinnest cross-section that carries its current under its conditions; a section whose
// current none carries keeps the capacity of the largest, which says why.
void BoundByCapacity(TSizingLine& line, const TInstallations& installations);

} // namespace linotron
