// The gateway client's Teletel transport against the local gateway's modem: the connect with
// its notices, failures and cancel, and each operation as the line command it becomes.
#include <gmock/gmock.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "platform/pump.h"
#include "teletel_fixture.h"

using namespace ondapost::platform;
using namespace ondapost::transport;
using namespace ondapost::data;

namespace {

using gateway_sim::kModemUntilCleared;
using gateway_sim::ModemFaultKind;
using gateway_sim::ModemState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The client posts this notice code with the dialled string as its text, as the first connect test
// shows. DialledNumbers keeps those texts in dialling order.
constexpr std::uint32_t kDialNotice = 0x40000000;

std::vector<std::string> DialledNumbers(const std::vector<Notice>& notices) {
    std::vector<std::string> numbers;
    for (const Notice& notice : notices) {
        if (notice.code == kDialNotice)
            numbers.push_back(notice.text);
    }
    return numbers;
}

// ---- Connecting ----

TEST_F(TeletelClientTest, ConnectDialsThroughTheOutsideLineAndDisconnectHangsUp) {
    // With prefix "0" the dial string is the prefix, a comma and the first access point. Four
    // notices follow with consecutive codes, and only the first one carries text.
    ASSERT_EQ(Connect("0"), 1);
    EXPECT_EQ(modem_->last_dial_string(), "0,3615");
    EXPECT_THAT(Notices(), ElementsAre(Notice{0x40000000, "0,3615"}, Notice{0x40000001, ""},
                                       Notice{0x40000002, ""}, Notice{0x40000003, ""}));
    EXPECT_EQ(client_->transport(), kTransportTeletel);
    EXPECT_TRUE(client_->connected());
    EXPECT_FALSE(client_->busy());
    EXPECT_FALSE(client_->loggedIn());
    // A second connect on a live call is refused with 8 and dials nothing.
    EXPECT_EQ(Connect(), 8) << "already connected";

    EXPECT_EQ(client_->Disconnect(), 1);
    EXPECT_FALSE(client_->connected());
    // Disconnect returns before the modem is back in command state, so the test waits for that
    // state before counting hang-ups.
    EXPECT_TRUE(WaitUntil([&] { return modem_->state() == ModemState::kCommand; }));
    EXPECT_EQ(modem_->hang_ups(), 1);
    // Once the call is down, an operation gets the same 8 as the second Connect.
    EXPECT_EQ(LoginDemo(), 8);
}

TEST_F(TeletelClientTest, TheNumberThatAnsweredIsSavedForTheNextConnect) {
    // The first number's call fails, so the client dials the second. It writes that number's
    // position, 1 (3615 being 0), into accessPointIndex_.
    modem_->NoCarrier();
    ASSERT_EQ(Connect(), 1);
    EXPECT_EQ(accessPointIndex_, 1);
    EXPECT_THAT(DialledNumbers(Notices()), ElementsAre("3615", "3617"));
    ASSERT_EQ(client_->Disconnect(), 1);

    // This connect starts at the saved index 1, so 3617 is dialled first.
    ASSERT_EQ(Connect(), 1);
    EXPECT_EQ(modem_->last_dial_string(), "3617") << "starts at the saved index";
    EXPECT_EQ(LoginDemo(), 1) << "the new call serves commands";
}

struct ConnectFailure {
    const char* name;
    ModemFaultKind fault;
    int savedIndex;  // the last number whose call connected, 0 when none did
};

class TeletelConnectFailureTest : public TeletelClientTest,
                                  public ::testing::WithParamInterface<ConnectFailure> {};

// The fault holds until ClearFaults, so both numbers fail and Connect gives 10. Dial faults leave
// the index at 0. Handshake faults come after the 3617 call connected, so they leave 1.
TEST_P(TeletelConnectFailureTest, EveryNumberIsTriedOnceThenTen) {
    modem_->Inject({GetParam().fault, kModemUntilCleared});
    EXPECT_EQ(Connect(), 10);
    EXPECT_THAT(DialledNumbers(Notices()), ElementsAre("3615", "3617"));
    EXPECT_EQ(accessPointIndex_, GetParam().savedIndex);
    EXPECT_FALSE(client_->connected());
    EXPECT_FALSE(client_->busy());
    EXPECT_TRUE(WaitUntil([&] { return modem_->state() == ModemState::kCommand; }))
        << "no call left up";

    modem_->ClearFaults();
    // A successful connect after the faults clear shows the failure left the client neither busy
    // nor connected.
    EXPECT_EQ(Connect(), 1) << "ready for another connect";
}

// The name lambda turns each row's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    DialAndHandshake, TeletelConnectFailureTest,
    ::testing::Values(ConnectFailure{"BusyLine", ModemFaultKind::kBusy, 0},
                      ConnectFailure{"NoDialtone", ModemFaultKind::kNoDialtone, 0},
                      ConnectFailure{"NeverAnswers", ModemFaultKind::kNeverAnswer, 0},
                      ConnectFailure{"SilentService", ModemFaultKind::kSkipBanner, 1},
                      ConnectFailure{"SelectionRefused", ModemFaultKind::kSelectionError, 1}),
    [](const auto& info) { return info.param.name; });

