// Octets written by hand in tests: hex pairs (spaces anywhere between them) and quoted
// characters taken as they are, e.g. Octets(R"(00 00 00 11 "ab" 00)").
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace ondapost::protocol::smpp::testing {

// Outside quotes, only spaces and newlines are skipped; any other character must begin a two-digit
// hex pair, so a tab, a stray letter or a lone digit throws invalid_argument and the test fails
// loudly instead of running on wrong octets.
inline std::vector<std::uint8_t> Octets(std::string_view written) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        throw std::invalid_argument("not a hex digit in a test's octets");
    };
    std::vector<std::uint8_t> octets;
    for (std::size_t at = 0; at < written.size();) {
        const char c = written[at];
        if (c == ' ' || c == '\n') {
            ++at;
        } else if (c == '"') {
            // Quoted text is copied byte for byte up to the next quote, so a quote character
            // cannot itself appear inside quoted text.
            const std::size_t close = written.find('"', at + 1);
            if (close == std::string_view::npos)
                throw std::invalid_argument("unclosed quote in a test's octets");
            for (std::size_t i = at + 1; i < close; ++i)
                octets.push_back(static_cast<std::uint8_t>(written[i]));
            at = close + 1;
        } else {
            // A hex digit in the last position has no partner; checking before reading at + 1
            // keeps the lookup in range.
            if (at + 1 >= written.size())
                throw std::invalid_argument("odd hex digit in a test's octets");
            // For example "7F" gives 7 * 16 + 15 = 127.
            octets.push_back(static_cast<std::uint8_t>(nibble(c) * 16 + nibble(written[at + 1])));
            at += 2;
        }
    }
    return octets;
}

}  // namespace ondapost::protocol::smpp::testing
