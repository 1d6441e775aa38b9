// Batches: the window, long texts in every alphabet, throttling, a link dropped mid-batch, a
// server that stops answering, the stop. What arrived is checked in the SMSC's own store.
#include <algorithm>
#include <map>
#include <set>

#include "session_fixture.h"

namespace ondapost::transport::smpp::testing {
namespace {

using gateway_sim::kUntilCleared;

// Outcomes that never occur have no entry, so counts.at fails for them where operator[] would give
// zero.
std::map<RecipientOutcome, std::size_t> CountOutcomes(const std::vector<RecipientResult>& results) {
    std::map<RecipientOutcome, std::size_t> counts;
    for (const RecipientResult& result : results)
        ++counts[result.outcome];
    return counts;
}

// Every message of the batch reported exactly once.
void ExpectEachReportedOnce(const std::vector<RecipientResult>& results, std::size_t size) {
    // A repeated index fails the insert; the size then falls short when an index was never
    // reported.
    std::set<std::size_t> seen;
    for (const RecipientResult& result : results)
        EXPECT_TRUE(seen.insert(result.index).second) << "reported twice: " << result.index;
    EXPECT_EQ(seen.size(), size);
}

TEST_F(SessionTest, AFullBatchArrivesOnceEachLongTextsWhole) {
    // 300 characters outside GSM 03.38: UCS-2 in 5 parts of 67 units at most.
    std::u16string greek;
    // Four parts of 67 hold only 268 units, so 300 need a fifth.
    for (int i = 0; i < 300; ++i)
        greek.push_back(static_cast<char16_t>(u'α' + i % 24));
    // 200 characters of GSM, 320 septets as each extension character counts two: 3 parts of
    // 153 septets at most.
    std::u16string gsm;
    // Each "ab{}€" is five characters and eight septets; two parts of 153 hold only 306 of the
    // 320.
    for (int i = 0; i < 40; ++i)
        gsm += u"ab{}€";
    // With Batch(23, ...) giving the first 23 entries, the Greek text is index 23 and the GSM text
    // 24, which the parts check below relies on.
    std::vector<OutgoingMessage> batch = Batch(23, u"Réunion à 18 h");
    batch.push_back({"+33699000001", greek, false});
    batch.push_back({"+33699000002", gsm, false});
    Open(Account());

    ASSERT_TRUE(SubmitAll(batch).ok());
    ExpectEachReportedOnce(results_, batch.size());
    std::map<std::string, std::vector<std::string>> idsByRecipient;
    for (const RecipientResult& result : results_) {
        ASSERT_EQ(result.outcome, RecipientOutcome::kAccepted) << result.index;
        for (const std::string& id : result.messageIds)
            EXPECT_FALSE(id.empty());
        // The leading + is stripped to match the destinations as the SMSC stores them.
        idsByRecipient[batch[result.index].recipient.substr(1)] = result.messageIds;
    }
    for (const RecipientResult& result : results_)
        EXPECT_EQ(result.parts, result.index == 23 ? 5u : result.index == 24 ? 3u : 1u);

    const auto messages = server_->store().Messages();
    ASSERT_EQ(messages.size(), batch.size());
    std::set<std::string> destinations;
    for (const auto& message : messages) {
        // A destination seen twice would mean a message stored twice or a long text split into
        // separate messages; each stored message must also carry exactly the ids reported for its
        // recipient.
        EXPECT_TRUE(destinations.insert(message.destination).second) << message.destination;
        EXPECT_EQ(message.source, "33600000001");
        EXPECT_EQ(message.message_ids, idsByRecipient[message.destination]);
    }
    const auto greekInbox = server_->store().Inbox("33699000001");
    ASSERT_EQ(greekInbox.size(), 1u);
    EXPECT_EQ(greekInbox[0].text, greek);
    EXPECT_EQ(greekInbox[0].parts, 5u);
    EXPECT_EQ(greekInbox[0].data_coding, 8);
    const auto gsmInbox = server_->store().Inbox("33699000002");
    ASSERT_EQ(gsmInbox.size(), 1u);
    EXPECT_EQ(gsmInbox[0].text, gsm);
    EXPECT_EQ(gsmInbox[0].data_coding, 0);
    EXPECT_EQ(gsmInbox[0].parts, 3u);
    // 23 single parts, plus 5 and 3.
    EXPECT_EQ(server_->store().PartsAccepted(), 23u + 5u + 3u);
}

// In payload mode the 400 characters go as one submit with one message id, not split into parts.
TEST_F(SessionTest, ALongTextCanGoWholeInMessagePayload) {
    data::ProviderAccount account = Account();
    account.longText = data::LongTextMode::MessagePayload;
    std::u16string text(400, u'x');
    Open(account);
    ASSERT_TRUE(SubmitAll({{"+33611223344", text, false}}).ok());
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].outcome, RecipientOutcome::kAccepted);
    EXPECT_EQ(results_[0].messageIds.size(), 1u);
    const auto inbox = server_->store().Inbox("33611223344");
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_TRUE(inbox[0].in_payload);
    EXPECT_EQ(inbox[0].text, text);
}

