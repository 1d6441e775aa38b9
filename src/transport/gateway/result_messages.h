// Result codes of the gateway operations and the message each one shows the person: a
// string-table id of the language modules and its French text (Windows-1252), which the
// desktop program shows when no language module is loaded.
#pragma once

#include <span>

namespace ondapost::transport {

// Codes the client produces itself; the gateway's own codes arrive in its answers.
inline constexpr int kGatewayOk = 1;
inline constexpr int kGatewayFailed = 2;
inline constexpr int kGatewayLoginSecondKind = 3;
inline constexpr int kGatewayBadArgument = 6;
inline constexpr int kGatewayNotConnected = 8;
inline constexpr int kGatewayUnreachable = 10;
inline constexpr int kGatewayNoAnswer = 12;
inline constexpr int kGatewayLinkLost = 22;
inline constexpr int kGatewayOutOfMemory = 6000;

struct ResultMessage {
    int code;
    int stringId;
    const char* text;  // Windows-1252; "\n" is a line break
};

// The message of a result code; an unknown code gives the generic "Erreur." (id 61280).
const ResultMessage& FindResultMessage(int code);

// Every code with its own message, in table order (the generic one excluded).
std::span<const ResultMessage> ResultMessages();

// The text a message state is shown with in the journal (Windows-1252); "?" for a state
// without its own text.
const char* MessageStateText(int state);

}  // namespace ondapost::transport
