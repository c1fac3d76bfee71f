#pragma once

namespace linotron {

// Asks the print spooler how it answered the job that this thread has just finished printing
// (the painter has ended). Throws std::runtime_error with the spooler's reason when the job
// was refused; returns when it was taken or when the platform has nothing more to tell.
void CheckSpoolerAnswer();

} // namespace linotron
