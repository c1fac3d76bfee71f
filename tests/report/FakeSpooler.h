#pragma once

// A spooler that is slow, silent or unreliable, for the printing tests: a local socket that
// accepts connections and then either never answers, or after a delay passes everything through
// to a real scheduler, on the way holding back one kind of request, cutting the connection or
// going away. It runs in threads of its own, so that what it does never depends on the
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

// The IPP operations that a relay can pick out of what the client sends.
inline constexpr int kCreateJob = 0x0005;
inline constexpr int kSendDocument = 0x0006;

// What a relay does besides passing everything through.
struct TRelayFault {
    enum TKind {
        fkNone,
        fkHold,   // holds the request of `operation` back for `hold`, then passes it on
        fkCut,    // closes both ends once `bytes` more have come from the client
        fkVanish, // at the request of `operation`, closes both ends and takes its socket away
    } kind = fkNone;
    int operation = 0; // for fkCut, bytes are counted from this request on; 0: from the start
    std::chrono::milliseconds hold{0};
    size_t bytes = 0;
};

class TFakeSpooler {
public:
    // Listens at `path`; with an empty `upstream` it never answers, else each connection is
    // passed through to the scheduler listening at `upstream` once `delay` has passed.
    TFakeSpooler(std::string path, std::chrono::milliseconds delay, std::string upstream = {},
                 TRelayFault fault = {})
        : path_(std::move(path)), delay_(delay), upstream_(std::move(upstream)), fault_(fault) {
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
    // Whether the fault has struck: a request held or matched, a connection cut.
    bool Struck() const { return struck_; }

private:
    static sockaddr_un Address(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        return address;
    }

    void AcceptLoop() {
        while (!stop_ && !vanished_) {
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
        TClientStream stream;
        while (!stop_) {
            pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (poll(ends, 2, 20) <= 0)
                continue;
            for (int i = 0; i < 2; ++i) {
                if (!(ends[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                ssize_t n = read(ends[i].fd, buffer, sizeof buffer);
                if (n <= 0)
                    return;
                const bool go = i == 1 || Pass(stream, buffer, n);
                if (write(ends[1 - i].fd, buffer, static_cast<size_t>(n)) != n || !go)
                    return;
            }
        }
    }

    // What a relay has seen of its client's bytes.
    struct TClientStream {
        std::string tail; // the last bytes, for a request header split between two reads
        bool counting = false;
        size_t counted = 0;
    };

    // Applies the fault to `n` bytes from the client before they are passed on: may hold
    // them, or shorten them to what passes before the cut. False: close both ends after.
    bool Pass(TClientStream& stream, const char* data, ssize_t& n) {
        const bool request = fault_.operation != 0 && HasRequest(stream, data, n);
        switch (fault_.kind) {
        case TRelayFault::fkNone:
            return true;
        case TRelayFault::fkHold:
            if (request) {
                struck_ = true;
                const auto until = std::chrono::steady_clock::now() + fault_.hold;
                while (!stop_ && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return true;
        case TRelayFault::fkCut:
            stream.counting = stream.counting || fault_.operation == 0 || request;
            if (!stream.counting || stream.counted + static_cast<size_t>(n) < fault_.bytes) {
                stream.counted += stream.counting ? static_cast<size_t>(n) : 0;
                return true;
            }
            n = static_cast<ssize_t>(fault_.bytes - stream.counted);
            struck_ = true;
            return false;
        case TRelayFault::fkVanish:
            if (!request)
                return true;
            struck_ = true;
            vanished_ = true;
            unlink(path_.c_str()); // from now on the spooler's address leads nowhere
            n = 0;
            return false;
        }
        return true;
    }

    // Whether these bytes start a request of the fault's operation: an IPP header (version,
    // operation, request id) followed by the charset that every request names first.
    bool HasRequest(TClientStream& stream, const char* data, ssize_t n) const {
        static const std::string charset("\x01\x47\x00\x12"
                                         "attributes-charset",
                                         22);
        const std::string window = stream.tail + std::string(data, static_cast<size_t>(n));
        bool found = false;
        for (size_t at = window.find(charset); at != std::string::npos;
             at = window.find(charset, at + 1))
            found = found || (at >= 8 && at + charset.size() > stream.tail.size() &&
                              (static_cast<unsigned char>(window[at - 6]) << 8 |
                               static_cast<unsigned char>(window[at - 5])) == fault_.operation);
        stream.tail = window.substr(window.size() > 64 ? window.size() - 64 : 0);
        return found;
    }

    const std::string path_;
    const std::chrono::milliseconds delay_;
    const std::string upstream_;
    const TRelayFault fault_;
    int listener_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<bool> struck_{false};
    std::atomic<bool> vanished_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> open_{0};
    std::thread acceptor_;
    std::vector<std::thread> relays_; // touched by the acceptor thread only, then joined
};

} // namespace linotron::testing
