/*
 * Takes from a ContactCard the values the program stores: one mobile number, one fax number, and
 * last and first names. Each function only reads the card and writes its outputs.
 */
#include "contacts/contact_card.h"

namespace ondapost::contacts {

MobileChoice ChooseMobile(const ContactCard& card, std::string* number) {
    const ContactTelephone* only = nullptr;
    int voiceNumbers = 0;
    for (const ContactTelephone& telephone : card.telephones) {
        if (telephone.number.empty())
            continue;
        // A cell number wins at once, even after other voice numbers; empty numbers are skipped
        // throughout.
        if (telephone.cell) {
            *number = telephone.number;
            return MobileChoice::Chosen;
        }
        // A number flagged both cell and fax was already taken as a mobile above.
        if (!telephone.fax) {
            ++voiceNumbers;
            only = &telephone;
        }
    }
    if (voiceNumbers == 0)
        return MobileChoice::NoTelephone;
    // Two non-fax numbers with no cell among them give no choice.
    if (voiceNumbers > 1)
        return MobileChoice::SeveralTelephones;
    *number = only->number;
    return MobileChoice::Chosen;
}

std::string FaxNumberOf(const ContactCard& card) {
    for (const ContactTelephone& telephone : card.telephones) {
        if (telephone.fax && !telephone.cell && !telephone.number.empty())
            return telephone.number;
    }
    return {};
}

void NamesOf(const ContactCard& card, std::string* lastName, std::string* firstName) {
    *lastName = card.lastName;
    *firstName = card.firstName;
    if (!lastName->empty() || !firstName->empty())
        return;
    const std::string& full = card.fullName;
    // Trailing spaces are ignored; an empty or all-space formatted name leaves the company as last
    // name and the first name empty.
    const auto end = full.find_last_not_of(' ');
    if (end == std::string::npos) {
        *lastName = card.company;
        return;
    }
    const auto space = full.rfind(' ', end);
    if (space == std::string::npos) {
        *lastName = full.substr(0, end + 1);
        return;
    }
    *lastName = full.substr(space + 1, end - space);
    const auto firstEnd = full.find_last_not_of(' ', space);
    const auto firstBegin = full.find_first_not_of(' ');
    // For " Dupont" the space is at 0 and firstEnd is npos, so the first name stays empty.
    if (firstEnd != std::string::npos && firstBegin <= firstEnd)
        *firstName = full.substr(firstBegin, firstEnd - firstBegin + 1);
}

}  // namespace ondapost::contacts
