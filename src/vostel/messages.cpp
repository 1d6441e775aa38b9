// Sending a message, reading its state, fetching processed messages.
#include <cstring>

#include "message_record.h"
#include "platform/bounded_text.h"
#include "protocol/gateway_requests.h"
#include "protocol/result_codes.h"
#include "vostel.h"

using namespace ondapost::protocol;
using namespace ondapost::vostel;
using namespace ondapost::platform;

extern "C" {

// All four pointers are required. On success only messageReference, and cost when the reply has
// one, are written back. On any failure the record is untouched and the gateway's result is
// returned unchanged.
VOSTEL_API int SMS_Send(GatewayConnection* connection, SmsMessageRecord* message,
                        const char* privateReference, const char* destinationName) {
    if (connection == nullptr || message == nullptr || privateReference == nullptr ||
        destinationName == nullptr) {
        return kResultBadArgument;
    }
    // Zero means default: type 0 becomes SMS and coding 0 becomes 1. So a record with both set to
    // 0 is sent as an SMS with coding 1, while a fax with coding 8 is refused.
    const int type = message->messageType == 0 ? SMS_TYPE_SMS : message->messageType;
    const int dataCoding = message->dataCoding == 0 ? 1 : message->dataCoding;
    const bool accepted = type == SMS_TYPE_SMS || (type == SMS_TYPE_FAX && dataCoding == 1);
    // Keeping the coding within 0..0xFF lets SubmitRequestOf narrow it to one octet without
    // change.
    if (!accepted || dataCoding < 0 || dataCoding > 0xFF)
        return kResultBadArgument;

    const SubmitRequest request =
        SubmitRequestOf(*message, type, dataCoding, privateReference, destinationName);
    SubmitReply reply;
    const int result = GatewaySubmit(connection, request, &reply);
    if (result != kResultOk)
        return result;
    message->messageReference = reply.reference;
    if (reply.hasCost)
        message->cost = reply.cost;
    return result;
}

// The lookup uses the messageReference already in the record, normally the one SMS_Send stored.
// The two buffers must hold SMS_PRIVATE_REFERENCE_SIZE and SMS_DESTINATION_NAME_SIZE octets.
VOSTEL_API int SMS_ReadStatus(GatewayConnection* connection, SmsMessageRecord* message,
                              char* privateReference, char* destinationName) {
    if (connection == nullptr || message == nullptr || privateReference == nullptr ||
        destinationName == nullptr) {
        return kResultBadArgument;
    }
    // The outputs are emptied before the request, so a failed call leaves them empty rather than
    // stale.
    privateReference[0] = '\0';
    destinationName[0] = '\0';
    StatusReply reply;
    const int result = GatewayReadStatus(connection, message->messageReference, &reply);
    if (result != kResultOk)
        return result;
    CopyBounded(message->finalDate, sizeof message->finalDate, reply.finalDate);
    message->state = reply.state;
    message->errorCode = reply.errorCode;
    if (reply.hasCost)
        message->cost = reply.cost;
    CopyBounded(privateReference, SMS_PRIVATE_REFERENCE_SIZE, reply.privateReference);
    CopyBounded(destinationName, SMS_DESTINATION_NAME_SIZE, reply.destinationName);
    return result;
}

// Only kinds 0 to 2 and a nonzero key are accepted. Anything else is refused before the record or
// the buffers are touched.
VOSTEL_API int SMS_GetProcessedMessage(GatewayConnection* connection, int kind, uint32_t key,
                                       time_t since, SmsMessageRecord* message,
                                       char* privateReference, char* destinationName) {
    if (connection == nullptr || kind < 0 || kind > 2 || key == 0 || message == nullptr ||
        privateReference == nullptr || destinationName == nullptr) {
        return kResultBadArgument;
    }
    // The whole record is zeroed first. A failed call therefore returns a cleared record, and
    // every field FillRecord does not set stays 0.
    std::memset(message, 0, sizeof *message);
    privateReference[0] = '\0';
    destinationName[0] = '\0';
    ProcessedMessage processed;
    const int result = GatewayGetProcessedMessage(connection, static_cast<std::uint32_t>(kind), key,
                                                  since, &processed);
    if (result != kResultOk)
        return result;
    FillRecord(processed, message);
    CopyBounded(privateReference, SMS_PRIVATE_REFERENCE_SIZE, processed.privateReference);
    CopyBounded(destinationName, SMS_DESTINATION_NAME_SIZE, processed.destinationName);
    return result;
}

}  // extern "C"
