// The SMPP provider account on the settings page: saved in its own file and read back, each
// refused value named with its field focused, the operator's configuration file left byte for
// byte, what only the operator's account has hidden while the provider's sends; and the
// creation mode's choice of a provider.
#include "app/settings/provider_settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/account/account_flow.h"
#include "app/account/provider_texts.h"
#include "app/settings/settings_flow.h"
#include "app/support/flow_fixture.h"
#include "app/support/scripted_settings_form.h"
#include "data/userdata/user_data_path.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

// Test double for the provider form: Provider() hands the page whatever the test put in values,
// ShowProvider overwrites values with what the page displays, and FocusProvider records the field
// the page focused, so one object serves as both input and observed output.
class ScriptedProviderForm : public ProviderForm {
  public:
    ProviderValues Provider() const override { return values; }
    void ShowProvider(const ProviderValues& shown) override { values = shown; }
    void FocusProvider(ProviderField field) override { focus = field; }

    ProviderValues values;
    std::optional<ProviderField> focus;
};

// Opening in binary mode keeps the bytes exactly as stored, so the comparisons below also see line
// endings and the trailing newline.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One set of values the page accepts. The host carries surrounding spaces so the tests can show
// they are trimmed on save and on read back. The password has 8 characters, the most accepted: the
// refused cases below add a ninth.
ProviderValues GoodValues() {
    ProviderValues values;
    values.active = true;
    values.host = QStringLiteral(" smpp.example.net ");
    values.port = QStringLiteral("2776");
    values.tls = true;
    values.systemId = QStringLiteral("ondapost");
    values.password = QStringLiteral("12345678");
    values.sender = QStringLiteral("+33612345678");
    values.twoBinds = true;
    values.window = 20;
    values.payload = true;
    return values;
}

// Starts each test with the demo account active and 100 credits already written to the
// configuration file, so that file exists and its bytes can be compared before and after any
// provider save.
class ProviderSettingsTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        UseAccount("demo", "demo", 1);
        program_->Files().Config().credits = 100;
        ASSERT_TRUE(program_->Files().SaveConfig());
        // The page takes form_ and provider_ by reference and uses the program's exchange;
        // TearDown destroys it before the base fixture tears the program down.
        page_ = std::make_unique<SettingsFlow>(program_->Exchange(), form_, &provider_);
        page_->Initialise();
        page_->Restore();
    }
    void TearDown() override {
        page_.reset();
        FlowTest::TearDown();
    }

    ScriptedSettingsForm form_;
    ScriptedProviderForm provider_;
    std::unique_ptr<SettingsFlow> page_;
};

