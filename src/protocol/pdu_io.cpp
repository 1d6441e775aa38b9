// Writing and reading whole PDUs on the gateway connection.
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/report.h"
#include "platform/waits.h"
#include "protocol/gateway_connection.h"
#include "protocol/message_buffer.h"
#include "protocol/result_codes.h"
#include "protocol/socket_wait.h"

namespace {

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

// Reads exactly `count` octets, each read preceded by a bounded wait. A reply's header is
// awaited first (it is rarely there yet); for its body a read is tried first, which saves a
// poll when it came with the header.
enum class FirstStep { Wait, Read };

bool ReadExactly(int fd, unsigned char* into, std::size_t count, FirstStep first) {
    const auto wait = ScaledWait(kSocketWait);
    if (first == FirstStep::Wait && count > 0 && !WaitForSocket(fd, POLLIN, wait))
        return false;
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::recv(fd, into + done, count - done, MSG_DONTWAIT);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got == 0) {
            return false;  // the gateway closed the connection
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitForSocket(fd, POLLIN, wait))
                return false;
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool WriteAll(int fd, const unsigned char* from, std::size_t count) {
    const auto wait = ScaledWait(kSocketWait);
    std::size_t done = 0;
    while (done < count) {
        // One call for the whole PDU: split writes meet Nagle and delayed ACKs.
        const ssize_t put = ::send(fd, from + done, count - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (put >= 0) {
            done += static_cast<std::size_t>(put);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitForSocket(fd, POLLOUT, wait))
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
    PutLong(buffer->data, static_cast<std::uint32_t>(buffer->size));
    PutLong(buffer->data + 4, commandId);
    PutLong(buffer->data + 8, 0);
    PutLong(buffer->data + 12, connection->nextSequenceNumber);
    ++connection->nextSequenceNumber;
    return WriteAll(connection->socket, buffer->data, static_cast<std::size_t>(buffer->size))
               ? kResultOk
               : kResultFailed;
}

int smsSMPP_Recv(smsSMPP* buffer, GatewayConnection* connection) {
    if (buffer == nullptr || connection == nullptr || buffer->size < kPduHeaderSize) {
        return kResultBadArgument;
    }
    ResetBuffer(buffer);
    if (!ReadExactly(connection->socket, buffer->data, kPduHeaderSize, FirstStep::Wait)) {
        return kResultFailed;
    }
    const long body = DecodeHeader(buffer);
    if (body < 0)
        return kResultFailed;
    if (body == 0)
        return kResultOk;
    const int total = kPduHeaderSize + static_cast<int>(body);
    if (total > buffer->capacity) {
        void* grown = std::realloc(buffer->data, static_cast<std::size_t>(total));
        if (grown == nullptr) {
            Report(ReportLevel::Error, "smsSMPP_Recv( ) - Memory Error");
            return kResultOutOfMemory;
        }
        buffer->data = static_cast<unsigned char*>(grown);
        buffer->capacity = total;
    }
    if (!ReadExactly(connection->socket, buffer->data + kPduHeaderSize,
                     static_cast<std::size_t>(body), FirstStep::Read)) {
        return kResultFailed;  // the block keeps only the header as valid octets
    }
    buffer->size = total;
    return kResultOk;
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
