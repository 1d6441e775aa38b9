// The version rules and the runtime file update against the local gateway, over TCP, HTTP and
// the modem: newer files replace older ones (and only those), names from the network never
// reach outside the runtime folders, unusable files leave the old ones, a failed download
// makes the next login ask again, and results 3 and 38 tell the person.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/runtime_update.h"
#include "app/settings_ids.h"
#include "app/strings.h"
#include "update_fixture.h"

using namespace ondapost::data;
using namespace ondapost::transport;

namespace ondapost::app {
namespace {

namespace fs = std::filesystem;

// Version 1 of the master lists file 3, Banners.sms, at last version 1. This matches kOldBanners,
// so SetUp starts from a consistent program folder.
constexpr char kOldMaster[] =
    "<MASTERFILE>\n<FILEVERSION>1</FILEVERSION>\n<FILE>\n<FILENUMBER>3</FILENUMBER>\n"
    "<FILENAME>Banners.sms</FILENAME>\n<LASTVERSION>1</LASTVERSION>\n</FILE>\n</MASTERFILE>\n";
constexpr char kOldBanners[] = "<ADVERTFILE>\n<FILEVERSION>1</FILEVERSION>\n</ADVERTFILE>\n";
// Version 2 of the Banners file with one advert. Taking it in is what increments bannerReloads_.
constexpr char kNewBanners[] =
    "<ADVERTFILE>\n<FILEVERSION>2</FILEVERSION>\n<ADVERTNUMBER>1\n"
    "<ADVERTFILE>Advert_FR_3.png</ADVERTFILE>\n<ADVERTURL>http://www.orvel.fr/</ADVERTURL>\n"
    "<ADVERTWEIGHT>1</ADVERTWEIGHT>\n<ADVERTLANGUAGE>12</ADVERTLANGUAGE>\n</ADVERTNUMBER>\n"
    "</ADVERTFILE>\n";
// Served as 7.sms for every entry numbered 7, whatever name that entry gives.
constexpr char kExtraFile[] = "<MOBILETYPEFILE>\n<FILEVERSION>1</FILEVERSION>\n</MOBILETYPEFILE>\n";

// Entry(3, "Banners.sms", 2) gives one FILE block with number 3, that name and last version 2.
std::string Entry(int number, const std::string& name, int lastVersion) {
    return "<FILE>\n<FILENUMBER>" + std::to_string(number) + "</FILENUMBER>\n<FILENAME>" + name +
           "</FILENAME>\n<LASTVERSION>" + std::to_string(lastVersion) + "</LASTVERSION>\n</FILE>\n";
}

std::string Master(int version, const std::string& entries) {
    return "<MASTERFILE>\n<FILEVERSION>" + std::to_string(version) + "</FILEVERSION>\n" + entries +
           "</MASTERFILE>\n";
}

class UpdateTest : public UpdateFixture {
  protected:
    // SetUp leaves the master and the Banners file both at version 1, so any master served at
    // version 2 is newer.
    void SetUp() override {
        UpdateFixture::SetUp();
        WriteProgramFile("RuntimeRes/MasterFile.sms", kOldMaster);
        WriteProgramFile("RuntimeRes/Banners.sms", kOldBanners);
    }
    int Version(const std::string& relative) const {
        return RuntimeFileVersion(programFolder_ / relative);
    }
    // One login that meets result 50: the update runs inside it, then the login's warning.
    void LoginMeetingTheUpdate() {
        // The login that meets result 50 still ends with the login warning, so that box is
        // expected after the update boxes.
        person_.Expect(ids::kLoginFailed);
        EXPECT_EQ(program_->ConnectAndLogin(nullptr), 50);
    }
};

class UpdateOverEveryWay : public UpdateTest, public ::testing::WithParamInterface<Way> {};

// The master lists Network at the program's own version 1, the Banners file in lower case at
// version 2, and Extra.sms under number 7. Only the last two should be fetched.
TEST_P(UpdateOverEveryWay, OutdatedFilesAreReplacedAndTheNextLoginGoesThrough) {
    UseWay(GetParam());
    // The Network file's contents are kept so that the test can show it stays byte for byte.
    const std::string network = ReadProgramFile("RuntimeRes/Network.sms");
    WriteServedFile("MasterFile.sms",
                    Master(2, Entry(1, "Network.sms", 1) + Entry(3, "banners.sms", 2) +
                                  Entry(7, "Extra.sms", 1)));
    // The served Network file is as new as the program's: it must not be fetched.
    WriteServedFile("Network.sms", NetworkFile(1, "192.0.2.1", 1));
    WriteServedFile("Banners.sms", kNewBanners);
    WriteServedFile("7.sms", kExtraFile);
    ServeMasterVersion(2);

    LoginMeetingTheUpdate();
    EXPECT_TRUE(person_.AllAnswered());
    EXPECT_TRUE(person_.statuses.contains(Text(settings_ids::kUpdatingFiles)));
    EXPECT_EQ(Version("RuntimeRes/MasterFile.sms"), 2);
    EXPECT_EQ(Version("RuntimeRes/Banners.sms"), 2) << "\"banners.sms\" is the Banners file";
    // The lower-case entry updates the existing file instead of creating a second one.
    EXPECT_FALSE(fs::exists(programFolder_ / "RuntimeRes/banners.sms"));
    EXPECT_EQ(bannerReloads_, 1);
    EXPECT_EQ(Version("RuntimeRes/Extra.sms"), 1);
    EXPECT_EQ(ReadProgramFile("RuntimeRes/Network.sms"), network);
    EXPECT_TRUE(exits_.empty());

    // Now that the master is at 2, the next login returns 1 with no update, and the banners are
    // not reloaded again.
    EXPECT_EQ(program_->ConnectAndLogin(nullptr), 1);
    EXPECT_EQ(bannerReloads_, 1);
}

// Runs over HTTP and the modem; the lambda turns each way into the test's name suffix.
INSTANTIATE_TEST_SUITE_P(Ways, UpdateOverEveryWay, ::testing::Values(Way::Http, Way::Modem),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return std::string(info.param == Way::Tcp    ? "Tcp"
                                                : info.param == Way::Http ? "Http"
                                                                          : "Modem");
                         });

TEST_F(UpdateTest, NamesThatEscapeAndUnusableFilesAreRefusedAndTheRestGoesOn) {
    UseWay(Way::Http);
    const std::string network = ReadProgramFile("RuntimeRes/Network.sms");
    const fs::path elsewhere = folder_ / "elsewhere" / "evil.sms";
    fs::create_directories(elsewhere.parent_path());
    // The four entries numbered 7 try to leave the runtime folders: by backslash parents, by a
    // full path elsewhere, and by climbing out of RuntimeImg. Reseau.sms is a Network file at
    // version 2 without a port.
    WriteServedFile(
        "MasterFile.sms",
        Master(2, Entry(7, "\\..\\..\\x.sms", 1) + Entry(7, "..\\outside.sms", 1) +
                      Entry(7, elsewhere.string(), 1) + Entry(7, "RuntimeImg\\..\\..\\up.sms", 1) +
                      Entry(1, "Reseau.sms", 2) + Entry(3, "Banners.sms", 2)));
    WriteServedFile("7.sms", kExtraFile);
    // A Network file without a port would leave the program unable to connect.
    WriteServedFile("Network.sms",
                    "<NETWORKFILE>\n<FILEVERSION>2</FILEVERSION>\n<IPADDRESS>192.0.2.1"
                    "</IPADDRESS>\n</NETWORKFILE>\n");
    WriteServedFile("Banners.sms", kNewBanners);
    ServeMasterVersion(2);

    // There are five refusals, one box each: the four escaping names and the Network file that has
    // no port.
    for (int refused = 0; refused < 5; ++refused)
        person_.Expect(settings_ids::kFileUpdateError);
    LoginMeetingTheUpdate();
    EXPECT_TRUE(person_.AllAnswered());
    // The whole test folder is walked, so an escaping name written anywhere under it would be
    // caught.
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name != "x.sms" && name != "outside.sms" && name != "up.sms") << entry.path();
    }
    EXPECT_FALSE(fs::exists(elsewhere));
    // The file-system root is checked as well.
    EXPECT_FALSE(fs::exists("/x.sms"));
    EXPECT_EQ(ReadProgramFile("RuntimeRes/Network.sms"), network);
    EXPECT_FALSE(fs::exists(programFolder_ / "RuntimeRes/Reseau.sms"));
    EXPECT_EQ(Version("RuntimeRes/Banners.sms"), 2);
    // Refusals are for good: the master file is taken, so the program is not locked out.
    EXPECT_EQ(Version("RuntimeRes/MasterFile.sms"), 2);
    EXPECT_EQ(program_->ConnectAndLogin(nullptr), 1);
}

