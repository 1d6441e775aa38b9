// The mobile rule: which national numbers of a country are mobile numbers. Everything that
// requires a mobile number (number normalisation and every caller that asks it for a
// mobile) decides through this one function.
#pragma once

#include <string_view>

#include "data/runtime/operators_file.h"

namespace ondapost::data {

// True when `nationalPart` (the digits after "+" and the calling code) begins with one of
// the country's MOBILEPREFIX values. A country without any MOBILEPREFIX has no mobile rule
// (its mobiles cannot be told from its landlines), so every national part passes.
bool IsMobileNationalPart(const CountryRule& rule, std::string_view nationalPart);

}  // namespace ondapost::data
