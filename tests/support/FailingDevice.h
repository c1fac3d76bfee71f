#pragma once

// A save that fails part-way as a full disk does, on any machine and under Wine: while a
// TFailingSaves lives, every save's bytes pass through a TFailingDevice, which hands the first
// `room` of them on to the new file and then refuses the rest with the system's own words for
// a full disk.
#include "AtomicSave.h"

#include <QIODevice>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <memory>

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

} // namespace linotron::testing
