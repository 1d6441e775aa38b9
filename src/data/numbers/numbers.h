// Telephone numbers: every number is stored and sent in international form, "+" then the
// country calling code and the national part, checked against the rules of its country in
// the Operators tree. The same tree prices each message.
#pragma once

#include <span>
#include <string>

#include "data/numbers/text_checks.h"
#include "data/transport_kind.h"
#include "data/xml/xml_tree.h"

namespace ondapost::data {

// Results of NormalizeNumber.
inline constexpr int kNumberValid = 1;
inline constexpr int kNumberInvalid = -1;    // not a number, national part too short or long
inline constexpr int kNumberNoCountry = -2;  // no country matches, or no country data
inline constexpr int kNumberNotMobile = -3;  // mobile required, no mobile prefix begins it

// Cleans `number`, brings it to international form and checks it against the first country
// of `countryTree` whose calling code begins it. A national number (beginning with a digit)
// is read as a number of `defaultCountryCode`, without its trunk prefix; "00" stands for "+".
// With `mobileRequired` the national part must pass the mobile rule (IsMobileNationalPart).
// On success (kNumberValid) `number` receives the international form and `countryCode` the
// calling code (`*number` and `*countryCode` for strings). On failure, and when the
// international form does not fit `number`, the caller's number is left unchanged. Countries
// without a calling code are ignored.
int NormalizeNumber(std::span<char> number, std::span<char> countryCode, CXMLTree* countryTree,
                    const char* defaultCountryCode, bool mobileRequired);
int NormalizeNumber(std::string* number, std::string* countryCode, CXMLTree* countryTree,
                    const char* defaultCountryCode, bool mobileRequired);

// Credits for `smsCount` SMS to a number in international form: the SMSPRICE of the first
// country whose "+" and calling code begin it, times the count; 0 when none matches, and
// always 0 over the modem transport (the telephone line bills it).
int MessagePrice(const char* number, int smsCount, CXMLTree* countryTree, int transport);

}  // namespace ondapost::data
