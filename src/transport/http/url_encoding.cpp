/*
 * Percent-encodes query arguments. ASCII letters and digits pass through, and every other octet
 * becomes "%" followed by two upper-case hexadecimal digits, until the argument's limit is
 * reached. EncodeArgument runs the same encoder into a fresh string.
 */
#include "transport/http/url_encoding.h"

namespace ondapost::transport {

namespace {

bool IsAsciiAlphanumeric(unsigned char octet) {
    return (octet >= '0' && octet <= '9') || (octet >= 'A' && octet <= 'Z') ||
           (octet >= 'a' && octet <= 'z');
}

}  // namespace

void AppendEncodedArgument(std::string* out, const char* text, std::size_t limit) {
    // Returning here also keeps limit - 1 from wrapping round when the limit is 0.
    if (text == nullptr || limit == 0)
        return;
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::size_t written = 0;
    for (const char* at = text; *at != '\0'; ++at) {
        // Checked before each octet. With limit 4, "a b" writes "a" (1), then "%20" (4), then
        // stops before "b" because 4 >= 3.
        if (written >= limit - 1)
            break;
        // The unsigned cast makes octets above 127 index the table from 0 to 15; for example, 0xE9
        // is written "%E9".
        const auto octet = static_cast<unsigned char>(*at);
        if (IsAsciiAlphanumeric(octet)) {
            out->push_back(static_cast<char>(octet));
            written += 1;
        } else {
            out->push_back('%');
            out->push_back(kHexDigits[octet >> 4]);
            out->push_back(kHexDigits[octet & 0x0F]);
            written += 3;
        }
    }
}

std::string EncodeArgument(const char* text, std::size_t limit) {
    std::string out;
    AppendEncodedArgument(&out, text, limit);
    return out;
}

}  // namespace ondapost::transport
