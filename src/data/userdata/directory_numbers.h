// The number rule used when an old directory is upgraded: mobile numbers are brought to
// international form with the country rules and the user's own country code.
#pragma once

#include <string>

#include "data/userdata/directory.h"

namespace ondapost::data {

class CXMLTree;

// A normaliser that runs NormalizeNumber with `countries` (kept by the caller, which outlives
// the upgrade), `defaultCountryCode` (the configuration's countryCode) and a mobile number
// required.
NumberNormalizer CountryNumberNormalizer(CXMLTree* countries, std::string defaultCountryCode);

}  // namespace ondapost::data
