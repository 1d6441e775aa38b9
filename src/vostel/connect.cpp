// Opening and closing the gateway connection, and the blocking hook.
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/pump.h"
#include "platform/waits.h"
#include "protocol/gateway_connection.h"
#include "protocol/result_codes.h"
#include "protocol/socket_wait.h"
#include "vostel.h"

using namespace ondapost::platform;
using namespace ondapost::protocol;

namespace ondapost::vostel {
namespace {

constexpr int kConnectAttempts = 3;
constexpr std::chrono::milliseconds kPauseBetweenAttempts{1000};

struct AddressRelease {
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

// Connects a socket to `address`, bounded by the socket wait; returns the socket or -1.
int ConnectTo(const addrinfo& address) {
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                            address.ai_protocol);
    if (fd < 0)
        return -1;
    bool connected = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0;
    if (!connected && errno == EINPROGRESS && WaitForSocket(fd, POLLOUT, ScaledWait(kSocketWait))) {
        int error = 0;
        socklen_t length = sizeof error;
        connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    if (!connected) {
        ::close(fd);
        return -1;
    }
    // Each request leaves in one write; without this, Nagle holds it for the previous ACK.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

// One attempt: resolve, then connect to the host's addresses in the resolver's order until one
// answers (a name such as "localhost" may give ::1 first while the gateway listens on
// 127.0.0.1 only). Returns the socket or -1.
int TryConnect(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    char service[8];
    std::snprintf(service, sizeof service, "%d", port);
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), service, &hints, &found) != 0 || found == nullptr)
        return -1;
    const std::unique_ptr<addrinfo, AddressRelease> addresses(found);
    for (const addrinfo* address = addresses.get(); address != nullptr;
         address = address->ai_next) {
        if (const int fd = ConnectTo(*address); fd >= 0)
            return fd;
    }
    return -1;
}

}  // namespace
}  // namespace ondapost::vostel

using namespace ondapost::vostel;

extern "C" {

VOSTEL_API int SMS_ConnectGateway(GatewayConnection** connection, const char* hostName,
                                  int hostNameLength, int port) {
    if (connection == nullptr)
        return kResultBadArgument;
    if (hostName == nullptr)
        return kResultNoHost;
    if (port < 1 || port > 65535)
        return kResultBadArgument;
    std::string host;
    try {
        host =
            hostNameLength > 0
                ? std::string(hostName, strnlen(hostName, static_cast<std::size_t>(hostNameLength)))
                : std::string(hostName);
    } catch (const std::bad_alloc&) {
        return kResultOutOfMemory;
    }
    int fd = -1;
    for (int attempt = 0; attempt < kConnectAttempts && fd < 0; ++attempt) {
        fd = TryConnect(host, port);
        if (fd < 0)
            PumpingSleep(ScaledWait(kPauseBetweenAttempts));
    }
    if (fd < 0)
        return kResultFailed;
    auto* opened = new (std::nothrow) GatewayConnection;
    if (opened == nullptr) {
        ::close(fd);
        return kResultOutOfMemory;
    }
    opened->socket = fd;
    opened->nextSequenceNumber = 1;
    *connection = opened;
    return kResultOk;
}

VOSTEL_API int SMS_DisconnectGateway(GatewayConnection* connection) {
    if (connection == nullptr)
        return kResultBadArgument;
    ::close(connection->socket);
    delete connection;
    return kResultOk;
}

VOSTEL_API VostelBlockingHook vostel_SetBlockingHook(VostelBlockingHook hook) {
    return SetPumpHook(hook);
}

}  // extern "C"
