/*
 * Decodes gateway reply bodies for eight commands into the caller's reply structures. Each public
 * reader checks the buffer with Usable, maps commandStatus through that command's status table
 * and, for the statuses it accepts, walks the body with a FieldReader from BodyOf; any field that
 * runs past the body gives 2. An optional parameter is a 16-bit tag, a 16-bit length and a value,
 * and NextParameter limits its reader to that value. ReadCostAndReference, ReadReferenceAndName
 * and ReadAccountParameters decode tags that several replies share. The readers work on data
 * directly and leave the buffer's read position alone, so no rewind is needed first.
 */
#include "protocol/replies.h"

#include <cstring>

#include "protocol/commands.h"
#include "protocol/date_text.h"
#include "protocol/field_reader.h"
#include "protocol/message_buffer.h"
#include "protocol/result_codes.h"
#include "protocol/status_tables.h"

namespace ondapost::protocol {

namespace {

// A login reply with this status has its body read just like status 0, though the result still
// comes from LoginResult.
constexpr std::uint32_t kLoginSecondKindStatus = 1033;

// Spans from the first body octet to the last held octet; clamping the end keeps it from falling
// before the start when size is below the header.
FieldReader BodyOf(const smsSMPP* buffer) {
    const unsigned char* begin = buffer->data + kPduHeaderSize;
    return FieldReader(
        begin, buffer->data + (buffer->size < kPduHeaderSize ? kPduHeaderSize : buffer->size));
}

// Every public reader checks this first and returns 6 on failure, so BodyOf always sees a
// header-sized block.
bool Usable(const smsSMPP* buffer) {
    return buffer != nullptr && buffer->data != nullptr && buffer->size >= kPduHeaderSize;
}

// The decimal number at the start of `text` (optional sign, digits), clamped to 32 bits.
std::int32_t DecimalValue(const char* text) {
    // Digits stop at the first non-digit: "12ab" gives 12, and an empty or non-numeric text gives
    // 0.
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // Capping during accumulation keeps the long long from overflowing whatever the digit
        // count: "99999999999" stops at 2147483648, then becomes 2147483647 below, while
        // "-2147483648" survives as INT32_MIN.
        if (value > 0x80000000LL)
            value = 0x80000000LL;
    }
    if (negative)
        value = -value;
    if (value > 0x7FFFFFFFLL)
        value = 0x7FFFFFFFLL;
    return static_cast<std::int32_t>(value);
}

// One optional parameter: its tag and a reader limited to its value.
struct Parameter {
    // The value reader only covers this parameter's octets, so a short value fails instead of
    // reading into the next parameter.
    std::uint16_t tag = 0;
    FieldReader value{nullptr, nullptr};
};

bool NextParameter(FieldReader& body, Parameter* parameter) {
    std::uint16_t length = 0;
    // Take also steps the body past the value, so a caller that ignores the tag has already
    // skipped it; a length beyond the body's end fails.
    return body.Short(&parameter->tag) && body.Short(&length) &&
           body.Take(length, &parameter->value);
}

// Value of 0x1602: short and long not used, then the cost and the message reference.
bool ReadCostAndReference(FieldReader value, std::int32_t* cost, std::uint32_t* reference) {
    std::uint16_t unusedShort = 0;
    std::uint32_t unusedLong = 0;
    std::uint32_t rawCost = 0;
    // The value needs at least 14 octets (2 + 4 + 4 + 4); the first short and long are read only
    // to step over them, and any trailing octets are ignored.
    if (!value.Short(&unusedShort) || !value.Long(&unusedLong) || !value.Long(&rawCost) ||
        !value.Long(reference)) {
        return false;
    }
    *cost = static_cast<std::int32_t>(rawCost);
    return true;
}

// Value of 0x1606: the private reference and the destination name, two C-strings.
template <std::size_t ReferenceSize, std::size_t NameSize>
bool ReadReferenceAndName(FieldReader value, char (&reference)[ReferenceSize],
                          char (&name)[NameSize]) {
    // Fails when either string is missing from the value.
    return value.String(reference) && value.String(name);
}

// The account parameters read until the body ends; 0x1609 only counts in a create reply.
bool ReadAccountParameters(FieldReader body, AccountRecord* record, CreateAccountReply* created,
                           bool isCreate) {
    // Parameters are read to the body's end; a later record parameter overwrites an earlier one,
    // and tags other than the two handled are skipped.
    while (!body.AtEnd()) {
        Parameter parameter;
        if (!NextParameter(body, &parameter))
            return false;
        if (parameter.tag == tag::kCostOrAccount) {
            // Zero-filled, so a record value shorter than kAccountRecordSize is decoded with
            // trailing zeros; a longer one fails the whole reply.
            unsigned char octets[kAccountRecordSize] = {};
            const std::size_t length = parameter.value.Remaining();
            if (length > kAccountRecordSize)
                return false;
            parameter.value.Bytes(octets, length);
            *record = DecodeAccountRecord(octets);
            TrimReceivedAccountRecord(*record);
        } else if (parameter.tag == tag::kProposedAccount && isCreate) {
            CreateAccountReply proposal;
            // The leading short is read only to step past it.
            std::uint16_t unusedLength = 0;
            FieldReader value = parameter.value;
            if (!value.Short(&unusedLength) || !value.String(proposal.proposedUserId) ||
                !value.String(proposal.message) || !value.String(proposal.password)) {
                return false;
            }
            // An empty proposed password leaves the record's user password as it was.
            if (proposal.password[0] != '\0') {
                SetAccountField(record->userPassword, proposal.password);
            }
            if (created != nullptr)
                *created = proposal;
        }
    }
    return true;
}

}  // namespace

