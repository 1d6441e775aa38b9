/*
 * Converts text between code page 1252 and its 7-bit videotex form using the 33-entry table.
 * ToVideotex replaces each table character with SS2 plus its sequence and strips the top bit from
 * all other octets, and FromVideotex turns SS2 sequences back into characters. Both lookups scan
 * the table in order and take the first match, and both functions stop at the first NUL and keep
 * room for a closing NUL.
 */
#include "transport/line/videotex.h"

#include <cstring>

namespace ondapost::transport {

// Looked up in this order: the symbols, then A grave, B acute, C circumflex, H diaeresis and
// K cedilla followed by the base letter.
const VideotexEntry kVideotexTable[kVideotexEntryCount] = {
    {'\xA3', "#"},  {'\x80', "%"},  {'\xA7', "'"},  {'\xB0', "0"},  {'\xB1', "1"},  {'\xF7', "8"},
    {'\xBC', "<"},  {'\xBD', "="},  {'\xBE', ">"},  {'\x8C', "j"},  {'\x9C', "z"},  {'\xDF', "{"},
    {'\xE7', "Kc"}, {'\xE0', "Aa"}, {'\xE1', "Ba"}, {'\xE2', "Ca"}, {'\xE4', "Ha"}, {'\xE8', "Ae"},
    {'\xE9', "Be"}, {'\xEA', "Ce"}, {'\xEB', "He"}, {'\xEC', "Ai"}, {'\xED', "Bi"}, {'\xEE', "Ci"},
    {'\xEF', "Hi"}, {'\xF2', "Ao"}, {'\xF3', "Bo"}, {'\xF4', "Co"}, {'\xF6', "Ho"}, {'\xF9', "Au"},
    {'\xFA', "Bu"}, {'\xFB', "Cu"}, {'\xFC', "Hu"},
};

namespace {

std::string_view UpToNul(std::string_view text) {
    const std::size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

const VideotexEntry* EntryOfCharacter(char c) {
    for (const VideotexEntry& entry : kVideotexTable) {
        if (entry.character == c)
            return &entry;
    }
    return nullptr;
}

// The entry whose sequence begins `text` (which starts at an SS2), if any.
const VideotexEntry* EntryOfSequence(std::string_view text) {
    for (const VideotexEntry& entry : kVideotexTable) {
        // substr(1) skips the SS2 itself. When no sequence matches, FromVideotex copies the SS2
        // octet unchanged.
        if (text.substr(1).starts_with(entry.afterSS2))
            return &entry;
    }
    return nullptr;
}

// A 7-bit octet that would split the command line into fields or lines.
bool BreaksLine(char c) {
    return c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::size_t ToVideotex(std::string_view text, char* out, std::size_t size) {
    if (out == nullptr || size == 0)
        return 0;
    std::size_t length = 0;
    for (const char c : UpToNul(text)) {
        char plain[1];
        std::string_view piece;
        if (const VideotexEntry* entry = EntryOfCharacter(c)) {
            piece = entry->afterSS2;
            // There must be room for SS2, the whole sequence and the NUL. With size 4 and length
            // 0, "Ce" needs 0+1+2 = 3 < 4 and fits; with size 3 it is dropped and the loop ends.
            if (length + 1 + piece.size() >= size)
                break;
            out[length++] = kVideotexSS2;
        } else {
            // Clearing the top bit can turn an octet into a line break, for example 0x8A into LF,
            // which BreaksLine then replaces with a space.
            const char seven = static_cast<char>(static_cast<unsigned char>(c) & 0x7Fu);
            plain[0] = BreaksLine(seven) ? ' ' : seven;
            piece = std::string_view(plain, 1);
            if (length + 1 >= size)
                break;
        }
        std::memcpy(out + length, piece.data(), piece.size());
        length += piece.size();
    }
    out[length] = '\0';
    return length;
}

std::size_t FromVideotex(std::string_view text, char* out, std::size_t size) {
    if (out == nullptr || size == 0)
        return 0;
    text = UpToNul(text);
    std::size_t length = 0;
    std::size_t at = 0;
    // The condition length + 1 < size keeps the last octet for the NUL. A sequence always decodes
    // to a single character, so a decoded sequence never needs more room than that.
    while (at < text.size() && length + 1 < size) {
        const VideotexEntry* entry =
            text[at] == kVideotexSS2 ? EntryOfSequence(text.substr(at)) : nullptr;
        if (entry != nullptr) {
            out[length++] = entry->character;
            at += 1 + entry->afterSS2.size();
        } else {
            out[length++] = text[at++];
        }
    }
    out[length] = '\0';
    return length;
}

}  // namespace ondapost::transport