// The cancel button: Disconnect from the pump while the client waits.
TeletelClientTest* cancelling = nullptr;
// A pump hook is a plain function with no context, so the test and its condition live in these
// globals.
bool (*cancelWhen)(TeletelClientTest&) = nullptr;

void CancelHook() {
    // Runs on each pump pass and disconnects once the armed condition holds.
    if (cancelling != nullptr && cancelWhen(*cancelling)) {
        TeletelClientTest* test = cancelling;
        // The pointer is cleared before Disconnect, so any later pass does nothing and the cancel
        // fires once.
        cancelling = nullptr;
        test->client_->Disconnect();
    }
}

class TeletelCancelTest : public TeletelClientTest {
  protected:
    // Installs the hook and keeps the one it replaced for TearDown.
    void Arm(bool (*when)(TeletelClientTest&)) {
        cancelWhen = when;
        cancelling = this;
        previous_ = SetPumpHook(CancelHook);
    }
    void TearDown() override {
        // Restores the earlier hook and clears the pointer so no later pump pass reaches this
        // finished test.
        SetPumpHook(previous_);
        cancelling = nullptr;
    }
    PumpHook previous_ = nullptr;
};

TEST_F(TeletelCancelTest, CancelWhileRingingStopsTheDialling) {
    modem_->NeverAnswer(kModemUntilCleared);
    // The call never answers. The hook disconnects as soon as the modem reports dialling, so
    // Connect gives 10 after 3615 alone.
    Arm([](TeletelClientTest& test) { return test.modem_->state() == ModemState::kDialling; });
    EXPECT_EQ(Connect(), 10);
    EXPECT_THAT(DialledNumbers(Notices()), ElementsAre("3615")) << "no further number";
    EXPECT_FALSE(client_->busy());
    EXPECT_FALSE(client_->connected());
    EXPECT_TRUE(WaitUntil([&] { return modem_->state() == ModemState::kCommand; }));
}

TEST_F(TeletelCancelTest, CancelWhileAwaitingAReplyEndsTheOperation) {
    ASSERT_EQ(Connect(), 1);
    ASSERT_EQ(LoginDemo(), 1);
    // The next command gets no reply. The hook waits until the modem log reports it unanswered,
    // then disconnects. ReadStatus ends with 12, and the call drops along with the login.
    modem_->SilentCommand();
    Arm([](TeletelClientTest& test) {
        for (const std::string& line : test.ModemLog()) {
            if (line.find("left unanswered") != std::string::npos)
                return true;
        }
        return false;
    });
    StatusOutcome status;
    EXPECT_EQ(client_->ReadStatus(1001, &status), 12);
    EXPECT_FALSE(client_->connected());
    EXPECT_FALSE(client_->loggedIn());
    EXPECT_TRUE(WaitUntil([&] { return modem_->hang_ups() == 1; }));
}

// ---- Operations ----