int ReadLoginReply(smsSMPP* buffer, LoginReply* reply) {
    if (!Usable(buffer) || reply == nullptr)
        return kResultBadArgument;
    const int result = LoginResult(buffer->commandStatus);
    // Other statuses return at once, leaving reply->credits untouched.
    if (buffer->commandStatus != 0 && buffer->commandStatus != kLoginSecondKindStatus) {
        return result;
    }
    FieldReader body = BodyOf(buffer);
    const char* systemId = nullptr;
    if (!body.StringInPlace(&systemId))
        return kResultFailed;
    // Only the first "CR=" counts, e.g. a system_id "X;CR=150" gives credits 150.
    const char* credits = std::strstr(systemId, "CR=");
    reply->credits = credits != nullptr ? DecimalValue(credits + 3) : 0;
    // For the second kind of status this can be a non-success code even though credits were
    // filled.
    return result;
}

int ReadLogoutReply(smsSMPP* buffer) {
    if (!Usable(buffer))
        return kResultBadArgument;
    return LogoutResult(buffer->commandStatus);
}

int ReadSubmitReply(smsSMPP* buffer, SubmitReply* reply) {
    if (!Usable(buffer) || reply == nullptr)
        return kResultBadArgument;
    const int result = SendResult(buffer->commandStatus);
    if (buffer->commandStatus != 0)
        return result;
    FieldReader body = BodyOf(buffer);
    char messageId[65];
    if (!body.String(messageId))
        return kResultFailed;
    // A message id that is not decimal gives reference 0 rather than a failure.
    reply->reference = DecimalValue(messageId);
    if (body.AtEnd())
        return result;
    // Only the first optional parameter is read, and only a cost is taken from it.
    Parameter parameter;
    if (!NextParameter(body, &parameter))
        return kResultFailed;
    // If the first parameter has another tag, hasCost stays false even when a later one carries a
    // cost.
    if (parameter.tag == tag::kCostOrAccount) {
        std::uint32_t cost = 0;
        // Only the first four octets of this value are taken as the cost.
        if (!parameter.value.Long(&cost))
            return kResultFailed;
        reply->cost = static_cast<std::int32_t>(cost);
        reply->hasCost = true;
    } else if (parameter.tag == tag::kCostAndReference) {
        std::uint32_t unusedReference = 0;
        if (!ReadCostAndReference(parameter.value, &reply->cost, &unusedReference)) {
            return kResultFailed;
        }
        reply->hasCost = true;
    }
    return result;
}

int ReadStatusReply(smsSMPP* buffer, StatusReply* reply) {
    if (!Usable(buffer) || reply == nullptr)
        return kResultBadArgument;
    const int result = ReadStatusResult(buffer->commandStatus);
    if (buffer->commandStatus != 0)
        return result;
    FieldReader body = BodyOf(buffer);
    std::uint8_t state = 0;
    std::uint8_t errorCode = 0;
    // The first string is skipped unread, and both the state and the error octets are needed to
    // translate the state.
    if (!body.SkipString() || !body.String(reply->finalDate) || !body.Byte(&state) ||
        !body.Byte(&errorCode)) {
        return kResultFailed;
    }
    reply->state = ReadStatusState(state, errorCode);
    reply->errorCode = errorCode;
    // Every parameter is read, so when several carry a cost the last one wins.
    while (!body.AtEnd()) {
        Parameter parameter;
        if (!NextParameter(body, &parameter))
            return kResultFailed;
        if (parameter.tag == tag::kCostAndReference) {
            std::uint32_t unusedReference = 0;
            if (!ReadCostAndReference(parameter.value, &reply->cost, &unusedReference)) {
                return kResultFailed;
            }
            reply->hasCost = true;
        } else if (parameter.tag == tag::kReferenceAndName) {
            if (!ReadReferenceAndName(parameter.value, reply->privateReference,
                                      reply->destinationName)) {
                return kResultFailed;
            }
        }
    }
    return result;
}

