// The version rules and the runtime file update against the local gateway, over TCP, HTTP and
// the modem: newer files replace older ones (and only those), names from the network never
// reach outside the runtime folders, files the program could not use never replace its own,
// a file that fails for good is skipped while one that may pass makes the next login ask
// again, the operation that met the update goes on (or says why it could not), and results
// 3 and 38 tell the person.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "app/account/account_flow.h"
#include "app/settings/settings_flow.h"
#include "app/strings.h"
#include "app/support/flow_fixture.h"
#include "app/support/scripted_settings_form.h"
#include "app/update/runtime_update.h"
#include "app/update/update_fixture.h"

using namespace ondapost::data;
using namespace ondapost::transport;

namespace ondapost::app {
namespace {

namespace fs = std::filesystem;

constexpr char kOldMaster[] =
    "<MASTERFILE>\n<FILEVERSION>1</FILEVERSION>\n<FILE>\n<FILENUMBER>3</FILENUMBER>\n"
    "<FILENAME>Banners.sms</FILENAME>\n<LASTVERSION>1</LASTVERSION>\n</FILE>\n</MASTERFILE>\n";
constexpr char kOldBanners[] = "<ADVERTFILE>\n<FILEVERSION>1</FILEVERSION>\n</ADVERTFILE>\n";
constexpr char kNewBanners[] =
    "<ADVERTFILE>\n<FILEVERSION>2</FILEVERSION>\n<ADVERTNUMBER>1\n"
    "<ADVERTFILE>Advert_FR_3.png</ADVERTFILE>\n<ADVERTURL>http://www.orvel.fr/</ADVERTURL>\n"
    "<ADVERTWEIGHT>1</ADVERTWEIGHT>\n<ADVERTLANGUAGE>12</ADVERTLANGUAGE>\n</ADVERTNUMBER>\n"
    "</ADVERTFILE>\n";
constexpr char kExtraFile[] = "<MOBILETYPEFILE>\n<FILEVERSION>1</FILEVERSION>\n</MOBILETYPEFILE>\n";
// The same file whose end never comes: the modem line waits for it in vain.
constexpr char kExtraFileCut[] = "<MOBILETYPEFILE>\n<FILEVERSION>1</FILEVERSION>\n";

std::string Entry(int number, const std::string& name, int lastVersion) {
    return "<FILE>\n<FILENUMBER>" + std::to_string(number) + "</FILENUMBER>\n<FILENAME>" + name +
           "</FILENAME>\n<LASTVERSION>" + std::to_string(lastVersion) + "</LASTVERSION>\n</FILE>\n";
}

std::string Master(int version, const std::string& entries) {
    return "<MASTERFILE>\n<FILEVERSION>" + std::to_string(version) + "</FILEVERSION>\n" + entries +
           "</MASTERFILE>\n";
}

std::string WayName(Way way) {
    return way == Way::Tcp ? "Tcp" : way == Way::Http ? "Http" : "Modem";
}

// A loopback port where nothing listens.
int DeadPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class UpdateTest : public UpdateFixture {
  protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        WriteProgramFile("RuntimeRes/MasterFile.sms", kOldMaster);
        WriteProgramFile("RuntimeRes/Banners.sms", kOldBanners);
    }
    int Version(const std::string& relative) const {
        return RuntimeFileVersion(programFolder_ / relative);
    }
    // The version of its master file that the demo account's program declared last.
    std::optional<uint32_t> DeclaredVersion() {
        return gateway_->state().FindAccount("demo")->master_file_version;
    }
    // Meets the update the way's own way: a login over HTTP or the modem (the gateway
    // answers 50); over TCP, whose login never hears of the files, a connection that is
    // handed 50 (its downloads go over HTTP). The result of the operation.
    int MeetTheUpdate(Way way) {
        if (way != Way::Tcp)
            return program_->Session().ConnectAndLogin(nullptr);
        EXPECT_EQ(program_->Session().ConnectConfigured(), 1);
        EXPECT_FALSE(program_->Session().Gateway().useHttp());
        EXPECT_TRUE(program_->Session().AfterResultCheck(50));
        program_->Session().Gateway().Disconnect();
        return 50;
    }
    int NoticesShown() const { return person_.statuses.count(Text(ids::kUpdatingFiles)); }
};

class UpdateOverEveryWay : public UpdateTest, public ::testing::WithParamInterface<Way> {};

// The login that met the update logs in again once the files are new, and the operation
// goes on; the update's notice goes with it.
TEST_P(UpdateOverEveryWay, OutdatedFilesAreReplacedAndTheOperationGoesOn) {
    UseWay(GetParam());
    const std::string network = ReadProgramFile("RuntimeRes/Network.sms");
    WriteServedFile("MasterFile.sms",
                    Master(2, Entry(1, "Network.sms", 1) + Entry(3, "banners.sms", 2) +
                                  Entry(7, "Extra.sms", 1)));
    // The served Network file is as new as the program's: it must not be fetched.
    WriteServedFile("Network.sms", NetworkFile(1, "192.0.2.1", 1));
    WriteServedFile("Banners.sms", kNewBanners);
    WriteServedFile("7.sms", kExtraFile);
    ServeMasterVersion(2);

    int credits = -1;
    EXPECT_EQ(program_->Session().ConnectAndLogin(&credits), 1);
    EXPECT_EQ(credits, 100);
    EXPECT_TRUE(person_.boxes.empty()) << person_.boxes.front().text.toStdString();
    EXPECT_EQ(NoticesShown(), 1);
    EXPECT_NE(person_.statuses.back(), Text(ids::kUpdatingFiles));
    EXPECT_TRUE(program_->Session().Gateway().loggedIn());
    EXPECT_EQ(Version("RuntimeRes/MasterFile.sms"), 2);
    EXPECT_EQ(Version("RuntimeRes/Banners.sms"), 2) << "\"banners.sms\" is the Banners file";
    EXPECT_FALSE(fs::exists(programFolder_ / "RuntimeRes/banners.sms"));
    EXPECT_EQ(bannerReloads_, 1);
    EXPECT_EQ(Version("RuntimeRes/Extra.sms"), 1);
    EXPECT_EQ(ReadProgramFile("RuntimeRes/Network.sms"), network);
    EXPECT_EQ(DeclaredVersion(), 2u);
    EXPECT_TRUE(exits_.empty());

    program_->Session().Gateway().Disconnect();
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 1);
    EXPECT_EQ(NoticesShown(), 1);
    EXPECT_EQ(bannerReloads_, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, UpdateOverEveryWay, ::testing::Values(Way::Http, Way::Modem),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return WayName(info.param);
                         });

