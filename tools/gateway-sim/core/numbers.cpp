/*
 * Normalises telephone numbers to "+<digits>", prices one SMS part by the longest calling code
 * that prefixes the number, and counts the parts of a text. UnitCost expects the form
 * InternationalNumber returns; any other form, or an unlisted country, gives no price.
 */
#include "gateway-sim/core/numbers.h"

#include <array>

namespace gateway_sim {
namespace {

struct CountryCost {
    std::string_view calling_code;
    int credits;
};

// A small route table: the longest matching calling code wins.
constexpr std::array<CountryCost, 22> kCosts{{
    {"33", 1}, {"262", 1}, {"590", 1}, {"594", 1}, {"596", 1}, {"687", 2}, {"689", 2}, {"32", 2},
    {"41", 2}, {"352", 2}, {"377", 2}, {"44", 2},  {"49", 2},  {"34", 2},  {"39", 2},  {"351", 2},
    {"31", 2}, {"1", 3},   {"212", 3}, {"213", 3}, {"216", 3}, {"221", 3},
}};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::string> InternationalNumber(std::string_view number,
                                               std::string_view country_prefix) {
    std::string digits;
    bool plus = false;
    for (size_t i = 0; i < number.size(); ++i) {
        const char c = number[i];
        if (c == ' ' || c == '.' || c == '-')
            continue;
        // A "+" counts only once and only before any digit. A second "+", or one after digits,
        // fails as a non-digit.
        if (c == '+' && digits.empty() && !plus) {
            plus = true;
            continue;
        }
        if (!IsDigit(c))
            return std::nullopt;
        digits.push_back(c);
    }
    if (!plus) {
        // With an empty prefix, "06 12 34 56 78" becomes "33" + "612345678", giving
        // "+33612345678". "0044..." simply loses its "00".
        if (digits.starts_with("00")) {
            digits.erase(0, 2);
        } else if (digits.starts_with("0")) {
            std::string prefix(country_prefix.empty() ? std::string_view("33") : country_prefix);
            for (char c : prefix) {
                if (!IsDigit(c))
                    return std::nullopt;
            }
            digits = prefix + digits.substr(1);
        }
    }
    // The result has 6 to 15 digits and never starts with 0, so "+0..." and "0000..." are both
    // refused.
    if (digits.size() < 6 || digits.size() > 15 || digits[0] == '0')
        return std::nullopt;
    return "+" + digits;
}

std::optional<int> UnitCost(std::string_view international_number) {
    if (!international_number.starts_with("+"))
        return std::nullopt;
    const std::string_view digits = international_number.substr(1);
    const CountryCost* best = nullptr;
    // Among every entry whose calling code starts the number, the longest code is kept. "+262..."
    // costs 1 and "+1..." costs 3.
    for (const CountryCost& entry : kCosts) {
        if (digits.starts_with(entry.calling_code) &&
            (best == nullptr || entry.calling_code.size() > best->calling_code.size())) {
            best = &entry;
        }
    }
    if (best == nullptr)
        return std::nullopt;
    return best->credits;
}

// Each listed extension character weighs two and every other byte weighs one. An empty text still
// counts as one part.
int SmsParts(std::string_view text) {
    int weight = 0;
    for (char c : text) {
        const bool extension = c == '{' || c == '}' || c == '[' || c == ']' || c == '~' ||
                               c == '^' || c == '|' || c == '\\' || c == '\x80';
        weight += extension ? 2 : 1;
    }
    if (weight == 0)
        return 1;
    constexpr std::array<int, 4> kLimits{160, 306, 469, 623};
    for (size_t i = 0; i < kLimits.size(); ++i) {
        if (weight <= kLimits[i])
            return static_cast<int>(i) + 1;
    }
    // Beyond 623, parts are weight divided by 153, rounded up: a weight of 700 gives 852 / 153 =
    // 5.
    return (weight + 152) / 153;
}

}  // namespace gateway_sim
