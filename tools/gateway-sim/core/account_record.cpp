/*
 * Reads and writes the fields of a fixed-size account record in place. Text fields are byte ranges
 * given by offset and width, and the language is four octets stored least significant first.
 */
#include "gateway-sim/core/account_record.h"

#include <algorithm>

namespace gateway_sim {

std::string ReadField(const AccountRecordBytes& record, RecordField field) {
    std::string text;
    for (size_t i = 0; i < field.width; ++i) {
        // Indexes offset + i, so the field must lie within the record's 1260 octets.
        const uint8_t octet = record[field.offset + i];
        if (octet == 0)
            break;
        text.push_back(static_cast<char>(octet));
    }
    // Trailing spaces go whether the writer padded with spaces or with NULs, e.g. "AB  " reads as
    // "AB".
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

void WriteField(AccountRecordBytes& record, RecordField field, std::string_view text, char pad) {
    // Longer text is cut to the width: "ABCDEFGHIJKL" in a 10-wide field keeps "ABCDEFGHIJ".
    const size_t length = std::min(text.size(), field.width);
    for (size_t i = 0; i < field.width; ++i) {
        record[field.offset + i] = static_cast<uint8_t>(i < length ? text[i] : pad);
    }
}

int32_t ReadLanguage(const AccountRecordBytes& record) {
    const size_t at = account_field::kLanguageOffset;
    // Least significant octet first: 01 00 00 00 reads as 1, and FF FF FF FF as -1 after the cast.
    const uint32_t value = uint32_t{record[at]} | uint32_t{record[at + 1]} << 8 |
                           uint32_t{record[at + 2]} << 16 | uint32_t{record[at + 3]} << 24;
    return static_cast<int32_t>(value);
}

void WriteLanguage(AccountRecordBytes& record, int32_t language) {
    const auto value = static_cast<uint32_t>(language);
    for (size_t i = 0; i < 4; ++i) {
        record[account_field::kLanguageOffset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

}  // namespace gateway_sim
