// One user's story over a Teletel call to the local gateway's modem, as it runs over TCP and
// HTTP: create an account, activate it by logging in with the password that reached the
// phone, send to three numbers, read the states, modify the account, download runtime files.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "teletel_fixture.h"

using namespace ondapost::transport;

namespace {

using namespace std::chrono_literals;

// The new account's mobile number. The gateway's password text arrives in this number's inbox,
// where PasswordOnThePhone looks for it.
constexpr char kMobile[] = "+33698765432";

// The password the gateway sent to the phone of a new account.
std::string PasswordOnThePhone(gateway_sim::Gateway& gateway) {
    // Copies the inbox once, so the scan below reads a fixed list even if the gateway adds
    // messages meanwhile.
    const auto inbox = gateway.Inbox(kMobile);
    const std::string prefix(gateway_sim::kPasswordText);
    // Walks from the newest message back, so if several password texts arrived, the latest one
    // gives the password.
    for (auto message = inbox.rbegin(); message != inbox.rend(); ++message) {
        // rfind at position 0 only matches text that begins with the prefix. Other messages to the
        // phone are skipped.
        if (message->text.rfind(prefix, 0) == 0)
            return message->text.substr(prefix.size());
    }
    // Empty when no password text reached the phone; the caller asserts against this.
    return "";
}

// Removes only '\n'. Every other byte stays, '\r' included, because the Teletel service drops just
// the newlines from a file it serves.
std::string WithoutLineEnds(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

TEST_F(TeletelClientTest, CreateActivateSendReadModifyDownload) {
    // Grows the file one OPERATOR line at a time until it reaches at least 40000 bytes. The
    // download below then has to span many loads of the link's receive buffer.
    std::string operators = "<NETWORKFILE>\n";
    for (int i = 0; operators.size() < 40000; ++i)
        operators += "<OPERATOR><NAME>Op\xE9rateur " + std::to_string(i) + "</NAME></OPERATOR>\n";
    operators += "</NETWORKFILE>\n";
    // Written before connecting, so the gateway already serves this content as file 2 when the
    // download asks for it.
    WriteRuntimeFile("Operators.sms", operators);

    // The "0" shows up in the dial string before the comma, followed by the access point number
    // 3615.
    ASSERT_EQ(Connect("0"), 1);
    EXPECT_EQ(modem_->last_dial_string(), "0,3615");

    NewAccount account;
    account.userId = "rdupre";
    account.lastName = "Dupr\xE9";
    account.firstName = "Ren\xE9";
    account.mobileNumber = kMobile;
    account.email = "rene@example.fr";
    account.countryPrefix = "33";
    account.language = 12;
    CreatedAccount created;
    // Creating an account does not log the client in. The password goes to the phone, not into the
    // answer.
    ASSERT_EQ(client_->CreateAccount(account, &created), 1);
    EXPECT_FALSE(client_->loggedIn());
    const std::string password = PasswordOnThePhone(gateway_);
    ASSERT_FALSE(password.empty());

    // The first login activates the account; the line's IDENTOK has no second kind of
    // success, so it gives 1 where TCP and HTTP give 3.
    AccountIdentity identity;
    identity.userId = "rdupre";
    // identity keeps a pointer into password, so password must stay alive for as long as identity
    // is used, which here is the whole test.
    identity.userPassword = password.c_str();
    int credits = 0;
    AccountDetails details;
    // GetAccountInfo logs in, reads the record and logs out again, which is why loggedIn() is
    // false afterwards.
    EXPECT_EQ(client_->GetAccountInfo(identity, &credits, &details), 1);
    EXPECT_TRUE(gateway_.FindAccount("rdupre")->activated);
    EXPECT_EQ(credits, 10);
    EXPECT_STREQ(details.lastName, "Dupr\xE9");
    EXPECT_STREQ(details.firstName, "Ren\xE9");
    EXPECT_STREQ(details.mobileNumber, kMobile);
    EXPECT_STREQ(details.email, "rene@example.fr");
    EXPECT_STREQ(details.countryPrefix, "33");
    EXPECT_EQ(details.language, 12);
    EXPECT_FALSE(client_->loggedIn());

    ASSERT_EQ(client_->Login(identity, &credits), 1);
    EXPECT_EQ(credits, 10);

    const std::vector<std::string> numbers = {"+33611111111", "+33622222222", "+32470123456"};
    // The two French numbers cost 1 each and the +32 number costs 2. These costs are checked in
    // the gateway's own record, because the line's answer carries none.
    const int expectedCosts[] = {1, 1, 2};
    std::vector<int> references;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        SendOutcome sent;
        EXPECT_EQ(client_->Send({.messageType = kMessageTypeSms,
                                 .destinationNumber = numbers[i].c_str(),
                                 .destinationName = "Ami",
                                 .originatorNumber = kMobile,
                                 .text = "Rendez-vous \xE0 8h",
                                 .privateReference = static_cast<long>(i + 1)},
                                nullptr, &sent),
                  1);
        // State 12 is the state right after a send; delivery comes later.
        EXPECT_EQ(sent.state, 12);
        EXPECT_EQ(sent.errorCode, 0);
        const auto message = gateway_.FindMessage(static_cast<std::uint32_t>(sent.reference));
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->cost, expectedCosts[i]) << "charged, though the line carries no cost";
        references.push_back(sent.reference);
    }
    // The gateway numbers messages from 1001 in the order they arrive.
    EXPECT_EQ(references, (std::vector<int>{1001, 1002, 1003}));

