// Serving the link: receipts by parameters and by text, a receipt for an id we never had,
// enquire_link both ways and a dead link, unknown commands, malformed PDUs, answers to
// nothing, unbind from the SMSC, query_sm, the pump hook and the stop from another thread.
#include <atomic>
#include <thread>

#include "platform/pump.h"
#include "session_fixture.h"
#include "support/wait_until.h"

namespace ondapost::transport::smpp::testing {
namespace {

using pdu_text::Be16;
using pdu_text::C;
using pdu_text::O;
using pdu_text::Tlv;
using protocol::smpp::ReceiptState;

TEST_F(SessionTest, ReceiptsFromTheSmscAreHandedOnWithTheirFate) {
    Open(Account());
    // The simulator marks one receipt undeliverable with error 5, and the session hands that code
    // on as the three-digit text "005" checked below. The other receipt keeps its normal delivered
    // fate.
    server_->FailReceipts({gateway_sim::smpp::ReceiptFate::kUndeliverable, 5}, 1);
    ASSERT_TRUE(SubmitAll(Batch(2, u"Reçu ?")).ok());
    ASSERT_EQ(results_.size(), 2u);
    ListenForReceipts(2);
    ASSERT_EQ(receipts_.size(), 2u);
    // Receipts are keyed by message id because their arrival order is not assumed. Each is then
    // looked up by the id its submit result reported.
    std::map<std::string, protocol::smpp::Receipt> byId;
    for (const auto& receipt : receipts_)
        byId[receipt.messageId] = receipt;
    const auto& first = byId.at(results_[0].messageIds[0]);
    const auto& second = byId.at(results_[1].messageIds[0]);
    EXPECT_EQ(first.state, ReceiptState::kFailed);
    EXPECT_EQ(first.errorCode, "005");
    EXPECT_EQ(second.state, ReceiptState::kDelivered);
    // The done date is ten characters long, the same length as the "done date:2312011205" field in
    // the next test's text.
    EXPECT_EQ(second.doneDate.size(), 10u);
    // Each receipt must be answered with a deliver_sm_resp. The server counts them on its own
    // side, so the count is polled rather than read at once.
    EXPECT_TRUE(WaitUntil([&] { return server_->PdusReceived(kDeliverSmResp) == 2; }));
}

TEST_F(SessionTest, ReceiptsByTextAloneAndForUnknownIdsAreHandedOn) {
    Open(Account());
    // Text only, as many SMSCs write it, for an id this session never had.
    server_->SendRawPdu(ReceiptPdu(41,
                                   "id:7F3A9C sub:001 dlvrd:000 submit date:2312011200 done "
                                   "date:2312011205 stat:EXPIRED err:062 text:Bonjour"));
    // The parameters alone, the text empty.
    server_->SendRawPdu(ReceiptPdu(42, "", Tlv(0x001E, C("ABC-123")) + Tlv(0x0427, O({2}))));
    ListenForReceipts(2);
    ASSERT_EQ(receipts_.size(), 2u);
    EXPECT_EQ(receipts_[0].messageId, "7F3A9C");
    EXPECT_EQ(receipts_[0].state, ReceiptState::kExpired);
    EXPECT_EQ(receipts_[0].errorCode, "062");
    // Every field here comes only from the short_message text, since this PDU carries no
    // parameters.
    EXPECT_EQ(receipts_[0].doneDate, "2312011205");
    EXPECT_EQ(receipts_[1].messageId, "ABC-123");
    EXPECT_EQ(receipts_[1].state, ReceiptState::kDelivered);
    EXPECT_TRUE(WaitUntil([&] { return server_->PdusReceived(kDeliverSmResp) == 2; }));
    // A receipt for an id this session never submitted is still passed on, and the link stays up.
    EXPECT_TRUE(session_->isOpen());
}

TEST_F(SessionTest, AReceiptThatCannotBeReadIsAnsweredAndTheLinkStays) {
    Open(Account());
    server_->SendRawPdu(ReceiptPdu(43, "no fields here"));
    EXPECT_TRUE(session_->Listen(std::chrono::milliseconds(100)).ok());
    // A receipt with no readable fields is still acknowledged, but nothing reaches the receipt
    // handler.
    EXPECT_TRUE(WaitUntil([&] { return server_->PdusReceived(kDeliverSmResp) == 1; }));
    EXPECT_TRUE(receipts_.empty());
    EXPECT_TRUE(session_->isOpen());
}

TEST_F(SessionTest, EnquireLinkGoesOnAnIdleLinkAndIsAnsweredWhenTheSmscAsks) {
    SessionSettings settings = Roomy();
    settings.enquireInterval = std::chrono::milliseconds(2000);  // 20 ms at the tests' scale
    Open(Account(), settings);
    EXPECT_TRUE(session_->Listen(std::chrono::milliseconds(200)).ok());
    // Over 200 ms with a 20 ms interval on an idle link, at least two enquire_links should go out.
    // The check is "at least" because timing on a loaded machine varies.
    EXPECT_GE(server_->PdusReceived(kEnquireLink), 2u);

    // An enquire_link started by the SMSC, with sequence 77, must get its own enquire_link_resp.
    server_->SendRawPdu(Wire().pdu(kEnquireLink, 0, 77));
    EXPECT_TRUE(session_->Listen(std::chrono::milliseconds(50)).ok());
    EXPECT_TRUE(WaitUntil([&] { return server_->PdusReceived(kEnquireLinkResp) == 1; }));
    EXPECT_TRUE(session_->isOpen());
}

TEST_F(SessionTest, AnEnquireLinkLeftUnansweredDeclaresTheLinkDead) {
    SessionSettings settings = Roomy();
    settings.enquireInterval = std::chrono::milliseconds(2000);
    // At the tests' scale of one hundredth, this is 300 ms, well inside the 5 s Listen bound.
    settings.responseTimeout = std::chrono::milliseconds(30000);
    Open(Account(), settings);
    server_->StaySilent(kEnquireLink, gateway_sim::kUntilCleared);
    const SessionStatus status = session_->Listen(std::chrono::seconds(5));
    // The timeout comes from the unanswered enquire_link, not from Listen's own 5 s bound, and the
    // detail names the enquire_link.
    EXPECT_EQ(status.error, SessionError::kTimeout);
    EXPECT_NE(status.detail.find("enquire_link"), std::string::npos) << status.detail;
    EXPECT_FALSE(session_->isOpen());
    // Once the link is declared dead, the session answers later calls with kNotOpen instead of
    // trying again.
    EXPECT_EQ(session_->Listen(std::chrono::milliseconds(10)).error, SessionError::kNotOpen);
}

TEST_F(SessionTest, AnUnknownCommandIsAnsweredWithGenericNack) {
    Open(Account());
    server_->SendUnknownCommand();
    EXPECT_TRUE(session_->Listen(std::chrono::milliseconds(100)).ok());
    EXPECT_TRUE(WaitUntil([&] { return server_->NacksReceived() == 1; }));
    EXPECT_TRUE(session_->isOpen());
    // The generic_nack leaves the session usable, as this submit still being accepted shows.
    ASSERT_TRUE(SubmitAll(Batch(1, u"après")).ok());
    EXPECT_EQ(results_.at(0).outcome, RecipientOutcome::kAccepted);
}

TEST_F(SessionTest, MalformedPdusHugeLengthsAndAnswersToNothingCloseTheLinkClearly) {
    struct Case {
        const char* name;
        std::function<void(gateway_sim::smpp::SmppServer&)> send;
        const char* detail;
    };
    const Case cases[] = {
        {"unterminated string",
         [](auto& smsc) {
             smsc.SendMalformedPdu(gateway_sim::smpp::MalformedKind::kUnterminatedString);
         },
         "deliver_sm"},
        {"huge length",
         [](auto& smsc) { smsc.SendMalformedPdu(gateway_sim::smpp::MalformedKind::kHugeLength); },
         "cannot be framed"},
        {"answer to nothing",
         [](auto& smsc) { smsc.SendRawPdu(Wire().str("1").pdu(kSubmitSmResp, 0, 999)); },
         "sequence 999"},
        {"answer twice", [](auto& smsc) { smsc.SendRawPdu(Wire().pdu(kUnbindResp, 0, 1)); },
         "sequence 1"},
    };
    // Each case opens a new session, because the previous case left its link closed. Open replaces
    // session_.
    for (const Case& each : cases) {
        Open(Account());
        each.send(*server_);
        const SessionStatus status = session_->Listen(std::chrono::seconds(5));
        EXPECT_EQ(status.error, SessionError::kProtocolError) << each.name;
        EXPECT_NE(status.detail.find(each.detail), std::string::npos) << status.detail;
        EXPECT_FALSE(session_->isOpen()) << each.name;
    }
}

TEST_F(SessionTest, AnUnbindFromTheSmscIsAnsweredAndEndsTheSession) {
    Open(Account());
    server_->UnbindAll();
    const SessionStatus status = session_->Listen(std::chrono::seconds(5));
    // The session answers the SMSC's unbind, and Listen reports kUnbound rather than a lost link.
    EXPECT_EQ(status.error, SessionError::kUnbound);
    EXPECT_FALSE(session_->isOpen());
    EXPECT_TRUE(WaitUntil([&] { return server_->PdusReceived(kUnbindResp) == 1; }));
    session_->Close();  // nothing left to unbind
    // Close after an unbind from the SMSC sends no unbind of its own.
    EXPECT_EQ(server_->PdusReceived(kUnbind), 0u);
}

TEST_F(SessionTest, QueryGivesTheStateAndARefusalKeepsTheSession) {
    Open(Account());
    ASSERT_TRUE(SubmitAll(Batch(1, u"Où es-tu ?")).ok());
    const std::string id = results_.at(0).messageIds.at(0);
    QueryResult result;
    // Starting from a nonzero value means the zero checked below proves that Query wrote it.
    std::uint32_t refused = 1;
    ASSERT_TRUE(session_->Query(id, &result, &refused).ok());
    EXPECT_EQ(refused, 0u);
    EXPECT_EQ(result.messageId, id);
    EXPECT_TRUE(result.known);
    // The state may be either one, depending on whether the simulated delivery has already
    // happened.
    EXPECT_TRUE(result.state == ReceiptState::kPending || result.state == ReceiptState::kDelivered);

    ListenForReceipts(1);  // final now
    ASSERT_TRUE(session_->Query(id, &result, &refused).ok());
    EXPECT_EQ(result.state, ReceiptState::kDelivered);
    // Sixteen characters is the SMPP absolute time format.
    EXPECT_EQ(result.finalDate.size(), 16u);

    ASSERT_TRUE(session_->Query("FFFFFFFFFFFFFFFF", &result, &refused).ok());
    EXPECT_EQ(refused, 0x67u);  // ESME_RQUERYFAIL
    // A refused query returns ok with the refusal status, and the session stays open.
    EXPECT_TRUE(session_->isOpen());
}

// The hook is set as a free function with no state, so the count lives in this global.
std::atomic<int> pumped{0};
void CountPump() {
    ++pumped;
}

TEST_F(SessionTest, WaitsRunThePumpHookUnlessToldNot) {
    // The previous hook is saved and restored at the end, so later tests see the hook they had.
    const platform::PumpHook previous = platform::SetPumpHook(CountPump);
    Open(Account());
    // The count is reset after Open so that only the calls made during Listen are counted.
    pumped = 0;
    EXPECT_TRUE(session_->Listen(std::chrono::milliseconds(200)).ok());
    EXPECT_GE(pumped.load(), 2);

    SessionSettings quiet = Roomy();
    quiet.runPumpHook = false;
    Open(Account(), quiet);
    pumped = 0;
    EXPECT_TRUE(session_->Listen(std::chrono::milliseconds(200)).ok());
    // With runPumpHook off, a 200 ms wait calls the hook not even once.
    EXPECT_EQ(pumped.load(), 0);
    platform::SetPumpHook(previous);
}

TEST_F(SessionTest, ListeningOnAWorkerThreadEndsOnCancelFromAnother) {
    SessionSettings settings = Roomy();
    settings.runPumpHook = false;
    Open(Account(), settings);
    std::atomic<bool> ended{false};
    SessionStatus status;
    std::thread listener([&] {
        status = session_->Listen(std::chrono::hours(1));
        ended = true;
    });
    // The pause lets the listener enter its hour-long wait, so Cancel is tested on a wait already
    // in progress.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    session_->Cancel();
    // WaitUntil is bounded, so a Cancel that fails ends the test instead of hanging it.
    const bool stopped = WaitUntil([&] { return ended.load(); });
    if (!stopped)
        session_->Close();  // unreachable unless Cancel fails; keeps the join from hanging
    listener.join();
    EXPECT_TRUE(stopped);
    EXPECT_EQ(status.error, SessionError::kCancelled);
    // Cancel only stops the wait. It neither unbinds nor closes the link.
    EXPECT_TRUE(session_->isOpen());
    EXPECT_TRUE(session_->Listen(std::chrono::milliseconds(10)).ok());  // the flag was used up
}

}  // namespace
}  // namespace ondapost::transport::smpp::testing
