// The message buffer: big-endian appends, bounded reads, null arguments and reports.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "loaded_reply.h"
#include "platform/report.h"

using namespace ondapost::platform;
using namespace ondapost::protocol;

namespace {

// Copies the whole buffer, including the 16-octet header, from data up to size.
Bytes Contents(const smsSMPP* buffer) {
    return Bytes(buffer->data, buffer->data + buffer->size);
}

// A fresh buffer already holds a 16-octet header of zeros, and its read position is 0, at the
// start of that header.
TEST(MessageBuffer, NewBufferIsAZeroedHeader) {
    BufferPtr buffer(smsSMPP_New());
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(Contents(buffer.get()), Bytes(16, 0));
    EXPECT_EQ(buffer->readPosition, 0);
}

// Each append goes after the header in network order, so 0x1234 becomes 12 34. smsAddString writes
// the UTF-8 octets of "hé", C3 A9, followed by a NUL; smsAddBytes adds no NUL.
TEST(MessageBuffer, AppendsAreBigEndianAndExact) {
    BufferPtr buffer(smsSMPP_New());
    const unsigned char raw[] = {0xAA, 0xBB};
    EXPECT_EQ(smsAddByte(buffer.get(), 0x7F), 1);
    EXPECT_EQ(smsAddShort(buffer.get(), 0x1234), 1);
    EXPECT_EQ(smsAddLong(buffer.get(), 0xA1B2C3D4), 1);
    EXPECT_EQ(smsAddBytes(buffer.get(), raw, 2), 1);
    EXPECT_EQ(smsAddString(buffer.get(), "hé"), 1);
    Bytes expected(16, 0);
    const Bytes body = {0x7F, 0x12, 0x34, 0xA1, 0xB2, 0xC3, 0xD4, 0xAA, 0xBB, 'h', 0xC3, 0xA9, 0};
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_EQ(Contents(buffer.get()), expected);
}

// The body is 01 02 03 04 'a' 'b'. After a short and a byte, three octets remain, so reading a
// long fails with 2 and readPosition stays at 16 + 3 = 19. The string read fails because no NUL
// follows. A 4-octet read and a -1 read fail, while the 3-octet read succeeds.
TEST(MessageBuffer, ReadsStopAtTheEnd) {
    BufferPtr buffer(smsSMPP_New());
    smsAddLong(buffer.get(), 0x01020304);
    smsAddBytes(buffer.get(), "ab", 2);  // a string without its NUL
    smsSMPP_Rewind(buffer.get());
    std::uint16_t high = 0;
    std::uint8_t octet = 0;
    std::uint32_t value = 0;
    EXPECT_EQ(smsGetShort(buffer.get(), &high), 1);
    EXPECT_EQ(high, 0x0102);
    EXPECT_EQ(smsGetByte(buffer.get(), &octet), 1);
    EXPECT_EQ(octet, 3);
    EXPECT_EQ(smsGetLong(buffer.get(), &value), 2) << "only three octets left";
    EXPECT_EQ(buffer->readPosition, 19) << "a failed read does not move";
    char* text = nullptr;
    EXPECT_EQ(smsGetString(buffer.get(), &text), 2);
    EXPECT_EQ(text, nullptr);
    unsigned char* octets = nullptr;
    EXPECT_EQ(smsGetBytes(buffer.get(), 4, &octets), 2);
    ASSERT_EQ(smsGetBytes(buffer.get(), 3, &octets), 1);
    EXPECT_EQ(Bytes(octets, octets + 3), (Bytes{4, 'a', 'b'}));
    // smsGetBytes hands back a copy that the caller releases with free.
    free(octets);
    EXPECT_EQ(smsGetBytes(buffer.get(), -1, &octets), 2);
}

// 6 is the result for a null buffer, a null data pointer or a null output pointer.
// smsSMPP_Free(nullptr) is called with no result to check.
TEST(MessageBuffer, NullArgumentsGiveSix) {
    BufferPtr buffer(smsSMPP_New());
    std::uint8_t octet = 0;
    char* text = nullptr;
    EXPECT_EQ(smsAddByte(nullptr, 1), 6);
    EXPECT_EQ(smsAddBytes(buffer.get(), nullptr, 3), 6);
    EXPECT_EQ(smsGetByte(nullptr, &octet), 6);
    EXPECT_EQ(smsGetByte(buffer.get(), nullptr), 6);
    EXPECT_EQ(smsGetString(nullptr, &text), 6);
    EXPECT_EQ(smsSMPP_Rewind(nullptr), 6);
    EXPECT_EQ(smsSMPP_Send(buffer.get(), nullptr, 6), 6);
    EXPECT_EQ(smsSMPP_Recv(nullptr, nullptr), 6);
    smsSMPP_Free(nullptr);
}

// Both unnamed namespace blocks in this file are the same namespace, so these two variables are
// shared by every test that installs Capture.
std::string lastReport;
ReportLevel lastLevel = ReportLevel::Error;

// Report hook that keeps only the level and message of the most recent report.
void Capture(ReportLevel level, const char* message, void*) {
    lastLevel = level;
    lastReport = message;
}

TEST(MessageBuffer, NullStringIsSentEmptyAfterAWarning) {
    // The earlier hook is put back before the checks run, so a failing expectation cannot leave
    // Capture installed for other tests.
    const ReportHook previous = SetReportHook(&Capture);
    BufferPtr buffer(smsSMPP_New());
    EXPECT_EQ(smsAddString(buffer.get(), nullptr), 1);
    SetReportHook(previous);
    EXPECT_EQ(lastLevel, ReportLevel::Warning);
    EXPECT_EQ(lastReport, "smsAddString( ) - Str is NULL, changed to \"\"");
    // A null string is written as a single NUL, so the size is 16 header octets plus one.
    EXPECT_EQ(buffer->size, 17);
    EXPECT_EQ(buffer->data[16], 0);
}

}  // namespace

namespace {

// A grow request of INT_MAX fails with 6000 and an Error report. The octet 0x42 already at offset
// 16, and the size of 17, survive the failure.
TEST(MessageBuffer, GrowthBeyondWhatCanBeHeldIsReportedAndKeepsTheContents) {
    BufferPtr buffer(smsSMPP_New());
    smsAddByte(buffer.get(), 0x42);
    const ReportHook previous = SetReportHook(&Capture);
    // Cleared so that the check below proves this call made the report, not an earlier test.
    lastReport.clear();
    EXPECT_EQ(smsSMPP_grow_buffer(buffer.get(), std::numeric_limits<int>::max()), 6000);
    SetReportHook(previous);
    EXPECT_EQ(lastLevel, ReportLevel::Error);
    EXPECT_EQ(lastReport, "smsSMPP_grow_buffer( ) - Memory Error");
    EXPECT_EQ(buffer->size, 17);
    EXPECT_EQ(buffer->data[16], 0x42);
}

}  // namespace