TEST_F(TeletelClientTest, LoginReturnsEveryAccountDetailAndLogoutSendsNothing) {
    ASSERT_EQ(Connect(), 1);
    AccountIdentity identity;
    identity.userId = "demo";
    identity.userPassword = "wrong";
    // A wrong password gives 16 and leaves the client logged out. A null credits pointer is
    // accepted.
    EXPECT_EQ(client_->Login(identity, nullptr), 16);
    EXPECT_FALSE(client_->loggedIn());

    identity.userPassword = "demo";
    int credits = 0;
    AccountDetails details;
    ASSERT_EQ(client_->Login(identity, &credits, &details), 1);
    EXPECT_TRUE(client_->loggedIn());
    EXPECT_EQ(credits, 100);
    EXPECT_STREQ(details.lastName, "Demo");
    EXPECT_STREQ(details.firstName, "Compte");
    EXPECT_STREQ(details.email, "demo@example.com");
    EXPECT_STREQ(details.mobileNumber, "+33612345678");
    EXPECT_STREQ(details.countryPrefix, "33");
    EXPECT_EQ(details.language, 12);
    // A second login while logged in gives 2 and sends no command, so only two IDENT lines appear
    // at the end.
    EXPECT_EQ(client_->Login(identity, &credits), 2) << "already logged in";

    // The log size marks the point after which Logout must send nothing.
    const std::size_t sent = ModemLog().size();
    EXPECT_EQ(client_->Logout(), 1);
    EXPECT_FALSE(client_->loggedIn());
    // Logging out twice gives 2, and ModifyAccount also gives 2 without a login.
    EXPECT_EQ(client_->Logout(), 2);
    EXPECT_EQ(client_->ModifyAccount(AccountChanges{}), 2) << "needs a login";
    EXPECT_THAT(Commands(sent), IsEmpty());
    EXPECT_THAT(Commands(), ElementsAre("IDENT -> IDENTERR", "IDENT -> IDENTOK"));
}

TEST_F(TeletelClientTest, SendCarriesTheOptionsAndAppliesTheStateRules) {
    ASSERT_EQ(Connect(), 1);
    ASSERT_EQ(LoginDemo(), 1);

    SendOptions options;
    options.deferred = true;
    options.deferredTime = std::time(nullptr) + 3600;
    options.emailOnFailure = true;
    options.flash = true;
    options.confidential = true;
    std::vector<std::uint32_t> notices;
    const std::string text = "D\xE9j\xE0 l\xE0 " + std::string(114, 'x');  // 120 characters
    SendOutcome sent;
    // Cost is preset to 7 so the check can see Send overwrite it with 0.
    sent.cost = 7;
    ASSERT_EQ(client_->Send(
                  {.messageType = kMessageTypeSms,
                   .destinationNumber = "+33611223344",
                   .destinationName = "Ami",
                   .originatorNumber = "+33612345678",
                   .options = options,
                   .noticeEmail = "alerte@example.fr",
                   .text = text.c_str(),
                   .privateReference = 42},
                  [&](std::uint32_t code, std::string_view) { notices.push_back(code); }, &sent),
              1);
    // The gateway numbers this first message 1001. State 12 is what the send reports before the
    // message reaches a final state.
    EXPECT_EQ(sent.reference, 1001);
    EXPECT_EQ(sent.state, 12);
    EXPECT_EQ(sent.errorCode, 0);
    EXPECT_EQ(sent.cost, 0) << "the line carries no cost";
    // Only the first three notice codes are checked, since more may follow.
    ASSERT_GE(notices.size(), 3u);
    EXPECT_THAT(std::vector<std::uint32_t>(notices.begin(), notices.begin() + 3),
                ElementsAre(0x80000001u, 0x80000001u, 0x80000002u));

    // The gateway's record shows how each option crossed the line. flash becomes delivery_target
    // 1, emailOnFailure becomes notice_mode 1, and privateReference arrives as decimal text. The
    // deferred time survives to the second.
    const auto message = gateway_.FindMessage(1001);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->request.text, text);
    EXPECT_EQ(message->request.private_reference, "42");
    EXPECT_EQ(message->request.delivery_target, 1) << "flash";
    EXPECT_EQ(message->request.notice_mode, 1) << "e-mail on error only";
    EXPECT_EQ(message->request.notice_email, "alerte@example.fr");
    EXPECT_TRUE(message->request.confidential);
    ASSERT_TRUE(message->request.deferred.has_value());
    EXPECT_EQ(std::chrono::system_clock::to_time_t(*message->request.deferred),
              options.deferredTime);

    // The line pays: an empty account still sends.
    ASSERT_TRUE(gateway_.SetCredits("demo", 0));
    EXPECT_EQ(client_->Send({.messageType = kMessageTypeSms,
                             .destinationNumber = "+33611223344",
                             .text = "x",
                             .privateReference = 43},
                            nullptr, &sent),
              1);
    EXPECT_EQ(sent.cost, 0);
    // Refused (the account may not send): the error line's number becomes the error code.
    ASSERT_TRUE(gateway_.BlockAccount("demo", true));
    EXPECT_EQ(client_->Send({.messageType = kMessageTypeSms,
                             .destinationNumber = "+33611223344",
                             .text = "x",
                             .privateReference = 43},
                            nullptr, &sent),
              2);
    EXPECT_EQ(sent.reference, 0);
    EXPECT_EQ(sent.state, 2);
    EXPECT_EQ(sent.errorCode, 1004);

    const std::size_t before = ModemLog().size();
    // Type 7 is refused with 6 before any command goes out, and errorCode repeats the result.
    EXPECT_EQ(client_->Send({.messageType = 7,
                             .destinationNumber = "+33611223344",
                             .text = "x",
                             .privateReference = 44},
                            nullptr, &sent),
              6);
    EXPECT_EQ(sent.state, 2);
    EXPECT_EQ(sent.errorCode, 6) << "refused: the result is the error code";
    EXPECT_THAT(Commands(before), IsEmpty()) << "an unknown type sends nothing";
}

