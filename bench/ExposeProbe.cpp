// Linked into both start-up processes (the program's own entry and the bare window): from the
// moment the application object exists it watches for the first window to be exposed, then
// reports the time since the runner started the process and quits. Everything the process
// does up to that point, and its tear-down, is what the start-up benchmark measures.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

class TExposeProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            seen_ = true;
            // Queued: the exposure is painted first, then the loop ends.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    Report();
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void Report() {
        // The runner passes the CLOCK_MONOTONIC time at which it started this process.
        if (const char* start = std::getenv("LINOTRON_BENCH_T0")) {
            std::printf("exposed_ns=%lld\n", MonotonicNanoseconds() - std::atoll(start));
            std::fflush(stdout);
        }
    }

    bool seen_ = false;
};

void InstallExposeProbe() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new TExposeProbe(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallExposeProbe)
