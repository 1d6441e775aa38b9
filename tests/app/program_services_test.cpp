// The main window's services that need no gateway: status and progress rules, the progress
// notices, the country list, the account web page and the start-up failure.
#include <gtest/gtest.h>

#include "app/language.h"
#include "app/program.h"
#include "app/quitting.h"
#include "app/support/scripted_person.h"
#include "platform/registry.h"
#include "transport/http/web_site.h"

using namespace ondapost::platform;
using namespace ondapost::data;
using namespace ondapost::transport;

namespace ondapost::app {
namespace {

using Progress = std::vector<std::pair<int, bool>>;

class ProgramServicesTest : public ::testing::Test {
  protected:
    // person_ is declared before program_, so it is already built when program_ takes it in this
    // initialiser.
    ProgramServicesTest() : program_(person_, Files()) {}
    void SetUp() override {
        // Quitting and language are global, so both are reset before each test and quitting again
        // after it.
        ResetQuittingForTesting();
        ResetLanguageForTesting();
    }
    void TearDown() override { ResetQuittingForTesting(); }

    static RuntimeFiles Files() {
        RuntimeFiles files;
        files.operators = SHIPPED_RUNTIME_FOLDER "/Operators.sms";
        files.network = SHIPPED_RUNTIME_FOLDER "/Network.sms";
        // The operators and network files come from the shipped runtime folder; the master file
        // path does not exist.
        files.master = "/nonexistent/MasterFile.sms";
        return files;
    }

