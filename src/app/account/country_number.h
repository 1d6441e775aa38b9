// The country chosen in a list and the mobile number typed beside it, kept in step.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ondapost::data {
class CXMLTree;
}

namespace ondapost::app {

// The calling code of a country list entry: the digits after its "[" ("33" for an entry
// without one, as "<Autre pays>", or for an index outside the list).
QString CountryEntryCode(const QStringList& entries, int index);

// A mobile number read in the country chosen: "+" and the calling code it carries go, and the
// national digits are read again under `countryCode`. Nothing when the text is no valid number
// or has no Windows-1252 form; the digits as they are when they are no number in that country.
std::optional<QString> MobileInCountry(const QString& mobile, const QString& countryCode,
                                       data::CXMLTree& countries);

}  // namespace ondapost::app
