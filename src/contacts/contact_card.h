// A contact as address books exchange it (a vCard, a line of a CSV export): the few fields the
// program keeps, texts in UTF-8, and every telephone number with what the source said it is.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ondapost::contacts {

struct ContactTelephone {
    std::string number;
    bool cell = false;  // a mobile telephone
    bool fax = false;
};

struct ContactCard {
    std::string lastName;
    std::string firstName;
    std::string fullName;  // the formatted name (FN), when the source has one
    std::string company;
    std::vector<ContactTelephone> telephones;
    std::string email;     // the first one
    std::size_t line = 0;  // where it begins in its file (1-based)
    bool complete = true;  // false: the file ended inside it
};

enum class MobileChoice {
    Chosen,
    NoTelephone,        // no number, or only fax numbers
    SeveralTelephones,  // more than one number and none said to be a mobile
};

// The mobile number of a card: the first one said to be a mobile, else the only number that
// is not a fax.
MobileChoice ChooseMobile(const ContactCard& card, std::string* number);
// The first fax number; empty when there is none.
std::string FaxNumberOf(const ContactCard& card);
// The last and first names, taken from the formatted name ("First Last") when the card has no
// structured name, else from the company.
void NamesOf(const ContactCard& card, std::string* lastName, std::string* firstName);

}  // namespace ondapost::contacts
