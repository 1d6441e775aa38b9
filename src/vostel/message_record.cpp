/*
 * Converts between the caller's SmsMessageRecord and the protocol's structures, in both
 * directions. SubmitRequestOf builds the send request from a record: it copies the addresses,
 * times, text and ports, turns the option flags into notice-mode bits, and turns the delivery
 * target into a subunit. FillRecord goes the other way for a processed message. It makes bounded
 * string copies, narrows times to 32 bits, turns notice bits back into option flags and copies the
 * text with its exact length. The callers in messages.cpp check the type and coding before
 * SubmitRequestOf and clear the record before FillRecord.
 */
#include "message_record.h"

#include <cstring>

#include "platform/bounded_text.h"

using namespace ondapost::protocol;
using namespace ondapost::platform;

namespace ondapost::vostel {

namespace {

// Any target other than the three named ones, including 0, gives subunit 2. For example,
// SMS_TARGET_SIM gives 3.
std::uint8_t SubunitOf(std::int32_t deliveryTarget) {
    switch (deliveryTarget) {
        case SMS_TARGET_DISPLAY:
            return 1;
        case SMS_TARGET_SIM:
            return 3;
        case SMS_TARGET_EXTERNAL:
            return 4;
        default:
            return 2;  // mobile equipment
    }
}

// Record times are unsigned 32-bit seconds. A time at or before the epoch, or past UINT32_MAX, is
// stored as 0 rather than wrapped: 4294967296 gives 0, while 1 gives 1.
std::uint32_t RecordTime(std::time_t when) {
    return when > 0 && when <= static_cast<std::time_t>(UINT32_MAX)
               ? static_cast<std::uint32_t>(when)
               : 0;
}

}  // namespace

SubmitRequest SubmitRequestOf(const SmsMessageRecord& message, int type, int dataCoding,
                              const char* privateReference, const char* destinationName) {
    SubmitRequest request;
    // Every field is bounded by the request builder, even when the caller left no NUL.
    request.originator = message.originator;
    request.destination = message.destination;
    // Only a fax is sent with protocol id 2; every other accepted type uses 0.
    request.protocolId = type == SMS_TYPE_FAX ? 2 : 0;
    request.deferred = (message.optionFlags & SMS_OPTION_DEFERRED) != 0;
    // Both times are copied whatever the flags say; the two bools next to them carry the flags.
    request.deferredTime = static_cast<std::time_t>(message.deferredTime);
    request.hasValidityEnd = (message.optionFlags & SMS_OPTION_VALIDITY_END) != 0;
    request.validityEnd = static_cast<std::time_t>(message.validityEndTime);
    // The cast to 8 bits loses nothing, because SMS_Send has already refused any coding outside
    // 0..255.
    request.dataCoding = static_cast<std::uint8_t>(dataCoding);
    request.text = message.text;
    request.destAddrSubunit = SubunitOf(message.deliveryTarget);
    request.destinationPort = message.destinationPort;
    request.sourcePort = message.sourcePort;
    // The mode starts at zero and each flag adds its own bit, so setting both flags gives
    // kNoticeOnError | kNoticeOnSuccess.
    request.noticeMode = 0;
    if ((message.optionFlags & SMS_OPTION_NOTICE_ON_ERROR) != 0)
        request.noticeMode |= kNoticeOnError;
    if ((message.optionFlags & SMS_OPTION_NOTICE_ON_SUCCESS) != 0) {
        request.noticeMode |= kNoticeOnSuccess;
    }
    request.noticeAddress = message.noticeAddress;
    request.privateReference = privateReference;
    request.destinationName = destinationName;
    return request;
}

void FillRecord(const ProcessedMessage& processed, SmsMessageRecord* message) {
    CopyBounded(message->originator, sizeof message->originator, processed.originator);
    CopyBounded(message->destination, sizeof message->destination, processed.destination);
    message->deferredTime = RecordTime(processed.scheduleTime);
    message->validityEndTime = RecordTime(processed.validityEnd);
    CopyBounded(message->finalDate, sizeof message->finalDate, processed.finalDate);
    message->messageReference = static_cast<std::int32_t>(processed.reference);
    message->state = processed.state;
    message->errorCode = processed.errorCode;
    // Only the two notice flags are rebuilt here; the deferred and validity-end flags are left
    // clear even when their times were filled.
    message->optionFlags = 0;
    if ((processed.noticeMode & kNoticeOnError) != 0)
        message->optionFlags |= SMS_OPTION_NOTICE_ON_ERROR;
    if ((processed.noticeMode & kNoticeOnSuccess) != 0) {
        message->optionFlags |= SMS_OPTION_NOTICE_ON_SUCCESS;
    }
    message->sourcePort = processed.sourcePort;
    message->destinationPort = processed.destinationPort;
    // The text may hold NULs; keep exactly what arrived (at most 500 octets).
    std::memcpy(message->text, processed.text, static_cast<std::size_t>(processed.textLength));
    // The terminator goes right after the copied octets, so the text and its NUL take textLength +
    // 1 octets of the record's array.
    message->text[processed.textLength] = '\0';
    message->textLength = processed.textLength;
    // Without a cost in the reply, the field keeps whatever the caller's clearing left there.
    if (processed.hasCost)
        message->cost = processed.cost;
    CopyBounded(message->noticeAddress, sizeof message->noticeAddress, processed.noticeAddress);
}

}  // namespace ondapost::vostel
