/*
 * Classifies a Hayes modem result line into a HayesResult, and checks that a dial string holds
 * only dialling characters.
 */
#include "transport/modem/hayes.h"

#include <algorithm>

namespace ondapost::transport {

namespace {

bool StartsWithWord(std::string_view line, std::string_view word) {
    if (!line.starts_with(word))
        return false;
    // "CONNECT 1200" or "CONNECT/ARQ" but not "CONNECTED..." spelt by someone else.
    return line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '/';
}

}  // namespace

HayesResult ClassifyResultLine(std::string_view line) {
    // Trailing spaces are trimmed. Every comparison after that is exact and case-sensitive, so
    // "ok" is classed as Other.
    while (!line.empty() && line.back() == ' ')
        line.remove_suffix(1);
    if (line == "OK")
        return HayesResult::Ok;
    // Only CONNECT is matched as a leading word; every other result must equal the whole line.
    if (StartsWithWord(line, "CONNECT"))
        return HayesResult::Connect;
    if (line == "BUSY")
        return HayesResult::Busy;
    if (line == "NO CARRIER")
        return HayesResult::NoCarrier;
    if (line == "NO DIALTONE" || line == "NO DIAL TONE")
        return HayesResult::NoDialTone;
    if (line == "NO ANSWER")
        return HayesResult::NoAnswer;
    if (line == "ERROR")
        return HayesResult::Error;
    return HayesResult::Other;
}

// An empty string is refused, and any character outside kAllowed, such as the letter E, makes the
// whole string undialable.
bool IsDialableString(std::string_view dial_string) {
    constexpr std::string_view kAllowed = "0123456789*#+,ABCDabcdPpTtWw!@ -()";
    return !dial_string.empty() && std::all_of(dial_string.begin(), dial_string.end(), [&](char c) {
        return kAllowed.find(c) != std::string_view::npos;
    });
}

}  // namespace ondapost::transport
