/*
 * Folds Windows-1252 letters to lower case and compares NUL-terminated texts through that fold,
 * octet by octet.
 */
#include "data/userdata/text_compare.h"

namespace ondapost::data {

unsigned char FoldCase1252(unsigned char c) {
    // Letters whose lower form sits 0x20 higher: A to Z, and 0xC0 to 0xDE except 0xD7. For
    // example, 0xC9 gives 0xE9.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return static_cast<unsigned char>(c + 0x20);
    }
    switch (c) {
        case 0x8A:  // S caron
        case 0x8C:  // OE ligature
        case 0x8E:  // Z caron
            return static_cast<unsigned char>(c + 0x10);
        case 0x9F:  // Y diaeresis
            return 0xFF;
        default:
            return c;
    }
}

bool EqualsIgnoringCase1252(const char* a, const char* b) {
    while (true) {
        unsigned char x = FoldCase1252(static_cast<unsigned char>(*a++));
        unsigned char y = FoldCase1252(static_cast<unsigned char>(*b++));
        if (x != y) {
            return false;
        }
        // x equals y here, so a NUL in one means both texts ended together.
        if (x == 0) {
            return true;
        }
    }
}

}  // namespace ondapost::data
