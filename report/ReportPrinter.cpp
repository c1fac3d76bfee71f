#include "report/ReportPrinter.h"

#include "calc/PlatformError.h"
#include "report/ReportPages.h"
#include "report/SpoolerAnswer.h"

#include <QEventLoop>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace linotron {

namespace {

// What the print thread and the window waiting for it share. The window may stop waiting
// (the bound passed, or «Отмена»); the thread then gives the job up at its next step.
struct TPrintJob {
    std::unique_ptr<QTextDocument> document; // a copy, owned by the print thread
    QString title;
    TSpoolerHandOver handOver;
    std::atomic<bool> done{false};
    std::exception_ptr error;
};

std::atomic<int> gPrintThreads{0};

// Read and set in the window's thread only.
std::chrono::milliseconds gSpoolerAnswerBound = kSpoolerAnswerBound;

[[noreturn]] void Fail(const std::string& message) {
    throw EPlatformError(message);
}

// Everything that asks the spooler, in the print thread. Each answer can take as long as the
// spooler likes, so the job is given up after each one once the window has stopped waiting.
void PrintInThisThread(TPrintJob& job) {
    const std::atomic<bool>& abandoned = job.handOver.abandoned;
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (abandoned)
        return;
    if (printerInfo.isNull())
        Fail(SpoolerUnreachable() ? kSpoolerLostMessage
                                  : "There is no default printer currently selected");
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    if (abandoned)
        return;
    printer.setDocName(job.title);
    SetReportPage(printer); // the PDF's page, not the printer's own margins
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.isValid())
        Fail("The default printer cannot be used");

    std::unique_ptr<QTextDocument> copy = LayOutForPages(*job.document, printer);
    if (abandoned)
        return;
    TSpoolerJob spooler(printer, job.handOver);
    QPainter painter;
    if (!painter.begin(&printer))
        Fail("The printer could not start the job");
    DrawPages(*copy, printer, painter);
    if (!painter.end())
        Fail("The printer could not finish the job");
    spooler.HandOver();
}

enum TWaitOutcome { woPrinted, woSilent, woCancelled };

// Keeps the program answering while the print thread works: a modal «Печать…» window with
// «Отмена», and the bound on the wait.
TWaitOutcome WaitForPrintThread(QWidget* parent, QThread& thread, const TPrintJob& job) {
    QProgressDialog progress(QStringLiteral("Отчёт передаётся на принтер…"),
                             QStringLiteral("Отмена"), 0, 0, parent);
    progress.setObjectName(QStringLiteral("PrintProgress"));
    progress.setWindowTitle(QStringLiteral("Печать…"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    progress.setAutoClose(false);

    QEventLoop loop;
    TWaitOutcome outcome = woPrinted;
    auto end = [&](TWaitOutcome how) {
        outcome = how;
        loop.quit();
    };
    QObject::connect(&thread, &QThread::finished, &loop, [&] { end(woPrinted); });
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] { end(woCancelled); });
    // Esc is «Отмена»'s shortcut while the window is active; where the window system left
    // another window active, Esc reaches the window as a key and rejects it: a cancel too.
    QObject::connect(&progress, &QDialog::rejected, &loop, [&] { end(woCancelled); });
    QTimer::singleShot(gSpoolerAnswerBound, &loop, [&] { end(woSilent); });
    progress.show();
    if (!job.done)
        loop.exec();
    return job.done ? woPrinted : outcome;
}

} // namespace

std::chrono::milliseconds SetSpoolerAnswerBound(std::chrono::milliseconds bound) {
    return std::exchange(gSpoolerAnswerBound, bound);
}

bool PrintThreadsRunning() {
    return gPrintThreads > 0;
}

void PrintDocument(QWidget* parent, const QTextDocument& document, const QString& jobTitle) {
    auto job = std::make_shared<TPrintJob>();
    // A copy of the report as it stands: the user may edit the view while the job waits.
    job->document.reset(document.clone());
    job->title = jobTitle;
    QThread* thread = QThread::create([job] {
        try {
            PrintInThisThread(*job);
        } catch (...) {
            job->error = std::current_exception();
        }
        job->document.reset(); // deleted in the thread that owns it
        job->done = true;
        --gPrintThreads;
    });
    job->document->moveToThread(thread);
    // A thread the window stopped waiting for ends on its own and is deleted then.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    ++gPrintThreads;
    thread->start();

    switch (WaitForPrintThread(parent, *thread, *job)) {
    case woPrinted:
        if (job->error)
            std::rethrow_exception(job->error);
        return;
    case woCancelled:
        job->handOver.abandoned = true;
        return;
    case woSilent:
        // Given up first, then asked whether the document went out: a thread that sends it
        // after this answer has seen the job given up and withdraws it.
        job->handOver.abandoned = true;
        if (job->handOver.documentSent)
            Fail(std::string(kSpoolerSilentMessage) + kMayStillPrintNote);
        Fail(kSpoolerSilentMessage);
    }
}

} // namespace linotron
