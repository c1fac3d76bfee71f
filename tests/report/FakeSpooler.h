#pragma once

// A spooler that is slow or silent, for the printing tests: a local socket that accepts
// connections and then either never answers, or after a delay passes everything through to a
// real scheduler. It runs in a thread of its own, so that what it does never depends on the
// program's event loop.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace linotron::testing {

class TFakeSpooler {
public:
    // Listens at `path`; with an empty `upstream` it never answers, else each connection is
    // passed through to the scheduler listening at `upstream` once `delay` has passed.
    TFakeSpooler(std::string path, std::chrono::milliseconds delay, std::string upstream = {})
        : path_(std::move(path)), delay_(delay), upstream_(std::move(upstream)) {
        unlink(path_.c_str());
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = Address(path_);
        if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 16) != 0) {
            close(listener_);
            listener_ = -1;
            return;
        }
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~TFakeSpooler() {
        stop_ = true;
        if (acceptor_.joinable())
            acceptor_.join();
        for (std::thread& t : relays_)
            t.join();
        if (listener_ >= 0)
            close(listener_);
        unlink(path_.c_str());
    }

    TFakeSpooler(const TFakeSpooler&) = delete;
    TFakeSpooler& operator=(const TFakeSpooler&) = delete;

    bool Listening() const { return listener_ >= 0; }
    const std::string& Path() const { return path_; }
    // Connections accepted so far, and those the client has not closed yet.
    int Connections() const { return connections_; }
    int Open() const { return open_; }

private:
    static sockaddr_un Address(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        return address;
    }

    void AcceptLoop() {
        while (!stop_) {
            pollfd ready{listener_, POLLIN, 0};
            if (poll(&ready, 1, 20) <= 0)
                continue;
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            ++connections_;
            ++open_;
            relays_.emplace_back([this, client] {
                Serve(client);
                close(client);
                --open_;
            });
        }
    }

    // Waits out the delay (holding the connection silent), then relays until either side
    // closes; without an upstream it stays silent until the client closes or the test ends.
    void Serve(int client) {
        const auto answerAt = std::chrono::steady_clock::now() + delay_;
        while (!stop_ && (upstream_.empty() || std::chrono::steady_clock::now() < answerAt))
            if (ClientClosed(client))
                return;
        if (stop_)
            return;
        const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = Address(upstream_);
        if (connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            Relay(client, server);
        close(server);
    }

    // Polls the client for 20 ms; true once it has closed its end. What it sends meanwhile
    // waits in the socket, unread, for the relay.
    static bool ClientClosed(int client) {
        pollfd ready{client, POLLRDHUP, 0};
        return poll(&ready, 1, 20) > 0 && (ready.revents & (POLLRDHUP | POLLHUP | POLLERR));
    }

    void Relay(int client, int server) {
        char buffer[4096];
        while (!stop_) {
            pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (poll(ends, 2, 20) <= 0)
                continue;
            for (int i = 0; i < 2; ++i) {
                if (!(ends[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = read(ends[i].fd, buffer, sizeof buffer);
                if (n <= 0 || write(ends[1 - i].fd, buffer, static_cast<size_t>(n)) != n)
                    return;
            }
        }
    }

    const std::string path_;
    const std::chrono::milliseconds delay_;
    const std::string upstream_;
    int listener_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> open_{0};
    std::thread acceptor_;
    std::vector<std::thread> relays_; // touched by the acceptor thread only, then joined
};

} // namespace linotron::testing