class AFileThatFailsForGood : public UpdateTest, public ::testing::WithParamInterface<Way> {};

// A file the gateway does not have (404 over HTTP, GETFILEERR on the modem line) would fail
// at every login: it is named, skipped, and the new master file is kept, so that the next
// login is not answered 50 again.
TEST_P(AFileThatFailsForGood, DoesNotLockTheAccountOut) {
    const Way way = GetParam();
    UseWay(way);
    WriteServedFile("MasterFile.sms",
                    Master(2, Entry(3, "Banners.sms", 2) + Entry(7, "Extra.sms", 1)));
    WriteServedFile("Banners.sms", kNewBanners);  // 7.sms is not there
    ServeMasterVersion(2);

    person_.Expect(ids::kFileUpdateError);
    EXPECT_EQ(MeetTheUpdate(way), way == Way::Tcp ? 50 : 1);
    ASSERT_TRUE(person_.AllAnswered());
    EXPECT_EQ(person_.boxes.back().text,
              Text(ids::kFileUpdateError) + QStringLiteral(" Extra.sms"));
    EXPECT_EQ(Version("RuntimeRes/Banners.sms"), 2);
    EXPECT_FALSE(fs::exists(programFolder_ / "RuntimeRes/Extra.sms"));
    EXPECT_EQ(Version("RuntimeRes/MasterFile.sms"), 2) << "the new master file is kept";
    for (const auto& entry : fs::directory_iterator(programFolder_ / "RuntimeRes"))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "no temporary file is left";

    // The next logins go through without an update, over this way and over the web.
    program_->Session().Gateway().Disconnect();
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 1);
    program_->Session().Gateway().Disconnect();
    UseWay(Way::Http);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 1);
    EXPECT_EQ(NoticesShown(), 1);
    EXPECT_EQ(person_.boxes.size(), 1u);
    EXPECT_EQ(DeclaredVersion(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Ways, AFileThatFailsForGood,
                         ::testing::Values(Way::Tcp, Way::Http, Way::Modem),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return WayName(info.param);
                         });

