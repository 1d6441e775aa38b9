// The command script /cgi-bin/sendsms.cgi: one query in, one answer out, against the shared
// gateway. No sockets here, so it can be driven directly (and fuzzed).
//
// A query without a "command" argument is the client's connection probe and is answered with
// SMSRESULT 6, like a query naming no known command: only a script that is really there
// answers that way. The other answers carry the result code of the operation (1 success,
// 3 the login that activated the account, 42 an unknown or closed SESSIONID, 26 a missing
// argument, 6 an unreadable one, and the gateway's own codes) and, on success, the elements
// each command's reader looks for.
#pragma once

#include <string>
#include <string_view>

#include "gateway-sim/core/gateway.h"
#include "gateway-sim/web/answer.h"
#include "gateway-sim/web/query.h"
#include "gateway-sim/web/web_sessions.h"

namespace gateway_sim {

namespace web_command {
inline constexpr std::string_view kProbe = "";  // a query without a command
inline constexpr std::string_view kLogin = "Login";
inline constexpr std::string_view kLogout = "Logout";
inline constexpr std::string_view kSend = "SendSMS2";
inline constexpr std::string_view kReadStatus = "ReadStatus2";
inline constexpr std::string_view kCreateAccount = "CreateAccount";
inline constexpr std::string_view kGetAccountInfo = "GetAccountInfo";
inline constexpr std::string_view kModifyAccount = "ModifyAccount";
}  // namespace web_command

namespace web_result {
inline constexpr int kBadArgument = 6;
inline constexpr int kBadReference = 18;
inline constexpr int kMissingArgument = 26;
}  // namespace web_result

// The command a query names ("" for the probe).
std::string CommandOf(const QueryArguments& query);

// Runs one query of the command script.
WebAnswer HandleScriptQuery(Gateway& gateway, WebSessions& sessions, const QueryArguments& query);

}  // namespace gateway_sim
