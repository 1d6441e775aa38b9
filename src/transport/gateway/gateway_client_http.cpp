// The gateway client's operations over the gateway's command script (HTTP).
#include "platform/bounded_text.h"
#include "protocol/result_codes.h"
#include "transport/gateway/gateway_client.h"

using namespace ondapost::platform;
using namespace ondapost::protocol;

namespace ondapost::transport {

// Maps the message and its options onto the command script's query; the message type and the
// originator number are not part of it. The reference is copied only on success, while state,
// error code and cost are copied from the answer whatever the result, so a refusal can still
// report the gateway's state and error.
int GatewayClient::HttpSend(const OutgoingMessage& message, SendOutcome* outcome) {
    const SendOptions& options = message.options;
    SendQueryArgs args;
    args.destinationNumber = message.destinationNumber;
    args.destinationName = message.destinationName;
    args.text = message.text;
    args.deferred = options.deferred;
    args.deferredTime = options.deferredTime;
    args.emailOnSuccess = options.emailOnSuccess;
    args.emailOnError = options.emailOnFailure;
    args.noticeEmail = message.noticeEmail;
    args.flash = options.flash;
    args.confidential = options.confidential;
    args.privateReference = message.privateReference;
    SendAnswer answer;
    const int result = http_.Send(args, &answer);
    if (result == kResultOk)
        outcome->reference = answer.reference;
    outcome->state = answer.state;
    outcome->errorCode = answer.errorCode;
    outcome->cost = answer.cost;
    return result;
}

// On any failure the outcome is left untouched, so it keeps whatever the caller put there.
int GatewayClient::HttpReadStatus(int reference, StatusOutcome* outcome) {
    StatusAnswer answer;
    const int result = http_.ReadStatus(reference, &answer);
    if (result == kResultOk) {
        outcome->state = answer.state;
        outcome->errorCode = answer.errorCode;
        outcome->finalDate = answer.finalDate;
    }
    return result;
}

// Only the proposed user id is filled here, even on failure; password and message stay as the
// caller set them.
int GatewayClient::HttpCreateAccount(const NewAccount& account, CreatedAccount* created) {
    char proposed[kProposedUserIdSize] = "";
    const int result = http_.CreateAccount(account, proposed);
    CopyBounded(created->proposedUserId, proposed);
    return result;
}

}  // namespace ondapost::transport