// Three of the four recipients are refused before sending: the server sees a single submit_sm, for
// the one accepted.
TEST_F(SessionTest, RecipientsThatAreNotNumbersAreInvalidAndNothingGoes) {
    Open(Account());
    ASSERT_TRUE(SubmitAll({{"+33 6 12", u"a", false},
                           {"", u"b", false},
                           {"+123456789012345678901", u"c", false},
                           {"0612345678", u"d", false}})
                    .ok());
    const auto counts = CountOutcomes(results_);
    EXPECT_EQ(counts.at(RecipientOutcome::kInvalid), 3u);
    EXPECT_EQ(counts.at(RecipientOutcome::kAccepted), 1u);
    EXPECT_EQ(server_->PdusReceived(kSubmitSm), 1u);
}

TEST_F(SessionTest, ThrottledSubmitsPauseThenGoAgainAndNothingIsSentTwice) {
    server_->Throttle(0x58, 3);  // ESME_RTHROTTLED
    Open(Account());
    // The server refuses three submits with the throttling status, and each is sent again after
    // the pause.
    ASSERT_TRUE(SubmitAll(Batch(4, u"Patience")).ok());
    ExpectEachReportedOnce(results_, 4);
    EXPECT_EQ(CountOutcomes(results_).at(RecipientOutcome::kAccepted), 4u);
    // Four taken plus the three refused: nothing taken went again.
    EXPECT_EQ(server_->PdusReceived(kSubmitSm), 7u);
    // Both the stored parts and the stored messages stay at four, so no retry was stored twice.
    EXPECT_EQ(server_->store().PartsAccepted(), 4u);
    EXPECT_EQ(server_->store().Messages().size(), 4u);
}

TEST_F(SessionTest, ThrottlingPastTheBoundReportsTheMessageRefused) {
    server_->Throttle(0x14, kUntilCleared);  // ESME_RMSGQFUL
    SessionSettings settings = Roomy();
    // Refused without end, the submit goes once and is retried twice, then the message is reported
    // refused with that status; a refusal is not a link failure, so the session stays open.
    settings.maxThrottleRetries = 2;
    Open(Account(), settings);
    ASSERT_TRUE(SubmitAll(Batch(1, u"Encore")).ok());
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].outcome, RecipientOutcome::kRefused);
    EXPECT_EQ(results_[0].commandStatus, 0x14u);
    EXPECT_EQ(server_->PdusReceived(kSubmitSm), 3u);  // once and two retries
    EXPECT_TRUE(session_->isOpen());
}

TEST_F(SessionTest, AnotherRefusalStopsTheRestOfThatMessageOnly) {
    server_->Throttle(0x0B, 1);  // ESME_RINVDSTADR for the first part
    std::vector<OutgoingMessage> batch = Batch(2, u"court");
    batch[0].text = std::u16string(320, u'y');  // three parts
    data::ProviderAccount account = Account();
    account.window = 1;  // the parts go one by one, so the later ones are never sent
    Open(account);
    ASSERT_TRUE(SubmitAll(batch).ok());
    ExpectEachReportedOnce(results_, 2);
    for (const RecipientResult& result : results_) {
        if (result.index == 0) {
            EXPECT_EQ(result.outcome, RecipientOutcome::kRefused);
            EXPECT_EQ(result.commandStatus, 0x0Bu);
            EXPECT_EQ(result.parts, 3u);
        } else {
            EXPECT_EQ(result.outcome, RecipientOutcome::kAccepted);
        }
    }
    // One submit for the refused first part and one for "court"; the two later parts of the long
    // text never go, yet the result still counts three parts.
    EXPECT_EQ(server_->PdusReceived(kSubmitSm), 2u);
}