TEST_F(ProviderSettingsTest, SavedInItsOwnFileAndReadBackOperatorFileUntouched) {
    const std::string operatorPath = UserDataPath(kConfigFileName);
    const std::string operatorBytes = FileText(operatorPath);
    // Pins the operator file's size before any edit, so the later byte-for-byte comparisons start
    // from a known file.
    ASSERT_EQ(operatorBytes.size(), 72U + 1116U);
    // Baseline before any edit: the provider is shown inactive and the operator's account has its
    // credits and identification enabled.
    EXPECT_FALSE(provider_.values.active);
    EXPECT_EQ(form_.credits, QStringLiteral("100"));
    EXPECT_TRUE(form_.controls.identify);

    // OnProviderEdited pulls the form's values into the page, which marks the page changed and
    // enables Enregistrer/Restaurer.
    provider_.values = GoodValues();
    page_->OnProviderEdited();
    EXPECT_TRUE(page_->HasChanges());
    EXPECT_TRUE(form_.controls.saveRestore);
    ASSERT_TRUE(page_->Save());
    EXPECT_TRUE(person_.boxes.empty());
    EXPECT_FALSE(page_->HasChanges());

    EXPECT_EQ(FileText(operatorPath), operatorBytes) << "the operator's file keeps every byte";
    // Trace of GoodValues into the file: the host loses its spaces, tls=true becomes "on", the
    // empty system type is still written as a key, twoBinds gives bind=transmitter-receiver and
    // payload gives long_text=payload.
    EXPECT_EQ(FileText(UserDataPath(kProviderFileName)),
              "# Ondapost: the SMPP provider account (UTF-8, one key=value a line)\n"
              "kind=provider\n"
              "host=smpp.example.net\n"
              "port=2776\n"
              "tls=on\n"
              "system_id=ondapost\n"
              "password=12345678\n"
              "system_type=\n"
              "sender=+33612345678\n"
              "bind=transmitter-receiver\n"
              "window=20\n"
              "long_text=payload\n");

    // What only the operator's account has is hidden, its credits unknown.
    EXPECT_TRUE(form_.controls.providerAccount);
    EXPECT_FALSE(form_.controls.recharge);
    EXPECT_FALSE(form_.controls.identify);
    EXPECT_FALSE(form_.controls.personal);
    EXPECT_TRUE(form_.controls.signature) << "the signature goes with either account";
    // The internet, modem and proxy controls belong to the operator's transports, so with the
    // provider active none of them is enabled.
    EXPECT_FALSE(form_.controls.internet || form_.controls.modem || form_.controls.proxy)
        << "the operator's transports";
    // The provider's credits are not known to the program, so "?" is shown instead of the
    // operator's 100.
    EXPECT_EQ(form_.credits, QStringLiteral("?"));
    EXPECT_EQ(program_->Files().State(), AccountState::Provider);
    const MenuCommands commands = program_->AvailableCommands();
    EXPECT_FALSE(commands.createAccount);
    EXPECT_FALSE(commands.activateAccount);
    EXPECT_FALSE(commands.rechargeAccount);
    EXPECT_FALSE(commands.operatorAccount) << "their menu items are hidden";

    // A later start reads it back: no account dialog for the operator's account.
    program_->Files().Provider() = ProviderSettings{};
    // With the in-memory provider settings reset to defaults just above, StartupCheck can only
    // find the provider account by reading its file.
    program_->StartupCheck();
    EXPECT_TRUE(window_.dialogs.empty());
    EXPECT_EQ(program_->Files().ActiveKind(), AccountKind::Provider);
    // A second page on fresh forms shows what the files now hold; the only expected difference
    // from GoodValues is the trimmed host.
    ScriptedSettingsForm again;
    ScriptedProviderForm againProvider;
    SettingsFlow reopened(program_->Exchange(), again, &againProvider);
    reopened.Initialise();
    reopened.Restore();
    ProviderValues expected = GoodValues();
    expected.host = QStringLiteral("smpp.example.net");
    EXPECT_EQ(againProvider.values, expected);

    // Switched off: the operator's account sends again, the provider's values are kept.
    againProvider.values.active = false;
    reopened.OnProviderEdited();
    ASSERT_TRUE(reopened.Save());
    EXPECT_EQ(program_->Files().State(), AccountState::Active);
    EXPECT_EQ(again.credits, QStringLiteral("100"));
    EXPECT_TRUE(again.controls.identify);
    EXPECT_FALSE(again.controls.providerAccount);
    EXPECT_TRUE(program_->AvailableCommands().operatorAccount);
    // Reading the file directly shows that switching off does not delete it: it is still readable,
    // records the operator as the active kind and keeps the system id.
    ProviderSettings stored;
    ASSERT_EQ(ReadProviderSettings(UserDataPath(kProviderFileName), &stored).outcome,
              ProviderRead::Ok);
    EXPECT_EQ(stored.active, AccountKind::Operator);
    EXPECT_EQ(stored.account.systemId, "ondapost");
    // After both saves the operator's file still has every byte it had at the start.
    EXPECT_EQ(FileText(operatorPath), operatorBytes);
}