    ScriptedPerson person_;
    Program program_;
};

TEST_F(ProgramServicesTest, ProgressRules) {
    // Values above 100 show as 100; the second member is true only from 0 to 99 with the account
    // dialog closed, so 150, 100, -1 and the 50 given with the dialog open all show false.
    program_.Status().SetProgress(150);
    program_.Status().SetProgress(100);
    program_.Status().SetProgress(99);
    program_.Status().SetProgress(0);
    program_.Status().SetProgress(-1);
    program_.Status().SetAccountDialogOpen(true);
    program_.Status().SetProgress(50);
    EXPECT_EQ(
        person_.progress,
        (Progress{{100, false}, {100, false}, {99, true}, {0, true}, {-1, false}, {50, false}}));

    // An empty status shows as a single space.
    program_.Status().SetStatus(QString());
    program_.Status().SetStatus(ids::kConnecting);
    EXPECT_EQ(person_.statuses, (QStringList{QStringLiteral(" "),
                                             QStringLiteral("Connexion au serveur en cours...")}));

    // Once quitting is set, neither progress nor status reaches the person.
    SetQuitting();
    program_.Status().SetProgress(10);
    program_.Status().SetStatus(ids::kIdentifying);
    EXPECT_EQ(person_.progress.size(), 6u) << "nothing shown while quitting";
    EXPECT_EQ(person_.statuses.size(), 2);
}

TEST_F(ProgramServicesTest, ProgressNotices) {
    // Notices with the high bit place their low count in the sub-range: 5 of ten steps gives 30,
    // halfway from 20 to 40, and 15 stops at the top, 40.
    program_.Status().SetProgressSubRange(20, 40);
    program_.Status().OnProgressNotice(0x80000005, "");
    program_.Status().OnProgressNotice(0x8000000F,
                                       "");  // more than ten steps: the top of the range
    // Notices 0x40000000 to 0x40000003 set progress 1 to 4 with a status each, the first quoting
    // its text; 0x40000004 and a notice with neither high bit show nothing.
    program_.Status().OnProgressNotice(0x40000000, "3615");
    program_.Status().OnProgressNotice(0x40000001, "");
    program_.Status().OnProgressNotice(0x40000002, "");
    program_.Status().OnProgressNotice(0x40000003, "");
    program_.Status().OnProgressNotice(0x40000004, "");  // other notices of the link: nothing
    program_.Status().OnProgressNotice(0x00000007, "");
    EXPECT_EQ(person_.progress,
              (Progress{{30, true}, {40, true}, {1, true}, {2, true}, {3, true}, {4, true}}));
    EXPECT_EQ(person_.statuses,
              (QStringList{
                  QString::fromUtf8("Composition du num\u00e9ro et attente de la r\u00e9ponse... "
                                    "(3615)"),
                  QString::fromUtf8("Connect\u00e9 \u00e0 la passerelle T\u00e9l\u00e9tel  : "
                                    "s\u00e9lection du service en cours..."),
                  QString::fromUtf8("Service s\u00e9lectionn\u00e9 : attente de r\u00e9ponse du "
                                    "service..."),
                  QStringLiteral("Connect\u00e9 au service de SMS.")}));
}

TEST_F(ProgramServicesTest, CountryListAndSelection) {
    ASSERT_TRUE(program_.Create());
    // The list read from the shipped file begins with the other-country entry and then France.
    const QStringList entries = program_.Files().CountryEntries();
    ASSERT_GT(entries.size(), 2);
    EXPECT_EQ(entries[0], QStringLiteral("<Autre pays>"));
    EXPECT_EQ(entries[1], QStringLiteral("France [33]"));

    const QStringList table = {QStringLiteral("<Autre pays>"), QStringLiteral("France [33]"),
                               QStringLiteral("Belgique [32]"), QStringLiteral("Nulle part [331]"),
                               QStringLiteral("Sans code")};
    int index = -1;
    // A code matches only the whole number in brackets: 32 and 331 find their rows, 3 matches
    // neither 33 nor 32, and 999 matches nothing; a failed match returns false and points at row
    // 0.
    EXPECT_TRUE(ProgramFiles::SelectCountry(table, QStringLiteral("32"), &index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(ProgramFiles::SelectCountry(table, QStringLiteral("331"), &index));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(ProgramFiles::SelectCountry(table, QStringLiteral("3"), &index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(ProgramFiles::SelectCountry(table, QStringLiteral("999"), &index));
    EXPECT_EQ(index, 0);
}

TEST_F(ProgramServicesTest, AccountWebPageCarriesTheOffsetPassword) {
    // Three decimal digits for each character: its code plus 17.
    EXPECT_EQ(AccountPageQuery("jdupont", "abc"), "jdupont&SMS114115116");
    EXPECT_EQ(AccountPageQuery("x", "\xE9"), "x&SMS250");

    // The registry value gives the site root and the page path and query follow it; Az9 gives 082,
    // 139 and 074, from 65, 122 and 57 plus 17.
    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, kProgramKey, kFrenchWebSiteValue,
                                    "http://127.0.0.1:9"));
    std::snprintf(program_.Files().Config().userId, sizeof program_.Files().Config().userId,
                  "jdupont");
    std::snprintf(program_.Files().Config().password, sizeof program_.Files().Config().password,
                  "Az9");
    program_.OpenAccountWebPage();
    EXPECT_EQ(person_.addresses,
              QStringList{QStringLiteral(
                  "http://127.0.0.1:9/cgi-bin/smsAccount.cgi?jdupont&SMS082139074")});
    // With the language as reset, help opens the French index page.
    program_.OpenHelp();
    EXPECT_EQ(person_.helpPages, QStringList{QStringLiteral("Help_FR/Index.html")});
}

TEST_F(ProgramServicesTest, AccountState) {
    // A blank user id means no account, a user id without password means not activated, and both
    // together give an active account.
    AppConfig config{};
    EXPECT_EQ(AccountStateOf(config), AccountState::NoAccount);
    std::snprintf(config.userId, sizeof config.userId, "jdupont");
    EXPECT_EQ(AccountStateOf(config), AccountState::NotActivated);
    std::snprintf(config.password, sizeof config.password, "x");
    EXPECT_EQ(AccountStateOf(config), AccountState::Active);
    EXPECT_FALSE(CanCreateOrActivate(AccountState::Active));
    EXPECT_TRUE(CanRecharge(AccountState::Active));
    EXPECT_FALSE(CanRecharge(AccountState::NotActivated));
    // The menu: recharging stays offered during an exchange (it only opens a web page).
    EXPECT_EQ(MenuCommandsFor(AccountState::Active, false),
              (MenuCommands{false, false, true, true}));
    // During an exchange an active account keeps only the third command, and with no account every
    // command is withdrawn.
    EXPECT_EQ(MenuCommandsFor(AccountState::Active, true),
              (MenuCommands{false, false, true, false}));
    EXPECT_EQ(MenuCommandsFor(AccountState::NoAccount, false),
              (MenuCommands{true, true, false, true}));
    EXPECT_EQ(MenuCommandsFor(AccountState::NoAccount, true),
              (MenuCommands{false, false, false, false}));
}

TEST(ProgramStart, MissingOperatorsFileStopsTheProgram) {
    ScriptedPerson person;
    RuntimeFiles files;
    files.operators = "/nonexistent/Operators.sms";
    Program program(person, files);
    person.Expect(ids::kFileNotFound);
    // Create fails with exactly one box, a stop box naming the missing operators file.
    EXPECT_FALSE(program.Create());
    ASSERT_EQ(person.boxes.size(), 1u);
    EXPECT_EQ(person.boxes[0].text,
              QStringLiteral("Fichier introuvable : /nonexistent/Operators.sms"));
    EXPECT_EQ(person.boxes[0].icon, BoxIcon::Stop);
}

}  // namespace
}  // namespace ondapost::app
