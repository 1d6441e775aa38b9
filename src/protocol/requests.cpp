/*
 * Builds the bodies of the gateway's requests by appending fields, in a fixed order, to a message
 * buffer through the smsAdd* functions. Each builder chains its fields through an Appender, which
 * stops at the first append that does not return kResultOk and hands that result back. The small
 * factories below wrap one append each in a lambda, so that a body reads as a list of fields.
 * Optional parameters in the submit body go as a 16-bit tag, a 16-bit length and the value, and
 * are written only when their inputs are set. Texts are cut to their kMax*Length limits here, and
 * a null text counts as empty when its length is taken.
 */
#include "protocol/requests.h"

#include <cstdio>
#include <cstring>

#include "protocol/commands.h"
#include "protocol/date_text.h"
#include "protocol/message_buffer.h"
#include "protocol/result_codes.h"

namespace ondapost::protocol {

namespace {

// Counts the characters of `text` up to `limit`, without reading past it. A null text gives 0, and
// a 25-character address with limit 20 gives 20.
std::size_t BoundedLength(const char* text, std::size_t limit) {
    return text == nullptr ? 0 : strnlen(text, limit);
}

// Appends the characters of `text` (at most `limit`) without their NUL.
int AddChars(smsSMPP* buffer, const char* text, std::size_t limit) {
    return smsAddBytes(buffer, text, static_cast<int>(BoundedLength(text, limit)));
}

// Appends at most `limit` characters of `text` and a NUL.
int AddBoundedString(smsSMPP* buffer, const char* text, std::size_t limit) {
    // The NUL is appended only when the characters went in, so a failed append reports its own
    // result and adds nothing more.
    const int result = AddChars(buffer, text, limit);
    return result == kResultOk ? smsAddByte(buffer, 0) : result;
}

// Sends the formatted time when `present` is set, and otherwise the empty text the array starts
// as. Either way the field goes through smsAddString.
int AddDate(smsSMPP* buffer, bool present, std::time_t when) {
    char text[kDateTextSize] = "";
    if (present)
        FormatDateText(when, text);
    return smsAddString(buffer, text);
}

// Writes a parameter's tag and then its length as a 16-bit value. The callers here pass lengths of
// at most a few hundred, so the cast keeps them whole.
int AddTagHeader(smsSMPP* buffer, std::uint16_t tag, std::size_t length) {
    const int result = smsAddShort(buffer, tag);
    return result == kResultOk ? smsAddShort(buffer, static_cast<std::uint16_t>(length)) : result;
}

// Runs the appends in order, stopping at the first failure.
class Appender {
  public:
    explicit Appender(smsSMPP* buffer) : buffer_(buffer) {}
    // Each step runs at once, inside this call, and only while every earlier step has returned
    // kResultOk. This is why lambdas that capture locals by reference are usable here: the locals
    // outlive the chain.
    template <typename Step>
    Appender& Then(Step step) {
        if (result_ == kResultOk)
            result_ = step(buffer_);
        return *this;
    }
    int Result() const { return result_; }

