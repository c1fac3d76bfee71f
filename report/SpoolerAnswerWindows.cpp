#include "SpoolerAnswer.h"

namespace linotron {

// Qt's Windows print engine talks to the Windows spooler itself: a printer that refuses the
// job fails StartDoc or StartPage, so the painter does not begin or a new page does not
// start, and the caller has already reported it. The engine keeps no answer to be asked
// afterwards (a failing EndDoc, when the painter ends, is only logged by Qt).
void CheckSpoolerAnswer() {}

} // namespace linotron
