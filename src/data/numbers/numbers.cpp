/*
 * Turns a typed telephone number into international form, checks it against the country rules, and
 * prices messages from the same rules. NormalizeNumber copies the caller's text, and Normalize
 * cleans it and rewrites "00" and national numbers. It then walks the COUNTRY elements in file
 * order and lets CheckAgainstCountry decide, the first non-zero verdict ending the walk. Only a
 * valid result is written back, to a char span or to strings.
 */
#include "data/numbers/numbers.h"

#include <climits>
#include <cstring>
#include <string_view>

#include "data/numbers/mobile_rule.h"
#include "data/runtime/operators_file.h"
#include "data/runtime/runtime_values.h"
#include "platform/bounded_text.h"

using namespace ondapost::platform;

namespace ondapost::data {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// "+" then the given parts. Built by appending: GCC 12 at -O3 sees a false overlap
// (-Wrestrict) in the insert that "+" + std::string inlines.
std::string International(std::string_view code, std::string_view national) {
    std::string number;
    number.reserve(1 + code.size() + national.size());
    number.push_back('+');
    number.append(code);
    number.append(national);
    return number;
}

bool BeginsWithDigit(std::string_view text) {
    return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

// Applies the rules of one country to a cleaned number; 0 when the country does not match.
int CheckAgainstCountry(std::string& number, const CountryRule& rule, std::string_view defaultCode,
                        bool mobileRequired) {
    std::string_view code = rule.callingCode;
    // Only the country whose code equals the default rewrites a national number, and the rewrite
    // stays in `number` for every country checked after it. Example: default "33" with trunk "0"
    // turns "0612345678" into "+33612345678".
    if (BeginsWithDigit(number) && code == defaultCode) {
        std::string_view national = number;
        std::string_view trunk = rule.trunkPrefix;
        if (StartsWith(national, trunk)) {
            national.remove_prefix(trunk.size());
        }
        number = International(code, national);
    }
    // Matching is a plain prefix test on the digits after "+": a code "3" would also match
    // "+33...", so file order decides between such codes.
    if (number.empty() || number[0] != '+' ||
        !StartsWith(std::string_view(number).substr(1), code)) {
        return 0;
    }
    std::string_view national = std::string_view(number).substr(1 + code.size());
    if (mobileRequired && !IsMobileNationalPart(rule, national)) {
        return kNumberNotMobile;
    }
    // The size counts the national part only: in "+33612345678" with code "33" it is 9, checked
    // against MINSIZE and MAXSIZE inclusive.
    auto length = static_cast<long long>(national.size());
    if (length < rule.minSize || length > rule.maxSize) {
        return kNumberInvalid;
    }
    return kNumberValid;
}

int Normalize(std::string& number, std::string& code, CXMLTree* countryTree,
              const char* defaultCountryCode, bool mobileRequired) {
    // Cleaning works in a local buffer of kMaxCleanLength characters, so longer input is cut
    // before any check; a text that fails cleaning is invalid even when no country tree is given.
    char cleaned[kMaxCleanLength + 1];
    CopyBounded(cleaned, std::string_view(number).substr(0, kMaxCleanLength));
    if (!CleanText(cleaned, kCleanNumber)) {
        return kNumberInvalid;
    }
    if (countryTree == nullptr) {
        return kNumberNoCountry;
    }
    std::string candidate = cleaned;
    // "0041..." becomes "+41...": the empty code passed to International leaves only the "+".
    if (StartsWith(candidate, "00")) {
        candidate = International({}, std::string_view(candidate).substr(2));
    }
    std::string_view defaultCode = defaultCountryCode != nullptr ? defaultCountryCode : "";
    for (XMLElement* country = countryTree->Find(kCountryPath); country;
         country = countryTree->FindNext()) {
        CountryRule rule = ReadCountryRule(*country);
        if (rule.callingCode[0] == '\0') {
            continue;  // without a calling code it would match every number
        }
        int result = CheckAgainstCountry(candidate, rule, defaultCode, mobileRequired);
        // Zero means this country's code does not begin the number, so the walk goes on; any other
        // verdict, valid or not, is final.
        if (result != 0) {
            if (result == kNumberValid) {
                number = candidate;
                code = rule.callingCode;
            }
            return result;
        }
    }
    return kNumberNoCountry;
}

}  // namespace

int NormalizeNumber(std::span<char> number, std::span<char> countryCode, CXMLTree* countryTree,
                    const char* defaultCountryCode, bool mobileRequired) {
    if (number.empty()) {
        return kNumberInvalid;
    }
    // strnlen stops at the span's end, so a field without a NUL is read up to its size.
    std::string text(number.data(), strnlen(number.data(), number.size()));
    std::string code;
    int result = Normalize(text, code, countryTree, defaultCountryCode, mobileRequired);
    if (result != kNumberValid) {
        return result;
    }
    // The international form plus its NUL must fit: a 12-byte field takes at most 11 characters.
    if (text.size() >= number.size()) {
        return kNumberInvalid;  // the international form does not fit the caller's field
    }
    CopyBounded(number.data(), number.size(), text);
    CopyBounded(countryCode.data(), countryCode.size(), code);
    return result;
}

int NormalizeNumber(std::string* number, std::string* countryCode, CXMLTree* countryTree,
                    const char* defaultCountryCode, bool mobileRequired) {
    std::string text = *number;
    std::string code;
    int result = Normalize(text, code, countryTree, defaultCountryCode, mobileRequired);
    if (result == kNumberValid) {
        *number = text;
        *countryCode = code;
    }
    return result;
}

int MessagePrice(const char* number, int smsCount, CXMLTree* countryTree, int transport) {
    // The number must already be international here; a national number matches no country and
    // costs 0.
    if (transport == kTransportTeletel || number == nullptr || countryTree == nullptr) {
        return 0;
    }
    std::string_view text = number;
    for (XMLElement* country = countryTree->Find(kCountryPath); country;
         country = countryTree->FindNext()) {
        CountryRule rule = ReadCountryRule(*country);
        if (rule.callingCode[0] == '\0') {
            continue;
        }
        if (text.empty() || text[0] != '+' || !StartsWith(text.substr(1), rule.callingCode)) {
            continue;
        }
        // The product is formed in long long so that count times price cannot overflow int, then
        // clamped to int: 3 SMS at 15 credits give 45.
        long long price = static_cast<long long>(smsCount) * rule.smsPrice;
        if (price > INT_MAX) {
            return INT_MAX;
        }
        if (price < INT_MIN) {
            return INT_MIN;
        }
        return static_cast<int>(price);
    }
    return 0;
}

}  // namespace ondapost::data
