// The printing module's entry points: the printing of report/ReportPrinter.cpp behind plain C
// functions. Every exception stops here and goes back to the program as its text.
#include "report/PrintingModule.h"

#include "report/ReportPrinter.h"

#include <QString>

#include <exception>
#include <string>

namespace {

// The last error's text, kept for the program to read until the next call.
std::string gLastError;

} // namespace

extern "C" {

const char* linotron_print_document(QWidget* parent, const QTextDocument* document,
                                    const char* jobTitle) {
    try {
        linotron::PrintDocument(parent, *document, QString::fromUtf8(jobTitle));
        return nullptr;
    } catch (const std::exception& error) {
        gLastError = error.what();
    } catch (...) {
        gLastError = "The printer could not finish the job";
    }
    return gLastError.c_str();
}

long long linotron_set_spooler_answer_bound(long long bound) {
    return linotron::SetSpoolerAnswerBound(std::chrono::milliseconds(bound)).count();
}

int linotron_print_threads_running() {
    return linotron::PrintThreadsRunning() ? 1 : 0;
}
}
