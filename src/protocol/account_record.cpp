/*
 * Converts account records between the in-memory struct and the 1260-octet wire form, and prepares
 * their text fields for each direction. The offset tables list the character fields that padding
 * and trimming touch. Before a create or modify request, the first four fields are space-padded
 * and the detail fields lose their trailing spaces. A received record has its trailing spaces
 * turned to NULs in both groups. Encoding copies the struct's octets unchanged except the
 * language, which is written little-endian whatever the host order.
 */
#include "protocol/account_record.h"

#include <cstring>

#include "platform/bounded_text.h"

namespace ondapost::protocol {

namespace {

struct FieldSpan {
    std::size_t offset;
    std::size_t width;
};

// The character fields from offset 0 to 607, in order.
constexpr FieldSpan kIdentityFields[] = {{0, 20}, {20, 20}, {40, 10}, {50, 10}};
constexpr FieldSpan kDetailFields[] = {
    {60, 40},  {100, 20}, {120, 20}, {140, 80}, {220, 80}, {300, 80}, {380, 10}, {390, 40},
    {430, 40}, {470, 16}, {486, 16}, {502, 16}, {518, 50}, {568, 4},  {572, 16}, {588, 20}};
// Encode and Decode split the record at these two offsets: the octets before the language and the
// 20-octet tail are copied as blocks.
constexpr std::size_t kLanguageOffset = offsetof(AccountRecord, language);
constexpr std::size_t kTailOffset = offsetof(AccountRecord, unused1240);

char* FieldAt(AccountRecord& record, FieldSpan span) {
    return reinterpret_cast<char*>(&record) + span.offset;
}

// Spaces ending the text become NULs, whether or not NULs already follow them.
void TrimTrailingSpaces(char* field, std::size_t width) {
    // Walks back from the last octet and stops at the first one that is neither a space nor a NUL.
    // "Ann" followed by two spaces and NULs in a 10-octet field keeps "Ann" and zeroes the rest,
    // and an all-space field becomes all NULs.
    for (std::size_t i = width; i > 0 && (field[i - 1] == ' ' || field[i - 1] == '\0'); --i) {
        field[i - 1] = '\0';
    }
}

void PadWithSpaces(char* field, std::size_t width) {
    // A field that is already full (no NUL within width) gets no spaces. "ABC" in a 20-octet field
    // gets 17 spaces and no terminating NUL.
    const std::size_t length = strnlen(field, width);
    std::memset(field + length, ' ', width - length);
}

}  // namespace

AccountRecord EmptyAccountRecord() {
    AccountRecord record;
    std::memset(&record, 0, sizeof record);
    return record;
}

void SetAccountField(char* field, std::size_t width, const char* text) {
    // Zeroing first means a short text leaves NULs after it and a null text leaves the field
    // empty.
    std::memset(field, 0, width);
    if (text != nullptr)
        std::memcpy(field, text, strnlen(text, width));
}

void CopyAccountField(char* out, std::size_t size, const char* field, std::size_t width) {
    platform::CopyBounded(out, size, platform::FieldText(field, width));
}

void PadAccountRecordForSending(AccountRecord& record) {
    for (const FieldSpan span : kIdentityFields)
        PadWithSpaces(FieldAt(record, span), span.width);
    for (const FieldSpan span : kDetailFields)
        TrimTrailingSpaces(FieldAt(record, span), span.width);
}

AccountRecord AccountIdentityRecord(const char* companyId, const char* companyPassword,
                                    const char* userId, const char* userPassword) {
    AccountRecord record = EmptyAccountRecord();
    SetAccountField(record.companyId, companyId);
    SetAccountField(record.companyPassword, companyPassword);
    SetAccountField(record.userId, userId);
    SetAccountField(record.userPassword, userPassword);
    return record;
}

void TrimReceivedAccountRecord(AccountRecord& record) {
    for (const FieldSpan span : kIdentityFields) {
        TrimTrailingSpaces(FieldAt(record, span), span.width);
    }
    for (const FieldSpan span : kDetailFields)
        TrimTrailingSpaces(FieldAt(record, span), span.width);
}

void EncodeAccountRecord(const AccountRecord& record, unsigned char (&out)[kAccountRecordSize]) {
    // Every field but the language is a run of characters at its own offset.
    std::memcpy(out, &record, kLanguageOffset);
    const auto language = static_cast<std::uint32_t>(record.language);
    for (std::size_t i = 0; i < 4; ++i) {
        out[kLanguageOffset + i] = static_cast<unsigned char>(language >> (8 * i));
    }
    std::memcpy(out + kTailOffset, record.unused1240, sizeof record.unused1240);
}

AccountRecord DecodeAccountRecord(const unsigned char (&in)[kAccountRecordSize]) {
    AccountRecord record;
    std::memcpy(&record, in, kLanguageOffset);
    std::uint32_t language = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        language |= std::uint32_t{in[kLanguageOffset + i]} << (8 * i);
    }
    record.language = static_cast<std::int32_t>(language);
    std::memcpy(record.unused1240, in + kTailOffset, sizeof record.unused1240);
    return record;
}

}  // namespace ondapost::protocol
