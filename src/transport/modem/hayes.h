// The Hayes command set as the modem link speaks it: result lines and dial strings.
#pragma once

#include <string_view>

namespace ondapost::transport {

// What a modem's result line says (verbose results, ATV1).
enum class HayesResult {
    Other,  // an echoed command, RING, or anything this link does not act on
    Ok,
    Connect,  // "CONNECT" with or without its speed
    Busy,
    NoCarrier,
    NoDialTone,
    NoAnswer,
    Error,
};

// Classifies one result line, line ends already removed.
HayesResult ClassifyResultLine(std::string_view line);

// Whether the text can follow "ATDT" safely: dial digits, the tone/pulse/wait modifiers, and the
// separators people write in numbers. Control characters and ";" (which would end the command or
// keep the modem in command mode) are refused, and so is the empty text.
bool IsDialableString(std::string_view dial_string);

}  // namespace ondapost::transport
