// The country chosen in a list and the mobile number typed beside it, kept in step.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "app/account/personal_fields.h"

namespace ondapost::data {
class CXMLTree;
}

namespace ondapost::app {

class Program;

// The calling code a form starts with, and the one a number without any is read under.
inline constexpr char kDefaultCountryCode[] = "33";

// The calling code of a country list entry: the digits after its "[" ("33" for an entry
// without one, as "<Autre pays>", or for an index outside the list).
QString CountryEntryCode(const QStringList& entries, int index);

// A mobile number read in the country chosen: "+" and the calling code it carries go, and the
// national digits are read again under `countryCode`. Nothing when the text is no valid number
// or has no Windows-1252 form; the digits as they are when they are no number in that country.
std::optional<QString> MobileInCountry(const QString& mobile, const QString& countryCode,
                                       data::CXMLTree& countries);

// The mobile number, the country code and the country list of a form, kept in step as the
// person edits one of them. The owner forwards the person's own edits only: `filling` is its
// flag for writes that are no edits, raised here while the pair writes.
class CountryNumberPair {
  public:
    CountryNumberPair(Program& program, PersonalFieldsForm& form, bool* filling);

    // A valid number's calling code goes into the code field, then as for CountryCodeChanged.
    void MobileChanged();
    // The code's country is selected in the list and the number read again in it.
    void CountryCodeChanged();
    // The selected country's code goes into the code field and the number is read again in it.
    void CountrySelected();
    // Shows `code` in the code field and selects its country in the list; the number stays.
    void ShowCountry(const QString& code);

  private:
    void SelectCountryCode(const QString& code);
    void ReexpressMobile(bool setCodeField);

    Program& program_;
    PersonalFieldsForm& form_;
    bool* filling_;
};

}  // namespace ondapost::app
