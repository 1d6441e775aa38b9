// Opening a session: the binds, their refusals, TLS with a certificate checked, a server that
// never answers.
#include <cstdlib>
#include <filesystem>

#include "session_fixture.h"
#include "support/temporary_folder.h"
#include "support/wait_until.h"

namespace ondapost::transport::smpp::testing {
namespace {

using data::BindKind;

TEST_F(SessionTest, TransceiverBindIsOneLinkAndCloseUnbindsIt) {
    ProviderSession& session = Open(Account());
    EXPECT_TRUE(session.isOpen());
    EXPECT_EQ(server_->BoundSessions(), 1u);
    session.Close();
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(server_->PdusReceived(kUnbind), 1u);
    // The server may release the bound session after Close returns, so the count is awaited rather
    // than checked at once.
    EXPECT_TRUE(WaitUntil([&] { return server_->BoundSessions() == 0; }));
}

TEST_F(SessionTest, TransmitterReceiverBindsTwoLinksAndReceiptsComeOnTheReceiver) {
    data::ProviderAccount account = Account();
    account.bind = BindKind::TransmitterReceiver;
    ProviderSession& session = Open(account);
    EXPECT_EQ(server_->BoundSessions(), 2u);
    ASSERT_TRUE(SubmitAll(Batch(1, u"Bonjour")).ok());
    ASSERT_EQ(results_.size(), 1u);
    ASSERT_EQ(results_[0].outcome, RecipientOutcome::kAccepted);
    // The receipt comes on the receiver link and carries the id the transmitter got for the
    // submit.
    ListenForReceipts(1);
    ASSERT_EQ(receipts_.size(), 1u);
    EXPECT_EQ(receipts_[0].messageId, results_[0].messageIds[0]);
    session.Close();
    // Close unbinds each of the two links.
    EXPECT_EQ(server_->PdusReceived(kUnbind), 2u);
}

// Credentials the SMSC refuses, and the command_status it answers them with.
struct RefusedBind {
    const char* systemId;
    const char* password;
    std::uint32_t status;
};

TEST_F(SessionTest, RefusedBindsGiveTheirStatusAndLeaveNothingOpen) {
    const RefusedBind cases[] = {
        {"acme", "wrong", 0x0E},  // ESME_RINVPASWD
        {"nobody", "pw", 0x0F},   // ESME_RINVSYSID
        {"locked", "pw", 0x0D},   // ESME_RBINDFAIL
    };
    for (const RefusedBind& refused : cases) {
        // Each refusal is tried with both bind kinds, six opens in all, including the case where
        // one of two links could be left bound.
        for (BindKind kind : {BindKind::Transceiver, BindKind::TransmitterReceiver}) {
            data::ProviderAccount account = Account();
            account.systemId = refused.systemId;
            account.password = refused.password;
            account.bind = kind;
            ProviderSession session(Roomy());
            const SessionStatus status = session.Open(account);
            EXPECT_EQ(status.error, SessionError::kBindRefused) << refused.systemId;
            EXPECT_EQ(status.commandStatus, refused.status) << refused.systemId;
            EXPECT_NE(status.detail.find("refused"), std::string::npos) << status.detail;
            EXPECT_FALSE(session.isOpen());
        }
    }
    // Awaited, as the server may release the links after Open has returned.
    EXPECT_TRUE(WaitUntil([&] { return server_->BoundSessions() == 0; }));
}

TEST_F(SessionTest, UnfitAccountsAndUnreachableHostsAreClearErrors) {
    data::ProviderAccount noSender = Account();
    noSender.sender = "";
    ProviderSession session(Roomy());
    // The same session serves for all three failures, as none of them leaves it open.
    EXPECT_EQ(session.Open(noSender).error, SessionError::kBadAccount);

    // Built before the reset so it keeps the account's port; a name under .invalid can never
    // resolve.
    data::ProviderAccount unknownHost = Account();
    unknownHost.host = "no-such-host.invalid";
    const data::ProviderAccount closedPort = Account();
    // With the server gone, its port refuses the connection.
    server_.reset();  // nothing listens there any more
    EXPECT_EQ(session.Open(closedPort).error, SessionError::kConnectFailed);

    EXPECT_EQ(session.Open(unknownHost).error, SessionError::kResolveFailed);
    EXPECT_FALSE(session.isOpen());
}

TEST_F(SessionTest, ABindNeverAnsweredEndsInATimeout) {
    // 0x00000009 is the bind_transceiver command id, so the connection succeeds but the bind goes
    // unanswered.
    server_->StaySilent(0x00000009, gateway_sim::kUntilCleared);
    SessionSettings settings = Roomy();
    settings.responseTimeout = std::chrono::milliseconds(5000);  // 50 ms at the tests' scale
    ProviderSession session(settings);
    const SessionStatus status = session.Open(Account());
    EXPECT_EQ(status.error, SessionError::kTimeout);
    // The detail names the PDU whose answer never came.
    EXPECT_NE(status.detail.find("bind_transceiver"), std::string::npos) << status.detail;
    EXPECT_FALSE(session.isOpen());
}

TEST_F(SessionTest, AStopDuringTheBindEndsItAsCancelled) {
    server_->StaySilent(0x00000009, gateway_sim::kUntilCleared);
    int asked = 0;
    SessionSettings settings = Roomy();
    // An hour-long timeout leaves the stop as the only way out; it turns true on its fourth call.
    settings.responseTimeout = std::chrono::hours(1);
    settings.stopRequested = [&asked] { return ++asked > 3; };
    ProviderSession session(settings);
    EXPECT_EQ(session.Open(Account()).error, SessionError::kCancelled);
    EXPECT_FALSE(session.isOpen());
}

class TlsSessionTest : public SessionTest {
  protected:
    // Overrides SessionTest::SetUp without calling it, so each test here starts its own server
    // through ServeTlsFor.
    void SetUp() override {
        folder_ = MakeTemporaryFolder("smpp-session-tls");
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        // The session goes before the server it is bound to, and both before their files are
        // removed.
        session_.reset();
        server_.reset();
        std::filesystem::remove_all(folder_);
    }

