/*
 * Keeps a form's mobile number, country code field and country list in agreement. Each
 * CountryNumberPair handler except ShowCountry ends in ReexpressMobile, which reads the number
 * again under the selected country through MobileInCountry. CountryEntryCode turns a list index
 * back into a calling code. Every form write is made with the owner's filling flag raised, and its
 * earlier value comes back on scope exit, so the owner does not forward these writes as edits.
 */
#include "app/account/country_number.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <string>

#include "app/fields/text_boundary.h"
#include "app/fields/typed_number.h"
#include "app/program.h"
#include "data/numbers/numbers.h"

using namespace ondapost::data;

namespace ondapost::app {

QString CountryEntryCode(const QStringList& entries, int index) {
    if (index < 0 || index >= entries.size())
        return QLatin1String(kDefaultCountryCode);
    const QString& entry = entries[index];
    const qsizetype open = entry.indexOf(QLatin1Char('['));
    QString digits;
    // The open >= 0 test stops the scan when the entry has no "["; digits are taken up to the
    // first non-digit, so "x [44] y" gives "44".
    for (qsizetype i = open + 1; open >= 0 && i < entry.size() && entry[i].isDigit(); ++i)
        digits.append(entry[i]);
    return digits.isEmpty() ? QLatin1String(kDefaultCountryCode) : digits;
}

std::optional<QString> MobileInCountry(const QString& mobile, const QString& countryCode,
                                       CXMLTree& countries) {
    std::string number;
    std::string found;
    if (!ToWindows1252(mobile, &number) ||
        NormalizeTypedNumber(&number, &found, &countries, kDefaultCountryCode, false) !=
            kNumberValid) {
        return std::nullopt;
    }
    // The normalized number is taken as "+", then the found code, then the national digits:
    // "+4412345" with "44" leaves "12345", and std::min keeps substr in range.
    std::string national = number.substr(std::min(number.size(), 1 + found.size()));
    std::string code;
    const std::string selectedCode = countryCode.toStdString();
    // Its result is ignored: the national digits are returned whether or not they are valid under
    // the selected code.
    NormalizeNumber(&national, &code, &countries, selectedCode.c_str(), false);
    return FromWindows1252(national);
}

CountryNumberPair::CountryNumberPair(Program& program, PersonalFieldsForm& form, bool* filling)
    : program_(program), form_(form), filling_(filling) {}

void CountryNumberPair::MobileChanged() {
    std::string number;
    std::string code;
    if (!ToWindows1252(form_.Field(PersonalField::Mobile), &number) ||
        NormalizeTypedNumber(&number, &code, &program_.Countries(), kDefaultCountryCode, false) !=
            kNumberValid) {
        return;
    }
    {
        const QScopedValueRollback<bool> filling(*filling_, true);
        form_.SetField(PersonalField::CountryCode, FromWindows1252(code));
    }
    // Called after the scope ends, since it raises the flag itself around each of its writes.
    SelectCountryCode(FromWindows1252(code));
}

void CountryNumberPair::CountryCodeChanged() {
    SelectCountryCode(form_.Field(PersonalField::CountryCode));
}

void CountryNumberPair::CountrySelected() {
    ReexpressMobile(true);
}

void CountryNumberPair::ShowCountry(const QString& code) {
    const QScopedValueRollback<bool> filling(*filling_, true);
    form_.SetField(PersonalField::CountryCode, code);
    int index = 0;
    Program::SelectCountry(program_.CountryEntries(), code, &index);
    form_.SetCountryIndex(index);
}

void CountryNumberPair::SelectCountryCode(const QString& code) {
    int index = 0;
    Program::SelectCountry(program_.CountryEntries(), code, &index);
    {
        const QScopedValueRollback<bool> filling(*filling_, true);
        form_.SetCountryIndex(index);
    }
    // false, because the code field already holds the code this came from.
    ReexpressMobile(false);
}

void CountryNumberPair::ReexpressMobile(bool setCodeField) {
    // An index outside the list reads as "33".
    const QString selected = CountryEntryCode(program_.CountryEntries(), form_.CountryIndex());
    const QScopedValueRollback<bool> filling(*filling_, true);
    if (setCodeField)
        form_.SetField(PersonalField::CountryCode, selected);
    if (const auto national =
            MobileInCountry(form_.Field(PersonalField::Mobile), selected, program_.Countries()))
        form_.SetField(PersonalField::Mobile, *national);
}

}  // namespace ondapost::app