  private:
    smsSMPP* buffer_;
    int result_ = kResultOk;
};

// Factories for the Appender's steps. Each captures its value, or the pointer for String, and
// appends it when the step runs.
auto Byte(std::uint8_t value) {
    return [value](smsSMPP* b) { return smsAddByte(b, value); };
}
auto Short(std::uint16_t value) {
    return [value](smsSMPP* b) { return smsAddShort(b, value); };
}
auto Long(std::uint32_t value) {
    return [value](smsSMPP* b) { return smsAddLong(b, value); };
}
auto String(const char* text) {
    return [text](smsSMPP* b) { return smsAddString(b, text); };
}
auto BoundedString(const char* text, std::size_t limit) {
    return [text, limit](smsSMPP* b) { return AddBoundedString(b, text, limit); };
}

}  // namespace

// A null buffer returns kResultBadArgument before anything is appended. Otherwise the result is
// that of the first failing append, or kResultOk.
int BuildLoginRequest(smsSMPP* buffer, const LoginRequest& request) {
    if (buffer == nullptr)
        return kResultBadArgument;
    // A null program id falls back to the default identifier, so the field is never left out.
    const char* programId = request.programId != nullptr ? request.programId : kDefaultProgramId;
    Appender body(buffer);
    body.Then(String(request.companyId))
        .Then(String(request.companyPassword))
        .Then(String(programId))
        .Then(Byte(0x01))  // interface_version
        .Then(Byte(0))     // addr_ton
        .Then(Byte(0))     // addr_npi
        .Then(String(""))  // address_range
        .Then(String(request.userId))
        .Then(String(request.userPassword));
    return body.Result();
}

int BuildSubmitRequest(smsSMPP* buffer, const SubmitRequest& request) {
    if (buffer == nullptr)
        return kResultBadArgument;
    // Taken before the appends so that the message_payload length matches what AddChars sends
    // under the same limit. For example, a 600-character text announces 500 and sends 500
    // characters.
    const std::size_t textLength = BoundedLength(request.text, kMaxTextLength);
    Appender body(buffer);
    // The fixed fields come first in their set order, then message_payload and dest_addr_subunit,
    // which are always sent. sm_length is 0, and the text is sent without a NUL, its length coming
    // from the tag's header.
    body.Then(String(""))  // service_type
        .Then(Byte(0))
        .Then(Byte(0))
        .Then(BoundedString(request.originator, kMaxAddressLength))
        .Then(Byte(0))
        .Then(Byte(0))
        .Then(BoundedString(request.destination, kMaxAddressLength))
        .Then(Byte(0))  // esm_class
        .Then(Byte(request.protocolId))
        .Then(Byte(0))  // priority_flag
        .Then([&](smsSMPP* b) { return AddDate(b, request.deferred, request.deferredTime); })
        .Then([&](smsSMPP* b) { return AddDate(b, request.hasValidityEnd, request.validityEnd); })
        .Then(Byte(0))  // registered_delivery
        .Then(Byte(0))  // replace_if_present_flag
        .Then(Byte(request.dataCoding))
        .Then(Byte(0))  // sm_default_msg_id
        .Then(Byte(0))  // sm_length: the text travels in message_payload
        .Then([&](smsSMPP* b) { return AddTagHeader(b, tag::kMessagePayload, textLength); })
        .Then([&](smsSMPP* b) { return AddChars(b, request.text, kMaxTextLength); })
        .Then([&](smsSMPP* b) { return AddTagHeader(b, tag::kDestAddrSubunit, 1); })
        .Then(Byte(request.destAddrSubunit));
    // A port of 0 means that the parameter is left out of the body.
    if (request.destinationPort != 0) {
        body.Then([&](smsSMPP* b) { return AddTagHeader(b, tag::kDestinationPort, 2); })
            .Then(Short(request.destinationPort));
    }
    if (request.sourcePort != 0) {
        body.Then([&](smsSMPP* b) { return AddTagHeader(b, tag::kSourcePort, 2); })
            .Then(Short(request.sourcePort));
    }
    if (request.noticeMode != 0) {
        // The value is the 2-byte mode followed by the address characters without a NUL, hence
        // length + 2. A 49-character address announces 51.
        const std::size_t length = BoundedLength(request.noticeAddress, kMaxNoticeAddressLength);
        body.Then([&](smsSMPP* b) { return AddTagHeader(b, tag::kEmailNotice, length + 2); })
            .Then(Short(request.noticeMode))
            .Then([&](smsSMPP* b) {
                return AddChars(b, request.noticeAddress, kMaxNoticeAddressLength);
            });
    }
    // The reference and the name share one parameter. Each is sent with its own NUL, so the
    // announced length adds 2. For example, "ab" and "xyz" announce 7. The parameter goes out when
    // either text is not empty, and null texts count as empty.
    const std::size_t referenceLength =
        BoundedLength(request.privateReference, kMaxPrivateReferenceLength);
    const std::size_t nameLength =
        BoundedLength(request.destinationName, kMaxDestinationNameLength);
    if (referenceLength != 0 || nameLength != 0) {
        body.Then([&](smsSMPP* b) {
                return AddTagHeader(b, tag::kReferenceAndName, referenceLength + nameLength + 2);
            })
            .Then(BoundedString(request.privateReference, kMaxPrivateReferenceLength))
            .Then(BoundedString(request.destinationName, kMaxDestinationNameLength));
    }
    return body.Result();
}

// The body is the message id text, two zero bytes, and an empty text, in that order.
int BuildReadStatusRequest(smsSMPP* buffer, std::int32_t reference) {
    if (buffer == nullptr)
        return kResultBadArgument;
    char messageId[16];
    // "%012d" pads to twelve characters, so 42 becomes "000000000042". Any int32 fits in the
    // 16-byte array with its NUL.
    std::snprintf(messageId, sizeof messageId, "%012d", reference);
    return Appender(buffer)
        .Then(String(messageId))
        .Then(Byte(0))
        .Then(Byte(0))
        .Then(String(""))
        .Result();
}

// Encodes the record into its fixed-size octets, then sends them as one parameter whose announced
// length is kAccountRecordSize.
int BuildAccountRequest(smsSMPP* buffer, const AccountRecord& record) {
    if (buffer == nullptr)
        return kResultBadArgument;
    unsigned char octets[kAccountRecordSize];
    EncodeAccountRecord(record, octets);
    return Appender(buffer)
        .Then([](smsSMPP* b) { return AddTagHeader(b, tag::kCostOrAccount, kAccountRecordSize); })
        .Then([&](smsSMPP* b) {
            return smsAddBytes(b, octets, static_cast<int>(kAccountRecordSize));
        })
        .Result();
}

int BuildProcessedMessageRequest(smsSMPP* buffer, std::uint32_t kind, std::uint32_t key,
                                 std::time_t since) {
    if (buffer == nullptr)
        return kResultBadArgument;
    // Sends the two values as 32-bit fields, then the date. A `since` of 0 is what selects the
    // empty date.
    return Appender(buffer)
        .Then(Long(kind))
        .Then(Long(key))
        .Then([&](smsSMPP* b) { return AddDate(b, since != 0, since); })
        .Result();
}

}  // namespace ondapost::protocol
