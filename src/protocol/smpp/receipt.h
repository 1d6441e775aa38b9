// Delivery receipts: deliver_sm with esm_class bit 2 set.
//
// The message id and state come from the optional parameters receipted_message_id and
// message_state when present, else from the receipt text SMSCs write in the short message
// (or message_payload):
//   id:IIIIIIIIII sub:SSS dlvrd:DDD submit date:YYMMDDhhmm done date:YYMMDDhhmm stat:DDDDDDD
//   err:E text:...
// read leniently, as real SMSCs vary: any case, missing fields, extra spaces, dates of 10 or
// 12 digits, ids of up to 64 characters in decimal, hexadecimal or anything else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/smpp/pdu.h"

namespace ondapost::protocol::smpp {

// The journal's view of a message's fate.
enum class ReceiptState { kDelivered, kFailed, kExpired, kRejected, kPending };

// message_state values (the TLV and query_sm_resp).
inline constexpr std::uint8_t kMessageStateEnroute = 1;
inline constexpr std::uint8_t kMessageStateDelivered = 2;
inline constexpr std::uint8_t kMessageStateExpired = 3;
inline constexpr std::uint8_t kMessageStateDeleted = 4;
inline constexpr std::uint8_t kMessageStateUndeliverable = 5;
inline constexpr std::uint8_t kMessageStateAccepted = 6;
inline constexpr std::uint8_t kMessageStateUnknown = 7;
inline constexpr std::uint8_t kMessageStateRejected = 8;

struct Receipt {
    std::string messageId;
    ReceiptState state = ReceiptState::kPending;
    std::string stat;       // the SMSC's word ("DELIVRD"), upper case; empty from the TLV alone
    std::string errorCode;  // "err:" as written, else network_error_code's code in decimal
    std::optional<int> submitted;  // "sub:"
    std::optional<int> delivered;  // "dlvrd:"
    std::string submitDate;        // digits as written, 10 or 12
    std::string doneDate;
    std::string text;  // "text:" to the end
};

enum class ReceiptError {
    kNone,
    kNotReceipt,  // esm_class bit 2 is not set
    kNoId,        // neither the parameter nor the text gives a message id
    kNoState,     // neither gives a state we know
    kIdTooLong,   // an id over 64 characters
};

// The fields of a receipt text; missing ones stay empty. False when the text holds neither
// "id:" nor "stat:".
struct ReceiptText {
    std::string id;
    std::string sub;
    std::string dlvrd;
    std::string submitDate;
    std::string doneDate;
    std::string stat;
    std::string err;
    std::string text;
};
bool ParseReceiptText(std::string_view text, ReceiptText* fields);

// The state of a stat word (any case): DELIVRD delivered; UNDELIV and DELETED failed;
// EXPIRED expired; REJECTD rejected; ENROUTE, ACCEPTD and UNKNOWN pending. False for a
// word we do not know.
bool StateOfStat(std::string_view stat, ReceiptState* state);
// The state of a message_state value; false for a value we do not know.
bool StateOfMessageState(std::uint8_t messageState, ReceiptState* state);

ReceiptError ReadReceipt(const ShortMessage& deliver, Receipt* receipt);

}  // namespace ondapost::protocol::smpp
