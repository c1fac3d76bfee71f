#pragma once

// The entry points of the printing module (linotron-printing), the only part of the program
// that links Qt's print support: the program loads it at the first «Печать», so that start-up
// does not pay for the library. Plain C functions that take and return plain values, so that
// no C++ exception crosses from the module into the program.

#include <QtGlobal>

class QTextDocument;
class QWidget;

extern "C" {

// PrintDocument of report/ReportPrinter.h, run in the module. Returns nullptr once the spooler
// has the job or the user gave it up, otherwise the error in UTF-8 (the text the program
// throws as EPlatformError), valid until the module's next call.
using TPrintDocumentEntry = const char* (*)(QWidget* parent, const QTextDocument* document,
                                            const char* jobTitle);
inline const char* const kPrintDocumentEntry = "linotron_print_document";

// SetSpoolerAnswerBound, in milliseconds.
using TSetSpoolerAnswerBoundEntry = long long (*)(long long bound);
inline const char* const kSetSpoolerAnswerBoundEntry = "linotron_set_spooler_answer_bound";

// PrintThreadsRunning: non-zero while a thread of a job given up still waits for the spooler.
using TPrintThreadsRunningEntry = int (*)();
inline const char* const kPrintThreadsRunningEntry = "linotron_print_threads_running";

Q_DECL_EXPORT const char* linotron_print_document(QWidget* parent, const QTextDocument* document,
                                                  const char* jobTitle);
Q_DECL_EXPORT long long linotron_set_spooler_answer_bound(long long bound);
Q_DECL_EXPORT int linotron_print_threads_running();
}
