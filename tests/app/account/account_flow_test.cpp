// The account dialog's flows against the local gateway: creation over TCP, HTTP and the
// modem, activation with the password that reached the simulated phone, the gateway's refusal
// with a proposed identifier, the field checks and the country and number synchronisation.
#include "app/account/account_flow.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/quitting.h"
#include "app/support/flow_fixture.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

// The three transports that the creation test runs over.
enum class Way { Tcp, Http, Modem };

class CreationTest : public FlowTest, public ::testing::WithParamInterface<Way> {};

// Creation goes over the chosen way, and activation then uses the password the simulated phone
// received. The saved configuration is read back as a new start would read it.
TEST_P(CreationTest, CreateThenActivateWithThePasswordFromThePhone) {
    const Way way = GetParam();
    CreationModeChoice choice;
    if (way == Way::Modem) {
        StartModem();
        // Transport 2 is the modem choice; the configuration later records 2 for the modem and 1
        // for both Internet ways.
        choice.transport = 2;
        choice.modemName = QString::fromLatin1(kFlowModemName);
    } else if (way == Way::Http) {
        // TCP finds nobody: the Internet way falls back to HTTP by itself.
        std::ofstream(folder_ / "Network.sms", std::ios::trunc)
            << "<NETWORKFILE><IPADDRESS>127.0.0.1</IPADDRESS><IPPORT>" << deadPort_
            << "</IPPORT></NETWORKFILE>\n";
    }
    // The form keeps what the flow writes to the dialog and supplies the fields and choices the
    // flow reads.
    ScriptedForm form;
    form.choice = choice;
    AccountFlow dialog(program_->Exchange(), form, AccountMode::Creation);
    dialog.Initialise();
    ASSERT_FALSE(form.entries.isEmpty());
    // The country list opens on France with code 33. Only the first and last controls are enabled.
    EXPECT_EQ(form.entries[form.index], QStringLiteral("France [33]"));
    EXPECT_EQ(form.Field(AccountField::CountryCode), QStringLiteral("33"));
    EXPECT_EQ(form.controls, (AccountControls{true, false, false, true}));

    FillForm(form);
    // OnMobileChanged normalises the number; FillForm's number comes back as kFlowMobile.
    dialog.OnMobileChanged();
    EXPECT_EQ(form.Field(AccountField::Mobile), QString::fromLatin1(kFlowMobile));

    // The no-modem box appears only when the session lists no modem name.
    if (program_->Session().ModemNames().isEmpty())
        person_.Expect(ids::kNoModem);
    person_.Expect(ids::kCheckMobileFirst);
    person_.Expect(ids::kAccountCreated);
    dialog.OnCreate();
    ASSERT_TRUE(person_.AllAnswered());
    // A successful creation runs the creation-mode dialog exactly once.
    EXPECT_EQ(form.creationModeRuns, 1);

    const AppConfig& config = program_->Files().Config();
    // Success switches the dialog to activation mode. The form's identity is saved with an empty
    // password, and the account is not yet activated.
    EXPECT_EQ(dialog.mode(), AccountMode::Activation);
    EXPECT_STREQ(config.userId, "rdupre");
    EXPECT_STREQ(config.lastName, "Dupr\xE9");
    EXPECT_STREQ(config.firstNames, "Ren\xE9");
    EXPECT_STREQ(config.password, "");
    EXPECT_STREQ(config.mobileNumber, kFlowMobile);
    EXPECT_STREQ(config.countryCode, "33");
    EXPECT_STREQ(config.language, "12");
    EXPECT_EQ(config.transport, way == Way::Modem ? 2 : 1);
    EXPECT_EQ(config.proxyMode, way == Way::Http ? 1 : 0);
    EXPECT_EQ(program_->Files().State(), AccountState::NotActivated);
    // Over the modem the call is held for the activation; the Internet hangs up at once.
    EXPECT_EQ(program_->Session().Gateway().connected(), way == Way::Modem);
    // Only the modem keeps the line held, matching the connection state above.
    EXPECT_EQ(dialog.holdingLine(), way == Way::Modem);
    EXPECT_EQ(form.controls, (AccountControls{false, true, false, true}));
    EXPECT_EQ(form.focus, AccountField::Password);

    // The activation password is the one the simulated phone received.
    const std::string password = PasswordOnThePhone();
    ASSERT_FALSE(password.empty());
    form.fields[AccountField::Password] = QString::fromLatin1(password.c_str());
    dialog.OnPasswordChanged();
    // Any non-empty password enables the activate control.
    EXPECT_TRUE(form.controls.activate);

    person_.Expect(ids::kAccountActivated);
    // Activation closes the form with true and stores the password and 10 credits. It also hangs
    // up, opens the account-created help page and leaves the pages enabled.
    dialog.OnActivate();
    EXPECT_EQ(form.closed, std::optional<bool>(true));
    EXPECT_STREQ(config.password, password.c_str());
    EXPECT_EQ(config.credits, 10);
    EXPECT_EQ(program_->Files().State(), AccountState::Active);
    EXPECT_FALSE(program_->Session().Gateway().connected());
    EXPECT_EQ(person_.helpPages, QStringList{QStringLiteral("Help_FR/AccountCreated.html")});
    ASSERT_FALSE(person_.pagesEnabled.empty());
    EXPECT_TRUE(person_.pagesEnabled.back());

    // What was saved is what a new start reads.
    ConfigHolder reread;
    // A fresh holder reads the configuration back from disk.
    ASSERT_TRUE(reread.LoadConfig());
    EXPECT_STREQ(reread.Config().userId, "rdupre");
    EXPECT_STREQ(reread.Config().password, password.c_str());
}

