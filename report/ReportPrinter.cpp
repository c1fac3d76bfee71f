#include "ReportPrinter.h"

#include "ReportPages.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include <cups/ipp.h>
#include <dlfcn.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace linotron {

namespace {

[[noreturn]] void Fail(const char* message) {
    throw std::runtime_error(message);
}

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
        Fail(message.c_str());
}

} // namespace

void PrintDocument(const QTextDocument& document, const QString& jobTitle) {
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull())
        Fail("There is no default printer currently selected");
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printer.setDocName(jobTitle);
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.isValid())
        Fail("The default printer cannot be used");

    QPainter painter;
    if (!painter.begin(&printer))
        Fail("The printer could not start the job");
    std::unique_ptr<QTextDocument> copy = LayOutForPages(document, printer);
    DrawPages(*copy, printer, painter);
    if (!painter.end())
        Fail("The printer could not finish the job");
    CheckSpoolerAnswer();
}

} // namespace linotron
