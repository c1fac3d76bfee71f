#pragma once

#include <QTemporaryFile>

#include <atomic>

class QPrinter;

namespace linotron {

// What the print thread and the window waiting for it know of the job's way to the spooler.
struct TSpoolerHandOver {
    // The window stopped waiting (the bound passed, or «Отмена»): the job is to be given up,
    // and withdrawn from the spooler where it has reached it.
    std::atomic<bool> abandoned{false};
    // The spooler may have received the document, so giving up may come too late to stop it.
    std::atomic<bool> documentSent{false};
};

// The hand-over of one printed job to the spooler, in the thread that prints it. Made before
// the painter begins on `printer`, HandOver called once the painter has ended.
class TSpoolerJob {
public:
    TSpoolerJob(QPrinter& printer, TSpoolerHandOver& state);

    // Hands the job over unless it was given up, withdrawing it from the spooler when it is
    // given up on the way. Throws EPlatformError with the spooler's reason when the spooler
    // refused the job, or a reason of the program's own when the hand-over broke off; the job
    // is then withdrawn where the spooler had created it.
    void HandOver();

private:
    QPrinter& printer_;
    TSpoolerHandOver& state_;
    // The document, where the print engine leaves handing it over to the program.
    QTemporaryFile document_;
};

// Whether the spooler's last request from this thread got no answer: the connection could not
// be made or broke off. Asked where the printer lookup found no default printer, for a lookup
// that never reached the spooler finds none either.
bool SpoolerUnreachable();

} // namespace linotron