class AFileThatMayPass : public UpdateTest, public ::testing::WithParamInterface<Way> {};

// A file that could not come for a reason that may pass (the web site unavailable, a line
// that stops in the middle of the file) keeps the old master file: the operation ends saying
// that the files could not be brought up to date, and the next login asks again.
TEST_P(AFileThatMayPass, KeepsTheOldMasterFileAndTheNextLoginAsksAgain) {
    const Way way = GetParam();
    UseWay(way);
    WriteServedFile("MasterFile.sms",
                    Master(2, Entry(3, "Banners.sms", 2) + Entry(7, "Extra.sms", 1)));
    WriteServedFile("Banners.sms", kNewBanners);
    if (way == Way::Http) {
        WriteServedFile("7.sms", kExtraFile);
        gateway_->web().AnswerHttpStatus("/download/7.sms", 503);
    } else {
        WriteServedFile("7.sms", kExtraFileCut);
    }
    ServeMasterVersion(2);

    person_.Expect(ids::kFileUpdateError);
    person_.Expect(0);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 50);
    ASSERT_TRUE(person_.AllAnswered());
    const QString failure = person_.boxes.back().text;
    EXPECT_EQ(failure, ResultMessageText(50) + QStringLiteral("\n\n") + FilesNotUpdatedText());
    EXPECT_FALSE(failure.contains(Text(ids::kLoginFailed))) << "the password is not at fault";
    EXPECT_EQ(Version("RuntimeRes/Banners.sms"), 2);
    EXPECT_FALSE(fs::exists(programFolder_ / "RuntimeRes/Extra.sms"));
    EXPECT_EQ(Version("RuntimeRes/MasterFile.sms"), 1) << "the old master file stays";
    EXPECT_NE(person_.statuses.back(), Text(ids::kUpdatingFiles));

    // The gateway asks again; this time the file comes.
    WriteServedFile("7.sms", kExtraFile);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 1);
    EXPECT_EQ(Version("RuntimeRes/Extra.sms"), 1);
    EXPECT_EQ(Version("RuntimeRes/MasterFile.sms"), 2);
    EXPECT_EQ(bannerReloads_, 1) << "the Banners file was current the second time";
    EXPECT_EQ(NoticesShown(), 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, AFileThatMayPass, ::testing::Values(Way::Http, Way::Modem),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return WayName(info.param);
                         });

