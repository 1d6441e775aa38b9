/*
 * Serves each accepted socket on its own thread. Serve reads a header and a body before one idle
 * deadline, takes the faults for that command and runs the request through HandleRequest unless a
 * fault takes its place. It then spoils the body and the encoded PDU as the faults say, and writes
 * the reply. The serving thread, the stop job and EvictIdlest share each Connection through
 * connections_, whose mutex guards the fd. idle_since shows whether a session is waiting and since
 * when, and EvictIdlest uses it to choose whom to drop.
 */
#include "gateway-sim/tcp/tcp_server.h"

#include <netinet/in.h>
#include <poll.h>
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
        // Rounded up, so 0.3 ms left still polls once for 1 ms; the time is worked out again on
        // every round.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
        if (left <= 0)
            return false;
        pollfd entry{fd, POLLIN, 0};
        const int ready = poll(&entry, 1, static_cast<int>(left));
        // A signal stops poll or recv without ending the wait, so the loop tries again with the
        // time that is left.
        if (ready < 0 && errno == EINTR)
            continue;
        // Zero from poll means the time ran out; a negative value is any other error.
        if (ready <= 0)
            return false;
        const ssize_t got = recv(fd, out + done, count - done, 0);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero from recv means the peer ended the stream, which is also what a shutdown from
        // EvictIdlest or the stop job looks like.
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
        // MSG_NOSIGNAL makes a write to a peer that has gone return an error instead of raising
        // SIGPIPE.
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

// Take already gives at most one fault of each kind, so the first match is the only one.
const Fault* Find(const std::vector<Fault>& faults, FaultKind kind) {
    for (const Fault& fault : faults) {
        if (fault.kind == kind)
            return &fault;
    }
    return nullptr;
}

// Writes four octets big-endian in place; here it only ever writes the command_length at offset 0.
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
    ConnectionThreads::Options options;
    options.max_connections = kMaxConnections;
    options.loopback_only = options_.loopback_only;
    options.make_room = [this] { return EvictIdlest(); };
    options.on_refused = [this] { Log("tcp too many busy connections, one refused"); };
    return threads_.Start(
        port, std::move(options),
        [this](int fd, int id) {
            // The connection is listed before its thread runs, so EvictIdlest can reach it at
            // once. The stop job shuts the socket down under the mutex only while fd is still
            // open.
            auto connection = std::make_shared<Connection>();
            connection->fd = fd;
            {
                std::lock_guard lock(connections_mutex_);
                connections_.push_back(connection);
            }
            return ConnectionThreads::Job{[this, connection, id] { Serve(connection, id); },
                                          [this, connection] {
                                              std::lock_guard lock(connections_mutex_);
                                              if (connection->fd >= 0)
                                                  shutdown(connection->fd, SHUT_RDWR);
                                          }};
        },
        error);
}

void TcpServer::Stop() {
    threads_.Stop();
}

bool TcpServer::EvictIdlest() {
    std::lock_guard lock(connections_mutex_);
    Connection* idlest = nullptr;
    for (auto& connection : connections_) {
        // Zero means a request is being served or the session was already evicted; the smallest
        // nonzero stamp has waited longest.
        const std::int64_t since = connection->idle_since;
        if (connection->fd >= 0 && since != 0 &&
            (idlest == nullptr || since < idlest->idle_since)) {
            idlest = connection.get();
        }
    }
    if (idlest == nullptr)
        return false;
    // Its thread sees the end of the stream, closes and is reaped; the count drops then.
    shutdown(idlest->fd, SHUT_RDWR);
    // Zeroing it keeps the same session from being chosen again before its thread has closed it.
    idlest->idle_since = 0;
    Log("tcp at the connection limit, the longest idle session closed");
    return true;
}

