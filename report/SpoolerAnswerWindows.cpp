#include "report/SpoolerAnswer.h"

namespace linotron {

// Qt's Windows print engine talks to the Windows spooler itself: the job reaches the spooler
// page by page while the painter draws, and a printer that refuses it fails StartDoc or
// StartPage, so the painter does not begin or a new page does not start, and the caller has
// already reported it. The engine keeps no answer to be asked afterwards (a failing EndDoc,
// when the painter ends, is only logged by Qt).
TSpoolerJob::TSpoolerJob(QPrinter& printer, TSpoolerHandOver& state)
    : printer_(printer), state_(state) {
    state_.documentSent = true;
}

void TSpoolerJob::HandOver() {}

// The Windows spooler runs on the machine itself: looking the printer up needs no connection.
bool SpoolerUnreachable() {
    return false;
}

} // namespace linotron
