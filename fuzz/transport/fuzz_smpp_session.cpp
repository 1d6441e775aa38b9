// Arbitrary octets from an SMSC through a real provider session: a local server answers the
// bind, then writes the input and ends its side. The session frames the stream, answers what
// it must (deliver_sm_resp, enquire_link_resp, generic_nack), matches responses to its requests
// and hands receipts on; it must end cleanly (a clear error or the link's end) and never hang.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/waits.h"
#include "transport/smpp/provider_session.h"

using namespace ondapost;
using namespace ondapost::transport::smpp;

namespace {

int Listener(std::uint16_t* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        std::abort();
    }
    *port = ntohs(address.sin_port);
    return fd;
}

bool ReadExact(int fd, std::uint8_t* out, std::size_t count) {
    while (count > 0) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 2000) != 1)
            return false;
        const ssize_t got = ::recv(fd, out, count, 0);
        if (got <= 0)
            return false;
        out += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

void Put32(std::vector<std::uint8_t>* out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out->push_back(static_cast<std::uint8_t>(value >> shift));
}

// One connection: the bind answered, the input written, then whatever the client says read
// until it closes.
void Serve(int listener, const std::uint8_t* data, std::size_t size) {
    pollfd waiting{listener, POLLIN, 0};
    if (::poll(&waiting, 1, 10000) != 1)
        return;  // the session gave up before it connected
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    std::uint8_t header[16];
    if (ReadExact(fd, header, sizeof header)) {
        const std::uint32_t length = (std::uint32_t{header[0]} << 24) |
                                     (std::uint32_t{header[1]} << 16) |
                                     (std::uint32_t{header[2]} << 8) | header[3];
        std::vector<std::uint8_t> body(length > 16 && length < 1024 ? length - 16 : 0);
        if (ReadExact(fd, body.data(), body.size())) {
            std::vector<std::uint8_t> answer;
            Put32(&answer, 16 + 4);
            Put32(&answer, 0x80000009);
            Put32(&answer, 0);
            answer.insert(answer.end(), header + 12, header + 16);
            answer.insert(answer.end(), {'s', 'i', 'm', 0});
            answer.insert(answer.end(), data, data + size);
            ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::shutdown(fd, SHUT_WR);
            std::uint8_t drain[4096];
            pollfd entry{fd, POLLIN, 0};
            while (::poll(&entry, 1, 2000) == 1 && ::recv(fd, drain, sizeof drain, 0) > 0) {
            }
        }
    }
    ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::uint16_t port = 0;
    static const int listener = Listener(&port);
    platform::SetTimeScale(0.001);

    std::thread server(Serve, listener, data, size);
    SessionSettings settings;
    settings.runPumpHook = false;
    // The scale keeps the link's own waits short; the connect must not fail on a busy machine.
    settings.connectTimeout = std::chrono::hours(1);
    ProviderSession session(settings);
    session.SetReceiptHandler([](const protocol::smpp::Receipt& receipt) {
        if (receipt.messageId.empty() || receipt.messageId.size() > 64)
            std::abort();
    });
    data::ProviderAccount account;
    account.host = "127.0.0.1";
    account.port = port;
    account.systemId = "fuzz";
    account.password = "pw";
    account.sender = "+33600000001";
    if (session.Open(account).ok()) {
        const auto start = std::chrono::steady_clock::now();
        // The server's side ends at once: the session must see it end well within this.
        while (session.isOpen() && session.Listen(std::chrono::milliseconds(50)).ok()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10))
                std::abort();
        }
        session.Close();
    }
    server.join();
    return 0;
}
