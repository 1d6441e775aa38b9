/*
 * These tests check the device trace helpers. FormatTraceLine builds a line from a prefix, the
 * system text for an errno value and an optional file and line, ending in CRLF. SystemMessageText
 * copies that text into a bounded buffer, LineErrorText names the line-error flags, and
 * TraceToFile reports failure when the file cannot be opened.
 */
#include "transport/device/device_trace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace ondapost::transport;
using namespace ondapost::platform;

namespace {

TEST(DeviceTrace, LineNamesTheCallTheSystemTextTheFileAndTheLine) {
    EXPECT_EQ(FormatTraceLine("  R:  Read WAIT_FAILED: ", ENOENT, "DeviceConnection", 42),
              "  R:  Read WAIT_FAILED: GetLastError returned: \"No such file or directory\" in "
              "File \"DeviceConnection\", Line 42\r\n");
    // With a null file name the location part is dropped, leaving only prefix, system text and
    // CRLF.
    EXPECT_EQ(FormatTraceLine("W:  ", EBADF, nullptr, 7),
              "W:  GetLastError returned: \"Bad file descriptor\"\r\n");
}

TEST(DeviceTrace, SystemTextStaysInsideItsBuffer) {
    char small[5];
    std::memset(small, 'z', sizeof small);
    // A 5-byte buffer holds four characters plus the terminator, so the call returns 4 and keeps
    // the first four characters of the message.
    EXPECT_EQ(SystemMessageText(ENOENT, small, sizeof small), 4u);
    EXPECT_STREQ(small, "No s");
    // No buffer and no room copies nothing and returns 0.
    EXPECT_EQ(SystemMessageText(ENOENT, nullptr, 0), 0u);
    // The overload without a buffer returns the whole text.
    EXPECT_EQ(SystemMessageText(EIO), "Input/output error");
}

TEST(DeviceTrace, LineErrorTextJoinsTheErrorsFound) {
    struct Case {
        LineErrors errors;
        const char* text;
    };
    // With no flag set the text is "NULL Error". Otherwise the flags are joined with " and " in
    // the fixed order the last case shows.
    const Case cases[] = {
        {{}, "NULL Error"},
        {{.framing = true}, "CE_FRAME"},
        {{.parity = true}, "CE_RXPARITY"},
        {{.framing = true, .overrun = true}, "CE_FRAME and CE_OVERRUN"},
        {{.overrun = true, .other = true}, "CE_OVERRUN and EV_ERR Unknown EvtMask"},
        {{true, true, true, true},
         "CE_FRAME and CE_OVERRUN and CE_RXPARITY and EV_ERR Unknown EvtMask"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineErrorText(c.errors), c.text);
}

TEST(DeviceTrace, FileSinkNeedsAWritableFile) {
    EXPECT_FALSE(TraceToFile("/nonexistent-folder/trace.log"));
}

}  // namespace