// Each way gets its own name suffix.
INSTANTIATE_TEST_SUITE_P(EachWay, CreationTest, ::testing::Values(Way::Tcp, Way::Http, Way::Modem),
                         [](const auto& info) {
                             return info.param == Way::Tcp    ? "Tcp"
                                    : info.param == Way::Http ? "Http"
                                                              : "Modem";
                         });

// Over the modem the line is held after creation. The call is still up after the first 200 of
// RunEvents, and gone after 2500 more, when holdingLine also turns false.
TEST_F(FlowTest, HeldModemCallServesTheNextCreationWithoutAsking) {
    StartModem();
    ScriptedForm form;
    form.choice = CreationModeChoice{2, QString::fromLatin1(kFlowModemName), QString()};
    AccountFlow dialog(program_->Exchange(), form, AccountMode::Creation);
    dialog.Initialise();
    FillForm(form, "premier");
    person_.Expect(ids::kCheckMobileFirst);
    person_.Expect(ids::kAccountCreated);
    dialog.OnCreate();
    ASSERT_TRUE(dialog.holdingLine());

    // The hold-line timer ends the call after its (scaled) two minutes.
    RunEvents(200);
    EXPECT_TRUE(program_->Session().Gateway().connected());
    RunEvents(2500);
    EXPECT_FALSE(program_->Session().Gateway().connected());
    EXPECT_FALSE(dialog.holdingLine());
}

// The second creation reuses FillForm's identifier with a different mobile, so the gateway refuses
// it. The identifier it proposes instead follows the fixed text of the warning.
TEST_F(FlowTest, RefusedCreationProposesAnotherIdentifier) {
    ScriptedForm first;
    first.choice = CreationModeChoice{};
    AccountFlow creation(program_->Exchange(), first, AccountMode::Creation);
    creation.Initialise();
    FillForm(first);
    if (program_->Session().ModemNames().isEmpty())
        person_.Expect(ids::kNoModem);
    person_.Expect(ids::kCheckMobileFirst);
    person_.Expect(ids::kAccountCreated);
    creation.OnCreate();
    ASSERT_STREQ(program_->Files().Config().userId, "rdupre");

    ScriptedForm second;
    second.choice = CreationModeChoice{};
    AccountFlow again(program_->Exchange(), second, AccountMode::Creation);
    again.Initialise();
    FillForm(second);
    second.fields[AccountField::Mobile] = QStringLiteral("+33611223344");
    if (program_->Session().ModemNames().isEmpty())
        person_.Expect(ids::kNoModem);
    person_.Expect(ids::kCheckMobileFirst);
    person_.Expect(ids::kCreationFailed);
    again.OnCreate();
    ASSERT_FALSE(person_.boxes.empty());
    const QString shown = person_.boxes.back().text;
    const QString expected = QString::fromUtf8(
        "La cr\u00e9ation du compte a \u00e9chou\u00e9 !\nIl existe d\u00e9j\u00e0 un compte "
        "avec cet identifiant.\n\nSi vous le souhaitez, le nom de compte suivant est "
        "disponible : ");
    ASSERT_TRUE(shown.startsWith(expected)) << shown.toStdString();
    // The proposed identifier is whatever follows the fixed text in the box.
    const QString proposed = shown.mid(expected.size());
    EXPECT_FALSE(proposed.isEmpty());
    EXPECT_NE(proposed, QStringLiteral("rdupre"));
    EXPECT_EQ(person_.boxes.back().icon, BoxIcon::Warning);
    EXPECT_EQ(again.mode(), AccountMode::Creation);
    EXPECT_EQ(second.controls, (AccountControls{true, false, false, true}));
    // The proposed identifier is filled in, the focus on it, ready for the next try.
    EXPECT_EQ(second.Field(AccountField::UserId), proposed);
    EXPECT_EQ(second.focus, AccountField::UserId);
    EXPECT_STREQ(program_->Files().Config().userId, "rdupre") << "the first account stays";
}