    // A self-signed certificate for `name` and its key, served by a new SMSC.
    void ServeTlsFor(const std::string& name) {
        certificate_ = (folder_ / (name + ".pem")).string();
        const std::string key = (folder_ / (name + ".key")).string();
        // A one-day self-signed RSA certificate with its CN set to name and an unencrypted key;
        // the command must exit 0, so openssl must be on the path.
        const std::string command =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=" + name + " -keyout '" +
            key + "' -out '" + certificate_ + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        gateway_sim::smpp::SmppServerOptions options;
        options.tls_certificate_file = certificate_;
        options.tls_key_file = key;
        StartServer(options);
    }

    data::ProviderAccount TlsAccount() const {
        data::ProviderAccount account = Account();
        // The name the certificate is checked against.
        account.host = "localhost";
        account.tls = true;
        return account;
    }

    std::filesystem::path folder_;
    std::string certificate_;
};

TEST_F(TlsSessionTest, ACertificateTrustedForTheHostBindsAndSends) {
    ServeTlsFor("localhost");
    SessionSettings settings = Roomy();
    // Adding the self-signed certificate as a CA makes it trusted alongside the system store.
    settings.extraCaFile = certificate_;
    Open(TlsAccount(), settings);
    ASSERT_TRUE(SubmitAll(Batch(2, u"Par TLS")).ok());
    ASSERT_EQ(results_.size(), 2u);
    EXPECT_EQ(results_[1].outcome, RecipientOutcome::kAccepted);
    EXPECT_EQ(server_->store().Messages().size(), 2u);
    ListenForReceipts(2);
    EXPECT_EQ(receipts_.size(), 2u);
}

TEST_F(TlsSessionTest, ACertificateForAnotherHostOrUntrustedIsRejected) {
    ServeTlsFor("smsc.example.net");
    SessionSettings trusted = Roomy();
    trusted.extraCaFile = certificate_;
    // Trusted, but issued to smsc.example.net while the account connects to localhost, so the host
    // check fails and the detail names localhost.
    ProviderSession otherHost(trusted);
    const SessionStatus status = otherHost.Open(TlsAccount());
    EXPECT_EQ(status.error, SessionError::kCertificateRejected);
    EXPECT_NE(status.detail.find("localhost"), std::string::npos) << status.detail;

    ProviderSession untrusted(Roomy());  // the system's store alone knows nothing of it
    EXPECT_EQ(untrusted.Open(TlsAccount()).error, SessionError::kCertificateRejected);
    // Neither rejected handshake reached a bind or stored anything.
    EXPECT_EQ(server_->BoundSessions(), 0u);
    EXPECT_EQ(server_->store().Messages().size(), 0u);
}

}  // namespace
}  // namespace ondapost::transport::smpp::testing
