// The message buffer `smsSMPP`: one PDU being built or read.
//
// A new buffer holds a zeroed 16-octet header, so a request is built by appending its body and
// sent with smsSMPP_Send, which fills the header. A reply is read with smsSMPP_Recv (or loaded
// from bytes with smsSMPP_Load), then rewound and read field by field. Integers travel
// big-endian. Every function returns 1 done, 2 short or failed, 6 null argument or 6000 out of
// memory.
#pragma once

#include <cstddef>
#include <cstdint>

struct GatewayConnection;

namespace ondapost::protocol {

inline constexpr int kPduHeaderSize = 16;
// No legitimate PDU of this protocol reaches 2 KiB; anything announced above this is garbage.
inline constexpr std::uint32_t kMaxPduLength = 64 * 1024;

struct smsSMPP {
    int size = 0;  // octets held; also the write position
    std::uint32_t commandId = 0;
    std::uint32_t commandStatus = 0;
    std::uint32_t sequenceNumber = 0;
    unsigned char* data = nullptr;  // malloc'ed; the PDU octets, header first
    int readPosition = 0;
    // Octets allocated for data (at least size). The block grows in steps, so that building a
    // request does not reallocate at every field.
    int capacity = 0;
};

// Returns a new buffer (zeroed header, size 16) or null after reporting the memory error.
smsSMPP* smsSMPP_New();
// Releases the buffer and its block; null is ignored.
void smsSMPP_Free(smsSMPP* buffer);
// Adds exactly `count` zeroed octets at the end; on failure the old contents stay.
int smsSMPP_grow_buffer(smsSMPP* buffer, int count);
// Empties a buffer for reuse: a zeroed 16-octet header, size 16, its block kept (one is
// allocated when it has none). A buffer that is a member of something else starts zeroed.
int smsSMPP_Reset(smsSMPP* buffer);
// Frees the block of such a member buffer (not the buffer itself).
void smsSMPP_Release(smsSMPP& buffer);

int smsAddByte(smsSMPP* buffer, std::uint8_t value);
int smsAddShort(smsSMPP* buffer, std::uint16_t value);
int smsAddLong(smsSMPP* buffer, std::uint32_t value);
int smsAddBytes(smsSMPP* buffer, const void* octets, int count);
// Appends the text and its NUL; a null text is sent empty after a warning report.
int smsAddString(smsSMPP* buffer, const char* text);

// Moves the read position to the first body octet.
int smsSMPP_Rewind(smsSMPP* buffer);

int smsGetByte(smsSMPP* buffer, std::uint8_t* value);
int smsGetShort(smsSMPP* buffer, std::uint16_t* value);
int smsGetLong(smsSMPP* buffer, std::uint32_t* value);
// Returns a malloc'ed copy of the next `count` octets; the caller frees it.
int smsGetBytes(smsSMPP* buffer, int count, unsigned char** octets);
// Returns a malloc'ed copy of the next C-string, NUL included; the caller frees it.
// A string whose NUL is missing before the end of the buffer gives 2.
int smsGetString(smsSMPP* buffer, char** text);

// Fills the header (length, command id, status 0, the connection's next sequence number),
// advances the counter, and writes the whole PDU at once. Waits are bounded and pump. On a
// broken connection nothing is written and the result is 2.
int smsSMPP_Send(smsSMPP* buffer, GatewayConnection* connection, std::uint32_t commandId);
// Reads one PDU from the connection into the buffer (emptied first), whatever its sequence
// number, within one bounded wait for the whole PDU. A command_length below 16 or above
// kMaxPduLength gives 2 at once, without reading further or allocating. A PDU cut short
// (closed, reset, or still incomplete when the wait ran out) or left unread breaks the
// connection: every later call on it then gives 2 at once.
int smsSMPP_Recv(smsSMPP* buffer, GatewayConnection* connection);
// Reads the reply to the request numbered `sequenceNumber`: replies to earlier requests (late
// answers to requests that timed out) are skipped, all within one bounded wait. A reply
// numbered beyond the request answers nothing that was asked, and breaks the connection.
int smsSMPP_RecvReply(smsSMPP* buffer, GatewayConnection* connection, std::uint32_t sequenceNumber);
// Loads one whole PDU from memory, with the same checks as smsSMPP_Recv; the byte count must
// match the announced command_length.
int smsSMPP_Load(smsSMPP* buffer, const unsigned char* bytes, std::size_t count);

}  // namespace ondapost::protocol
