/*
 * Replaces httplib's per-connection loop with one that puts a single deadline on each whole
 * request. DeadlineStream wraps the socket. Its reads fill a 4096-octet buffer and poll only until
 * the deadline set by StartRequest, while each write gets a fresh five-second window.
 * process_and_close_socket serves up to keep_alive_max_count_ requests on one connection. Between
 * requests it waits through AwaitNextRequest in 50 ms slices, so a stop (svr_sock_ becoming
 * INVALID_SOCKET) is noticed, and it shuts down and closes the socket itself.
 */
#include "gateway-sim/web/bounded_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace gateway_sim {
namespace {

using Clock = std::chrono::steady_clock;

// A wait slice: how soon a waiting worker notices that the server stops.
constexpr std::chrono::milliseconds kSlice{50};
// A response must leave within this, or the client is not reading it.
constexpr std::chrono::seconds kWriteTime{5};

// Waits for `events` on `fd` until `deadline`.
bool WaitUntil(int fd, short events, Clock::time_point deadline) {
    // The time left is recomputed on each pass, so a poll interrupted by EINTR resumes with what
    // remains rather than the full span. Rounding up keeps a deadline 0.4 ms away from turning
    // into a zero-timeout poll.
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{fd, events, 0};
        const int ready = poll(&entry, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        // A poll timeout, or any error other than EINTR, counts as not ready.
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// For a family other than IPv4 or IPv6, `ip` becomes empty and `port` is left untouched.
void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    }
    ip = text;
}

// The connection as the library reads and writes it: reads are buffered (the library reads
// request lines octet by octet) and end at the request's deadline.
class DeadlineStream : public httplib::Stream {
  public:
    explicit DeadlineStream(int fd) : fd_(fd) {}

    void StartRequest(Clock::time_point deadline) { deadline_ = deadline; }
    bool HasBuffered() const { return start_ < end_; }

    // Buffered octets count as readable without polling, because they were already taken off the
    // socket and poll cannot see them.
    bool is_readable() const override { return HasBuffered() || WaitUntil(fd_, POLLIN, deadline_); }
    bool is_writable() const override { return WaitUntil(fd_, POLLOUT, Clock::now() + kWriteTime); }

    // Refills the buffer only when it is empty, then hands out at most `size` octets from it. A
    // 10-octet read after a 300-octet recv returns 10 and leaves 290 for later calls. A missed
    // deadline returns -1, and recv's 0 (peer closed) or its error passes through.
    ssize_t read(char* ptr, size_t size) override {
        if (!HasBuffered()) {
            if (!WaitUntil(fd_, POLLIN, deadline_))
                return -1;
            ssize_t got;
            do {
                got = recv(fd_, buffer_, sizeof buffer_, 0);
            } while (got < 0 && errno == EINTR);
            if (got <= 0)
                return got;
            start_ = 0;
            end_ = static_cast<size_t>(got);
        }
        const size_t taken = std::min(size, end_ - start_);
        std::memcpy(ptr, buffer_ + start_, taken);
        start_ += taken;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable())
            return -1;
        ssize_t put;
        do {
            // MSG_NOSIGNAL keeps a vanished peer from raising SIGPIPE; send then fails with an
            // error that is returned instead.
            put = send(fd_, ptr, size, MSG_NOSIGNAL);
        } while (put < 0 && errno == EINTR);
        return put;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            AddressOf(address, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            AddressOf(address, ip, port);
    }
    socket_t socket() const override { return fd_; }

  private:
    int fd_;
    Clock::time_point deadline_{};
    char buffer_[4096];
    size_t start_ = 0;
    size_t end_ = 0;
};

}  // namespace

BoundedServer::BoundedServer(std::chrono::milliseconds request_time, std::size_t workers)
    : request_time_(request_time) {
    // httplib calls new_task_queue to build its pool, so every pool it builds gets `workers`
    // threads.
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
}

bool BoundedServer::AwaitNextRequest(socket_t sock) const {
    // keep_alive_timeout_sec_ bounds the whole wait across all slices; each slice is at most 50 ms
    // and never passes that deadline.
    const auto deadline = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
    while (svr_sock_ != INVALID_SOCKET) {  // the listener is gone once the server stops
        const auto slice = std::min(deadline, Clock::now() + kSlice);
        if (WaitUntil(sock, POLLIN, slice))
            return true;
        if (Clock::now() >= deadline)
            return false;
    }
    return false;
}

bool BoundedServer::process_and_close_socket(socket_t sock) {
    DeadlineStream stream(sock);
    bool served = true;
    // Each pass serves one request, and left == 1 tells process_request it is the last one allowed
    // on this connection. A stop ends the loop before the next request.
    for (size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
        // Buffered octets mean the client has already sent part of its next request, so there is
        // nothing to wait for.
        if (!stream.HasBuffered() && !AwaitNextRequest(sock))
            break;
        // The deadline starts once the request's first octet is available and covers its headers
        // and body alike.
        stream.StartRequest(Clock::now() + request_time_);
        bool closed = false;
        // An empty callback: no per-request setup is needed.
        served = process_request(stream, left == 1, closed, [](httplib::Request&) {});
        if (!served || closed)
            break;
    }
    // The socket is shut down and closed here on every way out of the loop, including a refused or
    // failed request.
    shutdown(sock, SHUT_RDWR);
    close(sock);
    return served;
}

}  // namespace gateway_sim
