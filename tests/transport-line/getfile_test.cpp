// GETFILE: the file's text between its tags, joined without line ends, bounded by the
// caller's buffer.
#include <gtest/gtest.h>

#include <string>

#include "scripted_link.h"
#include "transport/line/line_commands.h"

using namespace ondapost::transport;

namespace {

struct Download {
    int result;
    std::string text;
    std::size_t length;
    DownloadFailure failure;
};

Download Get(ScriptedLink& link, int fileNumber, std::size_t size = 256) {
    std::string buffer(size, '#');
    std::size_t length = 99;
    DownloadFailure failure = DownloadFailure::None;
    const int result =
        LineGetFile(link, fileNumber, buffer.data(), buffer.size(), &length, &failure);
    return {result, buffer.c_str(), length, failure};
}

TEST(GetFile, TagsOfEveryFileNumber) {
    struct Case {
        int fileNumber;
        const char* opening;
        const char* closing;
    };
    const Case cases[] = {
        {0, "<MASTERFILE>", "</MASTERFILE>"},
        {1, "<NETWORKFILE>", "</NETWORKFILE>"},
        {2, "<NETWORKFILE>", "</NETWORKFILE>"},
        {3, "<ADVERTFILE>", "</ADVERTFILE>"},
        {4, "<LOGOSFILE>", "</LOGOSFILE>"},
        {5, "<RINGSFILES>", "</RINGSFILES>"},
        {6, "<MOBILEBRANDFILE>", "</MOBILEBRANDFILE>"},
        {7, "<MOBILETYPEFILE>", "</MOBILETYPEFILE>"},
        {507, "<MOBILETYPEFILE>", "</MOBILETYPEFILE>"},
    };
    for (const Case& test : cases) {
        std::string_view opening;
        std::string_view closing;
        ASSERT_TRUE(LineFileTags(test.fileNumber, &opening, &closing)) << test.fileNumber;
        EXPECT_EQ(opening, test.opening);
        EXPECT_EQ(closing, test.closing);
    }
    std::string_view opening;
    std::string_view closing;
    EXPECT_FALSE(LineFileTags(508, &opening, &closing));
    EXPECT_FALSE(LineFileTags(-1, &opening, &closing));
}

TEST(GetFile, FileThreeHundredBetweenTheMobileTypeTags) {
    ScriptedLink link(
        "GETFILE\t300\rGETFILEOK\r<mobiletypefile>\r<TYPE>N95</TYPE>\r\xE9t\xE9\r"
        "</MobileTypeFile>\rafter\r");
    const Download got = Get(link, 300);
    EXPECT_EQ(got.result, 1);
    EXPECT_EQ(got.failure, DownloadFailure::None);
    EXPECT_EQ(got.text, "<mobiletypefile><TYPE>N95</TYPE>\xE9t\xE9</MobileTypeFile>");
    EXPECT_EQ(got.length, got.text.size());
    EXPECT_FALSE(link.AllRead());  // the line after the closing tag is left on the link
}

TEST(GetFile, OneLineFile) {
    ScriptedLink link("GETFILEOK\r<MASTERFILE><V>3</V></MASTERFILE>\r");
    const Download got = Get(link, 0);
    EXPECT_EQ(got.result, 1);
    EXPECT_EQ(got.text, "<MASTERFILE><V>3</V></MASTERFILE>");
}

TEST(GetFile, UnknownFileNumberGivesTwoBeforeAnythingIsWritten) {
    for (const int fileNumber : {600, 508, -1}) {
        ScriptedLink link("GETFILEOK\r<MOBILETYPEFILE></MOBILETYPEFILE>\r");
        const Download got = Get(link, fileNumber);
        EXPECT_EQ(got.result, 2);
        EXPECT_EQ(got.failure, DownloadFailure::Lasting) << "the line has no such file";
        EXPECT_TRUE(link.Writes().empty());
    }
}

// Whether a failure may pass: the service's word about the file, or a text that is not the
// file or does not fit, would be the same again; silence and "ERROR" name no file.
TEST(GetFile, FailuresAfterTheKeyword) {
    constexpr DownloadFailure kLasting = DownloadFailure::Lasting;
    constexpr DownloadFailure kPassing = DownloadFailure::Passing;
    struct Case {
        const char* incoming;
        std::size_t size;
        int result;
        DownloadFailure failure;
    };
    const Case cases[] = {
        {"GETFILEERR/48\r", 256, 48, kLasting},                          // no such file
        {"GETFILEERR/12\r", 256, 12, kLasting},                          // whatever its number
        {"ERROR\r", 256, 6, kPassing},                                   // names no file
        {"", 256, 12, kPassing},                                         // no answer
        {"GETFILEOK\r<NETWORKFILE></NETWORKFILE>\r", 256, 2, kLasting},  // another file's tag
        {"GETFILEOK\r x<MOBILETYPEFILE>\r", 256, 2, kLasting},      // the tag must open the line
        {"GETFILEOK\r", 256, 12, kPassing},                         // nothing after the keyword
        {"GETFILEOK\r<MOBILETYPEFILE>\r<A>\r", 256, 12, kPassing},  // ends before its closing tag
        {"GETFILEOK\r<MOBILETYPEFILE>\r\r</MOBILETYPEFILE>\r", 256, 12, kPassing},  // empty line
        // The file does not fit the caller's buffer: not passed off as the whole file.
        {"GETFILEOK\r<MOBILETYPEFILE>\r<A>1</A>\r</MOBILETYPEFILE>\r", 20, 2, kLasting},
        {"GETFILEOK\r<MOBILETYPEFILE><A>1</A></MOBILETYPEFILE>\r", 40, 2, kLasting},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.incoming);
        ScriptedLink link(test.incoming);
        const Download got = Get(link, 300, test.size);
        EXPECT_EQ(got.result, test.result);
        EXPECT_EQ(got.failure, test.failure);
    }
    ScriptedLink lost("GETFILEOK\r<MOBILETYPEFILE></MOBILETYPEFILE>\r");
    lost.FailWritesFrom(0);
    const Download got = Get(lost, 300);
    EXPECT_EQ(got.result, 22);
    EXPECT_EQ(got.failure, kPassing) << "the link was lost";
}

TEST(GetFile, TextStaysInsideTheCallersBuffer) {
    ScriptedLink link("GETFILEOK\r<MOBILETYPEFILE>\r<A>1</A>\r</MOBILETYPEFILE>\r");
    char buffer[21];
    std::memset(buffer, '#', sizeof buffer);
    char guard = 'g';
    std::size_t length = 0;
    EXPECT_EQ(LineGetFile(link, 300, buffer, 20, &length), 2);
    EXPECT_EQ(length, 19u);
    EXPECT_EQ(std::string(buffer), "<MOBILETYPEFILE><A>");
    EXPECT_EQ(buffer[20], '#');
    EXPECT_EQ(guard, 'g');
}

}  // namespace
