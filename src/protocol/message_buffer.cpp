/*
 * Manages smsSMPP, a growable octet buffer that holds one protocol message: a header-sized prefix,
 * then a body of appended fields whose integers are big-endian, read back through a cursor.
 * Builders append with the smsAdd functions, which all go through smsSMPP_grow_buffer, so new room
 * is zeroed before it is filled. Readers call smsSMPP_Rewind to start after the header and take
 * fields with the smsGet functions, each bounded by size. Heap buffers pair smsSMPP_New with
 * smsSMPP_Free, while buffers held by value are reused with smsSMPP_Reset and freed with
 * smsSMPP_Release.
 */
#include "protocol/message_buffer.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/report.h"
#include "protocol/result_codes.h"

using namespace ondapost::platform;

namespace ondapost::protocol {

namespace {

// The first growth of a new buffer makes room for a typical request at once.
constexpr int kMinimumGrowth = 256;

// True when `count` more octets can be read from the read position.
bool CanRead(const smsSMPP* buffer, int count) {
    // Checks the position first so that size - readPosition is never taken from an out-of-range
    // cursor, and rejects a negative count before it could pass the size comparison.
    return count >= 0 && buffer->readPosition >= 0 && buffer->readPosition <= buffer->size &&
           buffer->size - buffer->readPosition >= count;
}

int Append(smsSMPP* buffer, const unsigned char* octets, int count) {
    // The old size marks where the new octets go. It must be read before growing, which advances
    // size, and data is read only afterwards, since realloc may move it.
    const int at = buffer->size;
    const int result = smsSMPP_grow_buffer(buffer, count);
    if (result != kResultOk)
        return result;
    if (count > 0)
        std::memcpy(buffer->data + at, octets, static_cast<std::size_t>(count));
    return kResultOk;
}

}  // namespace

smsSMPP* smsSMPP_New() {
    auto* buffer = static_cast<smsSMPP*>(std::calloc(1, sizeof(smsSMPP)));
    // Both blocks are freed on either failure; free on a null pointer does nothing.
    auto* block = static_cast<unsigned char*>(std::calloc(kPduHeaderSize, 1));
    if (buffer == nullptr || block == nullptr) {
        std::free(buffer);
        std::free(block);
        Report(ReportLevel::Error, "smsSMPP_New( ) - Memory error");
        return nullptr;
    }
    buffer->data = block;
    buffer->size = kPduHeaderSize;
    buffer->capacity = kPduHeaderSize;
    return buffer;
}

void smsSMPP_Free(smsSMPP* buffer) {
    if (buffer == nullptr)
        return;
    std::free(buffer->data);
    std::free(buffer);
}

int smsSMPP_grow_buffer(smsSMPP* buffer, int count) {
    if (buffer == nullptr || count < 0)
        return kResultBadArgument;
    if (count == 0)
        return kResultOk;
    // This is checked before adding, so size + count cannot overflow int.
    if (buffer->size > INT_MAX - count) {
        Report(ReportLevel::Error, "smsSMPP_grow_buffer( ) - Memory Error");
        return kResultOutOfMemory;
    }
    const int needed = buffer->size + count;
    if (needed > buffer->capacity) {
        // Doubles from at least kMinimumGrowth: size 250, capacity 256 and count 20 give needed
        // 270 and capacity 512. Near INT_MAX, doubling would overflow, so the capacity jumps
        // straight to needed.
        int capacity = buffer->capacity < kMinimumGrowth ? kMinimumGrowth : buffer->capacity;
        while (capacity < needed)
            capacity = capacity > INT_MAX / 2 ? needed : capacity * 2;
        void* grown = std::realloc(buffer->data, static_cast<std::size_t>(capacity));
        if (grown == nullptr) {
            Report(ReportLevel::Error, "smsSMPP_grow_buffer( ) - Memory Error");
            return kResultOutOfMemory;
        }
        buffer->data = static_cast<unsigned char*>(grown);
        buffer->capacity = capacity;
    }
    // New octets are zeroed, so room that is reserved but not written reads as zeros.
    std::memset(buffer->data + buffer->size, 0, static_cast<std::size_t>(count));
    buffer->size = needed;
    return kResultOk;
}

int smsSMPP_Reset(smsSMPP* buffer) {
    if (buffer == nullptr)
        return kResultBadArgument;
    // A buffer left by smsSMPP_Release, or never used, has no block. One that already holds a
    // header keeps its block and capacity, so resetting it allocates nothing.
    if (buffer->capacity < kPduHeaderSize || buffer->data == nullptr) {
        void* block = std::realloc(buffer->data, kMinimumGrowth);
        if (block == nullptr) {
            Report(ReportLevel::Error, "smsSMPP_New( ) - Memory error");
            return kResultOutOfMemory;
        }
        buffer->data = static_cast<unsigned char*>(block);
        buffer->capacity = kMinimumGrowth;
    }
    // Only the header is cleared; body octets past size stay in the block but can no longer be
    // reached.
    std::memset(buffer->data, 0, kPduHeaderSize);
    buffer->size = kPduHeaderSize;
    buffer->readPosition = 0;
    buffer->commandId = buffer->commandStatus = buffer->sequenceNumber = 0;
    return kResultOk;
}

void smsSMPP_Release(smsSMPP& buffer) {
    std::free(buffer.data);
    // Leaves the struct value-initialized, so a later smsSMPP_Reset allocates afresh.
    buffer = smsSMPP{};
}

int smsAddByte(smsSMPP* buffer, std::uint8_t value) {
    if (buffer == nullptr)
        return kResultBadArgument;
    return Append(buffer, &value, 1);
}

int smsAddShort(smsSMPP* buffer, std::uint16_t value) {
    if (buffer == nullptr)
        return kResultBadArgument;
    const unsigned char octets[2] = {static_cast<unsigned char>(value >> 8),
                                     static_cast<unsigned char>(value)};
    return Append(buffer, octets, 2);
}

int smsAddLong(smsSMPP* buffer, std::uint32_t value) {
    if (buffer == nullptr)
        return kResultBadArgument;
    const unsigned char octets[4] = {
        static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
        static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    return Append(buffer, octets, 4);
}

int smsAddBytes(smsSMPP* buffer, const void* octets, int count) {
    if (buffer == nullptr || count < 0 || (octets == nullptr && count > 0)) {
        return kResultBadArgument;
    }
    return Append(buffer, static_cast<const unsigned char*>(octets), count);
}

int smsAddString(smsSMPP* buffer, const char* text) {
    if (buffer == nullptr)
        return kResultBadArgument;
    if (text == nullptr) {
        Report(ReportLevel::Warning, "smsAddString( ) - Str is NULL, changed to \"\"");
        text = "";
    }
    const std::size_t length = std::strlen(text);
    // The length plus its NUL must still fit in an int.
    if (length >= static_cast<std::size_t>(INT_MAX))
        return kResultBadArgument;
    return Append(buffer, reinterpret_cast<const unsigned char*>(text),
                  static_cast<int>(length) + 1);
}

int smsSMPP_Rewind(smsSMPP* buffer) {
    if (buffer == nullptr)
        return kResultBadArgument;
    // Reading starts at the body, past the header.
    buffer->readPosition = kPduHeaderSize;
    return kResultOk;
}

int smsGetByte(smsSMPP* buffer, std::uint8_t* value) {
    if (buffer == nullptr || value == nullptr)
        return kResultBadArgument;
    if (!CanRead(buffer, 1))
        return kResultFailed;
    *value = buffer->data[buffer->readPosition++];
    return kResultOk;
}

int smsGetShort(smsSMPP* buffer, std::uint16_t* value) {
    if (buffer == nullptr || value == nullptr)
        return kResultBadArgument;
    if (!CanRead(buffer, 2))
        return kResultFailed;
    const unsigned char* at = buffer->data + buffer->readPosition;
    *value = static_cast<std::uint16_t>((at[0] << 8) | at[1]);
    buffer->readPosition += 2;
    return kResultOk;
}

int smsGetLong(smsSMPP* buffer, std::uint32_t* value) {
    if (buffer == nullptr || value == nullptr)
        return kResultBadArgument;
    if (!CanRead(buffer, 4))
        return kResultFailed;
    const unsigned char* at = buffer->data + buffer->readPosition;
    *value = (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
             (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
    buffer->readPosition += 4;
    return kResultOk;
}

int smsGetBytes(smsSMPP* buffer, int count, unsigned char** octets) {
    if (buffer == nullptr || octets == nullptr)
        return kResultBadArgument;
    *octets = nullptr;
    // *octets is null on every failure; on success the caller owns a malloc'd copy and frees it
    // with free.
    if (!CanRead(buffer, count))
        return kResultFailed;
    // One spare octet so that an empty copy is still a valid block.
    auto* copy = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(count) + 1));
    if (copy == nullptr)
        return kResultOutOfMemory;
    if (count > 0) {
        std::memcpy(copy, buffer->data + buffer->readPosition, static_cast<std::size_t>(count));
    }
    buffer->readPosition += count;
    *octets = copy;
    return kResultOk;
}

int smsGetString(smsSMPP* buffer, char** text) {
    if (buffer == nullptr || text == nullptr)
        return kResultBadArgument;
    *text = nullptr;
    if (!CanRead(buffer, 1))
        return kResultFailed;
    const unsigned char* start = buffer->data + buffer->readPosition;
    const auto available = static_cast<std::size_t>(buffer->size - buffer->readPosition);
    // The NUL must lie before size: a string that runs to the end of the message fails instead of
    // being read past it.
    const void* nul = std::memchr(start, 0, available);
    if (nul == nullptr)
        return kResultFailed;
    const auto length = static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - start);
    auto* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy == nullptr)
        return kResultOutOfMemory;
    std::memcpy(copy, start, length + 1);
    // The cursor moves past the NUL, so the next field starts right after the string; for "ab"
    // plus its NUL it advances by 3.
    buffer->readPosition += static_cast<int>(length + 1);
    *text = copy;
    return kResultOk;
}

}  // namespace ondapost::protocol
