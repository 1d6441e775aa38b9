/*
 * Tests the configuration file and the private data folder: password scrambling, ConfigHolder
 * loading, saving, upgrading older layouts and refusing files it cannot read, the gateway address
 * from the network file, and the data-folder path helpers. Each test builds a file image with
 * Bytes (a 72-byte header carrying version and keyword, then a record filled at chosen offsets)
 * and writes it into the fixture's data folder. It then compares what the holder reads, or writes
 * back, byte for byte. Upgrades must leave a backup named after the old version and rewrite the
 * file as a 1.2 one.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "data/userdata/config_file.h"
#include "data/userdata/gateway_address.h"
#include "data/userdata/user_data_path.h"
#include "fixture.h"

using namespace ondapost::data;

namespace {

using fixture::Bytes;
using fixture::ReadBytes;
namespace fs = std::filesystem;

// "abc" scrambled with our constants (length mask 0x4B, offset 0x1D, mask 0x6C), by hand:
// 3^0x4B = 0x48; (0x61+0x1D)^0x6C = 0x12; (0x62+0x1D)^0x6C = 0x13; (0x63+0x1D)^0x6C = 0xEC.
const std::initializer_list<int> kAbcScrambled = {0x48, 0x12, 0x13, 0xEC};

// Adds nothing to UserDataTest; the tests use its MakeDataDir, Data, DataDir, Names and root_
// helpers.
class ConfigTest : public fixture::UserDataTest {};

// A current (1.2) configuration file.
Bytes CurrentConfigFile() {
    // Unset offsets stay zero. The bytes at 163, 300, 1000, 1113 and 1115 back no field the load
    // test checks, so only the save round trip proves they are carried through.
    Bytes record(1116);
    record.Text(0, 21, "Dupont")
        .Text(21, 21, "Jean-Fran\xE7ois")
        .Text(42, 21, "jdupont")
        .Raw(63, kAbcScrambled)
        .Text(74, 21, "JF")
        .Text(95, 51, "jf@example.fr")
        .Text(146, 17, "+33612345678")
        .Text(163, 17, "keep163")
        .Text(197, 10, "R12345678")
        .U8(300, 0x5A)
        .I32(608, 1234)
        .I32(612, -2)
        .I16(620, 77)
        .I16(622, 70)
        .I16(642, -9)
        .I32(644, 11)
        .I32(648, 22)
        .I32(652, 33)
        .I16(656, 2)
        .Text(658, 40, "gw.example.net")
        .I16(698, 2775)
        .Text(700, 40, "gw.example.net")
        .I16(740, 2775)
        .U8(742, 1)
        .Text(788, 30, "Modem USR")
        .Text(818, 5, "0")
        .I16(840, 3)
        .Text(844, 5, "32")
        .U8(900, 7)
        .Text(901, 4, "9")
        .U8(1000, 0xA5)
        .U8(1113, 1)
        .U8(1115, 0x11);
    // The record follows the 72-byte header, which is why later tests index bytes[72 + offset].
    return Bytes::Header(1, 2, "ONDAPOSTCONFIG").Append(record);
}

// The field is 11 bytes: byte 0 is the length XORed with 0x4B, then up to 10 characters, each with
// 0x1D added and then XORed with 0x6C; unused bytes come out zero.
TEST(PasswordTest, ScramblingFollowsTheFieldLayout) {
    std::uint8_t field[11];
    ScramblePassword("abc", field);
    EXPECT_EQ(std::vector<std::uint8_t>(field, field + 11),
              (std::vector<std::uint8_t>{0x48, 0x12, 0x13, 0xEC, 0, 0, 0, 0, 0, 0, 0}));

    // Room for at most 10 characters plus the terminator, the cap the last case checks.
    char clear[11];
    // Length bytes unscramble by XOR with 0x4B: 0x4B gives 0, 0xCB gives 0x80 (negative as a
    // signed byte), and 0x4B ^ 60 gives 60. Character 0x12 gives (0x12 ^ 0x6C) - 0x1D = 0x7E -
    // 0x1D = 0x61, 'a'.
    struct Case {
        std::vector<std::uint8_t> field;
        const char* expected;
    } cases[] = {
        {{0x48, 0x12, 0x13, 0xEC, 1, 2, 3, 4, 5, 6, 7}, "abc"},  // filler ignored
        {{0x4B, 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0}, ""},           // length 0
        {{0xCB, 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0}, ""},           // negative length
        // A length past 10 still yields at most 10 characters.
        {{0x4B ^ 60, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12}, "aaaaaaaaaa"},
    };
    // clear is reused, so each call must write its own terminator; an empty result left
    // unterminated would still show the previous "abc".
    for (const Case& c : cases) {
        UnscramblePassword(c.field.data(), clear);
        EXPECT_STREQ(clear, c.expected);
    }
}

// Each field is checked at its 1.2 offset, e.g. the I32 at 608 is credits. The I16 at 642 shows up
// as reserved624[9], since 624 + 9 * 2 = 642, so reserved624 holds 16-bit values.
TEST_F(ConfigTest, CurrentFileLoadsEveryField) {
    MakeDataDir();
    CurrentConfigFile().WriteTo(Data("_Ondapost.sms"));
    ConfigHolder holder;
    ASSERT_TRUE(holder.LoadConfig("_Ondapost.sms"));
    const AppConfig& c = holder.Config();
    EXPECT_STREQ(c.lastName, "Dupont");
    EXPECT_STREQ(c.firstNames, "Jean-Fran\xE7ois");
    EXPECT_STREQ(c.userId, "jdupont");
    EXPECT_STREQ(c.password, "abc");
    EXPECT_STREQ(c.email, "jf@example.fr");
    EXPECT_STREQ(c.mobileNumber, "+33612345678");
    EXPECT_STREQ(c.creationReply, "R12345678");
    EXPECT_EQ(c.credits, 1234);
    EXPECT_EQ(c.reserved612, -2);
    EXPECT_EQ(c.sentTotal, 77);
    EXPECT_EQ(c.acceptedTotal, 70);
    EXPECT_EQ(c.reserved624[9], -9);
    EXPECT_EQ(c.accountOption1, 11);
    EXPECT_EQ(c.accountOption2, 22);
    EXPECT_EQ(c.transport, 2);
    EXPECT_STREQ(c.gatewayHost, "gw.example.net");
    EXPECT_EQ(c.gatewayPort, 2775);
    EXPECT_EQ(c.proxyMode, 1);
    EXPECT_STREQ(c.modemName, "Modem USR");
    EXPECT_STREQ(c.outsideLinePrefix, "0");
    EXPECT_EQ(c.accessPointIndex, 3);
    EXPECT_STREQ(c.countryCode, "32");
    EXPECT_STREQ(c.language, "9");
    EXPECT_EQ(c.showOutlook, 1);
    EXPECT_EQ(Names(DataDir()), std::vector<std::string>{"_Ondapost.sms"});  // no backup

    // Saving writes back the very same bytes, unknown fields included.
    ASSERT_TRUE(holder.SaveConfig("_Ondapost.sms"));
    // Equality with a freshly built image shows the save keeps the header, every unchecked byte
    // and both gateway copies at 658 and 700.
    EXPECT_EQ(ReadBytes(Data("_Ondapost.sms")), CurrentConfigFile().data());
}

// The holder never loads, so it saves its default record. The passwords cover the full 10
// characters, the empty one and bytes above 0x7F.
TEST_F(ConfigTest, SaveIsPrivateAndPasswordsRoundTrip) {
    ConfigHolder holder;
    for (const char* password : {"0123456789", "", "\xE9t\xE9"}) {
        std::strcpy(holder.Config().password, password);
        ASSERT_TRUE(holder.SaveConfig("_Ondapost.sms"));
        ConfigHolder loaded;
        ASSERT_TRUE(loaded.LoadConfig("_Ondapost.sms"));
        EXPECT_STREQ(loaded.Config().password, password);
        EXPECT_STREQ(holder.Config().password, password);  // memory keeps the clear text
    }
    EXPECT_EQ(Names(DataDir()), std::vector<std::string>{"_Ondapost.sms"});  // no leftovers
    // A full path is used as given, and a save into a folder that does not exist fails instead of
    // creating it.
    EXPECT_FALSE(holder.SaveConfig((root_ / "missing/_Ondapost.sms").string()));
    struct stat info {};
    ASSERT_EQ(::stat(Data("_Ondapost.sms").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(DataDir().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    auto bytes = ReadBytes(Data("_Ondapost.sms"));
    // Even a never-loaded holder writes the full 1116-byte record after the header.
    ASSERT_EQ(bytes.size(), 72u + 1116u);
    // Header: 1.2, keyword, zeros.
    Bytes header = Bytes::Header(1, 2, "ONDAPOSTCONFIG");
    EXPECT_TRUE(std::equal(header.data().begin(), header.data().end(), bytes.begin()));
    // The password field holds the scrambled "\xE9t\xE9": 3^0x4B, (0xE9+0x1D)^0x6C = 0x6A,
    // (0x74+0x1D)^0x6C = 0xFD.
    EXPECT_EQ(bytes[72 + 63], 0x48);
    // 0xE9 + 0x1D = 0x106 wraps to 0x06 in a byte, and 0x06 ^ 0x6C = 0x6A, so both é bytes
    // scramble to 0x6A.
    EXPECT_EQ(bytes[72 + 64], 0x6A);
    EXPECT_EQ(bytes[72 + 65], 0xFD);
    EXPECT_EQ(bytes[72 + 66], 0x6A);
    // Offset 844 is countryCode in the 1.2 layout, holding the default "33" that ResetModes also
    // sees.
    EXPECT_EQ(bytes[72 + 844], '3');
    EXPECT_EQ(bytes[72 + 845], '3');
}

// The hook runs inside SaveConfig, and _exit(3) ends the death-test child there. The file under
// its name must still load as "first", so the save leaves it alone up to that point.
TEST_F(ConfigTest, InterruptedSaveKeepsThePreviousConfiguration) {
    ConfigHolder holder;
    std::strcpy(holder.Config().userId, "first");
    ASSERT_TRUE(holder.SaveConfig("_Ondapost.sms"));
    std::strcpy(holder.Config().userId, "second");
    holder.SetSaveInterruptForTesting([] { ::_exit(3); });
    // The exit happens in a child process, so this holder keeps "second" and the hook, which is
    // why the hook is cleared before saving again.
    ASSERT_EXIT(holder.SaveConfig("_Ondapost.sms"), ::testing::ExitedWithCode(3), "");

    ConfigHolder loaded;
    ASSERT_TRUE(loaded.LoadConfig("_Ondapost.sms"));
    EXPECT_STREQ(loaded.Config().userId, "first");
    // A later save still works beside the leftover of the interrupted one.
    holder.SetSaveInterruptForTesting(nullptr);
    ASSERT_TRUE(holder.SaveConfig("_Ondapost.sms"));
    ASSERT_TRUE(loaded.LoadConfig("_Ondapost.sms"));
    EXPECT_STREQ(loaded.Config().userId, "second");
}

// The 1.1 record is 664 bytes. Fields from the gateway host move by 416 (242 to 658, 282 to 698,
// 326 to 742, 372 to 788, 402 to 818), and those from the country code move by 420 (424 to 844,
// 480 to 900, 663 to 1083). The I16 credits at 198 widen to 32 bits, so 0xFFF9 stays -7.
TEST_F(ConfigTest, Version11IsUpgradedWithABackup) {
    MakeDataDir();
    Bytes record(664);
    record.Text(0, 21, "Martin")
        .Text(42, 21, "pmartin")
        .Raw(63, kAbcScrambled)
        .Text(146, 17, "+32470123456")
        .I16(198, -7)
        .I16(200, 100)
        .I16(202, 5)
        .I16(204, 12)
        .I16(206, 10)
        .I16(226, 44)
        .I32(228, 123456)
        .I32(232, 654321)
        .I32(236, 9)
        .I16(240, 0)
        .Text(242, 40, "old.example.net")
        .I16(282, 2775)
        .U8(326, 1)
        .Text(372, 30, "Modem")
        .Text(402, 5, "9")
        .Text(424, 5, "32")
        .U8(480, 4)
        .Text(481, 4, "9")
        .U8(663, 0x77);
    Bytes file = Bytes::Header(1, 1, "ONDAPOSTCONFIG").Append(record);
    file.WriteTo(Data("_Ondapost.sms"));

    ConfigHolder holder;
    ASSERT_TRUE(holder.LoadConfig("_Ondapost.sms"));
    // The backup name is the file name plus "-backup v" and the old version. It holds the original
    // bytes, and the file itself becomes the 1.2 image.
    EXPECT_EQ(Names(DataDir()),
              (std::vector<std::string>{"_Ondapost.sms", "_Ondapost.sms-backup v1.1"}));
    EXPECT_EQ(ReadBytes(Data("_Ondapost.sms-backup v1.1")), file.data());
    auto upgraded = ReadBytes(Data("_Ondapost.sms"));
    ASSERT_EQ(upgraded.size(), 72u + 1116u);
    // The first two header bytes are the major and minor version, here 1 and 2.
    EXPECT_EQ(upgraded[0], 1);
    EXPECT_EQ(upgraded[1], 2);

    const AppConfig& c = holder.Config();
    EXPECT_STREQ(c.lastName, "Martin");
    EXPECT_STREQ(c.userId, "pmartin");
    EXPECT_STREQ(c.password, "abc");
    EXPECT_STREQ(c.mobileNumber, "+32470123456");
    EXPECT_EQ(c.credits, -7);  // sign-extended
    EXPECT_EQ(c.reserved612, 100);
    EXPECT_EQ(c.reserved616, 5);
    EXPECT_EQ(c.sentTotal, 12);
    EXPECT_EQ(c.acceptedTotal, 10);
    EXPECT_EQ(c.reserved624[9], 44);
    EXPECT_EQ(c.accountOption1, 123456);
    EXPECT_EQ(c.accountOption2, 654321);
    EXPECT_EQ(c.reserved652, 9);
    EXPECT_EQ(c.transport, 1);  // 0 becomes Internet
    EXPECT_STREQ(c.gatewayHost, "old.example.net");
    EXPECT_EQ(c.gatewayPort, 2775);
    EXPECT_EQ(c.proxyMode, 1);
    EXPECT_STREQ(c.modemName, "Modem");
    EXPECT_STREQ(c.outsideLinePrefix, "9");
    EXPECT_EQ(c.accessPointIndex, 0);  // the old bytes there are the country code's
    EXPECT_STREQ(c.countryCode, "32");
    EXPECT_EQ(c.reserved900, 4);
    EXPECT_STREQ(c.language, "9");
    EXPECT_EQ(upgraded[72 + 1083], 0x77);
    EXPECT_EQ(c.showOutlook, 0);

    // Converted once: the next load opens the new file and makes no second backup.
    ASSERT_TRUE(holder.LoadConfig("_Ondapost.sms"));
    EXPECT_EQ(Names(DataDir()).size(), 2u);
}

// The 1.0 text fields are one byte shorter and sit earlier (userId at 40, password at 60). Credits
// are an I32 at 198, and the record carries no gateway. The 20-byte last name has no terminator
// yet loads as all 20 characters.
TEST_F(ConfigTest, Version10IsUpgradedWithABackup) {
    MakeDataDir();
    Bytes record(664);
    record.Text(0, 20, "ABCDEFGHIJKLMNOPQRST")
        .Text(20, 20, "Marie")
        .Text(40, 20, "mlucas")
        .Raw(60, kAbcScrambled)
        .Text(70, 20, "ML")
        .Text(90, 50, "ml@example.fr")
        .Text(140, 16, "0612345678")
        .Text(156, 16, "t163")
        .Text(172, 16, "t180")
        .Text(188, 9, "REPLY0001")
        .I32(198, 250)
        .I32(228, 5)
        .I32(232, 6)
        .I32(236, 7)
        .I16(240, 2)
        .Text(372, 29, "Olitec")
        .Text(402, 4, "0")
        .Text(407, 15, "t823")
        .U8(448, 3)
        .Text(449, 3, "12");
    Bytes file = Bytes::Header(1, 0, "ONDAPOSTCONFIG").Append(record);
    file.WriteTo(Data("_Ondapost.sms"));

    // The constructor takes a callable giving the network address in place of reading the network
    // file. With loaded set, its host and port fill the gateway fields the 1.0 file lacks.
    ConfigHolder holder([] {
        NetworkAddress address;
        address.loaded = true;
        address.host = "net.example.org";
        address.port = 8080;
        return address;
    });
    ASSERT_TRUE(holder.LoadConfig("_Ondapost.sms"));
    EXPECT_EQ(ReadBytes(Data("_Ondapost.sms-backup v1.0")), file.data());
    const AppConfig& c = holder.Config();
    EXPECT_STREQ(c.lastName, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_STREQ(c.firstNames, "Marie");
    EXPECT_STREQ(c.userId, "mlucas");
    EXPECT_STREQ(c.password, "abc");
    EXPECT_STREQ(c.signature, "ML");
    EXPECT_STREQ(c.email, "ml@example.fr");
    EXPECT_STREQ(c.mobileNumber, "0612345678");
    EXPECT_STREQ(c.reserved163, "t163");
    EXPECT_STREQ(c.reserved180, "t180");
    EXPECT_STREQ(c.creationReply, "REPLY0001");
    EXPECT_EQ(c.credits, 250);
    EXPECT_EQ(c.accountOption1, 5);
    EXPECT_EQ(c.accountOption2, 6);
    EXPECT_EQ(c.reserved652, 7);
    EXPECT_EQ(c.transport, 2);
    EXPECT_STREQ(c.gatewayHost, "net.example.org");  // from the defaults
    EXPECT_EQ(c.gatewayPort2, 8080);
    EXPECT_EQ(c.proxyMode, 0);
    EXPECT_STREQ(c.modemName, "Olitec");
    EXPECT_STREQ(c.outsideLinePrefix, "0");
    EXPECT_STREQ(reinterpret_cast<const char*>(c.reserved823), "t823");
    EXPECT_STREQ(c.countryCode, "33");  // empty in the old file
    EXPECT_EQ(c.reserved900, 3);
    EXPECT_STREQ(c.language, "12");
}

// Every refused file leaves the holder's record, the file's bytes and the folder's single name as
// they were. A major version of 2 is UnknownVersion. Another keyword, even one that only adds a
// letter, is Damaged, as is data too short for the record.
TEST_F(ConfigTest, ForeignUnknownOrTruncatedFilesAreRefusedUntouched) {
    MakeDataDir();
    Bytes truncated = Bytes::Header(1, 2, "ONDAPOSTCONFIG");
    // Writing index 72 + 1114 grows the image to 72 + 1115 bytes, one short of the 1116-byte
    // record.
    truncated.U8(72 + 1115 - 1, 0);  // one byte short of the record
    struct Case {
        Bytes file;
        OpenFailure failure;
    };
    const Case cases[] = {
        {Bytes::Header(2, 0, "ONDAPOSTCONFIG").Append(Bytes(1116)), OpenFailure::UnknownVersion},
        {Bytes::Header(1, 2, "ONDAPOSTDIRECTORY").Append(Bytes(1116)), OpenFailure::Damaged},
        {Bytes::Header(1, 2, "ONDAPOSTCONFIGX").Append(Bytes(1116)), OpenFailure::Damaged},
        {truncated, OpenFailure::Damaged},
        {Bytes(40), OpenFailure::Damaged},
        {Bytes(), OpenFailure::Damaged},
    };
    for (const Case& c : cases) {
        c.file.WriteTo(Data("_Ondapost.sms"));
        ConfigHolder holder;
        std::strcpy(holder.Config().userId, "unchanged");
        OpenOutcome outcome;
        EXPECT_FALSE(holder.LoadConfig("_Ondapost.sms", &outcome));
        EXPECT_EQ(outcome.failure, c.failure);
        EXPECT_STREQ(holder.Config().userId, "unchanged");
        EXPECT_EQ(ReadBytes(Data("_Ondapost.sms")), c.file.data());
        EXPECT_EQ(Names(DataDir()).size(), 1u);
    }
    ConfigHolder holder;
    OpenOutcome outcome;
    fs::remove(Data("_Ondapost.sms"));
    // No file under the name gives Missing; a folder under the name gives NotAccessible.
    EXPECT_FALSE(holder.LoadConfig("_Ondapost.sms", &outcome));
    EXPECT_EQ(outcome.failure, OpenFailure::Missing);
    fs::create_directory(Data("_Ondapost.sms"));
    EXPECT_FALSE(holder.LoadConfig("_Ondapost.sms", &outcome));
    EXPECT_EQ(outcome.failure, OpenFailure::NotAccessible);
}

TEST_F(ConfigTest, FailedUpgradeKeepsTheFileUnderItsName) {
    MakeDataDir();
    // A 1.1 file whose record is cut short: the conversion fails, the file goes back.
    Bytes file = Bytes::Header(1, 1, "ONDAPOSTCONFIG").Append(Bytes(300));
    file.WriteTo(Data("_Ondapost.sms"));
    ConfigHolder holder;
    OpenOutcome outcome;
    EXPECT_FALSE(holder.LoadConfig("_Ondapost.sms", &outcome));
    EXPECT_EQ(outcome.failure, OpenFailure::UpgradeFailed);
    EXPECT_EQ(outcome.version, (FileVersion{1, 1}));
    EXPECT_EQ(Names(DataDir()), std::vector<std::string>{"_Ondapost.sms"});
    EXPECT_EQ(ReadBytes(Data("_Ondapost.sms")), file.data());

    // An existing backup of that name is never replaced: the upgrade is refused.
    Bytes earlier = Bytes::Header(1, 1, "ONDAPOSTCONFIG").Append(Bytes(5));
    earlier.WriteTo(Data("_Ondapost.sms-backup v1.1"));
    Bytes full = Bytes::Header(1, 1, "ONDAPOSTCONFIG").Append(Bytes(664));
    full.WriteTo(Data("_Ondapost.sms"));
    // Even a full-length 1.1 file is refused with BackupExists when the backup name is taken, and
    // neither file changes.
    EXPECT_FALSE(holder.LoadConfig("_Ondapost.sms", &outcome));
    EXPECT_EQ(outcome.failure, OpenFailure::BackupExists);
    EXPECT_EQ(ReadBytes(Data("_Ondapost.sms-backup v1.1")), earlier.data());
    EXPECT_EQ(ReadBytes(Data("_Ondapost.sms")), full.data());
}

// A save over a file the holder cannot load moves it aside rather than overwriting it: first to
// "-unreadable", then to "-unreadable 2" once that name is taken.
TEST_F(ConfigTest, SaveKeepsAnUnreadableFileAsideInsteadOfReplacingIt) {
    MakeDataDir();
    Bytes newer = Bytes::Header(2, 0, "ONDAPOSTCONFIG").Append(Bytes(1116).Text(42, 21, "old"));
    Bytes damaged = Bytes(30).Text(0, 30, "not a configuration");
    newer.WriteTo(Data("_Ondapost.sms"));
    ConfigHolder holder;
    std::strcpy(holder.Config().userId, "nouveau");
    ASSERT_TRUE(holder.SaveConfig("_Ondapost.sms"));
    EXPECT_EQ(ReadBytes(Data("_Ondapost.sms-unreadable")), newer.data());

    damaged.WriteTo(Data("_Ondapost.sms"));
    // UnreadableConfigPath only names the next free name; here " 2" because "-unreadable" exists,
    // and it moves nothing.
    EXPECT_EQ(UnreadableConfigPath(Data("_Ondapost.sms").string()),
              Data("_Ondapost.sms-unreadable 2").string());
    ASSERT_TRUE(holder.SaveConfig("_Ondapost.sms"));
    EXPECT_EQ(ReadBytes(Data("_Ondapost.sms-unreadable 2")), damaged.data());
    EXPECT_EQ(ReadBytes(Data("_Ondapost.sms-unreadable")), newer.data());

    // A configuration of this program's is replaced in place, as every save does.
    ASSERT_TRUE(holder.SaveConfig("_Ondapost.sms"));
    EXPECT_EQ(Names(DataDir()),
              (std::vector<std::string>{"_Ondapost.sms", "_Ondapost.sms-unreadable",
                                        "_Ondapost.sms-unreadable 2"}));
    ConfigHolder loaded;
    ASSERT_TRUE(loaded.LoadConfig("_Ondapost.sms"));
    EXPECT_STREQ(loaded.Config().userId, "nouveau");
}

// The constructor takes its gateway defaults from the provider. An address that is not loaded
// gives kDefaultGatewayHost and port 80 to both gateway pairs, next to countryCode "33".
TEST_F(ConfigTest, ResetModes) {
    NetworkAddress address;  // not loaded: default host, port 80
    ConfigHolder holder([&address] { return address; });
    EXPECT_STREQ(holder.Config().countryCode, "33");
    EXPECT_STREQ(holder.Config().gatewayHost, kDefaultGatewayHost);
    EXPECT_STREQ(holder.Config().gatewayHost2, kDefaultGatewayHost);
    EXPECT_EQ(holder.Config().gatewayPort, 80);
    EXPECT_EQ(holder.Config().gatewayPort2, 80);

    std::strcpy(holder.Config().userId, "kept");
    address.loaded = true;
    address.host = std::string(50, 'h');  // cut at 39 characters
    address.port = 0;                     // not positive: the port stays
    // Mode 1 refreshes only the gateway fields from the address and keeps the user's. A host too
    // long for the 40-byte field is cut to 39 characters plus the terminator.
    holder.ResetConfig(1);
    EXPECT_STREQ(holder.Config().userId, "kept");
    EXPECT_EQ(std::string(holder.Config().gatewayHost), std::string(39, 'h'));
    EXPECT_EQ(std::string(holder.Config().gatewayHost2), std::string(39, 'h'));
    EXPECT_EQ(holder.Config().gatewayPort, 80);

    address.host.reset();  // no IPADDRESS: the host stays
    address.port = 2775;
    // With no host and a positive port, only the ports change.
    holder.ResetConfig(1);
    EXPECT_EQ(std::string(holder.Config().gatewayHost), std::string(39, 'h'));
    EXPECT_EQ(holder.Config().gatewayPort2, 2775);

    // In this test mode 7 leaves userId as it is.
    holder.ResetConfig(7);
    EXPECT_STREQ(holder.Config().userId, "kept");
    // Mode 0 starts a new record with countryCode "33". The address's port 2775 fills the gateway
    // port, and since the address has no host the host stays empty.
    holder.ResetConfig(0);
    EXPECT_STREQ(holder.Config().userId, "");
    EXPECT_STREQ(holder.Config().countryCode, "33");
    EXPECT_STREQ(holder.Config().gatewayHost, "");  // a new record has no host from this file
    EXPECT_EQ(holder.Config().gatewayPort, 2775);
}

TEST_F(ConfigTest, GatewayAddressComesFromTheNetworkFile) {
    fixture::WriteText(root_ / "run/RuntimeRes/Network.sms",
                       "<NETWORKFILE>\n<IPADDRESS>gw.test.example</IPADDRESS>\n"
                       "<IPPORT>2775</IPPORT>\n</NETWORKFILE>\n");
    fixture::WriteText(root_ / "zero.sms", "<NETWORKFILE>\n<IPPORT>0</IPPORT>\n</NETWORKFILE>\n");
    // The file exists, so loaded is true. With no IPADDRESS tag the host is absent, and the port
    // is kept as read, even 0. A file that does not exist gives loaded false.
    NetworkAddress zero = ReadNetworkAddress((root_ / "zero.sms").c_str());
    EXPECT_TRUE(zero.loaded);
    EXPECT_FALSE(zero.host.has_value());
    EXPECT_EQ(zero.port, 0);
    EXPECT_FALSE(ReadNetworkAddress((root_ / "absent.sms").c_str()).loaded);

    // By default the holder reads "RuntimeRes/Network.sms" in the current directory.
    fs::path previous = fs::current_path();
    // The holder reads the network file when constructed, so the working directory only needs to
    // be root_/run while the constructor runs. It is restored at once so later code sees the usual
    // directory.
    fs::current_path(root_ / "run");
    ConfigHolder holder;
    fs::current_path(previous);
    EXPECT_STREQ(holder.Config().gatewayHost, "gw.test.example");
    EXPECT_STREQ(holder.Config().gatewayHost2, "gw.test.example");
    EXPECT_EQ(holder.Config().gatewayPort, 2775);
    EXPECT_EQ(holder.Config().gatewayPort2, 2775);
}

TEST_F(ConfigTest, UserDataPathPlacesNamesInThePrivateDataFolder) {
    // Drive-letter, absolute and plain names, including "x" and "", come back with only
    // backslashes turned into slashes, and the data folder is not created.
    for (const char* name : {"C:\\data\\x.sms", "\\abs\\x.sms", "/abs/x.sms", "x", ""}) {
        std::string expected = name;
        std::replace(expected.begin(), expected.end(), '\\', '/');
        EXPECT_EQ(UserDataPath(name), expected) << name;
    }
    EXPECT_FALSE(fs::exists(DataDir()));
    // The first name placed in the data folder creates it with mode 0700, checked below.
    EXPECT_EQ(UserDataPath("_Directory.sms"), Data("_Directory.sms").string());
    // A relative name's backslashes become subfolder separators inside the data folder.
    EXPECT_EQ(UserDataPath("groups\\Amis.sms"), Data("groups/Amis.sms").string());
    struct stat info {};
    ASSERT_EQ(::stat(DataDir().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Without any documents folder the name stays relative to the current directory.
    fs::remove_all(root_ / "registry");
    // With the registry folder removed and HOME and XDG_CONFIG_HOME unset, no documents folder can
    // be found.
    unsetenv("HOME");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(UserDataPath("_Directory.sms"), "_Directory.sms");
}

TEST_F(ConfigTest, FindingTheDataFolderCreatesNothingCreatingItDoes) {
    // FindDataFolder only computes the path; CreateDataFolder makes it and its "ORVEL" parent with
    // mode 0700.
    EXPECT_EQ(FindDataFolder(), DataDir().string());
    EXPECT_EQ(UserDataPath("/abs/x.sms"), "/abs/x.sms");
    EXPECT_FALSE(fs::exists(DataDir())) << "neither finding nor a full path creates it";
    EXPECT_EQ(CreateDataFolder(), DataDir().string());
    struct stat info {};
    ASSERT_EQ(::stat(DataDir().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(DataDir().parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "ORVEL";

    fs::remove_all(root_ / "registry");
    unsetenv("HOME");
    unsetenv("XDG_CONFIG_HOME");
    // With no documents folder, both return an empty string.
    EXPECT_EQ(FindDataFolder(), "");
    EXPECT_EQ(CreateDataFolder(), "");
}

}  // namespace
