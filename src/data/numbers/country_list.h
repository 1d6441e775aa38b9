// Country lists of the settings and account pages: "<Autre pays>" first, then one entry
// "name [code]" per country of the Operators tree, in file order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/xml/xml_tree.h"

namespace ondapost::data {

inline constexpr const char kOtherCountryEntry[] = "<Autre pays>";

// Countries without a calling code are left out: they could not be selected by code.
std::vector<std::string> CountryListEntries(CXMLTree* countryTree);

// The calling code written after the entry's "[", up to the following non-digit; "" when
// the entry carries none (as "<Autre pays>").
std::string CountryCodeOfEntry(std::string_view entry);

// Index of the first entry whose code is `code`; 0 ("<Autre pays>") when none is.
std::size_t SelectCountryEntry(const std::vector<std::string>& entries, std::string_view code);

}  // namespace ondapost::data