// What the program could never take is refused, named with the others in one box, and
// skipped for good: names that leave the runtime folders or do not fit their field, a file
// that would replace the Network or the Operators file (whatever its number) and that the
// program could not use, a file whose place a folder takes.
TEST_F(UpdateTest, RefusedEntriesAreNamedInOneBoxAndSkippedForGood) {
    UseWay(Way::Http);
    const std::string network = ReadProgramFile("RuntimeRes/Network.sms");
    const std::string operators = ReadProgramFile("RuntimeRes/Operators.sms");
    const fs::path elsewhere = folder_ / "elsewhere" / "evil.sms";
    fs::create_directories(elsewhere.parent_path());
    fs::create_directories(programFolder_ / "RuntimeRes/Folder.sms");
    const std::string longName = std::string(96, 'n') + ".sms";  // 100 characters
    WriteServedFile(
        "MasterFile.sms",
        Master(2, Entry(7, "\\..\\..\\x.sms", 1) + Entry(7, "..\\outside.sms", 1) +
                      Entry(7, elsewhere.string(), 1) + Entry(7, "RuntimeImg\\..\\..\\up.sms", 1) +
                      Entry(7, longName, 1) + Entry(1, "Reseau.sms", 2) +
                      Entry(8, "Operators.sms", 9) + Entry(9, "Network.sms", 9) +
                      Entry(7, "Folder.sms", 1) + Entry(3, "Banners.sms", 2)));
    WriteServedFile("7.sms", kExtraFile);
    // A Network file without a port, an Operators file without a country: the program could
    // not connect nor send with them.
    WriteServedFile("Network.sms",
                    "<NETWORKFILE>\n<FILEVERSION>2</FILEVERSION>\n<IPADDRESS>192.0.2.1"
                    "</IPADDRESS>\n</NETWORKFILE>\n");
    WriteServedFile("8.sms", "<NETWORKFILE>\n<FILEVERSION>9</FILEVERSION>\n</NETWORKFILE>\n");
    WriteServedFile("9.sms",
                    "<NETWORKFILE>\n<FILEVERSION>9</FILEVERSION>\n<IPADDRESS>192.0.2.1"
                    "</IPADDRESS>\n<IPPORT>0</IPPORT>\n</NETWORKFILE>\n");
    WriteServedFile("Banners.sms", kNewBanners);
    ServeMasterVersion(2);

    person_.Expect(0);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 1);
    ASSERT_TRUE(person_.AllAnswered());
    ASSERT_EQ(person_.boxes.size(), 1u) << "one box for the whole update";
    const QStringList lines = person_.boxes[0].text.split(QLatin1Char('\n'));
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("Erreur pendant la mise à jour des fichiers :"),
                           QStringLiteral("\\..\\..\\x.sms"), QStringLiteral("..\\outside.sms"),
                           QString::fromStdString(elsewhere.string()),
                           QStringLiteral("RuntimeImg\\..\\..\\up.sms"),
                           QString::fromStdString(longName.substr(0, 99)) + QChar(0x2026),
                           QStringLiteral("Reseau.sms"), QStringLiteral("Operators.sms"),
                           QStringLiteral("Network.sms"), QStringLiteral("Folder.sms")}));
    EXPECT_EQ(person_.boxes[0].icon, BoxIcon::Warning);
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name != "x.sms" && name != "outside.sms" && name != "up.sms" &&
                    name.rfind("nnnn", 0) != 0)
            << entry.path();
    }
    EXPECT_FALSE(fs::exists(elsewhere));
    EXPECT_FALSE(fs::exists("/x.sms"));
    EXPECT_EQ(ReadProgramFile("RuntimeRes/Network.sms"), network);
    EXPECT_EQ(ReadProgramFile("RuntimeRes/Operators.sms"), operators);
    EXPECT_FALSE(fs::exists(programFolder_ / "RuntimeRes/Reseau.sms"));
    EXPECT_TRUE(fs::is_directory(programFolder_ / "RuntimeRes/Folder.sms"));
    EXPECT_FALSE(program_->Files().CountryEntries().size() < 2) << "the countries are still there";
    EXPECT_EQ(Version("RuntimeRes/Banners.sms"), 2);
    // Refusals are for good: the master file is taken, so the program is not locked out.
    EXPECT_EQ(Version("RuntimeRes/MasterFile.sms"), 2);
    program_->Session().Gateway().Disconnect();
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 1);
    EXPECT_EQ(NoticesShown(), 1);
}

TEST_F(UpdateTest, AFullPathInsideTheRuntimeFoldersIsTaken) {
    UseWay(Way::Http);
    const std::string inside = (programFolder_ / "RuntimeImg" / "Extra.sms").string();
    WriteServedFile("MasterFile.sms", Master(2, Entry(7, inside, 1)));
    WriteServedFile("7.sms", kExtraFile);
    ServeMasterVersion(2);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 1);
    EXPECT_EQ(Version("RuntimeImg/Extra.sms"), 1);
}

TEST_F(UpdateTest, AReplacedPictureLosesItsDoubleSizeCopy) {
    UseWay(Way::Http);
    WriteProgramFile("RuntimeImg/Advert_FR_3.bmp", "old advert");
    WriteProgramFile("RuntimeImg/Advert_FR_3@2x.png", "old advert, twice the size");
    WriteProgramFile("RuntimeImg/Advert_FR_2@2x.png", "another advert, twice the size");
    const std::string advert = (programFolder_ / "RuntimeImg" / "Advert_FR_3.bmp").string();
    WriteServedFile("MasterFile.sms", Master(2, Entry(7, advert, 1)));
    WriteServedFile("7.sms", kExtraFile);
    ServeMasterVersion(2);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 1);
    EXPECT_EQ(Version("RuntimeImg/Advert_FR_3.bmp"), 1) << "replaced";
    EXPECT_FALSE(fs::exists(programFolder_ / "RuntimeImg/Advert_FR_3@2x.png"))
        << "it would show the old advert on a HiDPI screen";
    EXPECT_EQ(ReadProgramFile("RuntimeImg/Advert_FR_2@2x.png"), "another advert, twice the size");
}