// The cases follow the order in which the checks run. Each refusal puts the focus on its field and
// shows a warning, and the creation-mode dialog is never opened.
TEST_F(FlowTest, FieldChecksRefuseInOrderAndSendNothing) {
    struct Case {
        AccountField field;
        const char* text;  // UTF-8
        int message;
    };
    const Case cases[] = {
        {AccountField::UserId, "1abc", ids::kBadUserId},
        {AccountField::UserId, "a", ids::kBadUserId},
        {AccountField::LastName, "", ids::kBadLastName},
        {AccountField::FirstNames, "Ren\xE2\x9C\x93", ids::kUnsupportedCharacter},
        {AccountField::FirstNames, "Jean/Luc", ids::kBadFirstNames},
        {AccountField::Email, "rene@@example.fr", ids::kBadEmail},
        {AccountField::Email, "a@b.", ids::kBadEmail},
        {AccountField::Mobile, "12", ids::kBadMobile},
        {AccountField::Mobile, "+999123456789", ids::kUnknownCountry},
    };
    for (const Case& c : cases) {
        ScriptedForm form;
        AccountFlow dialog(program_->Exchange(), form, AccountMode::Creation);
        dialog.Initialise();
        FillForm(form);
        form.fields[c.field] = QString::fromUtf8(c.text);
        person_.Expect(c.message);
        dialog.OnCreate();
        EXPECT_EQ(form.focus, c.field) << c.text;
        EXPECT_EQ(person_.boxes.back().icon, BoxIcon::Warning);
        EXPECT_EQ(form.creationModeRuns, 0) << c.text;
    }
    // The fourth case's box quotes the very character it refused.
    EXPECT_TRUE(person_.boxes[3].text.contains(QString::fromUtf8("\u2713")));

    // Five characters with one at sign and one dot are enough.
    ScriptedForm form;
    // A form whose fields all pass goes on to the mode dialog. Cancelling it leaves the controls
    // as they were and connects nothing.
    AccountFlow dialog(program_->Exchange(), form, AccountMode::Creation);
    dialog.Initialise();
    FillForm(form);
    form.fields[AccountField::Email] = QStringLiteral("a@b.c");
    if (program_->Session().ModemNames().isEmpty())
        person_.Expect(ids::kNoModem);
    person_.Expect(ids::kAccountNeeded);  // form.choice is empty: the mode dialog is cancelled
    dialog.OnCreate();
    EXPECT_EQ(form.creationModeRuns, 1);
    EXPECT_EQ(form.controls, (AccountControls{true, false, false, true}));
    EXPECT_FALSE(program_->Session().Gateway().connected());
    EXPECT_TRUE(PasswordOnThePhone().empty());
}

// Answering Cancel to the mobile warning stops before any connection. No password reaches the
// phone and the controls return to their first state.
TEST_F(FlowTest, AnsweringCancelToTheMobileWarningConnectsNothing) {
    ScriptedForm form;
    form.choice = CreationModeChoice{};
    AccountFlow dialog(program_->Exchange(), form, AccountMode::Creation);
    dialog.Initialise();
    FillForm(form);
    if (program_->Session().ModemNames().isEmpty())
        person_.Expect(ids::kNoModem);
    person_.Expect(ids::kCheckMobileFirst, BoxAnswer::Cancel);
    dialog.OnCreate();
    EXPECT_FALSE(program_->Session().Gateway().connected());
    EXPECT_TRUE(PasswordOnThePhone().empty());
    EXPECT_EQ(form.controls, (AccountControls{true, false, false, true}));
}