// Unlike the path under elsewhere, a full path that lands inside RuntimeImg is accepted and
// written there.
TEST_F(UpdateTest, AFullPathInsideTheRuntimeFoldersIsTaken) {
    UseWay(Way::Http);
    const std::string inside = (programFolder_ / "RuntimeImg" / "Extra.sms").string();
    WriteServedFile("MasterFile.sms", Master(2, Entry(7, inside, 1)));
    WriteServedFile("7.sms", kExtraFile);
    ServeMasterVersion(2);
    LoginMeetingTheUpdate();
    EXPECT_EQ(Version("RuntimeImg/Extra.sms"), 1);
}

class HalfFailedUpdate : public UpdateTest, public ::testing::WithParamInterface<Way> {};

TEST_P(HalfFailedUpdate, KeepsTheOldFilesAndTheNextLoginAsksAgain) {
    UseWay(GetParam());
    WriteServedFile("MasterFile.sms",
                    Master(2, Entry(3, "Banners.sms", 2) + Entry(7, "Extra.sms", 1)));
    WriteServedFile("Banners.sms", kNewBanners);  // 7.sms is missing: its download fails
    ServeMasterVersion(2);

    // A single box reports the failed download of 7.sms.
    person_.Expect(settings_ids::kFileUpdateError);
    LoginMeetingTheUpdate();
    EXPECT_TRUE(person_.AllAnswered());
    EXPECT_EQ(Version("RuntimeRes/Banners.sms"), 2);
    EXPECT_FALSE(fs::exists(programFolder_ / "RuntimeRes/Extra.sms"));
    EXPECT_EQ(Version("RuntimeRes/MasterFile.sms"), 1) << "the old master file stays";
    // The check is that no file name in RuntimeRes starts with a dot after the failure.
    for (const auto& entry : fs::directory_iterator(programFolder_ / "RuntimeRes"))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "no temporary file is left";

    // The gateway asks again; this time the file is there.
    WriteServedFile("7.sms", kExtraFile);
    // The master is still at 1, so the gateway asks again. This time Banners is already at 2 and
    // is not reloaded.
    LoginMeetingTheUpdate();
    EXPECT_EQ(Version("RuntimeRes/Extra.sms"), 1);
    EXPECT_EQ(Version("RuntimeRes/MasterFile.sms"), 2);
    EXPECT_EQ(bannerReloads_, 1) << "the Banners file was current the second time";
    EXPECT_EQ(program_->ConnectAndLogin(nullptr), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, HalfFailedUpdate, ::testing::Values(Way::Http, Way::Modem),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return std::string(info.param == Way::Http ? "Http" : "Modem");
                         });

