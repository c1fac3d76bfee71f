#pragma once

// A save that fails part-way as a full disk does, on any machine and under Wine: while a
// TFailingSaves lives, every save's bytes pass through a TFailingDevice, which hands the first
// `room` of them on to the new file and then refuses the rest with the system's own words for
// a full disk. And a save that stops half-way while something else happens (another save of
// the same file), then goes on: TInterruptedSave.
#include "files/AtomicSave.h"

#include <QIODevice>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <utility>

namespace linotron::testing {

// What a full disk gives as its reason.
inline QString FullDiskReason() {
    return qt_error_string(ENOSPC);
}

class TFailingDevice : public QIODevice {
public:
    TFailingDevice(QIODevice& file, qint64 room) : file_(file), room_(room) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char* /*data*/, qint64 /*size*/) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 passed = std::min(size, room_);
        if (passed > 0 && file_.write(data, passed) != passed) {
            setErrorString(file_.errorString());
            return -1;
        }
        room_ -= passed;
        if (passed == size)
            return size;
        setErrorString(FullDiskReason());
        return -1;
    }

private:
    QIODevice& file_;
    qint64 room_;
};

class TFailingSaves {
public:
    explicit TFailingSaves(qint64 room)
        : previous_(SetSaveDevice([room](QIODevice& file) -> std::unique_ptr<QIODevice> {
              return std::make_unique<TFailingDevice>(file, room);
          })) {}
    TFailingSaves(const TFailingSaves&) = delete;
    TFailingSaves& operator=(const TFailingSaves&) = delete;
    ~TFailingSaves() { SetSaveDevice(previous_); }

private:
    TSaveDevice previous_;
};

// Hands the bytes on to the new file: the first `before` of them, then runs `meanwhile`, then
// the rest.
class TPausingDevice : public QIODevice {
public:
    TPausingDevice(QIODevice& file, qint64 before, std::function<void()> meanwhile)
        : file_(file), before_(before), meanwhile_(std::move(meanwhile)) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char* /*data*/, qint64 /*size*/) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 first = std::clamp<qint64>(before_, 0, size);
        if (file_.write(data, first) != first)
            return Failed();
        if (meanwhile_)
            std::exchange(meanwhile_, nullptr)();
        if (file_.write(data + first, size - first) != size - first)
            return Failed();
        before_ -= size;
        return size;
    }

private:
    qint64 Failed() {
        setErrorString(file_.errorString());
        return -1;
    }

    QIODevice& file_;
    qint64 before_;
    std::function<void()> meanwhile_;
};

// While it lives, the next save stops after `before` bytes of its new file and runs
// `meanwhile` (which may save too: those saves, and the ones after, write straight through).
class TInterruptedSave {
public:
    TInterruptedSave(qint64 before, std::function<void()> meanwhile)
        : previous_(SetSaveDevice([before, meanwhile = std::move(meanwhile), first = true](
                                      QIODevice& file) mutable -> std::unique_ptr<QIODevice> {
              if (!std::exchange(first, false))
                  return nullptr;
              return std::make_unique<TPausingDevice>(file, before, meanwhile);
          })) {}
    TInterruptedSave(const TInterruptedSave&) = delete;
    TInterruptedSave& operator=(const TInterruptedSave&) = delete;
    ~TInterruptedSave() { SetSaveDevice(previous_); }

private:
    TSaveDevice previous_;
};

} // namespace linotron::testing
