// The PDUs of the standard SMPP 3.4 provider protocol, as plain values, with a writer that
// gives the standard's bytes and a reader that takes untrusted bytes.
//
// No sockets here: the session frames the stream with ReadHeader (16 octets are enough to
// know how many follow), then hands each whole PDU to ReadPdu.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "protocol/smpp/commands.h"

namespace ondapost::protocol::smpp {

struct Header {
    std::uint32_t commandLength = 0;
    std::uint32_t commandId = 0;
    std::uint32_t commandStatus = 0;
    std::uint32_t sequenceNumber = 0;

    bool operator==(const Header&) const = default;
};

struct Address {
    std::uint8_t ton = 0;
    std::uint8_t npi = 0;
    std::string address;  // up to 20 characters

    bool operator==(const Address&) const = default;
};

struct NetworkErrorCode {
    std::uint8_t networkType = 0;  // 1 ANSI-136, 2 IS-95, 3 GSM, ...
    std::uint16_t errorCode = 0;

    bool operator==(const NetworkErrorCode&) const = default;
};

// The optional parameters we know; any other tag is skipped by its length when read.
struct OptionalParams {
    std::optional<std::vector<std::uint8_t>> messagePayload;
    std::optional<std::string> receiptedMessageId;  // up to 64 characters
    std::optional<std::uint8_t> messageState;
    std::optional<NetworkErrorCode> networkErrorCode;
    std::optional<std::uint16_t> userMessageReference;
    std::optional<std::uint16_t> sarMsgRefNum;  // read only: we concatenate by UDH
    std::optional<std::uint8_t> sarTotalSegments;
    std::optional<std::uint8_t> sarSegmentSeqnum;
    std::optional<std::uint8_t> scInterfaceVersion;  // bind_*_resp

    bool operator==(const OptionalParams&) const = default;
};

// bind_transmitter, bind_receiver, bind_transceiver (the header's command id says which).
struct Bind {
    std::string systemId;    // up to 15 characters
    std::string password;    // up to 8
    std::string systemType;  // up to 12
    std::uint8_t interfaceVersion = kInterfaceVersion34;
    std::uint8_t addrTon = 0;
    std::uint8_t addrNpi = 0;
    std::string addressRange;  // up to 40

    bool operator==(const Bind&) const = default;
};

// bind_*_resp. Its body may be missing when the status is not ESME_ROK.
struct BindResp {
    std::string systemId;
    OptionalParams params;

    bool operator==(const BindResp&) const = default;
};

// The body of submit_sm and deliver_sm.
struct ShortMessage {
    std::string serviceType;  // up to 5 characters
    Address source;
    Address destination;
    std::uint8_t esmClass = 0;
    std::uint8_t protocolId = 0;
    std::uint8_t priorityFlag = 0;
    std::string scheduleDeliveryTime;  // empty or 16 characters
    std::string validityPeriod;        // empty or 16 characters
    std::uint8_t registeredDelivery = 0;
    std::uint8_t replaceIfPresentFlag = 0;
    std::uint8_t dataCoding = 0;
    std::uint8_t smDefaultMsgId = 0;
    std::vector<std::uint8_t> shortMessage;  // up to 254 octets; sm_length is its size
    OptionalParams params;

    bool operator==(const ShortMessage&) const = default;
};

// submit_sm_resp and deliver_sm_resp: a message id (deliver_sm_resp leaves it empty). The
// body may be missing when the status is not ESME_ROK.
struct MessageIdResp {
    std::string messageId;  // up to 64 characters

    bool operator==(const MessageIdResp&) const = default;
};

struct QuerySm {
    std::string messageId;
    Address source;

    bool operator==(const QuerySm&) const = default;
};

struct QuerySmResp {
    std::string messageId;
    std::string finalDate;  // empty or 16 characters
    std::uint8_t messageState = 0;
    std::uint8_t errorCode = 0;

    bool operator==(const QuerySmResp&) const = default;
};

// enquire_link, unbind, their responses and generic_nack have a header only: their body is
// std::monostate.
using Body =
    std::variant<std::monostate, Bind, BindResp, ShortMessage, MessageIdResp, QuerySm, QuerySmResp>;

struct Pdu {
    Header header;  // commandLength is filled by WritePdu
    Body body;

    bool operator==(const Pdu&) const = default;
};

enum class WriteError {
    kNone,
    kUnknownCommand,  // a command id this writer does not know
    kBodyMismatch,    // the body does not belong to the command
    kFieldTooLong,    // a string over its maximum, or one holding a NUL
    kBadTime,         // a time that is neither empty nor 16 characters
    kShortMessageTooLong,
    kBothPayloads,  // short_message and message_payload both given
    kValueTooLong,  // an optional parameter over 65535 octets or over its maximum
    kPduTooLong,
    kSequenceZero,
};

// Writes the whole PDU (header first, command_length filled) into `*out`, replacing its
// contents. bind_*_resp, submit_sm_resp and deliver_sm_resp with a status other than
// ESME_ROK go as the header alone, as the standard has them. On an error `*out` is left empty.
WriteError WritePdu(const Pdu& pdu, std::vector<std::uint8_t>* out);

enum class ReadError {
    kNone,
    kTooShort,            // fewer than 16 octets, or command_length below 16
    kTooLong,             // command_length above kMaxPduLength
    kLengthMismatch,      // the octets given do not match command_length
    kSequenceZero,        // only generic_nack may carry sequence 0
    kUnknownCommand,      // answer with generic_nack ESME_RINVCMDID
    kTruncatedField,      // the body ends inside a fixed field
    kUnterminatedString,  // a C-octet string with no NUL before the end of the body
    kStringTooLong,       // a C-octet string over its maximum
    kShortMessageLength,  // sm_length past the body, or over 254
    kParamPastEnd,        // an optional parameter's length runs past the end of the PDU
    kParamBadLength,      // a known optional parameter with a length it cannot have
};

// Checks the header of a PDU of which at least the first 16 octets are given: its length
// within our bounds and, unless it is generic_nack, a sequence number other than 0. The
// command id is not checked here, so that the caller can read past an unknown command.
ReadError ReadHeader(const std::uint8_t* data, std::size_t size, Header* header);

// Reads one whole PDU. `*pdu` has its header whenever ReadHeader succeeded, so that the
// caller can answer by sequence number (ReadError::kUnknownCommand: generic_nack with
// ESME_RINVCMDID; a malformed body: generic_nack or the response with the status
// NackStatusFor gives).
ReadError ReadPdu(const std::uint8_t* data, std::size_t size, Pdu* pdu);

// The command_status to answer a PDU that could not be read with.
std::uint32_t NackStatusFor(ReadError error);

// What went wrong, in a few English words, for logs.
const char* ReadErrorText(ReadError error);

}  // namespace ondapost::protocol::smpp
