// The start-up check: a first start creates the account, an unactivated one asks for its
// password, an active one only reloads the settings.
#include <gtest/gtest.h>

#include "flow_fixture.h"

namespace ondapost::app {
namespace {

TEST_F(FlowTest, FirstStartWithoutConfigurationLeadsToTheCreation) {
    person_.Expect(ids::kFirstStartNotice);
    window_.onDialog = [this](AccountMode mode) {
        EXPECT_EQ(mode, AccountMode::Creation);
        EXPECT_TRUE(program_->accountDialogOpen());
        ScriptedForm form;
        form.choice = CreationModeChoice{};
        AccountDialog dialog(*program_, form, mode);
        dialog.Initialise();
        FillForm(form);
        if (program_->ModemNames().isEmpty())
            person_.Expect(ids::kNoModem);
        person_.Expect(ids::kCheckMobileFirst);
        person_.Expect(ids::kAccountCreated);
        dialog.OnCreate();
        form.fields[AccountField::Password] = QString::fromStdString(PasswordOnThePhone());
        person_.Expect(ids::kAccountActivated);
        dialog.OnActivate();
        EXPECT_EQ(form.closed, std::optional<bool>(true));
    };
    program_->StartupCheck();
    EXPECT_EQ(person_.boxes.front().icon, BoxIcon::Information);
    EXPECT_EQ(window_.dialogs, std::vector<AccountMode>{AccountMode::Creation});
    EXPECT_FALSE(program_->accountDialogOpen());
    EXPECT_EQ(window_.adverts, 1);
    EXPECT_EQ(window_.settingsReloads, 1);
    EXPECT_EQ(window_.dataRefreshes, 1);
    EXPECT_EQ(program_->State(), AccountState::Active);
}

TEST_F(FlowTest, CancelledFirstCreationLeavesNoAccount) {
    person_.Expect(ids::kFirstStartNotice);
    window_.onDialog = [this](AccountMode mode) {
        ScriptedForm form;
        AccountDialog dialog(*program_, form, mode);
        dialog.Initialise();
        person_.Expect(ids::kNoAccount);
        dialog.OnCancel();
    };
    program_->StartupCheck();
    EXPECT_EQ(program_->State(), AccountState::NoAccount);
    EXPECT_TRUE(CanCreateOrActivate(program_->State()));
}

TEST_F(FlowTest, SavedAccountDecidesWhatTheStartShows) {
    UseAccount("demo", "", 1);
    ASSERT_TRUE(program_->SaveConfig());
    program_->Configuration().ResetConfig(0);
    program_->StartupCheck();
    EXPECT_EQ(window_.dialogs, std::vector<AccountMode>{AccountMode::Activation});
    EXPECT_STREQ(program_->Config().userId, "demo");

    UseAccount("demo", "demo", 1);
    ASSERT_TRUE(program_->SaveConfig());
    window_.dialogs.clear();
    window_.settingsReloads = 0;
    program_->StartupCheck();
    EXPECT_TRUE(window_.dialogs.empty());
    EXPECT_EQ(window_.settingsReloads, 1);
    EXPECT_EQ(window_.dataRefreshes, 2);
}

}  // namespace
}  // namespace ondapost::app
