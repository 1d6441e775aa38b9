// Telephone numbers as people type them: "+33 6 12 34 56 78", "06.12.34.56.78" or
// "06-12-34-56-78". The spaces, dots and dashes written between the digits only group them:
// they do not count against a number field's limit, and they are dropped before the number
// rules read the number, which is then stored and sent in its international form.
#pragma once

#include <QChar>
#include <string>
#include <string_view>

namespace ondapost::data {
class CXMLTree;
}

namespace ondapost::app {

// A space (also the non-breaking one), a dot or a dash.
bool IsNumberSeparator(QChar c);
bool IsNumberSeparator(char c);

// `number` (Windows-1252) without the separators that stand between two digits; any other
// separator stays, so that "-0612" or "06.." is still refused as no number.
std::string WithoutNumberSeparators(std::string_view number);

// NormalizeNumber of a typed number: the separators between its digits go first. On success
// `number` holds the international form and `countryCode` the calling code; on failure
// `number` is unchanged.
int NormalizeTypedNumber(std::string* number, std::string* countryCode, data::CXMLTree* countries,
                         const char* defaultCountryCode, bool mobileRequired);

}  // namespace ondapost::app
