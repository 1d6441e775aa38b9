#include "gateway-sim/tcp/tcp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/waits.h"

using namespace ondapost::platform;

namespace gateway_sim {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Reads exactly `count` octets before `deadline`; false on end of stream, error or time out.
bool ReadExact(int fd, uint8_t* out, size_t count, SteadyClock::time_point deadline) {
    size_t done = 0;
    while (done < count) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
        if (left <= 0)
            return false;
        pollfd entry{fd, POLLIN, 0};
        const int ready = poll(&entry, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t got = recv(fd, out + done, count - done, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

// One send call carries the whole PDU; the loop only finishes a partial write.
bool WriteAll(int fd, const uint8_t* data, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t sent = send(fd, data + done, count - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        done += static_cast<size_t>(sent);
    }
    return true;
}

const char* CommandName(uint32_t command_id) {
    switch (command_id) {
        case command::kLogin:
            return "login";
        case command::kLogout:
            return "logout";
        case command::kSend:
            return "send";
        case command::kReadStatus:
            return "read-status";
        case command::kCreateAccount:
            return "create-account";
        case command::kGetAccountInfo:
            return "get-account-info";
        case command::kModifyAccount:
            return "modify-account";
        case command::kGetProcessedMessage:
            return "get-processed-message";
        default:
            return "unknown";
    }
}

const Fault* Find(const std::vector<Fault>& faults, FaultKind kind) {
    for (const Fault& fault : faults) {
        if (fault.kind == kind)
            return &fault;
    }
    return nullptr;
}

void PutLong(std::vector<uint8_t>& pdu, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i)
        pdu[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

}  // namespace

TcpServer::TcpServer(Gateway& gateway, TcpServerOptions options)
    : gateway_(gateway), options_(std::move(options)) {}

TcpServer::~TcpServer() {
    Stop();
}

void TcpServer::Log(const std::string& line) const {
    if (options_.log)
        options_.log(line);
}

bool TcpServer::Start(uint16_t port, std::string* error) {
    auto fail = [&](const char* what) {
        if (error != nullptr)
            *error = std::string(what) + ": " + std::strerror(errno);
        if (listen_fd_ >= 0)
            close(listen_fd_);
        listen_fd_ = -1;
        return false;
    };
    if (listen_fd_ >= 0)
        return true;
    listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listen_fd_ < 0)
        return fail("socket");
    const int on = 1;
    setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(options_.loopback_only ? INADDR_LOOPBACK : INADDR_ANY);
    if (bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        return fail("bind");
    }
    if (listen(listen_fd_, 16) != 0)
        return fail("listen");
    socklen_t length = sizeof address;
    if (getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return fail("getsockname");
    }
    wake_fd_ = eventfd(0, EFD_CLOEXEC);
    if (wake_fd_ < 0)
        return fail("eventfd");
    port_ = ntohs(address.sin_port);
    accept_thread_ = std::thread([this] { AcceptLoop(); });
    return true;
}

void TcpServer::Stop() {
    if (accept_thread_.joinable()) {
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t written = write(wake_fd_, &one, sizeof one);
        accept_thread_.join();
    }
    if (listen_fd_ >= 0)
        close(listen_fd_);
    if (wake_fd_ >= 0)
        close(wake_fd_);
    listen_fd_ = wake_fd_ = -1;
    std::list<std::unique_ptr<Connection>> connections;
    {
        std::lock_guard lock(connections_mutex_);
        for (auto& connection : connections_) {
            if (connection->fd >= 0)
                shutdown(connection->fd, SHUT_RDWR);
        }
        connections.swap(connections_);
    }
    for (auto& connection : connections)
        connection->thread.join();
}

void TcpServer::ReapFinished() {
    std::list<std::unique_ptr<Connection>> finished;
    {
        std::lock_guard lock(connections_mutex_);
        for (auto it = connections_.begin(); it != connections_.end();) {
            if ((*it)->done) {
                finished.push_back(std::move(*it));
                it = connections_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& connection : finished)
        connection->thread.join();
}

bool TcpServer::EvictIdlest() {
    Connection* idlest = nullptr;
    for (auto& connection : connections_) {
        const std::int64_t since = connection->idle_since;
        if (connection->fd >= 0 && !connection->done && since != 0 &&
            (idlest == nullptr || since < idlest->idle_since)) {
            idlest = connection.get();
        }
    }
    if (idlest == nullptr)
        return false;
    // Its thread sees the end of the stream, closes and is reaped; the count drops then.
    shutdown(idlest->fd, SHUT_RDWR);
    idlest->idle_since = 0;
    Log("tcp at the connection limit, the longest idle session closed");
    return true;
}

void TcpServer::AcceptLoop() {
    int next_id = 1;
    for (;;) {
        pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents != 0)
            return;
        ReapFinished();
        if ((fds[0].revents & POLLIN) == 0)
            continue;
        const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors: the pending connection stays readable, so pause a little
            // instead of spinning.
            if (errno == EMFILE || errno == ENFILE)
                poll(nullptr, 0, 50);
            continue;
        }
        {
            std::lock_guard lock(connections_mutex_);
            if (connections_.size() >= kMaxConnections && !EvictIdlest()) {
                close(fd);
                Log("tcp too many busy connections, one refused");
                continue;
            }
        }
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        Connection& served = *connection;
        const int id = next_id++;
        std::lock_guard lock(connections_mutex_);
        connections_.push_back(std::move(connection));
        served.thread = std::thread([this, &served, id] { Serve(served, id); });
    }
}

void TcpServer::Serve(Connection& connection, int id) {
    const int fd = connection.fd;
    Session session;
    bool reset = false;
    char line[160];
    std::snprintf(line, sizeof line, "tcp #%d connected", id);
    Log(line);
    const auto idle_time = ScaledWait(kSessionIdleTime);
    for (;;) {
        // The whole next request must arrive within the idle time, octet by octet or not.
        const auto waiting_since = SteadyClock::now();
        connection.idle_since = waiting_since.time_since_epoch().count() | 1;
        const auto deadline = waiting_since + idle_time;
        uint8_t header_octets[kHeaderSize];
        if (!ReadExact(fd, header_octets, kHeaderSize, deadline))
            break;
        const PduHeader header = DecodeHeader(std::span<const uint8_t, kHeaderSize>(header_octets));
        if (header.command_length < kHeaderSize || header.command_length > kMaxPduLength) {
            std::snprintf(line, sizeof line, "tcp #%d garbage command_length %u, closing", id,
                          header.command_length);
            Log(line);
            break;
        }
        std::vector<uint8_t> body(header.command_length - kHeaderSize);
        if (!ReadExact(fd, body.data(), body.size(), deadline))
            break;
        connection.idle_since = 0;

        const std::vector<Fault> faults = faults_.Take(header.command_id);
        const char* name = CommandName(header.command_id);
        if (Find(faults, FaultKind::kStaySilent) != nullptr) {
            std::snprintf(line, sizeof line, "tcp #%d %s seq=%u: staying silent", id, name,
                          header.sequence_number);
            Log(line);
            continue;
        }
        Reply reply;
        if (const Fault* forced = Find(faults, FaultKind::kForceStatus)) {
            reply.command_id = header.command_id | command::kReplyBit;
            reply.status = forced->value;
            reply.sequence_number = header.sequence_number;
        } else {
            reply = HandleRequest(gateway_, session, header, body, options_.commands);
        }
        if (Find(faults, FaultKind::kUnknownTlvs) != nullptr) {
            const size_t at = reply.first_tlv_end.value_or(reply.body.size());
            reply.body.insert(reply.body.begin() + static_cast<std::ptrdiff_t>(at),
                              kUnknownTlvBytes.begin(), kUnknownTlvBytes.end());
        }
        if (Find(faults, FaultKind::kShortField) != nullptr && !reply.body.empty()) {
            reply.body.pop_back();
        }
        std::vector<uint8_t> pdu =
            EncodePdu(reply.command_id, reply.status, reply.sequence_number, reply.body);
        if (const Fault* garbage = Find(faults, FaultKind::kGarbageLength)) {
            PutLong(pdu, 0, garbage->value);
        }
        std::snprintf(line, sizeof line, "tcp #%d %s seq=%u -> status %u%s", id, name,
                      header.sequence_number, reply.status, faults.empty() ? "" : " (spoilt)");
        Log(line);
        if (Find(faults, FaultKind::kResetMidReply) != nullptr) {
            WriteAll(fd, pdu.data(), pdu.size() / 2);
            reset = true;
            break;
        }
        if (!WriteAll(fd, pdu.data(), pdu.size()))
            break;
    }
    std::snprintf(line, sizeof line, "tcp #%d closed", id);
    Log(line);
    std::lock_guard lock(connections_mutex_);
    if (reset) {
        // A zero linger turns the close into a reset.
        const linger abort_on_close{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort_on_close, sizeof abort_on_close);
    }
    close(fd);
    connection.fd = -1;
    connection.done = true;
}

void TcpServer::ForceStatus(uint32_t command_id, uint32_t command_status, int times) {
    Inject({FaultKind::kForceStatus, command_id, command_status, times});
}

void TcpServer::StaySilent(uint32_t command_id, int times) {
    Inject({FaultKind::kStaySilent, command_id, 0, times});
}

void TcpServer::ResetMidReply(uint32_t command_id, int times) {
    Inject({FaultKind::kResetMidReply, command_id, 0, times});
}

void TcpServer::GarbageLength(uint32_t command_id, uint32_t command_length, int times) {
    Inject({FaultKind::kGarbageLength, command_id, command_length, times});
}

void TcpServer::ShortField(uint32_t command_id, int times) {
    Inject({FaultKind::kShortField, command_id, 0, times});
}

void TcpServer::AddUnknownTlvs(bool on) {
    if (on) {
        Inject({FaultKind::kUnknownTlvs, kAnyCommand, 0, kUntilCleared});
    } else {
        faults_.Clear(FaultKind::kUnknownTlvs);
    }
}

}  // namespace gateway_sim
