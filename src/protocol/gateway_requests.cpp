/*
 * Runs each gateway command as one request and reply on a connection, through the shared Exchange
 * template. Each public call checks its output pointer, then hands Exchange a builder that fills
 * the request body and a reader that decodes the reply. Exchange resets and reuses the
 * connection's own request and reply buffers, so two exchanges on one connection must not overlap.
 * Account requests are sent from a padded copy, while the reply is read into the caller's record.
 */
#include "protocol/gateway_requests.h"

#include "protocol/commands.h"
#include "protocol/gateway_connection.h"
#include "protocol/message_buffer.h"
#include "protocol/result_codes.h"

namespace ondapost::protocol {

namespace {

// Builds with `build`, writes the request, and reads its own reply with `read`. The
// connection's two buffers serve every exchange.
template <typename Build, typename Read>
int Exchange(GatewayConnection* connection, std::uint32_t commandId, Build build, Read read) {
    // A null connection yields kResultBadArgument; the public calls check their own output pointer
    // before this.
    if (connection == nullptr)
        return kResultBadArgument;
    smsSMPP* request = &connection->request;
    smsSMPP* reply = &connection->reply;
    int result = smsSMPP_Reset(request);
    if (result != kResultOk)
        return result;
    result = build(request);
    if (result != kResultOk)
        return result;
    // This is taken before sending because smsSMPP_Send advances the counter; the reply is matched
    // against this number, not the next one.
    const std::uint32_t sequenceNumber = connection->nextSequenceNumber;
    result = smsSMPP_Send(request, connection, commandId);
    if (result != kResultOk)
        return result;
    // The reply buffer is reset only after the write succeeds, so a failed build or send returns
    // without touching the previous reply.
    result = smsSMPP_Reset(reply);
    if (result != kResultOk)
        return result;
    result = smsSMPP_RecvReply(reply, connection, sequenceNumber);
    if (result != kResultOk)
        return result;
    // Moves the read position past the header so the reader starts at the body.
    smsSMPP_Rewind(reply);
    return read(reply);
}

}  // namespace

int GatewayLogin(GatewayConnection* connection, const LoginRequest& request, LoginReply* reply) {
    if (reply == nullptr)
        return kResultBadArgument;
    return Exchange(
        connection, command::kLogin, [&](smsSMPP* b) { return BuildLoginRequest(b, request); },
        [&](smsSMPP* b) { return ReadLoginReply(b, reply); });
}

int GatewayLogout(GatewayConnection* connection) {
    // Logout has no body: the build step adds nothing to the reset header.
    return Exchange(
        connection, command::kLogout, [](smsSMPP*) { return kResultOk; },
        [](smsSMPP* b) { return ReadLogoutReply(b); });
}

int GatewaySubmit(GatewayConnection* connection, const SubmitRequest& request, SubmitReply* reply) {
    if (reply == nullptr)
        return kResultBadArgument;
    return Exchange(
        connection, command::kSend, [&](smsSMPP* b) { return BuildSubmitRequest(b, request); },
        [&](smsSMPP* b) { return ReadSubmitReply(b, reply); });
}

int GatewayReadStatus(GatewayConnection* connection, std::int32_t reference, StatusReply* reply) {
    if (reply == nullptr)
        return kResultBadArgument;
    return Exchange(
        connection, command::kReadStatus,
        [&](smsSMPP* b) { return BuildReadStatusRequest(b, reference); },
        [&](smsSMPP* b) { return ReadStatusReply(b, reply); });
}

int GatewayGetProcessedMessage(GatewayConnection* connection, std::uint32_t kind, std::uint32_t key,
                               std::time_t since, ProcessedMessage* message) {
    if (message == nullptr)
        return kResultBadArgument;
    return Exchange(
        connection, command::kGetProcessedMessage,
        [&](smsSMPP* b) { return BuildProcessedMessageRequest(b, kind, key, since); },
        [&](smsSMPP* b) { return ReadProcessedMessageReply(b, message); });
}

int GatewayCreateAccount(GatewayConnection* connection, AccountRecord* record,
                         CreateAccountReply* created) {
    if (record == nullptr)
        return kResultBadArgument;
    // Padding a copy keeps the caller's record unpadded if the exchange fails, while the reply
    // reader receives `record` itself.
    AccountRecord padded = *record;
    PadAccountRecordForSending(padded);
    return Exchange(
        connection, command::kCreateAccount,
        [&](smsSMPP* b) { return BuildAccountRequest(b, padded); },
        [&](smsSMPP* b) { return ReadCreateAccountReply(b, record, created); });
}

int GatewayGetAccountInfo(GatewayConnection* connection, const char* companyId,
                          const char* companyPassword, const char* userId, const char* userPassword,
                          AccountRecord* record) {
    if (record == nullptr)
        return kResultBadArgument;
    // The identity is built before Exchange and captured by reference, so it lives through the
    // build step.
    const AccountRecord identity =
        AccountIdentityRecord(companyId, companyPassword, userId, userPassword);
    return Exchange(
        connection, command::kGetAccountInfo,
        [&](smsSMPP* b) { return BuildAccountRequest(b, identity); },
        [&](smsSMPP* b) { return ReadGetAccountInfoReply(b, record); });
}

int GatewayModifyAccount(GatewayConnection* connection, AccountRecord* record) {
    if (record == nullptr)
        return kResultBadArgument;
    // As for a create, only the copy is padded.
    AccountRecord padded = *record;
    PadAccountRecordForSending(padded);
    return Exchange(
        connection, command::kModifyAccount,
        [&](smsSMPP* b) { return BuildAccountRequest(b, padded); },
        [&](smsSMPP* b) { return ReadModifyAccountReply(b, record); });
}

}  // namespace ondapost::protocol
