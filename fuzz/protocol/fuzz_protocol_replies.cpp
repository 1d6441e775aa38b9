// Arbitrary bytes through every reply reader: a reply must never crash a reader nor make it
// read outside its buffer, whatever its length, fields or optional parameters.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "protocol/account_record.h"
#include "protocol/message_buffer.h"
#include "protocol/replies.h"

using namespace ondapost::protocol;

namespace {

void ReadWithEveryReader(smsSMPP* buffer) {
    LoginReply login;
    ReadLoginReply(buffer, &login);
    ReadLogoutReply(buffer);
    SubmitReply submit;
    ReadSubmitReply(buffer, &submit);
    StatusReply status;
    ReadStatusReply(buffer, &status);
    AccountRecord record = EmptyAccountRecord();
    CreateAccountReply created;
    ReadCreateAccountReply(buffer, &record, &created);
    ReadGetAccountInfoReply(buffer, &record);
    ReadModifyAccountReply(buffer, &record);
    ProcessedMessage processed;
    ReadProcessedMessageReply(buffer, &processed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    smsSMPP* buffer = smsSMPP_New();
    if (buffer == nullptr)
        return 0;
    // As received: the announced length is checked against the bytes.
    smsSMPP_Load(buffer, data, size);
    ReadWithEveryReader(buffer);
    // With the length made right, so that the bodies themselves are explored.
    if (size >= 16 && size <= kMaxPduLength) {
        std::vector<std::uint8_t> pdu(data, data + size);
        pdu[0] = static_cast<std::uint8_t>(size >> 24);
        pdu[1] = static_cast<std::uint8_t>(size >> 16);
        pdu[2] = static_cast<std::uint8_t>(size >> 8);
        pdu[3] = static_cast<std::uint8_t>(size);
        if (smsSMPP_Load(buffer, pdu.data(), pdu.size()) == 1)
            ReadWithEveryReader(buffer);
    }
    smsSMPP_Free(buffer);
    return 0;
}
