#pragma once

#include <QString>

#include <chrono>

class QTextDocument;
class QWidget;

// Printing the report. The work is done in the printing module (ReportPrinter.cpp, built into
// linotron-printing with PrintingModuleEntry.cpp); the program's own definitions of the
// functions below (PrintingLoader.cpp) load that module at the first print and call them
// there, so Qt's print support is loaded only then.

namespace linotron {

// How long printing waits for the spooler to take the job before it gives up with an error,
// unless SetSpoolerAnswerBound says otherwise.
inline constexpr std::chrono::milliseconds kSpoolerAnswerBound{8000};

// Sets how long the prints that follow wait for the spooler; returns what was set before. The
// printing tests that wait the bound out set it short.
std::chrono::milliseconds SetSpoolerAnswerBound(std::chrono::milliseconds bound);

// The error when the spooler has not taken the job within the bound.
inline const char* const kSpoolerSilentMessage = "The print spooler did not answer";

// The error when the connection to the spooler broke off, or the spooler went away, before the
// job was handed over.
inline const char* const kSpoolerLostMessage = "The connection to the print spooler was lost";

// The error when the spooler has taken the job into the queue of a stopped printer, which
// prints nothing until it is resumed.
inline const char* const kPrinterStoppedMessage =
    "The default printer is stopped: the job waits in its queue until the printer is resumed";

// Added to the error when a job given up could not be withdrawn from a spooler that may have
// received it.
inline const char* const kMayStillPrintNote = "; the job may still be printed later";

// Prints the document on the system's default printer as one job with the given title: no
// dialog, laid out on the report's page (SetReportPage) with page breaks as needed and each
// page's footer.
// The spooler is asked from a thread of the job's own while a modal «Печать…» window with
// «Отмена» keeps the program answering. Returns once the spooler has the job, or the user
// pressed «Отмена» or Esc (then the job is given up). Throws EPlatformError when the printing
// module is missing or cannot be loaded (with the loader's reason), when there is no
// default printer or no spooler to ask, the job fails, the spooler did not take it within the
// bound, or it took the job into a stopped printer's queue (where it waits).
// A job given up before the hand-over never reaches the spooler, however late the spooler
// answers; one given up on the way is withdrawn where the spooler created it, and where it
// may already have the document, the error says that it may still be printed.
void PrintDocument(QWidget* parent, const QTextDocument& document, const QString& jobTitle);

// Whether the thread of a job given up is still waiting for the spooler. The program must then
// not tear down the printing support that the thread may still use when the spooler answers.
// False, without loading anything, while no print has loaded the printing module.
bool PrintThreadsRunning();

} // namespace linotron
