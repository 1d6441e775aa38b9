/*
 * Turns one COUNTRY element into a CountryRule and loads the operators file into a tree the caller
 * keeps. Text children are copied with CopyBounded into their fixed arrays, so values longer than
 * a field are cut.
 */
#include "data/runtime/operators_file.h"

#include <algorithm>
#include <string_view>

#include "data/runtime/runtime_values.h"
#include "platform/bounded_text.h"

using namespace ondapost::platform;

namespace ondapost::data {

CountryRule ReadCountryRule(const XMLElement& country) {
    CountryRule rule;
    CopyBounded(rule.name, country.value);
    for (const XMLElement* child = country.firstChild; child; child = child->nextSibling) {
        if (child->name == "PREFIX") {
            CopyBounded(rule.callingCode, child->value);
        } else if (child->name == "MOBILEPREFIX") {
            // Cut as the fixed field of a one-prefix reader would: at a NUL or the length.
            std::string_view prefix = child->value;
            // find gives npos when there is no NUL, so min yields kMobilePrefixLength: "0612345"
            // keeps "06123", while a value with a NUL after "6" keeps "6".
            rule.mobilePrefixes.emplace_back(
                prefix.substr(0, std::min(prefix.find('\0'), kMobilePrefixLength)));
        } else if (child->name == "DOMESTICPREFIX") {
            CopyBounded(rule.trunkPrefix, child->value);
        } else if (child->name == "MINSIZE") {
            rule.minSize = ReadInteger(child->value);
        } else if (child->name == "MAXSIZE") {
            rule.maxSize = ReadInteger(child->value);
        } else if (child->name == "SMSPRICE") {
            rule.smsPrice = ReadInteger(child->value);
        }
    }
    return rule;
}

bool LoadOperatorsFile(CXMLTree& tree, const char* path) {
    return tree.LoadFile(path);
}

}  // namespace ondapost::data