TEST_F(UpdateTest, ANetworkFileUnderAnotherNameBecomesTheNetworkFile) {
    UseWay(Way::Http);
    WriteServedFile("MasterFile.sms", Master(2, Entry(1, "Reseau.sms", 2)));
    WriteServedFile("Network.sms", NetworkFile(2, "gateway.example.org", 2999));
    ServeMasterVersion(2);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 1);
    EXPECT_EQ(Version("RuntimeRes/Network.sms"), 2);
    EXPECT_FALSE(fs::exists(programFolder_ / "RuntimeRes/Reseau.sms"));
    EXPECT_STREQ(program_->Files().Config().gatewayHost, "gateway.example.org");
    EXPECT_STREQ(program_->Files().Config().gatewayHost2, "gateway.example.org");
    EXPECT_EQ(program_->Files().Config().gatewayPort, 2999);
}

// The update brought the gateway's master file, yet the gateway still finds the files
// obsolete: the login is tried again once, without a second update, and the person hears
// that the files could not be brought up to date, never that the password is wrong.
TEST_F(UpdateTest, AGatewayThatStillFindsTheFilesObsoleteIsToldSo) {
    UseWay(Way::Http);
    WriteServedFile("MasterFile.sms", Master(2, Entry(3, "Banners.sms", 2)));
    WriteServedFile("Banners.sms", kNewBanners);
    ServeMasterVersion(3);

    person_.Expect(0);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 50);
    ASSERT_EQ(person_.boxes.size(), 1u);
    EXPECT_EQ(person_.boxes[0].text,
              ResultMessageText(50) + QStringLiteral("\n\n") + FilesNotUpdatedText());
    EXPECT_EQ(NoticesShown(), 1) << "one update";
    EXPECT_EQ(DeclaredVersion(), 2u) << "the second login sent the new version";
    EXPECT_EQ(Version("RuntimeRes/MasterFile.sms"), 2);
    EXPECT_TRUE(exits_.empty());
}

// The person cuts the line while the master file comes: the update stops without a word and
// without ending the program, the old files stay, the notice goes.
TEST_F(UpdateTest, ACancelDuringTheUpdateStopsItQuietly) {
    UseWay(Way::Modem);
    WriteServedFile("MasterFile.sms", Master(2, Entry(3, "Banners.sms", 2)));
    WriteServedFile("Banners.sms", kNewBanners);
    ServeMasterVersion(2);
    person_.onStatus = [this](const QString& text) {
        if (text == Text(ids::kUpdatingFiles))
            program_->Session().Gateway().Disconnect();
    };
    person_.Expect(0);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 50);
    person_.onStatus = nullptr;
    ASSERT_EQ(person_.boxes.size(), 1u);
    EXPECT_EQ(person_.boxes[0].text,
              ResultMessageText(50) + QStringLiteral("\n\n") + FilesNotUpdatedText());
    EXPECT_TRUE(exits_.empty());
    EXPECT_TRUE(person_.addresses.isEmpty());
    EXPECT_EQ(Version("RuntimeRes/MasterFile.sms"), 1);
    EXPECT_EQ(Version("RuntimeRes/Banners.sms"), 1);
    EXPECT_NE(person_.statuses.back(), Text(ids::kUpdatingFiles));
}

TEST_F(UpdateTest, NoMasterFileEndsTheProgramAfterSendingThePersonToTheSite) {
    UseWay(Way::Http);
    ServeMasterVersion(2);  // and nothing served
    person_.Expect(ids::kUpdateImpossible);
    program_->Session().ConnectAndLogin(nullptr);
    EXPECT_EQ(exits_, std::vector<int>{1});
    ASSERT_EQ(person_.addresses.size(), 1);
    EXPECT_EQ(person_.addresses[0], QString::fromStdString(gateway_->web().root() + "/"));
    EXPECT_EQ(Version("RuntimeRes/MasterFile.sms"), 1);
}

TEST_F(UpdateTest, ANewerProgramIsToldAndTheLoginGoesOn) {
    UseWay(Way::Tcp);
    gateway_sim::VersionRules rules;
    rules.newest_program_version = 131;
    gateway_->state().SetVersionRules(rules);
    person_.Expect(ids::kNewerProgram);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 3);
    ASSERT_EQ(person_.boxes.size(), 1);
    EXPECT_TRUE(person_.boxes[0].text.endsWith(QStringLiteral("\n\n") +
                                               QString::fromStdString(gateway_->web().root())));
    EXPECT_EQ(person_.boxes[0].icon, BoxIcon::Information);
    EXPECT_TRUE(exits_.empty());
}