TEST_F(ProviderSettingsTest, RefusedValuesAreNamedFocusedAndNothingIsWritten) {
    // Each case alters one field of GoodValues and names the fault and the focused field it must
    // produce.
    struct Case {
        void (*change)(ProviderValues*);
        ProviderFault fault;
        ProviderField field;
    };
    // Examples: "  " is empty once trimmed; ports 0, 65536 and "27a" are all refused; the system
    // id has 16 characters, the password 9, the system type 13; a national number and a
    // 12-character name are both refused as senders; window 101 is refused.
    const Case cases[] = {
        {[](ProviderValues* v) { v->host = QStringLiteral("  "); }, ProviderFault::EmptyHost,
         ProviderField::Host},
        {[](ProviderValues* v) { v->port = QStringLiteral("0"); }, ProviderFault::BadPort,
         ProviderField::Port},
        {[](ProviderValues* v) { v->port = QStringLiteral("65536"); }, ProviderFault::BadPort,
         ProviderField::Port},
        {[](ProviderValues* v) { v->port = QStringLiteral("27a"); }, ProviderFault::BadPort,
         ProviderField::Port},
        {[](ProviderValues* v) { v->systemId.clear(); }, ProviderFault::EmptySystemId,
         ProviderField::SystemId},
        {[](ProviderValues* v) { v->systemId = QStringLiteral("abcdefghijklmnop"); },
         ProviderFault::SystemIdTooLong, ProviderField::SystemId},
        {[](ProviderValues* v) { v->password = QStringLiteral("123456789"); },
         ProviderFault::PasswordTooLong, ProviderField::Password},
        {[](ProviderValues* v) { v->password = QString::fromUtf8("mot\xC3\xA9"); },
         ProviderFault::PasswordNotAscii, ProviderField::Password},
        {[](ProviderValues* v) { v->systemType = QStringLiteral("abcdefghijklm"); },
         ProviderFault::SystemTypeTooLong, ProviderField::SystemType},
        {[](ProviderValues* v) { v->sender = QStringLiteral("0612345678"); },
         ProviderFault::BadSender, ProviderField::Sender},
        {[](ProviderValues* v) { v->sender = QStringLiteral("OndapostSMS1"); },
         ProviderFault::BadSender, ProviderField::Sender},
        {[](ProviderValues* v) { v->window = 101; }, ProviderFault::BadWindow,
         ProviderField::Window},
    };
    // Values and focus are reset on each pass so a focus left by an earlier case cannot satisfy
    // this one.
    for (const Case& c : cases) {
        provider_.values = GoodValues();
        c.change(&provider_.values);
        provider_.focus.reset();
        page_->OnProviderEdited();
        // Prepares the scripted person for exactly one message box, the one naming the refused
        // value.
        person_.Expect(0);
        EXPECT_FALSE(page_->Save());
        ASSERT_FALSE(person_.boxes.empty());
        EXPECT_EQ(person_.boxes.back().text, ProviderFaultText(c.fault));
        EXPECT_EQ(provider_.focus, c.field);
        // A refused save keeps the page dirty, so the person can correct the value and save again.
        EXPECT_TRUE(page_->HasChanges()) << "the typed values stay on the page";
    }
    // After every case has been refused, no provider file exists and the operator is still the
    // active kind: a refused save writes nothing.
    EXPECT_FALSE(std::filesystem::exists(UserDataPath(kProviderFileName)));
    EXPECT_EQ(program_->Files().ActiveKind(), AccountKind::Operator);
    // SMPP's limits are named where they apply.
    EXPECT_TRUE(ProviderFaultText(ProviderFault::SystemIdTooLong).contains(QStringLiteral("15")));
    EXPECT_TRUE(ProviderFaultText(ProviderFault::SystemIdTooLong).contains(QStringLiteral("SMPP")));
    EXPECT_TRUE(ProviderFaultText(ProviderFault::PasswordTooLong).contains(QStringLiteral("8")));
}

// Creation mode with the provider chosen must store a provider account and create nothing at the
// operator.
TEST_F(FlowTest, CreationModeOffersTheProviderAccount) {
    ScriptedForm form;
    CreationModeChoice choice;
    choice.provider = true;
    form.choice = choice;
    AccountFlow dialog(program_->Exchange(), form, AccountMode::Creation);
    dialog.Initialise();
    FillForm(form);
    // Without any modem the flow first shows the no-modem box; either way the last box must be the
    // provider-chosen text.
    if (program_->Session().ModemNames().isEmpty())
        person_.Expect(ids::kNoModem);
    person_.Expect(0);
    // The creation mode runs once, returns the provider choice, and the dialog closes with true.
    dialog.OnCreate();
    ASSERT_TRUE(person_.AllAnswered());
    EXPECT_EQ(person_.boxes.back().text, ProviderChosenText());
    EXPECT_EQ(form.creationModeRuns, 1);
    EXPECT_EQ(form.closed, std::optional<bool>(true));
    EXPECT_FALSE(program_->Session().Gateway().connected()) << "nothing created at the operator";
    EXPECT_EQ(program_->Files().ActiveKind(), AccountKind::Provider);
    ProviderSettings stored;
    ASSERT_EQ(ReadProviderSettings(UserDataPath(kProviderFileName), &stored).outcome,
              ProviderRead::Ok);
    EXPECT_EQ(stored.active, AccountKind::Provider);
    // The provider file is written as the active account while the operator's configuration file
    // is never created.
    EXPECT_FALSE(std::filesystem::exists(UserDataPath(kConfigFileName)))
        << "the operator's configuration is not written for a provider";
}

