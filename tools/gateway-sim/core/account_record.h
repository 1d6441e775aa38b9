// The 1260-octet account record of the account requests: fixed-width character fields,
// then the language as a 32-bit little-endian integer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gateway_sim {

inline constexpr size_t kAccountRecordSize = 1260;
using AccountRecordBytes = std::array<uint8_t, kAccountRecordSize>;

struct RecordField {
    size_t offset;
    size_t width;
};

namespace account_field {
inline constexpr RecordField kCompanyId{0, 20};
inline constexpr RecordField kUserId{20, 20};
inline constexpr RecordField kCompanyPassword{40, 10};
inline constexpr RecordField kUserPassword{50, 10};
inline constexpr RecordField kLastName{100, 20};
inline constexpr RecordField kFirstName{120, 20};
inline constexpr RecordField kMobileNumber{470, 16};
inline constexpr RecordField kEmail{518, 50};
inline constexpr RecordField kCountryPrefix{568, 4};
inline constexpr RecordField kReferrerCode{608, 20};
inline constexpr RecordField kProgramId{628, 20};
inline constexpr RecordField kPromotionCode{648, 20};
inline constexpr size_t kLanguageOffset = 1236;
// Character fields end here; the receiver trims their trailing spaces.
inline constexpr size_t kPaddedAreaEnd = 608;
}  // namespace account_field

static_assert(account_field::kPromotionCode.offset + account_field::kPromotionCode.width <=
              account_field::kLanguageOffset);
static_assert(account_field::kLanguageOffset + 4 <= kAccountRecordSize);

// The text of a field: up to its first NUL, trailing spaces dropped.
std::string ReadField(const AccountRecordBytes& record, RecordField field);

// Writes text into a field, cut to the width, the rest filled with `pad` (' ' or '\0').
void WriteField(AccountRecordBytes& record, RecordField field, std::string_view text, char pad);

int32_t ReadLanguage(const AccountRecordBytes& record);
void WriteLanguage(AccountRecordBytes& record, int32_t language);

}  // namespace gateway_sim
