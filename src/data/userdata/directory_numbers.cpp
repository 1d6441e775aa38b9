/*
 * Builds the number rule for directory upgrades as a closure that keeps the countries tree pointer
 * and owns a moved copy of the default country code.
 */
#include "data/userdata/directory_numbers.h"

#include <span>

#include "data/numbers/numbers.h"

namespace ondapost::data {

NumberNormalizer CountryNumberNormalizer(CXMLTree* countries, std::string defaultCountryCode) {
    return [countries, code = std::move(defaultCountryCode)](char* number, std::size_t size) {
        // A zeroed 8-byte buffer goes to NormalizeNumber for its country code argument and is
        // never read back; the closure reports only whether the result equals kNumberValid.
        char countryCode[8] = {};
        return NormalizeNumber(std::span<char>(number, size), countryCode, countries, code.c_str(),
                               true) == kNumberValid;
    };
}

}  // namespace ondapost::data