// The account dialog's own "Fournisseur SMPP..." reaches the provider's account with the
// operator's fields left empty: none is checked, nothing goes to the operator's gateway.
TEST_F(FlowTest, TheAccountDialogOffersTheProviderBeforeAnyFieldCheck) {
    ScriptedForm form;
    AccountFlow dialog(program_->Exchange(), form, AccountMode::Creation);
    dialog.Initialise();
    ASSERT_TRUE(form.Field(AccountField::UserId).isEmpty());

    // Cancelled: the dialog stays as it was.
    person_.Expect(0, BoxAnswer::Cancel);
    // Answering Cancel to the question leaves the dialog open, no field focused and nothing
    // written.
    dialog.OnChooseProvider();
    EXPECT_EQ(person_.boxes.back().text, ProviderQuestionText());
    EXPECT_EQ(person_.boxes.back().buttons, BoxButtons::OkCancel);
    EXPECT_FALSE(form.closed.has_value());
    EXPECT_FALSE(form.focus.has_value()) << "no field was checked";
    EXPECT_EQ(program_->Files().ActiveKind(), AccountKind::Operator);
    EXPECT_FALSE(std::filesystem::exists(UserDataPath(kProviderFileName)));

    // Ok to the question, then one more box for the provider-chosen text.
    person_.Expect(0, BoxAnswer::Ok);
    person_.Expect(0);
    dialog.OnChooseProvider();
    ASSERT_TRUE(person_.AllAnswered());
    EXPECT_EQ(person_.boxes.back().text, ProviderChosenText());
    // The dialog's own button reaches the provider without running the creation mode chooser.
    EXPECT_EQ(form.creationModeRuns, 0);
    EXPECT_EQ(form.closed, std::optional<bool>(true));
    EXPECT_FALSE(program_->Session().Gateway().connected());
    EXPECT_EQ(program_->Files().ActiveKind(), AccountKind::Provider);
    ProviderSettings stored;
    ASSERT_EQ(ReadProviderSettings(UserDataPath(kProviderFileName), &stored).outcome,
              ProviderRead::Ok);
    EXPECT_EQ(stored.active, AccountKind::Provider);
    EXPECT_FALSE(std::filesystem::exists(UserDataPath(kConfigFileName)));
}

// An account being activated is the operator's: the choice is not offered there.
TEST_F(FlowTest, ActivationOffersNoProvider) {
    // An account with an empty password, opened in activation mode.
    UseAccount("demo", "", 1);
    ScriptedForm form;
    AccountFlow dialog(program_->Exchange(), form, AccountMode::Activation);
    dialog.Initialise();
    // The identity controls are off in activation, and OnChooseProvider then does nothing: no box,
    // the operator stays active.
    EXPECT_FALSE(form.controls.identity) << "the button follows the creation's controls";
    dialog.OnChooseProvider();
    EXPECT_TRUE(person_.boxes.empty());
    EXPECT_EQ(program_->Files().ActiveKind(), AccountKind::Operator);
}

TEST_F(FlowTest, UnreadableProviderFileIsSaidAndKeptAndTheOperatorAccountSends) {
    UseAccount("demo", "demo", 1);
    ASSERT_TRUE(program_->Files().SaveConfig());
    const std::string path = UserDataPath(kProviderFileName);
    // Port 99999 on the file's second line makes the file unreadable.
    std::ofstream(path, std::ios::binary) << "kind=provider\nport=99999\n";
    person_.Expect(0);
    program_->StartupCheck();
    ASSERT_TRUE(person_.AllAnswered());
    EXPECT_EQ(person_.boxes.back().text,
              ProviderFileFaultText(path, {ProviderRead::Malformed, 2, "port"}));
    EXPECT_TRUE(window_.dialogs.empty()) << "the operator's account is active";
    EXPECT_EQ(program_->Files().ActiveKind(), AccountKind::Operator);
    // The unreadable file is left exactly as written, not rewritten or removed.
    EXPECT_EQ(FileText(path), "kind=provider\nport=99999\n");
}

}  // namespace
}  // namespace ondapost::app
