// The account fields the account dialog and the settings page share: the user id, the names,
// the e-mail address and the mobile number with its country. Both forms are seen here through
// PersonalFieldsForm, so that the rules of these fields are written once.
#pragma once

#include <QString>
#include <string>

#include "transport/account_requests.h"

namespace ondapost::data {
class CXMLTree;
}

namespace ondapost::app {

class Person;

enum class PersonalField {
    UserId,
    LastName,
    FirstNames,
    Email,
    Mobile,
    CountryList,  // for focus only
    CountryCode,
};

class PersonalFieldsForm {
  public:
    virtual ~PersonalFieldsForm() = default;

    // Text fields (not CountryList), as typed.
    virtual QString Field(PersonalField field) const = 0;
    virtual void SetField(PersonalField field, const QString& text) = 0;
    virtual int CountryIndex() const = 0;
    virtual void SetCountryIndex(int index) = 0;
    virtual void Focus(PersonalField field) = 0;
};

// A form whose own field enum has the same names for these fields (AccountField,
// SettingsField), seen as a PersonalFieldsForm.
template <class Form, class FormField>
class PersonalFieldsOf final : public PersonalFieldsForm {
  public:
    explicit PersonalFieldsOf(Form& form) : form_(form) {}

    QString Field(PersonalField field) const override { return form_.Field(FormFieldOf(field)); }
    void SetField(PersonalField field, const QString& text) override {
        form_.SetField(FormFieldOf(field), text);
    }
    int CountryIndex() const override { return form_.CountryIndex(); }
    void SetCountryIndex(int index) override { form_.SetCountryIndex(index); }
    void Focus(PersonalField field) override { form_.Focus(FormFieldOf(field)); }

  private:
    static FormField FormFieldOf(PersonalField field) {
        switch (field) {
            case PersonalField::UserId:
                return FormField::UserId;
            case PersonalField::LastName:
                return FormField::LastName;
            case PersonalField::FirstNames:
                return FormField::FirstNames;
            case PersonalField::Email:
                return FormField::Email;
            case PersonalField::Mobile:
                return FormField::Mobile;
            case PersonalField::CountryList:
                return FormField::CountryList;
            case PersonalField::CountryCode:
                break;
        }
        return FormField::CountryCode;
    }

    Form& form_;
};

// The checked and cleaned fields, in Windows-1252.
struct PersonalFields {
    std::string userId;
    std::string lastName;
    std::string firstNames;
    std::string email;
    std::string mobile;  // international form
    std::string countryCode;
};

// Reads and checks the fields in the order the forms show them: user id, last name, first
// names, e-mail address, mobile number (whose calling code gives `countryCode`). The first
// field refused is named in a warning box and receives the focus: false.
bool ReadPersonalFields(PersonalFieldsForm& form, Person& person, data::CXMLTree& countries,
                        PersonalFields* fields);

// The holder's details of an account request; they point into `fields`, which outlives them.
transport::AccountHolder RequestHolder(const PersonalFields& fields, int language);

// The cleaned names, e-mail address and number in place of the typed ones.
void ShowPersonalFields(PersonalFieldsForm& form, const PersonalFields& fields);

}  // namespace ondapost::app
