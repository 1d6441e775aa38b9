/*
 * Decides whether a national part is a mobile number by comparing its start with each prefix;
 * substr clips at the text's end, so a part shorter than a prefix never matches it.
 */
#include "data/numbers/mobile_rule.h"

#include <algorithm>

namespace ondapost::data {

bool IsMobileNationalPart(const CountryRule& rule, std::string_view nationalPart) {
    if (rule.mobilePrefixes.empty()) {
        return true;
    }
    return std::any_of(rule.mobilePrefixes.begin(), rule.mobilePrefixes.end(),
                       [nationalPart](const std::string& prefix) {
                           return nationalPart.substr(0, prefix.size()) == prefix;
                       });
}

}  // namespace ondapost::data