TEST_F(TeletelClientTest, ReadStatusFollowsTheMessageToItsFinalState) {
    ASSERT_EQ(Connect(), 1);
    ASSERT_EQ(LoginDemo(), 1);
    SendOutcome sent;
    ASSERT_EQ(client_->Send({.messageType = kMessageTypeSms,
                             .destinationNumber = "+33611223344",
                             .text = "Salut",
                             .privateReference = 1},
                            nullptr, &sent),
              1);
    StatusOutcome status;
    // Just after the send the state is 12 with no final date.
    ASSERT_EQ(client_->ReadStatus(sent.reference, &status), 1);
    EXPECT_EQ(status.state, 12);
    EXPECT_EQ(status.finalDate, 0);

    // Ten simulated seconds let the gateway finish the message. State 1 then comes back, with the
    // gateway's final_time as finalDate.
    clock_.Advance(std::chrono::seconds(10));
    ASSERT_EQ(client_->ReadStatus(sent.reference, &status), 1);
    EXPECT_EQ(status.state, 1);
    EXPECT_EQ(status.errorCode, 0);
    const auto message = gateway_.FindMessage(static_cast<std::uint32_t>(sent.reference));
    ASSERT_TRUE(message.has_value() && message->final_time.has_value());
    EXPECT_EQ(status.finalDate, std::chrono::system_clock::to_time_t(*message->final_time));

    // Unknown reference 999 gives 20 and resets the state to 0. A negative reference is refused
    // with 6.
    EXPECT_EQ(client_->ReadStatus(999, &status), 20) << "no such message";
    EXPECT_EQ(status.state, 0);
    EXPECT_EQ(client_->ReadStatus(-1, &status), 6);
}

TEST_F(TeletelClientTest, GetFileKeepsOnlyAWholeFile) {
    ASSERT_EQ(Connect(), 1);
    std::string expected(kTestNetworkFile);
    // The file comes back without its newlines, so the expected text drops them.
    expected.erase(std::remove(expected.begin(), expected.end(), '\n'), expected.end());
    // The 'z' fill and length 99 let the checks see that a terminator is written after the content
    // and that length is set.
    std::vector<char> buffer(4096, 'z');
    std::size_t length = 99;
    ASSERT_EQ(client_->GetFile(1, buffer.data(), buffer.size(), &length), 1);
    EXPECT_EQ(std::string(buffer.data(), length), expected);
    EXPECT_EQ(buffer[length], '\0');

    char small[40];
    // Forty bytes cannot hold the file, so the result is 2 with length 0 and an empty string, and
    // no partial file is kept.
    EXPECT_EQ(client_->GetFile(1, small, sizeof small, &length), 2);
    EXPECT_EQ(length, 0u);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(client_->GetFile(6, buffer.data(), buffer.size(), &length), 48) << "not served";
    EXPECT_EQ(length, 0u);

    const std::size_t before = ModemLog().size();
    // File 600 is refused with 2 before any command reaches the modem.
    EXPECT_EQ(client_->GetFile(600, buffer.data(), buffer.size(), &length), 2);
    EXPECT_THAT(Commands(before), IsEmpty());
}