void TcpServer::Serve(const std::shared_ptr<Connection>& connection, int id) {
    const int fd = connection->fd;
    Session session;
    bool reset = false;
    char line[160];
    std::snprintf(line, sizeof line, "tcp #%d connected", id);
    Log(line);
    const auto idle_time = ScaledWait(kSessionIdleTime);
    for (;;) {
        // The whole next request must arrive within the idle time, octet by octet or not.
        const auto waiting_since = SteadyClock::now();
        // OR-ing in 1 keeps the stamp nonzero, since zero means busy; the stamp loses at most one
        // clock tick.
        connection->idle_since = waiting_since.time_since_epoch().count() | 1;
        // The header and the body share this one deadline.
        const auto deadline = waiting_since + idle_time;
        uint8_t header_octets[kHeaderSize];
        if (!ReadExact(fd, header_octets, kHeaderSize, deadline))
            break;
        const PduHeader header = DecodeHeader(std::span<const uint8_t, kHeaderSize>(header_octets));
        // With no sane length, the start of the next PDU cannot be known, so nothing is answered.
        // The check also caps the body buffer at 64 KiB less 16.
        if (header.command_length < kHeaderSize || header.command_length > kMaxPduLength) {
            std::snprintf(line, sizeof line, "tcp #%d garbage command_length %u, closing", id,
                          header.command_length);
            Log(line);
            break;
        }
        std::vector<uint8_t> body(header.command_length - kHeaderSize);
        if (!ReadExact(fd, body.data(), body.size(), deadline))
            break;
        // The session is marked busy before its request runs, so EvictIdlest cannot drop it
        // mid-request.
        connection->idle_since = 0;

        // Taking the faults uses up their counts even when the reply is then withheld.
        const std::vector<Fault> faults = faults_.Take(header.command_id);
        const char* name = CommandName(header.command_id);
        // HandleRequest is not called, so the session's state does not change.
        if (Find(faults, FaultKind::kStaySilent) != nullptr) {
            std::snprintf(line, sizeof line, "tcp #%d %s seq=%u: staying silent", id, name,
                          header.sequence_number);
            Log(line);
            continue;
        }
        Reply reply;
        // The gateway is not asked, so the body stays empty and the session does not change; a
        // forced login leaves the session as it was.
        if (const Fault* forced = Find(faults, FaultKind::kForceStatus)) {
            reply.command_id = header.command_id | command::kReplyBit;
            reply.status = forced->value;
            reply.sequence_number = header.sequence_number;
        } else {
            reply = HandleRequest(gateway_, session, header, body, options_.commands);
        }
        if (Find(faults, FaultKind::kUnknownTlvs) != nullptr) {
            // With a 10-octet body and first_tlv_end 6, the 11 octets go in at offset 6 and the
            // body becomes 21 octets. An empty forced reply gets them at offset 0.
            const size_t at = reply.first_tlv_end.value_or(reply.body.size());
            reply.body.insert(reply.body.begin() + static_cast<std::ptrdiff_t>(at),
                              kUnknownTlvBytes.begin(), kUnknownTlvBytes.end());
        }
        // This runs after the insertion, so the octet removed is whatever now ends the body.
        // EncodePdu then takes command_length from the shortened body.
        if (Find(faults, FaultKind::kShortField) != nullptr && !reply.body.empty()) {
            reply.body.pop_back();
        }
        std::vector<uint8_t> pdu =
            EncodePdu(reply.command_id, reply.status, reply.sequence_number, reply.body);
        // This runs after encoding, so only the length field changes and the body is written as
        // built.
        if (const Fault* garbage = Find(faults, FaultKind::kGarbageLength)) {
            PutLong(pdu, 0, garbage->value);
        }
        std::snprintf(line, sizeof line, "tcp #%d %s seq=%u -> status %u%s", id, name,
                      header.sequence_number, reply.status, faults.empty() ? "" : " (spoilt)");
        Log(line);
        if (Find(faults, FaultKind::kResetMidReply) != nullptr) {
            // Half is rounded down, so a 21-octet PDU sends 10 octets. The result is ignored
            // because the connection is reset next anyway.
            WriteAll(fd, pdu.data(), pdu.size() / 2);
            reset = true;
            break;
        }
        if (!WriteAll(fd, pdu.data(), pdu.size()))
            break;
    }
    std::snprintf(line, sizeof line, "tcp #%d closed", id);
    Log(line);
    // Holding the mutex here means no shutdown from EvictIdlest or the stop job can reach this
    // descriptor number after close, when it may already belong to another socket.
    std::lock_guard lock(connections_mutex_);
    if (reset) {
        // A zero linger turns the close into a reset.
        const linger abort_on_close{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort_on_close, sizeof abort_on_close);
    }
    close(fd);
    connection->fd = -1;
    // Once removed, EvictIdlest no longer counts this session.
    connections_.remove(connection);
}

// Each helper below packs its arguments into a Fault; `value` holds the status or the length, and
// kinds that use no value pass 0.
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
    // Any command and kUntilCleared make every reply carry the parameters until they are turned
    // off. Turning on twice still inserts them once per reply, since Take gives one fault per
    // kind. Turning off removes every kUnknownTlvs fault, including those added through Inject.
    if (on) {
        Inject({FaultKind::kUnknownTlvs, kAnyCommand, 0, kUntilCleared});
    } else {
        faults_.Clear(FaultKind::kUnknownTlvs);
    }
}

}  // namespace gateway_sim
