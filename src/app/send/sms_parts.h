// The SMS length rule: how many SMS a text takes and how many characters it has left. The
// send pages' counters, the price of a send and the journal's "SMS transmis" all count so.
#pragma once

#include <string_view>

namespace ondapost::app {

// The largest text, in weighted characters, that the gateway still carries as one message.
inline constexpr int kLargestMessageWeight = 623;

// The weight of a Windows-1252 text: the characters of the GSM extension table ({ } [ ] ~ ^ |
// \ and the euro sign 0x80) count two, every other byte one.
int WeightedLength(std::string_view text);

// Counts `text` (up to its first NUL). True when it fits: `remaining` is the characters left
// before the next limit (160, 306, 469, 623) and `smsCount` the number of SMS (0 for an empty
// text). False past 623 weighted characters, with both outputs 0. Either output may be null.
bool CountSmsParts(std::string_view text, int* remaining, int* smsCount);

// The number of SMS alone (0 for a text too long to send).
int SmsCount(std::string_view text);

}  // namespace ondapost::app
