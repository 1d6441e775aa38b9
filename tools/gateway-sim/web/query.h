// The query string of a request to the command script, read as the client writes it: every
// octet other than a letter or a digit arrives as "%XX", and the decoded values are
// Windows-1252 text, byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gateway_sim {

// Longest argument value kept (after decoding). Client arguments are far shorter; this only
// stops a hostile query from making the gateway keep a large text.
inline constexpr size_t kArgumentCap = 1024;

// "%XX" becomes the octet 0xXX and "+" a space; a "%" not followed by two hexadecimal digits
// stays as it is. A decoded NUL ends the value, as it would end the client's C string.
std::string DecodeArgument(std::string_view encoded);

class QueryArguments {
  public:
    QueryArguments() = default;
    // Splits "name=value&name=value..." (the part after "?"). An argument without "=" has an
    // empty value; values longer than kArgumentCap are cut.
    static QueryArguments Parse(std::string_view query);

    // The first argument of this name (names compare without regard to case).
    std::optional<std::string> Get(std::string_view name) const;
    // The value, or the empty text when the argument is missing.
    std::string Text(std::string_view name) const { return Get(name).value_or(""); }
    bool Has(std::string_view name) const { return Get(name).has_value(); }
    bool empty() const { return arguments_.empty(); }

  private:
    std::vector<std::pair<std::string, std::string>> arguments_;
};

}  // namespace gateway_sim