int ReadCreateAccountReply(smsSMPP* buffer, AccountRecord* record, CreateAccountReply* created) {
    if (!Usable(buffer) || record == nullptr)
        return kResultBadArgument;
    // A refused identifier still comes with the proposed one, so read whatever the status.
    if (!ReadAccountParameters(BodyOf(buffer), record, created, true))
        return kResultFailed;
    return CreateAccountResult(buffer->commandStatus);
}

int ReadGetAccountInfoReply(smsSMPP* buffer, AccountRecord* record) {
    if (!Usable(buffer) || record == nullptr)
        return kResultBadArgument;
    const int result = GetAccountInfoResult(buffer->commandStatus);
    // Unlike the create reply, record is untouched unless the status maps to success.
    if (result != kResultOk)
        return result;
    return ReadAccountParameters(BodyOf(buffer), record, nullptr, false) ? result : kResultFailed;
}

int ReadModifyAccountReply(smsSMPP* buffer, AccountRecord* record) {
    if (!Usable(buffer) || record == nullptr)
        return kResultBadArgument;
    const int result = ModifyAccountResult(buffer->commandStatus);
    if (result != kResultOk)
        return result;
    return ReadAccountParameters(BodyOf(buffer), record, nullptr, false) ? result : kResultFailed;
}

namespace {

bool ReadProcessedParameter(const Parameter& parameter, ProcessedMessage* message) {
    FieldReader value = parameter.value;
    switch (parameter.tag) {
        case tag::kSourcePort:
            // A port value must be exactly two octets; any other length fails the whole reply.
            return value.Remaining() == 2 && value.Short(&message->sourcePort);
        case tag::kDestinationPort:
            return value.Remaining() == 2 && value.Short(&message->destinationPort);
        case tag::kMessagePayload:
            // textLength is what Rest reports as copied, bounded by the size of text.
            message->textLength =
                static_cast<std::int32_t>(value.Rest(message->text, sizeof message->text));
            return true;
        case tag::kCostAndReference:
            message->hasCost = true;
            return ReadCostAndReference(value, &message->cost, &message->reference);
        case tag::kEmailNotice:
            // The notice mode short is required; the address is whatever octets follow it,
            // possibly none.
            if (!value.Short(&message->noticeMode))
                return false;
            value.Rest(message->noticeAddress, sizeof message->noticeAddress);
            return true;
        case tag::kReferenceAndName:
            return ReadReferenceAndName(value, message->privateReference, message->destinationName);
        default:  // 0x0005, 0x1604 and unknown tags are skipped by their length
            return true;
    }
}

}  // namespace

int ReadProcessedMessageReply(smsSMPP* buffer, ProcessedMessage* message) {
    if (!Usable(buffer) || message == nullptr)
        return kResultBadArgument;
    const int result = ProcessedMessageResult(buffer->commandStatus);
    if (buffer->commandStatus != 0)
        return result;
    FieldReader body = BodyOf(buffer);
    char scheduleTime[kDateTextSize + 1];
    char validityEnd[kDateTextSize + 1];
    std::uint32_t state = 0;
    std::uint32_t errorCode = 0;
    std::uint32_t ignored = 0;
    // The body's fixed part has to be complete in this order; the skipped octet runs and the
    // unnamed long are stepped over without use.
    if (!body.SkipString() || !body.Skip(2) || !body.String(message->originator) || !body.Skip(2) ||
        !body.String(message->destination) || !body.Skip(3) || !body.String(scheduleTime) ||
        !body.String(validityEnd) || !body.String(message->finalDate) ||
        !body.Long(&message->reference) || !body.Long(&ignored) || !body.Long(&state) ||
        !body.Long(&errorCode) || !body.Skip(2)) {
        return kResultFailed;
    }
    // Both times are parsed from their date texts; ParseDateText decides what an empty text gives.
    message->scheduleTime = ParseDateText(scheduleTime);
    message->validityEnd = ParseDateText(validityEnd);
    message->state = ProcessedMessageState(state, errorCode);
    message->errorCode = static_cast<std::int32_t>(errorCode);
    // Counting parameters turns an accepted reply that ends right after its fixed fields into a 2.
    int parameters = 0;
    while (!body.AtEnd()) {
        Parameter parameter;
        if (!NextParameter(body, &parameter) || !ReadProcessedParameter(parameter, message)) {
            return kResultFailed;
        }
        ++parameters;
    }
    return parameters > 0 ? result : kResultFailed;
}

}  // namespace ondapost::protocol