    // Moves the fixture's clock on, so that each read below can expect a final state 1 and a
    // nonzero final date.
    clock_.Advance(10s);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        StatusOutcome status;
        EXPECT_EQ(client_->ReadStatus(references[i], &status), 1);
        EXPECT_EQ(status.state, 1);
        EXPECT_EQ(status.errorCode, 0);
        EXPECT_NE(status.finalDate, 0);
        const auto inbox = gateway_.Inbox(numbers[i]);
        ASSERT_EQ(inbox.size(), 1u);
        EXPECT_EQ(inbox[0].text, "Rendez-vous \xE0 8h");
    }

    AccountChanges changes;
    changes.identity = identity;
    changes.lastName = "Martin";
    changes.firstName = "Luc";
    changes.mobileNumber = kMobile;
    changes.email = "luc@example.fr";
    changes.countryPrefix = "33";
    changes.language = 9;
    // Still logged in from the Login above, which ModifyAccount needs.
    EXPECT_EQ(client_->ModifyAccount(changes), 1);
    EXPECT_EQ(client_->Logout(), 1);

    std::vector<char> file(kDownloadBufferSize);
    std::size_t length = 0;
    // The buffer is sized to kDownloadBufferSize, which must hold the whole 40 kB Operators file
    // fetched next.
    EXPECT_EQ(client_->GetFile(1, file.data(), file.size(), &length), 1);
    EXPECT_EQ(std::string(file.data(), length), WithoutLineEnds(kTestNetworkFile));
    EXPECT_EQ(client_->GetFile(2, file.data(), file.size(), &length), 1);
    // Twenty times the link's receive buffer: nothing is lost on the way.
    EXPECT_TRUE(std::string(file.data(), length) == WithoutLineEnds(operators)) << "never cut";
    // File 6 is not served. The call fails with 48 and resets length to 0, even though length
    // still held the previous file's size.
    EXPECT_EQ(client_->GetFile(6, file.data(), file.size(), &length), 48) << "not served";
    EXPECT_EQ(length, 0u);

    // Logged out by now, so this logs in again. Credits are 10 - (1 + 1 + 2) = 6.
    EXPECT_EQ(client_->GetAccountInfo(identity, &credits, &details), 1);
    EXPECT_EQ(credits, 6);
    EXPECT_STREQ(details.lastName, "Martin");
    EXPECT_STREQ(details.firstName, "Luc");
    EXPECT_STREQ(details.email, "luc@example.fr");
    EXPECT_EQ(details.language, 9);

    EXPECT_EQ(client_->Disconnect(), 1);
    EXPECT_FALSE(client_->connected());
    // The modem returns to command mode only after the hang-up has gone through, so the test polls
    // instead of checking once.
    EXPECT_TRUE(WaitUntil([&] { return modem_->state() == gateway_sim::ModemState::kCommand; }));
}

}  // namespace
