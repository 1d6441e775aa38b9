// Writing contacts and tables for other programs: vCard 4.0 cards, and CSV lines that
// spreadsheet programs read (UTF-8 with a byte-order mark, so that they read the accents).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contacts/contact_card.h"

namespace ondapost::contacts {

// One vCard 4.0 card: FN, N, ORG, each telephone (TYPE=cell, TYPE=fax or none) and EMAIL;
// values escaped, lines folded at 75 bytes without cutting a character, CRLF line ends.
std::string VcardText(const ContactCard& card);

// One CSV line ending in CRLF. A field holding the separator, a quote, a line break or blanks
// at either end is quoted (quotes doubled). A text a spreadsheet would run as a formula ("=",
// "@", or "+" and "-" before anything but a number) gets a "'" before it; the CSV reader takes
// it off again.
std::string CsvLine(const std::vector<std::string>& fields, char separator);

}  // namespace ondapost::contacts
