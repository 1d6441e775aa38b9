// Reading and writing whole PDUs on a socket, including a misbehaving peer.
#include <gtest/gtest.h>

#include <atomic>

#include "loaded_reply.h"
#include "platform/pump.h"
#include "protocol/gateway_requests.h"
#include "socket_pair.h"

using namespace ondapost::platform;
using namespace ondapost::protocol;

namespace {

using PduIo = GatewayPair;

TEST_F(PduIo, ReceivesHeaderAndBody) {
    QueueFromGateway(Wire().str("abc").pdu(0x80000004, 11, 9));
    BufferPtr buffer(smsSMPP_New());
    ASSERT_EQ(smsSMPP_Recv(buffer.get(), &connection_), 1);
    EXPECT_EQ(buffer->size, 20);
    EXPECT_EQ(buffer->commandId, 0x80000004u);
    EXPECT_EQ(buffer->commandStatus, 11u);
    EXPECT_EQ(buffer->sequenceNumber, 9u);
    smsSMPP_Rewind(buffer.get());
    char* text = nullptr;
    ASSERT_EQ(smsGetString(buffer.get(), &text), 1);
    EXPECT_STREQ(text, "abc");
    free(text);
}

std::atomic<int> pumped{0};

void CountPump() {
    ++pumped;
}

// Counts the pump hook's runs while it lives: a call that runs it waited.
class PumpCounter {
  public:
    PumpCounter() : previous_(SetPumpHook(&CountPump)) { pumped = 0; }
    ~PumpCounter() { SetPumpHook(previous_); }
    int runs() const { return pumped.load(); }

