// Between the caller's SmsMessageRecord and the protocol's request and reply fields.
#pragma once

#include "protocol/replies.h"
#include "protocol/requests.h"
#include "vostel.h"

namespace ondapost::vostel {

// The send request of a record whose type and coding were checked (type 2 or 12, coding
// already defaulted). The request points into the record and the two strings.
protocol::SubmitRequest SubmitRequestOf(const SmsMessageRecord& message, int type, int dataCoding,
                                        const char* privateReference, const char* destinationName);

// Fills a cleared record from a processed message.
void FillRecord(const protocol::ProcessedMessage& processed, SmsMessageRecord* message);

}  // namespace ondapost::vostel
