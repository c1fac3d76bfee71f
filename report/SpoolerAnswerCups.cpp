#include "report/SpoolerAnswer.h"

#include "calc/PlatformError.h"
#include "report/ReportPrinter.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

#include <cups/cups.h>
#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace linotron {

namespace {

// The libcups calls of a hand-over. libcups is asked where Qt's CUPS plug-in, loaded for
// printing, has loaded it: linked into the program it would be loaded, with some twenty
// libraries of its own, at every start.
struct TCups {
    decltype(&cupsCreateJob) createJob = nullptr;
    decltype(&cupsStartDocument) startDocument = nullptr;
    decltype(&cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&cupsGetResponse) getResponse = nullptr;
    decltype(&ippGetStatusCode) statusCode = nullptr;
    decltype(&ippDelete) deleteAnswer = nullptr;
    decltype(&cupsCancelJob2) cancelJob = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
};

template <typename F> void Find(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    if (!function)
        throw EPlatformError("The printer could not start the job");
}

// The library stays loaded with the plug-in; this handle to it is never closed.
TCups LoadCups() {
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        throw EPlatformError("The printer could not start the job");
    TCups cups;
    Find(library, "cupsCreateJob", cups.createJob);
    Find(library, "cupsStartDocument", cups.startDocument);
    Find(library, "cupsWriteRequestData", cups.writeRequestData);
    Find(library, "cupsGetResponse", cups.getResponse);
    Find(library, "ippGetStatusCode", cups.statusCode);
    Find(library, "ippDelete", cups.deleteAnswer);
    Find(library, "cupsCancelJob2", cups.cancelJob);
    Find(library, "cupsLastError", cups.lastError);
    Find(library, "cupsLastErrorString", cups.lastErrorString);
    Find(library, "cupsGetNamedDest", cups.getNamedDest);
    Find(library, "cupsGetOption", cups.getOption);
    Find(library, "cupsFreeDests", cups.freeDests);
    return cups;
}

// The job options that Qt's CUPS engine sends when it hands a job over itself.
class TJobOptions {
public:
    explicit TJobOptions(const QPrinter& printer) {
        const QPageLayout layout = printer.pageLayout();
        Add("media", layout.pageSize().key().toLocal8Bit());
        Add("sides", Sides(printer.duplex(), layout.orientation()));
        if (layout.orientation() == QPageLayout::Landscape)
            Add("landscape", "true");
        for (int i = 0; i < values_.size(); ++i)
            options_.push_back({names_[i].data(), values_[i].data()});
    }
    int Count() const { return static_cast<int>(options_.size()); }
    cups_option_t* Options() { return options_.data(); }

private:
    static QByteArray Sides(QPrinter::DuplexMode duplex, QPageLayout::Orientation orientation) {
        switch (duplex) {
        case QPrinter::DuplexNone:
            return "one-sided";
        case QPrinter::DuplexAuto:
            return orientation == QPageLayout::Portrait ? "two-sided-long-edge"
                                                        : "two-sided-short-edge";
        case QPrinter::DuplexLongSide:
            return "two-sided-long-edge";
        case QPrinter::DuplexShortSide:
            return "two-sided-short-edge";
        }
        return "one-sided";
    }
    void Add(const QByteArray& name, const QByteArray& value) {
        names_.append(name);
        values_.append(value);
    }

