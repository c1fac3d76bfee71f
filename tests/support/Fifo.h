#pragma once

// A named pipe for the tests of what the program refuses to open or to save over. Should the
// code under test wait on it (a reader opening a pipe waits for a writer), a writer comes
// after 20 s and lets it go, so that the test fails instead of hanging for ever. Beside it,
// TNode: a named pipe or, for root, a device node of the test's own.
#include <QFile>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace linotron::testing {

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

// What the program says of a path that is no regular file.
inline const char* const kNotARegularFileReason =
    "это не обычный файл (именованный канал, устройство или сокет)";

// What is no regular file, for the tests of saves over it: "named pipe", and "device" (a node
// of the null device, /dev/null's numbers) where the test runs as root, which alone may make
// one. The kinds a test may make here come from NodeKinds().
class TNode {
public:
    static QStringList NodeKinds() {
        return ::geteuid() == 0 ? QStringList{"named pipe", "device"} : QStringList{"named pipe"};
    }
    TNode(const QString& path, const QString& kind) : path_(QFile::encodeName(path)) {
        if (kind == "device")
            made_ = ::mknod(path_.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        else
            made_ = fifo_.emplace(path).Made();
    }
    ~TNode() {
        if (!fifo_)
            ::unlink(path_.constData());
    }
    TNode(const TNode&) = delete;
    TNode& operator=(const TNode&) = delete;

    bool Made() const { return made_; }

private:
    const QByteArray path_;
    std::optional<TFifo> fifo_;
    bool made_ = false;
};

} // namespace linotron::testing
