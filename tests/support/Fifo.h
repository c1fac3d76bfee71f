#pragma once

// A named pipe for the tests of what the program refuses to open or to save over. Should the
// code under test wait on it (a reader opening a pipe waits for a writer), a writer comes
// after 20 s and lets it go, so that the test fails instead of hanging for ever. Beside it, a
// device node of the test's own, for root.
#include <QFile>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace linotron::testing {

// A node of the null device (/dev/null's numbers) at path, made as root: a save over it must
// leave it a device. False where it cannot be made.
inline bool MakeNullDevice(const QString& path) {
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

class TFifo {
public:
    explicit TFifo(const QString& path)
        : path_(QFile::encodeName(path)), made_(::mkfifo(path_.constData(), 0600) == 0),
          rescuer_([this] { Rescue(); }) {}
    ~TFifo() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        woken_.notify_all();
        rescuer_.join();
        ::unlink(path_.constData());
    }
    TFifo(const TFifo&) = delete;
    TFifo& operator=(const TFifo&) = delete;

    bool Made() const { return made_; }

private:
    void Rescue() {
        std::unique_lock lock(mutex_);
        if (woken_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; }))
            return;
        // Fails at once unless a reader waits; when one does, it goes on and reads nothing.
        const int writer = ::open(path_.constData(), O_WRONLY | O_NONBLOCK); // NOLINT
        if (writer >= 0)
            ::close(writer);
    }

    const QByteArray path_;
    const bool made_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    std::thread rescuer_;
};

} // namespace linotron::testing