TEST_F(UpdateTest, AnObsoleteProgramEndsAfterOpeningTheSite) {
    UseWay(Way::Http);
    gateway_sim::VersionRules rules;
    rules.minimum_program_version = 131;
    gateway_->state().SetVersionRules(rules);
    person_.Expect(ids::kProgramObsolete);
    EXPECT_EQ(program_->Session().ConnectAndLogin(nullptr), 38);
    EXPECT_EQ(exits_, std::vector<int>{1});
    EXPECT_EQ(person_.addresses, QStringList{QString::fromStdString(gateway_->web().root() + "/")});
}

// Every other login point goes on after the update the same way: the activation, the
// account creation, the settings' save and the identification.
class LoginPointsTest : public UpdateTest {
  protected:
    void SetUp() override {
        UpdateTest::SetUp();
        WriteServedFile("MasterFile.sms", Master(2, Entry(3, "Banners.sms", 2)));
        WriteServedFile("Banners.sms", kNewBanners);
        ServeMasterVersion(2);
    }
    void TearDown() override {
        program_->Session().SetSettingsTransport(nullptr);
        UpdateTest::TearDown();
    }
    void ExpectUpdatedOnce() {
        EXPECT_EQ(NoticesShown(), 1);
        EXPECT_EQ(Version("RuntimeRes/MasterFile.sms"), 2);
        EXPECT_EQ(Version("RuntimeRes/Banners.sms"), 2);
        EXPECT_TRUE(exits_.empty());
    }
};

TEST_F(LoginPointsTest, TheActivationGoesOn) {
    UseWay(Way::Http);
    std::snprintf(program_->Files().Config().password, sizeof program_->Files().Config().password,
                  "%s", "");
    ScriptedForm form;
    AccountFlow dialog(program_->Exchange(), form, AccountMode::Activation);
    dialog.Initialise();
    form.fields[AccountField::Password] = QStringLiteral("demo");
    dialog.OnPasswordChanged();
    person_.Expect(ids::kAccountActivated);
    dialog.OnActivate();
    ASSERT_TRUE(person_.AllAnswered());
    EXPECT_STREQ(program_->Files().Config().password, "demo");
    EXPECT_EQ(form.closed, true);
    ExpectUpdatedOnce();
}

TEST_F(LoginPointsTest, TheAccountCreationGoesOn) {
    // Nothing answers on TCP, so the creation goes over HTTP, whose company login hears of
    // the files this once.
    WriteProgramFile("RuntimeRes/Network.sms", NetworkFile(1, "127.0.0.1", DeadPort()));
    gateway_->web().ForceResult(gateway_sim::web_command::kLogin, 50);
    ScriptedForm form;
    form.choice = CreationModeChoice{};
    AccountFlow dialog(program_->Exchange(), form, AccountMode::Creation);
    dialog.Initialise();
    form.fields[AccountField::UserId] = QStringLiteral("rdupre");
    form.fields[AccountField::LastName] = QStringLiteral("Dupre");
    form.fields[AccountField::FirstNames] = QStringLiteral("Rene");
    form.fields[AccountField::Email] = QStringLiteral("rene@example.fr");
    form.fields[AccountField::Mobile] = QStringLiteral("0698765432");
    dialog.OnMobileChanged();
    if (program_->Session().ModemNames().isEmpty())
        person_.Expect(ids::kNoModem);
    person_.Expect(ids::kCheckMobileFirst);
    person_.Expect(ids::kAccountCreated);
    dialog.OnCreate();
    ASSERT_TRUE(person_.AllAnswered());
    EXPECT_EQ(dialog.mode(), AccountMode::Activation);
    EXPECT_TRUE(gateway_->state().FindAccount("rdupre").has_value());
    ExpectUpdatedOnce();
}

class TheDemosFirstAccount : public LoginPointsTest, public ::testing::WithParamInterface<Way> {};

