// Account record fields and their language octets.
#include "protocol/account_record.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ondapost::protocol;

namespace {

// The language field is written low octet first, so 0x04030201 gives 1, 2, 3, 4 at 1236 to 1239.
// The last octet of unused1240 lands at 1259, the final octet of the record. Decoding the same
// octets gives back a struct equal octet for octet.
TEST(AccountRecord, LanguageTravelsLittleEndianAtOffset1236) {
    AccountRecord record = EmptyAccountRecord();
    record.language = 0x04030201;
    record.unused1240[19] = 'z';
    unsigned char octets[kAccountRecordSize];
    EncodeAccountRecord(record, octets);
    EXPECT_EQ(octets[1236], 1);
    EXPECT_EQ(octets[1237], 2);
    EXPECT_EQ(octets[1238], 3);
    EXPECT_EQ(octets[1239], 4);
    EXPECT_EQ(octets[1259], 'z');
    const AccountRecord back = DecodeAccountRecord(octets);
    EXPECT_EQ(std::memcmp(&back, &record, sizeof record), 0);
}

TEST(AccountRecord, FieldCopiesAreBoundedBothWays) {
    AccountRecord record = EmptyAccountRecord();
    // countryPrefix holds four characters and leaves no room for a NUL. The six-character text is
    // therefore cut to "1234", and the first octet of the next field, unused572, stays zero.
    SetAccountField(record.countryPrefix, "123456");
    EXPECT_EQ(std::string(record.countryPrefix, 4), "1234");
    EXPECT_EQ(record.unused572[0], '\0') << "the next field is untouched";
    char prefix[8];
    CopyAccountField(prefix, record.countryPrefix);
    EXPECT_STREQ(prefix, "1234");
    // The copy is bounded by the destination as well: a three-char array keeps two characters plus
    // the NUL.
    char small[3];
    CopyAccountField(small, record.countryPrefix);
    EXPECT_STREQ(small, "12");
}

TEST(AccountRecord, TrailingSpacesOnlyAtTheEnd) {
    AccountRecord record = EmptyAccountRecord();
    SetAccountField(record.lastName, "De La Tour   ");
    // Only the run of spaces at the end becomes NULs, three of them here; the spaces between the
    // words stay.
    TrimReceivedAccountRecord(record);
    EXPECT_EQ(std::string(record.lastName, 13), std::string("De La Tour\0\0\0", 13));
}

}  // namespace
