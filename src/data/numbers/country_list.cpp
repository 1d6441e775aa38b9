/*
 * Builds the country choices shown to the user and maps between an entry and its calling code.
 * CountryListEntries writes "name [code]" entries after the fixed first entry, CountryCodeOfEntry
 * reads the code back from such text, and SelectCountryEntry uses it to find the index of a stored
 * code.
 */
#include "data/numbers/country_list.h"

#include "data/runtime/operators_file.h"

namespace ondapost::data {

std::vector<std::string> CountryListEntries(CXMLTree* countryTree) {
    std::vector<std::string> entries{kOtherCountryEntry};
    if (countryTree == nullptr) {
        return entries;
    }
    for (XMLElement* country = countryTree->Find(kCountryPath); country;
         country = countryTree->FindNext()) {
        CountryRule rule = ReadCountryRule(*country);
        if (rule.callingCode[0] != '\0') {
            entries.push_back(std::string(rule.name) + " [" + rule.callingCode + "]");
        }
    }
    return entries;
}

std::string CountryCodeOfEntry(std::string_view entry) {
    // The last "[" is the one the list wrote; a country name may hold one of its own.
    std::size_t open = entry.rfind('[');
    if (open == std::string_view::npos) {
        return {};
    }
    // For "Name [225]" the scan starts after "[" and stops at "]", giving "225"; "Name []" gives
    // "".
    std::size_t end = open + 1;
    while (end < entry.size() && entry[end] >= '0' && entry[end] <= '9') {
        ++end;
    }
    return std::string(entry.substr(open + 1, end - open - 1));
}

std::size_t SelectCountryEntry(const std::vector<std::string>& entries, std::string_view code) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (CountryCodeOfEntry(entries[i]) == code) {
            return i;
        }
    }
    return 0;
}

}  // namespace ondapost::data
