// `AccountRecord`: the 1260-octet account record carried by the three account requests.
//
// Character fields are fixed-width and need not hold a NUL (the identity fields travel padded
// with spaces); read them with CopyAccountField. Fields the program does not use are carried
// unchanged. The record travels as the value of optional parameter 0x1601.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ondapost::protocol {

inline constexpr std::size_t kAccountRecordSize = 1260;

struct AccountRecord {
    char companyId[20];        // 0
    char userId[20];           // 20
    char companyPassword[10];  // 40
    char userPassword[10];     // 50
    char unused60[40];
    char lastName[20];   // 100
    char firstName[20];  // 120
    char unused140[80];
    char unused220[80];
    char unused300[80];
    char unused380[10];
    char unused390[40];
    char unused430[40];
    char mobileNumber[16];  // 470
    char unused486[16];
    char unused502[16];
    char email[50];         // 518
    char countryPrefix[4];  // 568
    char unused572[16];
    char unused588[20];
    char referrerCode[20];   // 608
    char programId[20];      // 628
    char promotionCode[20];  // 648
    char unused668[568];
    std::int32_t language;  // 1236, little-endian on the wire
    char unused1240[20];
};

static_assert(sizeof(AccountRecord) == kAccountRecordSize);
static_assert(offsetof(AccountRecord, userId) == 20);
static_assert(offsetof(AccountRecord, companyPassword) == 40);
static_assert(offsetof(AccountRecord, userPassword) == 50);
static_assert(offsetof(AccountRecord, lastName) == 100);
static_assert(offsetof(AccountRecord, firstName) == 120);
static_assert(offsetof(AccountRecord, mobileNumber) == 470);
static_assert(offsetof(AccountRecord, email) == 518);
static_assert(offsetof(AccountRecord, countryPrefix) == 568);
static_assert(offsetof(AccountRecord, referrerCode) == 608);
static_assert(offsetof(AccountRecord, programId) == 628);
static_assert(offsetof(AccountRecord, promotionCode) == 648);
static_assert(offsetof(AccountRecord, language) == 1236);

// The program identifier a new account is created with.
inline constexpr char kCreateAccountProgramId[] = "PXNNZQMNMM";

// A zeroed record.
AccountRecord EmptyAccountRecord();

// Copies `text` into a fixed-width field: at most `width` characters, the rest zeroed.
void SetAccountField(char* field, std::size_t width, const char* text);
template <std::size_t Width>
void SetAccountField(char (&field)[Width], const char* text) {
    SetAccountField(field, Width, text);
}

// Copies a fixed-width field into a NUL-terminated text of `size` octets, cut if needed.
void CopyAccountField(char* out, std::size_t size, const char* field, std::size_t width);
template <std::size_t Size, std::size_t Width>
void CopyAccountField(char (&out)[Size], const char (&field)[Width]) {
    CopyAccountField(out, Size, field, Width);
}

// Before a create or modify request: the four identity fields padded with spaces to their
// width, and the trailing spaces of every field from offset 60 to 607 turned into NULs.
void PadAccountRecordForSending(AccountRecord& record);

// The get-information request's record: the four identity fields NUL-padded, all else zero.
AccountRecord AccountIdentityRecord(const char* companyId, const char* companyPassword,
                                    const char* userId, const char* userPassword);

// After a record is received: the trailing spaces of every field from offset 0 to 607 become
// NULs.
void TrimReceivedAccountRecord(AccountRecord& record);

// Field-by-field wire form (the language little-endian).
void EncodeAccountRecord(const AccountRecord& record, unsigned char (&out)[kAccountRecordSize]);
AccountRecord DecodeAccountRecord(const unsigned char (&in)[kAccountRecordSize]);

}  // namespace ondapost::protocol