// A gateway that holds newer files lets a new account be created without a word about them;
// the activation's login hears of them over HTTP and the modem, fetches them and goes on.
TEST_P(TheDemosFirstAccount, IsCreatedThenActivatedWhateverTheWay) {
    const Way way = GetParam();
    CreationModeChoice choice;
    if (way == Way::Modem) {
        UseWay(Way::Modem);  // starts the modem
        choice.transport = kTransportTeletel;
        choice.modemName = QString::fromLatin1(kUpdateModemName);
        program_->Files().Configuration().ResetConfig(0);
    } else if (way == Way::Http) {
        WriteProgramFile("RuntimeRes/Network.sms", NetworkFile(1, "127.0.0.1", DeadPort()));
    }
    ScriptedForm form;
    form.choice = choice;
    AccountFlow dialog(program_->Exchange(), form, AccountMode::Creation);
    dialog.Initialise();
    form.fields[AccountField::UserId] = QStringLiteral("rdupre");
    form.fields[AccountField::LastName] = QStringLiteral("Dupre");
    form.fields[AccountField::FirstNames] = QStringLiteral("Rene");
    form.fields[AccountField::Email] = QStringLiteral("rene@example.fr");
    form.fields[AccountField::Mobile] = QStringLiteral("0698765432");
    dialog.OnMobileChanged();
    if (program_->Session().ModemNames().isEmpty())
        person_.Expect(ids::kNoModem);
    person_.Expect(ids::kCheckMobileFirst);
    person_.Expect(ids::kAccountCreated);
    dialog.OnCreate();
    ASSERT_TRUE(person_.AllAnswered());
    EXPECT_EQ(NoticesShown(), 0) << "a creation is not told about the files";
    ASSERT_EQ(dialog.mode(), AccountMode::Activation);

    const auto inbox = gateway_->state().Inbox("+33698765432");
    ASSERT_FALSE(inbox.empty());
    const std::string password = inbox.back().text.substr(gateway_sim::kPasswordText.size());
    form.fields[AccountField::Password] = QString::fromStdString(password);
    dialog.OnPasswordChanged();
    person_.Expect(ids::kAccountActivated);
    dialog.OnActivate();
    ASSERT_TRUE(person_.AllAnswered());
    EXPECT_EQ(program_->Files().State(), AccountState::Active);
    EXPECT_EQ(NoticesShown(), way == Way::Tcp ? 0 : 1);
    EXPECT_EQ(Version("RuntimeRes/Banners.sms"), way == Way::Tcp ? 1 : 2);
    EXPECT_TRUE(exits_.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, TheDemosFirstAccount,
                         ::testing::Values(Way::Tcp, Way::Http, Way::Modem),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return WayName(info.param);
                         });

TEST_F(LoginPointsTest, TheSettingsSaveGoesOn) {
    UseWay(Way::Http);
    AppConfig& config = program_->Files().Config();
    std::snprintf(config.lastName, sizeof config.lastName, "Demo");
    std::snprintf(config.firstNames, sizeof config.firstNames, "Compte");
    std::snprintf(config.email, sizeof config.email, "demo@example.com");
    std::snprintf(config.mobileNumber, sizeof config.mobileNumber, "+33612345678");
    std::snprintf(config.countryCode, sizeof config.countryCode, "33");
    ASSERT_TRUE(program_->Files().SaveConfig());
    ScriptedSettingsForm form;
    SettingsFlow page(program_->Exchange(), form);
    page.Initialise();
    page.Restore();
    program_->Session().SetSettingsTransport(&page);
    form.fields[SettingsField::LastName] = QStringLiteral("Martin");
    page.OnAccountFieldEdited();
    EXPECT_TRUE(page.Save());
    EXPECT_TRUE(person_.boxes.empty());
    EXPECT_EQ(gateway_->state().FindAccount("demo")->details.last_name, "Martin");
    EXPECT_FALSE(page.accountChanged());
    ExpectUpdatedOnce();
}

TEST_F(LoginPointsTest, TheIdentificationGoesOn) {
    UseWay(Way::Modem);
    ASSERT_TRUE(program_->Files().SaveConfig());
    ScriptedSettingsForm form;
    SettingsFlow page(program_->Exchange(), form);
    page.Initialise();
    page.Restore();
    program_->Session().SetSettingsTransport(&page);
    form.identification = Identification{QStringLiteral("demo"), QStringLiteral("demo")};
    page.OnIdentify();
    EXPECT_TRUE(person_.boxes.empty());
    EXPECT_EQ(form.credits, QStringLiteral("100"));
    EXPECT_STREQ(program_->Files().Config().userId, "demo");
    ExpectUpdatedOnce();
}

}  // namespace
}  // namespace ondapost::app
