/*
 * Runs a one-connection loopback server on its own thread. The constructor binds to a free port
 * and starts Serve. Serve accepts one client, reads length-prefixed request PDUs and records each
 * under mutex_, so Requests() can copy them from the test thread. It answers request N with script
 * step N. Once the script is used up, Serve keeps reading and recording until the peer closes or
 * the destructor sets stopping_; every wait checks that flag within about 20 ms.
 */
#include "scripted_gateway.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

// Waits for readability, giving up when the gateway is being stopped.
bool WaitReadable(int fd, const std::atomic<bool>& stopping) {
    // Polls in 20 ms slices rather than blocking, so a set stopping_ is seen within one slice; it
    // returns false only when stopping, never on a timeout alone.
    while (!stopping) {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, 20) > 0)
            return true;
    }
    return false;
}

// Gathers exactly count octets over as many recv calls as needed; false on stop, peer close (recv
// returns 0) or error, leaving `into` partly filled.
bool ReadExactly(int fd, unsigned char* into, std::size_t count,
                 const std::atomic<bool>& stopping) {
    std::size_t done = 0;
    while (done < count) {
        if (!WaitReadable(fd, stopping))
            return false;
        const ssize_t got = recv(fd, into + done, count - done, 0);
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// Stops at the first failed send without reporting it; MSG_NOSIGNAL keeps a closed peer from
// raising SIGPIPE.
void WriteAll(int fd, const Bytes& bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = send(fd, bytes.data() + done, count - done, MSG_NOSIGNAL);
        if (put <= 0)
            return;
        done += static_cast<std::size_t>(put);
    }
}

}  // namespace

ScriptedGateway::ScriptedGateway(std::vector<Step> script) : script_(std::move(script)) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port is left at zero so the kernel picks a free one, which getsockname then reads back
    // for port().
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("scripted gateway: cannot listen");
    }
    port_ = ntohs(address.sin_port);
    // The thread starts last, after port_ is set, because Serve uses listener_ at once.
    thread_ = std::thread([this] { Serve(); });
}

ScriptedGateway::~ScriptedGateway() {
    // Setting stopping_ before the join ends every poll and sleep loop in Serve within a few
    // milliseconds, so the join cannot hang on a silent client.
    stopping_ = true;
    thread_.join();
    close(listener_);
}

std::vector<Bytes> ScriptedGateway::Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool ScriptedGateway::ReadRequest(int fd, Bytes& request) {
    // The 16-octet header comes first; its first four octets are a big-endian total length that
    // includes the header, e.g. 00 00 00 1C gives 28, so 12 more octets follow.
    request.assign(16, 0);
    if (!ReadExactly(fd, request.data(), 16, stopping_))
        return false;
    const std::size_t length = (std::size_t{request[0]} << 24) | (std::size_t{request[1]} << 16) |
                               (std::size_t{request[2]} << 8) | request[3];
    // A length shorter than the header or above 65536 is handled like a closed connection.
    if (length < 16 || length > 65536)
        return false;
    request.resize(length);
    return ReadExactly(fd, request.data() + 16, length - 16, stopping_);
}

void ScriptedGateway::Serve() {
    if (!WaitReadable(listener_, stopping_))
        return;
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    // Each step answers one request, and the request is recorded before the answer, so the test
    // sees it even when the step never replies.
    for (const Step& step : script_) {
        Bytes request;
        if (!ReadRequest(fd, request))
            break;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        switch (step.action) {
            case Action::Reply:
                WriteAll(fd, step.reply, step.reply.size());
                break;
            case Action::Silence:
                break;
            case Action::ResetMidReply: {
                // Half the reply goes out, e.g. 7 of 15 octets; then a zero-timeout SO_LINGER
                // makes close send a reset instead of a normal shutdown.
                WriteAll(fd, step.reply, step.reply.size() / 2);
                const linger abort{1, 0};  // close with a reset
                setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
                close(fd);
                // Returning skips the recording loop below, since the connection is gone.
                return;
            }
            case Action::ReplyWhenHooked:
                // Checks released_ every millisecond; stopping_ also ends the wait, so the
                // destructor never hangs here.
                while (!released_ && !stopping_) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                WriteAll(fd, step.reply, step.reply.size());
                break;
            case Action::Drip:
                for (std::size_t at = 0; at < step.reply.size() && !stopping_; ++at) {
                    if (send(fd, step.reply.data() + at, 1, MSG_NOSIGNAL) != 1)
                        break;
                    // Counted only after send accepted the octet, so Dripped() never runs ahead of
                    // what was sent.
                    ++dripped_;
                    std::this_thread::sleep_for(kDripInterval);
                }
                break;
        }
    }
    // Keep the connection until the test ends, recording anything more that arrives.
    Bytes extra;
    while (ReadRequest(fd, extra)) {
        std::lock_guard lock(mutex_);
        requests_.push_back(extra);
    }
    close(fd);
}