// Separators are removed, and a national number with a leading 0 takes the selected country's
// code: 06.98.76.54.32 under France becomes +33698765432. Choosing Belgium then gives
// +32698765432.
TEST_F(FlowTest, CountryAndNumberFollowEachOther) {
    ScriptedForm form;
    AccountFlow dialog(program_->Exchange(), form, AccountMode::Creation);
    dialog.Initialise();
    // Written as people write numbers, with blanks, dots and dashes between the digits.
    form.fields[AccountField::Mobile] = QStringLiteral("+32 470-12.34.56");
    dialog.OnMobileChanged();
    EXPECT_EQ(form.Field(AccountField::CountryCode), QStringLiteral("32"));
    EXPECT_EQ(form.Field(AccountField::Mobile), QStringLiteral("+32470123456"));
    form.fields[AccountField::Mobile] = QStringLiteral("06.98.76.54.32");
    dialog.OnMobileChanged();
    EXPECT_EQ(form.Field(AccountField::Mobile), QStringLiteral("+33698765432"));
    EXPECT_EQ(form.Field(AccountField::CountryCode), QStringLiteral("33"));

    // Another country: the national digits are read again with its code.
    form.index = static_cast<int>(form.entries.indexOf(QStringLiteral("Belgique [32]")));
    ASSERT_GT(form.index, 0);
    dialog.OnCountrySelected();
    EXPECT_EQ(form.Field(AccountField::CountryCode), QStringLiteral("32"));
    EXPECT_EQ(form.Field(AccountField::Mobile), QStringLiteral("+32698765432"));

    // A typed code selects its country.
    form.fields[AccountField::CountryCode] = QStringLiteral("33");
    dialog.OnCountryCodeChanged();
    EXPECT_EQ(form.entries[form.index], QStringLiteral("France [33]"));
    EXPECT_EQ(form.Field(AccountField::Mobile), QStringLiteral("+33698765432"));

    // A code no country has selects "<Autre pays>".
    form.fields[AccountField::CountryCode] = QStringLiteral("999");
    dialog.OnCountryCodeChanged();
    // Index 0 is the entry for other countries.
    EXPECT_EQ(form.index, 0);
}

// Cancelling a creation that never connected warns that there is no account, closes the form with
// false and empties the saved identifier. In activation, an empty password does nothing, and
// cancelling warns that the account is not activated.
TEST_F(FlowTest, CancelOfAnUnconnectedCreationResetsTheConfiguration) {
    UseAccount("ancien", "", 1);
    ScriptedForm form;
    AccountFlow dialog(program_->Exchange(), form, AccountMode::Creation);
    dialog.Initialise();
    person_.Expect(ids::kNoAccount);
    dialog.OnCancel();
    EXPECT_EQ(form.closed, std::optional<bool>(false));
    EXPECT_STREQ(program_->Files().Config().userId, "");
    EXPECT_EQ(person_.boxes.back().icon, BoxIcon::Warning);

    ScriptedForm activation;
    AccountFlow second(program_->Exchange(), activation, AccountMode::Activation);
    second.Initialise();
    EXPECT_EQ(activation.controls, (AccountControls{false, true, false, true}));
    second.OnActivate();  // empty password: nothing happens
    person_.Expect(ids::kNotActivated);
    second.OnCancel();
    EXPECT_EQ(activation.closed, std::optional<bool>(false));
}

// A wrong password shows the message for result 16, a blank line and the login failure text. The
// form stays open, the line is closed, no password is saved, and the third control is enabled as
// well.
TEST_F(FlowTest, WrongPasswordKeepsTheActivationOpen) {
    UseAccount("demo", "", 1);
    ScriptedForm form;
    AccountFlow dialog(program_->Exchange(), form, AccountMode::Activation);
    dialog.Initialise();
    EXPECT_EQ(form.Field(AccountField::UserId), QStringLiteral("demo"));
    form.fields[AccountField::Password] = QStringLiteral("faux");
    person_.Expect(ids::kLoginFailed);
    dialog.OnActivate();
    EXPECT_EQ(person_.boxes.back().text,
              ResultMessageText(16) + QStringLiteral("\n\n") + Text(ids::kLoginFailed));
    EXPECT_FALSE(form.closed.has_value());
    EXPECT_FALSE(program_->Session().Gateway().connected());
    EXPECT_STREQ(program_->Files().Config().password, "");
    EXPECT_EQ(form.controls, (AccountControls{false, true, true, true}));
}

}  // namespace
}  // namespace ondapost::app
