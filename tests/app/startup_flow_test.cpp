// The start-up check: a first start creates the account, an unactivated one asks for its
// password, an active one only reloads the settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/support/flow_fixture.h"
#include "data/userdata/user_data_path.h"

namespace ondapost::app {
namespace {

// The first start shows the notice, opens the dialog in creation mode, and the scripted dialog
// creates the account and activates it with the password the gateway sent to the phone; afterwards
// the start picks an advert, reloads the settings and refreshes the data once each.
TEST_F(FlowTest, FirstStartWithoutConfigurationLeadsToTheCreation) {
    person_.Expect(ids::kFirstStartNotice);
    // Runs inside StartupCheck while the dialog is open, so the status reports it open here and
    // closed once StartupCheck returns.
    window_.onDialog = [this](AccountMode mode) {
        EXPECT_EQ(mode, AccountMode::Creation);
        EXPECT_TRUE(program_->Status().accountDialogOpen());
        ScriptedForm form;
        form.choice = CreationModeChoice{};
        AccountFlow dialog(program_->Exchange(), form, mode);
        dialog.Initialise();
        FillForm(form);
        // The no-modem box comes only when the session lists no modem names, so it is expected on
        // that condition alone.
        if (program_->Session().ModemNames().isEmpty())
            person_.Expect(ids::kNoModem);
        person_.Expect(ids::kCheckMobileFirst);
        person_.Expect(ids::kAccountCreated);
        dialog.OnCreate();
        // The gateway sends the password to kFlowMobile during OnCreate, so it can only be read
        // and put in the form after that call.
        form.fields[AccountField::Password] = QString::fromStdString(PasswordOnThePhone());
        person_.Expect(ids::kAccountActivated);
        dialog.OnActivate();
        // A successful activation ends by closing the form as accepted.
        EXPECT_EQ(form.closed, std::optional<bool>(true));
    };
    program_->StartupCheck();
    EXPECT_EQ(person_.boxes.front().icon, BoxIcon::Information);
    EXPECT_EQ(window_.dialogs, std::vector<AccountMode>{AccountMode::Creation});
    EXPECT_FALSE(program_->Status().accountDialogOpen());
    EXPECT_EQ(window_.adverts, 1);
    EXPECT_EQ(window_.settingsReloads, 1);
    EXPECT_EQ(window_.dataRefreshes, 1);
    EXPECT_EQ(program_->Files().State(), AccountState::Active);
}

// Cancelling the creation shows the no-account box and leaves the state NoAccount, from which
// creating or activating is still allowed.
TEST_F(FlowTest, CancelledFirstCreationLeavesNoAccount) {
    person_.Expect(ids::kFirstStartNotice);
    window_.onDialog = [this](AccountMode mode) {
        ScriptedForm form;
        AccountFlow dialog(program_->Exchange(), form, mode);
        dialog.Initialise();
        person_.Expect(ids::kNoAccount);
        dialog.OnCancel();
    };
    program_->StartupCheck();
    EXPECT_EQ(program_->Files().State(), AccountState::NoAccount);
    EXPECT_TRUE(CanCreateOrActivate(program_->Files().State()));
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A configuration file that a later version wrote (2.0), by hand: header, then the 1116-byte
// record with its user id at offset 42.
std::string NewerConfiguration() {
    // For example, the header fills bytes 0 to 71 and the record bytes 72 to 1187, so the user id
    // at record offset 42 starts at byte 114; every other byte stays zero.
    std::string bytes(72 + 1116, '\0');
    // With 2 in the first header byte, the start is expected to report the file as written in
    // version 2.0.
    bytes[0] = 2;
    bytes.replace(2, 14, "ONDAPOSTCONFIG");
    bytes.replace(72 + 42, 6, "ancien");
    return bytes;
}

// A file written by a newer version is reported in a Warning box naming the file and the aside
// name path + "-unreadable", yet a cancel leaves the file byte for byte in place and moves nothing
// aside.
TEST_F(FlowTest, ConfigurationThatCannotBeReadIsSaidAndNeverOverwrittenByACancel) {
    const std::string path = data::UserDataPath(data::kConfigFileName);
    const std::string bytes = NewerConfiguration();
    std::ofstream(path, std::ios::binary) << bytes;
    // Expect(0) takes the warning with any text; its content is checked afterwards through
    // boxes.front().
    person_.Expect(0);
    person_.Expect(ids::kFirstStartNotice);
    window_.onDialog = [this](AccountMode mode) {
        ScriptedForm form;
        AccountFlow dialog(program_->Exchange(), form, mode);
        dialog.Initialise();
        person_.Expect(ids::kNoAccount);
        dialog.OnCancel();
    };
    program_->StartupCheck();
    const QString told = person_.boxes.front().text;
    EXPECT_TRUE(told.contains(QString::fromStdString(path))) << told.toStdString();
    EXPECT_TRUE(told.contains("en version 2.0")) << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromStdString(path + "-unreadable"))) << told.toStdString();
    EXPECT_EQ(person_.boxes.front().icon, BoxIcon::Warning);
    // Compared with the exact bytes written, so any rewrite, even one of equal length, would show.
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_FALSE(std::filesystem::exists(path + "-unreadable"));
    EXPECT_EQ(program_->Files().State(), AccountState::NoAccount);
}

// Unlike a cancel, a created account is saved over the damaged file, which first goes aside under
// path + "-unreadable" with its bytes unchanged; the new file then loads back with the user id
// FillForm gave.
TEST_F(FlowTest, AccountCreatedOverAnUnreadableConfigurationKeepsTheOldFileAside) {
    const std::string path = data::UserDataPath(data::kConfigFileName);
    const std::string bytes = "ONDAPOST damaged";
    std::ofstream(path, std::ios::binary) << bytes;
    person_.Expect(0);
    person_.Expect(ids::kFirstStartNotice);
    window_.onDialog = [this](AccountMode mode) {
        ScriptedForm form;
        form.choice = CreationModeChoice{};
        AccountFlow dialog(program_->Exchange(), form, mode);
        dialog.Initialise();
        FillForm(form);
        if (program_->Session().ModemNames().isEmpty())
            person_.Expect(ids::kNoModem);
        person_.Expect(ids::kCheckMobileFirst);
        person_.Expect(ids::kAccountCreated);
        dialog.OnCreate();
        // Cancelling after creation but before activation shows the not-activated box, and the
        // created configuration stays saved.
        person_.Expect(ids::kNotActivated);
        dialog.OnCancel();
    };
    program_->StartupCheck();
    EXPECT_TRUE(person_.boxes.front().text.contains("en-tête est absent ou endommagé"));
    EXPECT_EQ(FileBytes(path + "-unreadable"), bytes);
    data::ConfigHolder saved;
    ASSERT_TRUE(saved.LoadConfig());
    EXPECT_STREQ(saved.Config().userId, "rdupre");
    // Once the new account is saved, the files no longer report the configuration as unreadable.
    EXPECT_FALSE(program_->Files().ConfigUnreadable());
}

// Two starts from saved files: an account with an empty password opens the activation dialog, and
// one with a password opens no dialog and only reloads the settings.
TEST_F(FlowTest, SavedAccountDecidesWhatTheStartShows) {
    UseAccount("demo", "", 1);
    ASSERT_TRUE(program_->Files().SaveConfig());
    // The in-memory configuration is reset so that what StartupCheck does follows from the saved
    // file alone.
    program_->Files().Configuration().ResetConfig(0);
    program_->StartupCheck();
    EXPECT_EQ(window_.dialogs, std::vector<AccountMode>{AccountMode::Activation});
    EXPECT_STREQ(program_->Files().Config().userId, "demo");

    UseAccount("demo", "demo", 1);
    ASSERT_TRUE(program_->Files().SaveConfig());
    window_.dialogs.clear();
    window_.settingsReloads = 0;
    program_->StartupCheck();
    EXPECT_TRUE(window_.dialogs.empty());
    EXPECT_EQ(window_.settingsReloads, 1);
    // dataRefreshes is not zeroed like the other counters, so it counts both starts, one refresh
    // each.
    EXPECT_EQ(window_.dataRefreshes, 2);
}

}  // namespace
}  // namespace ondapost::app
