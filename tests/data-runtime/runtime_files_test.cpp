/*
 * Unit tests for the readers of the runtime .sms files and their small helpers. ReadInteger and
 * CopyBounded are checked on their own. The file readers run inside RuntimeFolderTest, which makes
 * a temporary folder current, so WriteRuntimeFile puts each text under RuntimeRes/ where the
 * readers look. Each test writes a crafted file, calls one reader and checks the parsed struct:
 * cut lengths of fixed char fields, defaults for absent keys, and how repeated or out-of-range
 * values are handled. The CountryRule tests load text straight into a CXMLTree instead of a file.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "data/runtime/banners_file.h"
#include "data/runtime/file_version.h"
#include "data/runtime/master_file.h"
#include "data/runtime/network_file.h"
#include "data/runtime/operators_file.h"
#include "data/runtime/runtime_values.h"
#include "platform/bounded_text.h"
#include "runtime_test_folder.h"

using namespace ondapost::data;
using namespace ondapost::platform;

namespace {

// Per these cases, ReadInteger skips leading blanks and takes one optional sign. It reads decimal
// digits up to the first other character and gives 0 when no digit follows, as in "- 3".
TEST(ReadInteger, ReadsLeadingSignedDecimals) {
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {"  \t7", 7},
        {"-5", -5},
        {"+8", 8},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"- 3", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases) {
        // The text is quoted in the message, so a failure shows the exact case, blanks included.
        EXPECT_EQ(ReadInteger(text), value) << '"' << text << '"';
    }
}

// CopyBounded takes the size from the destination array: a five-char field keeps "1234" and the
// terminator.
TEST(CopyBounded, CutsAndTerminates) {
    char field[5];
    // Filling with 'z' first proves that CopyBounded writes the terminator itself.
    std::memset(field, 'z', sizeof field);
    CopyBounded(field, "123456");
    EXPECT_STREQ(field, "1234");
    // An empty source must still write the terminator over the earlier text.
    CopyBounded(field, "");
    EXPECT_STREQ(field, "");
}

using FileVersionTest = RuntimeFolderTest;

// FileVersion reads FILEVERSION only as a direct child of the root, whatever the root is called.
// It gives 0 when the key, or the whole file, is absent.
TEST_F(FileVersionTest, ReadsFileVersionUnderAnyRoot) {
    // The blank before 7 is accepted.
    WriteRuntimeFile("a.sms", "<ANYROOT>\n<FILEVERSION> 7</FILEVERSION>\n</ANYROOT>\n");
    WriteRuntimeFile("b.sms", "<NETWORKFILE>\n<IPPORT>80</IPPORT>\n</NETWORKFILE>\n");
    WriteRuntimeFile("c.sms", "<R>\n<X>\n<FILEVERSION>9</FILEVERSION>\n</X>\n</R>\n");
    EXPECT_EQ(FileVersion("RuntimeRes/a.sms"), 7);
    EXPECT_EQ(FileVersion("RuntimeRes/b.sms"), 0);
    EXPECT_EQ(FileVersion("RuntimeRes/c.sms"), 0);  // not directly under the root
    EXPECT_EQ(FileVersion("RuntimeRes/absent.sms"), 0);
}

using NetworkFileTest = RuntimeFolderTest;

// With no Network.sms the reader reports not loaded, and ApplyNetworkGateway overwrites the
// caller's values with kDefaultGatewayHost and port 80.
TEST_F(NetworkFileTest, MissingFileGivesTheDefaultGatewayAndPort80) {
    NetworkFile file = ReadNetworkFile();
    EXPECT_FALSE(file.loaded);
    EXPECT_EQ(file.accessPointCount, 0);
    // The host and port start with other values, so the overwrite is visible.
    char host[40] = "old";
    int port = 1234;
    ApplyNetworkGateway(file, host, sizeof host, &port);
    EXPECT_STREQ(host, kDefaultGatewayHost);
    EXPECT_EQ(port, 80);
}

// A key that is absent, or whose value is 0, leaves the caller's host or port as configured.
TEST_F(NetworkFileTest, MissingOrZeroKeysKeepTheConfiguredValues) {
    WriteRuntimeFile("Network.sms", "<NETWORKFILE>\n<IPPORT>0</IPPORT>\n</NETWORKFILE>\n");
    NetworkFile file = ReadNetworkFile();
    ASSERT_TRUE(file.loaded);
    EXPECT_FALSE(file.hasAddress);
    EXPECT_TRUE(file.hasPort);
    EXPECT_EQ(file.port, 0);  // what the settings page stores
    char host[40] = "kept.example";
    int port = 2775;
    ApplyNetworkGateway(file, host, sizeof host, &port);
    EXPECT_STREQ(host, "kept.example");
    EXPECT_EQ(port, 2775);

    // 45 characters meet a 40-byte buffer. ApplyNetworkGateway is given sizeof host and keeps 39
    // characters plus the terminator, while port 8080 is applied too.
    WriteRuntimeFile("Network.sms", "<NETWORKFILE>\n<IPADDRESS>" + std::string(45, 'h') +
                                        "</IPADDRESS>\n<IPPORT>8080</IPPORT>\n</NETWORKFILE>\n");
    ApplyNetworkGateway(ReadNetworkFile(), host, sizeof host, &port);
    EXPECT_EQ(std::string(host), std::string(39, 'h'));
    EXPECT_EQ(port, 8080);
}

// 65536, 70000 and -80 all leave the configured port. Together with the earlier 0 case, only 1 to
// 65535 is applied, and 65535 is the highest value accepted.
TEST_F(NetworkFileTest, APortBeyondThe16BitRangeKeepsTheConfiguredOne) {
    char host[40] = "kept.example";
    int port = 2775;
    for (const char* value : {"65536", "70000", "-80"}) {
        WriteRuntimeFile("Network.sms", std::string("<NETWORKFILE>\n<IPPORT>") + value +
                                            "</IPPORT>\n</NETWORKFILE>\n");
        ApplyNetworkGateway(ReadNetworkFile(), host, sizeof host, &port);
        EXPECT_EQ(port, 2775) << value;
    }
    WriteRuntimeFile("Network.sms", "<NETWORKFILE>\n<IPPORT>65535</IPPORT>\n</NETWORKFILE>\n");
    ApplyNetworkGateway(ReadNetworkFile(), host, sizeof host, &port);
    EXPECT_EQ(port, 65535);
    // Files that set only a port never touch the host.
    EXPECT_STREQ(host, "kept.example");
}

// The first VAPREFERENCE has no children and is not counted. Of the six filled ones, only the
// first five are kept, so 366 is dropped.
TEST_F(NetworkFileTest, ReadsTheFirstFiveAccessPointsWithChildren) {
    std::string content = "<NETWORKFILE>\n<VAPREFERENCE>\n</VAPREFERENCE>\n";
    for (int i = 1; i <= 6; ++i) {
        content += "<VAPREFERENCE>\n<VAPNUMBER>36" + std::to_string(i) +
                   "</VAPNUMBER>\n<VIDEOTEXCODE>CODE" + std::to_string(i) + "</VIDEOTEXCODE>\n" +
                   "</VAPREFERENCE>\n";
    }
    content += "</NETWORKFILE>\n";
    WriteRuntimeFile("Network.sms", content);
    NetworkFile file = ReadNetworkFile();
    ASSERT_EQ(file.accessPointCount, 5);
    EXPECT_STREQ(file.accessPoints[0].number, "361");
    // No VIDEOTEXPROMPT was written, so the prompt stays empty.
    EXPECT_STREQ(file.accessPoints[0].prompt, "");
    EXPECT_STREQ(file.accessPoints[0].code, "CODE1");
    EXPECT_STREQ(file.accessPoints[4].number, "365");

    // Checks field lengths: the 20-digit number keeps 16 characters and the 25-character prompt
    // keeps 19.
    WriteRuntimeFile("Network.sms",
                     "<NETWORKFILE>\n<VAPREFERENCE>\n<VAPNUMBER>12345678901234567890</VAPNUMBER>\n"
                     "<VIDEOTEXPROMPT>" +
                         std::string(25, 'p') +
                         "</VIDEOTEXPROMPT>\n"
                         "</VAPREFERENCE>\n</NETWORKFILE>\n");
    // Assigning a new result replaces the whole struct, so nothing from the six-point file carries
    // over.
    file = ReadNetworkFile();
    ASSERT_EQ(file.accessPointCount, 1);
    EXPECT_STREQ(file.accessPoints[0].number, "1234567890123456");
    EXPECT_EQ(std::string(file.accessPoints[0].prompt), std::string(19, 'p'));
}

using OperatorsFileTest = RuntimeFolderTest;

// LoadOperatorsFile returns false for a missing file and leaves the tree as it was, so countries
// loaded earlier from another file stay findable.
TEST_F(OperatorsFileTest, MissingFileIsReportedAndKeepsTheLoadedCountries) {
    WriteRuntimeFile("Other.sms", "<NETWORKFILE>\n<COUNTRY>France\n</COUNTRY>\n</NETWORKFILE>\n");
    CXMLTree tree;
    EXPECT_FALSE(LoadOperatorsFile(tree, kOperatorsFilePath));
    EXPECT_EQ(tree.Find(kCountryPath), nullptr);
    ASSERT_TRUE(LoadOperatorsFile(tree, "RuntimeRes/Other.sms"));
    EXPECT_FALSE(LoadOperatorsFile(tree, kOperatorsFilePath));
    const XMLElement* country = tree.Find(kCountryPath);
    ASSERT_NE(country, nullptr);
    EXPECT_EQ(country->value, "France");
}

// The first COUNTRY has no children and shows the defaults: empty codes, no mobile prefixes, sizes
// 1 to 12 and price 0. The second repeats keys and cuts long values.
TEST(CountryRule, MissingChildrenKeepTheirDefaults) {
    CXMLTree tree;
    std::string text = "<NETWORKFILE><COUNTRY>" + std::string(60, 'n') +
                       "</COUNTRY><COUNTRY>Twice<PREFIX>33</PREFIX>"
                       "<SMSPRICE>1</SMSPRICE><SMSPRICE>4</SMSPRICE>"
                       "<PREFIX>123456</PREFIX><MOBILEPREFIX>6789012</MOBILEPREFIX>"
                       "<DOMESTICPREFIX>0000</DOMESTICPREFIX><MINSIZE>8</MINSIZE>"
                       "<MAXSIZE>10</MAXSIZE></COUNTRY></NETWORKFILE>";
    ASSERT_TRUE(tree.LoadText(text.c_str()));
    const XMLElement* country = tree.Find(kCountryPath);
    ASSERT_NE(country, nullptr);
    CountryRule rule = ReadCountryRule(*country);
    // The 60-character name is cut to 49.
    EXPECT_EQ(std::string(rule.name), std::string(49, 'n'));
    EXPECT_STREQ(rule.callingCode, "");
    EXPECT_TRUE(rule.mobilePrefixes.empty());
    EXPECT_STREQ(rule.trunkPrefix, "");
    EXPECT_EQ(rule.minSize, 1);
    EXPECT_EQ(rule.maxSize, 12);
    EXPECT_EQ(rule.smsPrice, 0);

    // FindNext continues the search begun by Find and gives the second COUNTRY.
    country = tree.FindNext();
    ASSERT_NE(country, nullptr);
    rule = ReadCountryRule(*country);
    EXPECT_STREQ(rule.callingCode, "1234");  // later value, cut to 4 digits
    // MOBILEPREFIX 6789012 keeps five digits, and DOMESTICPREFIX 0000 keeps three.
    EXPECT_EQ(rule.mobilePrefixes, std::vector<std::string>{"67890"});
    EXPECT_STREQ(rule.trunkPrefix, "000");
    // SMSPRICE appears as 1 and then 4, and the later value wins.
    EXPECT_EQ(rule.smsPrice, 4);
    EXPECT_EQ(rule.minSize, 8);
    EXPECT_EQ(rule.maxSize, 10);
}

// Every MOBILEPREFIX is kept in file order, even with a PREFIX between them. With CRLF line ends,
// the codes still compare without a trailing '\r'.
TEST(CountryRule, KeepsEveryMobilePrefixInFileOrder) {
    CXMLTree tree;
    ASSERT_TRUE(
        tree.LoadText("<NETWORKFILE>\r\n<COUNTRY>Pays\r\n<MOBILEPREFIX>7</MOBILEPREFIX>\r\n"
                      "<PREFIX>33</PREFIX>\r\n<MOBILEPREFIX>6</MOBILEPREFIX>\r\n"
                      "<MOBILEPREFIX>6390123</MOBILEPREFIX>\r\n</COUNTRY>\r\n"
                      "</NETWORKFILE>\r\n"));
    const XMLElement* country = tree.Find(kCountryPath);
    ASSERT_NE(country, nullptr);
    CountryRule rule = ReadCountryRule(*country);
    // 6390123 is cut to five digits, as in the previous test.
    EXPECT_EQ(rule.mobilePrefixes, (std::vector<std::string>{"7", "6", "63901"}));
    EXPECT_STREQ(rule.callingCode, "33");
}

using BannersFileTest = RuntimeFolderTest;

// Blocks are read in order. ADVERTNUMBER 21 is skipped, and 0 ends the walk, so the block numbered
// 3 after it is never read.
TEST_F(BannersFileTest, WalkStopsBelowOneAndSkipsAboveTwenty) {
    WriteRuntimeFile("Banners.sms",
                     "<ADVERTFILE>\n"
                     "<ADVERTNUMBER>2\n<ADVERTFILE>a.bmp</ADVERTFILE>\n"
                     "<ADVERTURL>http://a.example/</ADVERTURL>\n<ADVERTWEIGHT>1</ADVERTWEIGHT>\n"
                     "<ADVERTLANGUAGE>12</ADVERTLANGUAGE>\n</ADVERTNUMBER>\n"
                     "<ADVERTNUMBER>21\n<ADVERTFILE>skipped.bmp</ADVERTFILE>\n</ADVERTNUMBER>\n"
                     "<ADVERTNUMBER>5\n<ADVERTFILE>http://b.example/b.bmp</ADVERTFILE>\n"
                     "</ADVERTNUMBER>\n"
                     "<ADVERTNUMBER>0\n<ADVERTFILE>after.bmp</ADVERTFILE>\n</ADVERTNUMBER>\n"
                     "<ADVERTNUMBER>3\n<ADVERTFILE>never.bmp</ADVERTFILE>\n</ADVERTNUMBER>\n"
                     "</ADVERTFILE>\n");
    std::vector<AdvertEntry> entries = ReadAdvertEntries();
    // Only 2 and 5 remain: 21 was skipped, and the walk stopped at 0.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].number, 2);
    EXPECT_STREQ(entries[0].picture, "a.bmp");
    EXPECT_STREQ(entries[0].link, "http://a.example/");
    EXPECT_EQ(entries[0].weight, 1);
    EXPECT_EQ(entries[0].language, 12);
    EXPECT_EQ(entries[1].number, 5);
    // A full URL in ADVERTFILE is kept as the picture, as written.
    EXPECT_STREQ(entries[1].picture, "http://b.example/b.bmp");
    // With no ADVERTURL, ADVERTWEIGHT or ADVERTLANGUAGE, the entry gets an empty link and zeros.
    EXPECT_STREQ(entries[1].link, "");
    EXPECT_EQ(entries[1].weight, 0);
    EXPECT_EQ(entries[1].language, 0);
}

// Without Banners.sms, or when the first number is 0, the result is empty, even though a valid
// block 1 follows.
TEST_F(BannersFileTest, FirstNumberZeroOrMissingFileYieldsNothing) {
    EXPECT_TRUE(ReadAdvertEntries().empty());
    WriteRuntimeFile("Banners.sms",
                     "<ADVERTFILE>\n<ADVERTNUMBER>0\n<ADVERTFILE>a.bmp</ADVERTFILE>\n"
                     "</ADVERTNUMBER>\n<ADVERTNUMBER>1\n<ADVERTFILE>b.bmp</ADVERTFILE>\n"
                     "</ADVERTNUMBER>\n</ADVERTFILE>\n");
    EXPECT_TRUE(ReadAdvertEntries().empty());
}

using MasterFileTest = RuntimeFolderTest;

TEST_F(MasterFileTest, SkipsIncompleteEntries) {
    // A missing MasterFile.sms gives no value at all, which differs from an empty list.
    EXPECT_FALSE(ReadMasterFile().has_value());
    WriteRuntimeFile("MasterFile.sms",
                     "<MASTERFILE>\n"
                     "<FILE>\n<FILENUMBER>1</FILENUMBER>\n<FILENAME>Network.sms</FILENAME>\n"
                     "<LASTVERSION>4</LASTVERSION>\n</FILE>\n"
                     "<FILE>\n<FILENUMBER>0</FILENUMBER>\n<FILENAME>zero.sms</FILENAME>\n"
                     "<LASTVERSION>4</LASTVERSION>\n</FILE>\n"
                     "<FILE>\n<FILENUMBER>2</FILENUMBER>\n<LASTVERSION>4</LASTVERSION>\n</FILE>\n"
                     "<FILE>\n<FILENUMBER>3</FILENUMBER>\n<FILENAME>old.sms</FILENAME>\n"
                     "<LASTVERSION>0</LASTVERSION>\n</FILE>\n"
                     "<FILE>\n<FILENUMBER>7</FILENUMBER>\n<FILENAME>\\data\\logos.sms</FILENAME>\n"
                     "<LASTVERSION>2</LASTVERSION>\n</FILE>\n"
                     "</MASTERFILE>\n");
    // The FILENUMBER 0 entry, the entry with no FILENAME and the LASTVERSION 0 entry are all
    // dropped, leaving 1 and 7.
    std::optional<std::vector<MasterFileEntry>> entries = ReadMasterFile();
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].number, 1);
    EXPECT_STREQ((*entries)[0].name, "Network.sms");
    EXPECT_EQ((*entries)[0].lastVersion, 4);
    EXPECT_EQ((*entries)[1].number, 7);
    // Backslashes are kept in the name as written; MasterFileStoragePath converts them later.
    EXPECT_STREQ((*entries)[1].name, "\\data\\logos.sms");
}

// A FILENAME that does not fit its 99 characters is marked, never taken cut: the cut name
// would be another file.
TEST_F(MasterFileTest, ANameLongerThanItsFieldIsMarkedNotCut) {
    const std::string fits = std::string(95, 'n') + ".sms";  // 99 characters
    // 96 + 4 = 100 characters, one over the field.
    const std::string longer = std::string(96, 'n') + ".sms";
    WriteRuntimeFile("MasterFile.sms",
                     "<MASTERFILE>\n<FILE>\n<FILENUMBER>7</FILENUMBER>\n<FILENAME>" + fits +
                         "</FILENAME>\n<LASTVERSION>1</LASTVERSION>\n</FILE>\n<FILE>\n"
                         "<FILENUMBER>8</FILENUMBER>\n<FILENAME>" +
                         longer +
                         "</FILENAME>\n<LASTVERSION>1</LASTVERSION>\n</FILE>\n</MASTERFILE>\n");
    std::optional<std::vector<MasterFileEntry>> entries = ReadMasterFile();
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].name, fits);
    EXPECT_FALSE((*entries)[0].nameTooLong);
    // Only the flag is checked for the longer entry, not its stored text.
    EXPECT_TRUE((*entries)[1].nameTooLong);
}

// "RuntimeRes/" is 11 characters, and the 120-character name keeps 88, so the path totals 99.
TEST(MasterFileStoragePath, NamesLieUnderRuntimeResUnlessFullPaths) {
    EXPECT_EQ(MasterFileStoragePath("banners.sms"), "RuntimeRes/banners.sms");
    // A name starting with a separator becomes an absolute path, with each '\\' turned into '/'.
    EXPECT_EQ(MasterFileStoragePath("\\data\\logos.sms"), "/data/logos.sms");
    EXPECT_EQ(MasterFileStoragePath("/data/logos.sms"), "/data/logos.sms");
    EXPECT_EQ(MasterFileStoragePath(std::string(120, 'n')), "RuntimeRes/" + std::string(88, 'n'));
}

}  // namespace
