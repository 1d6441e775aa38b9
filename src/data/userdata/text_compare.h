// Comparing Windows-1252 texts without regard to case, accented letters included
// ("\xC9lodie" equals "\xE9LODIE"), as a French user expects of a name search.
#pragma once

namespace ondapost::data {

// The lower-case form of one Windows-1252 character.
unsigned char FoldCase1252(unsigned char c);

// True when both NUL-terminated texts are equal once case is folded.
bool EqualsIgnoringCase1252(const char* a, const char* b);

}  // namespace ondapost::data
