// Reading and writing whole PDUs on a socket, including a misbehaving peer.
#include <gtest/gtest.h>

#include <atomic>

#include "loaded_reply.h"
#include "platform/pump.h"
#include "socket_pair.h"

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

TEST_F(PduIo, GarbageLengthFailsAtOnceWithoutReadingOn) {
    for (const std::uint32_t length : {0u, 15u, 0x10001u, 0xFFFFFFFFu}) {
        QueueFromGateway(Wire().u32(length).u32(0x80000004).u32(0).u32(1).raw("NEXT").body());
        BufferPtr buffer(smsSMPP_New());
        EXPECT_EQ(smsSMPP_Recv(buffer.get(), &connection_), 2) << length;
        EXPECT_EQ(buffer->size, 16) << length;
        // The octets after the header are still waiting: nothing was read for the body.
        unsigned char rest[8] = {};
        ASSERT_EQ(recv(fds_[0], rest, sizeof rest, MSG_DONTWAIT), 4) << length;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(rest), 4), "NEXT");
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

std::atomic<int> pumped{0};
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

}  // namespace
