// A message buffer holding one hand-written reply, as the readers receive it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "protocol/message_buffer.h"
#include "support/wire.h"

// Deleter that lets unique_ptr release a buffer through smsSMPP_Free, so the buffer is freed even
// when an assertion leaves the test early.
struct BufferRelease {
    void operator()(ondapost::protocol::smsSMPP* buffer) const {
        ondapost::protocol::smsSMPP_Free(buffer);
    }
};
using BufferPtr = std::unique_ptr<ondapost::protocol::smsSMPP, BufferRelease>;

// Loads a whole PDU as if it had been received and expects 1. It then rewinds, so that the readers
// start at the first body octet.
inline BufferPtr LoadedReply(const Bytes& pdu) {
    BufferPtr buffer(ondapost::protocol::smsSMPP_New());
    EXPECT_EQ(ondapost::protocol::smsSMPP_Load(buffer.get(), pdu.data(), pdu.size()), 1);
    ondapost::protocol::smsSMPP_Rewind(buffer.get());
    return buffer;
}
