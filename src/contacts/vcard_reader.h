// Reading vCard files (versions 2.1, 3.0 and 4.0; one card or many): folded lines,
// quoted-printable and character sets of 2.1, escaped "\," "\;" "\n", N, FN, ORG, TEL with its
// types, EMAIL. The bytes come from anywhere: whatever they hold, the reader ends with cards or
// a reason, never past its input.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "contacts/contact_card.h"

namespace ondapost::contacts {

enum class ContactFileError {
    None,
    NotVcard,       // no "BEGIN:VCARD" anywhere
    UnclosedQuote,  // a CSV field opened with a quote never ends
    NoHeader,       // a CSV file without any line
    NoKnownColumn,  // a CSV header names none of the fields we take
};

struct ContactFileProblem {
    ContactFileError error = ContactFileError::None;
    std::size_t line = 0;  // where it was found, 1-based; 0 when it is not one line's
};

// The cards of a vCard file, in file order. A card the file ends inside is kept with
// `complete` false. False only when the bytes hold no card at all.
bool ReadVcards(std::string_view bytes, std::vector<ContactCard>* cards,
                ContactFileProblem* problem);

}  // namespace ondapost::contacts