// A Network entry named Reseau.sms is written as Network.sms. Both host fields and the port take
// the served values.
TEST_F(UpdateTest, ANetworkFileUnderAnotherNameBecomesTheNetworkFile) {
    UseWay(Way::Http);
    WriteServedFile("MasterFile.sms", Master(2, Entry(1, "Reseau.sms", 2)));
    WriteServedFile("Network.sms", NetworkFile(2, "gateway.example.org", 2999));
    ServeMasterVersion(2);
    LoginMeetingTheUpdate();
    EXPECT_EQ(Version("RuntimeRes/Network.sms"), 2);
    EXPECT_FALSE(fs::exists(programFolder_ / "RuntimeRes/Reseau.sms"));
    EXPECT_STREQ(program_->Config().gatewayHost, "gateway.example.org");
    EXPECT_STREQ(program_->Config().gatewayHost2, "gateway.example.org");
    EXPECT_EQ(program_->Config().gatewayPort, 2999);
}

// With no master served, the person is told the update is impossible and is sent to the site root
// followed by a slash. The program exits with 1, and the old master stays at version 1.
TEST_F(UpdateTest, NoMasterFileEndsTheProgramAfterSendingThePersonToTheSite) {
    UseWay(Way::Http);
    ServeMasterVersion(2);  // and nothing served
    person_.Expect(settings_ids::kUpdateImpossible);
    program_->ConnectAndLogin(nullptr);
    EXPECT_EQ(exits_, std::vector<int>{1});
    ASSERT_EQ(person_.addresses.size(), 1);
    EXPECT_EQ(person_.addresses[0], QString::fromStdString(gateway_->web().root() + "/"));
    EXPECT_EQ(Version("RuntimeRes/MasterFile.sms"), 1);
}

// Over TCP, a newest version of 131 makes the login return 3. The person sees one information box
// that ends with a blank line and the site root, and the program does not exit.
TEST_F(UpdateTest, ANewerProgramIsToldAndTheLoginGoesOn) {
    UseWay(Way::Tcp);
    gateway_sim::VersionRules rules;
    rules.newest_program_version = 131;
    gateway_->state().SetVersionRules(rules);
    person_.Expect(settings_ids::kNewerProgram);
    EXPECT_EQ(program_->ConnectAndLogin(nullptr), 3);
    ASSERT_EQ(person_.boxes.size(), 1u);
    EXPECT_TRUE(person_.boxes[0].text.endsWith(QStringLiteral("\n\n") +
                                               QString::fromStdString(gateway_->web().root())));
    EXPECT_EQ(person_.boxes[0].icon, BoxIcon::Information);
    EXPECT_TRUE(exits_.empty());
}

// A minimum version of 131 makes the login return 38, open the site root once and exit with 1.
TEST_F(UpdateTest, AnObsoleteProgramEndsAfterOpeningTheSite) {
    UseWay(Way::Http);
    gateway_sim::VersionRules rules;
    rules.minimum_program_version = 131;
    gateway_->state().SetVersionRules(rules);
    person_.Expect(settings_ids::kProgramObsolete);
    EXPECT_EQ(program_->ConnectAndLogin(nullptr), 38);
    EXPECT_EQ(exits_, std::vector<int>{1});
    EXPECT_EQ(person_.addresses, QStringList{QString::fromStdString(gateway_->web().root() + "/")});
}

}  // namespace
}  // namespace ondapost::app
