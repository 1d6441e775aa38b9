// A message buffer holding one hand-written reply, as the readers receive it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "protocol/message_buffer.h"
#include "wire.h"

struct BufferRelease {
    void operator()(smsSMPP* buffer) const { smsSMPP_Free(buffer); }
};
using BufferPtr = std::unique_ptr<smsSMPP, BufferRelease>;

inline BufferPtr LoadedReply(const Bytes& pdu) {
    BufferPtr buffer(smsSMPP_New());
    EXPECT_EQ(smsSMPP_Load(buffer.get(), pdu.data(), pdu.size()), 1);
    smsSMPP_Rewind(buffer.get());
    return buffer;
}
