// Operators.sms: one COUNTRY element per supported country under NETWORKFILE, with its
// numbering rules and the price of one SMS.
#pragma once

#include <string>
#include <vector>

#include "data/xml/xml_tree.h"

namespace ondapost::data {

// Digits kept of one MOBILEPREFIX value.
inline constexpr std::size_t kMobilePrefixLength = 5;

// The rule of one country, read afresh from its COUNTRY element at each use.
struct CountryRule {
    char name[50] = {};        // element value: the display name
    char callingCode[5] = {};  // PREFIX, without "+" or "00"; empty when missing
    // MOBILEPREFIX, one child for each way the country's mobile national numbers begin, in
    // file order, each cut to kMobilePrefixLength; none where mobiles cannot be told apart.
    std::vector<std::string> mobilePrefixes;
    char trunkPrefix[4] = {};  // DOMESTICPREFIX: dialled before national numbers
    int minSize = 1;           // MINSIZE of the national part
    int maxSize = 12;          // MAXSIZE of the national part
    int smsPrice = 0;          // SMSPRICE, credits for one SMS
};

// Path of the COUNTRY elements, walked with Find and FindNext.
inline constexpr const char kCountryPath[] = "Networkfile/Country";

// Reads the children of one COUNTRY element; a missing child keeps its default and a child
// given twice keeps its later value, except MOBILEPREFIX, which collects every value.
CountryRule ReadCountryRule(const XMLElement& country);

// Loads Operators.sms (or another path) into the tree kept for the whole run.
bool LoadOperatorsFile(CXMLTree& tree, const char* path);

}  // namespace ondapost::data
