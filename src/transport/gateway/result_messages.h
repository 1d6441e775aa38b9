// Result codes of the gateway operations and the message each one shows the person: a
// string-table id of the language modules and its French text (Windows-1252), which the
// desktop program shows when no language module is loaded.
#pragma once

#include <span>

#include "protocol/result_codes.h"

namespace ondapost::transport {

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