  private:
    PumpHook previous_;
};

TEST_F(PduIo, GarbageLengthFailsAtOnceAndBreaksTheConnection) {
    for (const std::uint32_t length : {0u, 15u, 0x10001u, 0xFFFFFFFFu}) {
        Reopen();
        QueueFromGateway(Wire().u32(length).u32(0x80000004).u32(0).u32(1).raw("NEXT").body());
        BufferPtr buffer(smsSMPP_New());
        const PumpCounter counter;
        EXPECT_EQ(smsSMPP_Recv(buffer.get(), &connection_), 2) << length;
        EXPECT_EQ(buffer->size, 16) << length;
        EXPECT_EQ(counter.runs(), 0) << length << ": no wait for a body that cannot be framed";
        // The stream is out of step for good: nothing more is written or read on it.
        EXPECT_EQ(GatewayLogout(&connection_), 2) << length;
        EXPECT_TRUE(WrittenByClient().empty()) << length;
        EXPECT_EQ(counter.runs(), 0) << length;
    }
}

TEST_F(PduIo, ResetInTheMiddleOfAReplyFails) {
    const Bytes whole = Wire().str("0123456789").pdu(0x80000004, 0, 1);
    QueueFromGateway(Bytes(whole.begin(), whole.begin() + 20));
    close(fds_[1]);
    fds_[1] = -1;
    BufferPtr buffer(smsSMPP_New());
    EXPECT_EQ(smsSMPP_Recv(buffer.get(), &connection_), 2);
    EXPECT_EQ(buffer->size, 16);
}

TEST_F(PduIo, WritingToAClosedPeerFailsWithoutKillingTheProcess) {
    close(fds_[1]);
    fds_[1] = -1;
    BufferPtr buffer(smsSMPP_New());
    EXPECT_EQ(smsSMPP_Send(buffer.get(), &connection_, 6), 2);
    EXPECT_EQ(connection_.nextSequenceNumber, 2u) << "the number is spent even on failure";
}

int replyFd = -1;

// Answers only once the waiting side has pumped, proving the hook runs during the wait.
void AnswerWhenPumped() {
    if (pumped.fetch_add(1) == 0) {
        const Bytes reply = Wire().pdu(0x80000006, 0, 1);
        ASSERT_EQ(write(replyFd, reply.data(), reply.size()), 16);
    }
}

TEST_F(PduIo, WaitRunsThePumpHookAndEndsWhenTheReplyComes) {
    pumped = 0;
    replyFd = fds_[1];
    const PumpHook previous = SetPumpHook(&AnswerWhenPumped);
    BufferPtr buffer(smsSMPP_New());
    EXPECT_EQ(smsSMPP_Recv(buffer.get(), &connection_), 1);
    SetPumpHook(previous);
    EXPECT_GE(pumped.load(), 1);
    EXPECT_EQ(buffer->commandId, 0x80000006u);
}

TEST_F(PduIo, SilenceEndsWithFailureAfterTheScaledWait) {
    QueueFromGateway(Wire().u32(20).u32(0x80000004).u32(0).body());  // 12 of the 16 header octets
    BufferPtr buffer(smsSMPP_New());
    EXPECT_EQ(smsSMPP_Recv(buffer.get(), &connection_), 2);
}

// Part of a reply arrived, then nothing until the deadline: the rest may still come, so the
// stream cannot be trusted any more and later calls fail without touching it.
TEST_F(PduIo, AReplyCutShortBreaksTheConnection) {
    const Bytes whole = Wire().str("000123").pdu(0x80000004, 0, 1);
    for (const std::size_t sent : {std::size_t{8}, std::size_t{18}}) {
        Reopen();
        QueueFromGateway(Bytes(whole.begin(), whole.begin() + static_cast<long>(sent)));
        SubmitReply reply;
        EXPECT_EQ(GatewaySubmit(&connection_, SubmitRequest{}, &reply), 2) << sent;
        WrittenByClient();
        QueueFromGateway(Bytes(whole.begin() + static_cast<long>(sent), whole.end()));
        const PumpCounter counter;
        EXPECT_EQ(GatewayLogout(&connection_), 2) << sent;
        EXPECT_EQ(counter.runs(), 0) << sent;
        EXPECT_TRUE(WrittenByClient().empty()) << sent;
    }
}

// Silence alone leaves the stream in step: the late reply to the request that timed out is
// skipped when it finally comes, and the next request gets its own reply.
TEST_F(PduIo, ALateReplyDoesNotAnswerTheNextRequest) {
    SubmitReply reply;
    EXPECT_EQ(GatewaySubmit(&connection_, SubmitRequest{}, &reply), 2) << "silence";
    QueueFromGateway(Wire().str("000111").pdu(0x80000004, 0, 1));  // late
    QueueFromGateway(Wire().str("000222").pdu(0x80000004, 0, 2));
    ASSERT_EQ(GatewaySubmit(&connection_, SubmitRequest{}, &reply), 1);
    EXPECT_EQ(reply.reference, 222);

    // A refused logout stays refused, whatever accepting reply to an older request precedes it.
    connection_.nextSequenceNumber = 40;
    QueueFromGateway(Wire().str("000333").pdu(0x80000004, 0, 38));
    QueueFromGateway(Wire().pdu(0x80000006, 0, 39));
    QueueFromGateway(Wire().pdu(0x80000006, 0x58, 40));
    EXPECT_EQ(GatewayLogout(&connection_), 2);
    EXPECT_FALSE(connection_.broken);
}

// A reply numbered beyond the request answers nothing that was asked.
TEST_F(PduIo, AReplyFromTheFutureBreaksTheConnection) {
    QueueFromGateway(Wire().pdu(0x80000006, 0, 2));
    EXPECT_EQ(GatewayLogout(&connection_), 2);
    EXPECT_EQ(GatewayLogout(&connection_), 2);
    EXPECT_EQ(WrittenByClient(), Wire().pdu(6, 0, 1)) << "the second logout was never written";
}

// Sequence numbers wrap after 2^32 - 1; the reply to the request after the wrap is its own.
TEST_F(PduIo, MatchingSurvivesTheWrapOfSequenceNumbers) {
    connection_.nextSequenceNumber = 0xFFFFFFFF;
    QueueFromGateway(Wire().pdu(0x80000006, 0, 0xFFFFFFFE));  // late, from before the wrap
    QueueFromGateway(Wire().pdu(0x80000006, 0, 0xFFFFFFFF));
    EXPECT_EQ(GatewayLogout(&connection_), 1);
    QueueFromGateway(Wire().pdu(0x80000006, 0x58, 0xFFFFFFFF));  // late
    QueueFromGateway(Wire().pdu(0x80000006, 0, 0));
    EXPECT_EQ(GatewayLogout(&connection_), 1);
}

}  // namespace
