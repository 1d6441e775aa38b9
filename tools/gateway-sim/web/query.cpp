/*
 * Turns a raw query string into decoded name and value pairs. Parse cuts it at each '&', splits
 * each piece at its first '=', and passes both halves through DecodeArgument. Pairs are kept in
 * arrival order, so Get, which compares names without regard to case, returns the first one of a
 * repeated name.
 */
#include "gateway-sim/web/query.h"

#include <algorithm>
#include <cctype>

namespace gateway_sim {
namespace {

// Bounds the number of arguments kept from one query for the same reason as kArgumentCap.
constexpr size_t kArgumentCountCap = 64;

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string DecodeArgument(std::string_view encoded) {
    std::string decoded;
    decoded.reserve(std::min(encoded.size(), kArgumentCap));
    // The loop stops once kArgumentCap decoded octets are kept, so a long value is cut rather than
    // refused; "%41%42", for example, uses six input octets to keep two.
    for (size_t i = 0; i < encoded.size() && decoded.size() < kArgumentCap; ++i) {
        char c = encoded[i];
        if (c == '+') {
            c = ' ';
        } else if (c == '%' && i + 2 < encoded.size() && HexValue(encoded[i + 1]) >= 0 &&
                   HexValue(encoded[i + 2]) >= 0) {
            // Both digits were checked first: for "%4G" the check fails, the '%' is kept as it is,
            // and the next two octets are read as ordinary characters.
            c = static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
            i += 2;
        }
        if (c == '\0')
            break;
        decoded.push_back(c);
    }
    return decoded;
}

QueryArguments QueryArguments::Parse(std::string_view query) {
    QueryArguments result;
    // Arguments beyond kArgumentCountCap are dropped without notice; empty pieces such as the one
    // in "a=1&&b=2" are skipped and do not count.
    while (!query.empty() && result.arguments_.size() < kArgumentCountCap) {
        const size_t end = std::min(query.find('&'), query.size());
        const std::string_view argument = query.substr(0, end);
        query.remove_prefix(std::min(end + 1, query.size()));
        if (argument.empty())
            continue;
        const size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view{} : argument.substr(equals + 1);
        result.arguments_.emplace_back(DecodeArgument(name), DecodeArgument(value));
    }
    return result;
}

std::optional<std::string> QueryArguments::Get(std::string_view name) const {
    for (const auto& [argument_name, value] : arguments_) {
        if (SameName(argument_name, name))
            return value;
    }
    return std::nullopt;
}

}  // namespace gateway_sim
