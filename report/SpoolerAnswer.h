#pragma once

namespace linotron {

// Called in the thread that handed a job to the spooler, once its painter has ended: throws
// EPlatformError with the spooler's reason when the spooler refused the job. Where the print
// engine reports refusals itself, it has nothing to check.
void CheckSpoolerAnswer();

} // namespace linotron
