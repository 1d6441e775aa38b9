/*
 * Tests the SMPP provider account. SenderAddressOf classifies a sender text, and
 * CheckProviderAccount reports the first fault of an account. ParseProviderSettings,
 * ReadProviderSettings and WriteProviderSettings carry ProviderSettings to and from a key=value
 * text file in the data folder. Parsing starts from the defaults, names the line and key of the
 * first bad entry, and leaves the target untouched on a fault. Writing refuses an account that
 * fails the check or a value that would break the line format, and keeps the previous file when it
 * refuses.
 */
#include "data/userdata/provider_account.h"

#include <sys/stat.h>

#include <string>

#include "data/userdata/user_data_path.h"
#include "fixture.h"

using namespace ondapost::data;

namespace {

namespace fs = std::filesystem;

class ProviderAccountTest : public fixture::UserDataTest {};

// Returns the file's bytes as text, CR characters included, so contents can be compared exactly.
std::string ReadText(const fs::path& path) {
    const std::vector<std::uint8_t> bytes = fixture::ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

// A complete file, written by hand as a person or an older version could have left it: keys in
// another order, a comment, CRLF line ends and a key of a newer version.
constexpr char kHandWrittenFile[] =
    "# my provider\r\n"
    "window=25\r\n"
    "host=smpp.example.net\r\n"
    "port=3550\r\n"
    "\r\n"
    "tls=on\r\n"
    "system_id=ondapost\r\n"
    "password=s3cr=t\r\n"
    "system_type=VMA\r\n"
    "sender=+33612345678\r\n"
    "bind=transmitter-receiver\r\n"
    "long_text=payload\r\n"
    "throttle_hint=5\r\n"
    "kind=provider\r\n";

TEST(SenderAddress, KindAndTonNpiFollowTheForm) {
    struct Case {
        const char* sender;
        bool valid;
        SenderKind kind;
        int ton;
        int npi;
        const char* address;
    };
    // A + followed by up to 15 digits, the first of them not 0, is international: TON 1, NPI 1,
    // sent without the +. Digits alone form a short code with TON 3 and NPI 0; 3 and 5 digits
    // pass, while 2, 10 and 11 do not. Other text is alphanumeric with TON 5 and NPI 0, from 1 to
    // 11 characters. It is refused with a leading space, a non-ASCII byte, an '@' or no text.
    const Case cases[] = {
        {"+33612345678", true, SenderKind::International, 1, 1, "33612345678"},
        {"+123456789012345", true, SenderKind::International, 1, 1, "123456789012345"},
        {"+1234567890123456", false, {}, 0, 0, ""},  // 16 digits: beyond E.164
        {"+0612345678", false, {}, 0, 0, ""},
        {"+33 6 12", false, {}, 0, 0, ""},
        {"+", false, {}, 0, 0, ""},
        {"36111", true, SenderKind::ShortCode, 3, 0, "36111"},
        {"123", true, SenderKind::ShortCode, 3, 0, "123"},
        {"12", false, {}, 0, 0, ""},
        {"0612345678", false, {}, 0, 0, ""},  // a national number: not sendable as such
        {"Ondapost", true, SenderKind::Alphanumeric, 5, 0, "Ondapost"},
        {"Shop & Co.", true, SenderKind::Alphanumeric, 5, 0, "Shop & Co."},
        {"A", true, SenderKind::Alphanumeric, 5, 0, "A"},
        {"12345678901", false, {}, 0, 0, ""},  // digits alone are a number, not a name
        {"OndapostSMS", true, SenderKind::Alphanumeric, 5, 0, "OndapostSMS"},
        {"OndapostSMS1", false, {}, 0, 0, ""},  // 12 characters
        {" Ondapost", false, {}, 0, 0, ""},
        {"Caf\xC3\xA9", false, {}, 0, 0, ""},
        {"a@b", false, {}, 0, 0, ""},
        {"", false, {}, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SenderAddress address;
        // Preset so the test can see that a refused sender leaves the address unchanged.
        address.address = "untouched";
        ASSERT_EQ(SenderAddressOf(c.sender, &address), c.valid) << c.sender;
        if (!c.valid) {
            EXPECT_EQ(address.address, "untouched") << c.sender;
            continue;
        }
        EXPECT_EQ(address.kind, c.kind) << c.sender;
        EXPECT_EQ(address.ton, c.ton) << c.sender;
        EXPECT_EQ(address.npi, c.npi) << c.sender;
        EXPECT_EQ(address.address, c.address) << c.sender;
    }
}

TEST(ProviderAccountCheck, FirstFaultIsNamed) {
    // A valid account. Each case below changes one field and expects that field's fault, or None
    // at an accepted bound.
    ProviderAccount good;
    good.host = "smpp.example.net";
    good.systemId = "ondapost";
    good.password = "12345678";
    good.sender = "Ondapost";
    ASSERT_EQ(CheckProviderAccount(good), ProviderFault::None);

    struct Case {
        void (*change)(ProviderAccount*);
        ProviderFault fault;
    };
    // Bounds shown by the cases: a host with no space and shorter than 254 characters, and a port
    // from 1 to 65535. A system id has 1 to 15 ASCII characters, and a password up to 8 ASCII
    // characters or none. A system type has up to 12 characters, and a tab in it counts as not
    // ASCII. The sender must be one SenderAddressOf accepts, and the window runs from 1 to 100.
    const Case cases[] = {
        {[](ProviderAccount* a) { a->host.clear(); }, ProviderFault::EmptyHost},
        {[](ProviderAccount* a) { a->host = "smpp example"; }, ProviderFault::BadHost},
        {[](ProviderAccount* a) { a->host = std::string(254, 'h'); }, ProviderFault::BadHost},
        {[](ProviderAccount* a) { a->port = 0; }, ProviderFault::BadPort},
        {[](ProviderAccount* a) { a->port = 65536; }, ProviderFault::BadPort},
        {[](ProviderAccount* a) { a->port = 65535; }, ProviderFault::None},
        {[](ProviderAccount* a) { a->systemId.clear(); }, ProviderFault::EmptySystemId},
        {[](ProviderAccount* a) { a->systemId = std::string(15, 's'); }, ProviderFault::None},
        {[](ProviderAccount* a) { a->systemId = std::string(16, 's'); },
         ProviderFault::SystemIdTooLong},
        {[](ProviderAccount* a) { a->systemId = "caf\xC3\xA9"; }, ProviderFault::SystemIdNotAscii},
        {[](ProviderAccount* a) { a->password = "123456789"; }, ProviderFault::PasswordTooLong},
        {[](ProviderAccount* a) { a->password = "\xE2\x82\xAC"; }, ProviderFault::PasswordNotAscii},
        {[](ProviderAccount* a) { a->password.clear(); }, ProviderFault::None},
        {[](ProviderAccount* a) { a->systemType = std::string(13, 't'); },
         ProviderFault::SystemTypeTooLong},
        {[](ProviderAccount* a) { a->systemType = "\t"; }, ProviderFault::SystemTypeNotAscii},
        {[](ProviderAccount* a) { a->sender = "0612345678"; }, ProviderFault::BadSender},
        {[](ProviderAccount* a) { a->window = 0; }, ProviderFault::BadWindow},
        {[](ProviderAccount* a) { a->window = 101; }, ProviderFault::BadWindow},
        {[](ProviderAccount* a) { a->window = 100; }, ProviderFault::None},
    };
    int index = 0;
    for (const Case& c : cases) {
        ProviderAccount account = good;
        c.change(&account);
        EXPECT_EQ(CheckProviderAccount(account), c.fault) << "case " << index;
        ++index;
    }
}

TEST(ProviderFile, HandWrittenFileIsRead) {
    ProviderSettings settings;
    const ProviderReadResult result = ParseProviderSettings(kHandWrittenFile, &settings);
    ASSERT_EQ(result.outcome, ProviderRead::Ok);
    // kind=provider makes the provider account the active one.
    EXPECT_EQ(settings.active, AccountKind::Provider);
    const ProviderAccount& a = settings.account;
    EXPECT_EQ(a.host, "smpp.example.net");
    EXPECT_EQ(a.port, 3550);
    // tls=on reads as true. The spelled values of bind and long_text map to TransmitterReceiver
    // and MessagePayload.
    EXPECT_TRUE(a.tls);
    EXPECT_EQ(a.systemId, "ondapost");
    EXPECT_EQ(a.password, "s3cr=t");  // only the first "=" separates
    EXPECT_EQ(a.systemType, "VMA");
    EXPECT_EQ(a.sender, "+33612345678");
    EXPECT_EQ(a.bind, BindKind::TransmitterReceiver);
    EXPECT_EQ(a.window, 25);
    EXPECT_EQ(a.longText, LongTextMode::MessagePayload);

    // An empty file is the defaults: the operator account, port 2775, a window of 10.
    ProviderSettings defaults;
    // Set away from the default first, to show that parsing an empty text resets the settings
    // instead of merging into them.
    defaults.active = AccountKind::Provider;
    ASSERT_EQ(ParseProviderSettings("", &defaults).outcome, ProviderRead::Ok);
    EXPECT_EQ(defaults, ProviderSettings{});
    EXPECT_EQ(defaults.account.port, 2775);
    EXPECT_EQ(defaults.account.window, 10);
}

TEST(ProviderFile, BadContentIsRefusedNamingItsLine) {
    struct Case {
        std::string text;
        int line;
        const char* key;
    };
    const Case cases[] = {
        {"host=a\nport=0\n", 2, "port"},
        {"port=65536\n", 1, "port"},
        {"port=-1\n", 1, "port"},
        {"port=99999999999999999999\n", 1, "port"},
        {"window=101\n", 1, "window"},
        {"window=\n", 1, "window"},
        {"window= 5\n", 1, "window"},
        {"tls=yes\n", 1, "tls"},
        {"kind=both\n", 1, "kind"},
        {"bind=receiver\n", 1, "bind"},
        {"long_text=sar\n", 1, "long_text"},
        {"# ok\nsystem_id=1234567890123456\n", 2, "system_id"},
        {"password=123456789\n", 1, "password"},
        {"system_type=1234567890123\n", 1, "system_type"},
        {"host=a\tb\n", 1, "host"},
        {"host\n", 1, "host"},
        {"\n\njust text", 3, "just text"},
        {std::string("host=a\0b\n", 9), 0, ""},
        {"# padding\n" + std::string(16 * 1024, '#'), 0, ""},
    };
    for (const Case& c : cases) {
        ProviderSettings settings;
        settings.account.host = "kept";
        const ProviderReadResult result = ParseProviderSettings(c.text, &settings);
        EXPECT_EQ(result.outcome, ProviderRead::Malformed) << c.text.substr(0, 40);
        EXPECT_EQ(result.line, c.line) << c.text.substr(0, 40);
        EXPECT_EQ(result.key, c.key) << c.text.substr(0, 40);
        EXPECT_EQ(settings.account.host, "kept") << "untouched on a fault";
    }
}

TEST_F(ProviderAccountTest, SavedFileIsPrivateReadableTextAndRoundTrips) {
    ProviderSettings settings;
    settings.active = AccountKind::Provider;
    settings.account.host = "smpp.example.net";
    settings.account.port = 2776;
    settings.account.tls = true;
    settings.account.systemId = "ondapost";
    settings.account.password = "pw";
    settings.account.sender = "36111";
    settings.account.window = 42;
    // The provider file lives in the data folder under kProviderFileName.
    const std::string path = UserDataPath(kProviderFileName);
    ASSERT_EQ(fs::path(path), Data("_SmppProvider.txt"));
    ASSERT_TRUE(WriteProviderSettings(path, settings));

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Mode 0600 gives the owner alone read and write, and the file holds the password as plain
    // text.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Keys are written in a fixed order after one comment, with LF line ends. An empty system type
    // is still written, and bind and long_text show their defaults.
    EXPECT_EQ(ReadText(path),
              "# Ondapost: the SMPP provider account (UTF-8, one key=value a line)\n"
              "kind=provider\n"
              "host=smpp.example.net\n"
              "port=2776\n"
              "tls=on\n"
              "system_id=ondapost\n"
              "password=pw\n"
              "system_type=\n"
              "sender=36111\n"
              "bind=transceiver\n"
              "window=42\n"
              "long_text=udh\n");
    ProviderSettings back;
    ASSERT_EQ(ReadProviderSettings(path, &back).outcome, ProviderRead::Ok);
    // Reading back gives equal settings, so every written value parses to itself.
    EXPECT_EQ(back, settings);
    EXPECT_EQ(Names(DataDir()), std::vector<std::string>{"_SmppProvider.txt"})
        << "no temporary file left behind";
}

TEST_F(ProviderAccountTest, RefusedWriteKeepsThePreviousFile) {
    const std::string path = UserDataPath(kProviderFileName);
    fixture::WriteText(path, kHandWrittenFile);
    ProviderSettings settings;
    settings.account.host = "two\nlines";  // would split its line
    // The write fails and the hand-written file stays in place.
    EXPECT_FALSE(WriteProviderSettings(path, settings));
    settings.account.host = "ok";
    settings.account.window = 0;
    // Window 0 fails CheckProviderAccount, so the write refuses it too.
    EXPECT_FALSE(WriteProviderSettings(path, settings));
    EXPECT_EQ(ReadText(path), kHandWrittenFile);
    // Neither refused write left another file in the folder.
    EXPECT_EQ(Names(DataDir()), std::vector<std::string>{"_SmppProvider.txt"});
}

TEST_F(ProviderAccountTest, MissingAndUnreadableFilesAreToldApart) {
    ProviderSettings settings;
    // No file at that path gives Missing.
    EXPECT_EQ(ReadProviderSettings(Data("_SmppProvider.txt").string(), &settings).outcome,
              ProviderRead::Missing);
    MakeDataDir();
    // A path that exists but cannot be read as a file gives Unreadable instead.
    fs::create_directory(Data("_SmppProvider.txt"));  // a folder in its place
    EXPECT_EQ(ReadProviderSettings(Data("_SmppProvider.txt").string(), &settings).outcome,
              ProviderRead::Unreadable);
    // The settings are still the defaults after both failures.
    EXPECT_EQ(settings, ProviderSettings{});
}

}  // namespace
