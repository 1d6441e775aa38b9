// The settings page's behaviour against the local gateway: the enabling table, the saves that
// need no exchange, a number change (password cleared, identification at once), a refused
// modification, Restore without a configuration file, the credits shown, and switching to
// another account through the identification flow.
#include "app/settings/settings_flow.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cstdio>

#include "app/recipients/outlook_display.h"
#include "app/strings.h"
#include "app/support/flow_fixture.h"
#include "app/support/scripted_settings_form.h"
#include "contacts/memory_outlook.h"

using namespace ondapost::data;
using namespace ondapost::transport;

namespace ondapost::app {
namespace {

// Fixture for a settings page without a provider form, running against the local gateway.
class SettingsTest : public FlowTest {
  protected:
    // The demo account, active, saved in the configuration file with its details.
    void SaveDemoAccount(int transport = kTransportInternet) {
        // snprintf truncates each value to its fixed-size field and always terminates it.
        UseAccount("demo", "demo", transport);
        AppConfig& config = program_->Files().Config();
        std::snprintf(config.lastName, sizeof config.lastName, "Demo");
        std::snprintf(config.firstNames, sizeof config.firstNames, "Compte");
        std::snprintf(config.email, sizeof config.email, "demo@example.com");
        std::snprintf(config.mobileNumber, sizeof config.mobileNumber, "+33612345678");
        std::snprintf(config.countryCode, sizeof config.countryCode, "33");
        config.credits = 100;
        ASSERT_TRUE(program_->Files().SaveConfig());
    }
    // A page on `form`, initialised and filled from the configuration file.
    std::unique_ptr<SettingsFlow> OpenPage(ScriptedSettingsForm& form) {
        // The session keeps the page as its settings transport; TearDown clears it, and so does
        // any test that destroys a page early.
        auto page = std::make_unique<SettingsFlow>(program_->Exchange(), form);
        page->Initialise();
        page->Restore();
        program_->Session().SetSettingsTransport(page.get());
        return page;
    }
    void TearDown() override {
        program_->Session().SetSettingsTransport(nullptr);
        FlowTest::TearDown();
    }
    // Reads the configuration file into a fresh record.
    AppConfig Saved() {
        // A separate holder reads the file, so the tests check what was written rather than the
        // program's in-memory record.
        ConfigHolder holder([] { return NetworkAddress{}; });
        EXPECT_TRUE(holder.LoadConfig());
        return holder.Config();
    }
};

TEST_F(SettingsTest, EnablingFollowsTheAccountTheModemsTheTransportAndTheExchange) {
    // Teletel is configured but no modem exists, so only recharge, personal details,
    // identification and internet are enabled.
    SaveDemoAccount(kTransportTeletel);
    {
        ScriptedSettingsForm form;
        auto page = OpenPage(form);
        EXPECT_EQ(page->ModemCount(), 0);
        EXPECT_EQ(form.transport, kTransportTeletel);
        SettingsControls expected;
        expected.recharge = expected.personal = expected.identify = expected.internet = true;
        EXPECT_EQ(form.controls, expected) << "no modem: no Teletel, whatever the configuration";
    }
    // With one modem, Teletel enables the modem and its fields; switching to internet disables the
    // modem fields and enables the proxy.
    StartModem();
    ScriptedSettingsForm form;
    auto page = OpenPage(form);
    EXPECT_EQ(page->ModemCount(), 1);
    EXPECT_EQ(form.modem, QString::fromLatin1(kFlowModemName));
    EXPECT_TRUE(form.controls.modem);
    EXPECT_TRUE(form.controls.modemFields);
    EXPECT_FALSE(form.controls.proxy);
    form.transport = kTransportInternet;
    page->OnTransportEdited();
    EXPECT_FALSE(form.controls.modemFields);
    EXPECT_TRUE(form.controls.proxy);
    EXPECT_TRUE(form.controls.saveRestore);
    // The mobile number stays locked until its unlock box is confirmed.
    EXPECT_FALSE(form.controls.mobile);

    // While the save's exchange runs, only the recharge link stays.
    std::optional<SettingsControls> during;
    // Captures the enabled controls at the moment the identifying status is shown, that is, while
    // the save's exchange is running.
    person_.onStatus = [&](const QString& status) {
        if (status == Text(ids::kIdentifying))
            during = form.controls;
    };
    // A first-name change needs the gateway, unlike a signature or transport change.
    form.fields[SettingsField::FirstNames] = QStringLiteral("Paul");
    page->OnAccountFieldEdited();
    EXPECT_TRUE(page->Save());
    ASSERT_TRUE(during.has_value());
    SettingsControls busy;
    busy.recharge = busy.busy = true;
    EXPECT_EQ(*during, busy);
    EXPECT_FALSE(page->HasChanges());
    EXPECT_FALSE(form.controls.saveRestore);
}

TEST_F(SettingsTest, SignatureAndTransportAloneAreSavedWithoutTheGateway) {
    SaveDemoAccount();
    BreakInternet();  // any exchange would fail and ask about the other transport
    ScriptedSettingsForm form;
    auto page = OpenPage(form);
    // é is stored as byte E9 and € as 80, its Windows-1252 code.
    form.fields[SettingsField::Signature] = QString::fromUtf8("Ren\u00e9 \u20ac");
    page->OnSignatureEdited();
    EXPECT_TRUE(page->HasChanges());
    EXPECT_TRUE(page->Save());
    EXPECT_STREQ(Saved().signature, "Ren\xE9 \x80") << "kept in Windows-1252";

    // A proxy change alone is saved as proxyMode 1; no connecting status and no box show the
    // broken internet was never tried.
    form.proxy = true;
    page->OnTransportEdited();
    EXPECT_TRUE(page->Save());
    EXPECT_EQ(Saved().proxyMode, 1);
    EXPECT_FALSE(person_.statuses.contains(Text(ids::kConnecting)));
    EXPECT_TRUE(person_.boxes.empty());
}

TEST_F(SettingsTest, ANewNumberClearsThePasswordAndAsksForTheNewOne) {
    SaveDemoAccount();
    ScriptedSettingsForm form;
    auto page = OpenPage(form);
    // A No to the unlock question unchecks the box again; the Yes that follows enables the mobile
    // field.
    person_.Expect(ids::kUnlockMobileQuestion, BoxAnswer::No);
    form.unlocked = true;
    page->OnMobileUnlockToggled(true);
    EXPECT_FALSE(form.unlocked);
    person_.Expect(ids::kUnlockMobileQuestion, BoxAnswer::Yes);
    form.unlocked = true;
    page->OnMobileUnlockToggled(true);
    EXPECT_TRUE(form.controls.mobile);

    // The national number 0611223344 with country code 33 is saved as +33611223344.
    form.fields[SettingsField::Mobile] = QStringLiteral("0611223344");
    page->OnMobileEdited();
    EXPECT_EQ(form.fields[SettingsField::CountryCode], QStringLiteral("33"));
    // The dialog is cancelled: the account waits for its new password.
    EXPECT_TRUE(page->Save());
    // Identification is asked once, for "demo" with an empty password, and that dialog is
    // cancelled, so the account stays not activated with its password cleared in the file and the
    // new number at the gateway.
    ASSERT_EQ(form.identifications.size(), 1u);
    EXPECT_EQ(form.identifications[0].first, QStringLiteral("demo"));
    EXPECT_EQ(form.identifications[0].second, QString()) << "the password was cleared";
    const AppConfig saved = Saved();
    EXPECT_STREQ(saved.mobileNumber, "+33611223344");
    EXPECT_STREQ(saved.password, "");
    EXPECT_EQ(gateway_.state().FindAccount("demo")->details.mobile_number, "+33611223344");
    EXPECT_EQ(program_->Files().State(), AccountState::NotActivated);
}

TEST_F(SettingsTest, ARefusedModificationKeepsTheTypedValuesAndStoresTheRest) {
    SaveDemoAccount();
    program_->Files().Config().proxyMode = 1;
    program_->Files().SaveConfig();
    ScriptedSettingsForm form;
    auto page = OpenPage(form);
    // Forces result 44 once for the account modification, so the gateway refuses the last-name
    // change.
    gateway_.web().Inject({gateway_sim::WebFaultKind::kForceResult,
                           std::string(gateway_sim::web_command::kModifyAccount), 44, 1});
    form.fields[SettingsField::LastName] = QStringLiteral("Martin");
    page->OnAccountFieldEdited();
    form.fields[SettingsField::Signature] = QStringLiteral("Paul");
    page->OnSignatureEdited();
    person_.Expect(ids::kAccountChangeFailed);
    // Save still returns true: the signature is stored while the refused account change stays
    // pending and the typed last name stays on the form.
    EXPECT_TRUE(page->Save());
    ASSERT_FALSE(person_.boxes.empty());
    // The box begins with the gateway's message for result 44 followed by a blank line.
    EXPECT_TRUE(person_.boxes.back().text.startsWith(ResultMessageText(44) + "\n\n"));
    EXPECT_TRUE(page->accountChanged());
    EXPECT_FALSE(page->signatureChanged());
    EXPECT_TRUE(form.controls.saveRestore);
    EXPECT_EQ(form.fields[SettingsField::LastName], QStringLiteral("Martin"));
    const AppConfig saved = Saved();
    EXPECT_STREQ(saved.lastName, "Demo");
    EXPECT_STREQ(saved.signature, "Paul");
    EXPECT_STREQ(saved.password, "demo");
}

TEST_F(SettingsTest, RestoreTakesTheNetworkFileEvenWithoutConfigurationAndShowsUnknownCredits) {
    ScriptedSettingsForm form;
    auto page = OpenPage(form);
    EXPECT_TRUE(form.fields[SettingsField::UserId].isEmpty());
    AppConfig& config = program_->Files().Config();
    std::snprintf(config.gatewayHost, sizeof config.gatewayHost, "elsewhere");
    config.gatewayPort = 1;
    page->Restore();
    EXPECT_STREQ(config.gatewayHost, "127.0.0.1");
    EXPECT_STREQ(config.gatewayHost2, "127.0.0.1");
    EXPECT_EQ(static_cast<std::uint16_t>(config.gatewayPort), gateway_.tcp().port());

    SaveDemoAccount();
    // Credits of -1 are shown as "?".
    program_->Files().Config().credits = -1;
    program_->Files().SaveConfig();
    page->Restore();
    EXPECT_EQ(form.credits, QStringLiteral("?"));
    EXPECT_EQ(form.fields[SettingsField::UserId], QStringLiteral("demo"));
}

TEST_F(SettingsTest, IdentificationSwitchesToAnotherAccountOrKeepsThePreviousOne) {
    SaveDemoAccount();
    gateway_sim::Account other;
    other.user_id = "lmartin";
    other.password = "secret7";
    other.credits = 42;
    other.activated = true;
    other.details.last_name = "Martin";
    other.details.first_name = "Luc";
    other.details.mobile_number = "+33677889900";
    other.details.email = "luc@example.fr";
    other.details.country_prefix = "33";
    other.details.language = 12;
    gateway_.state().AddAccount(other);
    ScriptedSettingsForm form;
    auto page = OpenPage(form);

    // A wrong password shows the login-failed box and leaves the saved account as demo.
    form.identification = Identification{QStringLiteral("lmartin"), QStringLiteral("wrong")};
    person_.Expect(ids::kLoginFailed);
    page->OnIdentify();
    EXPECT_STREQ(Saved().userId, "demo");

    form.identification = Identification{QStringLiteral("lmartin"), QStringLiteral("secret7")};
    // A right password replaces the saved account with the gateway's: identifiers, details and 42
    // credits, shown on the page with busy cleared.
    page->OnIdentify();
    const AppConfig saved = Saved();
    EXPECT_STREQ(saved.userId, "lmartin");
    EXPECT_STREQ(saved.password, "secret7");
    EXPECT_STREQ(saved.lastName, "Martin");
    EXPECT_STREQ(saved.mobileNumber, "+33677889900");
    EXPECT_EQ(saved.credits, 42);
    EXPECT_EQ(form.fields[SettingsField::UserId], QStringLiteral("lmartin"));
    EXPECT_EQ(form.credits, QStringLiteral("42"));
    EXPECT_FALSE(form.controls.busy);
}

// The person cancels while the identification waits for the gateway: the previous account
// stays, and nothing is told as if the account or password were wrong.
TEST_F(SettingsTest, ACancelledIdentificationTellsNothingMore) {
    SaveDemoAccount();
    ScriptedSettingsForm form;
    auto page = OpenPage(form);
    form.identification = Identification{QStringLiteral("demo"), QStringLiteral("demo")};
    // The gateway stays silent on the next command, so identification waits until the person
    // cancels.
    gateway_.tcp().Inject({gateway_sim::FaultKind::kStaySilent, gateway_sim::kAnyCommand, 0, 1});
    // Once identifying is shown, the cancel button is pressed on the next pump; the cancel
    // question is answered Yes.
    person_.onStatus = [this](const QString& status) {
        if (status == Text(ids::kIdentifying))
            OnNextPump([this] { program_->OnCancelButton(); });
    };
    person_.Expect(ids::kCancelQuestion, BoxAnswer::Yes);
    page->OnIdentify();
    // Only the cancel question is shown, with no login-failed box; the connection is closed and
    // demo stays saved.
    EXPECT_EQ(person_.boxes.size(), 1U);
    EXPECT_EQ(person_.statuses.back(), Text(ids::kCancelling));
    EXPECT_FALSE(form.controls.busy);
    EXPECT_FALSE(program_->Session().Gateway().connected());
    EXPECT_STREQ(Saved().userId, "demo");
}

// The page is made again (a language switch): its edits come back on the new one as edits,
// which its "Enregistrer" then stores.
TEST_F(SettingsTest, EditsMoveToThePageMadeInItsPlace) {
    SaveDemoAccount();
    ScriptedSettingsForm form;
    auto page = OpenPage(form);
    // Without edits Draft is empty, so there is nothing to carry to a new page.
    EXPECT_FALSE(page->Draft().has_value()) << "no edits, nothing to hand over";
    form.fields[SettingsField::FirstNames] = QStringLiteral("Paul");
    page->OnAccountFieldEdited();
    form.fields[SettingsField::Signature] = QStringLiteral("Paul D.");
    page->OnSignatureEdited();
    form.proxy = true;
    page->OnTransportEdited();
    const std::optional<SettingsDraft> draft = page->Draft();
    ASSERT_TRUE(draft.has_value());
    // The session's pointer is cleared before the page is destroyed, so it never refers to a
    // deleted page.
    program_->Session().SetSettingsTransport(nullptr);
    page.reset();

    ScriptedSettingsForm made;
    auto again = OpenPage(made);
    // The new page first shows the file's values; RestoreDraft then puts the edits back as pending
    // changes while untouched fields keep the file's values.
    EXPECT_EQ(made.fields[SettingsField::FirstNames], QStringLiteral("Compte"));
    again->RestoreDraft(*draft);
    EXPECT_EQ(made.fields[SettingsField::FirstNames], QStringLiteral("Paul"));
    EXPECT_EQ(made.fields[SettingsField::Signature], QStringLiteral("Paul D."));
    EXPECT_EQ(made.fields[SettingsField::LastName], QStringLiteral("Demo"));
    EXPECT_EQ(made.fields[SettingsField::Mobile], form.fields[SettingsField::Mobile]);
    EXPECT_EQ(made.index, form.index);
    EXPECT_TRUE(made.proxy);
    EXPECT_TRUE(again->accountChanged());
    EXPECT_TRUE(again->signatureChanged());
    EXPECT_TRUE(again->transportChanged());
    EXPECT_TRUE(made.controls.saveRestore);

    EXPECT_TRUE(again->Save());
    const AppConfig saved = Saved();
    EXPECT_STREQ(saved.firstNames, "Paul");
    EXPECT_STREQ(saved.signature, "Paul D.");
    EXPECT_FALSE(again->HasChanges());
    EXPECT_TRUE(person_.boxes.empty());
}

TEST_F(SettingsTest, TheOutlookBoxIsStoredAtOnceAndFollowsTheDirectoryPage) {
    SaveDemoAccount();
    {
        // No MS Outlook where the program runs: the box stays cleared and disabled.
        ScriptedSettingsForm form;
        auto page = OpenPage(form);
        EXPECT_FALSE(form.controls.outlook);
        EXPECT_FALSE(form.outlook);
    }
    contacts::MemoryOutlook outlook;
    // An automation object makes Outlook available, enabling the box, which starts cleared.
    program_->Files().SetAutomation(&outlook);
    ScriptedSettingsForm form;
    auto page = OpenPage(form);
    EXPECT_TRUE(form.controls.outlook);
    EXPECT_FALSE(form.outlook);

    // Ticking the box notifies the directory views once and writes showOutlook at once, leaving
    // the page without pending changes.
    QSignalSpy spy(&program_->Files().Notices(), &RecipientNotices::outlookDisplayChanged);
    form.outlook = true;
    page->OnOutlookToggled(true);
    EXPECT_EQ(spy.count(), 1) << "the directory views are told";
    EXPECT_EQ(Saved().showOutlook, 1) << "stored at once, not with Save";
    EXPECT_FALSE(page->HasChanges());

    // The directory page clears it: the settings box follows.
    ASSERT_TRUE(SetOutlookShown(program_->Files(), false));
    EXPECT_FALSE(form.outlook);
    EXPECT_EQ(Saved().showOutlook, 0);
}

}  // namespace
}  // namespace ondapost::app
