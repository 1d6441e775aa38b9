/*
 * Reads, checks and cleans the account fields both forms share through PersonalFieldsForm, builds
 * an account request's holder from the result, and writes cleaned values back. ReadPersonalFields
 * stops at the first field refused, so later fields stay unread and `fields` holds only what was
 * read up to then.
 */
#include "app/account/personal_fields.h"

#include "app/account/country_number.h"
#include "app/fields/field_refusal.h"
#include "app/fields/text_boundary.h"
#include "app/fields/typed_number.h"
#include "app/person.h"
#include "app/strings.h"
#include "data/numbers/numbers.h"
#include "data/numbers/text_checks.h"

using namespace ondapost::data;

namespace ondapost::app {

bool ReadPersonalFields(PersonalFieldsForm& form, Person& person, CXMLTree& countries,
                        PersonalFields* fields) {
    // Returns RefuseField's result, so each refusal ends the read with that value.
    const auto refuse = [&](PersonalField field, int message) {
        return RefuseField(person, form, field, Text(message));
    };
    if (!ReadFieldText(person, form, PersonalField::UserId, &fields->userId))
        return false;
    if (!CheckUserName(fields->userId))
        return refuse(PersonalField::UserId, ids::kBadUserId);
    if (!ReadFieldText(person, form, PersonalField::LastName, &fields->lastName))
        return false;
    if (!CheckPersonName(fields->lastName))
        return refuse(PersonalField::LastName, ids::kBadLastName);
    if (!ReadFieldText(person, form, PersonalField::FirstNames, &fields->firstNames))
        return false;
    if (!CheckPersonName(fields->firstNames))
        return refuse(PersonalField::FirstNames, ids::kBadFirstNames);
    if (!ReadFieldText(person, form, PersonalField::Email, &fields->email))
        return false;
    if (!CheckEmail(fields->email))
        return refuse(PersonalField::Email, ids::kBadEmail);
    if (!ReadFieldText(person, form, PersonalField::Mobile, &fields->mobile))
        return false;
    // Rewrites the mobile text in place and fills countryCode from the code it carries; a number
    // without one is read under "33".
    const int number = NormalizeTypedNumber(&fields->mobile, &fields->countryCode, &countries,
                                            kDefaultCountryCode, false);
    // An unknown calling code gets its own message, checked before any other invalid outcome.
    if (number == kNumberNoCountry)
        return refuse(PersonalField::Mobile, ids::kUnknownCountry);
    if (number != kNumberValid)
        return refuse(PersonalField::Mobile, ids::kBadMobile);
    return true;
}

// The holder keeps c_str pointers, so changing or destroying `fields` afterwards invalidates them.
transport::AccountHolder RequestHolder(const PersonalFields& fields, int language) {
    transport::AccountHolder holder;
    holder.lastName = fields.lastName.c_str();
    holder.firstName = fields.firstNames.c_str();
    holder.mobileNumber = fields.mobile.c_str();
    holder.email = fields.email.c_str();
    holder.countryPrefix = fields.countryCode.c_str();
    holder.language = language;
    return holder;
}

// The user id and the country code are not written back.
void ShowPersonalFields(PersonalFieldsForm& form, const PersonalFields& fields) {
    form.SetField(PersonalField::LastName, FromWindows1252(fields.lastName));
    form.SetField(PersonalField::FirstNames, FromWindows1252(fields.firstNames));
    form.SetField(PersonalField::Email, FromWindows1252(fields.email));
    form.SetField(PersonalField::Mobile, FromWindows1252(fields.mobile));
}

}  // namespace ondapost::app