TEST_F(SessionTest, ALinkDroppedMidBatchReportsTheUnansweredLostAndSendsNothingAgain) {
    data::ProviderAccount account = Account();
    account.window = 3;
    Open(account);
    server_->DropLinkAfter(4);  // four submits answered, the link closed at the fifth
    const SessionStatus status = SubmitAll(Batch(10, u"Coupure"));
    EXPECT_EQ(status.error, SessionError::kLinkLost);
    EXPECT_FALSE(session_->isOpen());
    ExpectEachReportedOnce(results_, 10);
    auto counts = CountOutcomes(results_);
    // The SMSC took four and closed at the fifth, with at most the window sent: the answers it
    // wrote may die with the link (a reset drops what the socket had not delivered), and their
    // messages are then lost, never accepted twice nor sent again.
    const std::size_t sent = counts[RecipientOutcome::kAccepted] + counts[RecipientOutcome::kLost];
    EXPECT_LE(counts[RecipientOutcome::kAccepted], 4u);
    // At least the fifth submit was written before the close, and at most four answered plus the
    // three the window allows outstanding.
    EXPECT_GE(sent, 5u);
    EXPECT_LE(sent, 4u + 3u);
    // Every message is either sent or reported not sent, never both.
    EXPECT_EQ(sent + counts[RecipientOutcome::kNotSent], 10u);
    std::set<std::string> taken;
    for (const auto& message : server_->store().Messages())
        taken.insert(message.message_ids.at(0));
    for (const RecipientResult& result : results_) {
        if (result.outcome == RecipientOutcome::kLost) {
            // Each message is a single part, so a lost one has lost part 0 only.
            EXPECT_EQ(result.lostParts, std::vector<std::size_t>{0});
        }
        if (result.outcome == RecipientOutcome::kAccepted) {
            // An accepted message's id must be one the SMSC really stored.
            EXPECT_EQ(taken.count(result.messageIds.at(0)), 1u);
        }
    }
    EXPECT_EQ(server_->store().PartsAccepted(), 4u);
    EXPECT_EQ(server_->PdusReceived(kSubmitSm), 4u);
}

TEST_F(SessionTest, ASilentServerFillsTheWindowThenTheWaitEnds) {
    SessionSettings settings = Roomy();
    settings.responseTimeout = std::chrono::milliseconds(30000);  // 300 ms at the tests' scale
    Open(Account(), settings);
    // Silence is set after Open, so the bind is still answered and only submits go unanswered.
    server_->StaySilent(kSubmitSm, kUntilCleared);
    const SessionStatus status = SubmitAll(Batch(12, u"Allô ?"));
    EXPECT_EQ(status.error, SessionError::kTimeout);
    ExpectEachReportedOnce(results_, 12);
    const auto counts = CountOutcomes(results_);
    EXPECT_EQ(counts.at(RecipientOutcome::kLost), 5u);  // the window
    // The seven beyond the window are never written, as no answer ever frees the window.
    EXPECT_EQ(counts.at(RecipientOutcome::kNotSent), 7u);
    EXPECT_EQ(server_->PdusReceived(kSubmitSm), 5u);
}

TEST_F(SessionTest, TheStopEndsTheBatchWithTheRestNotSent) {
    SessionSettings settings = Roomy();
    std::size_t reported = 0;
    // With a window of one, each submit is answered and reported before the next, so the stop
    // becomes true after three reports and no fourth goes.
    settings.stopRequested = [&reported] { return reported >= 3; };
    data::ProviderAccount account = Account();
    account.window = 1;
    Open(account, settings);
    const SessionStatus status = session_->Submit(Batch(8, u"Stop"), [&](const RecipientResult& r) {
        results_.push_back(r);
        ++reported;
    });
    EXPECT_EQ(status.error, SessionError::kCancelled);
    ExpectEachReportedOnce(results_, 8);
    const auto counts = CountOutcomes(results_);
    EXPECT_EQ(counts.at(RecipientOutcome::kAccepted), 3u);
    EXPECT_EQ(counts.at(RecipientOutcome::kNotSent), 5u);
    EXPECT_TRUE(session_->isOpen());  // every answer came: the link stays
    EXPECT_EQ(server_->PdusReceived(kSubmitSm), 3u);
}

TEST_F(SessionTest, FlashMessagesGoAsClassZero) {
    Open(Account());
    ASSERT_TRUE(SubmitAll({{"+33611223344", u"Vite", true}, {"+33611223355", u"Вите", true}}).ok());
    ASSERT_EQ(server_->store().Inbox("33611223344").size(), 1u);
    // 0x10 is the GSM default alphabet with message class 0; the Cyrillic text goes as UCS-2 with
    // class 0, 0x18.
    EXPECT_EQ(server_->store().Inbox("33611223344")[0].data_coding, 0x10);
    ASSERT_EQ(server_->store().Inbox("33611223355").size(), 1u);
    EXPECT_EQ(server_->store().Inbox("33611223355")[0].data_coding, 0x18);
}

TEST_F(SessionTest, ABatchOnAClosedSessionReportsEveryMessageNotSent) {
    // A default-built session never opened: Submit still reports every message, all as not sent.
    ProviderSession session;
    std::vector<RecipientResult> results;
    const SessionStatus status =
        session.Submit(Batch(3, u"x"), [&](const RecipientResult& r) { results.push_back(r); });
    EXPECT_EQ(status.error, SessionError::kNotOpen);
    ExpectEachReportedOnce(results, 3);
    EXPECT_EQ(CountOutcomes(results).at(RecipientOutcome::kNotSent), 3u);
}

}  // namespace
}  // namespace ondapost::transport::smpp::testing
