// Queries in a batch: within the window, each answer matched to its id by sequence number
// whatever the order the SMSC answers in, a lost link leaving the rest unanswered, a stop.
#include "session_fixture.h"
#include "support/wait_until.h"

namespace ondapost::transport::smpp::testing {
namespace {

using protocol::smpp::ReceiptState;

// A query_sm_resp written by hand: message_id, an empty final_date, message_state, error_code.
Bytes QueryAnswerPdu(std::uint32_t sequence, const std::string& messageId, unsigned state,
                     unsigned errorCode) {
    return Wire().str(messageId).str("").u8(state).u8(errorCode).pdu(0x80000003, 0, sequence);
}

// The answers by the ids' place, each reported once.
std::map<std::size_t, QueryAnswer> ByIndex(const std::vector<QueryAnswer>& answers) {
    std::map<std::size_t, QueryAnswer> byIndex;
    for (const QueryAnswer& answer : answers)
        EXPECT_TRUE(byIndex.emplace(answer.index, answer).second) << "reported twice";
    return byIndex;
}

TEST_F(SessionTest, BatchQueriesAreMatchedToTheirIdsWhateverTheOrderOfTheAnswers) {
    SessionSettings settings = Roomy();
    settings.enquireInterval = std::chrono::minutes(10);  // no enquire_link takes a sequence
    Open(Account(), settings);
    ASSERT_TRUE(SubmitAll(Batch(3, u"Où es-tu ?")).ok());  // the bind was 1, these 2 to 4
    ListenForReceipts(3);
    std::vector<std::string> asked;
    for (const RecipientResult& result : results_)
        asked.push_back(result.messageIds.at(0));
    asked.push_back("FFFFFFFFFFFFFFFF");  // an id the SMSC never gave

    // The SMSC keeps the first query (sequence 5) unanswered; its answer, written here, comes
    // once the three others were answered, and says undeliverable, unlike the SMSC's own.
    server_->StaySilent(kQuerySm, 1);
    std::vector<QueryAnswer> answers;
    const SessionStatus status = session_->QueryAll(asked, [&](const QueryAnswer& answer) {
        answers.push_back(answer);
        if (answers.size() == 3)
            server_->SendRawPdu(QueryAnswerPdu(5, asked[0], 5, 0x2A));
    });
    ASSERT_TRUE(status.ok()) << status.detail;
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers.back().index, 0u) << "the late answer is the last";
    EXPECT_EQ(server_->PdusReceived(kQuerySm), 4u) << "all four within the window of 5";
    std::map<std::size_t, QueryAnswer> byIndex = ByIndex(answers);
    ASSERT_EQ(byIndex.size(), 4u);
    EXPECT_TRUE(byIndex[0].answered);
    EXPECT_EQ(byIndex[0].refusedStatus, 0u);
    EXPECT_EQ(byIndex[0].result.messageId, asked[0]);
    EXPECT_EQ(byIndex[0].result.state, ReceiptState::kFailed);
    EXPECT_EQ(byIndex[0].result.errorCode, 0x2A);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_TRUE(byIndex[i].answered);
        EXPECT_EQ(byIndex[i].result.messageId, asked[i]);
        EXPECT_EQ(byIndex[i].result.state, ReceiptState::kDelivered);
    }
    EXPECT_TRUE(byIndex[3].answered);
    EXPECT_EQ(byIndex[3].refusedStatus, 0x67u);  // ESME_RQUERYFAIL
    EXPECT_TRUE(byIndex[3].result.messageId.empty());
    EXPECT_TRUE(session_->isOpen());
}

TEST_F(SessionTest, BatchQueriesLeftByALostLinkOrAStopAreUnansweredNeverFinal) {
    data::ProviderAccount account = Account();
    account.window = 2;
    Open(account);
    ASSERT_TRUE(SubmitAll(Batch(4, u"Perdu ?")).ok());
    ListenForReceipts(4);  // no receipt left whose answer would count below
    ASSERT_TRUE(WaitUntil([&] { return server_->PdusReceived(kDeliverSmResp) == 4; }));
    std::vector<std::string> asked;
    for (const RecipientResult& result : results_)
        asked.push_back(result.messageIds.at(0));

    // A stop asked before the batch: nothing goes, the link stays.
    std::vector<QueryAnswer> answers;
    const auto keep = [&](const QueryAnswer& answer) { answers.push_back(answer); };
    session_->Cancel();
    EXPECT_EQ(session_->QueryAll(asked, keep).error, SessionError::kCancelled);
    ASSERT_EQ(answers.size(), 4u);
    for (const QueryAnswer& answer : answers)
        EXPECT_FALSE(answer.answered);
    EXPECT_EQ(server_->PdusReceived(kQuerySm), 0u);
    EXPECT_TRUE(session_->isOpen());

    // The first query is answered, the link closes on the second.
    answers.clear();
    server_->DropLinkAfter(1);
    const SessionStatus status = session_->QueryAll(asked, keep);
    EXPECT_EQ(status.error, SessionError::kLinkLost) << status.detail;
    EXPECT_FALSE(session_->isOpen());
    std::map<std::size_t, QueryAnswer> byIndex = ByIndex(answers);
    ASSERT_EQ(byIndex.size(), 4u);
    EXPECT_TRUE(byIndex[0].answered);
    EXPECT_EQ(byIndex[0].result.state, ReceiptState::kDelivered);
    for (std::size_t i : {1u, 2u, 3u}) {
        EXPECT_FALSE(byIndex[i].answered) << i;
        EXPECT_EQ(byIndex[i].refusedStatus, 0u) << i;
        EXPECT_TRUE(byIndex[i].result.messageId.empty()) << i;
    }
    EXPECT_LE(server_->PdusReceived(kQuerySm), 3u) << "never more than the window awaited";
}

}  // namespace
}  // namespace ondapost::transport::smpp::testing
