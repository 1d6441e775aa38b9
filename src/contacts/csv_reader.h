// Reading CSV exports of address books: a header row names the columns (French and English
// names, those common address book exports use), the separator is found from it (",", ";" or
// a tab), fields may be quoted with separators, line breaks and doubled quotes inside, the
// text is UTF-8 (with or without a byte-order mark) or else Windows-1252.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "contacts/contact_card.h"
#include "contacts/vcard_reader.h"

namespace ondapost::contacts {

// The separator of a header line: the one of ",", ";" and tab found most often outside
// quotes; "," when there is none.
char DetectCsvSeparator(std::string_view firstLine);

// The records of CSV text (already UTF-8), each a list of fields, with the line each begins
// on. False, with the line of the opening quote, when a quoted field never ends.
bool SplitCsvRecords(std::string_view text, char separator,
                     std::vector<std::vector<std::string>>* records,
                     std::vector<std::size_t>* lines, ContactFileProblem* problem);

// One card per data line that holds anything, in file order. False when there is no header or
// it names none of our fields, or a quote never ends.
bool ReadCsvContacts(std::string_view bytes, std::vector<ContactCard>* cards,
                     ContactFileProblem* problem);

}  // namespace ondapost::contacts