TEST_F(TeletelClientTest, CreateAccountLogsInAsTheCompanyThenOut) {
    ASSERT_EQ(Connect(), 1);
    ASSERT_EQ(LoginDemo(), 1);
    NewAccount account;
    account.userId = "mmuller";
    account.holder.lastName = "M\xFCller";
    account.holder.firstName = "Ma\xEBl";
    account.holder.mobileNumber = "+33655554444";
    account.holder.email = "mael@example.fr";
    account.holder.countryPrefix = "33";
    account.holder.language = 12;
    CreatedAccount created;
    const std::size_t before = ModemLog().size();
    // While logged in, CreateAccount is refused with 2 and sends nothing.
    EXPECT_EQ(client_->CreateAccount(account, &created), 2) << "logged in";
    EXPECT_THAT(Commands(before), IsEmpty());
    ASSERT_EQ(client_->Logout(), 1);

    // After logout it sends IDENT then CREATE and ends logged out.
    ASSERT_EQ(client_->CreateAccount(account, &created), 1);
    EXPECT_FALSE(client_->loggedIn());
    EXPECT_THAT(Commands(before), ElementsAre("IDENT -> IDENTOK", "CREATE -> CREATEOK"));
    EXPECT_STREQ(created.password, "SMS") << "the password goes to the phone";
    const auto stored = gateway_.FindAccount("mmuller");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->details.last_name, "M\xFCller");
    EXPECT_EQ(stored->details.first_name, "Ma\xEBl");
    EXPECT_EQ(stored->details.mobile_number, "+33655554444");

    // Reusing the identifier gives 40 and fills in a proposed one.
    EXPECT_EQ(client_->CreateAccount(account, &created), 40) << "identifier taken";
    EXPECT_STRNE(created.proposedUserId, "");
    EXPECT_FALSE(client_->loggedIn());
}

TEST_F(TeletelClientTest, GetAccountInfoIsALoginAndModifyAccountChangesTheDetails) {
    ASSERT_EQ(Connect(), 1);
    AccountIdentity identity;
    identity.userId = "demo";
    identity.userPassword = "demo";
    int credits = 0;
    AccountDetails details;
    // The info comes from an IDENT exchange, yet the client stays logged out afterwards.
    ASSERT_EQ(client_->GetAccountInfo(identity, &credits, &details), 1);
    EXPECT_FALSE(client_->loggedIn());
    EXPECT_EQ(credits, 100);
    EXPECT_STREQ(details.email, "demo@example.com");
    EXPECT_THAT(Commands(), ElementsAre("IDENT -> IDENTOK"));

    ASSERT_EQ(client_->Login(identity, nullptr), 1);
    AccountChanges changes;
    changes.identity = identity;
    changes.holder.lastName = "L\xE9vesque";
    changes.holder.firstName = "Ren\xE9";
    changes.holder.mobileNumber = "+33699998888";
    changes.holder.email = "rene@example.fr";
    changes.holder.countryPrefix = "33";
    changes.holder.language = 9;
    changes.accountOption1 = 4;
    changes.accountOption2 = 5;
    ASSERT_EQ(client_->ModifyAccount(changes), 1);
    const auto stored = gateway_.FindAccount("demo");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->details.last_name, "L\xE9vesque");
    EXPECT_EQ(stored->details.first_name, "Ren\xE9");
    EXPECT_EQ(stored->details.mobile_number, "+33699998888");
    EXPECT_EQ(stored->details.email, "rene@example.fr");
    EXPECT_EQ(stored->details.language, 9);
    EXPECT_EQ(stored->details.option1, 4);
    EXPECT_EQ(stored->details.option2, 5);
    ASSERT_EQ(client_->Logout(), 1);

    // A fresh GetAccountInfo reads back the changed name and both options.
    ASSERT_EQ(client_->GetAccountInfo(identity, &credits, &details), 1);
    EXPECT_STREQ(details.lastName, "L\xE9vesque") << "back from the videotex form";
    EXPECT_EQ(details.accountOption1, 4);
    EXPECT_EQ(details.accountOption2, 5);
}

TEST_F(TeletelClientTest, AnErrorLineGivesSixAndASilentServiceTwelve) {
    ASSERT_EQ(Connect(), 1);
    modem_->CommandError();
    // An error line gives 6. A silent reply gives 12 and drops the login, but the call stays up,
    // so the next login succeeds.
    EXPECT_EQ(LoginDemo(), 6);
    modem_->SilentCommand();
    EXPECT_EQ(LoginDemo(), 12);
    EXPECT_FALSE(client_->loggedIn());
    EXPECT_EQ(LoginDemo(), 1) << "the call still serves";
}

TEST_F(TeletelClientTest, DestroyingTheClientEndsTheCall) {
    ASSERT_EQ(Connect(), 1);
    ASSERT_EQ(LoginDemo(), 1);
    // Destroying the client hangs up the call once, without any Disconnect call.
    client_.reset();
    EXPECT_TRUE(WaitUntil([&] { return modem_->state() == ModemState::kCommand; }));
    EXPECT_EQ(modem_->hang_ups(), 1);
}

}  // namespace
