// Writing and reading whole PDUs on the gateway connection.
//
// Every step is bounded by one deadline for the whole PDU, whatever arrives meanwhile: a
// gateway that drips its reply octet by octet gets no longer than a silent one. Replies are
// read ahead into the connection's inbox, so a reply whose header and body came together costs
// one read, and a reply that came with the next one is kept for it.
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/report.h"
#include "platform/waits.h"
#include "protocol/gateway_connection.h"
#include "protocol/message_buffer.h"
#include "protocol/result_codes.h"
#include "protocol/socket_wait.h"

using namespace ondapost::platform;

namespace ondapost::protocol {

namespace {

using Clock = std::chrono::steady_clock;

void PutLong(unsigned char* at, std::uint32_t value) {
    at[0] = static_cast<unsigned char>(value >> 24);
    at[1] = static_cast<unsigned char>(value >> 16);
    at[2] = static_cast<unsigned char>(value >> 8);
    at[3] = static_cast<unsigned char>(value);
}

std::uint32_t TakeLong(const unsigned char* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

void ResetBuffer(smsSMPP* buffer) {
    // A buffer always holds at least its 16 header octets.
    std::memset(buffer->data, 0, kPduHeaderSize);
    buffer->size = kPduHeaderSize;
    buffer->readPosition = 0;
    buffer->commandId = buffer->commandStatus = buffer->sequenceNumber = 0;
}

// Decodes the header held in the buffer's first 16 octets; returns the body length or -1 when
// the announced length is out of bounds.
long DecodeHeader(smsSMPP* buffer) {
    const std::uint32_t length = TakeLong(buffer->data);
    buffer->commandId = TakeLong(buffer->data + 4);
    buffer->commandStatus = TakeLong(buffer->data + 8);
    buffer->sequenceNumber = TakeLong(buffer->data + 12);
    if (length < kPduHeaderSize || length > kMaxPduLength)
        return -1;
    return static_cast<long>(length) - kPduHeaderSize;
}

std::chrono::milliseconds Left(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left > std::chrono::milliseconds(0) ? left : std::chrono::milliseconds(0);
}

enum class Got { Octets, Timeout, Closed };

// One read into `into`, waiting (and pumping) only when nothing is there yet.
Got ReadSome(int fd, unsigned char* into, std::size_t room, Clock::time_point deadline,
             std::size_t* count) {
    for (;;) {
        const ssize_t got = ::recv(fd, into, room, MSG_DONTWAIT);
        if (got > 0) {
            *count = static_cast<std::size_t>(got);
            return Got::Octets;
        }
        if (got == 0)
            return Got::Closed;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return Got::Closed;
        const auto left = Left(deadline);
        if (left.count() == 0 || !WaitForSocket(fd, POLLIN, left))
            return Got::Timeout;
    }
}

// Makes at least `count` octets wait in the inbox (count <= its size).
Got FillInbox(GatewayConnection& connection, std::size_t count, Clock::time_point deadline) {
    while (connection.inboxEnd - connection.inboxStart < count) {
        if (connection.inboxStart > 0) {
            const std::size_t held = connection.inboxEnd - connection.inboxStart;
            std::memmove(connection.inbox, connection.inbox + connection.inboxStart, held);
            connection.inboxStart = 0;
            connection.inboxEnd = held;
        }
        std::size_t got = 0;
        const Got outcome = ReadSome(connection.socket, connection.inbox + connection.inboxEnd,
                                     kConnectionInboxSize - connection.inboxEnd, deadline, &got);
        if (outcome != Got::Octets)
            return outcome;
        connection.inboxEnd += got;
    }
    return Got::Octets;
}

// Drops `count` octets from the front of the inbox.
void Consume(GatewayConnection& connection, std::size_t count) {
    connection.inboxStart += count;
    if (connection.inboxStart == connection.inboxEnd)
        connection.inboxStart = connection.inboxEnd = 0;
}

// Takes up to `count` waiting octets out of the inbox; returns how many.
std::size_t TakeFromInbox(GatewayConnection& connection, unsigned char* into, std::size_t count) {
    const std::size_t held = connection.inboxEnd - connection.inboxStart;
    const std::size_t taken = held < count ? held : count;
    std::memcpy(into, connection.inbox + connection.inboxStart, taken);
    Consume(connection, taken);
    return taken;
}

// Reads the rest of a long body straight into place, never past its end.
bool ReadExactly(int fd, unsigned char* into, std::size_t count, Clock::time_point deadline) {
    std::size_t done = 0;
    while (done < count) {
        std::size_t got = 0;
        if (ReadSome(fd, into + done, count - done, deadline, &got) != Got::Octets)
            return false;
        done += got;
    }
    return true;
}

int Broken(GatewayConnection& connection) {
    connection.broken = true;
    return kResultFailed;
}

// Reads one whole PDU before `deadline`.
int ReadPdu(smsSMPP* buffer, GatewayConnection& connection, Clock::time_point deadline) {
    ResetBuffer(buffer);
    if (connection.broken)
        return kResultFailed;
    const Got header = FillInbox(connection, kPduHeaderSize, deadline);
    if (header != Got::Octets) {
        // Silence alone leaves the stream in step: a late reply is recognised by its number.
        const bool started = connection.inboxEnd > connection.inboxStart;
        return header == Got::Timeout && !started ? kResultFailed : Broken(connection);
    }
    std::memcpy(buffer->data, connection.inbox + connection.inboxStart, kPduHeaderSize);
    const long body = DecodeHeader(buffer);
    if (body < 0)
        return Broken(connection);  // no way to find where the next PDU starts
    Consume(connection, kPduHeaderSize);
    if (body == 0)
        return kResultOk;
    const int total = kPduHeaderSize + static_cast<int>(body);
    if (total > buffer->capacity) {
        void* grown = std::realloc(buffer->data, static_cast<std::size_t>(total));
        if (grown == nullptr) {
            Report(ReportLevel::Error, "smsSMPP_Recv( ) - Memory Error");
            connection.broken = true;  // the body stays unread
            return kResultOutOfMemory;
        }
        buffer->data = static_cast<unsigned char*>(grown);
        buffer->capacity = total;
    }
    unsigned char* into = buffer->data + kPduHeaderSize;
    const auto wanted = static_cast<std::size_t>(body);
    const std::size_t taken = TakeFromInbox(connection, into, wanted);
    if (taken < wanted && !ReadExactly(connection.socket, into + taken, wanted - taken, deadline))
        return Broken(connection);  // the block keeps only the header as valid octets
    buffer->size = total;
    return kResultOk;
}

bool WriteAll(int fd, const unsigned char* from, std::size_t count, std::size_t* done) {
    const auto deadline = Clock::now() + ScaledWait(kSocketWait);
    *done = 0;
    while (*done < count) {
        // One call for the whole PDU: split writes meet Nagle and delayed ACKs.
        const ssize_t put = ::send(fd, from + *done, count - *done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (put >= 0) {
            *done += static_cast<std::size_t>(put);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            const auto left = Left(deadline);
            if (left.count() == 0 || !WaitForSocket(fd, POLLOUT, left))
                return false;
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace

int smsSMPP_Send(smsSMPP* buffer, GatewayConnection* connection, std::uint32_t commandId) {
    if (buffer == nullptr || connection == nullptr || buffer->size < kPduHeaderSize) {
        return kResultBadArgument;
    }
    if (connection->broken)
        return kResultFailed;
    PutLong(buffer->data, static_cast<std::uint32_t>(buffer->size));
    PutLong(buffer->data + 4, commandId);
    PutLong(buffer->data + 8, 0);
    PutLong(buffer->data + 12, connection->nextSequenceNumber);
    ++connection->nextSequenceNumber;
    std::size_t written = 0;
    if (WriteAll(connection->socket, buffer->data, static_cast<std::size_t>(buffer->size),
                 &written)) {
        return kResultOk;
    }
    if (written > 0)
        connection->broken = true;  // the gateway holds part of a request
    return kResultFailed;
}

int smsSMPP_Recv(smsSMPP* buffer, GatewayConnection* connection) {
    if (buffer == nullptr || connection == nullptr || buffer->size < kPduHeaderSize) {
        return kResultBadArgument;
    }
    return ReadPdu(buffer, *connection, Clock::now() + ScaledWait(kSocketWait));
}

int smsSMPP_RecvReply(smsSMPP* buffer, GatewayConnection* connection,
                      std::uint32_t sequenceNumber) {
    if (buffer == nullptr || connection == nullptr || buffer->size < kPduHeaderSize) {
        return kResultBadArgument;
    }
    const auto deadline = Clock::now() + ScaledWait(kSocketWait);
    for (;;) {
        const int result = ReadPdu(buffer, *connection, deadline);
        if (result != kResultOk)
            return result;
        // Numbers wrap: "earlier" is the half of the number circle behind the request.
        const auto ahead = static_cast<std::int32_t>(buffer->sequenceNumber - sequenceNumber);
        if (ahead == 0)
            return kResultOk;
        if (ahead > 0)
            return Broken(*connection);
    }
}

int smsSMPP_Load(smsSMPP* buffer, const unsigned char* bytes, std::size_t count) {
    if (buffer == nullptr || (bytes == nullptr && count > 0) || buffer->size < kPduHeaderSize) {
        return kResultBadArgument;
    }
    ResetBuffer(buffer);
    if (count < kPduHeaderSize)
        return kResultFailed;
    std::memcpy(buffer->data, bytes, kPduHeaderSize);
    const long body = DecodeHeader(buffer);
    if (body < 0 || count != static_cast<std::size_t>(kPduHeaderSize + body))
        return kResultFailed;
    if (body == 0)
        return kResultOk;
    const int result = smsSMPP_grow_buffer(buffer, static_cast<int>(body));
    if (result != kResultOk)
        return result;
    std::memcpy(buffer->data + kPduHeaderSize, bytes + kPduHeaderSize,
                static_cast<std::size_t>(body));
    return kResultOk;
}

}  // namespace ondapost::protocol