    QList<QByteArray> names_, values_;
    std::vector<cups_option_t> options_;
};

// The reason that the spooler gave with its refusal of the last request.
std::string AnswerReason(const TCups& cups) {
    const char* reason = cups.lastErrorString();
    return reason && *reason ? reason : "The print spooler refused the job";
}

// Whether a failed request's status is the spooler's answer: libcups gives the other two when
// it got none (the connection could not be made or broke off, the spooler is gone).
bool Answered(ipp_status_t status) {
    return status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_INTERNAL &&
           status != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

// Why the spooler's last request failed. A spooler that answered gives its own reason; when
// libcups got no answer its text is whatever the system last reported, often unrelated, and
// the program says what happened instead.
std::string SpoolerReason(const TCups& cups) {
    return Answered(cups.lastError()) ? AnswerReason(cups) : kSpoolerLostMessage;
}

// One job the spooler has created, sent document and all, or withdrawn.
class TCreatedJob {
public:
    TCreatedJob(const TCups& cups, QByteArray printer, int id, TSpoolerHandOver& state)
        : cups_(cups), printer_(std::move(printer)), id_(id), state_(state) {}

    // Sends the document; on the way, a job given up is withdrawn and a failure throws, the
    // job withdrawn as far as the spooler can still be reached.
    void Send(QFile& document, const QByteArray& title) {
        state_.documentSent = true;
        if (Withdrawn())
            return;
        if (cups_.startDocument(CUPS_HTTP_DEFAULT, printer_.constData(), id_, title.constData(),
                                CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE)
            Fail(SpoolerReason(cups_));
        char buffer[8192];
        qint64 size = 0;
        while ((size = document.read(buffer, sizeof buffer)) > 0) {
            if (Withdrawn())
                return;
            if (cups_.writeRequestData(CUPS_HTTP_DEFAULT, buffer, static_cast<size_t>(size)) !=
                HTTP_STATUS_CONTINUE)
                Fail(SpoolerReason(cups_));
        }
        if (size < 0)
            Fail("The printer could not finish the job");
        Finish();
        // The spooler took the job only after the window stopped waiting: the user was told it
        // was given up, so it is withdrawn while the spooler still can.
        if (Withdrawn())
            return;
        // A stopped queue takes the job and keeps it without a word: the user is told.
        if (QueueStopped())
            throw EPlatformError(kPrinterStoppedMessage);
    }

private:
    // Ends the document and reads the spooler's answer to it. This is what cupsFinishDocument
    // does, but that reports the last error, which a connection that broke before the answer
    // leaves as the previous request's success: no answer at all is a failure here.
    void Finish() {
        const QByteArray resource = "/printers/" + printer_;
        ipp_t* answer = cups_.getResponse(CUPS_HTTP_DEFAULT, resource.constData());
        const ipp_status_t status = answer ? cups_.statusCode(answer) : IPP_STATUS_ERROR_INTERNAL;
        cups_.deleteAnswer(answer);
        if (!answer)
            Fail(kSpoolerLostMessage);
        if (status > IPP_STATUS_OK_EVENTS_COMPLETE)
            Fail(AnswerReason(cups_));
    }

    // Whether the printer is stopped, as its queue holds the jobs it takes until it is resumed.
    // A spooler that cannot be asked any more has the job all the same: nothing to say then.
    bool QueueStopped() const {
        cups_dest_t* printer = cups_.getNamedDest(CUPS_HTTP_DEFAULT, printer_.constData(), nullptr);
        const char* state =
            printer ? cups_.getOption("printer-state", printer->num_options, printer->options)
                    : nullptr;
        const bool stopped = state && std::atoi(state) == IPP_PSTATE_STOPPED;
        cups_.freeDests(printer ? 1 : 0, printer);
        return stopped;
    }

    bool Withdrawn() {
        if (state_.abandoned)
            Cancel();
        return state_.abandoned;
    }
    bool Cancel() {
        return cups_.cancelJob(CUPS_HTTP_DEFAULT, printer_.constData(), id_, 0) == IPP_STATUS_OK;
    }
    // A document on its way that could not be withdrawn may still print.
    [[noreturn]] void Fail(std::string reason) {
        if (!Cancel())
            reason += kMayStillPrintNote;
        throw EPlatformError(reason);
    }

    const TCups& cups_;
    const QByteArray printer_;
    const int id_;
    TSpoolerHandOver& state_;
};

} // namespace

// Qt's CUPS plug-in asks libcups in the thread that looks the printer up, and libcups keeps
// the last request's status for each thread.
bool SpoolerUnreachable() {
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return false; // never loaded: no spooler was asked
    const auto lastError =
        reinterpret_cast<decltype(&cupsLastError)>(dlsym(library, "cupsLastError"));
    return lastError && lastError() != IPP_STATUS_OK && !Answered(lastError());
}

// Qt's CUPS engine would hand the job over itself when the painter ends, keeping the
// spooler's answers and the job's number to itself: a job it could not hand over would pass
// for printed, and one that the spooler took late could not be withdrawn. Writing to a file,
// it leaves the hand-over to the program.
TSpoolerJob::TSpoolerJob(QPrinter& printer, TSpoolerHandOver& state)
    : printer_(printer), state_(state),
      document_(QDir::tempPath() + QStringLiteral("/linotron-print-XXXXXX")) {
    // A name without the ".pdf" suffix keeps the printer's own engine and page layout.
    if (!document_.open())
        throw EPlatformError("The printer could not start the job");
    document_.close();
    printer.setOutputFileName(document_.fileName());
}

void TSpoolerJob::HandOver() {
    if (state_.abandoned)
        return;
    const TCups cups = LoadCups();
    QFile document(document_.fileName());
    if (!document.open(QIODevice::ReadOnly))
        throw EPlatformError("The printer could not finish the job");
    // The queue's name without the instance that the full name may add after a slash.
    const QByteArray printer = printer_.printerName().section(u'/', 0, 0).toLocal8Bit();
    const QByteArray title = printer_.docName().toLocal8Bit();
    TJobOptions options(printer_);
    const int id = cups.createJob(CUPS_HTTP_DEFAULT, printer.constData(), title.constData(),
                                  options.Count(), options.Options());
    if (id == 0)
        throw EPlatformError(SpoolerReason(cups));
    TCreatedJob(cups, printer, id, state_).Send(document, title);
}

} // namespace linotron
