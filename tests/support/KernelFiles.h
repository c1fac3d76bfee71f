#pragma once

// Files of the kernel's for the tests of what the program refuses to read: regular files by
// their type, whose content the kernel makes as they are read, stating a size of 0 or 4096
// whatever they hold. /proc/kmsg waits on a read for ever once the kernel's log has been read
// (root only); should the code under test wait on it for 20 s, the test program ends with a
// failure instead of hanging for ever. Linux only.
#include <QFile>
#include <QString>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace linotron::testing {

// What a reader says of a file of the kernel's own file systems, and of one that holds more
// than the size it states (as those of the control groups do).
inline constexpr const char* kKernelFileReason =
    "это не обычный файл (файл ядра системы, как в /proc и /sys)";
inline constexpr const char* kLongerThanStatedReason =
    "в файле больше, чем его размер (файл ядра системы или файл, который сейчас пишется)";

struct TKernelFile {
    const char* name; // for the test's rows
    const char* path;
    const char* reason;
};

// The kinds met in /proc, /sys and the control groups (one of two places, by the machine's
// cgroup layout). Those that are missing or unreadable here are left out by the tests.
inline constexpr TKernelFile kKernelFiles[] = {
    {"the kernel's log", "/proc/kmsg", kKernelFileReason},
    {"a process's status", "/proc/self/status", kKernelFileReason},
    {"a /sys attribute", "/sys/devices/system/cpu/online", kKernelFileReason},
    {"a control group's processes", "/sys/fs/cgroup/cgroup.procs", kLongerThanStatedReason},
    {"a control group's processes (v1 layout)", "/sys/fs/cgroup/unified/cgroup.procs",
     kLongerThanStatedReason},
};

// Whether this process may open the file for reading.
inline bool Readable(const char* path) {
    return ::access(path, R_OK) == 0;
}

// Ends the test program, failing, when it still lives 20 s after it was made.
class TKernelFileWatchdog {
public:
    TKernelFileWatchdog() : watch_([this] { Watch(); }) {}
    ~TKernelFileWatchdog() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        woken_.notify_all();
        watch_.join();
    }
    TKernelFileWatchdog(const TKernelFileWatchdog&) = delete;
    TKernelFileWatchdog& operator=(const TKernelFileWatchdog&) = delete;

private:
    // Nothing given to the kernel's log lets a reader that reads on until it has all its
    // bytes go for good: the test program ends instead.
    void Watch() {
        std::unique_lock lock(mutex_);
        if (woken_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; }))
            return;
        std::fputs("FAIL: a reader has waited 20 s on a file of the kernel's\n", stderr);
        std::_Exit(1);
    }

    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    std::thread watch_;
};

} // namespace linotron::testing
