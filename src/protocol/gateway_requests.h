// One request and its reply on a gateway connection, for each of the eight commands.
//
// Each call builds the request, writes it (advancing the connection's sequence number),
// reads the reply carrying the request's number (late replies to earlier requests are
// skipped) and returns the command's result code: 6 for a null argument, 2 when the exchange
// fails on the socket, 6000 when memory runs out. The connection stays open whatever happens;
// once its stream can no longer be trusted, every later call on it gives 2 at once.
#pragma once

#include <cstdint>
#include <ctime>

#include "protocol/account_record.h"
#include "protocol/replies.h"
#include "protocol/requests.h"

struct GatewayConnection;

namespace ondapost::protocol {

int GatewayLogin(GatewayConnection* connection, const LoginRequest& request, LoginReply* reply);
int GatewayLogout(GatewayConnection* connection);
int GatewaySubmit(GatewayConnection* connection, const SubmitRequest& request, SubmitReply* reply);
int GatewayReadStatus(GatewayConnection* connection, std::int32_t reference, StatusReply* reply);
int GatewayGetProcessedMessage(GatewayConnection* connection, std::uint32_t kind, std::uint32_t key,
                               std::time_t since, ProcessedMessage* message);

// Sends `record` padded for sending (the caller's copy is not changed by the padding);
// the reply's record and proposal then replace it. `created` may be null.
int GatewayCreateAccount(GatewayConnection* connection, AccountRecord* record,
                         CreateAccountReply* created);
// Sends the identity in an otherwise empty record; the reply's record goes to `record`.
int GatewayGetAccountInfo(GatewayConnection* connection, const char* companyId,
                          const char* companyPassword, const char* userId, const char* userPassword,
                          AccountRecord* record);
int GatewayModifyAccount(GatewayConnection* connection, AccountRecord* record);

}  // namespace ondapost::protocol
