#include "SpoolerAnswer.h"

#include <cups/ipp.h>
#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace linotron {

// Qt's CUPS engine hands the finished job to the spooler when the painter ends and keeps
// the spooler's answer to itself; that answer is the last one this thread received. libcups
// is asked where the engine, a plug-in loaded for printing, has loaded it: linked into the
// program it would be loaded, with some twenty libraries of its own, at every start.
void CheckSpoolerAnswer() {
    void* cups = dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!cups)
        return; // no CUPS engine took the job
    using TLastError = ipp_status_t (*)();
    using TLastErrorString = const char* (*)();
    const auto lastError = reinterpret_cast<TLastError>(dlsym(cups, "cupsLastError"));
    const auto lastErrorString =
        reinterpret_cast<TLastErrorString>(dlsym(cups, "cupsLastErrorString"));
    const bool refused = lastError && lastError() > IPP_STATUS_OK_EVENTS_COMPLETE;
    const char* reason = refused && lastErrorString ? lastErrorString() : nullptr;
    const std::string message = reason && *reason ? reason : "The print spooler refused the job";
    dlclose(cups);
    if (refused)
        throw std::runtime_error(message);
}

} // namespace linotron
